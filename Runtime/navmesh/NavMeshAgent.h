// NavMeshAgent (class 195): moves its game object over the scene's navigation mesh. While
// enabled it owns one agent of the crowd: it turns its stored properties into crowd parameters,
// requests destinations, decides arrival and repaths, and once a frame writes the crowd's
// position and a turning rotation back to the transform. Registered with the navigation manager,
// which runs its per-frame steps; reached by engine code only (no script binding).
#pragma once

#include <cstdint>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/serialize/SerializeMacros.h"

class Transform;

class NavMeshAgent : public Behaviour
{
    DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour, 195, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kMinimumSize = 0.00001f;
    static constexpr float kMaximumSpeed = 1e15f;
    static constexpr int32_t kLeastImportantPriority = 99;
    static constexpr uint32_t kNoPolygon = 0xffffffffu;

    NavMeshAgent(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Asks the crowd to take the agent to the mesh point nearest the target; false when the
    // agent is not in the crowd (logged), no polygon is near or the crowd refuses.
    bool SetDestination(const Vector3f& target);
    // The crowd's remaining distance; +inf (logged) outside the crowd.
    float GetRemainingDistance();
    bool HasPath() const;
    bool IsPathPartial() const;
    bool IsPathStale() const;
    bool IsOnOffMeshLink() const;
    bool HasArrived() const { return (m_Flags & kArrivedFlag) != 0; }
    bool IsInCrowd() const { return m_AgentHandle != -1; }
    int32_t GetCrowdHandle() const { return m_AgentHandle; }
    const Vector3f& GetDestination() const { return m_Destination; }
    const Vector3f& GetRequestedDestination() const { return m_RequestedDestination; }
    float GetYaw() const { return m_Yaw; }

    void SetUpdatePosition(bool updatePosition);
    void SetUpdateRotation(bool updateRotation);
    void SetBaseOffset(float baseOffset);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetSpeed(float speed);
    void SetAcceleration(float acceleration);
    void SetAngularSpeed(float degreesPerSecond);
    void SetStoppingDistance(float distance);
    void SetAvoidancePriority(int32_t priority);
    void SetObstacleAvoidanceType(int32_t type);
    void SetWalkableMask(uint32_t mask);
    void SetAutoRepath(bool autoRepath);
    int32_t GetAvoidancePriority() const { return m_AvoidancePriority; }
    float GetStoppingDistance() const { return m_StoppingDistance; }
    // The crowd's parameters from the properties and the transform's scale.
    dtCrowdAgentParams GetCrowdParams();

    // The manager's operations (see NavMeshManager).
    dtPolyRef GetOffMeshConnectionRef() const;
    void SetOffMeshConnectionRef(dtPolyRef ref);
    // After a mesh load or a carving change: into the crowd, or re-placed and repathed.
    void OnNavMeshChanged();
    void UpdateState();
    void UpdateTransform(float deltaTime);
    void RemoveFromCrowdSystem();
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }
    void OnTransformChanged(int32_t changeMask);

private:
    static constexpr uint8_t kUpdatePositionFlag = 1;
    static constexpr uint8_t kUpdateRotationFlag = 2;
    static constexpr uint8_t kArrivedFlag = 4;
    static constexpr uint8_t kDestinationSetFlag = 32;

    static void InitializeClass();
    void AddToCrowdSystem();
    void ReplaceOnNavMesh();
    void UpdateActiveAgentParameters();
    void UpdateRotation(float deltaTime);
    Vector3f GetFootPoint(Transform& transform) const;
    bool IsSteering(const dtCrowdAgent& agent) const;
    void SetFlag(uint8_t flag, bool on) { m_Flags = static_cast<uint8_t>(on ? m_Flags | flag : m_Flags & ~flag); }

    Vector3f m_Destination;
    Vector3f m_RequestedDestination;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_Yaw;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    int32_t m_AgentHandle = -1;
    int32_t m_ManagerIndex = -1;
    uint32_t m_DestinationPolygon = kNoPolygon;
    int32_t m_ObstacleAvoidanceType = 4;
    uint32_t m_WalkableMask = 0xffffffffu;
    int32_t m_AvoidancePriority = 50;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    uint8_t m_Flags = kUpdatePositionFlag | kUpdateRotationFlag;
};
