/*
 * Turns touch input into stored values and state machine events: touch count, details of a finger,
 * touches by phase, touches on a GUI element or a scene object, and swipes. Apart from
 * GetTouchCount and SwipeGestureEvent, the actions walk the frame's touches through one shared
 * finger filter. TouchGUIEvent and TouchObjectEvent also share the mapping from phase to event.
 * Without touches no event is sent and only GetTouchCount writes its output. TouchGUIEvent and
 * SwipeGestureEvent remember where a touch began, so they depend on seeing its Began phase first.
 */
#include "Kits/StateActions/Input/TouchActions.h"

#include <cmath>

#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// None lets each touch through. A given id is compared with the touch's own finger id, not with
// its place in the array.
bool PassesFingerFilter(FsmInt* fingerId, const SE::Touch& touch)
{
    return IsNone(fingerId) || touch.get_fingerId() == ReadValue(fingerId);
}

// Null comes back for a number outside the five phases and also for an event left unset; callers
// pass it to SendToOwnMachine as it is.
FsmEvent* PhaseEvent(int32_t phase, FsmEvent* began, FsmEvent* moved, FsmEvent* stationary, FsmEvent* ended,
                     FsmEvent* canceled)
{
    switch (phase)
    {
    case TouchPhases::Began: return began;
    case TouchPhases::Moved: return moved;
    case TouchPhases::Stationary: return stationary;
    case TouchPhases::Ended: return ended;
    case TouchPhases::Canceled: return canceled;
    default: return nullptr;
    }
}

// Relies on Began being the lowest and Canceled the highest phase number. A phase added outside
// that range needs a change here as well as in PhaseEvent.
bool IsKnownPhase(int32_t phase)
{
    return phase >= TouchPhases::Began && phase <= TouchPhases::Canceled;
}
} // namespace

void GetTouchCount::Reset()
{
    storeCount = nullptr;
    everyFrame = false;
}

void GetTouchCount::OnEnter()
{
    DoGetTouchCount();
    if (!everyFrame)
        Finish();
}

// A count of 0 is stored too, so a repeated call brings the variable back to 0 once the fingers
// are lifted.
void GetTouchCount::DoGetTouchCount()
{
    WriteValue(storeCount, SE::Input::get_touchCount());
}

// Matches the default in Reset, so the action repeats even if Reset has not run.
GetTouchInfo::GetTouchInfo() : everyFrame(true) {}

void GetTouchInfo::Reset()
{
    fingerId = NoneParameter<FsmInt>();
    normalize = FsmBool::op_Implicit(true);
    storePosition = nullptr;
    storeDeltaPosition = nullptr;
    storeDeltaTime = nullptr;
    storeTapCount = nullptr;
    everyFrame = true;
}

void GetTouchInfo::OnEnter()
{
    // The size must be known before DoGetTouchInfo, which divides by it, and it is kept until the
    // next entry.
    screenWidth = static_cast<float>(SE::Screen::get_width());
    screenHeight = static_cast<float>(SE::Screen::get_height());
    DoGetTouchInfo();
    if (!everyFrame)
        Finish();
}

// Each touch that passes the filter writes to the same outputs, so with fingerId None and several
// touches the last one in the array wins. With no touches the outputs keep their earlier values.
void GetTouchInfo::DoGetTouchInfo()
{
    if (SE::Input::get_touchCount() == 0)
        return;
    for (const SE::Touch& touch : *SE::Input::get_touches())
    {
        if (!PassesFingerFilter(fingerId, touch))
            continue;
        const bool normalized = ReadValue(normalize);
        float x = touch.get_position().x;
        float y = touch.get_position().y;
        if (normalized)
        {
            x /= screenWidth;
            y /= screenHeight;
        }
        if (!IsNone(storePosition))
            WriteValue(storePosition, SE::Vector3(x, y, 0.0f));
        WriteValue(storeX, x);
        WriteValue(storeY, y);
        // The movement is scaled by the same screen size as the position, so the two stay
        // comparable: 40 pixels on a width of 800 give 0.05.
        float dx = touch.get_deltaPosition().x;
        float dy = touch.get_deltaPosition().y;
        if (normalized)
        {
            dx /= screenWidth;
            dy /= screenHeight;
        }
        if (!IsNone(storeDeltaPosition))
            WriteValue(storeDeltaPosition, SE::Vector3(dx, dy, 0.0f));
        WriteValue(storeDeltaX, dx);
        WriteValue(storeDeltaY, dy);
        WriteValue(storeDeltaTime, touch.get_deltaTime());
        WriteValue(storeTapCount, touch.get_tapCount());
    }
}

void TouchEvent::Reset()
{
    fingerId = NoneParameter<FsmInt>();
    storeFingerId = nullptr;
}

// Two fingers in the chosen phase send the event twice in one update and leave the second id
// stored.
void TouchEvent::OnUpdate()
{
    if (SE::Input::get_touchCount() == 0)
        return;
    for (const SE::Touch& touch : *SE::Input::get_touches())
    {
        if (!PassesFingerFilter(fingerId, touch) || static_cast<int32_t>(touch.get_phase()) != touchPhase)
            continue;
        // Stored before the send, so a receiver can tell which finger caused the event.
        WriteValue(storeFingerId, touch.get_fingerId());
        SendToOwnMachine(this, sendEvent);
    }
}

void TouchGUIEvent::Reset()
{
    gameObject = nullptr;
    fingerId = NoneParameter<FsmInt>();
    touchBegan = nullptr;
    touchMoved = nullptr;
    touchStationary = nullptr;
    touchEnded = nullptr;
    touchCanceled = nullptr;
    notTouching = nullptr;
    storeFingerId = nullptr;
    storeHitPoint = nullptr;
    normalizeHitPoint = FsmBool::op_Implicit(false);
    storeOffset = nullptr;
    relativeTo = OffsetOptions::Center;
    normalizeOffset = FsmBool::op_Implicit(true);
    everyFrame = true;
}

void TouchGUIEvent::OnEnter()
{
    DoTouchGUIEvent();
    if (!everyFrame)
        Finish();
}

// Sets guiElement, which DoTouch and DoTouchOffset use without a null test, so they must be
// reached through here. A GUI texture is preferred over a GUI text; with neither, nothing is sent,
// not even notTouching.
void TouchGUIEvent::DoTouchGUIEvent()
{
    if (SE::Input::get_touchCount() == 0)
        return;
    SE::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!SE::Object::op_Implicit(target))
        return;
    SE::Component* element = target->get_guiTexture();
    if (!SE::Object::op_Implicit(element))
        element = target->get_guiText();
    guiElement = SE::Object::op_Implicit(element) ? ScriptViewAs<SE::GUIElement>(element) : nullptr;
    if (guiElement == nullptr)
        return;
    for (const SE::Touch& touch : *SE::Input::get_touches())
        DoTouch(touch);
}

// A touch stopped by the filter sends nothing, while an accepted one off the element sends
// notTouching, once per touch. On a hit the outputs are written before the phase event goes out,
// so its receiver can read them.
void TouchGUIEvent::DoTouch(const SE::Touch& touch)
{
    if (!PassesFingerFilter(fingerId, touch))
        return;
    SE::Vector3 touchPos(touch.get_position().x, touch.get_position().y, 0.0f);
    // Tested before the normalizing below changes touchPos, as the hit test works on the unscaled
    // screen position.
    if (!guiElement->HitTest(touchPos))
    {
        SendToOwnMachine(this, notTouching);
        return;
    }
    const int32_t phase = static_cast<int32_t>(touch.get_phase());
    // Set only by a touch that begins on the element; TouchStart offsets are measured from it.
    // There is one such position for the action, not one per finger.
    if (phase == TouchPhases::Began)
        touchStartPos = touchPos;
    WriteValue(storeFingerId, touch.get_fingerId());
    if (ReadValue(normalizeHitPoint))
    {
        touchPos.x /= static_cast<float>(SE::Screen::get_width());
        touchPos.y /= static_cast<float>(SE::Screen::get_height());
    }
    WriteValue(storeHitPoint, touchPos);
    DoTouchOffset(touchPos);
    SendToOwnMachine(this, PhaseEvent(phase, touchBegan, touchMoved, touchStationary, touchEnded, touchCanceled));
}

// For an element at (100, 50) sized 200 by 100, the center is (200, 100). A touchPos of (250, 100)
// then gives (50, 0), or (0.25, 0) when normalized by the element's size. An unlisted relativeTo
// gives a zero offset.
void TouchGUIEvent::DoTouchOffset(SE::Vector3 touchPos)
{
    if (IsNone(storeOffset))
        return;
    const SE::Rect rect = guiElement->GetScreenRect();
    SE::Vector3 offset(0.0f, 0.0f, 0.0f);
    switch (relativeTo)
    {
    case OffsetOptions::TopLeft:
        offset.x = touchPos.x - rect.get_x();
        offset.y = touchPos.y - rect.get_y();
        break;
    case OffsetOptions::Center:
        offset = touchPos - SE::Vector3(rect.get_x() + 0.5f * rect.get_width(),
                                        rect.get_y() + 0.5f * rect.get_height(), 0.0f);
        break;
    case OffsetOptions::TouchStart: offset = touchPos - touchStartPos; break;
    default: break;
    }
    if (ReadValue(normalizeOffset))
    {
        offset.x /= rect.get_width();
        offset.y /= rect.get_height();
    }
    WriteValue(storeOffset, offset);
}

void TouchObjectEvent::Reset()
{
    gameObject = nullptr;
    pickDistance = FsmFloat::op_Implicit(100.0f);
    fingerId = NoneParameter<FsmInt>();
    touchBegan = nullptr;
    touchMoved = nullptr;
    touchStationary = nullptr;
    touchEnded = nullptr;
    touchCanceled = nullptr;
    storeFingerId = nullptr;
    storeHitPoint = nullptr;
    storeHitNormal = nullptr;
}

// Casts one ray per accepted touch and responds only if the hit transform belongs to the target
// itself, so another collider in front of it blocks the touch. The camera is checked before the
// touches, so a missing one is logged even when nothing touches the screen.
void TouchObjectEvent::OnUpdate()
{
    SE::Camera* camera = LiveAs<SE::Camera>(SE::Camera::get_main());
    if (camera == nullptr)
    {
        LogError(KitString("No MainCamera defined!"));
        Finish();
        return;
    }
    if (SE::Input::get_touchCount() < 1)
        return;
    SE::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!SE::Object::op_Implicit(target))
        return;
    for (const SE::Touch& touch : *SE::Input::get_touches())
    {
        if (!PassesFingerFilter(fingerId, touch))
            continue;
        const SE::Vector3 screenPos(touch.get_position().x, touch.get_position().y, 0.0f);
        SE::RaycastHit hit;
        SE::Physics::Raycast(camera->ScreenPointToRay(screenPos), hit, ReadValue(pickDistance));
        // Set for hits and misses alike; after a pass without a match, the state machine holds the
        // result for the last accepted touch.
        get_Fsm()->set_RaycastHitInfo(hit);
        SE::Transform* hitTransform = hit.get_transform();
        // A ray that strikes nothing has no transform, so that test must come before
        // get_gameObject.
        if (!SE::Object::op_Implicit(hitTransform) || hitTransform->get_gameObject() != target)
            continue;
        WriteValue(storeFingerId, touch.get_fingerId());
        WriteValue(storeHitPoint, hit.get_point());
        WriteValue(storeHitNormal, hit.get_normal());
        const int32_t phase = static_cast<int32_t>(touch.get_phase());
        // The first touch on the target with a known phase ends the pass, so further fingers on it
        // send nothing in this update. An unknown phase moves on to the next touch.
        if (IsKnownPhase(phase))
        {
            SendToOwnMachine(this,
                             PhaseEvent(phase, touchBegan, touchMoved, touchStationary, touchEnded, touchCanceled));
            return;
        }
    }
}

void SwipeGestureEvent::Reset()
{
    minSwipeDistance = FsmFloat::op_Implicit(0.1f);
    swipeLeftEvent = nullptr;
    swipeRightEvent = nullptr;
    swipeUpEvent = nullptr;
    swipeDownEvent = nullptr;
}

// Turns the minimum from a share of the screen diagonal into pixels. On 800 by 600 the diagonal is
// 1000, so the default 0.1 becomes 100 pixels.
void SwipeGestureEvent::OnEnter()
{
    const int32_t width = SE::Screen::get_width();
    const int32_t height = SE::Screen::get_height();
    screenDiagonalSize = std::sqrt(static_cast<float>(width * width + height * height));
    minSwipeDistancePixels = ReadValue(minSwipeDistance) * screenDiagonalSize;
}

// Follows only the first touch in the array. touchStarted makes sure an end is tested only after a
// beginning was seen; Ended and Canceled both clear it, so a gesture is tested at most once and a
// canceled one not at all.
void SwipeGestureEvent::OnUpdate()
{
    if (SE::Input::get_touchCount() == 0)
        return;
    const SE::Touch touch = (*SE::Input::get_touches())[0];
    switch (static_cast<int32_t>(touch.get_phase()))
    {
    case TouchPhases::Began:
        touchStarted = true;
        touchStartPos = touch.get_position();
        break;
    case TouchPhases::Ended:
        if (touchStarted)
        {
            TestForSwipeGesture(touch);
            touchStarted = false;
        }
        break;
    case TouchPhases::Canceled: touchStarted = false; break;
    default: break;
    }
}

// Only the start and end points count, not the path between them. A length equal to the minimum is
// still too short.
void SwipeGestureEvent::TestForSwipeGesture(const SE::Touch& touch)
{
    const SE::Vector2 position = touch.get_position();
    if (SE::Vector2::Distance(position, touchStartPos) <= minSwipeDistancePixels)
        return;
    const float dx = position.x - touchStartPos.x;
    const float dy = position.y - touchStartPos.y;
    // With dx as the first argument, 0 points along positive y (up) and angles grow clockwise:
    // right is 90, down 180, left -90. The factor converts radians to degrees.
    float angle = std::atan2(dx, dy) * 57.29578f;
    // Shifts by 45 so that each direction fills one quarter starting at a multiple of 90; the
    // added 360 keeps the value positive for fmod. Right goes from 90 to 405 and then 45, left
    // from -90 to 225, and up from 0 to 315.
    angle = std::fmod(360.0f + angle - 45.0f, 360.0f);
    SE::Debug::Log(ScriptRuntime::BoxValue(ScriptClassOf<float>(), &angle));
    // A swipe on a diagonal belongs to the quarter that starts there: up and right at 45 degrees
    // gives 0 and counts as right.
    if (angle < 90.0f)
        SendToOwnMachine(this, swipeRightEvent);
    else if (angle < 180.0f)
        SendToOwnMachine(this, swipeDownEvent);
    else if (angle < 270.0f)
        SendToOwnMachine(this, swipeLeftEvent);
    else
        SendToOwnMachine(this, swipeUpEvent);
}

SCRIPT_MEMBERS(GetTouchCount)
{
    SCRIPT_FIELD(storeCount);
    SCRIPT_FIELD(everyFrame);
}

// screenWidth and screenHeight are not listed, as OnEnter fills them in on each entry.
SCRIPT_MEMBERS(GetTouchInfo)
{
    SCRIPT_FIELD(fingerId);
    SCRIPT_FIELD(normalize);
    SCRIPT_FIELD(storePosition);
    SCRIPT_FIELD(storeX);
    SCRIPT_FIELD(storeY);
    SCRIPT_FIELD(storeDeltaPosition);
    SCRIPT_FIELD(storeDeltaX);
    SCRIPT_FIELD(storeDeltaY);
    SCRIPT_FIELD(storeDeltaTime);
    SCRIPT_FIELD(storeTapCount);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(TouchEvent)
{
    SCRIPT_FIELD(fingerId);
    SCRIPT_FIELD(touchPhase);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeFingerId);
}

// guiElement and touchStartPos are left out; they are set while touches are handled.
SCRIPT_MEMBERS(TouchGUIEvent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fingerId);
    SCRIPT_FIELD(touchBegan);
    SCRIPT_FIELD(touchMoved);
    SCRIPT_FIELD(touchStationary);
    SCRIPT_FIELD(touchEnded);
    SCRIPT_FIELD(touchCanceled);
    SCRIPT_FIELD(notTouching);
    SCRIPT_FIELD(storeFingerId);
    SCRIPT_FIELD(storeHitPoint);
    SCRIPT_FIELD(normalizeHitPoint);
    SCRIPT_FIELD(storeOffset);
    SCRIPT_FIELD(relativeTo);
    SCRIPT_FIELD(normalizeOffset);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(TouchObjectEvent)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(pickDistance);
    SCRIPT_FIELD(fingerId);
    SCRIPT_FIELD(touchBegan);
    SCRIPT_FIELD(touchMoved);
    SCRIPT_FIELD(touchStationary);
    SCRIPT_FIELD(touchEnded);
    SCRIPT_FIELD(touchCanceled);
    SCRIPT_FIELD(storeFingerId);
    SCRIPT_FIELD(storeHitPoint);
    SCRIPT_FIELD(storeHitNormal);
}

// Lists only the threshold and the events; the pixel threshold and the start of the touch are
// worked out while the action runs.
SCRIPT_MEMBERS(SwipeGestureEvent)
{
    SCRIPT_FIELD(minSwipeDistance);
    SCRIPT_FIELD(swipeLeftEvent);
    SCRIPT_FIELD(swipeRightEvent);
    SCRIPT_FIELD(swipeUpEvent);
    SCRIPT_FIELD(swipeDownEvent);
}
}
