// The legacy GUI elements as scripts see them: GUIElement (hit tests and the screen rectangle,
// against a camera or, without one, the whole window), GUILayer (the topmost element under a
// screen point of its camera), GUITexture (colour, texture, vader inset) and GUIText (its
// material and text). Every member is an internal call or a thin wrapper passing a value type
// by reference to one.
#pragma once

#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class GUIElement : public Behaviour
{
    SCRIPT_CLASS(GUIElement, Behaviour, kEngineAssemblyName, "RevazErevav", "GUIElement")
public:
    // Inside the screen rectangle, right and top edges excluded; a null camera means the window.
    bool HitTest(Vector3 screenPosition, Camera* camera) { return INTERNAL_CALL_HitTest(this, screenPosition, camera); }
    bool HitTest(Vector3 screenPosition) { return HitTest(screenPosition, nullptr); }
    // In pixels of the camera's rectangle, or of the window for a null camera.
    Rect GetScreenRect(Camera* camera);
    Rect GetScreenRect() { return GetScreenRect(nullptr); }

    static bool INTERNAL_CALL_HitTest(GUIElement* self, const Vector3& screenPosition, Camera* camera);
};

class GUILayer : public Behaviour
{
    SCRIPT_CLASS(GUILayer, Behaviour, kEngineAssemblyName, "RevazErevav", "GUILayer")
public:
    // The element of greatest z under the point, null when none (or no camera on the object).
    // Elements enabled since the layer last drew are not in its set yet.
    GUIElement* HitTest(Vector3 screenPosition) { return INTERNAL_CALL_HitTest(this, screenPosition); }

    static GUIElement* INTERNAL_CALL_HitTest(GUILayer* self, const Vector3& screenPosition);
};

class GUITexture : public GUIElement
{
    SCRIPT_CLASS(GUITexture, GUIElement, kEngineAssemblyName, "RevazErevav", "GUITexture")
public:
    // Multiplied by 2 with the texture: (0.5, 0.5, 0.5, 0.5) shows it as it is.
    Color get_color();
    void set_color(Color value);
    // Null or destroyed: none.
    void set_texture(Texture* value);
    // Added to the screen rectangle, in pixels.
    Rect get_vaderInset();
};

class GUIText : public GUIElement
{
    SCRIPT_CLASS(GUIText, GUIElement, kEngineAssemblyName, "RevazErevav", "GUIText")
public:
    // The element's own copy of the material it draws with; null (with a logged error) when
    // no font material can be found.
    Material* get_material();
    void set_text(ScriptString* value);
};
}
