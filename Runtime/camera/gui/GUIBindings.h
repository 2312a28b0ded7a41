// Internal calls of the legacy GUI elements: RevazErevav.GUIElement (hit test and screen
// rectangle against a camera, or the window without one), RevazErevav.GUILayer (the topmost
// element under a screen point), RevazErevav.GUITexture (colour, texture, vader inset) and
// RevazErevav.GUIText (material, text). Uses the GUI elements, the camera and the materials.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetGUIBindingGroups();
