/*
 * Turns polled mouse, touch, axis and button input into calls on the handlers of UI objects.
 * Processing fills a PointerEventData for a finger or mouse button, raycasts to find the object
 * under it, then takes it through the press, move and drag steps. The records stay in
 * m_PointerData between frames, because delta, press position, click count and drag state build on
 * what earlier frames left there. Position and raycast must therefore be refreshed before those
 * steps run. Separately, UpdateModule keeps two mouse positions for ShouldActivateModule to
 * compare. The tables at the end register the classes with the script runtime.
 */
#include "ScriptEngine/EventSystems/InputModules.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace RevazErevav::EventSystems
{
namespace
{
std::string TextOfObject(ScriptObject* object)
{
    return ScriptRuntime::ObjectToStringUTF8(object, "");
}

// Drops z, so mouse positions have the same two-dimensional form as touch positions and the two
// can fill the same event fields.
Vector2 MousePosition()
{
    const Vector3 position = Input::get_mousePosition();
    return Vector2(position.x, position.y);
}
}

// Looks at the states stored by the last SetButtonState calls and does not poll the input itself,
// so the answer is as fresh as the last GetMousePointerEventData. An empty list gives false.
bool MouseState::AnyPressesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->Count(); ++i)
    {
        if ((*m_TrackedButtons)[i]->m_EventData->PressedThisFrame())
            return true;
    }
    return false;
}

bool MouseState::AnyReleasesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->Count(); ++i)
    {
        if ((*m_TrackedButtons)[i]->m_EventData->ReleasedThisFrame())
            return true;
    }
    return false;
}

// A linear search is enough, since this module tracks just left, right and middle. The list holds
// pointers to separately allocated entries, so a returned pointer stays valid when a later call
// grows the list.
MouseButtonState* MouseState::GetButtonState(PointerInputButton button)
{
    for (int32_t i = 0; i < m_TrackedButtons->Count(); ++i)
    {
        if ((*m_TrackedButtons)[i]->m_Button == button)
            return (*m_TrackedButtons)[i];
    }
    auto* tracked = ScriptNew<MouseButtonState>();
    tracked->m_Button = button;
    // The event data is allocated together with the entry, so the loops above can dereference
    // m_EventData without a null check.
    tracked->m_EventData = ScriptNew<MouseButtonEventData>();
    m_TrackedButtons->Add(tracked);
    return tracked;
}

// Overwrites the entry in place. An m_EventData pointer taken in an earlier frame therefore shows
// the new frame's state after this call.
void MouseState::SetButtonState(PointerInputButton button, PointerFramePressState stateForMouseButton,
                                PointerEventData* data)
{
    MouseButtonState* tracked = GetButtonState(button);
    tracked->m_EventData->buttonState = stateForMouseButton;
    tracked->m_EventData->buttonData = data;
}

// Finds or makes the record of one pointer. The result means "newly made", not "found": an
// existing record gives false with data set, and a missing one with create off gives false with
// data null. Callers that pass create as false must test data, not the result.
bool PointerInputModule::GetPointerData(int32_t id, PointerEventData*& data, bool create)
{
    auto found = m_PointerData.find(id);
    if (found != m_PointerData.end())
    {
        data = found->second;
        return false;
    }
    if (!create)
    {
        data = nullptr;
        return false;
    }
    data = ScriptNew<PointerEventData>(get_eventSystem());
    data->pointerId = id;
    m_PointerData[id] = data;
    return true;
}

// Erases by the id stored in the record. When the same finger id turns up again, GetPointerData
// makes a new record, and GetTouchPointerEventData then counts that touch as pressed.
void PointerInputModule::RemovePointerData(PointerEventData* data)
{
    m_PointerData.erase(data->pointerId);
}

// Refreshes the record of one finger and reports through pressed and released what happened to it
// this frame. Both can be true: a finger first seen when its phase is already Ended gets a new
// record, so ProcessPress runs its press half and then its release half.
PointerEventData* PointerInputModule::GetTouchPointerEventData(Touch input, bool& pressed, bool& released)
{
    PointerEventData* pointerData = nullptr;
    const bool created = GetPointerData(input.get_fingerId(), pointerData, true);
    pointerData->Reset();
    // A new record counts as a press whatever the phase, so a finger whose Began phase was not
    // handled here still gets its press set up before any move or drag.
    pressed = created || input.get_phase() == TouchPhase::Began;
    released = input.get_phase() == TouchPhase::Canceled || input.get_phase() == TouchPhase::Ended;
    if (created)
        pointerData->position = input.get_position();
    // Must come before the position is overwritten, as it measures from the previous frame's
    // position. With (100, 50) stored and the finger now at (104, 53), delta is (4, 3). A press
    // gives zero, so the distance from the finger's last lift does not count as movement.
    pointerData->delta = pressed ? Vector2(0, 0) : input.get_position() - pointerData->position;
    pointerData->position = input.get_position();
    pointerData->button = PointerInputButton::Left;
    get_eventSystem()->RaycastAll(pointerData, m_RaycastResultCache);
    pointerData->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    // The result list is shared by all pointers of the module, so it is emptied once the first hit
    // has been taken from it.
    m_RaycastResultCache->Clear();
    return pointerData;
}

// Copies what the mouse buttons have in common: place, movement, scroll, raycast and hovered
// object. Press, click and drag fields are left alone, so the right button keeps its own drag
// while the left one is clicked.
void PointerInputModule::CopyFromTo(PointerEventData* from, PointerEventData* to)
{
    to->position = from->position;
    to->delta = from->delta;
    to->scrollDelta = from->scrollDelta;
    to->pointerCurrentRaycast = from->pointerCurrentRaycast;
    to->pointerEnter = from->pointerEnter;
}

PointerFramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool pressed = Input::GetMouseButtonDown(buttonId);
    const bool released = Input::GetMouseButtonUp(buttonId);
    // The combined case has to be tested first. Either single test would also match a button that
    // went down and up within one frame, and the other half of the click would be lost.
    if (pressed && released)
        return PointerFramePressState::PressedAndReleased;
    if (pressed)
        return PointerFramePressState::Pressed;
    if (released)
        return PointerFramePressState::Released;
    return PointerFramePressState::NotChanged;
}

// Builds the frame's mouse state from one raycast: the left record is filled first and the right
// and middle records copy from it. The returned MouseState is the same object on each call, so its
// contents last until the next call.
MouseState* PointerInputModule::GetMousePointerEventData()
{
    PointerEventData* leftData = nullptr;
    const bool created = GetPointerData(kMouseLeftId, leftData, true);
    leftData->Reset();
    const Vector2 mouse = MousePosition();
    // A new record has no earlier position, so it starts at the mouse and the delta below comes
    // out as zero instead of a jump from the default position.
    if (created)
        leftData->position = mouse;
    leftData->delta = mouse - leftData->position;
    leftData->position = mouse;
    leftData->scrollDelta = Input::get_mouseScrollDelta();
    leftData->button = PointerInputButton::Left;
    get_eventSystem()->RaycastAll(leftData, m_RaycastResultCache);
    leftData->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache->Clear();

    PointerEventData* rightData = nullptr;
    GetPointerData(kMouseRightId, rightData, true);
    CopyFromTo(leftData, rightData);
    // CopyFromTo does not touch the button field, so each copy is given its own button here.
    rightData->button = PointerInputButton::Right;
    PointerEventData* middleData = nullptr;
    GetPointerData(kMouseMiddleId, middleData, true);
    CopyFromTo(leftData, middleData);
    middleData->button = PointerInputButton::Middle;

    m_MouseState->SetButtonState(PointerInputButton::Left, StateForMouseButton(0), leftData);
    m_MouseState->SetButtonState(PointerInputButton::Right, StateForMouseButton(1), rightData);
    m_MouseState->SetButtonState(PointerInputButton::Middle, StateForMouseButton(2), middleData);
    return m_MouseState;
}

// A lookup that never creates a record; it returns null for an id with no data.
PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id)
{
    PointerEventData* data = nullptr;
    GetPointerData(id, data, false);
    return data;
}

// Compares squared lengths, which avoids a square root. With a threshold of 10, a move of (6, 8)
// gives 36 + 64 = 100 against 100 and starts the drag, while (6, 7) gives 85 and does not. With
// useDragThreshold off, any distance will do.
bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    return (pressPos - currentPos).get_sqrMagnitude() >= threshold * threshold;
}

// Passes the object under the pointer to the enter and exit handling, which works from the raycast
// already stored in the event; no new raycast is made here.
void PointerInputModule::ProcessMove(PointerEventData* pointerEvent)
{
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.get_gameObject());
}

// Starts and continues a drag. ProcessPress has to run first, because it sets pointerDrag and
// pressPosition and resets dragging. A pointer that did not move this frame gets no drag event,
// even in the middle of a drag.
void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent)
{
    if (!pointerEvent->IsPointerMoving())
        return;
    if (pointerEvent->pointerDrag && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        static_cast<float>(get_eventSystem()->get_vaderDragThreshold()), pointerEvent->useDragThreshold))
    {
        ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::beginDragHandler());
        // Setting the flag keeps beginDrag to one call per press. The test below sees it at once,
        // so the first drag event follows in the same frame.
        pointerEvent->dragging = true;
    }
    if (pointerEvent->dragging && pointerEvent->pointerDrag)
    {
        // The press and the drag can belong to different objects, such as a button inside a
        // scrolling list. The pressed object is then told that the pointer is up and loses its
        // click, so letting go after the drag does not also click it. If both are the same object,
        // the click stays possible.
        if (!(pointerEvent->m_PointerPress == pointerEvent->pointerDrag))
        {
            ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::dragHandler());
    }
}

// Relies on the pointerEnter left by the last processing. An id without a record, such as a finger
// that has been lifted, gives false.
bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    PointerEventData* lastPointer = GetLastPointerEventData(pointerId);
    return lastPointer != nullptr && lastPointer->pointerEnter;
}

// Forgets all pointers and the selection. The exit handling has to run before the map is cleared,
// because the records hold which objects each pointer is over; clearing first would leave those
// objects hovered.
void PointerInputModule::ClearSelection()
{
    BaseEventData* baseEventData = GetBaseEventData();
    for (auto& entry : m_PointerData)
        HandlePointerExitAndEnter(entry.second, nullptr);
    m_PointerData.clear();
    get_eventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

// Clears the selection unless the object that would take a select event here is already the
// selected one. Pressing a child of the selected object can thus keep the selection, while
// pressing another selectable object clears it.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent)
{
    GameObject* selectHandlerGO = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!Object::op_Equality(selectHandlerGO, get_eventSystem()->get_currentSelectedGameObject()))
        get_eventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

ScriptString* PointerInputModule::ToString()
{
    std::string text = std::string("<b>Pointer Input Module of type: </b>") +
                       ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(this));
    for (auto& entry : m_PointerData)
    {
        if (entry.second == nullptr)
            continue;
        text += "\n<B>Pointer:</b> " + std::to_string(entry.first);
        text += "\n" + TextOfObject(entry.second);
    }
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

// Runs the press half and then the release half for one pointer. They are separate tests, not
// alternatives, so a click that fits in one frame gets its down, up and click events in order. The
// press half stores what the release half needs: pressed object, click eligibility and drag
// target.
void PointerInputModule::ProcessPress(PointerEventData* pointerEvent, bool pressed, bool released, bool isTouch)
{
    GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.get_gameObject();
    if (pressed)
    {
        pointerEvent->eligibleForClick = true;
        pointerEvent->delta = Vector2(0, 0);
        pointerEvent->dragging = false;
        pointerEvent->useDragThreshold = true;
        // ProcessDrag measures the drag threshold from this point, so it stays fixed until the
        // next press.
        pointerEvent->pressPosition = pointerEvent->position;
        pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
        // Comes before the pointer-down event, so a selection made by the down handler is not
        // cleared again by this press.
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        // A finger does not hover before it lands, so the enter events have to be sent at the
        // press. For the mouse, ProcessMove takes care of them.
        if (isTouch && !(pointerEvent->pointerEnter == ObjectRef<GameObject>(currentOverGo)))
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);

        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::pointerDownHandler());
        // When no object takes the pointer-down event, the click handler found from here becomes
        // the pressed object. An object that handles clicks but not pointer-down can still be
        // clicked this way.
        if (!Object::op_Implicit(newPressed))
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

        const float time = Time::get_unscaledTime();
        if (ObjectRef<GameObject>(newPressed) == pointerEvent->lastPress)
        {
            const float diffTime = time - pointerEvent->clickTime;
            // Counts quick presses on the same object. Presses at 1.00, 1.20 and 1.60 seconds give
            // counts of 1, 2 and 1, as the gaps are 0.20 and 0.40 against a limit of 0.3. The gap
            // is taken from the previous press, so clickTime may be replaced only after the
            // subtraction. Unscaled time keeps the limit independent of the game's time scale.
            pointerEvent->clickCount = diffTime < 0.3f ? pointerEvent->clickCount + 1 : 1;
            pointerEvent->clickTime = time;
        }
        else
        {
            pointerEvent->clickCount = 1;
        }
        pointerEvent->set_pointerPress(newPressed);
        pointerEvent->rawPointerPress = currentOverGo;
        pointerEvent->clickTime = time;

        // The drag target is settled at the press and kept until release, even when the pointer
        // moves over other objects. It hears of a possible drag now; beginDrag waits for
        // ProcessDrag.
        pointerEvent->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (pointerEvent->pointerDrag)
            ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::initializePotentialDrag());
    }
    if (released)
    {
        // Goes to the object that was pressed, not the one now under the pointer, so a press ends
        // where it began.
        ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler());
        GameObject* pointerUpHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to resolve to the same object as the press. Pressing A and
        // releasing over B fails the test, and if a drag target was set, the drop event starts at
        // B instead.
        if (pointerEvent->m_PointerPress == ObjectRef<GameObject>(pointerUpHandler) && pointerEvent->eligibleForClick)
            ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::pointerClickHandler());
        else if (pointerEvent->pointerDrag)
            ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::dropHandler());

        pointerEvent->eligibleForClick = false;
        pointerEvent->set_pointerPress(nullptr);
        pointerEvent->rawPointerPress = nullptr;
        // Comes after the drop, so a drop handler still finds pointerDrag and dragging set. A
        // press that never became a drag gets no endDrag.
        if (pointerEvent->pointerDrag && pointerEvent->dragging)
            ExecuteEvents::Execute(pointerEvent->pointerDrag.Get(), pointerEvent, ExecuteEvents::endDragHandler());
        pointerEvent->dragging = false;
        pointerEvent->pointerDrag = nullptr;

        if (isTouch)
        {
            // A lifted finger is over nothing, so the hover ends with the release.
            ExecuteEvents::ExecuteHierarchy(pointerEvent->pointerEnter.Get(), pointerEvent, ExecuteEvents::pointerExitHandler());
            pointerEvent->pointerEnter = nullptr;
        }
        else if (!(pointerEvent->pointerEnter == ObjectRef<GameObject>(currentOverGo)))
        {
            // The mouse stays on screen after a release. When the stored hover no longer matches
            // the object under it, leaving everything and entering again builds the hover state
            // anew.
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

// The old position has to be saved before the new one is read; in the other order both would be
// equal and movement would never activate the module.
void StandaloneInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePosition();
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_AllowActivationOnMobileDevice || Input::get_mousePresent();
}

// Any single source is enough: submit, cancel, an axis away from zero, mouse movement or a left
// press. The mouse test depends on UpdateModule having run this frame.
bool StandaloneInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    bool shouldActivate = Input::GetButtonDown(m_SubmitButton);
    shouldActivate |= Input::GetButtonDown(m_CancelButton);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f);
    shouldActivate |= (m_MousePosition - m_LastMousePosition).get_sqrMagnitude() > 0.0f;
    shouldActivate |= Input::GetMouseButtonDown(0);
    return shouldActivate;
}

void StandaloneInputModule::ActivateModule()
{
    BaseInputModule::ActivateModule();
    m_MousePosition = MousePosition();
    // Equal positions mean that movement from before the activation is not counted. The first
    // difference can appear after the next UpdateModule.
    m_LastMousePosition = m_MousePosition;
    EventSystem* eventSystem = get_eventSystem();
    GameObject* toSelect = eventSystem->get_currentSelectedGameObject();
    // Keeps a selection that already exists and falls back to the first selected object, so that
    // navigation has somewhere to start.
    if (!Object::op_Implicit(toSelect))
        toSelect = eventSystem->get_firstSelectedGameObject();
    eventSystem->SetSelectedGameObject(toSelect, GetBaseEventData());
}

// Drops hover, pointer records and selection, so the next active module does not inherit them.
void StandaloneInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

// Offers the frame to the selected object in a fixed order: update, then move, then submit or
// cancel. A handler that marks its event as used stops the later ones, so a text field can consume
// keys before they navigate. Mouse handling runs in every case, even with navigation events turned
// off.
void StandaloneInputModule::Process()
{
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (get_eventSystem()->get_sendNavigationEvents())
    {
        if (!usedEvent)
            usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    EventSystem* eventSystem = get_eventSystem();
    if (!Object::op_Implicit(eventSystem->get_currentSelectedGameObject()))
        return false;
    BaseEventData* data = GetBaseEventData();
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute(eventSystem->get_currentSelectedGameObject(), data, ExecuteEvents::submitHandler());
    // Submit and cancel share one event object, so the result is true if either was used. The
    // selected object is read again because the submit handler may have changed it.
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute(eventSystem->get_currentSelectedGameObject(), data, ExecuteEvents::cancelHandler());
    return data->get_used();
}

// Lets a fresh press through at once and limits a held direction to the repeat rate. At 10 actions
// per second, a move sent at 2.0 seconds blocks repeats until the time is past 2.1.
bool StandaloneInputModule::AllowMoveEventProcessing(float time)
{
    bool allow = Input::GetButtonDown(m_HorizontalAxis);
    allow |= Input::GetButtonDown(m_VerticalAxis);
    allow |= time > m_NextAction;
    return allow;
}

Vector2 StandaloneInputModule::GetRawMoveVector()
{
    Vector2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
    // In the frame of the press the axis value may still be small, so it is widened to a full
    // step: 0.05 becomes 1 and -0.05 becomes -1. Zero stays zero, and an axis not pressed this
    // frame keeps its raw value.
    if (Input::GetButtonDown(m_HorizontalAxis))
    {
        if (move.x < 0)
            move.x = -1.0f;
        if (move.x > 0)
            move.x = 1.0f;
    }
    if (Input::GetButtonDown(m_VerticalAxis))
    {
        if (move.y < 0)
            move.y = -1.0f;
        if (move.y > 0)
            move.y = 1.0f;
    }
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    const float time = Time::get_unscaledTime();
    if (!AllowMoveEventProcessing(time))
        return false;
    const Vector2 movement = GetRawMoveVector();
    AxisEventData* axisEventData = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (!Mathf::Approximately(axisEventData->moveVector.x, 0.0f) ||
        !Mathf::Approximately(axisEventData->moveVector.y, 0.0f))
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), axisEventData,
                               ExecuteEvents::moveHandler());
    // Set even when no move was sent, so after an idle check a direction that raises no button
    // press can wait up to one interval. The default of 10 gives 0.1 seconds. A rate of 0 makes
    // the value infinite, and then only button presses pass AllowMoveEventProcessing.
    m_NextAction = time + 1.0f / m_InputActionsPerSecond;
    return axisEventData->get_used();
}

bool StandaloneInputModule::UseMouse(bool pressed, bool released, PointerEventData* pointerData)
{
    return pressed || released || pointerData->IsPointerMoving() || pointerData->IsScrolling();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    EventSystem* eventSystem = get_eventSystem();
    if (!Object::op_Implicit(eventSystem->get_currentSelectedGameObject()))
        return false;
    BaseEventData* data = GetBaseEventData();
    ExecuteEvents::Execute(eventSystem->get_currentSelectedGameObject(), data, ExecuteEvents::updateSelectedHandler());
    return data->get_used();
}

// Handles the three buttons in turn. The idle check can use the left record alone, because the
// other two are copies of its movement and scroll.
void StandaloneInputModule::ProcessMouseEvent()
{
    MouseState* mouseData = GetMousePointerEventData();
    const bool pressed = mouseData->AnyPressesThisFrame();
    const bool released = mouseData->AnyReleasesThisFrame();
    MouseButtonEventData* leftButtonData = mouseData->GetButtonState(PointerInputButton::Left)->m_EventData;
    if (!UseMouse(pressed, released, leftButtonData->buttonData))
        return;

    ProcessMousePress(leftButtonData);
    // Done for the left record alone, as the mouse has one position and so one hover. It follows
    // the press, which needs the hover from before this frame's move.
    ProcessMove(leftButtonData->buttonData);
    ProcessDrag(leftButtonData->buttonData);
    MouseButtonEventData* rightButtonData = mouseData->GetButtonState(PointerInputButton::Right)->m_EventData;
    ProcessMousePress(rightButtonData);
    ProcessDrag(rightButtonData->buttonData);
    MouseButtonEventData* middleButtonData = mouseData->GetButtonState(PointerInputButton::Middle)->m_EventData;
    ProcessMousePress(middleButtonData);
    ProcessDrag(middleButtonData->buttonData);

    PointerEventData* left = leftButtonData->buttonData;
    if (!Mathf::Approximately(left->scrollDelta.get_sqrMagnitude(), 0.0f))
    {
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.get_gameObject());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, left, ExecuteEvents::scrollHandler());
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    ProcessPress(data->buttonData, data->PressedThisFrame(), data->ReleasedThisFrame(), false);
}

// Keeps the position pair for the faked case, where ShouldActivateModule uses mouse movement in
// place of touches.
void TouchInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePosition();
}

bool TouchInputModule::IsModuleSupported()
{
    return m_AllowActivationOnStandalone || Input::get_touchSupported();
}

bool TouchInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    if (UseFakeInput())
        return Input::GetMouseButtonDown(0) || (m_MousePosition - m_LastMousePosition).get_sqrMagnitude() > 0.0f;
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const TouchPhase phase = Input::GetTouch(i).get_phase();
        // Ended and Canceled do not count, so a finger being lifted does not activate the module.
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
    }
    return false;
}

void TouchInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

// Treats the left mouse button as a finger. Passing isTouch as true makes a release end the hover.
void TouchInputModule::FakeTouches()
{
    MouseState* mouseData = GetMousePointerEventData();
    MouseButtonEventData* leftMouseData = mouseData->GetButtonState(PointerInputButton::Left)->m_EventData;
    if (leftMouseData->PressedThisFrame())
        leftMouseData->buttonData->delta = Vector2(0, 0);
    ProcessPress(leftMouseData->buttonData, leftMouseData->PressedThisFrame(), leftMouseData->ReleasedThisFrame(), true);
    // Move and drag run just while the button is held, since a finger that is not down cannot
    // hover.
    if (Input::GetMouseButton(0))
    {
        ProcessMove(leftMouseData->buttonData);
        ProcessDrag(leftMouseData->buttonData);
    }
}

// Takes each touch through its whole press, move and drag before the next one is read.
void TouchInputModule::ProcessTouchEvents()
{
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const Touch input = Input::GetTouch(i);
        bool released = false;
        bool pressed = false;
        PointerEventData* pointer = GetTouchPointerEventData(input, pressed, released);
        ProcessPress(pointer, pressed, released, true);
        if (!released)
        {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
        else
        {
            // Removed last, because ProcessPress still needs the record for the up, click and drop
            // events. Without the removal, a later touch with the same finger id would find old
            // data here.
            RemovePointerData(pointer);
        }
    }
}

ScriptString* TouchInputModule::ToString()
{
    std::string text = UseFakeInput() ? "Input: Faked" : "Input: Touch";
    if (UseFakeInput())
    {
        PointerEventData* pointerData = GetLastPointerEventData(kMouseLeftId);
        if (pointerData != nullptr)
            text += "\n" + TextOfObject(pointerData);
    }
    else
    {
        for (auto& entry : m_PointerData)
            text += "\n" + std::to_string(entry.first) + "\n" + TextOfObject(entry.second);
    }
    return ScriptRuntime::StringNewUTF8(text.c_str());
}
}

using namespace RevazErevav;
using namespace RevazErevav::EventSystems;

// Lists the fields and methods that the script runtime gets for this class.
SCRIPT_MEMBERS(MouseButtonEventData)
{
    SCRIPT_FIELD(buttonState);
    SCRIPT_FIELD(buttonData);
    SCRIPT_METHOD(PressedThisFrame);
    SCRIPT_METHOD(ReleasedThisFrame);
}

SCRIPT_MEMBERS(MouseButtonState)
{
    SCRIPT_FIELD(m_Button).Private();
    SCRIPT_FIELD(m_EventData).Private();
    SCRIPT_METHOD(get_button);
    SCRIPT_METHOD(set_button);
    SCRIPT_METHOD(get_eventData);
    SCRIPT_METHOD(set_eventData);
}

// Private() describes the member to the script side; in C++ the list is a public member that other
// code can reach directly.
SCRIPT_MEMBERS(MouseState)
{
    SCRIPT_FIELD(m_TrackedButtons).Private();
    SCRIPT_METHOD(AnyPressesThisFrame);
    SCRIPT_METHOD(AnyReleasesThisFrame);
    SCRIPT_METHOD(GetButtonState);
    SCRIPT_METHOD(SetButtonState);
}

// Marked abstract for the script runtime, as the standalone and touch modules are the ones meant
// to be instantiated. ProcessPress and m_PointerData are C++ members that do not appear in this
// table.
SCRIPT_MEMBERS(PointerInputModule)
{
    builder.Abstract();
    SCRIPT_FIELD(m_MouseState).Private();
    SCRIPT_METHOD(GetPointerData);
    SCRIPT_METHOD(RemovePointerData);
    SCRIPT_METHOD(GetTouchPointerEventData);
    SCRIPT_METHOD(CopyFromTo);
    SCRIPT_METHOD(StateForMouseButton);
    SCRIPT_METHOD(GetMousePointerEventData).Virtual();
    SCRIPT_METHOD(GetLastPointerEventData);
    SCRIPT_METHOD(ShouldStartDrag);
    SCRIPT_METHOD(ProcessMove).Virtual();
    SCRIPT_METHOD(ProcessDrag).Virtual();
    SCRIPT_METHOD(IsPointerOverGameObject).Virtual();
    SCRIPT_METHOD(ClearSelection);
    SCRIPT_METHOD(DeselectIfSelectionChanged);
    SCRIPT_METHOD(ToString).Virtual();
}

// The names registered here go with the values 0 and 1 declared in the header.
SCRIPT_ENUM_MEMBERS(StandaloneInputModule::InputMode)
{
    SCRIPT_ENUM_MEMBER(Mouse);
    SCRIPT_ENUM_MEMBER(Buttons);
}

// The fields marked SerializeField are the settings: axis and button names, repeat rate and mobile
// activation. The timing and mouse position fields lack it, as they are working state.
SCRIPT_MEMBERS(StandaloneInputModule)
{
    SCRIPT_FIELD(m_NextAction).Private();
    SCRIPT_FIELD(m_LastMousePosition).Private();
    SCRIPT_FIELD(m_MousePosition).Private();
    SCRIPT_FIELD(m_HorizontalAxis).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_VerticalAxis).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_SubmitButton).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_CancelButton).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_InputActionsPerSecond).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_AllowActivationOnMobileDevice).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_inputMode)
        .Attribute<System::ObsoleteAttribute>(
            "Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously.");
    SCRIPT_METHOD(get_allowActivationOnMobileDevice);
    SCRIPT_METHOD(set_allowActivationOnMobileDevice);
    SCRIPT_METHOD(get_inputActionsPerSecond);
    SCRIPT_METHOD(set_inputActionsPerSecond);
    SCRIPT_METHOD(get_horizontalAxis);
    SCRIPT_METHOD(set_horizontalAxis);
    SCRIPT_METHOD(get_verticalAxis);
    SCRIPT_METHOD(set_verticalAxis);
    SCRIPT_METHOD(get_submitButton);
    SCRIPT_METHOD(set_submitButton);
    SCRIPT_METHOD(get_cancelButton);
    SCRIPT_METHOD(set_cancelButton);
    SCRIPT_METHOD(UpdateModule).Virtual();
    SCRIPT_METHOD(IsModuleSupported).Virtual();
    SCRIPT_METHOD(ShouldActivateModule).Virtual();
    SCRIPT_METHOD(ActivateModule).Virtual();
    SCRIPT_METHOD(DeactivateModule).Virtual();
    SCRIPT_METHOD(Process).Virtual();
}

// The activation switch is the one setting here; the two mouse positions are working state.
SCRIPT_MEMBERS(TouchInputModule)
{
    SCRIPT_FIELD(m_LastMousePosition).Private();
    SCRIPT_FIELD(m_MousePosition).Private();
    SCRIPT_FIELD(m_AllowActivationOnStandalone).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_allowActivationOnStandalone);
    SCRIPT_METHOD(set_allowActivationOnStandalone);
    SCRIPT_METHOD(UpdateModule).Virtual();
    SCRIPT_METHOD(IsModuleSupported).Virtual();
    SCRIPT_METHOD(ShouldActivateModule).Virtual();
    SCRIPT_METHOD(DeactivateModule).Virtual();
    SCRIPT_METHOD(Process).Virtual();
    SCRIPT_METHOD(ToString).Virtual();
}
