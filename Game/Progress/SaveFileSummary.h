// The summary of a save slot the file select shows without loading the slot.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
struct SaveFileSummary
{
    SCRIPT_STRUCT(SaveFileSummary, kGameAssemblyName, "Corvane.Speck", "SaveFileSummary")
public:
    bool empty;
    int32_t index;
    ScriptString* currentLevel;
    int32_t villagersSaved;
    int32_t pixels;
    // 3 and the heart pieces: the first form's hearts. The slot shows the saved form's instead
    // (`form` and `heartPieces` counted as the level counts them), which is what loading gives.
    int32_t maxHearts;
    // The saved hero's form ("tobbinData"'s level; 1 when the file has none) and heart pieces.
    int32_t form;
    int32_t heartPieces;
    int32_t zone;
    int32_t level;
    ScriptString* zoneName;
    // The slot's file exists but could not be read: the slot is shown as empty.
    bool damaged;
    // The file's "currentLevelId": the level the slot stands on, as the world map shows it (null
    // when the file names none).
    ScriptString* currentLevelId;
};
}
