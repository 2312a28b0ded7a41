/*
 * Keeps one list of interpolation nodes and uses it to move transforms between fixed steps,
 * leaving the bodies themselves alone. In a frame with fixed steps, ResetInterpolatedTransforms
 * puts transforms back on the simulated poses, RecordInterpolatedPoses stores the pose each step
 * starts from, and InterpolateRigidbodies then places the transforms for the frame. The stored
 * pose and the notYetStepped flag live in the node, so recording has to come before the simulation
 * changes the body. Sleeping bodies are skipped when transforms are written, but their poses are
 * still recorded.
 */
#include "Runtime/dynamics/RigidbodyInterpolation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsTransformMessages.h"
#include "Runtime/dynamics/Rigidbody.h"

namespace rigidbody_interpolation
{
// Below this angular speed an extrapolated body keeps its rotation.
constexpr float kMinimumExtrapolatedAngularSpeed = 1e-5f;

List<RigidbodyInterpolationNode> gInterpolationList;

// Null when the body has no game object or that object has no transform; callers then skip the
// body.
Transform* BodyTransform(Rigidbody& body)
{
    GameObject* gameObject = body.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

template <class Visit>
void ForEachNode(Visit visit)
{
    using Node = ListNode<RigidbodyInterpolationNode>;
    for (Node* node = gInterpolationList.First(); node != nullptr && node != gInterpolationList.End();)
    {
        // The visit may unlink the node it is given.
        Node* next = node->GetNext();
        visit(*node->GetOwner());
        node = next;
    }
}

// Turns the body's rotation on by its angular velocity over the elapsed time, applied in world
// space before the body's rotation.
Quaternionf ExtrapolateRotation(const Quaternionf& rotation, const Vector3f& angularVelocity, float elapsed)
{
    const float speed = Magnitude(angularVelocity);
    if (speed <= kMinimumExtrapolatedAngularSpeed)
        return rotation;
    // A rotation quaternion is built from half the angle: at 3 rad/s over 0.02 s the body turns
    // 0.06 rad, so half is 0.03.
    const float half = elapsed * speed * 0.5f;
    const Vector3f axis = angularVelocity / speed * std::sin(half);
    Quaternionf delta(axis.x, axis.y, axis.z, std::cos(half));
    const float length = Magnitude(delta);
    delta = length < kMinimumExtrapolatedAngularSpeed ? Quaternionf::Identity() : delta / length;
    return delta * rotation;
}
}

RigidbodyInterpolationNode* CreateInterpolationNode(Rigidbody* rigidbody)
{
    void* memory = NewWithLabel(sizeof(RigidbodyInterpolationNode), kMemPhysics, alignof(RigidbodyInterpolationNode),
                                __FILE__, __LINE__);
    // Placement new into labelled memory, so DestroyInterpolationNode has to run the destructor by
    // hand and free with the same label.
    auto* node = new (memory) RigidbodyInterpolationNode(rigidbody);
    rigidbody_interpolation::gInterpolationList.PushBack(node->links);
    return node;
}

void DestroyInterpolationNode(RigidbodyInterpolationNode* node)
{
    if (node == nullptr)
        return;
    node->~RigidbodyInterpolationNode();
    DeleteWithLabel(node, kMemPhysics);
}

List<RigidbodyInterpolationNode>& GetRigidbodyInterpolationList()
{
    return rigidbody_interpolation::gInterpolationList;
}

void RecordInterpolatedPoses()
{
    rigidbody_interpolation::ForEachNode([](RigidbodyInterpolationNode& node) {
        node.notYetStepped = false;
        // Extrapolation works from the current pose and velocities, so only interpolating bodies
        // need the previous pose.
        if (node.rigidbody->GetInterpolation() == kInterpolate)
        {
            node.previousPosition = node.rigidbody->GetPosition();
            node.previousRotation = node.rigidbody->GetRotation();
        }
    });
}

void ResetInterpolatedTransforms()
{
    rigidbody_interpolation::ForEachNode([](RigidbodyInterpolationNode& node) {
        Rigidbody& body = *node.rigidbody;
        if (body.IsSleeping())
            return;
        if (Transform* transform = rigidbody_interpolation::BodyTransform(body))
            transform->SetPositionAndRotationWithoutNotification(body.GetPosition(), body.GetRotation());
    });
}

void InterpolateRigidbodies()
{
    using namespace rigidbody_interpolation;
    const TimeManager* time = GetTimeManagerPointer();
    if (time == nullptr || gInterpolationList.IsEmpty())
        return;
    // Both clocks are doubles; they are made floats before the difference, as the step's own
    // arithmetic is.
    const float elapsed = static_cast<float>(time->GetDynamicTime().m_CurFrameTime) -
                          static_cast<float>(time->GetFixedTime().m_CurFrameTime);
    const float fixedDelta = time->GetFixedDeltaTime();
    // With a fixed step of 0.02 s and 0.005 s elapsed, t is 0.25: a quarter of the current pose
    // and three quarters of the previous one. A step of zero gives 1, the current pose.
    // Extrapolation uses the unclamped elapsed time instead.
    const float t = fixedDelta > 0.0f ? std::clamp(elapsed / fixedDelta, 0.0f, 1.0f) : 1.0f;

    ScopedPhysicsTransformWrites writes(true);
    ForEachNode([&](RigidbodyInterpolationNode& node) {
        Rigidbody& body = *node.rigidbody;
        // Until a step has recorded a pose, previousPosition is still zero or dates from before a
        // teleport, and blending from it would drag the transform across the world.
        if (node.notYetStepped || body.IsSleeping())
            return;
        Vector3f position;
        Quaternionf rotation;
        switch (body.GetInterpolation())
        {
        case kExtrapolate:
            position = body.GetPosition() + elapsed * body.GetVelocity();
            rotation = ExtrapolateRotation(body.GetRotation(), body.GetAngularVelocity(), elapsed);
            break;
        case kInterpolate:
            position = t * body.GetPosition() + (1.0f - t) * node.previousPosition;
            rotation = Slerp(node.previousRotation, body.GetRotation(), t);
            break;
        default:
            return;
        }
        if (Transform* transform = BodyTransform(body))
            transform->SetPositionAndRotation(position, rotation);
    });
}
