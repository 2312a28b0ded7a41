#include "Kits/StateActions/Input/InputActions.h"

#include <cmath>

#include "ScriptEngine/Input.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// An axis named by an empty name reads as at rest.
float AxisOrZero(FsmString* axisName)
{
    ScriptString* name = ReadValue(axisName);
    return KitIsNullOrEmpty(name) ? 0.0f : SE::Input::GetAxis(name);
}

void SendIfPressed(FsmStateAction* action, bool pressed, FsmEvent* sendEvent, FsmBool* storeResult)
{
    if (pressed)
        SendToOwnMachine(action, sendEvent);
    WriteValue(storeResult, pressed);
}
} // namespace

void AnyKey::OnUpdate()
{
    if (SE::Input::get_anyKeyDown())
        SendToOwnMachine(this, sendEvent);
}

void AxisEvent::Reset()
{
    horizontalAxis = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Horizontal"));
    verticalAxis = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Vertical"));
    leftEvent = nullptr;
    rightEvent = nullptr;
    upEvent = nullptr;
    downEvent = nullptr;
    anyDirection = nullptr;
    noDirection = nullptr;
}

void AxisEvent::OnUpdate()
{
    const float x = AxisOrZero(horizontalAxis);
    const float y = AxisOrZero(verticalAxis);
    if (x * x + y * y == 0.0f)
    {
        if (noDirection != nullptr)
            SendToOwnMachine(this, noDirection);
        return;
    }
    float angle = std::atan2(y, x) * 57.29578f + 45.0f;
    if (angle < 0.0f)
        angle += 360.0f;
    const int sector = static_cast<int>(angle / 90.0f);
    FsmEvent* chosen = sector == 0 ? rightEvent : sector == 1 ? upEvent : sector == 2 ? leftEvent
                                                : sector == 3 ? downEvent : anyDirection;
    SendToOwnMachine(this, chosen != nullptr ? chosen : anyDirection);
}

void GetAxis::Reset()
{
    axisName = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8(""));
    multiplier = FsmFloat::op_Implicit(1.0f);
    store = nullptr;
    everyFrame = true;
}

void GetAxis::OnEnter()
{
    DoGetAxis();
    if (!everyFrame)
        Finish();
}

void GetAxis::DoGetAxis()
{
    float value = SE::Input::GetAxis(ReadValue(axisName));
    if (multiplier != nullptr && !IsNone(multiplier))
        value *= ReadValue(multiplier);
    WriteValue(store, value);
}

void AxisPlaneMovement::Store(float horizontal, float vertical, FsmFloat* multiplier, int32_t mapToPlane,
                              FsmGameObject* relativeTo, FsmVector3* storeVector, FsmFloat* storeMagnitude)
{
    SE::Vector3 forward;
    SE::Vector3 right;
    SE::ObjectRef<SE::GameObject> relative;
    if (relativeTo != nullptr)
        relative = ReadValue(relativeTo);
    if (!relative)
    {
        forward = mapToPlane == XZ ? SE::Vector3::get_forward() : SE::Vector3::get_up();
        right = mapToPlane == YZ ? SE::Vector3::get_forward() : SE::Vector3::get_right();
    }
    else if (mapToPlane == XZ)
    {
        forward = relative->get_transform()->TransformDirection(SE::Vector3::get_forward());
        forward.y = 0.0f;
        forward = forward.get_normalized();
        right = SE::Vector3(forward.z, 0.0f, -forward.x);
    }
    else
    {
        forward = SE::Vector3::get_up();
        right = relative->get_transform()->TransformDirection(SE::Vector3::get_right());
    }
    const SE::Vector3 vector = (horizontal * right + vertical * forward) * ReadValue(multiplier);
    WriteValue(storeVector, vector);
    if (storeMagnitude != nullptr && !IsNone(storeMagnitude))
        WriteValue(storeMagnitude, vector.get_magnitude());
}

void GetAxisVector::Reset()
{
    horizontalAxis = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Horizontal"));
    verticalAxis = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Vertical"));
    multiplier = FsmFloat::op_Implicit(1.0f);
    mapToPlane = XZ;
    storeVector = nullptr;
    storeMagnitude = nullptr;
}

void GetAxisVector::OnUpdate()
{
    const auto amount = [](FsmString* axis) { return IsNone(axis) ? 0.0f : AxisOrZero(axis); };
    AxisPlaneMovement::Store(amount(horizontalAxis), amount(verticalAxis), multiplier, mapToPlane, relativeTo,
                             storeVector, storeMagnitude);
}

void TransformInputToWorldSpace::Reset()
{
    horizontalInput = nullptr;
    verticalInput = nullptr;
    multiplier = FsmFloat::op_Implicit(1.0f);
    mapToPlane = XZ;
    storeVector = nullptr;
    storeMagnitude = nullptr;
}

void TransformInputToWorldSpace::OnUpdate()
{
    const auto amount = [](FsmFloat* input) { return IsNone(input) ? 0.0f : ReadValue(input); };
    AxisPlaneMovement::Store(amount(horizontalInput), amount(verticalInput), multiplier, mapToPlane, relativeTo,
                             storeVector, storeMagnitude);
}

void GetButton::Reset()
{
    buttonName = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Fire1"));
    storeResult = nullptr;
    everyFrame = true;
}

void GetButton::OnEnter()
{
    DoGetButton();
    if (!everyFrame)
        Finish();
}

void GetButton::DoGetButton()
{
    WriteValue(storeResult, SE::Input::GetButton(ReadValue(buttonName)));
}

void GetButtonDown::Reset()
{
    buttonName = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Fire1"));
    sendEvent = nullptr;
    storeResult = nullptr;
}

void GetButtonDown::OnUpdate()
{
    SendIfPressed(this, SE::Input::GetButtonDown(ReadValue(buttonName)), sendEvent, storeResult);
}

void GetButtonUp::Reset()
{
    buttonName = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Fire1"));
    sendEvent = nullptr;
    storeResult = nullptr;
}

void GetButtonUp::OnUpdate()
{
    SendIfPressed(this, SE::Input::GetButtonUp(ReadValue(buttonName)), sendEvent, storeResult);
}

void GetKey::Reset()
{
    key = static_cast<int32_t>(SE::KeyCode::None);
    storeResult = nullptr;
    everyFrame = false;
}

void GetKey::OnEnter()
{
    DoGetKey();
    if (!everyFrame)
        Finish();
}

void GetKey::DoGetKey()
{
    WriteValue(storeResult, SE::Input::GetKey(static_cast<SE::KeyCode>(key)));
}

void GetKeyDown::Reset()
{
    key = static_cast<int32_t>(SE::KeyCode::None);
    sendEvent = nullptr;
    storeResult = nullptr;
}

void GetKeyDown::OnUpdate()
{
    SendIfPressed(this, SE::Input::GetKeyDown(static_cast<SE::KeyCode>(key)), sendEvent, storeResult);
}

void GetKeyUp::Reset()
{
    key = static_cast<int32_t>(SE::KeyCode::None);
    sendEvent = nullptr;
    storeResult = nullptr;
}

void GetKeyUp::OnUpdate()
{
    SendIfPressed(this, SE::Input::GetKeyUp(static_cast<SE::KeyCode>(key)), sendEvent, storeResult);
}

void ResetInputAxes::OnEnter()
{
    SE::Input::ResetInputAxes();
    Finish();
}

SCRIPT_MEMBERS(AnyKey)
{
    SCRIPT_FIELD(sendEvent);
}

SCRIPT_MEMBERS(AxisEvent)
{
    SCRIPT_FIELD(horizontalAxis);
    SCRIPT_FIELD(verticalAxis);
    SCRIPT_FIELD(leftEvent);
    SCRIPT_FIELD(rightEvent);
    SCRIPT_FIELD(upEvent);
    SCRIPT_FIELD(downEvent);
    SCRIPT_FIELD(anyDirection);
    SCRIPT_FIELD(noDirection);
}

SCRIPT_MEMBERS(GetAxis)
{
    SCRIPT_FIELD(axisName);
    SCRIPT_FIELD(multiplier);
    SCRIPT_FIELD(store);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetAxisVector)
{
    SCRIPT_FIELD(horizontalAxis);
    SCRIPT_FIELD(verticalAxis);
    SCRIPT_FIELD(multiplier);
    SCRIPT_FIELD(mapToPlane);
    SCRIPT_FIELD(relativeTo);
    SCRIPT_FIELD(storeVector);
    SCRIPT_FIELD(storeMagnitude);
}

SCRIPT_MEMBERS(TransformInputToWorldSpace)
{
    SCRIPT_FIELD(horizontalInput);
    SCRIPT_FIELD(verticalInput);
    SCRIPT_FIELD(multiplier);
    SCRIPT_FIELD(mapToPlane);
    SCRIPT_FIELD(relativeTo);
    SCRIPT_FIELD(storeVector);
    SCRIPT_FIELD(storeMagnitude);
}

SCRIPT_MEMBERS(GetButton)
{
    SCRIPT_FIELD(buttonName);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetButtonDown)
{
    SCRIPT_FIELD(buttonName);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetButtonUp)
{
    SCRIPT_FIELD(buttonName);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetKey)
{
    SCRIPT_FIELD(key);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetKeyDown)
{
    SCRIPT_FIELD(key);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(GetKeyUp)
{
    SCRIPT_FIELD(key);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(ResetInputAxes) {}
}
