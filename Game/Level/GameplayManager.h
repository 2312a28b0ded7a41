// GameplayManager: the level's manager. It holds the pause state every pausable object reads (the
// last PauseEvent it heard), fixes the gameplay's time settings and counts the play time while the
// hero is not frozen.
#pragma once

#include "Game/Events/EventTypes.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class GameplayManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameplayManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "GameplayManager")
public:
    // Registers, starts unpaused, time scale 1 and 60 frames per second.
    void Awake();
    void Start() { Init(); }
    void Update();
    void OnDestroy();

    // Listens for pause records, makes the loot and projectile managers; time scale 1, frame deltas
    // of at most 0.05 s, the play time from 0.
    void Init();
    // The prefab's copy at the origin under the manager, initialised; a copy that is no loot manager
    // (or no prefab) is reported and skipped, the copy destroyed.
    void InstantiateLootManager();
    // The prefab's copy at the origin under the manager; a missing prefab is reported and skipped.
    void InstantiateProjectileManager();
    // Stops listening for pause records.
    void Exit();

    void OnPauseEvent(PauseEvent* newPauseEvent) { set_pauseData(newPauseEvent); }
    PauseEvent* get_pauseData() const { return m_isPaused; }
    // A missing record is reported and stored all the same.
    void set_pauseData(PauseEvent* value);
    float get_TimeUnpausedThisSession() const { return m_timeUnpausedThisSession; }

    static GameplayManager* get_instance();
    static void set_instance(GameplayManager* value) { instance = value; }

    // Whether a manager exists and its last record paused the gameplay; a missing record reads as
    // running.
    static bool IsGameplayPaused();
    // Paused with the hero frozen as well.
    static bool IsTobbinPaused();

    static inline GameplayManager* instance = nullptr;
    // The level's dialogue manager, set in the scene. The dialogue lives in the interface above the
    // level's play, so the reference is held by its base class; readers cast it back.
    RevazErevav::ScriptBehaviour* dialogueManager = nullptr;
    // The loot manager (a ILevelLootManager) and the projectile manager the level makes, from the
    // world and the enemies above; held by their base class.
    RevazErevav::ScriptBehaviour* m_lootManagerPrefab = nullptr;
    RevazErevav::ScriptBehaviour* m_projectileManagerPrefab = nullptr;
    PauseEvent* m_isPaused = nullptr;
    float m_timeUnpausedThisSession = 0.0f;
};
}
