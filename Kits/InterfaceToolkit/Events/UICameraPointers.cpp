// The event camera's pointers: the frame's touches and the three mouse buttons become the object
// under each pointer, and one pointer's record moves through press, drag and release, sending the
// press, drag, drop, click, select and (for the mouse) hover messages through Notify.
#include "Kits/InterfaceToolkit/Events/UICamera.h"

#include "Kits/InterfaceToolkit/Internal/RealTime.h"

using RevazErevav::GameObject;
using RevazErevav::Input;
using RevazErevav::Object;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
namespace Message = UICameraMessages;

namespace
{
// On a miss the pointer is over the fall-through object, else over the generic handler.
void HoverFallThroughOnMiss(bool hit)
{
    // On a hit hoveredObject stays as it is, so the raycast must already have put the struck
    // object there.
    if (hit)
        return;
    UICamera::hoveredObject = UICamera::fallThrough;
    if (!UICamera::hoveredObject)
        UICamera::hoveredObject = UICamera::mGenericHandler;
}

// Raycast takes a Vector3, which is what the mouse position already is; a touch position gets z =
// 0 here.
Vector3 ScreenPoint(Vector2 pos)
{
    return Vector3(pos.x, pos.y, 0.0f);
}

// Squared, so callers compare it with squared limits and need no square root: (3, 4) gives 25, not
// 5.
float SquaredLength(Vector2 v)
{
    return v.x * v.x + v.y * v.y;
}

// An exact test without tolerance: the smallest non-zero delta counts as movement for a held
// pointer.
bool IsZero(Vector2 v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

// Each event goes first to its class-wide callback, then to the object by name.
void SendBool(UICamera::BoolDelegate* callback, GameObject* go, ScriptString* name, bool value)
{
    if (callback != nullptr)
        callback->Invoke(go, value);
    // The callback takes the plain bool, while a message by name carries an object, hence the
    // boxing.
    UICamera::Notify(go, name, Message::Box(value));
}

void SendVoid(UICamera::VoidDelegate* callback, GameObject* go, ScriptString* name)
{
    if (callback != nullptr)
        callback->Invoke(go);
    UICamera::Notify(go, name, nullptr);
}

// go receives the event and obj is its payload; the drag and drop senders pass the dragged object
// as obj.
void SendObject(UICamera::ObjectDelegate* callback, GameObject* go, ScriptString* name, GameObject* obj)
{
    if (callback != nullptr)
        callback->Invoke(go, obj);
    UICamera::Notify(go, name, obj);
}
}

void UICamera::ProcessTouches()
{
    currentScheme = ControlScheme::Touch;
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const RevazErevav::Touch touch = Input::GetTouch(i);
        // Without multi-touch every finger shares record 1, and the loop stops after the first
        // touch.
        currentTouchID = allowMultiTouch ? touch.get_fingerId() : 1;
        currentTouch = GetTouch(currentTouchID);
        const RevazErevav::TouchPhase phase = touch.get_phase();
        // touchBegan on the record counts as a press even when the phase is not Began. It is
        // cleared just below so that it counts only once.
        const bool pressed = phase == RevazErevav::TouchPhase::Began || currentTouch->touchBegan;
        const bool unpressed = phase == RevazErevav::TouchPhase::Canceled || phase == RevazErevav::TouchPhase::Ended;
        currentTouch->touchBegan = false;
        const Vector2 position = touch.get_position();
        // On a press the stored position may belong to an earlier contact, so the difference would
        // be a false jump; the delta starts at zero.
        currentTouch->delta = pressed ? Vector2(0.0f, 0.0f) : position - currentTouch->pos;
        currentTouch->pos = position;

        HoverFallThroughOnMiss(Raycast(ScreenPoint(currentTouch->pos)));
        // last must take the old current before current is replaced, since ProcessTouch compares
        // the two to see whether the finger changed objects.
        currentTouch->last = currentTouch->current;
        currentTouch->current = hoveredObject;
        lastTouchPosition = currentTouch->pos;

        // A held touch stays in the coordinates of the camera that saw it begin.
        if (pressed)
            currentTouch->pressedCam = currentCamera;
        else if (currentTouch->pressed)
            currentCamera = currentTouch->pressedCam;
        // Multiple taps are counted by the platform. Refreshing clickTime each frame, the release
        // frame included, keeps a click made there inside the 0.35 s window in ProcessTouch, so it
        // also counts as a double click.
        if (touch.get_tapCount() > 1)
            currentTouch->clickTime = RealTime::get_time();

        ProcessTouch(pressed, unpressed);
        // The record is removed only once ProcessTouch has sent the release messages from it.
        if (unpressed)
            RemoveTouch(currentTouchID);
        currentTouch->last = nullptr;
        currentTouch = nullptr;
        if (!allowMultiTouch)
            break;
    }
    // The mouse is read only on frames without touches, so one contact is not handled both as a
    // finger and as a mouse button.
    if (count == 0 && useMouse)
        ProcessMouse();
}

// Takes one mouse frame in a fixed order: position, buttons, raycast, tooltip timing, hover off,
// the three buttons, hover on. The old object thus hears that it lost the pointer before any press
// goes out, and the new one hears of its hover last.
void UICamera::ProcessMouse()
{
    MakeClassState();
    MouseOrTouch* first = (*mMouse)[0];
    const Vector3 mouse = Input::get_mousePosition();
    lastTouchPosition = Vector2(mouse.x, mouse.y);
    first->delta = lastTouchPosition - first->pos;
    first->pos = lastTouchPosition;
    // The limit applies to the squared length, so moves up to about 0.03 units count as rest.
    const bool moved = SquaredLength(first->delta) > 0.001f;
    // The buttons share one position but keep separate records, because each has its own press,
    // drag and click state.
    for (int32_t i = 1; i < 3; ++i)
    {
        (*mMouse)[i]->pos = first->pos;
        (*mMouse)[i]->delta = first->delta;
    }

    bool isPressed = false;
    bool justPressed = false;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (Input::GetMouseButtonDown(i))
        {
            currentScheme = ControlScheme::Mouse;
            justPressed = true;
            isPressed = true;
        }
        else if (Input::GetMouseButton(i))
        {
            currentScheme = ControlScheme::Mouse;
            isPressed = true;
        }
    }

    // A resting mouse is raycast again only every 0.02 s.
    const float now = RealTime::get_time();
    // Between raycasts current keeps its old object. After a raycast at 1.00 the next is due past
    // 1.02, so a resting mouse is skipped at 1.01 and cast again at 1.03; a move or a held button
    // casts at once.
    if (isPressed || moved || mNextRaycast < now)
    {
        mNextRaycast = now + 0.02f;
        HoverFallThroughOnMiss(Raycast(mouse));
        for (int32_t i = 0; i < 3; ++i)
            (*mMouse)[i]->current = hoveredObject;
    }

    // Taken before the buttons are processed, because a drag in ProcessTouch sets last equal to
    // current and would hide the change from the hover code at the end.
    const bool highlightChanged = first->last != first->current;
    if (highlightChanged)
        currentScheme = ControlScheme::Mouse;

    // A held button cancels a waiting tooltip. Otherwise movement pushes a waiting one back by the
    // full delay, or hides a shown one; with stickyTooltip on, only movement onto another object
    // does so.
    if (isPressed)
        mTooltipTime = 0.0f;
    else if (moved && (highlightChanged || !stickyTooltip))
    {
        if (mTooltipTime != 0.0f)
            mTooltipTime = RealTime::get_time() + tooltipDelay;
        else if (mTooltip)
            ShowTooltip(false);
    }

    if (moved && onMouseMove != nullptr)
    {
        currentTouch = first;
        onMouseMove->Invoke(currentTouch->delta);
        currentTouch = nullptr;
    }

    // While a button stays down the hover is left alone, so a drag across other objects does not
    // end it. The frame of the press itself still ends the hover of an object just left.
    if ((!isPressed || justPressed) && highlightChanged && mHover)
    {
        currentScheme = ControlScheme::Mouse;
        currentTouch = first;
        if (mTooltip)
            ShowTooltip(false);
        SendBool(onHover, mHover.Get(), Message::OnHover(), false);
        mHover = nullptr;
    }

    for (int32_t i = 0; i < 3; ++i)
    {
        const bool pressed = Input::GetMouseButtonDown(i);
        const bool unpressed = Input::GetMouseButtonUp(i);
        if (pressed || unpressed)
            currentScheme = ControlScheme::Mouse;
        currentTouch = (*mMouse)[i];
        // Mouse buttons take the ids -1, -2 and -3.
        currentTouchID = -1 - i;
        // Handlers can read the button from currentKey while ProcessTouch runs; it goes back to
        // None right after.
        currentKey = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + i);
        if (pressed)
            currentTouch->pressedCam = currentCamera;
        else if (currentTouch->pressed)
            currentCamera = currentTouch->pressedCam;
        // Every frame, so that held buttons drag.
        ProcessTouch(pressed, unpressed);
        currentKey = KeyCode::None;
    }

    // No hover begins while a button is down; after a release, ProcessTouch has already sent one
    // to the object under the mouse.
    if (!isPressed && highlightChanged)
    {
        currentScheme = ControlScheme::Mouse;
        mTooltipTime = RealTime::get_time() + tooltipDelay;
        mHover = first->current;
        currentTouch = first;
        SendBool(onHover, mHover.Get(), Message::OnHover(), true);
    }
    currentTouch = nullptr;
    first->last = first->current;
    for (int32_t i = 1; i < 3; ++i)
        (*mMouse)[i]->last = first->last;
}

// Works on currentTouch, which the caller must set along with currentScheme and the record's
// delta, current and last. Both flags may be true in one call: the press is then handled first and
// the release after it, while a drag step needs a call without a press.
void UICamera::ProcessTouch(bool pressed, bool unpressed)
{
    // Read once at the top, because a press may change currentScheme further down and the release
    // code still needs the original answer.
    const bool mouse = currentScheme == ControlScheme::Mouse;
    const float drag = mouse ? mouseDragThreshold : touchDragThreshold;
    const float click = mouse ? mouseClickThreshold : touchClickThreshold;
    // Limits are squared to match SquaredLength. With a drag threshold of 4, a pull of (3, 2)
    // gives 13, below 16, and one of (3, 3) gives 18, which starts a drag.
    const float drag2 = drag * drag;
    const float click2 = click * click;
    MouseOrTouch* t = currentTouch;

    if (pressed)
    {
        if (mTooltip)
            ShowTooltip(false);
        t->pressStarted = true;
        // A pressed object left over from before is released first; normally there is none.
        SendBool(onPress, t->pressed.Get(), Message::OnPress(), false);
        // The record is reset before OnPress(true) goes out, so a handler may change it, for
        // instance set clickNotification to None to suppress the click, without being overwritten.
        t->pressed = t->current;
        t->dragged = t->current;
        t->clickNotification = ClickNotification::BasedOnDelta;
        t->totalDelta = Vector2(0.0f, 0.0f);
        t->dragStarted = false;
        SendBool(onPress, t->pressed.Get(), Message::OnPress(), true);
        if (t->pressed != mCurrentSelection)
        {
            if (mTooltip)
                ShowTooltip(false);
            currentScheme = ControlScheme::Touch;
            set_selectedObject(t->pressed.Get());
        }
    }
    else if (t->pressed && (!IsZero(t->delta) || t->current != t->last))
    {
        t->totalDelta = t->totalDelta + t->delta;
        // Deltas are summed as vectors, so mag measures the distance from the press point and not
        // the path: 5 right and 5 left gives 0.
        const float mag = SquaredLength(t->totalDelta);
        bool justStarted = false;
        if (!t->dragStarted)
        {
            if (t->last != t->current)
            {
                // The pointer left the pressed object before passing the threshold.
                t->dragStarted = true;
                // The first OnDrag carries all the movement since the press, so the dragged object
                // does not lag by the threshold.
                t->delta = t->totalDelta;
                isDragging = true;
                SendVoid(onDragStart, t->dragged.Get(), Message::OnDragStart());
                // The object being left gets OnDragOver here so that the OnDragOut sent to it in
                // the next block has a partner.
                SendObject(onDragOver, t->last.Get(), Message::OnDragOver(), t->dragged.Get());
                isDragging = false;
            }
            else if (mag > drag2)
            {
                t->dragStarted = true;
                t->delta = t->totalDelta;
                justStarted = true;
            }
        }
        if (t->dragStarted)
        {
            if (mTooltip)
                ShowTooltip(false);
            isDragging = true;
            // Remembered before the handlers run: a click that was already ruled out stays so,
            // whatever they write to clickNotification.
            const bool isDisabled = t->clickNotification == ClickNotification::None;
            if (justStarted)
            {
                SendVoid(onDragStart, t->dragged.Get(), Message::OnDragStart());
                SendObject(onDragOver, t->current.Get(), Message::OnDragOver(), t->dragged.Get());
            }
            else if (t->last != t->current)
            {
                SendObject(onDragOut, t->last.Get(), Message::OnDragOut(), t->dragged.Get());
                SendObject(onDragOver, t->current.Get(), Message::OnDragOver(), t->dragged.Get());
            }
            if (onDrag != nullptr)
                onDrag->Invoke(t->dragged.Get(), t->delta);
            Notify(t->dragged.Get(), Message::OnDrag(), Message::Box(t->delta));
            // Brought level so that a release in the same call sends OnDragOut to the object now
            // under the pointer, not again to the one just left.
            t->last = t->current;
            isDragging = false;
            // Once the pull passes the click threshold the click is lost for this press, even if
            // the pointer returns. With a threshold of 10, a pull of (8, 8) gives 128, above 100.
            if (isDisabled)
                t->clickNotification = ClickNotification::None;
            else if (t->clickNotification == ClickNotification::BasedOnDelta && mag > click2)
                t->clickNotification = ClickNotification::None;
        }
    }

    if (unpressed)
    {
        t->pressStarted = false;
        if (mTooltip)
            ShowTooltip(false);
        if (t->pressed)
        {
            // The drag is closed before the press, and both before the click or drop, so those
            // handlers find them finished.
            if (t->dragStarted)
            {
                SendObject(onDragOut, t->last.Get(), Message::OnDragOut(), t->dragged.Get());
                SendVoid(onDragEnd, t->dragged.Get(), Message::OnDragEnd());
            }
            SendBool(onPress, t->pressed.Get(), Message::OnPress(), false);
            if (mouse)
                SendBool(onHover, t->current.Get(), Message::OnHover(), true);
            mHover = t->current;

            const float mag = SquaredLength(t->totalDelta);
            // Releasing over the dragged object counts however far the pointer went. Elsewhere a
            // short pull also counts: with a drag threshold of 4, leaving the object after (2, 2)
            // gives 8, below 16. That selects the pressed object, but OnClick below still needs
            // the pointer to be over it.
            const bool isClick = t->dragged == t->current ||
                                 (currentScheme != ControlScheme::Controller &&
                                  t->clickNotification != ClickNotification::None && mag < drag2);
            if (isClick)
            {
                // A click selects at once; the previous selection hears nothing here. A change
                // still waiting for the end of the frame then finds the pressed object selected.
                mNextSelection = mSelectionWaiting ? t->pressed : RevazErevav::ObjectRef<GameObject>();
                if (t->pressed != mCurrentSelection)
                {
                    mCurrentSelection = t->pressed;
                    SendBool(onSelect, t->pressed.Get(), Message::OnSelect(), true);
                }
                if (t->clickNotification != ClickNotification::None && t->pressed == t->current)
                {
                    const float now = RealTime::get_time();
                    SendVoid(onClick, t->pressed.Get(), Message::OnClick());
                    // clickTime still holds the previous click here. Clicks at 1.0, 1.3 and 1.6
                    // make both the second and the third a double click, since each one restarts
                    // the window.
                    if (t->clickTime + 0.35f > now)
                        SendVoid(onDoubleClick, t->pressed.Get(), Message::OnDoubleClick());
                    t->clickTime = now;
                }
            }
            else if (t->dragStarted)
                SendObject(onDrop, t->current.Get(), Message::OnDrop(), t->dragged.Get());
        }
        // Cleared last, since all the release messages read these fields, and cleared even when
        // nothing was pressed.
        t->dragStarted = false;
        t->pressed = nullptr;
        t->dragged = nullptr;
    }
}

// A mTooltipTime of 0 means that no tooltip is waiting. ProcessMouse sets the time when the hover
// changes and zeroes it while a button is down.
void UICamera::ShowPendingTooltip()
{
    if (!showTooltips || mTooltipTime == 0.0f)
        return;
    // Either of the two keys given by number shows the tooltip without waiting out the delay.
    if (mTooltipTime < RealTime::get_time() || GetKey->Invoke(static_cast<KeyCode>(304)) ||
        GetKey->Invoke(static_cast<KeyCode>(303)))
    {
        // Set before the call, as mTooltip is what the pointer code tests before it hides a
        // tooltip.
        mTooltip = mHover;
        ShowTooltip(true);
    }
}
