/*
 * Supplies the mesh tests with ready-made meshes and with a listener that logs the messages a mesh
 * sends. RecordMeshMessage appends a message's name to the log, and Count looks names up there.
 * The listener's registration is handed over during static initialisation, before a test runs.
 * Whoever asks for a mesh has to destroy it.
 */
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"

#include <algorithm>

#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace MeshTestSupport
{
namespace
{
// The cast is valid because this handler is registered for the listener's class alone.
void RecordMeshMessage(Object* receiver, int messageID, MessageData&)
{
    static_cast<MeshListener*>(receiver)->received.push_back(
        GetMessageHandlerTable().GetMessage(messageID).messageName);
}

const bool gMeshListenerRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(
        MeshListener::kClassID, &MeshListener::RegisterClass,
        [] {
            RegisterMessageHandler(MeshListener::kClassID, kOnDidModifyMesh, &RecordMeshMessage, 0);
            RegisterMessageHandler(MeshListener::kClassID, kOnDidModifyMeshBounds, &RecordMeshMessage, 0);
            RegisterMessageHandler(MeshListener::kClassID, kOnDidModifyMeshDelete, &RecordMeshMessage,
                                   Mesh::kClassID);
        },
        nullptr, nullptr);
});
}

int MeshListener::Count(const std::string& message) const
{
    return static_cast<int>(std::count(received.begin(), received.end(), message));
}

Mesh* NewMesh()
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(kAwakeInstantiated);
    return mesh;
}

Mesh* NewQuadMesh()
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const ColorRGBA32 colors[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    // Wound so that the recalculated normals point along -z.
    const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
    // Vertices go first: they fix the count of 4 that the other arrays have to match.
    mesh->SetVertices(positions, 4);
    mesh->SetUv(0, uvs, 4);
    mesh->SetColors32(colors, 4);
    mesh->SetTriangles(triangles, 6, 0);
    return mesh;
}
}
