// Physics2DSettings (class 19, manager slot 16): the project's 2D physics settings: gravity,
// solver iterations, the physics library's tuning values, how queries treat triggers and
// start points, the default material and the layer collision matrix. Its class callbacks also
// start and stop the 2D physics module (Physics2DManager.h). Uses the library adapter's tuning.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class PhysicsMaterial2D;

constexpr int kPhysics2DLayerCount = 32;

class Physics2DSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager, 19, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Applies the defaults and pushes the tuning, so the world works with them before any
    // settings are loaded.
    Physics2DSettings(MemLabel label, ObjectCreationMode mode);
    // Initialisation registers the old name of m_ChangeStopsCallbacks and the world reset after
    // scene unloads, then starts the module; clean-up stops it.
    static void RegisterClassCallbacks();

    void Reset() override;
    void CheckConsistency() override;
    // Gravity, then the tuning; a loaded tuning value other than the default that the library
    // cannot use is logged, once per field, naming the value in force.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The world takes m_Gravity; a gravity other than (0, 0) wakes every dynamic body whose
    // gravity scale is not 0.
    void ApplyGravity();
    void ApplyTuning();

    // True when bit layerB of row layerA is clear; a layer outside 0..31 logs an error and
    // answers false. The matrix is read as given, not symmetrised.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void SetLayerCollisionMask(int layer, uint32_t mask);

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity; }
    PPtr<PhysicsMaterial2D> GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(PPtr<PhysicsMaterial2D> material) { m_DefaultMaterial = material; }
    int GetVelocityIterations() const { return m_VelocityIterations; }
    int GetPositionIterations() const { return m_PositionIterations; }
    float GetMinPenetrationForPenalty() const { return m_MinPenetrationForPenalty; }
    float GetMaxTranslationSpeed() const { return m_MaxTranslationSpeed; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool hit) { m_RaycastsHitTriggers = hit; }
    bool GetRaycastsStartInColliders() const { return m_RaycastsStartInColliders; }
    void SetRaycastsStartInColliders(bool start) { m_RaycastsStartInColliders = start; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetChangeStopsCallbacks(bool stops) { m_ChangeStopsCallbacks = stops; }

private:
    void ApplyDefaults();
    void ReportUnusableTuning();

    Vector2f m_Gravity;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int m_VelocityIterations;
    int m_PositionIterations;
    float m_VelocityThreshold;
    float m_MaxLinearCorrection;
    float m_MaxAngularCorrection;     // degrees
    float m_MaxTranslationSpeed;
    float m_MaxRotationSpeed;         // degrees
    float m_MinPenetrationForPenalty;
    float m_BaumgarteScale;
    float m_BaumgarteTimeOfImpactScale;
    float m_TimeToSleep;
    float m_LinearSleepTolerance;
    float m_AngularSleepTolerance;    // degrees
    bool m_RaycastsHitTriggers;
    bool m_RaycastsStartInColliders;
    bool m_ChangeStopsCallbacks;
    std::vector<uint32_t> m_LayerCollisionMatrix;
    // One bit per tuning field already reported as unusable.
    uint32_t m_ReportedTuning = 0;
};

// Slot 16 of the manager context; null before the settings are loaded.
Physics2DSettings* GetPhysics2DSettings();
