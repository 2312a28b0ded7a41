// MeshFilter (class 33): the component naming its game object's mesh. It keeps the mesh
// renderer of the same game object in step with its reference (on change, on load and when a
// component joins the game object). Uses game objects, meshes and the mesh renderer.
#pragma once

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class MeshFilter : public Component
{
    DECLARE_OBJECT_CLASS(MeshFilter, Component, 33, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using Component::Component;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    InstanceID GetSharedMeshPPtr() const { return m_Mesh.GetInstanceID(); }
    Mesh* GetSharedMesh() const { return m_Mesh.Get(); }
    // Stores the reference and hands it to the game object's mesh renderer.
    void SetSharedMesh(InstanceID mesh);
    // The filter's own copy of its mesh, made on first use; the reference follows it.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh) { SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0); }
    // Gives the mesh renderer this filter's reference when it holds another one.
    void AssignMeshToRenderer();

private:
    static void InitializeClass();
    static void CleanupClass();

    PPtr<Mesh> m_Mesh;
};
