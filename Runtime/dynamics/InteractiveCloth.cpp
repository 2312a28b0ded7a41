/*
 * Builds a kit cloth from a mesh and the serialized settings, ties it to collider shapes and keeps
 * the two in step. Create is the one place where the kit cloth is made; the setters clamp and
 * store a value, then either pass it to the living cloth or call Create where the kit cannot take
 * the change. AwakeFromLoad sends loaded values through those same setters. Tearing is noticed by
 * vertex count around the base class's updates and switches pressure off until the next Create.
 */
#include "Runtime/dynamics/InteractiveCloth.h"

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/serialize/TransferFunctions.h"

template <class TransferFunction>
void ClothAttachment::Transfer(TransferFunction& transfer)
{
    // The two flags are stored two-way first, while AttachToCollider takes tearable first.
    TRANSFER(m_Collider);
    TRANSFER(m_TwoWayInteraction);
    TRANSFER(m_Tearable);
}

namespace Darev
{
InteractiveCloth::InteractiveCloth(MemLabel label, ObjectCreationMode mode) : Cloth(label, mode)
{
}

void InteractiveCloth::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

IMPLEMENT_OBJECT_SERIALIZE(InteractiveCloth)

void InteractiveCloth::Reset()
{
    // Writes the fields directly, past the setters, so an existing kit cloth keeps its old values
    // until Create or AwakeFromLoad runs.
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0.0f;
}

void InteractiveCloth::Create()
{
    // The old cloth goes first, so each early return below leaves the object without one.
    Cleanup();
    // Remembered so that AwakeFromLoad can tell whether the mesh was replaced since the cloth was
    // built.
    m_CreatedMesh = m_Mesh;
    KitScene* scene = GetActiveScene();
    if (m_Mesh.Get() == nullptr || scene == nullptr)
        return;
    m_Torn = false;
    // A tearable cloth asks for a factor of 2 instead of 1, since tearing adds vertices beyond
    // those of the mesh.
    if (!SetupMeshData(true, false, m_TearFactor > 0.0f ? 2 : 1))
        return;
    KitClothDesc desc;
    SetupClothDesc(desc, true);
    if (desc.clothMesh == nullptr)
        return;
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    // The stored factor is an amount above 1, with 0 meaning not tearable: 0.5 reaches the kit as
    // 1.5, while 0 leaves the descriptor's own value and the tearable flag unset. The attachment
    // factor below is shifted in the same way.
    if (m_TearFactor > 0.0f)
        desc.tearFactor = m_TearFactor + 1.0f;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    if (m_Pressure > 0.0f)
        desc.flags |= kKitClothPressure;
    if (m_CollisionResponse > 0.0f)
        desc.flags |= kKitClothCollisionTwoWay;
    if (m_TearFactor > 0.0f)
        desc.flags |= kKitClothTearable;
    m_KitCloth = scene->CreateCloth(desc);
    if (m_KitCloth == nullptr)
    {
        // No cloth came to use the mesh made for the descriptor, so it is released here.
        if (PhysicsKit* kit = GetPhysicsKit())
            kit->ReleaseClothMesh(*desc.clothMesh);
        return;
    }
    m_KitScene = scene;
    // Needs m_KitCloth to be set already, because AttachToCollider returns at once without it.
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(attachment.m_Collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
    // Made again by a setter: a disabled or suspended cloth stays paused.
    ApplySuspension();
}

void InteractiveCloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Values were written straight into the fields, so an existing cloth has to catch up. Passing
    // each field to its own setter clamps it and updates the kit, and NoteChanged is called only
    // where clamping altered the value. SetTearFactor and SetDensity may rebuild the cloth on the
    // way, which is why every setter checks m_KitCloth for itself.
    if (m_KitCloth != nullptr)
    {
        if (m_Mesh != m_CreatedMesh)
            Create();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AwakeFromLoad(mode);
}

void InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWay)
{
    if (collider == nullptr || m_KitCloth == nullptr)
        return;
    // The collider may not have made its shape yet, so an enabled and active one is asked to do so
    // now, with no rigidbody excluded. It can still end up without a shape, hence the second
    // check.
    if (collider->GetShape() == nullptr && collider->GetEnabled() && collider->IsActive())
        collider->Create(nullptr);
    KitShape* shape = collider->GetShape();
    if (shape == nullptr)
        return;
    // The attachment is made on the kit cloth alone; a later Create repeats just those listed in
    // m_AttachedColliders.
    m_KitCloth->AttachToShape(*shape, (twoWay ? kKitClothAttachmentTwoWay : 0u) |
                                          (tearable ? kKitClothAttachmentTearable : 0u));
    NoteChanged();
}

void InteractiveCloth::CheckTearing()
{
    // More vertices written than the mesh supplied means the cloth has torn: with 100 in the mesh,
    // 101 written is enough. A torn cloth no longer encloses a volume, so pressure goes off, and
    // m_Torn stops SetPressure from turning it on again.
    if (m_KitCloth == nullptr || m_WrittenVertexCount <= m_VertexCount)
        return;
    m_Torn = true;
    SetKitFlag(kKitClothPressure, false);
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    CheckTearing();
}

void InteractiveCloth::UpdateClothData()
{
    CheckTearing();
    Super::UpdateClothData();
}

void InteractiveCloth::PauseSimulation()
{
    // The cloth is held in place and taken out of collision together; ResumeSimulation must clear
    // both flags again.
    Super::PauseSimulation();
    SetKitFlag(kKitClothStatic, true);
    SetKitFlag(kKitClothDisableCollision, true);
}

void InteractiveCloth::ResumeSimulation()
{
    Super::ResumeSimulation();
    SetKitFlag(kKitClothStatic, false);
    SetKitFlag(kKitClothDisableCollision, false);
}

// Settings

void InteractiveCloth::SetFriction(float value)
{
    value = ClampClothValueUnit(value);
    if (value != m_Friction)
        NoteChanged();
    m_Friction = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    value = ClampClothValuePositive(value);
    if (value != m_Density)
        NoteChanged();
    // Stored before the kit is consulted, because Create reads the field. The comparison is with
    // the kit's density and not the old field, so a value loaded straight into the field also
    // causes a rebuild.
    m_Density = value;
    // The kit fixes a cloth's density when it makes it.
    if (m_KitCloth != nullptr && m_KitCloth->GetDensity() != value)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    value = ClampClothValueNonNegative(value);
    if (value != m_Pressure)
        NoteChanged();
    m_Pressure = value;
    if (m_KitCloth == nullptr)
        return;
    // On a torn cloth the value is only stored; Create clears m_Torn and applies it then.
    if (value > 0.0f && !m_Torn)
    {
        m_KitCloth->SetPressure(value);
        SetKitFlag(kKitClothPressure, true);
    }
    else
    {
        SetKitFlag(kKitClothPressure, false);
    }
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = ClampClothValueNonNegative(value);
    if (value != m_CollisionResponse)
        NoteChanged();
    m_CollisionResponse = value;
    if (m_KitCloth == nullptr)
        return;
    // At zero the coefficient in the kit is left alone, and clearing the flag is what ends the
    // two-way response.
    if (value > 0.0f)
        m_KitCloth->SetCollisionResponseCoefficient(value);
    SetKitFlag(kKitClothCollisionTwoWay, value > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = ClampClothValueNonNegative(value);
    if (value != m_TearFactor)
        NoteChanged();
    m_TearFactor = value;
    if (m_KitCloth == nullptr)
        return;
    // Tearability is settled at creation, so crossing zero rebuilds: 0 to 0.3 calls Create, while
    // 0.3 to 0.6 just passes 1.6 to the kit. The kit's flag is asked, as the field may already
    // hold the new value after loading.
    const bool tearable = (m_KitCloth->GetFlags() & kKitClothTearable) != 0;
    if ((value > 0.0f) != tearable)
        Create();
    else if (value > 0.0f)
        m_KitCloth->SetTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = ClampClothValueNonNegative(value);
    if (value != m_AttachmentTearFactor)
        NoteChanged();
    m_AttachmentTearFactor = value;
    if (m_KitCloth != nullptr && value > 0.0f)
        m_KitCloth->SetAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = ClampClothValueUnit(value);
    if (value != m_AttachmentResponse)
        NoteChanged();
    m_AttachmentResponse = value;
    if (m_KitCloth != nullptr)
        m_KitCloth->SetAttachmentResponseCoefficient(value);
}
}
