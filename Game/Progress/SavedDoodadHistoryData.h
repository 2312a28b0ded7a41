// The use history save part, kept in memory only.
#pragma once

#include "Game/Progress/DoodadData.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/ISaveable.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
using DoodadHistoryMap = System::Collections::Generic::Dictionary<ScriptString*, DoodadData*>;

class SavedDoodadHistoryData : public ScriptObject, public virtual DoodadHistoryData, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SavedDoodadHistoryData, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "SavedDoodadHistoryData")
public:
    SavedDoodadHistoryData() : m_doodadHistory(ScriptNew<DoodadHistoryMap>()) {}
    void RecordUse(ScriptString* doodadId) override;
    bool HasBeenUsed(ScriptString* doodadId) override;
    int64_t GetLastUseTime(ScriptString* doodadId) override;
    DoodadHistoryMap* get_doodadHistory() const { return m_doodadHistory; }
    // The local date and time in 100-nanosecond ticks since 1 January of year 1.
    static int64_t LocalTicksNow();
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    DoodadHistoryMap* m_doodadHistory = nullptr;
};
}
