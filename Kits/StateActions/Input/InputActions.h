// Actions on the keyboard, the virtual buttons and the virtual axes: any-key and per-key tests,
// named buttons and axes, a four-way axis event, and a pair of axis values turned into a
// world-space movement vector. Button and axis names pass through to the input manager as given.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
class AnyKey : public FsmStateAction
{
    STATE_ACTION_CLASS(AnyKey)
public:
    FsmEvent* sendEvent;

    void Reset() override { sendEvent = nullptr; }
    void OnUpdate() override;
};

// Each direction owns the 90-degree sector centred on its axis; at rest only noDirection.
class AxisEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(AxisEvent)
public:
    FsmString* horizontalAxis;
    FsmString* verticalAxis;
    FsmEvent* leftEvent;
    FsmEvent* rightEvent;
    FsmEvent* upEvent;
    FsmEvent* downEvent;
    FsmEvent* anyDirection;
    FsmEvent* noDirection;

    void Reset() override;
    void OnUpdate() override;
};

class GetAxis : public FsmStateAction
{
    STATE_ACTION_CLASS(GetAxis)
public:
    FsmString* axisName;
    FsmFloat* multiplier;
    FsmFloat* store;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetAxis(); }

private:
    void DoGetAxis();
};

// The plane a pair of input amounts moves in, and the object whose view it follows.
struct AxisPlaneMovement
{
    static constexpr int32_t XZ = 0;
    static constexpr int32_t XY = 1;
    static constexpr int32_t YZ = 2;

    // horizontal × right + vertical × forward, scaled by the multiplier (None reads as 0).
    static void Store(float horizontal, float vertical, FsmFloat* multiplier, int32_t mapToPlane, FsmGameObject* relativeTo,
                      FsmVector3* storeVector, FsmFloat* storeMagnitude);
};

class GetAxisVector : public FsmStateAction
{
    STATE_ACTION_CLASS(GetAxisVector)
public:
    static constexpr int32_t XZ = AxisPlaneMovement::XZ;
    static constexpr int32_t XY = AxisPlaneMovement::XY;
    static constexpr int32_t YZ = AxisPlaneMovement::YZ;

    FsmString* horizontalAxis;
    FsmString* verticalAxis;
    FsmFloat* multiplier;
    int32_t mapToPlane;
    FsmGameObject* relativeTo;
    FsmVector3* storeVector;
    FsmFloat* storeMagnitude;

    void Reset() override;
    void OnUpdate() override;
};

class TransformInputToWorldSpace : public FsmStateAction
{
    STATE_ACTION_CLASS(TransformInputToWorldSpace)
public:
    static constexpr int32_t XZ = AxisPlaneMovement::XZ;
    static constexpr int32_t XY = AxisPlaneMovement::XY;
    static constexpr int32_t YZ = AxisPlaneMovement::YZ;

    FsmFloat* horizontalInput;
    FsmFloat* verticalInput;
    FsmFloat* multiplier;
    int32_t mapToPlane;
    FsmGameObject* relativeTo;
    FsmVector3* storeVector;
    FsmFloat* storeMagnitude;

    void Reset() override;
    void OnUpdate() override;
};

class GetButton : public FsmStateAction
{
    STATE_ACTION_CLASS(GetButton)
public:
    FsmString* buttonName;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetButton(); }

private:
    void DoGetButton();
};

// Sends on the press frame and stores whether this frame is one.
class GetButtonDown : public FsmStateAction
{
    STATE_ACTION_CLASS(GetButtonDown)
public:
    FsmString* buttonName;
    FsmEvent* sendEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

class GetButtonUp : public FsmStateAction
{
    STATE_ACTION_CLASS(GetButtonUp)
public:
    FsmString* buttonName;
    FsmEvent* sendEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

class GetKey : public FsmStateAction
{
    STATE_ACTION_CLASS(GetKey)
public:
    int32_t key;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetKey(); }

private:
    void DoGetKey();
};

class GetKeyDown : public FsmStateAction
{
    STATE_ACTION_CLASS(GetKeyDown)
public:
    int32_t key;
    FsmEvent* sendEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

class GetKeyUp : public FsmStateAction
{
    STATE_ACTION_CLASS(GetKeyUp)
public:
    int32_t key;
    FsmEvent* sendEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

class ResetInputAxes : public FsmStateAction
{
    STATE_ACTION_CLASS(ResetInputAxes)
public:
    void Reset() override {}
    void OnEnter() override;
};
}
