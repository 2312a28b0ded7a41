// Actions that read and write a transform's position, rotation and scale in world or local
// space: a vector and three per-axis parameters, None axes keeping their component, the setters
// optionally in the late update.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "ScriptEngine/Transform.h"

namespace StateWorks::StateKit::Actions
{
class GetPosition : public FsmStateAction
{
    STATE_ACTION_CLASS(GetPosition)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    int32_t space;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetPosition(); }

private:
    void DoGetPosition();
};

// In Self the quaternion is built from the local Euler angles.
class GetRotation : public FsmStateAction
{
    STATE_ACTION_CLASS(GetRotation)
public:
    FsmOwnerDefault* gameObject;
    FsmQuaternion* quaternion;
    FsmVector3* vector;
    FsmFloat* xAngle;
    FsmFloat* yAngle;
    FsmFloat* zAngle;
    int32_t space;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetRotation(); }

private:
    void DoGetRotation();
};

// World is the lossy (global) scale.
class GetScale : public FsmStateAction
{
    STATE_ACTION_CLASS(GetScale)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* xScale;
    FsmFloat* yScale;
    FsmFloat* zScale;
    int32_t space;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetScale(); }

private:
    void DoGetScale();
};

// The setters' timing: with neither everyFrame nor lateUpdate one write on entry; otherwise a
// write in every update, or with lateUpdate in every late update instead, the first late update
// ending a setter that does not repeat. Not a script class: each setter derives from
// FsmStateAction as scripts see it and registers everyFrame and lateUpdate as its last fields.
class TransformSetter : public FsmStateAction
{
    SCRIPT_CLASS_HELPER(TransformSetter, FsmStateAction)

    bool everyFrame;
    bool lateUpdate;

    void OnEnter() override
    {
        if (!everyFrame && !lateUpdate)
        {
            Apply();
            Finish();
        }
    }
    void OnUpdate() override
    {
        if (!lateUpdate)
            Apply();
    }
    void OnLateUpdate() override
    {
        if (lateUpdate)
            Apply();
        if (!everyFrame)
            Finish();
    }

protected:
    virtual void Apply() = 0;
};

// With lateUpdate and no everyFrame it writes once, in the first late update.
class SetPosition : public TransformSetter
{
    STATE_ACTION_CLASS(SetPosition)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;
    int32_t space;

    void Reset() override;

private:
    void Apply() override { DoSetPosition(); }
    void DoSetPosition();
};

// The quaternion, when given, is taken before the vector.
class SetRotation : public TransformSetter
{
    STATE_ACTION_CLASS(SetRotation)
public:
    FsmOwnerDefault* gameObject;
    FsmQuaternion* quaternion;
    FsmVector3* vector;
    FsmFloat* xAngle;
    FsmFloat* yAngle;
    FsmFloat* zAngle;
    int32_t space;

    void Reset() override;

private:
    void Apply() override { DoSetRotation(); }
    void DoSetRotation();
};

// Always the local scale; writes on entry whatever lateUpdate says.
class SetScale : public TransformSetter
{
    STATE_ACTION_CLASS(SetScale)
public:
    FsmOwnerDefault* gameObject;
    FsmVector3* vector;
    FsmFloat* x;
    FsmFloat* y;
    FsmFloat* z;

    void Reset() override;
    void OnEnter() override;

private:
    void Apply() override { DoSetScale(); }
    void DoSetScale();
};

// Stores a vector and its three components where each output is present and not None.
void StoreVector(RevazErevav::Vector3 value, FsmVector3* vector, FsmFloat* x, FsmFloat* y, FsmFloat* z);
}
