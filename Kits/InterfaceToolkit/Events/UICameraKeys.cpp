// The event camera's keys and axes: the submit keys press and click the selected object, arrows,
// W/A/S/D, Tab and the controller's axes send it "OnKey", the cancel keys clear the selection, the
// scroll axis reaches the hovered object, and pausing releases every held pointer without a click.
// Every reading goes through the replaceable key and axis queries.
#include "Kits/InterfaceToolkit/Events/UICamera.h"

#include <vector>

#include "Kits/InterfaceToolkit/Internal/RealTime.h"

using RevazErevav::GameObject;
namespace Message = UICameraMessages;

namespace
{
using KeyCode = RevazErevav::KeyCode;

// KeyCode::None stands for a key that is not assigned. It is answered here without a query, so a
// camera can leave a submit or cancel key unset and a replaced key query is not asked about it.
bool WentDown(KeyCode key)
{
    return key != KeyCode::None && UICamera::GetKeyDown->Invoke(key);
}

bool WentUp(KeyCode key)
{
    return key != KeyCode::None && UICamera::GetKeyUp->Invoke(key);
}

// A null name and a zero-length one both mean the axis is not in use, so callers skip it before
// querying.
bool IsEmptyName(const ScriptString* name)
{
    return name == nullptr || ScriptRuntime::StringLength(name) == 0;
}

// "OnKey" to the selection as it is now (an earlier click may have changed it).
void SendKey(KeyCode key)
{
    // Read once, so the listener and the message get the same object even if the listener asks for
    // another selection. The listener runs even when nothing is selected.
    GameObject* selection = UICamera::get_selectedObject();
    if (UICamera::onKey != nullptr)
        UICamera::onKey->Invoke(selection, key);
    UICamera::Notify(selection, Message::OnKey(), Message::Box(key));
}

// A pointer released by a pause ends where it was last seen: without this its last frame's
// movement, or its cleared previous object, would count again as a move and could start a drag.
void HoldStill(UICamera::MouseOrTouch* pointer)
{
    pointer->delta = RevazErevav::Vector2(0.0f, 0.0f);
    pointer->last = pointer->current;
}

// The letter keys use the ASCII codes of the lower-case letters, for example 119 for 'w'.
constexpr KeyCode kW = static_cast<KeyCode>(119);
constexpr KeyCode kA = static_cast<KeyCode>(97);
constexpr KeyCode kS = static_cast<KeyCode>(115);
constexpr KeyCode kD = static_cast<KeyCode>(100);
}

void UICamera::CancelSelectionByKey()
{
    KeyCode key = KeyCode::None;
    if (WentDown(cancelKey0))
        key = cancelKey0;
    else if (WentDown(cancelKey1))
        key = cancelKey1;
    // When both keys go down together, cancelKey0 is the one reported.
    if (key == KeyCode::None)
        return;
    // The scheme must be set before the selection is cleared, because set_selectedObject passes
    // currentScheme along with the request. The old selection stays readable until the end of the
    // frame.
    currentScheme = ControlScheme::Controller;
    currentKey = key;
    set_selectedObject(nullptr);
}

void UICamera::ScrollHovered()
{
    if (IsEmptyName(scrollAxisName))
        return;
    const float value = GetAxis->Invoke(scrollAxisName);
    if (value == 0.0f)
        return;
    if (onScroll != nullptr)
        onScroll->Invoke(mHover.Get(), value);
    Notify(mHover.Get(), Message::OnScroll(), Message::Box(value));
}

// Works on the shared controller record in a fixed order: submit keys first, then directions, Tab
// and the cancel keys. ProcessTouch takes its pointer from currentTouch, so that is set before
// anything else.
void UICamera::ProcessOthers()
{
    MakeClassState();
    currentTouchID = -100;
    currentTouch = controller;

    bool submitDown = false;
    bool submitUp = false;
    // The four tests are independent, so one frame can hold both a press and a release. If
    // submitKey0 goes down while submitKey1 goes up, both flags are set, currentKey ends as
    // submitKey1 and ProcessTouch runs once with both.
    if (WentDown(submitKey0))
    {
        currentKey = submitKey0;
        submitDown = true;
    }
    if (WentDown(submitKey1))
    {
        currentKey = submitKey1;
        submitDown = true;
    }
    if (WentUp(submitKey0))
    {
        currentKey = submitKey0;
        submitUp = true;
    }
    if (WentUp(submitKey1))
    {
        currentKey = submitKey1;
        submitUp = true;
    }
    if (submitDown || submitUp)
    {
        currentScheme = ControlScheme::Controller;
        // The controller has no position, so the selected object takes the place of the object
        // under the pointer. The old one moves to last first, or it would be overwritten.
        currentTouch->last = currentTouch->current;
        currentTouch->current = mCurrentSelection;
        ProcessTouch(submitDown, submitUp);
        currentTouch->last = nullptr;
    }

    int32_t vertical = 0;
    int32_t horizontal = 0;
    if (useKeyboard)
    {
        // While an input has the focus, the letters are text being typed, so only the arrows give
        // directions.
        if (inputHasFocus)
        {
            vertical += GetDirection(KeyCode::UpArrow, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::RightArrow, KeyCode::LeftArrow);
        }
        else
        {
            vertical += GetDirection(kW, KeyCode::UpArrow, kS, KeyCode::DownArrow);
            horizontal += GetDirection(kD, KeyCode::RightArrow, kA, KeyCode::LeftArrow);
        }
    }
    if (useController)
    {
        if (!IsEmptyName(verticalAxisName))
            vertical += GetDirection(verticalAxisName);
        if (!IsEmptyName(horizontalAxisName))
            horizontal += GetDirection(horizontalAxisName);
    }
    // Keyboard and controller are added up and only the sign counts: an up key (+1) with the stick
    // pushed down (-1) gives 0 and sends nothing, while both up give 2 and still send one UpArrow.
    if (vertical != 0)
    {
        currentScheme = ControlScheme::Controller;
        SendKey(vertical > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
    }
    if (horizontal != 0)
    {
        currentScheme = ControlScheme::Controller;
        SendKey(horizontal > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    }
    if (useKeyboard && GetKeyDown->Invoke(KeyCode::Tab))
    {
        currentKey = KeyCode::Tab;
        currentScheme = ControlScheme::Controller;
        SendKey(KeyCode::Tab);
    }
    // Either cancel key reaches the selection as Escape.
    if (WentDown(cancelKey0))
    {
        currentKey = cancelKey0;
        currentScheme = ControlScheme::Controller;
        SendKey(KeyCode::Escape);
    }
    if (WentDown(cancelKey1))
    {
        currentKey = cancelKey1;
        currentScheme = ControlScheme::Controller;
        SendKey(KeyCode::Escape);
    }
    currentTouch = nullptr;
    currentKey = KeyCode::None;
}

// Reacts only on the frame a key goes down, so holding it does not repeat. If both go down
// together, up wins.
int32_t UICamera::GetDirection(KeyCode up, KeyCode down)
{
    if (GetKeyDown->Invoke(up))
        return 1;
    if (GetKeyDown->Invoke(down))
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1)
{
    if (GetKeyDown->Invoke(up0) || GetKeyDown->Invoke(up1))
        return 1;
    if (GetKeyDown->Invoke(down0) || GetKeyDown->Invoke(down1))
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(ScriptString* axis)
{
    // One timer for both axes: a step on either holds back the next for 0.25 s.
    const float now = RealTime::get_time();
    // With a step at 10.0 s, mNextEvent becomes 10.25 and readings up to and including that time
    // give 0; a stick still held steps again just after it. On a diagonal push the vertical axis,
    // which ProcessOthers reads first, takes the step.
    if (mNextEvent >= now || IsEmptyName(axis))
        return 0;
    const float value = GetAxis->Invoke(axis);
    if (value > 0.75f)
    {
        mNextEvent = now + 0.25f;
        return 1;
    }
    if (value < -0.75f)
    {
        mNextEvent = now + 0.25f;
        return -1;
    }
    return 0;
}

void UICamera::OnApplicationPause()
{
    MakeClassState();
    // The loops below reuse currentTouch for each pointer they release, so the caller's pointer is
    // kept and put back at the end.
    MouseOrTouch* previous = currentTouch;
    if (useTouch)
    {
        // Ids are gathered and removed after the loop, because removing a touch inside it would
        // change the map while it is walked by index.
        std::vector<int32_t> released;
        for (int32_t i = 0; i < mTouches->get_Count(); ++i)
        {
            MouseOrTouch* touch = mTouches->ValueAt(i);
            if (!touch->pressed)
                continue;
            currentTouch = touch;
            currentTouchID = mTouches->KeyAt(i);
            currentScheme = ControlScheme::Touch;
            // Must come before ProcessTouch, so that the release does not count as a click.
            currentTouch->clickNotification = ClickNotification::None;
            HoldStill(currentTouch);
            ProcessTouch(false, true);
            released.push_back(currentTouchID);
        }
        for (int32_t id : released)
            RemoveTouch(id);
    }
    if (useMouse)
    {
        for (int32_t i = 0; i < 3; ++i)
        {
            MouseOrTouch* button = (*mMouse)[i];
            if (!button->pressed)
                continue;
            currentTouch = button;
            // The inverse of GetTouch's rule for negative ids: button 2 gets id -3, and -(-3) - 1
            // is 2 again.
            currentTouchID = -1 - i;
            // Relies on the mouse key codes being consecutive from Mouse0.
            currentKey = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + i);
            currentScheme = ControlScheme::Mouse;
            currentTouch->clickNotification = ClickNotification::None;
            HoldStill(currentTouch);
            ProcessTouch(false, true);
        }
    }
    if (useController && controller->pressed)
    {
        currentTouch = controller;
        currentTouchID = -100;
        currentScheme = ControlScheme::Controller;
        // Same hand-over as for a submit key: the release goes through with the present selection
        // as the current object, and last is cleared afterwards.
        currentTouch->last = currentTouch->current;
        currentTouch->current = mCurrentSelection;
        currentTouch->clickNotification = ClickNotification::None;
        ProcessTouch(false, true);
        currentTouch->last = nullptr;
    }
    currentTouch = previous;
}
