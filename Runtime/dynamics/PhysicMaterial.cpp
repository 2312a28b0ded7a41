/*
 * Carries serialized friction and bounce values into a kit material. The values live in plain
 * fields; AwakeFromLoad is what pushes them to the kit, so a changed field has no effect on the
 * simulation until it runs. ReleaseResources, SaveAndRelease and RecreateKitMaterial move the kit
 * side through a scene's end and return, leaving the fields alone. GetInstantiatedMaterial builds
 * on the same steps to make copies tied to one collider.
 */
#include "Runtime/dynamics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

PhysicMaterial::PhysicMaterial(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // The value fields have no initialisers in the class, so this gives them their first defined
    // values.
    Reset();
}

PhysicMaterial::~PhysicMaterial()
{
    PhysicMaterial::ReleaseResources();
}

// Ties the field name bouncyness to bounciness, the name Transfer uses.
void PhysicMaterial::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, [] { RegisterRenamedField("PhysicMaterial", "bouncyness", "bounciness"); },
                             nullptr, nullptr);
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction");
    transfer.Transfer(m_StaticFriction, "staticFriction");
    transfer.Transfer(m_Bounciness, "bounciness");
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
    transfer.Transfer(m_FrictionDirection2, "frictionDirection2");
    transfer.Transfer(m_DynamicFriction2, "dynamicFriction2");
    transfer.Transfer(m_StaticFriction2, "staticFriction2");
}

IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)

void PhysicMaterial::Reset()
{
    NamedObject::Reset();
    m_DynamicFriction = 0.4f;
    m_StaticFriction = 0.4f;
    m_Bounciness = 0.0f;
    m_FrictionCombine = 0;
    m_BounceCombine = 0;
    m_FrictionDirection2 = Vector3f();
    m_DynamicFriction2 = 0.0f;
    m_StaticFriction2 = 0.0f;
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    KitScene* scene = GetActiveScene();
    if (scene == nullptr)
        return;
    KitMaterialDesc desc;
    desc.dynamicFriction = m_DynamicFriction;
    desc.staticFriction = m_StaticFriction;
    // Only the kit sees the clamped value: a bounciness of 1.5 goes in as 1, while the field keeps
    // 1.5.
    desc.restitution = std::clamp(m_Bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = m_DynamicFriction2;
    desc.staticFrictionV = m_StaticFriction2;
    desc.frictionCombineMode = static_cast<KitCombineMode>(m_FrictionCombine);
    desc.restitutionCombineMode = static_cast<KitCombineMode>(m_BounceCombine);
    // The anisotropy is set below, once the material exists.
    if (m_KitMaterial != nullptr)
    {
        // The live anisotropy is carried over so that loading the description does not wipe it;
        // other flags are dropped.
        KitMaterialDesc current = m_KitMaterial->GetDesc();
        desc.dirOfAnisotropy = current.dirOfAnisotropy;
        desc.flags = current.flags & kKitMaterialAnisotropic;
        m_KitMaterial->LoadFromDesc(desc);
    }
    else
    {
        m_KitMaterial = scene->CreateMaterial(desc);
        // Index 0 is used when the kit makes no material. Updating an existing one above leaves
        // the index as it is.
        m_MaterialIndex = m_KitMaterial != nullptr ? m_KitMaterial->GetMaterialIndex() : 0;
    }
    if (m_KitMaterial == nullptr)
        return;

    float length = Magnitude(m_FrictionDirection2);
    // A direction that is not finite (or too long to measure) has no unit direction: taken as
    // one, its NaN would make the kit refuse every later change of this material.
    if (!std::isfinite(length))
    {
        LogError("PhysicMaterial.frictionDirection2 is not finite; anisotropic friction is off", GetInstanceID());
        length = 0.0f;
    }
    // Changes the anisotropic bit alone. A direction of (0, 0, 5) has length 5 and is stored as
    // (0, 0, 1); (0.05, 0, 0) falls below 0.1 and turns the effect off.
    uint32_t flags = m_KitMaterial->GetFlags();
    if (length < 0.1f)
    {
        m_KitMaterial->SetDirOfAnisotropy(Vector3f());
        m_KitMaterial->SetFlags(flags & ~kKitMaterialAnisotropic);
    }
    else
    {
        m_KitMaterial->SetDirOfAnisotropy(m_FrictionDirection2 / length);
        m_KitMaterial->SetFlags(flags | kKitMaterialAnisotropic);
    }

    PhysicsManager* manager = GetPhysicsManagerPointer();
    // When this is the cached default material, its new values have to be applied again through
    // the manager.
    if (manager != nullptr && manager->GetCachedDefaultMaterial() == this)
        manager->ApplyDefaultMaterial();
}

bool PhysicMaterial::ReleaseResources()
{
    bool released = m_KitMaterial != nullptr;
    if (released)
        m_KitMaterial->GetScene().ReleaseMaterial(*m_KitMaterial);
    m_KitMaterial = nullptr;
    m_MaterialIndex = -1;
    return released;
}

void PhysicMaterial::SaveAndRelease(KitMaterialDesc& desc)
{
    // Without a kit material desc stays as the caller passed it.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SaveToDesc(desc);
    ReleaseResources();
}

void PhysicMaterial::RecreateKitMaterial(const KitMaterialDesc& desc)
{
    // Overwrites the pointer without releasing, so SaveAndRelease must have run first.
    KitScene* scene = GetActiveScene();
    m_KitMaterial = scene != nullptr ? scene->CreateMaterial(desc) : nullptr;
    m_MaterialIndex = m_KitMaterial != nullptr ? m_KitMaterial->GetMaterialIndex() : 0;
}

void PhysicMaterial::CopyValuesFrom(const PhysicMaterial& other)
{
    // The owner, index and kit pointer stay out: two materials holding one kit material would both
    // release it.
    m_DynamicFriction = other.m_DynamicFriction;
    m_StaticFriction = other.m_StaticFriction;
    m_Bounciness = other.m_Bounciness;
    m_FrictionCombine = other.m_FrictionCombine;
    m_BounceCombine = other.m_BounceCombine;
    m_FrictionDirection2 = other.m_FrictionDirection2;
    m_DynamicFriction2 = other.m_DynamicFriction2;
    m_StaticFriction2 = other.m_StaticFriction2;
}

PhysicMaterial* PhysicMaterial::GetInstantiatedMaterial(PhysicMaterial* material, const Object& collider)
{
    // A collider's own copy comes back unchanged, so repeated calls do not pile up copies.
    if (material != nullptr && material->m_Owner == collider.GetInstanceID())
        return material;
    auto* copy = static_cast<PhysicMaterial*>(CreateObjectOfClass(kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    copy->Reset();
    if (material == nullptr)
    {
        copy->SetName("Default (Instance)");
    }
    else
    {
        copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        copy->CopyValuesFrom(*material);
    }
    // The owner must be set for the test above to know the copy next time; the awake call then
    // gives it a kit material.
    copy->m_Owner = collider.GetInstanceID();
    copy->AwakeFromLoad(kAwakeDefault);
    return copy;
}
