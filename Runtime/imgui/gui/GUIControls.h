// The three controls the engine implements itself: a label (drawn on repaint, its tooltip under
// the mouse), a button (pressed inside, released: true while the mouse is still inside; the
// space key with keyboard focus) and a toggle (the button's machine on the script's id, flipping
// its value). Uses the GUI state and styles.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Rect.h"

class GUIStyle;
struct GUIContent;

// The hint every button asks its control id with.
constexpr int32_t kGUIButtonHint = 2001146706;

void GUIDoLabel(const Rectf& position, GUIContent& content, GUIStyle& style);
bool GUIDoButton(const Rectf& position, GUIContent& content, GUIStyle& style);
bool GUIDoToggle(const Rectf& position, int32_t controlId, bool value, GUIContent& content, GUIStyle& style);
