/*
 * Ties a game object to an agent in the navigation crowd and carries changes both ways.
 * UpdateState decides on stopping and repathing, and UpdateTransform writes the crowd's position
 * and heading to the transform; in the other direction, transform messages and setters move the
 * agent or refresh its parameters. m_AgentHandle links the two sides, and is valid between
 * AddToCrowdSystem and RemoveFromCrowdSystem. Two marker values steer later calls: an infinite yaw
 * is read from the transform again, and kNoPolygon makes the next destination a full path request.
 */
#include "Runtime/navmesh/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/navmesh/NavMeshLayers.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/navmesh/NavigationTransform.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr float kAgentInfinity = std::numeric_limits<float>::infinity();
constexpr float kAgentPi = 3.14159265358979323846f;
// Below this squared horizontal speed the agent keeps its heading.
constexpr float kTurnSpeedSquared = 0.001f;

const Vector3f kNoDestination(kAgentInfinity, kAgentInfinity, kAgentInfinity);

// The lower bound for a size read from data: NaN fails the comparison and takes the bound too,
// so that no NaN reaches the crowd's geometry.
float AtLeast(float value, float minimum)
{
    return value >= minimum ? value : minimum;
}

// Null without a manager. Several methods use the result unchecked once IsInCrowd holds, so the
// crowd has to exist as long as an agent holds a handle in it.
dtCrowd* AgentCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

void HandleAgentTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(static_cast<int32_t>(data.data));
}
}

NavMeshAgent::NavMeshAgent(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Destination(kNoDestination), m_RequestedDestination(kNoDestination),
      m_Yaw(kAgentInfinity)
{
}

void NavMeshAgent::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void NavMeshAgent::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleAgentTransformChanged, kMessageParameterInt);
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Destination = kNoDestination;
    m_RequestedDestination = kNoDestination;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Yaw = kAgentInfinity;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_DestinationPolygon = kNoPolygon;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xffffffffu;
    m_AvoidancePriority = 50;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    SetFlag(kUpdatePositionFlag | kUpdateRotationFlag, true);
}

// Fits the agent to the object's local bounds. Bounds centred on the pivot with extents (0.5, 1,
// 0.5) give radius 0.5, height 2 and base offset 1, which puts the foot 1 below the pivot. Without
// bounds, fixed sizes apply.
void NavMeshAgent::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        const Vector3f& c = bounds.center;
        const Vector3f& e = bounds.extents;
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        SetBaseOffset(c.y + e.y);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
    SetBaseOffset(0.0f);
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    // GetCrowdParams subtracts this from kLeastImportantPriority, so the clamp keeps the result
    // from going below zero.
    m_AvoidancePriority = std::clamp(m_AvoidancePriority, 0, kLeastImportantPriority);
    m_Speed = std::min(AtLeast(m_Speed, 0.0f), kMaximumSpeed);
    for (float* value : {&m_StoppingDistance, &m_Acceleration, &m_AngularSpeed})
    {
        // Written as a negated test so that NaN becomes 0 along with negative values.
        if (!(*value > 0.0f))
            *value = 0.0f;
    }
    m_Height = AtLeast(m_Height, kMinimumSize);
    m_Radius = AtLeast(m_Radius, kMinimumSize);
    // An offset that is not a number would put the transform nowhere once the crowd moves it.
    if (!std::isfinite(m_BaseOffset))
        m_BaseOffset = 0.0f;
}

void NavMeshAgent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateActiveAgentParameters();
}

void NavMeshAgent::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(*this, m_ManagerIndex);
    AddToCrowdSystem();
}

void NavMeshAgent::RemoveFromManager()
{
    RemoveFromCrowdSystem();
    if (NavMeshManager* manager = GetNavMeshManager(); manager != nullptr && m_ManagerIndex != -1)
        manager->UnregisterAgent(m_ManagerIndex);
}

// The base offset is a local distance, so the transform's scale and rotation apply: offset 1 under
// a scale of 2 puts the foot 2 units from the pivot.
Vector3f NavMeshAgent::GetFootPoint(Transform& transform) const
{
    return transform.TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

dtCrowdAgentParams NavMeshAgent::GetCrowdParams()
{
    Vector3f scale = Vector3f::One();
    if (Transform* transform = NavigationTransformOf(*this))
        scale = transform->GetWorldScaleLossy();
    dtCrowdAgentParams params;
    // The larger horizontal scale decides the radius: radius 0.5 with scale (2, 1, -3) gives 1.5.
    // Mirrored scales count by size, and the minimum covers a scale of zero.
    params.radius = std::max(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), kMinimumSize);
    params.height = std::max(m_Height * std::fabs(scale.y), kMinimumSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The crowd's order runs the other way: the lowest avoidance priority gives the highest value
    // here.
    params.priority = kLeastImportantPriority - m_AvoidancePriority;
    params.updateFlags = 0;
    if (m_ObstacleAvoidanceType != 0)
        params.updateFlags |= DT_CROWD_LOCAL_STEERING;
    if (m_AutoTraverseOffMeshLink)
        params.updateFlags |= DT_CROWD_AUTO_TRAVERSE_OFFMESH;
    if (m_AutoBraking)
        params.updateFlags |= DT_CROWD_AUTO_BRAKING;
    params.avoidanceType = static_cast<uint8_t>(m_ObstacleAvoidanceType);
    params.walkableMask = m_WalkableMask;
    return params;
}

void NavMeshAgent::AddToCrowdSystem()
{
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr || manager->GetInternalNavMeshQuery() == nullptr)
    {
        LogWarning("Failed to create agent because there is no valid NavMesh");
        return;
    }
    Transform* transform = NavigationTransformOf(*this);
    if (transform == nullptr)
        return;
    dtCrowd& crowd = *manager->GetCrowd();
    const dtCrowdAgentParams params = GetCrowdParams();
    const Vector3f foot = GetFootPoint(*transform);
    if (!crowd.addAgent(&foot.x, &params, m_AgentHandle))
    {
        LogWarning("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }

    const dtAgentCorridor& corridor = crowd.getAgent(m_AgentHandle)->corridor;
    // The destination starts at the place and polygon the crowd gave the agent, so a first
    // SetDestination within that polygon can pass as an adjustment instead of a new request.
    m_DestinationPolygon = corridor.getFirstPoly();
    const float* position = corridor.getPos();
    m_Destination = Vector3f(position[0], position[1], position[2]);
    m_RequestedDestination = m_Destination;
    m_Yaw = kAgentInfinity;

    // Costs reach the agent only here: a later change waits for its next entry.
    if (const NavMeshLayers* layers = GetNavMeshLayers())
    {
        float costs[NavMeshLayers::kLayerCount];
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
            costs[i] = layers->GetLayerCost(static_cast<uint32_t>(i));
        crowd.setAgentAreaCosts(m_AgentHandle, costs, NavMeshLayers::kLayerCount);
    }
}

void NavMeshAgent::RemoveFromCrowdSystem()
{
    if (!IsInCrowd())
        return;
    if (dtCrowd* crowd = AgentCrowd())
        crowd->removeAgent(m_AgentHandle);
    // The handle goes even when the crowd is already gone, so that a later OnNavMeshChanged enters
    // the agent afresh.
    m_AgentHandle = -1;
    m_DestinationPolygon = kNoPolygon;
}

void NavMeshAgent::OnNavMeshChanged()
{
    if (IsInCrowd())
        ReplaceOnNavMesh();
    else
        AddToCrowdSystem();
}

void NavMeshAgent::ReplaceOnNavMesh()
{
    // The polygon was found on the mesh before the change, so the next SetDestination must make a
    // full request instead of adjusting the target.
    m_DestinationPolygon = kNoPolygon;
    if (!AgentCrowd()->relocateAgent(m_AgentHandle))
    {
        RemoveFromCrowdSystem();
        return;
    }
    if (m_AutoRepath && (m_Flags & kDestinationSetFlag) != 0)
        SetDestination(m_RequestedDestination);
}

bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    if (!IsInCrowd())
    {
        LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    // Stored before the lookup, so that a target with no polygon nearby can still be tried again
    // by UpdateState when the path is lost and repathing is on.
    m_RequestedDestination = target;
    SetFlag(kDestinationSetFlag, true);

    dtCrowd& crowd = *AgentCrowd();
    dtPolyRef polygon = 0;
    float nearest[3];
    crowd.getNavMeshQuery()->findNearestPoly(&target.x, crowd.getQueryExtents(), crowd.getFilter(m_AgentHandle),
                                             &polygon, nearest);
    if (polygon == 0)
        return false;
    // A target within the current polygon only shifts the end of the path; another polygon or a
    // stale path needs a new request. The polygon is recorded after the request succeeds, so a
    // failed one is not mistaken for the current target.
    if (m_DestinationPolygon == kNoPolygon || m_DestinationPolygon != polygon || IsPathStale())
    {
        if (!crowd.requestMoveTarget(m_AgentHandle, polygon, nearest))
            return false;
        m_DestinationPolygon = polygon;
    }
    else if (!crowd.adjustMoveTarget(m_AgentHandle, polygon, nearest))
        return false;
    m_Destination = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    if (!IsInCrowd())
    {
        LogError("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.");
        return kAgentInfinity;
    }
    return AgentCrowd()->getRemainingDistance(m_AgentHandle);
}

bool NavMeshAgent::HasPath() const
{
    return IsInCrowd() && AgentCrowd()->getAgent(m_AgentHandle)->corridor.isValid();
}

bool NavMeshAgent::IsPathPartial() const
{
    return IsInCrowd() && AgentCrowd()->getAgent(m_AgentHandle)->corridor.isPartial();
}

bool NavMeshAgent::IsPathStale() const
{
    return IsInCrowd() && AgentCrowd()->getAgent(m_AgentHandle)->corridor.isStale();
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    return IsInCrowd() && AgentCrowd()->getAgent(m_AgentHandle)->state == DT_CROWDAGENT_STATE_OFFMESH;
}

dtPolyRef NavMeshAgent::GetOffMeshConnectionRef() const
{
    return IsInCrowd() ? AgentCrowd()->getOffMeshTraversal(m_AgentHandle)->polyRef : 0;
}

void NavMeshAgent::SetOffMeshConnectionRef(dtPolyRef ref)
{
    if (IsInCrowd())
        AgentCrowd()->setOffMeshTraversalRef(m_AgentHandle, ref);
}

// Waiting at or crossing an off-mesh link counts as steering, while walking needs at least one
// corner ahead. Without a destination polygon the answer is false, so UpdateState does not report
// an arrival.
bool NavMeshAgent::IsSteering(const dtCrowdAgent& agent) const
{
    if (m_DestinationPolygon == kNoPolygon || m_DestinationPolygon == 0)
        return false;
    return (agent.state == DT_CROWDAGENT_STATE_WALKING && agent.ncorners > 0) ||
           agent.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH || agent.state == DT_CROWDAGENT_STATE_OFFMESH;
}

void NavMeshAgent::UpdateState()
{
    if (!IsInCrowd())
        return;
    dtCrowd& crowd = *AgentCrowd();
    const float remaining = GetRemainingDistance();
    const dtCrowdAgent& agent = *crowd.getAgent(m_AgentHandle);
    // The comparison is strict: with a stopping distance of 0, a remaining distance of 0 is no
    // arrival. The result is sent to the crowd either way, so a stop is lifted once the test
    // fails.
    const bool arrived = remaining < m_StoppingDistance && IsSteering(agent);
    SetFlag(kArrivedFlag, arrived);
    crowd.setAgentStopped(m_AgentHandle, arrived);

    if (!m_AutoRepath || (m_Flags & kDestinationSetFlag) == 0)
        return;
    // A partial path is tried again only when it is stale and its end lies within the agent's
    // radius, and not while the agent is on a link.
    const bool lost = !HasPath();
    const bool staleNearEnd =
        IsPathPartial() && !IsOnOffMeshLink() && IsPathStale() && remaining <= agent.params.radius;
    if (lost || staleNearEnd)
    {
        // Clearing the polygon makes SetDestination request a path even when the target still lies
        // in the same polygon.
        m_DestinationPolygon = kNoPolygon;
        SetDestination(m_RequestedDestination);
    }
}

void NavMeshAgent::UpdateTransform(float deltaTime)
{
    if (!IsInCrowd())
        return;
    Transform* transform = NavigationTransformOf(*this);
    if (transform == nullptr)
        return;
    uint32_t mask = 0;
    if ((m_Flags & kUpdatePositionFlag) != 0)
    {
        const float* npos = AgentCrowd()->getAgent(m_AgentHandle)->npos;
        const Vector3f position = transform->GetPosition();
        // Moves the transform by the gap between the foot and the crowd's position, so that the
        // foot lands on it: pivot at height 3, foot at 2 and crowd at 2.5 give a pivot at 3.5.
        transform->SetPositionWithoutNotification(Vector3f(npos[0], npos[1], npos[2]) - GetFootPoint(*transform) +
                                                  position);
        mask |= kPositionChanged;
    }
    if ((m_Flags & kUpdateRotationFlag) != 0)
    {
        UpdateRotation(deltaTime);
        mask |= kRotationChanged;
    }
    if (mask == 0)
        return;
    // Agents do not hear the move they make themselves; the other components do.
    MessageHandlerTable& table = GetMessageHandlerTable();
    // Hearing its own message, the agent would move itself in the crowd and drop m_Yaw. The switch
    // works on the class ID, not on one agent, so it must be turned on again right after sending.
    table.SetHandlerEnabled(kClassID, kOnTransformChanged.messageID, false);
    transform->SendTransformChanged(mask);
    table.SetHandlerEnabled(kClassID, kOnTransformChanged.messageID, true);
}

void NavMeshAgent::UpdateRotation(float deltaTime)
{
    Transform& transform = *NavigationTransformOf(*this);
    if (m_Yaw == kAgentInfinity)
        m_Yaw = QuaternionToEuler(transform.GetRotation()).y;
    const float* velocity = AgentCrowd()->getAgent(m_AgentHandle)->vel;
    const float speedSquared = velocity[0] * velocity[0] + velocity[2] * velocity[2];
    if (speedSquared > kTurnSpeedSquared)
    {
        const float heading = std::atan2(velocity[0], velocity[2]);
        float difference = heading - m_Yaw;
        // Brings the difference within half a turn either side of zero, for the shorter way round.
        // From yaw 3.0 to heading -3.0 it is -6.0; adding a full turn gives 0.283, a small step
        // forward instead of a long one back.
        difference -= std::floor(difference / (2.0f * kAgentPi)) * 2.0f * kAgentPi;
        if (difference > kAgentPi)
            difference -= 2.0f * kAgentPi;
        // Turning slows as the heading gets near. At speed 3.5 with 0.1 radians to go the rate is
        // 0.45 a second, below the 2.094 that 120 degrees a second allows.
        const float rate = std::min(m_AngularSpeed * kAgentPi / 180.0f,
                                    std::fabs(difference) * (std::sqrt(speedSquared) + 1.0f));
        const float step = std::min(rate * deltaTime, std::fabs(difference));
        m_Yaw += difference < 0.0f ? -step : step;
    }
    // Built from the yaw alone, so any pitch or roll of the transform is dropped.
    transform.SetRotationWithoutNotification(Quaternionf(0.0f, std::sin(m_Yaw * 0.5f), 0.0f, std::cos(m_Yaw * 0.5f)));
}

// Moves made by others reach the crowd here: a new position moves the agent, a new rotation
// discards the kept yaw, and a new scale recomputes radius and height.
void NavMeshAgent::OnTransformChanged(int32_t changeMask)
{
    if (!IsInCrowd())
        return;
    if ((changeMask & kPositionChanged) != 0)
    {
        if (Transform* transform = NavigationTransformOf(*this))
        {
            const Vector3f foot = GetFootPoint(*transform);
            AgentCrowd()->moveAgent(m_AgentHandle, &foot.x);
        }
    }
    if ((changeMask & kRotationChanged) != 0)
        m_Yaw = kAgentInfinity;
    if ((changeMask & kScaleChanged) != 0)
        UpdateActiveAgentParameters();
}

// The plain setters store their value and then come here. Values are corrected in any case, but
// sent on only for an agent in the crowd; SetSpeed(-1) leaves a speed of 0.
void NavMeshAgent::UpdateActiveAgentParameters()
{
    CheckConsistency();
    if (!IsInCrowd())
        return;
    const dtCrowdAgentParams params = GetCrowdParams();
    AgentCrowd()->updateAgentParameters(m_AgentHandle, &params);
}

void NavMeshAgent::SetUpdatePosition(bool updatePosition)
{
    if (((m_Flags & kUpdatePositionFlag) != 0) == updatePosition)
        return;
    SetFlag(kUpdatePositionFlag, updatePosition);
    if (!updatePosition || !IsInCrowd())
        return;
    // While updates were off, the agent may have walked on without the transform. It is brought
    // back to the transform, or the next UpdateTransform would make the object jump to the agent.
    if (Transform* transform = NavigationTransformOf(*this))
    {
        const Vector3f foot = GetFootPoint(*transform);
        AgentCrowd()->moveAgent(m_AgentHandle, &foot.x);
    }
}

void NavMeshAgent::SetUpdateRotation(bool updateRotation)
{
    SetFlag(kUpdateRotationFlag, updateRotation);
}

void NavMeshAgent::SetBaseOffset(float baseOffset)
{
    m_BaseOffset = std::isfinite(baseOffset) ? baseOffset : 0.0f;
    if (!IsInCrowd() || (m_Flags & kUpdatePositionFlag) == 0)
        return;
    // The agent stays where it is and the transform shifts: a larger offset lifts an upright
    // object's pivot above the same foot point.
    if (Transform* transform = NavigationTransformOf(*this))
    {
        const float* npos = AgentCrowd()->getAgent(m_AgentHandle)->npos;
        transform->SetPositionOfLocalPoint(Vector3f(npos[0], npos[1], npos[2]), Vector3f(0.0f, -m_BaseOffset, 0.0f));
    }
}

void NavMeshAgent::SetRadius(float radius)
{
    m_Radius = radius;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetHeight(float height)
{
    m_Height = height;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = speed;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    m_Acceleration = acceleration;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond)
{
    m_AngularSpeed = degreesPerSecond;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetStoppingDistance(float distance)
{
    m_StoppingDistance = distance;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetAvoidancePriority(int32_t priority)
{
    m_AvoidancePriority = priority;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetObstacleAvoidanceType(int32_t type)
{
    m_ObstacleAvoidanceType = type;
    UpdateActiveAgentParameters();
}

void NavMeshAgent::SetWalkableMask(uint32_t mask)
{
    m_WalkableMask = mask;
    UpdateActiveAgentParameters();
}

// UpdateState and ReplaceOnNavMesh read this directly, so nothing has to be sent to the crowd.
void NavMeshAgent::SetAutoRepath(bool autoRepath)
{
    m_AutoRepath = autoRepath;
}

// The fields are visited in stored order, so moving a line changes the binary layout; Align
// follows the three bools to pad before the next value. The handle, destination and yaw are not
// stored here, as AddToCrowdSystem sets them on entry.
template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Radius);
    TRANSFER(m_Speed);
    TRANSFER(m_Acceleration);
    transfer.Transfer(m_AvoidancePriority, "avoidancePriority");
    TRANSFER(m_AngularSpeed);
    TRANSFER(m_StoppingDistance);
    TRANSFER(m_AutoTraverseOffMeshLink);
    TRANSFER(m_AutoBraking);
    TRANSFER(m_AutoRepath);
    transfer.Align();
    TRANSFER(m_Height);
    TRANSFER(m_BaseOffset);
    TRANSFER(m_WalkableMask);
    TRANSFER(m_ObstacleAvoidanceType);
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshAgent)
