// The internal calls of RevazErevav.Sprite (its rectangles, border, scale and texture): lookup
// names and signatures, shared by the engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Sprite
{
DECLARE_INTERNAL_CALL(get_rect, "RevazErevav.Sprite::get_rect()", ScriptRecords::Rect(ScriptObject*));
DECLARE_INTERNAL_CALL(get_pixelsPerUnit, "RevazErevav.Sprite::get_pixelsPerUnit()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_texture, "RevazErevav.Sprite::get_texture()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_textureRect, "RevazErevav.Sprite::get_textureRect()", ScriptRecords::Rect(ScriptObject*));
DECLARE_INTERNAL_CALL(
    Internal_GetTextureRectOffset,
    "RevazErevav.Sprite::Internal_GetTextureRectOffset(RevazErevav.Sprite,RevazErevav.Vector2&)",
    void(ScriptObject*, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(get_border, "RevazErevav.Sprite::get_border()", ScriptRecords::Vector4(ScriptObject*));
}
