// The internal calls of RevazErevav.Sprites.DataUtility (a sprite's texture coordinates, padding
// and smallest size): lookup names and signatures, shared by the engine's bindings and the
// script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::DataUtility
{
DECLARE_INTERNAL_CALL(GetInnerUV, "RevazErevav.Sprites.DataUtility::GetInnerUV(RevazErevav.Sprite)",
                      ScriptRecords::Vector4(ScriptObject*));
DECLARE_INTERNAL_CALL(GetOuterUV, "RevazErevav.Sprites.DataUtility::GetOuterUV(RevazErevav.Sprite)",
                      ScriptRecords::Vector4(ScriptObject*));
DECLARE_INTERNAL_CALL(GetPadding, "RevazErevav.Sprites.DataUtility::GetPadding(RevazErevav.Sprite)",
                      ScriptRecords::Vector4(ScriptObject*));
DECLARE_INTERNAL_CALL(
    Internal_GetMinSize,
    "RevazErevav.Sprites.DataUtility::Internal_GetMinSize(RevazErevav.Sprite,RevazErevav.Vector2&)",
    void(ScriptObject*, ScriptRecords::Vector2*));
}
