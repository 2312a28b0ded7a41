// Actions that follow a target or turn towards a point or direction a share of the way each
// frame (Mathf.LerpAngle and Lerp for the chase, Quaternion.Slerp for the turns); none finishes
// by itself.
#pragma once

#include "Kits/StateActions/Transforms/TransformActions.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace StateWorks::StateKit::Actions
{
// A chase camera: behind the target at a distance along the smoothed yaw, at a smoothed height.
// The transforms are looked up again only when the follower changes.
class SmoothFollowAction : public FsmStateAction
{
    STATE_ACTION_CLASS(SmoothFollowAction)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* targetObject;
    FsmFloat* distance;
    FsmFloat* height;
    FsmFloat* heightDamping;
    FsmFloat* rotationDamping;

    void Reset() override;
    void OnLateUpdate() override;

private:
    GameObjectRef cachedObect;
    RevazErevav::ObjectRef<RevazErevav::Transform> myTransform;
    RevazErevav::ObjectRef<RevazErevav::Transform> targetTransform;
};

// Sends finishEvent in every late update in which it faces the look point within the tolerance.
class SmoothLookAt : public FsmStateAction
{
    STATE_ACTION_CLASS(SmoothLookAt)
public:
    FsmOwnerDefault* gameObject;
    FsmGameObject* targetObject;
    FsmVector3* targetPosition;
    FsmVector3* upVector;
    FsmBool* keepVertical;
    FsmFloat* speed;
    FsmBool* debug;
    FsmFloat* finishTolerance;
    FsmEvent* finishEvent;

    void Reset() override;
    void OnEnter() override { previousGo = nullptr; }
    void OnLateUpdate() override { DoSmoothLookAt(); }

private:
    void DoSmoothLookAt();

    GameObjectRef previousGo;
    RevazErevav::Quaternion lastRotation = RevazErevav::Quaternion::get_identity();
    RevazErevav::Quaternion desiredRotation = RevazErevav::Quaternion::get_identity();
};

// A direction whose squared length is not above minMagnitude keeps the last desired rotation.
class SmoothLookAtDirection : public FsmStateAction
{
    STATE_ACTION_CLASS(SmoothLookAtDirection)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* targetDirection;
    FsmFloat* minMagnitude;
    FsmVector3* upVector;
    FsmBool* keepVertical;
    FsmFloat* speed;
    bool lateUpdate;

    void Reset() override;
    void OnEnter() override { previousGo = nullptr; }
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void DoSmoothLookAtDirection();

    GameObjectRef previousGo;
    RevazErevav::Quaternion lastRotation = RevazErevav::Quaternion::get_identity();
    RevazErevav::Quaternion desiredRotation = RevazErevav::Quaternion::get_identity();
};
}
