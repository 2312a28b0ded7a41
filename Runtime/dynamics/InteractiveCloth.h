// Darev::InteractiveCloth (class 160): a free cloth in the active physics scene, built from a
// mesh in world space. It collides with the scene, tears (its kit cloth made with room for
// twice its vertices), holds pressure until it tears, and hangs from the colliders it is
// attached to. ClothRenderer draws it. Uses Cloth, colliders and the physics manager's scene.
#pragma once

#include <vector>

#include "Runtime/dynamics/Cloth.h"
#include "Runtime/serialize/SerializeTraits.h"

class Collider;

// One collider a cloth hangs from.
struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    DECLARE_SERIALIZE(ClothAttachment)
};

namespace Darev
{
class InteractiveCloth : public Cloth
{
    DECLARE_OBJECT_CLASS(InteractiveCloth, Cloth, 160, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    InteractiveCloth(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void FixedUpdate() override;
    void UpdateClothData() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;
    void Create() override;

    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    // Settings as Cloth's: out-of-range values logged and replaced, the kit following.
    void SetFriction(float value);
    void SetDensity(float value);
    void SetPressure(float value);
    void SetCollisionResponse(float value);
    void SetTearFactor(float value);
    void SetAttachmentTearFactor(float value);
    void SetAttachmentResponse(float value);
    float GetFriction() const { return m_Friction; }
    float GetDensity() const { return m_Density; }
    float GetPressure() const { return m_Pressure; }
    float GetCollisionResponse() const { return m_CollisionResponse; }
    float GetTearFactor() const { return m_TearFactor; }
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    bool IsTorn() const { return m_Torn; }

    // Hangs the cloth from the collider's shape (made on demand); nothing without one.
    void AttachToCollider(Collider* collider, bool tearable, bool twoWay);
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }

private:
    // The kit cloth has added vertices: it is torn and holds no pressure from now on.
    void CheckTearing();

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    float m_TearFactor = 0.0f;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    PPtr<Mesh> m_CreatedMesh;
};
}
