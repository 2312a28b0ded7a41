// PhysicMaterial (class 134): the asset that gives colliders friction and bounciness. Each
// loaded material owns one kit material in the active scene; shapes refer to it by index.
// Script access to a collider's material works on a per-collider copy.
#pragma once

#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/dynamics/kit/KitTypes.h"
#include "Runtime/serialize/SerializeMacros.h"

class KitMaterial;

class PhysicMaterial : public NamedObject
{
    DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    PhysicMaterial(MemLabel label, ObjectCreationMode mode);
    ~PhysicMaterial() override;
    static void RegisterClassCallbacks();

    void Reset() override;
    // The apply: makes or updates the kit material from the serialized values.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Releases the kit material from the active scene.
    bool ReleaseResources() override;

    // The material a script may change for this collider: a copy owned by the collider
    // ("Default (Instance)" for none, "<name> (Instance)" for a shared one), or the
    // collider's own copy.
    static PhysicMaterial* GetInstantiatedMaterial(PhysicMaterial* material, const Object& collider);

    // Keeps the kit material's description and releases it (scene re-creation, shut-down).
    void SaveAndRelease(KitMaterialDesc& desc);
    // After a scene re-creation: a kit material from the saved description, or index 0
    // when the kit refuses it.
    void RecreateKitMaterial(const KitMaterialDesc& desc);

    int GetMaterialIndex() const { return m_MaterialIndex; }
    KitMaterial* GetKitMaterial() const { return m_KitMaterial; }
    int GetOwner() const { return m_Owner; }

    float GetDynamicFriction() const { return m_DynamicFriction; }
    void SetDynamicFriction(float value) { m_DynamicFriction = value; }
    float GetStaticFriction() const { return m_StaticFriction; }
    void SetStaticFriction(float value) { m_StaticFriction = value; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float value) { m_Bounciness = value; }
    int GetFrictionCombine() const { return m_FrictionCombine; }
    void SetFrictionCombine(int mode) { m_FrictionCombine = mode; }
    int GetBounceCombine() const { return m_BounceCombine; }
    void SetBounceCombine(int mode) { m_BounceCombine = mode; }
    const Vector3f& GetFrictionDirection2() const { return m_FrictionDirection2; }
    void SetFrictionDirection2(const Vector3f& direction) { m_FrictionDirection2 = direction; }
    float GetDynamicFriction2() const { return m_DynamicFriction2; }
    void SetDynamicFriction2(float value) { m_DynamicFriction2 = value; }
    float GetStaticFriction2() const { return m_StaticFriction2; }
    void SetStaticFriction2(float value) { m_StaticFriction2 = value; }

private:
    void CopyValuesFrom(const PhysicMaterial& other);

    float m_DynamicFriction;
    float m_StaticFriction;
    float m_Bounciness;
    int m_FrictionCombine;
    int m_BounceCombine;
    Vector3f m_FrictionDirection2;
    float m_DynamicFriction2;
    float m_StaticFriction2;

    int m_MaterialIndex = -1;
    KitMaterial* m_KitMaterial = nullptr;
    int m_Owner = 0;
};
