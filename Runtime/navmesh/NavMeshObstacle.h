// NavMeshObstacle (class 208): something agents keep clear of. Without carving it is a crowd
// obstacle, a cylinder whose velocity the crowd's avoidance steers around; with carving it is
// cut out of the mesh: the carving registry holds its carve record and cuts it again once it
// has moved, turned or scaled past its threshold. Registered with the navigation manager while
// enabled; hears transform and rigid-body velocity changes.
#pragma once

#include <cstdint>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/SerializeMacros.h"

class NavMeshObstacle : public Behaviour
{
    DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour, 208, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kMinimumSize = 0.00001f;
    // Change flags: what moved since the last carve, and the request to carve regardless.
    static constexpr int32_t kMoved = 1;
    static constexpr int32_t kRotated = 2;
    static constexpr int32_t kScaled = 4;
    static constexpr int32_t kForceCarve = 8;

    NavMeshObstacle(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset() override;
    // The rigid body's velocity reports.
    uint32_t GetSupportedMessages() override { return 0x20; }
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetRadius(float radius);
    void SetHeight(float height);
    void SetCarving(bool carve) { m_Carve = carve; }
    void SetMoveThreshold(float threshold) { m_MoveThreshold = threshold; }
    bool GetCarving() const { return m_Carve; }
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int32_t GetCrowdHandle() const { return m_ObstacleHandle; }
    int32_t GetChangeFlags() const { return m_ChangeFlags; }
    bool IsInCarving() const { return m_CarvingIndex != -1; }

    // The manager's operations (see NavMeshManager).
    void ReinsertAfterMeshLoad();
    void RemoveFromCrowdSystem();
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }
    void OnTransformChanged(int32_t changeMask);
    void OnDidVelocityChange(const Vector3f& velocity);

    // The carving registry's operations (see NavMeshCarving).
    bool NeedsCarveUpdate();
    // The shape to carve now (the transform's matrix and the box extents); remembers where it
    // was taken and clears the change flags.
    void TakeCarveShape(Matrix4x4f& matrix, Vector3f& extents);
    void SetCarvingIndex(int32_t index) { m_CarvingIndex = index; }

private:
    static void InitializeClass();
    void AddToCrowdSystem();
    void UpdateCarveRegistration();
    // Radius and height scaled by the transform's lossy scale.
    void GetScaledDimensions(float& radius, float& height);
    void UpdateCrowdShape(bool position, bool size);

    int32_t m_ManagerIndex = -1;
    int32_t m_ObstacleHandle = -1;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Vector3f m_Velocity = Vector3f::Zero();
    float m_MoveThreshold = 0.0f;
    Vector3f m_CarvedPosition = Vector3f::Zero();
    Quaternionf m_CarvedRotation;
    Vector3f m_CarvedScale = Vector3f::One();
    float m_CarvedExtentSquared = 0.0f;
    int32_t m_ChangeFlags = kForceCarve;
    int32_t m_CarvingIndex = -1;
    bool m_Carve = false;
};
