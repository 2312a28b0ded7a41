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
    int32_t maxHearts;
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
