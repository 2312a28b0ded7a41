// HistoryService: the player's history, a map from treasure-chest id to the moment it was
// opened. Nothing fills it yet: a hero death empties it and saving stores nothing. It lives for
// the whole run from the start-up scene, registered by HistoryServiceRegistration; placed objects
// reach it through their `history`.
#pragma once

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/ISaveable.h"
#include "Platform/ScriptRuntime/ScriptDateTime.h"

namespace Corvane::Speck
{
class HistoryService : public RevazErevav::ScriptBehaviour, public virtual ISaveable, public virtual AutoInitService
{
    SCRIPT_CLASS(HistoryService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HistoryService")
public:
    using ChestTimes = InsertionOrderedMap<ScriptString*, System::DateTime, ScriptStringEqual>;

    // The locator's history service, or null (quietly when there is no locator).
    static HistoryService* Find();

    // Listens for the hero's deaths.
    void InitService(ServiceLocator* serviceLocator) override;
    void OnDestroy();

    void HandleTobbinDied(ScriptObject* record);
    void Load() { LoadChestTimes(); }
    void LoadChestTimes();
    ChestTimes& get_cachedTreasureChestTimes();
    void Save() { SaveChestTimes(); }
    // With no entries the preference is deleted; otherwise only a warning: nothing is stored.
    void SaveChestTimes();
    // Never called by the save service: they only report.
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    static constexpr const char* _chestDateTimeKey = "ChestChestChestTimes";

private:
    // Made at the first need.
    ChestTimes m_cachedTreasureChestTimes;
    bool m_chestTimesMade = false;
};
}
