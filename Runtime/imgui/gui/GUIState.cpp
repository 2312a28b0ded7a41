/*
 * Holds the one GUI state, hands out control ids and filters events for controls. BeginOnGUI
 * points the state at an id list, GetControlID walks that list in call order, and EndOnGUI lets go
 * of it. On a key press the same walk marks the focusable controls around the focused one, and
 * SelectKeyboardControlForTab later reads those marks. Ids and the hot control sit in a global
 * record, so they outlast a destroyed state.
 */
#include "Runtime/imgui/gui/GUIState.h"

#include "Runtime/imgui/gui/GUIWindow.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace gui_state
{
GUIState* gState = nullptr;
// Created with the first state and kept for the program's life: ids keep growing across states.
GUIPersistentState gPersistent;

// Values outside the enum count as focusable too: 1 and 7 give true, 0 and 2 give false.
bool IsKeyboardFocusable(int32_t focusType)
{
    return focusType == kFocusKeyboard || (focusType != kFocusNative && focusType != kFocusPassive);
}

bool IsMouseEvent(int32_t type)
{
    return type == InputEvent::kMouseDown || type == InputEvent::kMouseUp || type == InputEvent::kMouseMove ||
           type == InputEvent::kMouseDrag;
}

bool IsKeyOrWheelEvent(int32_t type)
{
    return type == InputEvent::kKeyDown || type == InputEvent::kKeyUp || type == InputEvent::kScrollWheel;
}
}

GUIState::GUIState() : m_Persistent(&gui_state::gPersistent) {}

GUIState::~GUIState() = default;

void GUIState::BeginOnGUI(GUIControlIDList& idList)
{
    m_CurrentIDList = &idList;
    color = backgroundColor = contentColor = ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
    enabled = 1;
    changed = 0;
    depth = 1;
    idList.BeginPass();
    ++onGUIDepth;
}

// Frees both tooltips, so pointers from GetMouseTooltip and GetKeyboardTooltip must be read before
// this call.
void GUIState::EndOnGUI()
{
    m_MouseTooltip.reset();
    m_KeyboardTooltip.reset();
    m_CurrentIDList = nullptr;
    --onGUIDepth;
}

void GUIState::SetEvent(const InputEvent& event)
{
    // The call can bind another record, so m_CurrentEvent is followed only afterwards; copying
    // first would fill the record being replaced.
    if (const ScriptingManager* scripting = GetScriptingManagerIfExists())
    {
        const ScriptingMethodHandle& method = scripting->GetCommonClasses().makeMasterEventCurrent;
        if (!method.IsEmpty())
        {
            ScriptingInvocation invocation(method);
            invocation.Invoke();
        }
    }
    *m_CurrentEvent = event;
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType)
{
    GUIControlIDList* list = m_CurrentIDList;
    // GUI code outside OnGUI: a fresh id, nothing recorded.
    if (list == nullptr)
        return m_Persistent->nextControlId++;
    const InputEvent& event = *m_CurrentEvent;
    if (event.type == InputEvent::kUsed)
        return -1;
    const bool focusable = gui_state::IsKeyboardFocusable(focusType);

    int32_t id = 0;
    // The search goes forward from the last match: with hints 5, 7, 9 and position 0, asking for 9
    // takes the third entry and sets position to 3. A hint repeated in a loop thus gets a new
    // entry each time.
    for (size_t i = static_cast<size_t>(list->position); i < list->entries.size(); ++i)
    {
        if (list->entries[i].hint == hint)
        {
            list->position = static_cast<int32_t>(i) + 1;
            id = list->entries[i].id;
            break;
        }
    }
    // Ids count up from 1, so 0 can stand for no match.
    if (id == 0)
    {
        id = m_Persistent->nextControlId++;
        GUIControlIDEntry entry;
        entry.hint = hint;
        entry.id = id;
        entry.keyboardFocusable = focusable;
        list->entries.push_back(entry);
        list->position = static_cast<int32_t>(list->entries.size());
    }

    // In state 1 the focused control has not been met and previousKeyControl keeps moving on;
    // meeting it gives state 2, and the next focusable control ends the search in state 3. From
    // state 1 with ids 4, 5, 6 and focus on 5: first 4, previous 4, next 6, last 6.
    if (event.type == InputEvent::kKeyDown && enabled == 1 && focusable)
    {
        if (list->tabState == 2)
        {
            list->nextKeyControl = id;
            list->tabState = 3;
        }
        else if (list->tabState == 1)
        {
            if (list->firstKeyControl == -1)
                list->firstKeyControl = id;
            if (id == keyboardControl)
            {
                list->tabState = 2;
                list->hasKeyboardControl = true;
            }
            else
                list->previousKeyControl = id;
        }
        list->lastKeyControl = id;
    }
    return id;
}

int32_t GUIState::GetControlIDWithRect(int32_t hint, int32_t focusType, const Rectf& rect)
{
    const int32_t id = GetControlID(hint, focusType);
    GUIControlIDList* list = m_CurrentIDList;
    const int32_t type = m_CurrentEvent->type;
    // The entry before position is the one GetControlID has just matched or appended.
    if (list != nullptr && id != -1 && type != InputEvent::kLayout && type != InputEvent::kUsed &&
        gui_state::IsKeyboardFocusable(focusType) && list->position > 0)
        list->entries[static_cast<size_t>(list->position) - 1].rect = rect;
    return id;
}

int32_t GUIState::GetEventType(const InputEvent& event) const
{
    const int32_t type = event.type;
    if (enabled != 0)
    {
        const bool pressOrDrop = type == InputEvent::kMouseDown || type == InputEvent::kMouseUp ||
                                 type == InputEvent::kDragUpdated || type == InputEvent::kDragPerform;
        // Moves, mouse drags and wheel events pass even when the mouse is outside the clip.
        return pressOrDrop && !m_ClipState.IsMouseInside() ? static_cast<int32_t>(InputEvent::kIgnore) : type;
    }
    if (type == InputEvent::kRepaint || type == InputEvent::kLayout || type == InputEvent::kUsed)
        return type;
    return InputEvent::kIgnore;
}

int32_t GUIState::GetTypeForControl(const InputEvent& event, int32_t controlId) const
{
    const int32_t hot = m_Persistent->hotControl;
    if (hot == 0)
        return GetEventType(event);
    const int32_t type = event.type;
    const bool mouse = gui_state::IsMouseEvent(type);
    if (!mouse && !gui_state::IsKeyOrWheelEvent(type))
        return type;
    if (enabled == 0)
        return InputEvent::kIgnore;
    if (m_ClipState.IsMouseInside())
        return type;
    // Outside the clip the hot control still gets its mouse events, so a drag can end there: with
    // 12 hot, a mouse-up reaches 12 but is kIgnore for 7.
    if (controlId == hot || (!mouse && controlId == keyboardControl))
        return type;
    return InputEvent::kIgnore;
}

void GUIState::SetMouseTooltip(const UTF16String& text)
{
    m_MouseTooltip = std::make_unique<UTF16String>(text);
}

void GUIState::SetKeyboardTooltip(const UTF16String& text)
{
    m_KeyboardTooltip = std::make_unique<UTF16String>(text);
}

GUIState& GetGUIState()
{
    return *gui_state::gState;
}

GUIState* GetGUIStatePointer()
{
    return gui_state::gState;
}

void CreateGUIState()
{
    if (gui_state::gState == nullptr)
        gui_state::gState = new GUIState();
}

void DestroyGUIState()
{
    delete gui_state::gState;
    gui_state::gState = nullptr;
}

int32_t SelectKeyboardControlForTab(std::span<GUIControlIDList* const> lists, bool forward)
{
    const int32_t count = static_cast<int32_t>(lists.size());
    if (count == 0)
        return 0;
    int32_t focused = -1;
    for (int32_t i = 0; i < count; ++i)
        if (lists[static_cast<size_t>(i)]->hasKeyboardControl)
        {
            focused = i;
            break;
        }
    if (forward)
    {
        if (focused >= 0 && lists[static_cast<size_t>(focused)]->nextKeyControl != -1)
            return lists[static_cast<size_t>(focused)]->nextKeyControl;
        // The search starts after the focused list and wraps round to end at that list itself:
        // with focus in list 2 of 3, the order is 0, 1, 2.
        const int32_t start = focused >= 0 ? (focused + 1) % count : 0;
        for (int32_t step = 0; step < count; ++step)
        {
            const GUIControlIDList* list = lists[static_cast<size_t>((start + step) % count)];
            if (list->firstKeyControl != -1)
                return list->firstKeyControl;
        }
        return 0;
    }
    if (focused >= 0 && lists[static_cast<size_t>(focused)]->previousKeyControl != -1)
        return lists[static_cast<size_t>(focused)]->previousKeyControl;
    // Adding count keeps the index from going negative: from list 0 of 3 the start is 2.
    const int32_t start = focused >= 0 ? (focused - 1 + count) % count : count - 1;
    for (int32_t step = 0; step < count; ++step)
    {
        const GUIControlIDList* list = lists[static_cast<size_t>((start - step + count) % count)];
        if (list->lastKeyControl != -1)
            return list->lastKeyControl;
    }
    return 0;
}
