/*
 * Handles the current event for a label, button or toggle. Buttons and toggles share one state
 * machine, which keeps the pressed control's id in the persistent hot control between events and
 * marks the events it takes as used. A label keeps no press state and acts only on repaint.
 */
#include "Runtime/imgui/gui/GUIControls.h"

#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/imgui/gui/GUIState.h"

namespace gui_controls
{
bool Contains(const Rectf& rect, Vector2f point)
{
    // The right and bottom edges are outside: x 10 with width 20 takes 10 up to but not including
    // 30, so touching rectangles do not share a point.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// The press-and-release machine of buttons and toggles: true when a press inside is released
// inside, or the space key goes down with keyboard focus.
bool DoButtonControl(const Rectf& position, int32_t id, bool on, GUIContent& content, GUIStyle& style)
{
    GUIState& gui = GetGUIState();
    InputEvent& event = gui.GetCurrentEvent();
    int32_t& hot = gui.GetPersistentState().hotControl;
    switch (gui.GetTypeForControl(event, id))
    {
    case InputEvent::kMouseDown:
        if (Contains(position, event.mousePosition))
        {
            // Holding the id lets a later release be matched to this control wherever the mouse
            // has gone by then.
            hot = id;
            event.type = InputEvent::kUsed;
        }
        return false;
    case InputEvent::kMouseUp:
        if (hot != id)
            return false;
        // The release is taken and the hot control freed even outside the rectangle; otherwise the
        // control would stay pressed.
        hot = 0;
        event.type = InputEvent::kUsed;
        if (!Contains(position, event.mousePosition))
            return false;
        gui.changed = 1;
        return true;
    case InputEvent::kMouseDrag:
        if (hot == id)
            event.type = InputEvent::kUsed;
        return false;
    case InputEvent::kKeyDown:
        if (event.character != 32 || gui.keyboardControl != id)
            return false;
        event.type = InputEvent::kUsed;
        gui.changed = 1;
        return true;
    case InputEvent::kRepaint:
        style.DrawForControl(position, content, id, on);
        return false;
    default:
        return false;
    }
}
}

void GUIDoLabel(const Rectf& position, GUIContent& content, GUIStyle& style)
{
    GUIState& gui = GetGUIState();
    const InputEvent& event = gui.GetCurrentEvent();
    if (event.type != InputEvent::kRepaint)
        return;
    style.Draw(position, content, false, false, false, false);
    // The visible rectangle is tested too, so a part of the label cut off by a group or scroll
    // view shows no tooltip.
    if (content.tooltip.Length() != 0 && gui_controls::Contains(position, event.mousePosition) &&
        gui_controls::Contains(gui.GetClipState().GetVisibleRect(), event.mousePosition))
        gui.SetMouseTooltip(content.tooltip);
}

bool GUIDoButton(const Rectf& position, GUIContent& content, GUIStyle& style)
{
    const int32_t id = GetGUIState().GetControlIDWithRect(kGUIButtonHint, kFocusNative, position);
    return gui_controls::DoButtonControl(position, id, false, content, style);
}

bool GUIDoToggle(const Rectf& position, int32_t controlId, bool value, GUIContent& content, GUIStyle& style)
{
    // A click turns true into false and false into true; on other events the script gets its own
    // value back.
    return gui_controls::DoButtonControl(position, controlId, value, content, style) ? !value : value;
}
