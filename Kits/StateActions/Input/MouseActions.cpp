/*
 * Gives state machine actions access to the mouse: button state, pointer position, picking by ray,
 * and turning an object. Reset supplies defaults, and the work runs from OnEnter, OnUpdate or
 * both; actions with an everyFrame flag finish on entry when it is off. MousePick and ScreenPick
 * get their hits differently but write them out through PickResults::Store, while MousePickEvent
 * sends events and leaves the hit on the state machine. The two look actions share
 * MouseLookRotation, which works on yaw and pitch angles owned by the calling action.
 */
#include "Kits/StateActions/Input/MouseActions.h"

#include <limits>

#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "Kits/StateKit/ActionHelpers.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// Skips an output with no variable attached, so a pick can fill any subset of its outputs.
template <class Variable, class Value>
void StorePickValue(Variable* variable, Value value)
{
    if (variable != nullptr)
        WriteValue(variable, value);
}

// The result is written on every call, so it returns to false on the next update without a press
// or release; the event goes out only when pressed is true.
void SendOnMouseButton(FsmStateAction* action, bool pressed, FsmEvent* sendEvent, FsmBool* storeResult)
{
    if (pressed)
        SendToOwnMachine(action, sendEvent);
    WriteValue(storeResult, pressed);
}

// Used for both the hover test and the pick in MousePickEvent, so the two filter layers alike.
// invertMask is read on each call, so a changed value counts from the next pick.
int32_t PickMask(ScriptArrayOf<FsmInt*>* layerMask, FsmBool* invertMask)
{
    return ActionHelpers::LayerArrayToLayerMask(layerMask, ReadValue(invertMask));
}
} // namespace

void GetMouseButton::Reset()
{
    button = MouseButtons::Left;
    storeResult = nullptr;
}

// Writes on updates only, so storeResult keeps its earlier value until the first update after
// entry. Nothing here calls Finish; the action goes on polling.
void GetMouseButton::OnUpdate()
{
    WriteValue(storeResult, SE::Input::GetMouseButton(button));
}

void GetMouseButtonDown::Reset()
{
    button = MouseButtons::Left;
    sendEvent = nullptr;
    storeResult = nullptr;
}

void GetMouseButtonDown::OnUpdate()
{
    SendOnMouseButton(this, SE::Input::GetMouseButtonDown(button), sendEvent, storeResult);
}

void GetMouseButtonUp::Reset()
{
    button = MouseButtons::Left;
    sendEvent = nullptr;
    storeResult = nullptr;
}

void GetMouseButtonUp::OnUpdate()
{
    SendOnMouseButton(this, SE::Input::GetMouseButtonUp(button), sendEvent, storeResult);
}

void GetMouseX::Reset()
{
    storeResult = nullptr;
    normalize = true;
}

// The width is read on each call, so the normalized value follows a change of screen size: x 400
// gives 0.5 on a width of 800 and 0.25 on 1600.
void GetMouseX::DoGetMouseX()
{
    if (storeResult == nullptr)
        return;
    float x = SE::Input::get_mousePosition().x;
    if (normalize)
        x /= static_cast<float>(SE::Screen::get_width());
    WriteValue(storeResult, x);
}

void GetMouseY::Reset()
{
    storeResult = nullptr;
    normalize = true;
}

// Divides by the height where DoGetMouseX uses the width. The result is not clamped, so a position
// outside the screen gives a value outside 0..1.
void GetMouseY::DoGetMouseY()
{
    if (storeResult == nullptr)
        return;
    float y = SE::Input::get_mousePosition().y;
    if (normalize)
        y /= static_cast<float>(SE::Screen::get_height());
    WriteValue(storeResult, y);
}

// The collider alone decides between hit and miss, so callers pass their hit on without testing
// it. Both branches write the same outputs, which keeps values of an earlier pick from surviving a
// miss.
void PickResults::Store(const SE::RaycastHit& hit, FsmBool* storeDidPickObject, FsmGameObject* storeGameObject,
                        FsmVector3* storePoint, FsmVector3* storeNormal, FsmFloat* storeDistance)
{
    SE::Collider* collider = LiveAs<SE::Collider>(hit.get_collider());
    StorePickValue(storeDidPickObject, collider != nullptr);
    if (collider != nullptr)
    {
        StorePickValue(storeGameObject, collider->get_gameObject());
        StorePickValue(storeDistance, hit.get_distance());
        StorePickValue(storePoint, hit.get_point());
        StorePickValue(storeNormal, hit.get_normal());
    }
    else
    {
        StorePickValue(storeGameObject, GameObjectRef());
        // Infinity makes a test such as distance < 5 fail after a miss; a stored 0 would pass it.
        StorePickValue(storeDistance, std::numeric_limits<float>::infinity());
        StorePickValue(storePoint, SE::Vector3::get_zero());
        StorePickValue(storeNormal, SE::Vector3::get_zero());
    }
}

// Gives a new action its range before Reset has run. Reset repeats the 100, so change both
// together.
MousePick::MousePick() : rayDistance(FsmFloat::op_Implicit(100.0f)) {}

void MousePick::Reset()
{
    rayDistance = FsmFloat::op_Implicit(100.0f);
    storeDidPickObject = nullptr;
    storeGameObject = nullptr;
    storePoint = nullptr;
    storeNormal = nullptr;
    storeDistance = nullptr;
    // An empty list rather than null, since PickMask hands the array on without a null check.
    layerMask = ScriptNewArray<FsmInt*>(0);
    invertMask = FsmBool::op_Implicit(false);
    everyFrame = false;
}

// The pick comes before Finish, so the outputs are filled even when the action runs for its entry
// only.
void MousePick::OnEnter()
{
    DoMousePick();
    if (!everyFrame)
        Finish();
}

void MousePick::DoMousePick()
{
    const SE::RaycastHit hit = ActionHelpers::MousePick(ReadValue(rayDistance), PickMask(layerMask, invertMask));
    PickResults::Store(hit, storeDidPickObject, storeGameObject, storePoint, storeNormal, storeDistance);
}

MousePickEvent::MousePickEvent() : rayDistance(FsmFloat::op_Implicit(100.0f)) {}

void MousePickEvent::Reset()
{
    GameObject = nullptr;
    rayDistance = FsmFloat::op_Implicit(100.0f);
    mouseOver = nullptr;
    mouseDown = nullptr;
    mouseUp = nullptr;
    mouseOff = nullptr;
    layerMask = ScriptNewArray<FsmInt*>(0);
    invertMask = FsmBool::op_Implicit(false);
    // On by default, unlike in MousePick, because a single test on entry would miss later pointer
    // movement and clicks.
    everyFrame = true;
}

void MousePickEvent::OnEnter()
{
    DoMousePickEvent();
    if (!everyFrame)
        Finish();
}

// The object tested is the action's owner under UseOwner, otherwise the one held by the parameter.
// Range and mask match those of the pick in DoMousePickEvent.
bool MousePickEvent::DoRaycast()
{
    FsmOwnerDefault* target = Required(GameObject);
    GameObjectRef object =
        target->get_OwnerOption() == OwnerDefaultOption::UseOwner ? GameObjectRef(get_Owner()) : ReadValue(target->get_GameObject());
    return ActionHelpers::IsMouseOver(object.Get(), ReadValue(rayDistance), PickMask(layerMask, invertMask));
}

// A press over the object sends mouseDown and then mouseOver. With the pointer elsewhere only
// mouseOff is sent, whatever the buttons do, and it repeats on each call rather than just when the
// pointer leaves.
void MousePickEvent::DoMousePickEvent()
{
    const bool over = DoRaycast();
    // Set before any event goes out, so whatever responds can read the hit. It is also set when
    // the pointer is off the target, and then describes whatever else the pick found.
    get_Fsm()->set_RaycastHitInfo(ActionHelpers::MousePick(ReadValue(rayDistance), PickMask(layerMask, invertMask)));
    if (over)
    {
        if (mouseDown != nullptr && SE::Input::GetMouseButtonDown(0))
            SendToOwnMachine(this, mouseDown);
        if (mouseOver != nullptr)
            SendToOwnMachine(this, mouseOver);
        if (mouseUp != nullptr && SE::Input::GetMouseButtonUp(0))
            SendToOwnMachine(this, mouseUp);
    }
    else if (mouseOff != nullptr)
        SendToOwnMachine(this, mouseOff);
}

// Joins the texts of the range check and the physics check with no separator, so both can be
// reported at once.
ScriptString* MousePickEvent::ErrorCheck()
{
    return KitString((KitText(ActionHelpers::CheckRayDistance(ReadValue(rayDistance))) +
                      KitText(ActionHelpers::CheckPhysicsSetup(GameObject)))
                         .c_str());
}

ScreenPick::ScreenPick() : rayDistance(FsmFloat::op_Implicit(100.0f)) {}

void ScreenPick::Reset()
{
    // These three start as None, not null, because DoScreenPick uses None to tell which of them
    // were given.
    screenVector = NoneParameter<FsmVector3>();
    screenX = NoneParameter<FsmFloat>();
    screenY = NoneParameter<FsmFloat>();
    normalized = FsmBool::op_Implicit(false);
    rayDistance = FsmFloat::op_Implicit(100.0f);
    storeDidPickObject = nullptr;
    storeGameObject = nullptr;
    storePoint = nullptr;
    storeNormal = nullptr;
    storeDistance = nullptr;
    layerMask = ScriptNewArray<FsmInt*>(0);
    invertMask = FsmBool::op_Implicit(false);
    everyFrame = false;
}

void ScreenPick::OnEnter()
{
    DoScreenPick();
    if (!everyFrame)
        Finish();
}

// Builds the point in layers: screenVector first, then screenX and screenY each replace their own
// component. A vector of (100, 200, 0) with screenX 50 aims the ray through (50, 200).
void ScreenPick::DoScreenPick()
{
    SE::Camera* camera = LiveAs<SE::Camera>(SE::Camera::get_main());
    if (camera == nullptr)
    {
        LogError(KitString("No MainCamera defined!"));
        // Ends the action even with everyFrame set, instead of trying again on the next update.
        Finish();
        return;
    }
    SE::Vector3 point = SE::Vector3::get_zero();
    if (!IsNone(screenVector))
        point = ReadValue(screenVector);
    if (!IsNone(screenX))
        point.x = ReadValue(screenX);
    if (!IsNone(screenY))
        point.y = ReadValue(screenY);
    // Scaling follows the overrides, so vector and single components must use the same unit. On a
    // screen of 800 by 600, (0.5, 0.25) becomes (400, 150).
    if (ReadValue(normalized))
    {
        point.x *= static_cast<float>(SE::Screen::get_width());
        point.y *= static_cast<float>(SE::Screen::get_height());
    }
    SE::RaycastHit hit;
    // The return value is not needed, as Store recognizes a miss by the hit having no collider.
    SE::Physics::Raycast(camera->ScreenPointToRay(point), hit, ReadValue(rayDistance), PickMask(layerMask, invertMask));
    PickResults::Store(hit, storeDidPickObject, storeGameObject, storePoint, storeNormal, storeDistance);
}

// Compares plain numbers with no wrapping at 360: without a maximum, 370 stays 370. The minimum is
// applied first, so with crossed limits of 10 and 5 an angle of 0 becomes 10 and then 5.
float MouseLookRotation::ClampAngle(float angle, FsmFloat* min, FsmFloat* max)
{
    if (!IsNone(min) && angle < ReadValue(min))
        angle = ReadValue(min);
    if (!IsNone(max) && angle > ReadValue(max))
        angle = ReadValue(max);
    return angle;
}

// Both look actions call this on entry and finish at once on false. A rigid body is optional;
// where there is one, freezing stops physics from turning the object against the angles Apply
// sets.
bool MouseLookRotation::Prepare(FsmStateAction* action, FsmOwnerDefault* gameObject)
{
    GameObjectRef target = OwnerDefaultTarget(action, gameObject);
    if (!target)
        return false;
    if (SE::Rigidbody* body = LiveAs<SE::Rigidbody>(target->get_rigidbody()))
        body->set_freezeRotation(true);
    return true;
}

// rotationX is the yaw (Euler y) and rotationY the pitch (Euler x); as references into the action,
// they add up from call to call. The target is looked up each time, and losing it leaves the
// angles unchanged. An axes value outside the three turns nothing.
void MouseLookRotation::Apply(FsmStateAction* action, FsmOwnerDefault* gameObject, int32_t axes, float& rotationX,
                              float& rotationY, FsmFloat* sensitivityX, FsmFloat* sensitivityY, FsmFloat* minimumX,
                              FsmFloat* maximumX, FsmFloat* minimumY, FsmFloat* maximumY)
{
    GameObjectRef target = OwnerDefaultTarget(action, gameObject);
    if (!target)
        return;
    const auto turnX = [&] {
        rotationX = ClampAngle(rotationX + SE::Input::GetAxis(KitString("Mouse X")) * ReadValue(sensitivityX), minimumX,
                               maximumX);
        return rotationX;
    };
    // The clamped sum is stored back, so movement past a limit is not saved up. With sensitivity
    // 15 and maximum 60, an axis value of 2 takes 50 to 80, held at 60; a following -1 gives 45 at
    // once.
    const auto turnY = [&] {
        rotationY = ClampAngle(rotationY + SE::Input::GetAxis(KitString("Mouse Y")) * ReadValue(sensitivityY), minimumY,
                               maximumY);
        return rotationY;
    };
    SE::Transform* transform = target->get_transform();
    if (axes == MouseXAndY)
    {
        // Computed ahead of the call because C++ does not fix the order in which arguments are
        // evaluated.
        const float pitch = turnY();
        transform->set_localEulerAngles(SE::Vector3(pitch, turnX(), 0.0f));
    }
    else if (axes == MouseX)
    {
        // Pitch is read back from the transform so the object keeps it; rotationY is not updated
        // in this mode.
        const float pitch = transform->get_localEulerAngles().x;
        transform->set_localEulerAngles(SE::Vector3(pitch, turnX(), 0.0f));
    }
    else if (axes == MouseY)
    {
        const float pitch = -turnY();
        transform->set_localEulerAngles(SE::Vector3(pitch, transform->get_localEulerAngles().y, 0.0f));
    }
}

void MouseLook::Reset()
{
    gameObject = nullptr;
    axes = MouseXAndY;
    sensitivityX = FsmFloat::op_Implicit(15.0f);
    sensitivityY = FsmFloat::op_Implicit(15.0f);
    minimumX = NoneParameter<FsmFloat>();
    maximumX = NoneParameter<FsmFloat>();
    minimumY = FsmFloat::op_Implicit(-60.0f);
    maximumY = FsmFloat::op_Implicit(60.0f);
    everyFrame = true;
}

void MouseLook::OnEnter()
{
    if (!MouseLookRotation::Prepare(this, gameObject))
    {
        Finish();
        return;
    }
    // Must run before DoMouseLook, or the first turn would start from the angles of the previous
    // run. Prepare has already found the target, so it is used here without another test.
    const SE::Vector3 euler = OwnerDefaultTarget(this, gameObject)->get_transform()->get_localRotation().get_eulerAngles();
    rotationX = euler.y;
    rotationY = euler.x;
    DoMouseLook();
    if (!everyFrame)
        Finish();
}

void MouseLook::DoMouseLook()
{
    MouseLookRotation::Apply(this, gameObject, axes, rotationX, rotationY, sensitivityX, sensitivityY, minimumX, maximumX,
                             minimumY, maximumY);
}

void MouseLook2::Reset()
{
    gameObject = nullptr;
    axes = MouseXAndY;
    sensitivityX = FsmFloat::op_Implicit(15.0f);
    sensitivityY = FsmFloat::op_Implicit(15.0f);
    // Unlike MouseLook, the yaw has limits here: the accumulated angle stops at 360, so 355 plus a
    // turn of 15 gives 360.
    minimumX = FsmFloat::op_Implicit(-360.0f);
    maximumX = FsmFloat::op_Implicit(360.0f);
    minimumY = FsmFloat::op_Implicit(-60.0f);
    maximumY = FsmFloat::op_Implicit(60.0f);
    everyFrame = true;
}

// Reads no rotation from the target, so the first run starts from yaw 0 and pitch 0 whatever way
// the object faces.
void MouseLook2::OnEnter()
{
    if (!MouseLookRotation::Prepare(this, gameObject))
    {
        Finish();
        return;
    }
    DoMouseLook();
    if (!everyFrame)
        Finish();
}

void MouseLook2::DoMouseLook()
{
    MouseLookRotation::Apply(this, gameObject, axes, rotationX, rotationY, sensitivityX, sensitivityY, minimumX, maximumX,
                             minimumY, maximumY);
}

// This list and those below name each action's public fields in the order the class declares them.
SCRIPT_MEMBERS(GetMouseButton)
{
    SCRIPT_FIELD(button);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetMouseButtonDown)
{
    SCRIPT_FIELD(button);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetMouseButtonUp)
{
    SCRIPT_FIELD(button);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetMouseX)
{
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(normalize);
}

SCRIPT_MEMBERS(GetMouseY)
{
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(normalize);
}

SCRIPT_MEMBERS(MousePick)
{
    SCRIPT_FIELD(rayDistance);
    SCRIPT_FIELD(storeDidPickObject);
    SCRIPT_FIELD(storeGameObject);
    SCRIPT_FIELD(storePoint);
    SCRIPT_FIELD(storeNormal);
    SCRIPT_FIELD(storeDistance);
    SCRIPT_FIELD(layerMask);
    SCRIPT_FIELD(invertMask);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(MousePickEvent)
{
    SCRIPT_FIELD(GameObject);
    SCRIPT_FIELD(rayDistance);
    SCRIPT_FIELD(mouseOver);
    SCRIPT_FIELD(mouseDown);
    SCRIPT_FIELD(mouseUp);
    SCRIPT_FIELD(mouseOff);
    SCRIPT_FIELD(layerMask);
    SCRIPT_FIELD(invertMask);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ScreenPick)
{
    SCRIPT_FIELD(screenVector);
    SCRIPT_FIELD(screenX);
    SCRIPT_FIELD(screenY);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(rayDistance);
    SCRIPT_FIELD(storeDidPickObject);
    SCRIPT_FIELD(storeGameObject);
    SCRIPT_FIELD(storePoint);
    SCRIPT_FIELD(storeNormal);
    SCRIPT_FIELD(storeDistance);
    SCRIPT_FIELD(layerMask);
    SCRIPT_FIELD(invertMask);
    SCRIPT_FIELD(everyFrame);
}

// rotationX and rotationY are left out; they are private running state, taken from the target on
// entry.
SCRIPT_MEMBERS(MouseLook)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(axes);
    SCRIPT_FIELD(sensitivityX);
    SCRIPT_FIELD(sensitivityY);
    SCRIPT_FIELD(minimumX);
    SCRIPT_FIELD(maximumX);
    SCRIPT_FIELD(minimumY);
    SCRIPT_FIELD(maximumY);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(MouseLook2)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(axes);
    SCRIPT_FIELD(sensitivityX);
    SCRIPT_FIELD(sensitivityY);
    SCRIPT_FIELD(minimumX);
    SCRIPT_FIELD(maximumX);
    SCRIPT_FIELD(minimumY);
    SCRIPT_FIELD(maximumY);
    SCRIPT_FIELD(everyFrame);
}
}
