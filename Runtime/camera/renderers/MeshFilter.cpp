/*
 * Pushes a mesh reference from the filter to the mesh renderer beside it. Changes arrive through
 * SetSharedMesh, loading or a component being added, and all end in the renderer's own
 * SetSharedMesh. Class setup also installs a function in the primitives table, through which code
 * that knows only Component and Object can set the mesh.
 */
#include "Runtime/camera/renderers/MeshFilter.h"

#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace mesh_filter
{
constexpr uint32_t kMeshFilterMeshMetaFlag = 0x800;

MeshRenderer* MeshRendererOf(Component& component)
{
    // Null is a normal result, for a filter without a game object or without a mesh renderer, so
    // callers test for it.
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(MeshRenderer::kClassID));
}
}

void MeshFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void MeshFilter::CleanupClass()
{
    // The table is read, changed and written back whole, which preserves its other functions.
    PrimitiveFunctions functions = GetPrimitiveFunctions();
    functions.setSharedMesh = nullptr;
    SetPrimitiveFunctions(functions);
}

void MeshFilter::InitializeClass()
{
    // Data saved under the old name m_LodMesh is read into m_Mesh, the name Transfer uses.
    RegisterRenamedField("MeshFilter", "m_LodMesh", "m_Mesh");
    PrimitiveFunctions functions = GetPrimitiveFunctions();
    functions.setSharedMesh = [](Component& meshFilter, Object* mesh) {
        static_cast<MeshFilter&>(meshFilter).SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
    };
    SetPrimitiveFunctions(functions);
    // Covers a renderer added after the filter, which would otherwise not learn the mesh.
    RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer(); },
        kOnDidAddComponent.parameterType);
}

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    // Loading writes m_Mesh directly, bypassing SetSharedMesh, so the renderer is brought in step
    // here.
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(InstanceID mesh)
{
    m_Mesh.SetInstanceID(mesh);
    if (MeshRenderer* renderer = mesh_filter::MeshRendererOf(*this))
        renderer->SetSharedMesh(mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* instance = InstantiateMeshForOwner(m_Mesh.Get(), *this);
    const InstanceID id = instance != nullptr ? instance->GetInstanceID() : 0;
    // Only a different mesh is stored and passed on, so repeated calls that return the same
    // instance change nothing. A null instance clears the reference with 0.
    if (id != m_Mesh.GetInstanceID())
        SetSharedMesh(id);
    return instance;
}

void MeshFilter::AssignMeshToRenderer()
{
    MeshRenderer* renderer = mesh_filter::MeshRendererOf(*this);
    // Comparing first avoids setting the renderer's mesh again when it already matches.
    if (renderer != nullptr && renderer->GetSharedMesh() != m_Mesh.GetInstanceID())
        renderer->SetSharedMesh(m_Mesh.GetInstanceID());
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", mesh_filter::kMeshFilterMeshMetaFlag);
}

IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)
