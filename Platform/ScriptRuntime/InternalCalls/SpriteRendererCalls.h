// The internal calls of RevazErevav.SpriteRenderer (its sprite and tint): lookup names and
// signatures, shared by the engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::SpriteRenderer
{
DECLARE_INTERNAL_CALL(SetSprite_INTERNAL, "RevazErevav.SpriteRenderer::SetSprite_INTERNAL(RevazErevav.Sprite)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_get_color, "RevazErevav.SpriteRenderer::INTERNAL_get_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_color, "RevazErevav.SpriteRenderer::INTERNAL_set_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
}
