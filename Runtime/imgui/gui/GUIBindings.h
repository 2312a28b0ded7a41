// The internal calls of the immediate-mode GUI's script classes: RevazErevav.GUI (the state's
// colours, changed, enabled, depth and tooltip, the materials, label, button, toggle and
// window), GUIUtility (hot and keyboard control, mouse used, control ids, the default skin),
// GUIClip (the clip stack and matrix), GUIStyle, GUIStyleState and RectOffset (the engine
// records behind their m_Ptr), GUILayoutUtility (window rectangles) and Event (the event type
// as scripts see it). Uses the GUI state, styles, controls and windows.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetImmediateGUIBindingGroups();
