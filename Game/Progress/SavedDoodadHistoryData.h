// The use history save part, kept in memory only.
#pragma once

#include "Game/Progress/DoodadData.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/JsonSerializable.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
using DoodadHistoryMap = System::Collections::Generic::Dictionary<ScriptString*, DoodadData*>;

class SavedDoodadHistoryData : public ScriptObject,
                               public virtual DoodadHistoryData,
                               public virtual ISaveable,
                               public virtual JsonSerializable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SavedDoodadHistoryData, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "SavedDoodadHistoryData")
public:
    SavedDoodadHistoryData() : m_doodadHistory(ScriptNew<DoodadHistoryMap>()) {}
    void RecordUse(ScriptString* doodadId) override;
    bool HasBeenUsed(ScriptString* doodadId) override;
    int64_t GetLastUseTime(ScriptString* doodadId) override;
    DoodadHistoryMap* get_doodadHistory() const { return m_doodadHistory; }
    // The map as one compact JSON object: doodad id to {"hasBeenUsedAtLeastOnce", "timeLastUsed"}.
    // Kept for old callers: the save service writes the save parts itself.
    ScriptString* ToJson() override;
    // The map read from such an object (missing members stay false and 0, unknown ones are
    // ignored). Text that is no such object logs why and keeps the map as it was.
    void LoadJson(ScriptString* jsonData) override;
    // The local date and time in 100-nanosecond ticks since 1 January of year 1.
    static int64_t LocalTicksNow();
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    DoodadHistoryMap* m_doodadHistory = nullptr;
};
}
