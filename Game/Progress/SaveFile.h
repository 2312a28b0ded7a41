// The save file of one slot: the container of its seven members in their saved order, its
// compact JSON text and the reading of it, and the summary the file select shows without loading
// the slot. Reading is strict about JSON types: a document that is no object, or a member of the
// wrong type, is refused with its reason.
#pragma once

#include <string>
#include <string_view>

#include "Game/Progress/LevelRecords.h"
#include "Game/Progress/SaveParts.h"

namespace Corvane::Speck
{
// Members the document lacks stay null.
class SaveDataContainer : public ScriptObject
{
    SCRIPT_CLASS(SaveDataContainer, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SaveDataContainer")
public:
    LevelRecordMap* savedLevelRecords = nullptr;
    ScriptString* currentLevelId = nullptr;
    IdList* repairedBuildings = nullptr;
    ItemQuantities* inventory = nullptr;
    TobbinData* tobbinData = nullptr;
    IdList* keyActionSavedKeys = nullptr;
    GameStatsService* gameStats = nullptr;
};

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
};

namespace SaveFile
{
// The compact document, members in declaration order, maps in their order, null as null.
std::string Write(SaveDataContainer* container);
// The container of a document; null with the reason when it is no valid save document.
SaveDataContainer* Read(std::string_view text, std::string* reason);
// The summary of a read document for slot `index`.
SaveFileSummary Summarize(SaveDataContainer* container, int32_t index);
// The shortest text of the float that reads back as the same float, with ".0" on whole values.
std::string FloatText(float value);
}
}
