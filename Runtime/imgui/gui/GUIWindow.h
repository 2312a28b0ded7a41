// GUI windows: movable panels a script declares from its OnGUI in every event and draws in a
// window function. GUIWindowList keeps them from event to event, front to back, gives focus to
// the window clicked last, routes input to the focused or hovered window, paints them at their
// depth layer and calls each window's function with its own control ids, colours, matrix and clip.
// Windows no longer declared go at the next layout pass. Uses the GUI state, the clip stack, the
// styles and the scripting bridge (the script side's CallWindowDelegate).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/imgui/GUIControlIDList.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/scripting/ScriptingQueries.h"

class GUIState;

struct GUIWindow
{
    GUIWindow() = default;
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;
    ~GUIWindow() { ReleaseHandles(); }

    void ReleaseHandles();

    int32_t id = 0;
    GUIControlIDList idList;
    // In the coordinates the window was declared in.
    Rectf rect;
    // -1 for a new or just clicked window; 0 .. n-1 after sorting.
    int32_t depth = -1;
    GUIContent title;
    // Declared during the current layout pass.
    bool used = false;
    // The rectangle was set by a move request and wins over the next declaration.
    bool moved = false;
    bool forceRect = false;
    // Collector handles, from the declaration to the end of the event (0: none).
    ScriptingGCHandle function = 0;
    ScriptingGCHandle skin = 0;
    ScriptingGCHandle style = 0;
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    Matrix4x4f matrix;
    bool enabled = true;
};

class GUIWindowList
{
public:
    // Before the behaviour at the window layer, and at the start of the layout and repaint
    // passes: the event's target window (if any) runs its function.
    void BeginWindowPass(GUIState& state, bool clipBegin);
    // After the behaviour at the window layer: repaint paints every window back to front, layout
    // drops the undeclared ones and lays the others out.
    void EndWindowPass(GUIState& state);
    void ReleaseAllHandles();

    GUIWindow* FindWindow(int32_t id) const;
    GUIWindow* FindFocusedWindow() const { return FindWindow(m_FocusedId); }
    GUIWindow* FindWindowUnderMouse(GUIState& state) const;
    Rectf GetWindowRect(int32_t id) const;
    void MoveWindow(int32_t id, const Rectf& rect);
    // Front-most first.
    const std::vector<std::unique_ptr<GUIWindow>>& GetWindows() const { return m_Windows; }
    int32_t GetFocusedId() const { return m_FocusedId; }

    // The declaration of a window in this event; creates it on first use. Returns its rectangle.
    Rectf DoWindow(GUIState& state, int32_t id, const Rectf& rect, ScriptingObjectPtr function,
                   const GUIContent& title, ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect);

private:
    void SortWindows();
    // Runs the window function: its background on repaint, then the function inside its rect.
    void CallFunction(GUIWindow& window, GUIState& state);

    std::vector<std::unique_ptr<GUIWindow>> m_Windows;
    int32_t m_FocusedId = -1;
    bool m_NeedsSort = false;
    GUIWindow* m_Current = nullptr;
};

// The declaration through the GUI state's window list, made on first use.
Rectf GUIDoWindow(int32_t id, const Rectf& rect, ScriptingObjectPtr function, const GUIContent& title,
                  ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect);
