#include "Runtime/dynamics/kit/KitController.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace
{
// Sideways slides after the first touch of a move.
constexpr int kKitSlideIterations = 4;
constexpr float kKitControllerEpsilon = 1e-5f;

Vector3f KitToFloat(const KitExtendedVector& v)
{
    return Vector3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

KitExtendedVector KitToExtended(const Vector3f& v)
{
    return KitExtendedVector{v.x, v.y, v.z};
}

float KitLength(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}

bool KitCapsuleControllerDesc::IsValid() const
{
    return upDirection == 1 && slopeLimit >= 0.0f && skinWidth >= 0.0f && stepOffset >= 0.0f && radius > 0.0f &&
           height > 0.0f && std::isfinite(radius) && std::isfinite(height) && std::isfinite(stepOffset) &&
           std::isfinite(skinWidth) && std::isfinite(position.x) && std::isfinite(position.y) &&
           std::isfinite(position.z);
}

KitController::KitController(KitControllerManager& manager, KitScene& scene, KitActor& actor,
                             const KitCapsuleControllerDesc& desc)
    : m_Manager(manager),
      m_Scene(scene),
      m_Actor(&actor),
      m_Callback(desc.callback),
      m_UserData(desc.userData),
      m_Position(desc.position),
      m_FilteredPosition(desc.position),
      m_SlopeLimit(desc.slopeLimit),
      m_SkinWidth(desc.skinWidth),
      m_StepOffset(desc.stepOffset),
      m_Radius(desc.radius),
      m_Height(desc.height),
      m_Interaction(desc.interactionFlag)
{
}

void KitController::SetPosition(const KitExtendedVector& position)
{
    m_Position = position;
    m_FilteredPosition = position;
    m_Actor->SetGlobalPosition(KitToFloat(position));
}

void KitController::SetCollision(bool enabled)
{
    m_Collision = enabled;
    m_Actor->SetContactResponse(enabled);
}

void KitController::ReportSceneChanged()
{
    // Every move asks the scene afresh; nothing is cached between moves.
}

bool KitController::SetRadius(float radius)
{
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return false;
    m_Radius = radius;
    m_Actor->GetShapes()[0]->SetRadius(radius);
    return true;
}

bool KitController::SetHeight(float height)
{
    if (!(height > 0.0f) || !std::isfinite(height))
        return false;
    m_Height = height;
    m_Actor->GetShapes()[0]->SetHeight(height);
    return true;
}

KitController* KitController::ControllerOf(const KitShape& shape) const
{
    return m_Manager.FindController(shape.GetActor());
}

float KitController::Sweep(Vector3f& center, const Vector3f& motion, KitSweepHit& hit, bool& touched)
{
    touched = false;
    float length = KitLength(motion);
    if (length <= kKitControllerEpsilon)
        return 0.0f;
    Vector3f direction = motion / length;
    // The probe reaches a skin width further: a surface within the skin counts as touched.
    float probe = length + m_SkinWidth;
    KitSweepHit candidate;
    if (!KitControllerSweep(m_Candidates, center, m_Height * 0.5f, m_Radius, direction * probe, candidate))
    {
        center += motion;
        return length;
    }
    float distance = candidate.t * probe;
    float moved = std::clamp(distance - m_SkinWidth, 0.0f, length);
    center += direction * moved;
    hit = candidate;
    touched = true;
    Note(candidate, motion);
    return moved;
}

void KitController::Note(const KitSweepHit& hit, const Vector3f& motion)
{
    for (const PendingHit& pending : m_Pending)
    {
        if (pending.hit.hitShape == hit.hitShape)
            return;
    }
    float length = KitLength(motion);
    m_Pending.push_back(PendingHit{hit, motion / length, length});
}

bool KitController::IsWalkable(const KitSweepHit& hit, const Vector3f& center) const
{
    Vector3f normal = hit.normal;
    // Look at the surface just beyond the touch, away from the capsule's axis: at a step's
    // edge that is the step's top, on a ramp the ramp itself.
    Vector3f outward(hit.point.x - center.x, 0.0f, hit.point.z - center.z);
    float outwardLength = KitLength(outward);
    if (outwardLength > kKitControllerEpsilon)
    {
        Vector3f origin = hit.point + outward * (0.01f / outwardLength) + Vector3f(0.0f, 0.05f, 0.0f);
        KitRaycastHit surface;
        if (hit.hitShape->Raycast(origin, Vector3f(0.0f, -1.0f, 0.0f), 0.1f, surface))
            normal = surface.worldNormal;
    }
    return normal.y >= m_SlopeLimit;
}

uint32_t KitController::TryMove(Vector3f& center, const Vector3f& side, float vertical, float lift, bool& walkable)
{
    uint32_t flags = 0;
    walkable = true;
    KitSweepHit hit;
    bool touched = false;

    // Up: the rising part of the move, then the step offset.
    float rise = std::max(vertical, 0.0f);
    float raised = Sweep(center, Vector3f(0.0f, rise + lift, 0.0f), hit, touched);
    if (touched && rise > 0.0f)
        flags |= kKitControllerCollisionUp;
    float stepped = std::max(raised - rise, 0.0f);

    // Sideways, sliding along what it touches. A touched surface stops the motion into it
    // as a wall would; the step passes climb.
    Vector3f remaining = side;
    for (int i = 0; i <= kKitSlideIterations && KitLength(remaining) > kKitControllerEpsilon; ++i)
    {
        float length = KitLength(remaining);
        float moved = Sweep(center, remaining, hit, touched);
        if (!touched)
            break;
        if (hit.normal.y < m_SlopeLimit)
            flags |= kKitControllerCollisionSides;
        Vector3f rest = remaining * ((length - moved) / length);
        Vector3f wall(hit.normal.x, 0.0f, hit.normal.z);
        float wallLength = KitLength(wall);
        if (wallLength <= 1e-4f)
            break;
        wall /= wallLength;
        float into = Dot(rest, wall);
        remaining = into < 0.0f ? rest - wall * into : rest;
    }

    // Down: the step offset back, then the falling part of the move.
    float fall = std::max(-vertical, 0.0f);
    Sweep(center, Vector3f(0.0f, -(stepped + fall), 0.0f), hit, touched);
    if (touched)
    {
        flags |= kKitControllerCollisionDown;
        walkable = IsWalkable(hit, center);
    }
    return flags;
}

void KitController::Move(const Vector3f& displacement, uint32_t activeGroups, float minDistance,
                         uint32_t& collisionFlags, float sharpness)
{
    Vector3f start = KitToFloat(m_Position);
    Vector3f side(displacement.x, 0.0f, displacement.z);
    if (KitLength(side) < std::max(minDistance, kKitControllerEpsilon))
        side = Vector3f::Zero();
    float lift = KitLength(side) > 0.0f ? m_StepOffset : 0.0f;

    // Everything the move's sweeps may reach, found once: the capsule's box grown by the
    // move (sliding may turn it, never lengthen it), the probing skin each way and the lift
    // upwards (the way down gives back no more than the lift took); each sweep still looks
    // only at what its own path overlaps.
    float rise = std::max(displacement.y, 0.0f);
    float fall = std::max(-displacement.y, 0.0f);
    float slack = m_SkinWidth + 0.001f;
    float across = KitLength(side);
    Vector3f reach(m_Radius + across + slack, m_Height * 0.5f + m_Radius + slack, m_Radius + across + slack);
    Vector3f low = start - reach - Vector3f(0.0f, fall, 0.0f);
    Vector3f high = start + reach + Vector3f(0.0f, rise + lift, 0.0f);
    const KitControllerManager* skipped = m_Interaction == kKitInteractionExclude ? &m_Manager : nullptr;
    KitGatherControllerCandidates(m_Scene, low, high, activeGroups, *m_Actor, skipped, m_Candidates);

    m_Pending.clear();
    Vector3f center = start;
    bool walkable = true;
    uint32_t flags = TryMove(center, side, displacement.y, lift, walkable);
    if (!walkable && lift > 0.0f && center.y > start.y + kKitControllerEpsilon)
    {
        // Climbed onto a slope too steep to walk: the move again without stepping, the
        // slope then stands in the way like a wall.
        m_Pending.clear();
        center = start;
        flags = TryMove(center, side, displacement.y, 0.0f, walkable);
    }

    m_Position = KitToExtended(center);
    Vector3f filtered = KitToFloat(m_FilteredPosition);
    float keep = 1.0f - std::clamp(sharpness, 0.0f, 1.0f);
    m_FilteredPosition = KitToExtended(center + (filtered - center) * keep);
    m_Actor->SetGlobalPosition(center);
    collisionFlags = flags;

    if (m_Callback == nullptr)
        return;
    // The hits leave m_Pending before they are told, so a move made from a callback collects
    // its own; the outermost dispatch reuses one buffer, nested ones take their own.
    std::vector<PendingHit> nested;
    bool outermost = !m_Dispatching;
    std::vector<PendingHit>& pending = outermost ? m_Dispatch : nested;
    pending.clear();
    pending.swap(m_Pending);
    m_Dispatching = true;
    for (const PendingHit& touch : pending)
    {
        if (KitController* other = ControllerOf(*touch.hit.hitShape))
        {
            m_Callback->OnControllerHit(KitControllersHit{this, other});
            continue;
        }
        KitControllerShapeHit hit{this,           touch.hit.hitShape, KitToExtended(touch.hit.point),
                                  touch.hit.normal, touch.direction,   touch.length};
        m_Callback->OnShapeHit(hit);
    }
    if (outermost)
    {
        m_Dispatching = false;
        m_Dispatch.clear();
    }
}

// The manager

KitControllerManager::~KitControllerManager()
{
    PurgeControllers();
}

KitController* KitControllerManager::CreateController(KitScene& scene, const KitCapsuleControllerDesc& desc)
{
    if (!desc.IsValid())
    {
        scene.GetKit().ReportError(kKitErrorInvalidParameter, "Controller description is invalid", __FILE__,
                                   __LINE__);
        return nullptr;
    }
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    body.flags = kKitBodyKinematic;
    KitShapeDesc shape;
    shape.type = kKitShapeCapsule;
    shape.radius = desc.radius;
    shape.height = desc.height;
    KitActorDesc actorDesc;
    actorDesc.body = &body;
    actorDesc.shapes.push_back(shape);
    actorDesc.globalPose.position = KitToFloat(desc.position);
    KitActor* actor = scene.CreateActor(actorDesc);
    if (actor == nullptr)
        return nullptr;
    void* memory = m_Allocator.Allocate(sizeof(KitController), alignof(KitController));
    auto* controller = new (memory) KitController(*this, scene, *actor, desc);
    m_Controllers.push_back(controller);
    return controller;
}

void KitControllerManager::ReleaseController(KitController& controller)
{
    auto found = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    if (found == m_Controllers.end())
        return;
    m_Controllers.erase(found);
    controller.m_Scene.ReleaseActor(*controller.m_Actor);
    controller.~KitController();
    m_Allocator.Free(&controller);
}

void KitControllerManager::PurgeControllers()
{
    while (!m_Controllers.empty())
        ReleaseController(*m_Controllers.back());
}

KitController* KitControllerManager::FindController(const KitActor& actor) const
{
    for (KitController* controller : m_Controllers)
    {
        if (controller->GetActor() == &actor)
            return controller;
    }
    return nullptr;
}
