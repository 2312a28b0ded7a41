// LevelEventLog: the demo's view of the level's frame. It logs "Room: " and the room of every room
// change, "Pause: " and both flags of every pause record, and "Music: " and the name of the music
// service's clip whenever a new one starts (checked before each record and every frame, so a clip
// switched in the same call as a record is logged before it); "Chest: " and the id of an opened
// chest, "Id: " and every level-scripting id, and "Coin " old " -> " new for each change of the
// coin count; "Form: " and the hero's form at every announcement of it; "Checkpoint: " and the id of
// a checkpoint the hero reached (not his own start's); "TobbinDeathEvent in " and
// the deadly room at every death of the hero, and "Revived at (x, y)" with where he stands when the
// room he comes back to is made again; "LevelEndReachedEvent" when the level's end is reached;
// "Villager found: " and the id of a rescued villager, "Killed: " and the id of each enemy the
// hero kills, and "Tobbin health <old> -> <new>" whenever the hero's health changes (read each frame,
// so it holds for a hero the gameplay scene makes after this log wakes).
#pragma once

#include "Game/Events/EventTypes.h"
#include "ScriptEngine/Audio.h"

class LevelEventLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LevelEventLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LevelEventLog")
public:
    void OnEnable();
    void OnDisable();
    void Update();

    void HandleRoomChange(RoomChangeEvent* e);
    void HandlePause(PauseEvent* e);
    void HandleChest(ChestOpenedEvent* e);
    void HandleId(IdEvent* e);
    void HandleInventory(InventoryEvent* e);
    void HandleForm(TobbinLevelChangeEvent* e);
    void HandleCheckpoint(CheckpointReachedEvent* e);
    void HandleDeath(TobbinDeathEvent* e);
    void HandleLevelEnd(LevelEndReachedEvent* e);
    void HandleVillager(VillagerFoundEvent* e);
    void HandleKill(TobbinKilledEnemyEvent* e);

private:
    void NoteMusic();
    void NoteHealth();

    RevazErevav::AudioClip* m_music = nullptr;
    bool m_heroDied = false;
    // The health last logged; negative until a hero with health is seen.
    float m_heroHealth = -1.0f;
};
