// The internal calls of RevazErevav.Font: lookup names and signatures, shared by the engine's
// bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Font
{
DECLARE_INTERNAL_CALL(get_material, "RevazErevav.Font::get_material()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(HasCharacter, "RevazErevav.Font::HasCharacter(System.Char)", bool(ScriptObject*, char16_t));
DECLARE_INTERNAL_CALL(get_fontNames, "RevazErevav.Font::get_fontNames()", ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(RequestCharactersInTexture,
                      "RevazErevav.Font::RequestCharactersInTexture(System.String,System.Int32,RevazErevav.FontStyle)",
                      void(ScriptObject*, ScriptString*, int32_t, int32_t));
DECLARE_INTERNAL_CALL(
    GetCharacterInfo,
    "RevazErevav.Font::GetCharacterInfo(System.Char,RevazErevav.CharacterInfo&,System.Int32,RevazErevav.FontStyle)",
    bool(ScriptObject*, char16_t, ScriptRecords::CharacterInfo*, int32_t, int32_t));
DECLARE_INTERNAL_CALL(get_dynamic, "RevazErevav.Font::get_dynamic()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_fontSize, "RevazErevav.Font::get_fontSize()", int32_t(ScriptObject*));
}
