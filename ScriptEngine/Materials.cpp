// Members of Shader and Material.
#include "ScriptEngine/Materials.h"

#include "Platform/ScriptRuntime/InternalCalls/MaterialCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ShaderCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// Carries the Shader and Material members over to the engine and registers them for scripts. Most
// property access works by id: the name forms, inline in the class, look the id up with
// Shader::PropertyToID and call the id form. Texture offset and scale are the exception and send
// the name itself. The main colour and texture members reuse these routes with a fixed property
// name. The constructors taking a shader or a material hand the new object to the engine to be set
// up.
ScriptString* MainColorName()
{
    return ScriptRuntime::StringNewUTF8("_Color");
}

// Asks for the string on each use and keeps no pointer, so no static variable here refers to a
// script object.
ScriptString* MainTextureName()
{
    return ScriptRuntime::StringNewUTF8("_MainTex");
}
}

SCRIPT_MEMBERS(Shader)
{
    SCRIPT_METHOD(Find);
    SCRIPT_METHOD(PropertyToID);
}

Shader* Shader::Find(ScriptString* name)
{
    // The second template argument makes FromResult give the object as a Shader*. Null passes
    // through the conversion unchanged, so callers have to test for it.
    return CallEngine<InternalCalls::Shader::Find, Shader*>(name);
}

int32_t Shader::PropertyToID(ScriptString* name)
{
    // The id is not cached on this side, so each name form repeats this lookup. Code that sets one
    // property often can look the id up once and use the id overloads.
    return CallEngine<InternalCalls::Shader::PropertyToID>(name);
}

SCRIPT_MEMBERS(Material)
{
    using ById = int32_t;
    using ByName = ScriptString*;
    SCRIPT_METHOD(get_shader);
    SCRIPT_METHOD(set_shader);
    // An overloaded member has no single address, so each cast picks one form by its signature,
    // and both are registered under one script name. SCRIPT_METHOD is used for the names with a
    // single form.
    builder.Method<static_cast<void (Material::*)(ById, Color)>(&Material::SetColor)>("SetColor");
    builder.Method<static_cast<void (Material::*)(ByName, Color)>(&Material::SetColor)>("SetColor");
    builder.Method<static_cast<void (Material::*)(ById, Vector4)>(&Material::SetVector)>("SetVector");
    builder.Method<static_cast<void (Material::*)(ByName, Vector4)>(&Material::SetVector)>("SetVector");
    builder.Method<static_cast<Color (Material::*)(ById)>(&Material::GetColor)>("GetColor");
    builder.Method<static_cast<Color (Material::*)(ByName)>(&Material::GetColor)>("GetColor");
    builder.Method<static_cast<void (Material::*)(ById, Texture*)>(&Material::SetTexture)>("SetTexture");
    builder.Method<static_cast<void (Material::*)(ByName, Texture*)>(&Material::SetTexture)>("SetTexture");
    builder.Method<static_cast<Texture* (Material::*)(ById)>(&Material::GetTexture)>("GetTexture");
    builder.Method<static_cast<Texture* (Material::*)(ByName)>(&Material::GetTexture)>("GetTexture");
    builder.Method<static_cast<void (Material::*)(ById, float)>(&Material::SetFloat)>("SetFloat");
    builder.Method<static_cast<void (Material::*)(ByName, float)>(&Material::SetFloat)>("SetFloat");
    // Takes a name only and travels as a float through SetFloat. Whole numbers are exact up to
    // 16777216; 16777217 arrives as 16777216.
    SCRIPT_METHOD(SetInt);
    builder.Method<static_cast<float (Material::*)(ById)>(&Material::GetFloat)>("GetFloat");
    builder.Method<static_cast<float (Material::*)(ByName)>(&Material::GetFloat)>("GetFloat");
    builder.Method<static_cast<bool (Material::*)(ById)>(&Material::HasProperty)>("HasProperty");
    builder.Method<static_cast<bool (Material::*)(ByName)>(&Material::HasProperty)>("HasProperty");
    SCRIPT_METHOD(SetTextureOffset);
    SCRIPT_METHOD(SetTextureScale);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(get_mainTexture);
    SCRIPT_METHOD(set_mainTexture);
    SCRIPT_METHOD(set_mainTextureOffset);
    SCRIPT_METHOD(set_mainTextureScale);
    SCRIPT_METHOD(get_renderQueue);
    SCRIPT_METHOD(set_renderQueue);
    SCRIPT_METHOD(CopyPropertiesFromMaterial);
    SCRIPT_METHOD(EnableKeyword);
    SCRIPT_METHOD(get_shaderKeywords);
    // These five are marked private in the registration although they are public in the C++ class.
    SCRIPT_METHOD(INTERNAL_CALL_SetColor).Private();
    SCRIPT_METHOD(INTERNAL_CALL_SetTextureOffset).Private();
    SCRIPT_METHOD(INTERNAL_CALL_SetTextureScale).Private();
    SCRIPT_METHOD(Internal_CreateWithShader).Private();
    SCRIPT_METHOD(Internal_CreateWithMaterial).Private();
}

Material::Material(Shader* shader)
{
    // Passes the object itself and gets nothing back, so the engine works on this instance. The
    // defaulted constructor makes no such call.
    Internal_CreateWithShader(this, shader);
}

Material::Material(Material* source)
{
    // The pointer type alone separates this constructor from the one taking a shader, so a bare
    // nullptr is ambiguous and has to be cast.
    Internal_CreateWithMaterial(this, source);
}

void Material::Internal_CreateWithShader(Material* self, Shader* shader)
{
    CallEngine<InternalCalls::Material::Internal_CreateWithShader>(self, shader);
}

void Material::Internal_CreateWithMaterial(Material* self, Material* source)
{
    CallEngine<InternalCalls::Material::Internal_CreateWithMaterial>(self, source);
}

Shader* Material::get_shader()
{
    return CallEngine<InternalCalls::Material::get_shader, Shader*>(this);
}

void Material::set_shader(Shader* value)
{
    CallEngine<InternalCalls::Material::set_shader>(this, value);
}

// SetColor and SetVector in all their forms end here, and so does set_color. A vector (1, 0, 0.5,
// 1) arrives as r 1, g 0, b 0.5, a 1.
void Material::INTERNAL_CALL_SetColor(Material* self, int32_t nameID, const Color& color)
{
    CallEngine<InternalCalls::Material::INTERNAL_CALL_SetColor>(self, nameID, color);
}

Color Material::GetColor(int32_t nameID)
{
    return CallEngine<InternalCalls::Material::GetColor, Color>(this, nameID);
}

void Material::SetTexture(int32_t nameID, Texture* texture)
{
    CallEngine<InternalCalls::Material::SetTexture>(this, nameID, texture);
}

Texture* Material::GetTexture(int32_t nameID)
{
    return CallEngine<InternalCalls::Material::GetTexture, Texture*>(this, nameID);
}

void Material::SetFloat(int32_t nameID, float value)
{
    CallEngine<InternalCalls::Material::SetFloat>(this, nameID, value);
}

// The class has no integer getter, so a number stored with SetInt is read back as a float here.
float Material::GetFloat(int32_t nameID)
{
    return CallEngine<InternalCalls::Material::GetFloat>(this, nameID);
}

bool Material::HasProperty(int32_t nameID)
{
    return CallEngine<InternalCalls::Material::HasProperty>(this, nameID);
}

void Material::INTERNAL_CALL_SetTextureOffset(Material* self, ScriptString* name, const Vector2& offset)
{
    CallEngine<InternalCalls::Material::INTERNAL_CALL_SetTextureOffset>(self, name, offset);
}

void Material::INTERNAL_CALL_SetTextureScale(Material* self, ScriptString* name, const Vector2& scale)
{
    CallEngine<InternalCalls::Material::INTERNAL_CALL_SetTextureScale>(self, name, scale);
}

Color Material::get_color()
{
    // Picks the name overload, so one read makes a string, looks up its id and then fetches the
    // colour by that id.
    return GetColor(MainColorName());
}

void Material::set_color(Color value)
{
    SetColor(MainColorName(), value);
}

Texture* Material::get_mainTexture()
{
    return GetTexture(MainTextureName());
}

void Material::set_mainTexture(Texture* value)
{
    SetTexture(MainTextureName(), value);
}

void Material::set_mainTextureOffset(Vector2 value)
{
    // Goes directly to the internal form that SetTextureOffset also uses; no id lookup takes
    // place.
    INTERNAL_CALL_SetTextureOffset(this, MainTextureName(), value);
}

void Material::set_mainTextureScale(Vector2 value)
{
    INTERNAL_CALL_SetTextureScale(this, MainTextureName(), value);
}

int32_t Material::get_renderQueue()
{
    return CallEngine<InternalCalls::Material::get_renderQueue>(this);
}

void Material::set_renderQueue(int32_t value)
{
    // A negative value removes the custom queue in effect: after setting -1, get_renderQueue
    // answers the shader's queue and not -1.
    CallEngine<InternalCalls::Material::set_renderQueue>(this, value);
}

void Material::CopyPropertiesFromMaterial(Material* other)
{
    CallEngine<InternalCalls::Material::CopyPropertiesFromMaterial>(this, other);
}

void Material::EnableKeyword(ScriptString* keyword)
{
    CallEngine<InternalCalls::Material::EnableKeyword>(this, keyword);
}

ScriptArrayOf<ScriptString*>* Material::get_shaderKeywords()
{
    // Naming the typed array as the result lets FromResult wrap a plain ScriptArray* with View
    // instead of casting the pointer.
    return CallEngine<InternalCalls::Material::get_shaderKeywords, ScriptArrayOf<ScriptString*>*>(this);
}
}
