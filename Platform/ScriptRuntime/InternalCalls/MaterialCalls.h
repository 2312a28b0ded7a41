// The internal calls of RevazErevav.Material: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. Properties go by shader property id,
// except the texture offsets and scales, which go by name.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Material
{
DECLARE_INTERNAL_CALL(Internal_CreateWithShader,
                      "RevazErevav.Material::Internal_CreateWithShader(RevazErevav.Material,RevazErevav.Shader)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_CreateWithMaterial,
                      "RevazErevav.Material::Internal_CreateWithMaterial(RevazErevav.Material,RevazErevav.Material)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(get_shader, "RevazErevav.Material::get_shader()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_shader, "RevazErevav.Material::set_shader(RevazErevav.Shader)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SetColor,
                      "RevazErevav.Material::INTERNAL_CALL_SetColor(RevazErevav.Material,System.Int32,RevazErevav.Color&)",
                      void(ScriptObject*, int32_t, const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(GetColor, "RevazErevav.Material::GetColor(System.Int32)",
                      ScriptRecords::Color(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(SetTexture, "RevazErevav.Material::SetTexture(System.Int32,RevazErevav.Texture)",
                      void(ScriptObject*, int32_t, ScriptObject*));
DECLARE_INTERNAL_CALL(GetTexture, "RevazErevav.Material::GetTexture(System.Int32)",
                      ScriptObject*(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(
    INTERNAL_CALL_SetTextureOffset,
    "RevazErevav.Material::INTERNAL_CALL_SetTextureOffset(RevazErevav.Material,System.String,RevazErevav.Vector2&)",
    void(ScriptObject*, ScriptString*, const ScriptRecords::Vector2&));
DECLARE_INTERNAL_CALL(
    INTERNAL_CALL_SetTextureScale,
    "RevazErevav.Material::INTERNAL_CALL_SetTextureScale(RevazErevav.Material,System.String,RevazErevav.Vector2&)",
    void(ScriptObject*, ScriptString*, const ScriptRecords::Vector2&));
DECLARE_INTERNAL_CALL(SetFloat, "RevazErevav.Material::SetFloat(System.Int32,System.Single)",
                      void(ScriptObject*, int32_t, float));
DECLARE_INTERNAL_CALL(GetFloat, "RevazErevav.Material::GetFloat(System.Int32)", float(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(HasProperty, "RevazErevav.Material::HasProperty(System.Int32)", bool(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_renderQueue, "RevazErevav.Material::get_renderQueue()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_renderQueue, "RevazErevav.Material::set_renderQueue(System.Int32)",
                      void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(CopyPropertiesFromMaterial,
                      "RevazErevav.Material::CopyPropertiesFromMaterial(RevazErevav.Material)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(EnableKeyword, "RevazErevav.Material::EnableKeyword(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_shaderKeywords, "RevazErevav.Material::get_shaderKeywords()", ScriptArray*(ScriptObject*));
}
