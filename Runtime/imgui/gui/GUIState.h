// GUIState: the one record the immediate-mode GUI code of an event works on: colours, enabled,
// changed, depth, tooltips, keyboard control, the current event, the clip stack with the GUI
// matrix, and the control-id bookkeeping that keeps ids stable from one event to the next and
// moves keyboard focus with Tab. GUIPersistentState (next id, hot control, hover allowed) lives as
// long as the program. Uses the clip state, the control-id lists, the events and the scripting
// bridge (the script event made current).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Runtime/core/math/Color.h"
#include "Runtime/imgui/GUIControlIDList.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIClipState.h"
#include "Runtime/text/UTF16String.h"

class GUIWindowList;

// The script side's FocusType.
enum GUIFocusType : int32_t
{
    kFocusNative = 0,
    kFocusKeyboard = 1,
    kFocusPassive = 2,
};

struct GUIPersistentState
{
    int32_t nextControlId = 1;
    int32_t hotControl = 0;
    bool hoverAllowed = true;
};

class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Before a behaviour's OnGUI or a window's function; EndOnGUI after it.
    void BeginOnGUI(GUIControlIDList& idList);
    void EndOnGUI();
    // Makes the script side's master event current (it binds its record here through
    // SetCurrentEventRecord), then copies the record into the current event.
    void SetEvent(const InputEvent& event);
    void SetCurrentEventRecord(InputEvent* record) { m_CurrentEvent = record != nullptr ? record : &m_OwnEvent; }
    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }

    int32_t GetControlID(int32_t hint, int32_t focusType);
    int32_t GetControlIDWithRect(int32_t hint, int32_t focusType, const Rectf& rect);
    // The event's type as scripts and controls see it.
    int32_t GetEventType(const InputEvent& event) const;
    int32_t GetTypeForControl(const InputEvent& event, int32_t controlId) const;

    void SetMouseTooltip(const UTF16String& text);
    void SetKeyboardTooltip(const UTF16String& text);
    const UTF16String* GetMouseTooltip() const { return m_MouseTooltip.get(); }
    const UTF16String* GetKeyboardTooltip() const { return m_KeyboardTooltip.get(); }

    GUIControlIDList* GetCurrentIDList() const { return m_CurrentIDList; }
    void SetCurrentIDList(GUIControlIDList* list) { m_CurrentIDList = list; }
    GUIClipState& GetClipState() { return m_ClipState; }
    GUIPersistentState& GetPersistentState() { return *m_Persistent; }

    int32_t keyboardControl = 0;
    // Lent by the GUI manager's keyboard state during an event.
    std::unique_ptr<GUIWindowList> windowList;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t enabled = 1;
    int32_t changed = 0;
    // Lower is in front; every OnGUI call starts at 1.
    int32_t depth = 0;
    // Whether keyboard focus may show in the code now running (0 in a window without focus).
    int32_t showKeyboardControl = 1;
    int32_t mouseUsed = 0;
    // OnGUI calls and window functions in progress.
    int32_t onGUIDepth = 0;

private:
    std::unique_ptr<UTF16String> m_MouseTooltip;
    std::unique_ptr<UTF16String> m_KeyboardTooltip;
    GUIControlIDList* m_CurrentIDList = nullptr;
    GUIClipState m_ClipState;
    GUIPersistentState* m_Persistent;
    InputEvent m_OwnEvent;
    InputEvent* m_CurrentEvent = &m_OwnEvent;
};

// The one state; null outside the GUI manager's lifetime.
GUIState& GetGUIState();
GUIState* GetGUIStatePointer();
void CreateGUIState();
void DestroyGUIState();

// The next keyboard control for Tab over the id lists in front-to-back order; 0 when no list has
// a focusable control.
int32_t SelectKeyboardControlForTab(std::span<GUIControlIDList* const> lists, bool forward);
