/*
 * Serves the rest of the engine through the physics interface, which deals in base-class
 * references, instance IDs and void pointers. Each member casts its argument back to the concrete
 * type, then forwards to a component, a cooking function or the physics kit. Mesh calls first
 * filter the kind, then take either the cloth path or the shared triangle and convex path. Kit
 * calls fetch the kit anew and do nothing, or return null or false, when there is none. The
 * functions at the end create and publish the one module object, take it down again, and register
 * the component classes.
 */
#include "Runtime/dynamics/PhysicsModule.h"

#include <new>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/Cloth.h"
#include "Runtime/dynamics/ClothRenderer.h"
#include "Runtime/dynamics/ConstantForce.h"
#include "Runtime/dynamics/InteractiveCloth.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/dynamics/MemoryStream.h"
#include "Runtime/dynamics/MeshCollider.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/RaycastCollider.h"
#include "Runtime/dynamics/WheelCollider.h"
#include "Runtime/dynamics/PhysicsMeshCooking.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/ScriptCollision.h"
#include "Runtime/dynamics/SkinnedCloth.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitMesh.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

// The cast is unchecked, so the caller must pass a Rigidbody; any other component would be
// undefined behaviour. GetRigidbodyState reads back the same four values.
void PhysicsModule::SetRigidbodyState(Component& rigidbody, const RigidbodyState& state)
{
    auto& body = static_cast<Rigidbody&>(rigidbody);
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(Component& rigidbody, RigidbodyState& state)
{
    const auto& body = static_cast<const Rigidbody&>(rigidbody);
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Component& rigidbody)
{
    return static_cast<const Rigidbody&>(rigidbody).GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    PhysicsManager* manager = GetPhysicsManagerPointer();
    // Callers get a usable gravity even while no physics manager exists, for example before
    // start-up has made one.
    return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

void PhysicsModule::SetCapsuleColliderHeight(Component& capsuleCollider, float height)
{
    static_cast<CapsuleCollider&>(capsuleCollider).SetHeight(height);
}

ScriptObject* PhysicsModule::ConvertContactToScriptCollision(ContactEvent& contact)
{
    // The leading "::" is needed: without it the name would find this member first and the call
    // would recurse forever.
    return ::ConvertContactToScriptCollision(contact);
}

// Hands out the material's instance ID, so callers need no knowledge of the material class.
int PhysicsModule::GetColliderMaterial(Component& collider)
{
    return static_cast<const Collider&>(collider).GetMaterial().GetInstanceID();
}

namespace
{
// Non-null exactly between CreatePhysicsModule and DestroyPhysicsModule; both use it to turn
// repeated calls into no-ops.
PhysicsModule* gPhysicsModule = nullptr;

// Guards the kind-taking calls below. They pass on only "is it convex", so without this test an
// unknown kind would be treated as a triangle mesh.
bool CooksKind(int kind)
{
    return kind == kPhysicsMeshTriangle || kind == kPhysicsMeshConvex || kind == kPhysicsMeshCloth;
}
}

// The result is untyped, so the caller must remember the kind and use the release call that
// matches it. An unknown kind or a null stream gives null.
void* PhysicsModule::CreateMeshFromStream(int kind, void* stream)
{
    if (!CooksKind(kind) || stream == nullptr)
        return nullptr;
    if (kind == kPhysicsMeshCloth)
        return CreatePhysicsClothMeshFromStream(*static_cast<MemoryStream*>(stream));
    // Only triangle and convex remain here: triangle passes false, convex passes true.
    return CreatePhysicsMeshFromStream(kind == kPhysicsMeshConvex, *static_cast<MemoryStream*>(stream));
}

void PhysicsModule::ReleaseClothMesh(void* mesh)
{
    // Both the kit and the mesh may be null; the call then does nothing, so a late release after
    // the kit is gone does not crash here.
    if (PhysicsKit* kit = GetPhysicsKit(); kit != nullptr && mesh != nullptr)
        kit->ReleaseClothMesh(*static_cast<KitClothMesh*>(mesh));
}

void PhysicsModule::SetUpSkinnedClothBuffers(void* cloth, const void* vertices, const void* normals,
                                             const void* tangents, int stride)
{
    if (cloth == nullptr)
        return;
    // The buffers are the renderer's own skinning output, which the cloth writes back into.
    static_cast<Darev::SkinnedCloth*>(cloth)->SetUpSkinnedBuffers(
        const_cast<void*>(vertices), const_cast<void*>(normals), const_cast<void*>(tangents), stride);
}

void PhysicsModule::ReleaseTriangleMesh(void* mesh)
{
    if (PhysicsKit* kit = GetPhysicsKit(); kit != nullptr && mesh != nullptr)
        kit->ReleaseTriangleMesh(*static_cast<KitTriangleMesh*>(mesh));
}

void PhysicsModule::ReleaseConvexMesh(void* mesh)
{
    if (PhysicsKit* kit = GetPhysicsKit(); kit != nullptr && mesh != nullptr)
        kit->ReleaseConvexMesh(*static_cast<KitConvexMesh*>(mesh));
}

int PhysicsModule::GetMeshColliderSharedMesh(Component& meshCollider)
{
    return static_cast<const MeshCollider&>(meshCollider).GetSharedMesh().GetInstanceID();
}

// Cooks into a stream the caller owns and returns the cooking function's verdict. An unknown kind
// or a null stream fails before any cooking.
bool PhysicsModule::CookMesh(Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags, void* stream)
{
    if (!CooksKind(kind) || stream == nullptr)
        return false;
    if (kind == kPhysicsMeshCloth)
        return ::CookClothMesh(mesh, matrix, flags, *static_cast<MemoryStream*>(stream));
    return ::CookMesh(mesh, kind == kPhysicsMeshConvex, matrix, flags, *static_cast<MemoryStream*>(stream));
}

void* PhysicsModule::CreateSharedMesh(Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags)
{
    if (!CooksKind(kind))
        return nullptr;
    if (kind == kPhysicsMeshCloth)
    {
        // Tested before cooking, so no work is spent on data that no kit could turn into a mesh.
        if (GetPhysicsKit() == nullptr)
            return nullptr;
        // Cloth takes two steps: cook into a temporary stream, then build the mesh from it. The
        // stream lives on the stack and is gone on return; a failed cook gives null.
        MemoryStream stream(nullptr, 0);
        return ::CookClothMesh(mesh, matrix, flags, stream) ? CreatePhysicsClothMeshFromStream(stream) : nullptr;
    }
    return CreatePhysicsMeshFromMesh(mesh, kind == kPhysicsMeshConvex, matrix, flags);
}

void* PhysicsModule::CookMeshToStream(Mesh& mesh, int kind)
{
    if (!CooksKind(kind))
        return nullptr;
    if (kind == kPhysicsMeshCloth)
    {
        // Ownership passes to the caller, who hands the stream back through DeleteStream. Identity
        // matrix and zero flags mean the mesh is cooked untransformed and without options.
        auto* stream = new MemoryStream(nullptr, 0);
        ::CookClothMesh(mesh, Matrix4x4f().SetIdentity(), 0, *stream);
        return stream;
    }
    return CookMeshToNewStream(mesh, kind == kPhysicsMeshConvex);
}

void PhysicsModule::DeleteStream(void* stream)
{
    // The cast back matters: deleting a void pointer would not run the stream's destructor. Null
    // is fine, as delete ignores it.
    delete static_cast<MemoryStream*>(stream);
}

void PhysicsModule::ReleaseHeightField(void* heightField)
{
    if (PhysicsKit* kit = GetPhysicsKit(); kit != nullptr && heightField != nullptr)
        kit->ReleaseHeightField(*static_cast<KitHeightField*>(heightField));
}

namespace
{
// Shared by create and reload, so both read a description in the same way. A new field must be
// copied here to reach the kit.
KitHeightFieldDesc KitDescriptionOfHeightField(const HeightFieldDescription& description)
{
    KitHeightFieldDesc desc;
    desc.rows = description.rows;
    desc.columns = description.columns;
    // The engine's format value is translated rather than copied: S16TM maps to the kit's
    // constant, anything else to 0.
    desc.format = description.sampleFormat == kHeightFieldSamplesS16TM ? uint32_t(kKitHeightFieldS16TM) : 0u;
    desc.sampleStride = description.sampleStride;
    desc.samples = description.samples;
    desc.convexEdgeThreshold = description.convexEdgeThreshold;
    desc.thickness = description.thickness;
    desc.verticalExtent = description.verticalExtent;
    desc.flags = description.flags;
    return desc;
}
}

void* PhysicsModule::CreateHeightField(const HeightFieldDescription& description)
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr)
        return nullptr;
    return kit->CreateHeightField(KitDescriptionOfHeightField(description));
}

// Refills an existing height field, so the caller's pointer stays the one in use. Returns false
// without a kit or a height field, otherwise the kit's answer.
bool PhysicsModule::ReloadHeightField(void* heightField, const HeightFieldDescription& description)
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr || heightField == nullptr)
        return false;
    return kit->ReloadHeightField(*static_cast<KitHeightField*>(heightField), KitDescriptionOfHeightField(description));
}

void CreatePhysicsModule()
{
    if (gPhysicsModule != nullptr)
        return;
    void* memory = AllocateWithLabel(sizeof(PhysicsModule), 16, kMemPhysics, 0, __FILE__, __LINE__);
    // Built in place in labelled memory, which is why DestroyPhysicsModule calls the destructor by
    // hand. The module is published only once it is constructed.
    gPhysicsModule = new (memory) PhysicsModule();
    SetIPhysics(gPhysicsModule);
}

void DestroyPhysicsModule()
{
    if (gPhysicsModule == nullptr)
        return;
    // Unregisters only if this module is still the registered one, so an implementation set later
    // by someone else stays in place.
    if (GetIPhysics() == gPhysicsModule)
        SetIPhysics(nullptr);
    // The order matters: the interface is withdrawn first, then the object is destroyed, then its
    // memory goes back under the label it was allocated with. A plain delete would not match that
    // allocation.
    gPhysicsModule->~PhysicsModule();
    FreeWithLabel(gPhysicsModule, kMemPhysics);
    gPhysicsModule = nullptr;
}

void RegisterPhysicsClasses()
{
    // When adding a class, keep its base above it, as Collider stands before MeshCollider and
    // Joint before HingeJoint.
    Rigidbody::RegisterClassCallbacks();
    PhysicsManager::RegisterClassCallbacks();
    Collider::RegisterClassCallbacks();
    Joint::RegisterClassCallbacks();
    HingeJoint::RegisterClassCallbacks();
    MeshCollider::RegisterClassCallbacks();
    BoxCollider::RegisterClassCallbacks();
    ConstantForce::RegisterClassCallbacks();
    PhysicMaterial::RegisterClassCallbacks();
    SphereCollider::RegisterClassCallbacks();
    CapsuleCollider::RegisterClassCallbacks();
    FixedJoint::RegisterClassCallbacks();
    RaycastCollider::RegisterClassCallbacks();
    CharacterController::RegisterClassCallbacks();
    CharacterJoint::RegisterClassCallbacks();
    SpringJoint::RegisterClassCallbacks();
    WheelCollider::RegisterClassCallbacks();
    ConfigurableJoint::RegisterClassCallbacks();
    Darev::Cloth::RegisterClassCallbacks();
    Darev::InteractiveCloth::RegisterClassCallbacks();
    ClothRenderer::RegisterClassCallbacks();
    Darev::SkinnedCloth::RegisterClassCallbacks();
}
