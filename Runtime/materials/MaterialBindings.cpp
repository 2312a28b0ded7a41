/*
 * Lets scripts create, read and change materials and look shaders up by name. The functions
 * convert managed wrappers, strings and value records to native references, property ids and
 * engine types, call Material or the script mapper, and convert the answer back. Receivers go
 * through Self, which throws when there is no native material behind the wrapper, while optional
 * arguments such as a shader or texture may be null. The tables at the end pair the functions with
 * their declared calls and leave the file as one span of groups.
 */
#include "Runtime/materials/MaterialBindings.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/MaterialCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ShaderCalls.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/shaders/bindings/ShaderPropertyBindings.h"
#include "Runtime/textures/Texture.h"

namespace material_bindings
{
using Darev::Material;

// The result is a reference, so callers use it without a null test; a wrapper that has no native
// Material ends the call with a script exception instead.
Material& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Material>(self);
}

// RevazErevav.Shader

ScriptingObjectPtr Shader_Find(ScriptString* name)
{
    // The mapper pointer is null until the global managers are loaded, so a lookup made that early
    // answers null to the script rather than dereferencing it.
    const ScriptMapper* mapper = GetScriptMapperPtr();
    if (mapper == nullptr)
        return nullptr;
    return GetScriptingWrapper(mapper->FindShader(ScriptingStringToUTF8(name)));
}

// RevazErevav.Material

void Material_Internal_CreateWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    // The shader is converted before anything is created: if that throws, no material has been
    // made and self is still unbound. The 0 means no hide flags.
    Material* material = Material::CreateMaterial(ScriptingObjectToObjectOrThrow<Shader>(shader), 0);
    // The managed object already exists when its constructor calls in here. Binding ties the new
    // native material to it, which is what later calls through Self rely on.
    BindScriptingWrapper(self, material);
}

// Same order as creation from a shader: the source must convert first, then the copy is made and
// bound to self.
void Material_Internal_CreateWithMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source)
{
    Material* material = Material::CreateMaterialCopy(ScriptingObjectToObjectOrThrow<Material>(source), 0);
    BindScriptingWrapper(self, material);
}

ScriptingObjectPtr Material_get_shader(ScriptingObjectPtr self)
{
    // GetShader substitutes the internal error shader when the material's own does not resolve, so
    // a script can read back a shader it did not assign.
    return GetScriptingWrapper(Self(self).GetShader());
}

void Material_set_shader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    // The shader uses the conversion that does not throw, so null is a valid argument: it clears
    // the material's reference and leaves its property sheet in place.
    Self(self).SetShader(ScriptingObjectToObject<Shader>(shader));
}

void Material_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, int32_t id, const ScriptRecords::Color& color)
{
    Self(self).SetColor(id, ColorRGBAf{color.r, color.g, color.b, color.a});
}

ScriptRecords::Color Material_GetColor(ScriptingObjectPtr self, int32_t id)
{
    const ColorRGBAf color = Self(self).GetColor(id);
    return ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

void Material_SetTexture(ScriptingObjectPtr self, int32_t id, ScriptingObjectPtr texture)
{
    // A null texture is passed on to SetTexture as a null pointer; a receiver without a material
    // still throws.
    Self(self).SetTexture(id, ScriptingObjectToObject<Texture>(texture));
}

ScriptingObjectPtr Material_GetTexture(ScriptingObjectPtr self, int32_t id)
{
    return GetScriptingWrapper(Self(self).GetTexture(id));
}

void Material_INTERNAL_CALL_SetTextureOffset(ScriptingObjectPtr self, ScriptString* name,
                                             const ScriptRecords::Vector2& offset)
{
    // Resolved before the name is turned into a property id, so a bad receiver throws before any
    // name lookup. Offsets and scales arrive by name, unlike the other values, which arrive by id.
    Material& material = Self(self);
    material.SetTextureOffset(ScriptingStringToPropertyID(name), offset.x, offset.y);
}

void Material_INTERNAL_CALL_SetTextureScale(ScriptingObjectPtr self, ScriptString* name,
                                            const ScriptRecords::Vector2& scale)
{
    Material& material = Self(self);
    material.SetTextureScale(ScriptingStringToPropertyID(name), scale.x, scale.y);
}

void Material_SetFloat(ScriptingObjectPtr self, int32_t id, float value)
{
    Self(self).SetFloat(id, value);
}

float Material_GetFloat(ScriptingObjectPtr self, int32_t id)
{
    return Self(self).GetFloat(id);
}

bool Material_HasProperty(ScriptingObjectPtr self, int32_t id)
{
    return Self(self).HasProperty(id);
}

int32_t Material_get_renderQueue(ScriptingObjectPtr self)
{
    // Reads the effective queue, not the stored one: after a script sets -1, this returns the
    // shader's queue.
    return Self(self).GetActualRenderQueue();
}

void Material_set_renderQueue(ScriptingObjectPtr self, int32_t queue)
{
    Material& material = Self(self);
    // Compared with the custom queue, not with what the getter returns. With a custom queue of -1
    // and a shader queue of 2000, setting 2000 still stores 2000, and the material then stops
    // following its shader's queue.
    if (material.GetCustomRenderQueue() != queue)
        material.SetCustomRenderQueue(queue);
}

// The source is checked first: a null source is only logged, whatever the receiver.
void Material_CopyPropertiesFromMaterial(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    Material* source = ScriptingObjectToObject<Material>(other);
    if (source == nullptr)
    {
        LogError("Trying to copy properties from null material.");
        return;
    }
    Self(self).CopyPropertiesFromMaterial(*source);
}

void Material_EnableKeyword(ScriptingObjectPtr self, ScriptString* keyword)
{
    Self(self).EnableKeyword(ScriptingStringToUTF8(keyword));
}

ScriptArray* Material_get_shaderKeywords(ScriptingObjectPtr self)
{
    const std::vector<std::string>& keywords = Self(self).GetShaderKeywords();
    // The elements are string references, hence the pointer element size. A material without
    // keywords gives an array of length 0, not null.
    ScriptArray* array = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().systemString,
                                           sizeof(ScriptingObjectPtr), static_cast<int32_t>(keywords.size()));
    for (size_t i = 0; i < keywords.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i),
                                ScriptingStringNewWithLength(keywords[i].data(), keywords[i].size()));
    return array;
}

// A function can be reached from script through these tables alone, so a new binding needs its row
// here as well as its body.
const InternalCallEntry kShaderCalls[] = {
    BindInternalCall<InternalCalls::Shader::Find>(&Shader_Find),
};

const InternalCallEntry kMaterialCalls[] = {
    BindInternalCall<InternalCalls::Material::Internal_CreateWithShader>(&Material_Internal_CreateWithShader),
    BindInternalCall<InternalCalls::Material::Internal_CreateWithMaterial>(&Material_Internal_CreateWithMaterial),
    BindInternalCall<InternalCalls::Material::get_shader>(&Material_get_shader),
    BindInternalCall<InternalCalls::Material::set_shader>(&Material_set_shader),
    BindInternalCall<InternalCalls::Material::INTERNAL_CALL_SetColor>(&Material_INTERNAL_CALL_SetColor),
    BindInternalCall<InternalCalls::Material::GetColor>(&Material_GetColor),
    BindInternalCall<InternalCalls::Material::SetTexture>(&Material_SetTexture),
    BindInternalCall<InternalCalls::Material::GetTexture>(&Material_GetTexture),
    BindInternalCall<InternalCalls::Material::INTERNAL_CALL_SetTextureOffset>(&Material_INTERNAL_CALL_SetTextureOffset),
    BindInternalCall<InternalCalls::Material::INTERNAL_CALL_SetTextureScale>(&Material_INTERNAL_CALL_SetTextureScale),
    BindInternalCall<InternalCalls::Material::SetFloat>(&Material_SetFloat),
    BindInternalCall<InternalCalls::Material::GetFloat>(&Material_GetFloat),
    BindInternalCall<InternalCalls::Material::HasProperty>(&Material_HasProperty),
    BindInternalCall<InternalCalls::Material::get_renderQueue>(&Material_get_renderQueue),
    BindInternalCall<InternalCalls::Material::set_renderQueue>(&Material_set_renderQueue),
    BindInternalCall<InternalCalls::Material::CopyPropertiesFromMaterial>(&Material_CopyPropertiesFromMaterial),
    BindInternalCall<InternalCalls::Material::EnableKeyword>(&Material_EnableKeyword),
    BindInternalCall<InternalCalls::Material::get_shaderKeywords>(&Material_get_shaderKeywords),
};

// The string is the script class that the calls of the row belong to.
const InternalCallGroup kMaterialBindingGroups[] = {
    {"RevazErevav.Material", kMaterialCalls},
    {"RevazErevav.Shader", kShaderCalls},
};
}

// The span views an array with static storage, so it stays valid for the whole run and the caller
// frees nothing.
std::span<const InternalCallGroup> GetMaterialBindingGroups()
{
    return material_bindings::kMaterialBindingGroups;
}
