// Members of GUIElement, GUILayer, GUITexture and GUIText.
#include "ScriptEngine/GUIElements.h"

#include "Platform/ScriptRuntime/InternalCalls/GUIElementCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUILayerCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUITextCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUITextureCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(GUIElement)
{
    using HitTestWithCamera = bool (GUIElement::*)(Vector3, Camera*);
    using HitTestOfWindow = bool (GUIElement::*)(Vector3);
    using ScreenRectOfCamera = Rect (GUIElement::*)(Camera*);
    using ScreenRectOfWindow = Rect (GUIElement::*)();
    // HitTest has two overloads, so its bare address is ambiguous. The cast to a member pointer
    // type picks the one with a camera, and both are published under the same script name, told
    // apart by their parameters.
    builder.Method<static_cast<HitTestWithCamera>(&GUIElement::HitTest)>("HitTest");
    builder.Method<static_cast<HitTestOfWindow>(&GUIElement::HitTest)>("HitTest");
    // GetScreenRect needs the same casts: the Rect result is common to both forms, and only the
    // Camera* parameter separates them.
    builder.Method<static_cast<ScreenRectOfCamera>(&GUIElement::GetScreenRect)>("GetScreenRect");
    builder.Method<static_cast<ScreenRectOfWindow>(&GUIElement::GetScreenRect)>("GetScreenRect");
    SCRIPT_METHOD(INTERNAL_CALL_HitTest);
}

// The form without arguments ends here too, with a null camera.
Rect GUIElement::GetScreenRect(Camera* camera)
{
    return CallEngine<InternalCalls::GUIElement::GetScreenRect, Rect>(this, camera);
}

// Both HitTest forms arrive here, the one without a camera passing null. The object comes as an
// explicit self because the function is static, and screenPosition refers to the by-value
// parameter of HitTest, so it is good only until this call returns.
bool GUIElement::INTERNAL_CALL_HitTest(GUIElement* self, const Vector3& screenPosition, Camera* camera)
{
    return CallEngine<InternalCalls::GUIElement::INTERNAL_CALL_HitTest>(self, screenPosition, camera);
}

SCRIPT_MEMBERS(GUILayer)
{
    SCRIPT_METHOD(HitTest);
    SCRIPT_METHOD(INTERNAL_CALL_HitTest);
}

GUIElement* GUILayer::INTERNAL_CALL_HitTest(GUILayer* self, const Vector3& screenPosition)
{
    return CallEngine<InternalCalls::GUILayer::INTERNAL_CALL_HitTest, GUIElement*>(self, screenPosition);
}

SCRIPT_MEMBERS(GUITexture)
{
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(set_texture);
    SCRIPT_METHOD(get_vaderInset);
}

// The colour comes back through a pointer rather than as a result: the local is value-initialised,
// the engine call receives its address, and the local is then returned by copy.
Color GUITexture::get_color()
{
    Color value{};
    CallEngine<InternalCalls::GUITexture::INTERNAL_get_color>(this, &value);
    return value;
}

void GUITexture::set_color(Color value) { CallEngine<InternalCalls::GUITexture::INTERNAL_set_color>(this, value); }
void GUITexture::set_texture(Texture* value) { CallEngine<InternalCalls::GUITexture::set_texture>(this, value); }

// Works as get_color does, with a Rect as the record behind the pointer.
Rect GUITexture::get_vaderInset()
{
    Rect value{};
    CallEngine<InternalCalls::GUITexture::INTERNAL_get_vaderInset>(this, &value);
    return value;
}

SCRIPT_MEMBERS(GUIText)
{
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(set_text);
}

Material* GUIText::get_material() { return CallEngine<InternalCalls::GUIText::get_material, Material*>(this); }
void GUIText::set_text(ScriptString* value) { CallEngine<InternalCalls::GUIText::set_text>(this, value); }
}
