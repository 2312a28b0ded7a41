// The internal calls of RevazErevav.TextGenerator: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. The engine generator lives behind the
// script object's m_Ptr; the lists and arrays hold UIVertex, UICharInfo and UILineInfo records.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::TextGenerator
{
DECLARE_INTERNAL_CALL(Init, "RevazErevav.TextGenerator::Init()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Dispose_cpp, "RevazErevav.TextGenerator::Dispose_cpp()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(
    INTERNAL_CALL_Populate_Internal_cpp,
    "RevazErevav.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(RevazErevav.TextGenerator,System.String,"
    "RevazErevav.Font,RevazErevav.Color&,System.Int32,System.Single,System.Single,RevazErevav.FontStyle,"
    "System.Boolean,System.Boolean,System.Int32,System.Int32,RevazErevav.VerticalWrapMode,"
    "RevazErevav.HorizontalWrapMode,System.Boolean,RevazErevav.TextAnchor,System.Single,System.Single,"
    "System.Single,System.Single,System.Boolean)",
    bool(ScriptObject*, ScriptString*, ScriptObject*, const ScriptRecords::Color&, int32_t, float, float, int32_t,
         bool, bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float, bool));
DECLARE_INTERNAL_CALL(get_rectExtents, "RevazErevav.TextGenerator::get_rectExtents()",
                      ScriptRecords::Rect(ScriptObject*));
DECLARE_INTERNAL_CALL(get_vertexCount, "RevazErevav.TextGenerator::get_vertexCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_characterCount, "RevazErevav.TextGenerator::get_characterCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_lineCount, "RevazErevav.TextGenerator::get_lineCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_fontSizeUsedForBestFit, "RevazErevav.TextGenerator::get_fontSizeUsedForBestFit()",
                      int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(GetVerticesInternal, "RevazErevav.TextGenerator::GetVerticesInternal(System.Object)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetCharactersInternal, "RevazErevav.TextGenerator::GetCharactersInternal(System.Object)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetLinesInternal, "RevazErevav.TextGenerator::GetLinesInternal(System.Object)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetVerticesArray, "RevazErevav.TextGenerator::GetVerticesArray()", ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(GetCharactersArray, "RevazErevav.TextGenerator::GetCharactersArray()",
                      ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(GetLinesArray, "RevazErevav.TextGenerator::GetLinesArray()", ScriptArray*(ScriptObject*));
}
