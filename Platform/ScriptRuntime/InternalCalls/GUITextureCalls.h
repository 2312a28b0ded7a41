// The internal calls of RevazErevav.GUITexture: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUITexture
{
DECLARE_INTERNAL_CALL(INTERNAL_get_color, "RevazErevav.GUITexture::INTERNAL_get_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_color, "RevazErevav.GUITexture::INTERNAL_set_color(RevazErevav.Color&)",
                      void(ScriptObject*, const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(set_texture, "RevazErevav.GUITexture::set_texture(RevazErevav.Texture)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_get_vaderInset, "RevazErevav.GUITexture::INTERNAL_get_vaderInset(RevazErevav.Rect&)",
                      void(ScriptObject*, ScriptRecords::Rect*));
}
