// LevelStatistics: the progress inside the level in play (villagers rescued, chests opened,
// checkpoints, level-only script keys) with the snapshots it rolls back to: the last checkpoint's
// when the hero dies, the level start's (and the slot's file) when the player quits to the map.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/CheckpointData.h"
#include "Game/Progress/LevelData.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class SaveService;

class LevelStatistics : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LevelStatistics, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LevelStatistics")
public:
    void Awake();
    void Start() { Init(); }
    void Update() { Init(); }
    void OnEnable();
    void OnDisable();
    // Clears the instance when it is this one.
    void OnDestroy();
    void Init();

    static LevelStatistics* get_instance() { return instance; }
    // The level database's entry for the save service's current level id.
    static LevelData* get_currentLevel();
    // The villagers the current level holds (the villager table's records of it); the plan's
    // three while the level is not known.
    static int32_t get_villagersInLevel();

    void AddVillagerFound(ScriptString* villagerId);
    void RemoveVillagerFound(ScriptString* villagerId);
    bool IsVillagerFound(ScriptString* villagerId);
    IdList* GetFoundVillagers();
    int32_t get_foundVillagerQuantity();
    void LockInVillagers();
    void AddCheckpointActivated(ScriptString* id);
    void RemoveCheckpointActivated(ScriptString* id);
    bool IsCheckpointActivated(ScriptString* id) { return Ids::Contains(m_checkpointsActivated, id); }
    IdList* GetActivatedCheckpoints() { return m_checkpointsActivated; }
    bool IsTreasureChestOpened(ScriptString* chestId);
    void SetLevelKeyAction(ScriptString* key, bool setActive);
    bool KeyActionKeyIsSet(ScriptString* id);
    int32_t get_pixelsCollectedThisLevel();
    // The slot has just been written: the coins it holds are the ones a death comes back to, so
    // the count on screen after a death is the saved one (a gift or a purchase saved in the
    // level is not taken back, nor spent coins handed back).
    void KeepSavedCoins();
    // Handlers: void(const CvCallback&, int32_t newQuantity).
    void add_RescuedVillagersChanged(CvCallback* handler) { RescuedVillagersChanged.push_back(handler); }
    void remove_RescuedVillagersChanged(CvCallback* handler) { RemoveLastSame(RescuedVillagersChanged, handler); }

    bool get_isCheckpointReached() const { return m_isCheckpointReached; }
    CheckpointData* get_lastCheckpointData() const { return m_lastCheckpointData; }
    CheckpointData* get_levelStartData() const { return m_levelStartData; }
    CheckpointData* get_currentData() const { return m_currentData; }
    bool get_levelCleared() const { return m_levelCleared; }

    void OnVillagerFound(ScriptObject* record);
    void OnChestOpened(ScriptObject* record);
    void OnCheckpointReached(ScriptObject* record);
    void OnTobbinDeath(ScriptObject* record);
    void OnQuitToMap(ScriptObject* record);
    void OnLevelClear(ScriptObject* record);

    static inline LevelStatistics* instance = nullptr;
    IdList* m_checkpointsActivated = nullptr;
    SaveService* m_saveService = nullptr;
    bool m_initialized = false;
    CvCallbackList RescuedVillagersChanged;
    bool m_isCheckpointReached = false;
    CheckpointData* m_lastCheckpointData = nullptr;
    CheckpointData* m_levelStartData = nullptr;
    CheckpointData* m_currentData = nullptr;
    bool m_levelCleared = false;

private:
    void DispatchRescuedVillagersChanged(int32_t newQuantity);
    void RollBackCoins(int32_t newCoinQuantity);
};
}
