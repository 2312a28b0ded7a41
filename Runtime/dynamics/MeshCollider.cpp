/*
 * Builds and tears down the kit shape for a mesh. Create picks or cooks a kit mesh and hands it to
 * BuildShape; Cleanup undoes both; Recreate swaps the shape while keeping the kit mesh. m_Shared
 * records who owns the kit mesh, so it must keep describing the current shape until that shape is
 * gone. The setters store their value and then go through Create, while m_MeshBuiltFrom lets
 * SetSharedMesh skip a mesh already used.
 */
#include "Runtime/dynamics/MeshCollider.h"

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/PhysicsMeshCooking.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace mesh_collider
{
// The cast is unchecked: the handler is registered for this class's ID, so the receiver is a
// MeshCollider.
void HandleMeshDelete(Object* receiver, int, MessageData&)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

// The void pointer has lost its type, so convex must tell the kind the mesh was cooked as, not the
// kind now wanted.
void ReleaseKitMesh(void* kitMesh, bool convex)
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr || kitMesh == nullptr)
        return;
    if (convex)
        kit->ReleaseConvexMesh(*static_cast<KitConvexMesh*>(kitMesh));
    else
        kit->ReleaseTriangleMesh(*static_cast<KitTriangleMesh*>(kitMesh));
}
}

MeshCollider::MeshCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode), m_MeshUser(this) {}

MeshCollider::~MeshCollider()
{
    // The base destructor runs without this class's override, so a private kit mesh has to go
    // here.
    MeshCollider::Cleanup();
    m_MeshUser.RemoveFromList();
}

void MeshCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void MeshCollider::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &mesh_collider::HandleMeshDelete, 0);
}

void* MeshCollider::GetKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    // The shape's own type decides, since SetConvex changes m_Convex while the old shape still
    // stands.
    if (m_Shape->GetType() == kKitShapeConvex)
        return m_Shape->GetConvexMesh();
    return m_Shape->GetTriangleMesh();
}

void MeshCollider::Create(Rigidbody* excluded)
{
    // Must come before m_Shared is rewritten below, as Cleanup reads it to decide on releasing the
    // old kit mesh.
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
    {
        m_MeshBuiltFrom = 0;
        return;
    }
    // Noted before the checks for an empty mesh, so assigning the same empty mesh again is skipped
    // too.
    m_MeshBuiltFrom = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Transform* transform = GetTransform();
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // The scale class of the world matrix (0 without scale anywhere above, 4 for a mirroring
    // scale) and the scale and shear in the game object's own frame: a scale its parent's undoes
    // is still a scale, and cooks a mesh of its own.
    int type = transform != nullptr ? transform->GetWorldScaleMatrix(matrix) : 0;
    void* kitMesh;
    if (type != 0 || mesh->GetSharedPhysicsMesh().stale)
    {
        m_Shared = false;
        kitMesh = CreatePhysicsMeshFromMesh(*mesh, m_Convex, matrix, type);
    }
    else
    {
        m_Shared = true;
        kitMesh = m_Convex ? mesh->GetSharedConvexMesh() : mesh->GetSharedTriangleMesh();
    }
    if (kitMesh == nullptr)
        return;
    // The node leaves whatever list it is in before joining this mesh's.
    m_MeshUser.RemoveFromList();
    mesh->AddObjectUser(m_MeshUser);
    BuildShape(kitMesh, excluded);
    // A refused shape leaves no owner for a private kit mesh.
    if (m_Shape == nullptr && !m_Shared)
        mesh_collider::ReleaseKitMesh(kitMesh, m_Convex);
}

void MeshCollider::BuildShape(void* kitMesh, Rigidbody* excluded)
{
    KitShapeDesc description;
    if (m_Convex)
    {
        description.type = kKitShapeConvex;
        description.convexMesh = static_cast<KitConvexMesh*>(kitMesh);
    }
    else
    {
        description.type = kKitShapeMesh;
        description.triangleMesh = static_cast<KitTriangleMesh*>(kitMesh);
    }
    description.meshFlags = m_SmoothSphereCollisions ? static_cast<uint32_t>(kKitMeshSmoothSphereCollisions) : 0u;
    CreateShapeFromDescription(description, true, excluded);
}

void MeshCollider::Cleanup()
{
    m_MeshUser.RemoveFromList();
    if (m_Shape == nullptr)
        return;
    // Type and kit mesh are read while the shape still exists; the mesh is released only after the
    // shape that refers to it.
    bool convex = m_Shape->GetType() == kKitShapeConvex;
    void* kitMesh = GetKitMesh();
    Collider::Cleanup();
    if (!m_Shared)
        mesh_collider::ReleaseKitMesh(kitMesh, convex);
}

void MeshCollider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    const bool convex = m_Shape->GetType() == kKitShapeConvex;
    void* kitMesh = GetKitMesh();
    // The base version drops the shape alone. This class's Cleanup would also release a private
    // kit mesh, which BuildShape needs next.
    Collider::Cleanup();
    BuildShape(kitMesh, nullptr);
    // As in Create: a refused shape leaves no owner for a private kit mesh.
    if (m_Shape == nullptr && !m_Shared)
        mesh_collider::ReleaseKitMesh(kitMesh, convex);
}

void MeshCollider::ScaleChanged()
{
    Create(nullptr);
}

void MeshCollider::TransformChanged(uint32_t mask)
{
    RebuildIfOwnerChanged(mask);
    if (m_Shape == nullptr)
    {
        // A collider that failed to build tries again on every transform change.
        if (HasActiveGameObject() && GetEnabled())
            Create(nullptr);
        return;
    }
    // Re-poses, and rebuilds for a new scale.
    RePoseShape(mask);
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Compares with the last build, not with m_Mesh: AwakeFromLoad passes m_Mesh itself, already
    // overwritten by loading.
    if (mesh.GetInstanceID() == m_MeshBuiltFrom)
        return;
    m_Mesh = mesh;
    if (HasActiveGameObject() && GetEnabled())
        Create(nullptr);
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, past the setters, so each is compared with the live
    // shape. One Create applies all the current values, so the later checks then find nothing to
    // do.
    if (m_Shape != nullptr && (m_Shape->GetType() == kKitShapeConvex) != m_Convex)
        Create(nullptr);
    if (m_Shape != nullptr &&
        ((m_Shape->GetMeshFlags() & kKitMeshSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
        Create(nullptr);
    if (m_Shape != nullptr)
        SetSharedMesh(m_Mesh);
    Super::AwakeFromLoad(mode);
}

void MeshCollider::Reset()
{
    Super::Reset();
    GameObject* gameObject = GetGameObject();
    MeshFilter* filter = gameObject != nullptr ? gameObject->QueryComponent<MeshFilter>() : nullptr;
    // Adopts the mesh of a MeshFilter on the same object, but only when none is assigned yet.
    if (filter != nullptr && m_Mesh.GetInstanceID() == 0 && filter->GetSharedMeshPPtr() != m_Mesh.GetInstanceID())
    {
        m_Mesh = PPtr<Mesh>(filter->GetSharedMeshPPtr());
        if (HasActiveGameObject() && GetEnabled())
            Create(nullptr);
    }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)
