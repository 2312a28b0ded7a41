// GUILayer (class 92): marks a camera that draws the GUI elements its culling mask sees,
// after the rest of its rendering, ordered by their local z, and answers which element lies
// under a screen point. Its class initialisation makes the GUI element set. Uses the camera,
// the render manager's window and the GUI elements.
#pragma once

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Vector2.h"

class GUIElement;

class GUILayer : public Behaviour
{
    DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    GUILayer(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    void RenderGUILayer();
    // The topmost element under the screen position, or null.
    GUIElement* HitTest(const Vector2f& screenPosition);
};
