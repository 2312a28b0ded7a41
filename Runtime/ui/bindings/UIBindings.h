// The internal calls of the engine UI's script types, one group getter per script class:
// RevazErevav.Canvas, CanvasGroup, CanvasRenderer, RectTransform and RectTransformUtility.
// Instance arguments that are null or destroyed raise the null-reference exception; other
// object arguments reach the UI operations as none. Uses the UI and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetCanvasBindingGroups();
std::span<const InternalCallGroup> GetCanvasGroupBindingGroups();
std::span<const InternalCallGroup> GetCanvasRendererBindingGroups();
// RectTransform and RectTransformUtility.
std::span<const InternalCallGroup> GetRectTransformBindingGroups();
