/*
 * Feeds an obstacle's position, size and velocity to the crowd, or hands it to the carving
 * registry, and decides when its cut in the mesh is out of date. Enabling registers it with the
 * manager, joins the crowd, then lets the carve flag move it to the registry. A transform message
 * updates the crowd slot at once and also gathers change flags, which NeedsCarveUpdate weighs
 * against the pose stored by TakeCarveShape. The manager index, crowd handle and carving index use
 * -1 for "not there".
 */
#include "Runtime/navmesh/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/navmesh/NavMeshCarving.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/navmesh/NavigationTransform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// A size read from data or given by a caller: NaN fails the comparison and takes the bound,
// so that the crowd's avoidance and the carve box never see it.
float AtLeastMinimumSize(float value)
{
    // With this form 0 and -3 become 0.00001 and 2 stays 2; std::max with the value first would
    // hand a NaN back.
    return value >= NavMeshObstacle::kMinimumSize ? value : NavMeshObstacle::kMinimumSize;
}

dtCrowd* ObstacleCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

void HandleObstacleTransformChanged(Object* receiver, int, MessageData& data)
{
    // The change mask travels in the message as the integer itself, unlike the velocity below,
    // which travels as an address.
    static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(static_cast<int32_t>(data.data));
}

void HandleObstacleVelocityChange(Object* receiver, int, MessageData& data)
{
    static_cast<NavMeshObstacle*>(receiver)->OnDidVelocityChange(*reinterpret_cast<const Vector3f*>(data.data));
}
}

void NavMeshObstacle::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void NavMeshObstacle::InitializeClass()
{
    // The parameter kind named here must match how the handler reads data.data: as an integer or
    // as a pointer to a vector.
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleObstacleTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnDidVelocityChange, &HandleObstacleVelocityChange,
                           kMessageParameterVector3Pointer);
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_MoveThreshold = 0.0f;
    m_Carve = false;
}

void NavMeshObstacle::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        const Vector3f& c = bounds.center;
        const Vector3f& e = bounds.extents;
        // For a box centred on the origin with extents (0.5, 1, 0.25) this gives radius 0.5 and
        // height 2. The setters raise a zero or negative sum to the minimum size.
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = AtLeastMinimumSize(m_Radius);
    m_Height = AtLeastMinimumSize(m_Height);
    // Written as a negated comparison so that NaN becomes 0 along with the negative values.
    if (!(m_MoveThreshold > 0.0f))
        m_MoveThreshold = 0.0f;
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An obstacle the manager does not know yet is left alone here; AddToManager sorts it into
    // crowd or registry.
    if (m_ManagerIndex != -1)
        UpdateCarveRegistration();
    UpdateCrowdShape(true, true);
}

void NavMeshObstacle::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterObstacle(*this, m_ManagerIndex);
    // The crowd comes first: with carving on, the next call takes the obstacle out again, and
    // without a registry it simply stays a crowd obstacle.
    AddToCrowdSystem();
    UpdateCarveRegistration();
}

void NavMeshObstacle::RemoveFromManager()
{
    // Done before the manager is tested, so the crowd handle is reset even when the manager is
    // gone.
    RemoveFromCrowdSystem();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    if (m_ManagerIndex != -1)
        manager->UnregisterObstacle(m_ManagerIndex);
    if (IsInCarving() && manager->GetCarving() != nullptr)
        manager->GetCarving()->RemoveObstacle(m_CarvingIndex);
}

void NavMeshObstacle::GetScaledDimensions(float& radius, float& height)
{
    Vector3f scale = Vector3f::One();
    if (Transform* transform = NavigationTransformOf(*this))
        scale = transform->GetWorldScaleLossy();
    // The larger horizontal scale keeps the cylinder round, and fabs keeps mirrored objects
    // positive: radius 0.5 and height 2 under scale (2, 3, -4) give 2 and 6.
    radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    height = m_Height * std::fabs(scale.y);
}

void NavMeshObstacle::UpdateCrowdShape(bool position, bool size)
{
    dtCrowd* crowd = ObstacleCrowd();
    if (m_ObstacleHandle == -1 || crowd == nullptr)
        return;
    Transform* transform = NavigationTransformOf(*this);
    if (position && transform != nullptr)
    {
        const Vector3f world = transform->GetPosition();
        crowd->setObstaclePosition(m_ObstacleHandle, &world.x);
    }
    if (size)
    {
        float radius, height;
        GetScaledDimensions(radius, height);
        crowd->setObstacleSize(m_ObstacleHandle, radius, height);
    }
}

void NavMeshObstacle::AddToCrowdSystem()
{
    NavMeshManager* manager = GetNavMeshManager();
    // One crowd obstacle at most: a carving obstacle put back after a mesh load may have one.
    if (m_ObstacleHandle != -1 || manager == nullptr || manager->GetInternalNavMeshQuery() == nullptr)
        return;
    if (!manager->GetCrowd()->addObstacle(m_ObstacleHandle))
        return;
    // The new slot knows nothing of this obstacle until its position and size are pushed.
    UpdateCrowdShape(true, true);
}

void NavMeshObstacle::RemoveFromCrowdSystem()
{
    if (m_ObstacleHandle == -1)
        return;
    if (dtCrowd* crowd = ObstacleCrowd())
        crowd->removeObstacle(m_ObstacleHandle);
    // Forgotten even without a crowd, since AddToCrowdSystem refuses an obstacle that still holds
    // a handle.
    m_ObstacleHandle = -1;
}

void NavMeshObstacle::UpdateCarveRegistration()
{
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager != nullptr ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    // Acts only where the carve flag and the registration disagree, so repeated calls neither add
    // nor remove twice.
    if (m_Carve && !IsInCarving())
    {
        carving->AddObstacle(*this, m_CarvingIndex);
        RemoveFromCrowdSystem();
    }
    else if (!m_Carve && IsInCarving())
    {
        carving->RemoveObstacle(m_CarvingIndex);
        AddToCrowdSystem();
    }
    // Raised even if the obstacle did not change sides, so that newly loaded values are carved
    // although the transform stood still.
    m_ChangeFlags |= kForceCarve;
}

void NavMeshObstacle::ReinsertAfterMeshLoad()
{
    AddToCrowdSystem();
    // The stored pose belongs to a cut made in an earlier mesh, so distance moved since then
    // cannot tell whether this mesh needs one.
    m_ChangeFlags |= kForceCarve;
}

void NavMeshObstacle::SetRadius(float radius)
{
    m_Radius = AtLeastMinimumSize(radius);
    UpdateCrowdShape(false, true);
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = AtLeastMinimumSize(height);
    UpdateCrowdShape(false, true);
}

void NavMeshObstacle::OnTransformChanged(int32_t changeMask)
{
    if ((changeMask & kPositionChanged) != 0)
        m_ChangeFlags |= kMoved;
    if ((changeMask & kRotationChanged) != 0)
        m_ChangeFlags |= kRotated;
    if ((changeMask & kScaleChanged) != 0)
        m_ChangeFlags |= kScaled;
    // Rotation is not passed on, because the crowd is given only a position, a radius and a
    // height; it matters to carving alone.
    UpdateCrowdShape((changeMask & kPositionChanged) != 0, (changeMask & kScaleChanged) != 0);
}

void NavMeshObstacle::OnDidVelocityChange(const Vector3f& velocity)
{
    // The vector is copied, so the message's pointer is not needed after this call.
    m_Velocity = velocity;
    dtCrowd* crowd = ObstacleCrowd();
    if (m_ObstacleHandle != -1 && crowd != nullptr)
        crowd->setObstacleVelocity(m_ObstacleHandle, &m_Velocity.x);
}

bool NavMeshObstacle::NeedsCarveUpdate()
{
    if (m_ChangeFlags == 0)
        return false;
    if ((m_ChangeFlags & kForceCarve) != 0)
        return true;
    Transform* transform = NavigationTransformOf(*this);
    if (transform == nullptr)
        return false;
    // Changes are measured from the last carved pose and the flags stay set below the threshold,
    // so small steps add up. With threshold 1, a move of 0.6 gives 0.36 and waits; a second one
    // the same way gives 1.44 and carves.
    const float thresholdSquared = m_MoveThreshold * m_MoveThreshold;
    if ((m_ChangeFlags & kMoved) != 0 && SqrMagnitude(transform->GetPosition() - m_CarvedPosition) > thresholdSquared)
        return true;
    if ((m_ChangeFlags & kRotated) != 0)
    {
        // The angle between two unit quaternions. fabs is needed because q and -q are the same
        // rotation, and min because rounding just above 1 would make acos return NaN.
        const float angle = 2.0f * std::acos(std::min(std::fabs(Dot(m_CarvedRotation, transform->GetRotation())), 1.0f));
        // Angle times size bounds how far a corner swings, all squared to avoid roots: 0.5
        // radians, squared extent 4 and scale (1, 1, 1) give 0.25 * 4 * 3 = 3, past a threshold of
        // 1.
        if (angle * angle * m_CarvedExtentSquared * SqrMagnitude(m_CarvedScale) > thresholdSquared)
            return true;
    }
    if ((m_ChangeFlags & kScaled) != 0 &&
        SqrMagnitude(m_CarvedScale - transform->GetWorldScaleLossy()) * m_CarvedExtentSquared > thresholdSquared)
        return true;
    return false;
}

void NavMeshObstacle::TakeCarveShape(Matrix4x4f& matrix, Vector3f& extents)
{
    Transform& transform = *NavigationTransformOf(*this);
    matrix = transform.GetLocalToWorldMatrix();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
        extents = bounds.extents;
    else
        extents = Vector3f(m_Radius, m_Height, m_Radius);
    // This pose is the reference for the next NeedsCarveUpdate, so it must be taken together with
    // the matrix handed out, and the flags cleared with it.
    m_CarvedPosition = transform.GetPosition();
    m_CarvedRotation = transform.GetRotation();
    m_CarvedScale = transform.GetWorldScaleLossy();
    m_CarvedExtentSquared = SqrMagnitude(extents);
    m_ChangeFlags = 0;
}

template <class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Radius);
    TRANSFER(m_Height);
    TRANSFER(m_MoveThreshold);
    TRANSFER(m_Carve);
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshObstacle)
