// Shared by the mesh tests: a component-like listener that counts the mesh's change messages,
// and a mesh made from code and destroyed with the fixture.
#pragma once

#include <string>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"

namespace MeshTestSupport
{
class MeshListener : public ObjectTestClasses::TestObject
{
    DECLARE_OBJECT_CLASS(MeshListener, ObjectTestClasses::TestObject, 173, false)
public:
    MeshListener(MemLabel label, ObjectCreationMode mode) : TestObject(label, mode), node(this) {}
    ObjectUserNode node;
    // One entry per message received, by name.
    std::vector<std::string> received;
    int Count(const std::string& message) const;
};

// An awakened mesh made from code, as scripts make them.
Mesh* NewMesh();
// A mesh whose geometry is a unit quad of two triangles with colours and uv0.
Mesh* NewQuadMesh();
}
