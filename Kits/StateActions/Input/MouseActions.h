// Actions on the mouse: button state and events, the pointer position, two mouse-look
// controllers that turn an object within angle limits, and picking under the pointer (the
// frame's shared pick) or through a given screen point (a ray of the action's own).
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"

namespace StateWorks::StateKit::Actions
{
// Button numbers as the input manager takes them.
struct MouseButtons
{
    static constexpr int32_t Left = 0;
    static constexpr int32_t Right = 1;
    static constexpr int32_t Middle = 2;
    static constexpr int32_t None = -1;
};

class GetMouseButton : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMouseButton)
public:
    int32_t button;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

class GetMouseButtonDown : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMouseButtonDown)
public:
    int32_t button;
    FsmEvent* sendEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

class GetMouseButtonUp : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMouseButtonUp)
public:
    int32_t button;
    FsmEvent* sendEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnUpdate() override;
};

// The pointer's x in pixels, or across the screen's width in 0..1.
class GetMouseX : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMouseX)
public:
    FsmFloat* storeResult;
    bool normalize;

    void Reset() override;
    void OnEnter() override { DoGetMouseX(); }
    void OnUpdate() override { DoGetMouseX(); }

private:
    void DoGetMouseX();
};

class GetMouseY : public FsmStateAction
{
    STATE_ACTION_CLASS(GetMouseY)
public:
    FsmFloat* storeResult;
    bool normalize;

    void Reset() override;
    void OnEnter() override { DoGetMouseY(); }
    void OnUpdate() override { DoGetMouseY(); }

private:
    void DoGetMouseY();
};

// What a pick stores: the object, point, normal and distance of a hit with a collider; on a miss
// false, none, zero vectors and positive infinity.
struct PickResults
{
    static void Store(const RevazErevav::RaycastHit& hit, FsmBool* storeDidPickObject, FsmGameObject* storeGameObject,
                      FsmVector3* storePoint, FsmVector3* storeNormal, FsmFloat* storeDistance);
};

class MousePick : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(MousePick)
public:
    MousePick();

    FsmFloat* rayDistance;
    FsmBool* storeDidPickObject;
    FsmGameObject* storeGameObject;
    FsmVector3* storePoint;
    FsmVector3* storeNormal;
    FsmFloat* storeDistance;
    ScriptArrayOf<FsmInt*>* layerMask;
    FsmBool* invertMask;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoMousePick(); }

private:
    void DoMousePick();
};

// Only the left button counts for mouseDown and mouseUp; one frame may send down, over and up.
class MousePickEvent : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(MousePickEvent)
public:
    MousePickEvent();

    FsmOwnerDefault* GameObject;
    FsmFloat* rayDistance;
    FsmEvent* mouseOver;
    FsmEvent* mouseDown;
    FsmEvent* mouseUp;
    FsmEvent* mouseOff;
    ScriptArrayOf<FsmInt*>* layerMask;
    FsmBool* invertMask;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoMousePickEvent(); }
    ScriptString* ErrorCheck() override;

private:
    void DoMousePickEvent();
    bool DoRaycast();
};

class ScreenPick : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(ScreenPick)
public:
    ScreenPick();

    FsmVector3* screenVector;
    FsmFloat* screenX;
    FsmFloat* screenY;
    FsmBool* normalized;
    FsmFloat* rayDistance;
    FsmBool* storeDidPickObject;
    FsmGameObject* storeGameObject;
    FsmVector3* storePoint;
    FsmVector3* storeNormal;
    FsmFloat* storeDistance;
    ScriptArrayOf<FsmInt*>* layerMask;
    FsmBool* invertMask;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoScreenPick(); }

private:
    void DoScreenPick();
};
}

namespace StateWorks::StateKit::Actions
{
// The accumulated yaw and pitch of a mouse-look action, turned by the mouse axes and kept within
// the limits (a None limit does not clamp; the maximum wins when the limits cross).
struct MouseLookRotation
{
    static constexpr int32_t MouseXAndY = 0;
    static constexpr int32_t MouseX = 1;
    static constexpr int32_t MouseY = 2;

    static float ClampAngle(float angle, FsmFloat* min, FsmFloat* max);
    // Freezes the target's rigid body rotation; false without a target.
    static bool Prepare(FsmStateAction* action, FsmOwnerDefault* gameObject);
    // Sets the target's local Euler angles by the axes, the roll always 0.
    static void Apply(FsmStateAction* action, FsmOwnerDefault* gameObject, int32_t axes, float& rotationX,
                      float& rotationY, FsmFloat* sensitivityX, FsmFloat* sensitivityY, FsmFloat* minimumX,
                      FsmFloat* maximumX, FsmFloat* minimumY, FsmFloat* maximumY);
};

// Seeds its angles from the target's rotation on every entry; the yaw is unlimited by default.
class MouseLook : public FsmStateAction
{
    STATE_ACTION_CLASS(MouseLook)
public:
    static constexpr int32_t MouseXAndY = MouseLookRotation::MouseXAndY;
    static constexpr int32_t MouseX = MouseLookRotation::MouseX;
    static constexpr int32_t MouseY = MouseLookRotation::MouseY;

    FsmOwnerDefault* gameObject;
    int32_t axes;
    FsmFloat* sensitivityX;
    FsmFloat* sensitivityY;
    FsmFloat* minimumX;
    FsmFloat* maximumX;
    FsmFloat* minimumY;
    FsmFloat* maximumY;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoMouseLook(); }

private:
    void DoMouseLook();

    float rotationX = 0.0f;
    float rotationY = 0.0f;
};

// Keeps its angles from its last run across entries.
class MouseLook2 : public FsmStateAction
{
    STATE_ACTION_CLASS(MouseLook2)
public:
    static constexpr int32_t MouseXAndY = MouseLookRotation::MouseXAndY;
    static constexpr int32_t MouseX = MouseLookRotation::MouseX;
    static constexpr int32_t MouseY = MouseLookRotation::MouseY;

    FsmOwnerDefault* gameObject;
    int32_t axes;
    FsmFloat* sensitivityX;
    FsmFloat* sensitivityY;
    FsmFloat* minimumX;
    FsmFloat* maximumX;
    FsmFloat* minimumY;
    FsmFloat* maximumY;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoMouseLook(); }

private:
    void DoMouseLook();

    float rotationX = 0.0f;
    float rotationY = 0.0f;
};
}
