/*
 * Connects the script-side GUI classes to the native elements. Each call resolves its script
 * object to the native one, converts between script records and engine types, and forwards to the
 * element. The tables at the end pair every function with its declared internal call and group
 * them by script class name, which GetGUIBindingGroups hands out. A call's own object must resolve
 * or the call throws, whereas camera and texture arguments may be null.
 */
#include "Runtime/camera/gui/GUIBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/GUIElementCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUILayerCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUITextCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUITextureCalls.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/gui/GUILayer.h"
#include "Runtime/camera/gui/GUIText.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture.h"

namespace gui_bindings
{
Rectf ToRect(const ScriptRecords::Rect& rect)
{
    return Rectf{rect.m_XMin, rect.m_YMin, rect.m_Width, rect.m_Height};
}

// Both sides store position and size, not two corners, so the fields carry over one to one.
ScriptRecords::Rect FromRect(const Rectf& rect)
{
    return ScriptRecords::Rect{rect.x, rect.y, rect.width, rect.height};
}

// The camera's vader rectangle without the window origin, or the whole window for a null or
// destroyed camera.
Rectf CameraOrWindowRect(ScriptingObjectPtr camera)
{
    return GetCameraOrWindowRect(ScriptingObjectToObject<Camera>(camera));
}

// Only x and y of the position take part; z is dropped.
bool GUIElement_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const ScriptRecords::Vector3& position,
                                      ScriptingObjectPtr camera)
{
    GUIElement& element = ScriptingObjectToObjectOrThrow<GUIElement>(self);
    return element.HitTest(Vector2f{position.x, position.y}, CameraOrWindowRect(camera));
}

// The result depends on the camera passed: the same element can give different rectangles for two
// cameras.
ScriptRecords::Rect GUIElement_GetScreenRect(ScriptingObjectPtr self, ScriptingObjectPtr camera)
{
    GUIElement& element = ScriptingObjectToObjectOrThrow<GUIElement>(self);
    return FromRect(element.GetScreenRect(CameraOrWindowRect(camera)));
}

// Takes no camera, unlike the element's own hit test, and returns the script object of the element
// the layer reports.
ScriptingObjectPtr GUILayer_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const ScriptRecords::Vector3& position)
{
    GUILayer& layer = ScriptingObjectToObjectOrThrow<GUILayer>(self);
    return GetScriptingWrapper(layer.HitTest(Vector2f{position.x, position.y}));
}

// The record is written through a pointer rather than returned, matching the setter below, which
// takes its record by reference.
void GUITexture_INTERNAL_get_color(ScriptingObjectPtr self, ScriptRecords::Color* out)
{
    const ColorRGBAf& color = ScriptingObjectToObjectOrThrow<GUITexture>(self).GetColor();
    *out = ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

void GUITexture_INTERNAL_set_color(ScriptingObjectPtr self, const ScriptRecords::Color& value)
{
    ScriptingObjectToObjectOrThrow<GUITexture>(self).SetColor(ColorRGBAf{value.r, value.g, value.b, value.a});
}

// A null or destroyed texture resolves to null and is stored as id 0, so assigning null clears the
// reference. The element keeps an id, not a pointer.
void GUITexture_set_texture(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    GUITexture& element = ScriptingObjectToObjectOrThrow<GUITexture>(self);
    Texture* resolved = ScriptingObjectToObject<Texture>(texture);
    element.SetTexture(resolved != nullptr ? resolved->GetInstanceID() : 0);
}

void GUITexture_INTERNAL_get_vaderInset(ScriptingObjectPtr self, ScriptRecords::Rect* out)
{
    *out = FromRect(ScriptingObjectToObjectOrThrow<GUITexture>(self).GetVaderInset());
}

// The material the text draws with, made the element's own. Without a font to draw with the
// element's own stored material comes first, so that reading the property again gives the same
// material instead of another copy; then the built-in "Font.mat", and when that is missing too, a
// logged error and null.
ScriptingObjectPtr GUIText_get_material(ScriptingObjectPtr self)
{
    // Tries up to three sources in turn, each only when the one before gave null. For example, a
    // text without a font but with stored material 42 takes 42 and never reaches the built-in
    // lookup.
    GUIText& text = ScriptingObjectToObjectOrThrow<GUIText>(self);
    Darev::Material* material = text.GetMaterial();
    if (material == nullptr)
        material = DereferencePPtr<Darev::Material>(text.GetStoredMaterial());
    if (material == nullptr)
        material = Darev::LookUpBuiltinMaterial("Font.mat");
    if (material == nullptr)
    {
        LogError("GUIText.material is null: the built-in font material \"Font.mat\" could not be loaded",
                 text.GetInstanceID());
        return nullptr;
    }
    // The text is passed as owner, so that a script changing the material it gets back affects
    // this element and not others that share the source material.
    Darev::Material* own = Darev::Material::GetInstantiatedMaterial(material, &text, 0);
    if (own == nullptr)
        return nullptr;
    // Stores the id only when it differs, so reading the property changes the element at most when
    // a new copy was made. After that the stored id names the copy, and the next read without a
    // font starts from it.
    if (own->GetInstanceID() != text.GetStoredMaterial())
        text.SetMaterial(own->GetInstanceID());
    return GetScriptingWrapper(own);
}

void GUIText_set_text(ScriptingObjectPtr self, ScriptString* value)
{
    ScriptingObjectToObjectOrThrow<GUIText>(self).SetText(ScriptingStringToUTF8(value));
}

// A function can be reached from scripts only through its entry here; a new binding needs both the
// function and a line in its class's table.
const InternalCallEntry kGUIElementCalls[] = {
    BindInternalCall<InternalCalls::GUIElement::INTERNAL_CALL_HitTest>(&GUIElement_INTERNAL_CALL_HitTest),
    BindInternalCall<InternalCalls::GUIElement::GetScreenRect>(&GUIElement_GetScreenRect),
};

const InternalCallEntry kGUILayerCalls[] = {
    BindInternalCall<InternalCalls::GUILayer::INTERNAL_CALL_HitTest>(&GUILayer_INTERNAL_CALL_HitTest),
};

const InternalCallEntry kGUITextureCalls[] = {
    BindInternalCall<InternalCalls::GUITexture::INTERNAL_get_color>(&GUITexture_INTERNAL_get_color),
    BindInternalCall<InternalCalls::GUITexture::INTERNAL_set_color>(&GUITexture_INTERNAL_set_color),
    BindInternalCall<InternalCalls::GUITexture::set_texture>(&GUITexture_set_texture),
    BindInternalCall<InternalCalls::GUITexture::INTERNAL_get_vaderInset>(&GUITexture_INTERNAL_get_vaderInset),
};

const InternalCallEntry kGUITextCalls[] = {
    BindInternalCall<InternalCalls::GUIText::get_material>(&GUIText_get_material),
    BindInternalCall<InternalCalls::GUIText::set_text>(&GUIText_set_text),
};

// Stands after the four tables it refers to, since objects in one source file are initialised in
// order of declaration. The strings are the full script class names and must match them exactly.
const InternalCallGroup kGUIGroups[] = {
    {"RevazErevav.GUIElement", kGUIElementCalls},
    {"RevazErevav.GUILayer", kGUILayerCalls},
    {"RevazErevav.GUITexture", kGUITextureCalls},
    {"RevazErevav.GUIText", kGUITextCalls},
};
}

// The span does not own its groups; they have static storage and so outlive any caller.
std::span<const InternalCallGroup> GetGUIBindingGroups()
{
    return gui_bindings::kGUIGroups;
}
