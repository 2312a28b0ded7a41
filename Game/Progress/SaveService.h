// SaveService: the progress of the slot in play as ten save parts looked up by type, loaded from
// and saved to the slot's file (Documents/save<i>.txt), with copying, deleting and summaries of
// slots. Writes go through a temporary file renamed over the slot. A slot file that cannot be
// read is reported, left untouched and played as a slot without a file; nothing is saved over it
// until the player has chosen to start the slot over (AcceptUnreadableSlot), and then the first
// save keeps it aside as "save<i>.txt.damaged" (so does a copy onto it).
#pragma once

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/SaveDataContainer.h"
#include "Game/Progress/SaveFileSummary.h"

namespace Corvane::Speck
{
struct Wallet;
struct DoodadHistoryData;

class SaveService : public RevazErevav::ScriptBehaviour, public virtual AutoInitService
{
    SCRIPT_CLASS(SaveService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SaveService")
public:
    // The save slots there are, 0 to kSlotCount - 1: slot numbers name save files.
    static constexpr int32_t kSlotCount = 3;

    void InitService(ServiceLocator*) override { Load(); }
    // Chooses the slot `index`, clamped to the slots there are, and loads it: the one way to
    // change the slot in play.
    void Load(int32_t index);
    // Loads the slot in play again.
    void Load();
    void Save();
    // Copying, deleting and summaries take an index that names no slot for a caller's mistake:
    // they log it and touch nothing (an empty summary).
    void Copy(int32_t sourceIndex, int32_t destinationIndex);
    void Delete(int32_t index);
    static SaveFileSummary GetSaveFileSummary(int32_t index);
    SaveFileSummary GetSaveFileSummary() { return GetSaveFileSummary(m_profileIndex); }
    static ScriptString* GetJsonPathForIndex(int32_t index);
    ScriptString* get_jsonPath() { return GetJsonPathForIndex(m_profileIndex); }
    int32_t get_profileIndex() const { return m_profileIndex; }

    // The part stored under the type, else the first part that is one; null when none is.
    ScriptObject* GetSavedData(const ScriptClass* type);
    template <class T>
    T* GetSavedData()
    {
        return FrameworkViewAs<T>(GetSavedData(ScriptClassOf<T>()));
    }
    TobbinData* get_tobbinData() { return GetSavedData<TobbinData>(); }
    CurrentLevelData* get_levelData() { return GetSavedData<CurrentLevelData>(); }
    Wallet* get_wallet();
    SavedLevelRecords* get_savedLevelRecords() { return GetSavedData<SavedLevelRecords>(); }
    DoodadHistoryData* get_doodadHistory();
    GameStatsService* get_gameStats() { return GetSavedData<GameStatsService>(); }

    void Clear();
    // The player chose to start the slot in play over although its file could not be read.
    void AcceptUnreadableSlot() { m_unreadableAccepted = true; }

    // The locator's save service, or null (without the locator's warning when there is no locator).
    static SaveService* Find();

    using PartMap = InsertionOrderedMap<const ScriptClass*, ScriptObject*>;
    // Absent (no parts) until the first load.
    PartMap m_dataDictionary;
    bool m_hasDataDictionary = false;
    // The path of a slot file found unreadable at its last load, kept until the first save.
    ScriptString* m_damagedPath = nullptr;
    // Set by AcceptUnreadableSlot; cleared by every load.
    bool m_unreadableAccepted = false;
    // Per slot, the damaged file its summary last reported (reason, size, last change), so a
    // summary reports an unreadable file once until it changes.
    ScriptString* m_reportedDamage[kSlotCount] = {};
    // True (and remembered) when `stamp` is not the damage last reported for the slot.
    bool FirstSightOfDamage(int32_t index, const std::string& stamp);

private:
    int32_t m_profileIndex = 0;

    void FillDataDictionary();
    void Hand(SaveDataContainer* container);
    // Renames the unreadable file at `path` to `path`.damaged; false (logged) when that fails.
    static bool KeepUnreadableAside(const std::string& path);
};
}
