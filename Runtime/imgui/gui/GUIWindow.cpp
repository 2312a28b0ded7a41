/*
 * Keeps script windows alive between events and runs their functions in two passes around the
 * scripts' own GUI. On layout, BeginWindowPass clears each window's used mark, DoWindow sets it
 * again, and EndWindowPass drops the windows left unmarked and lays out the rest. On input,
 * BeginWindowPass picks at most one target and calls it; on repaint, EndWindowPass paints them
 * all. Hit tests and painting rely on the front-to-back order that SortWindows gives the list.
 * Both passes put the caller's colours, enabled flag and matrix back through SavedGUIState.
 */
#include "Runtime/imgui/gui/GUIWindow.h"

#include <algorithm>

#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/scripting/EngineValueWrappers.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace gui_window
{
// The left and top edges count as inside, the right and bottom ones do not. With x 10 and width
// 100, 10 hits and 110 misses, so two windows that only touch never both claim a point, and a
// rectangle of zero size contains nothing.
bool Contains(const Rectf& rect, Vector2f point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// Zeroing the handle makes a second release do nothing; the GUIWindow destructor relies on this
// when the handles have already been released.
void Free(ScriptingGCHandle& handle)
{
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    handle = 0;
}

// What a window pass changes of the state and puts back afterwards.
struct SavedGUIState
{
    explicit SavedGUIState(GUIState& state)
        : color(state.color), backgroundColor(state.backgroundColor), contentColor(state.contentColor),
          enabled(state.enabled), matrix(state.GetClipState().GetMatrix())
    {
    }
    // Works from copies and leaves them intact, so one snapshot can be restored several times in a
    // pass. The depth of the clip stack is not part of it: whoever pushes a clip must pop it.
    void Restore(GUIState& state) const
    {
        state.GetClipState().SetMatrix(state.GetCurrentEvent(), matrix);
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
    }

    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    int32_t enabled;
    Matrix4x4f matrix;
};
}

void GUIWindow::ReleaseHandles()
{
    gui_window::Free(function);
    gui_window::Free(skin);
    gui_window::Free(style);
}

// Sorts by depth, then renumbers from 0, which keeps -1 free to mean "bring to the front". With
// depths 0, 1, 2, a click sets the last window to -1; the sort puts it first and the depths become
// 0, 1, 2 again. Only the owning pointers move, so a GUIWindow pointer held across the sort stays
// valid.
void GUIWindowList::SortWindows()
{
    std::sort(m_Windows.begin(), m_Windows.end(),
              [](const std::unique_ptr<GUIWindow>& a, const std::unique_ptr<GUIWindow>& b) { return a->depth < b->depth; });
    for (size_t i = 0; i < m_Windows.size(); ++i)
        m_Windows[i]->depth = static_cast<int32_t>(i);
}

GUIWindow* GUIWindowList::FindWindow(int32_t id) const
{
    for (const std::unique_ptr<GUIWindow>& window : m_Windows)
        if (window->id == id)
            return window.get();
    return nullptr;
}

// The first hit is the front-most one, provided the list is sorted. Each window is tested under
// its own matrix on a copy of the event, which leaves the real event alone. The clip state keeps
// the last matrix tried, so callers must restore theirs.
GUIWindow* GUIWindowList::FindWindowUnderMouse(GUIState& state) const
{
    InputEvent probe(state.GetCurrentEvent());
    for (const std::unique_ptr<GUIWindow>& window : m_Windows)
    {
        state.GetClipState().SetMatrix(probe, window->matrix);
        if (gui_window::Contains(window->rect, probe.mousePosition))
            return window.get();
    }
    return nullptr;
}

Rectf GUIWindowList::GetWindowRect(int32_t id) const
{
    const GUIWindow* window = FindWindow(id);
    return window != nullptr ? window->rect : Rectf{};
}

void GUIWindowList::MoveWindow(int32_t id, const Rectf& rect)
{
    GUIWindow* window = FindWindow(id);
    if (window == nullptr)
        return;
    const Rectf& current = window->rect;
    // An unchanged rectangle must not set the moved mark, or the next declaration would lose its
    // own rectangle for nothing.
    if (current.x == rect.x && current.y == rect.y && current.width == rect.width && current.height == rect.height)
        return;
    window->rect = rect;
    window->moved = true;
}

void GUIWindowList::ReleaseAllHandles()
{
    for (const std::unique_ptr<GUIWindow>& window : m_Windows)
        window->ReleaseHandles();
}

Rectf GUIWindowList::DoWindow(GUIState& state, int32_t id, const Rectf& rect, ScriptingObjectPtr function,
                              const GUIContent& title, ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect)
{
    GUIWindow* window = FindWindow(id);
    if (window == nullptr)
    {
        m_Windows.push_back(std::make_unique<GUIWindow>());
        window = m_Windows.back().get();
        window->id = id;
        // A new window waits at the end of the list until the next sort, when its depth of -1
        // takes it to the front.
        m_NeedsSort = true;
    }
    // A move beats one declaration and no more. If MoveWindow set x to 30 and the script still
    // declares x 10, it gets 30 back; unless it passes 30 next time, its own 10 applies again.
    if (window->moved)
        window->moved = false;
    else
        window->rect = rect;
    window->title.text.Assign(title.text);
    window->title.tooltip.Assign(title.tooltip);
    window->title.image = title.image;
    // Overwriting live handles would leak them, so those of the previous declaration go first.
    window->ReleaseHandles();
    window->function = function != nullptr ? ScriptingGCHandleNew(function) : 0;
    window->skin = skin != nullptr ? ScriptingGCHandleNew(skin) : 0;
    window->style = style != nullptr ? ScriptingGCHandleNew(style) : 0;
    window->used = true;
    // The function runs later, inside a pass, so the state in force at the declaration is stored
    // for CallFunction to apply.
    window->enabled = state.enabled != 0;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.GetClipState().GetMatrix();
    window->forceRect = forceRect;
    return window->rect;
}

// Overwrites colours, enabled flag and matrix without saving them; the calling pass restores
// those. The clip, the control id list and the keyboard flag are put back here.
void GUIWindowList::CallFunction(GUIWindow& window, GUIState& state)
{
    InputEvent& event = state.GetCurrentEvent();
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled ? 1 : 0;
    state.GetClipState().SetMatrix(event, window.matrix);
    m_Current = &window;
    const bool repaint = event.type == InputEvent::kRepaint;
    // This test belongs after SetMatrix and before Push, while the mouse position and the window's
    // rectangle share the same coordinates.
    const bool mouseInside = gui_window::Contains(window.rect, event.mousePosition);
    if (repaint && mouseInside)
        state.mouseUsed = 1;
    const int32_t savedShowKeyboardControl = state.showKeyboardControl;
    const bool focused = window.id == m_FocusedId;
    ScriptingObjectPtr styleObject = ScriptingGCHandleGetTarget(window.style);
    if (repaint)
        if (auto* style = static_cast<GUIStyle*>(GetEngineValueOfWrapper(styleObject)))
            style->Draw(window.rect, window.title, mouseInside, false, focused, false);
    // The depth before the window's own clip. If it is 1, Push makes it 2; a function that fails
    // inside two groups leaves 4, the loop below pops back to 2, and the last Pop returns to 1.
    const size_t clipDepth = state.GetClipState().GetDepth();
    state.GetClipState().Push(event, window.rect, Vector2f{0.0f, 0.0f}, false, Vector2f{0.0f, 0.0f});
    GUIControlIDList* savedIDList = state.GetCurrentIDList();
    state.BeginOnGUI(window.idList);
    state.showKeyboardControl = focused ? 1 : 0;

    const ScriptingManager* scripting = GetScriptingManagerIfExists();
    ScriptingObjectPtr function = ScriptingGCHandleGetTarget(window.function);
    // When the call is skipped, the code after it still runs and balances Push and BeginOnGUI.
    if (scripting != nullptr && function != nullptr && !scripting->GetCommonClasses().callWindowDelegate.IsEmpty())
    {
        // A script exception ends this window's function only: it is logged, the pass goes on.
        ScriptingInvocation invocation(scripting->GetCommonClasses().callWindowDelegate);
        invocation.arguments.AddObject(function);
        invocation.arguments.AddInt(window.id);
        invocation.arguments.AddObject(ScriptingGCHandleGetTarget(window.skin));
        invocation.arguments.AddInt(window.forceRect ? 1 : 0);
        invocation.arguments.AddFloat(window.rect.width);
        invocation.arguments.AddFloat(window.rect.height);
        invocation.arguments.AddObject(styleObject);
        invocation.Invoke();
        // The groups the function began before its fault end with it: the windows and
        // behaviours drawn after it must not land inside them.
        if (invocation.exception != nullptr)
            while (state.GetClipState().GetDepth() > clipDepth + 1)
                state.GetClipState().Pop(state.GetCurrentEvent());
    }

    state.EndOnGUI();
    state.SetCurrentIDList(savedIDList);
    state.GetClipState().Pop(state.GetCurrentEvent());
    m_Current = nullptr;
    state.showKeyboardControl = savedShowKeyboardControl;
}

void GUIWindowList::BeginWindowPass(GUIState& state, bool clipBegin)
{
    const gui_window::SavedGUIState saved(state);
    InputEvent& event = state.GetCurrentEvent();
    if (clipBegin)
        state.GetClipState().Begin(event);
    SortWindows();
    GUIWindow* target = nullptr;
    switch (event.type)
    {
    case InputEvent::kMouseDown:
        // A click that hits no window leaves none focused.
        m_FocusedId = -1;
        target = FindWindowUnderMouse(state);
        if (target != nullptr)
        {
            target->depth = -1;
            m_FocusedId = target->id;
            SortWindows();
        }
        break;
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        // While a control is hot, the focused window keeps getting the mouse events even when the
        // pointer leaves its rectangle, so a drag is not cut off.
        target = state.GetPersistentState().hotControl != 0 ? FindFocusedWindow() : FindWindowUnderMouse(state);
        break;
    case InputEvent::kScrollWheel:
    case InputEvent::kDragUpdated:
    case InputEvent::kDragPerform:
    case InputEvent::kDragExited:
        target = FindWindowUnderMouse(state);
        break;
    case InputEvent::kRepaint:
        // Content outside the windows may react to hovering only where no window covers the mouse.
        // No target is set, because painting belongs to EndWindowPass.
        state.GetPersistentState().hoverAllowed = FindWindowUnderMouse(state) == nullptr;
        break;
    case InputEvent::kLayout:
        for (const std::unique_ptr<GUIWindow>& window : m_Windows)
            window->used = false;
        break;
    default:
        target = FindFocusedWindow();
        break;
    }
    // Finding the window under the mouse changed the matrix: the target runs under its own.
    saved.Restore(state);
    if (target != nullptr && target->function != 0)
        CallFunction(*target, state);
    saved.Restore(state);
    if (clipBegin)
        state.GetClipState().End(event);
}

void GUIWindowList::EndWindowPass(GUIState& state)
{
    const gui_window::SavedGUIState saved(state);
    InputEvent& event = state.GetCurrentEvent();
    if (event.type == InputEvent::kRepaint)
    {
        GUIWindow* hovered = FindWindowUnderMouse(state);
        saved.Restore(state);
        // The front window is painted last and so lands on top. The index is tested before it is
        // decremented, so an empty list ends at once although the type is unsigned.
        for (size_t i = m_Windows.size(); i-- > 0;)
        {
            state.GetPersistentState().hoverAllowed = m_Windows[i].get() == hovered;
            CallFunction(*m_Windows[i], state);
        }
        state.GetPersistentState().hoverAllowed = true;
    }
    else if (event.type == InputEvent::kLayout)
    {
        // Going backwards, an erase shifts only entries that were already checked.
        for (size_t i = m_Windows.size(); i-- > 0;)
        {
            if (m_Windows[i]->used)
                continue;
            m_Windows.erase(m_Windows.begin() + static_cast<std::ptrdiff_t>(i));
            m_NeedsSort = true;
        }
        // The focused window may be among those just erased.
        if (FindFocusedWindow() == nullptr)
            m_FocusedId = -1;
        if (m_NeedsSort)
            SortWindows();
        for (size_t i = 0; i < m_Windows.size(); ++i)
            CallFunction(*m_Windows[i], state);
    }
    saved.Restore(state);
    // After layout the handles stay, so that a later BeginWindowPass can still call its target's
    // function.
    if (event.type != InputEvent::kLayout)
        ReleaseAllHandles();
}

Rectf GUIDoWindow(int32_t id, const Rectf& rect, ScriptingObjectPtr function, const GUIContent& title,
                  ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect)
{
    GUIState& state = GetGUIState();
    if (state.windowList == nullptr)
        state.windowList = std::make_unique<GUIWindowList>();
    return state.windowList->DoWindow(state, id, rect, function, title, style, skin, forceRect);
}
