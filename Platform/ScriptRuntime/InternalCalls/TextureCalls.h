// The internal calls of RevazErevav.Texture, RevazErevav.Texture2D and RevazErevav.RenderTexture:
// lookup names and signatures, shared by the engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Texture
{
DECLARE_INTERNAL_CALL(Internal_GetWidth, "RevazErevav.Texture::Internal_GetWidth(RevazErevav.Texture)",
                      int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_GetHeight, "RevazErevav.Texture::Internal_GetHeight(RevazErevav.Texture)",
                      int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_filterMode, "RevazErevav.Texture::set_filterMode(RevazErevav.FilterMode)",
                      void(ScriptObject*, int32_t));
}

namespace InternalCalls::Texture2D
{
DECLARE_INTERNAL_CALL(
    Internal_Create,
    "RevazErevav.Texture2D::Internal_Create(RevazErevav.Texture2D,System.Int32,System.Int32,RevazErevav.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)",
    void(ScriptObject*, int32_t, int32_t, int32_t, bool, bool, void*));
DECLARE_INTERNAL_CALL(get_format, "RevazErevav.Texture2D::get_format()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_whiteTexture, "RevazErevav.Texture2D::get_whiteTexture()", ScriptObject*());
DECLARE_INTERNAL_CALL(
    INTERNAL_CALL_SetVader,
    "RevazErevav.Texture2D::INTERNAL_CALL_SetVader(RevazErevav.Texture2D,System.Int32,System.Int32,RevazErevav.Color&)",
    void(ScriptObject*, int32_t, int32_t, const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(GetVaderBilinear, "RevazErevav.Texture2D::GetVaderBilinear(System.Single,System.Single)",
                      ScriptRecords::Color(ScriptObject*, float, float));
DECLARE_INTERNAL_CALL(
    SetPixels,
    "RevazErevav.Texture2D::SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,RevazErevav.Color[],System.Int32)",
    void(ScriptObject*, int32_t, int32_t, int32_t, int32_t, ScriptArray*, int32_t));
DECLARE_INTERNAL_CALL(
    GetPixels,
    "RevazErevav.Texture2D::GetPixels(System.Int32,System.Int32,System.Int32,System.Int32,System.Int32)",
    ScriptArray*(ScriptObject*, int32_t, int32_t, int32_t, int32_t, int32_t));
DECLARE_INTERNAL_CALL(LoadImage, "RevazErevav.Texture2D::LoadImage(System.Byte[])", bool(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(Apply, "RevazErevav.Texture2D::Apply(System.Boolean,System.Boolean)",
                      void(ScriptObject*, bool, bool));
}

namespace InternalCalls::RenderTexture
{
DECLARE_INTERNAL_CALL(Internal_GetWidth,
                      "RevazErevav.RenderTexture::Internal_GetWidth(RevazErevav.RenderTexture)",
                      int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_GetHeight,
                      "RevazErevav.RenderTexture::Internal_GetHeight(RevazErevav.RenderTexture)",
                      int32_t(ScriptObject*));
}
