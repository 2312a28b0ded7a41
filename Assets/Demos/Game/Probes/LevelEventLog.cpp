/*
 * Writes the level's events to the debug log for as long as the component is enabled. Enabling and
 * disabling walk the same list of listeners, so what is added is also what is removed. The bus
 * calls a static function made for each record type, which casts the target back to the log and
 * runs the matching handler. Update covers what is polled, the music and the hero's health, and
 * some handlers run the music check themselves before they write their own line. A death and the
 * next room change work as a pair through one flag, which is how a revival is told.
 */
#include "Assets/Demos/Game/Probes/LevelEventLog.h"

#include <cstdio>
#include <string>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/World/SpeckRoom.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"

namespace
{
// The bus's body for records of type E: hands them to the log's handler.
template <class E, void (LevelEventLog::*Handle)(E*)>
void Dispatch(ScriptObject* target, ScriptObject* record)
{
    (static_cast<LevelEventLog*>(target)->*Handle)(static_cast<E*>(record));
}

// Makes a handler from the Dispatch instance for this record type and method, with the log as its
// target. Adding and removing each make a new handler object, so the two are tied by the same
// function and target, not by a stored pointer. Both must keep naming the same pair.
template <class E, void (LevelEventLog::*Handle)(E*)>
void Listen(LevelEventLog* log, bool on)
{
    EventBusHandler* handler = EventBusHandler::Make(&Dispatch<E, Handle>, log);
    if (on)
        EventBus::get_instance()->AddListener<E>(handler);
    else
        EventBus::get_instance()->RemoveListener<E>(handler);
}

// Every record the log tells of, added or removed together.
void ListenToAll(LevelEventLog* log, bool on)
{
    // Each line serves both directions through the flag, so a record type added here is also taken
    // off on disable. The type named first must be the one the method takes, or the template does
    // not compile.
    Listen<RoomChangeEvent, &LevelEventLog::HandleRoomChange>(log, on);
    Listen<PauseEvent, &LevelEventLog::HandlePause>(log, on);
    Listen<ChestOpenedEvent, &LevelEventLog::HandleChest>(log, on);
    Listen<IdEvent, &LevelEventLog::HandleId>(log, on);
    Listen<InventoryEvent, &LevelEventLog::HandleInventory>(log, on);
    Listen<TobbinLevelChangeEvent, &LevelEventLog::HandleForm>(log, on);
    Listen<TobbinDeathEvent, &LevelEventLog::HandleDeath>(log, on);
    Listen<CheckpointReachedEvent, &LevelEventLog::HandleCheckpoint>(log, on);
    Listen<LevelEndReachedEvent, &LevelEventLog::HandleLevelEnd>(log, on);
    Listen<VillagerFoundEvent, &LevelEventLog::HandleVillager>(log, on);
    Listen<TobbinKilledEnemyEvent, &LevelEventLog::HandleKill>(log, on);
}

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
}

void LevelEventLog::OnEnable()
{
    ListenToAll(this, true);
}

void LevelEventLog::OnDisable()
{
    ListenToAll(this, false);
}

void LevelEventLog::HandleRoomChange(RoomChangeEvent* e)
{
    NoteMusic();
    Corvane::Speck::SpeckRoom* room = e->get_room();
    // A change that carries no room is still logged, as "Room: none".
    RevazErevav::Debug::Log(Framework::Text("Room: " + (room != nullptr ? Framework::Utf8(room->ToString()) : "none")));
    // A death reloads the room the hero comes back to: where he stands then is where he revived.
    if (!m_heroDied)
        return;
    // Cleared before the hero is looked up, so one death is spent on one room change. If no living
    // hero is found at that moment, that death gets no "Revived" line later.
    m_heroDied = false;
    Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance();
    if (!Framework::IsAlive(hero))
        return;
    const RevazErevav::Vector3 at = hero->get_transform()->get_position();
    // The write is bounded by the buffer's 64 bytes, so an extreme coordinate would cut the text
    // short, not overrun it. A hero at (12.34, -1.5) gives "Revived at (12.3, -1.5)".
    char text[64];
    std::snprintf(text, sizeof(text), "Revived at (%.1f, %.1f)", at.x, at.y);
    RevazErevav::Debug::Log(Framework::Text(text));
}

void LevelEventLog::HandlePause(PauseEvent* e)
{
    NoteMusic();
    RevazErevav::Debug::Log(
        Framework::Text(std::string("Pause: ") + BoolText(e->get_paused()) + " " + BoolText(e->get_pauseTobbin())));
}

void LevelEventLog::HandleChest(ChestOpenedEvent* e)
{
    RevazErevav::Debug::Log(Framework::Text("Chest: " + Framework::Utf8(e->get_chestId())));
}

void LevelEventLog::HandleId(IdEvent* e)
{
    RevazErevav::Debug::Log(Framework::Text("Id: " + Framework::Utf8(e->get_eventId())));
}

void LevelEventLog::HandleInventory(InventoryEvent* e)
{
    // Changes of other items end here without a line. A coin count going from 4 to 5 logs "Coin 4
    // -> 5".
    if (Framework::Utf8(e->get_itemId()) != "coin")
        return;
    RevazErevav::Debug::Log(Framework::Text("Coin " + std::to_string(e->get_oldQuantity()) + " -> " +
                                            std::to_string(e->get_newQuantity())));
}

void LevelEventLog::HandleForm(TobbinLevelChangeEvent* e)
{
    NoteMusic();
    RevazErevav::Debug::Log(Framework::Text("Form: " + std::to_string(e->get_newLevel())));
}

void LevelEventLog::HandleCheckpoint(CheckpointReachedEvent* e)
{
    // The hero's own start announces itself without an id; only checkpoints touched are told.
    if (e->get_checkpointId() == nullptr)
        return;
    RevazErevav::Debug::Log(Framework::Text("Checkpoint: " + Framework::Utf8(e->get_checkpointId())));
}

void LevelEventLog::HandleDeath(TobbinDeathEvent* e)
{
    Corvane::Speck::SpeckRoom* room = e->get_deadlyRoom();
    RevazErevav::Debug::Log(
        Framework::Text("TobbinDeathEvent in " + (room != nullptr ? Framework::Utf8(room->ToString()) : "none")));
    // Read and cleared by HandleRoomChange. A second death before the next room change leaves the
    // flag as it is, so the two deaths share one "Revived" line.
    m_heroDied = true;
}

void LevelEventLog::HandleLevelEnd(LevelEndReachedEvent*)
{
    RevazErevav::Debug::Log(Framework::Text("LevelEndReachedEvent"));
}

void LevelEventLog::HandleVillager(VillagerFoundEvent* e)
{
    RevazErevav::Debug::Log(Framework::Text("Villager found: " + Framework::Utf8(e->get_villagerId())));
}

void LevelEventLog::HandleKill(TobbinKilledEnemyEvent* e)
{
    RevazErevav::Debug::Log(Framework::Text("Killed: " + Framework::Utf8(e->get_enemyId())));
}

void LevelEventLog::Update()
{
    // Music goes first, so when both change in one frame the clip's line stands above the health
    // line.
    NoteMusic();
    NoteHealth();
}

void LevelEventLog::NoteHealth()
{
    Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance();
    Corvane::Speck::HealthController* health = hero != nullptr ? hero->get_healthController() : nullptr;
    // With no living health controller the stored value is kept, so a hero who appears later is
    // compared with the last health seen.
    if (!Framework::IsAlive(health))
        return;
    const float now = health->get_currentHealth();
    // The first reading is stored without a line, because the field starts at -1. Readings of 3, 3
    // and 2 therefore log once, at the change from 3 to 2.
    if (m_heroHealth >= 0.0f && now != m_heroHealth)
        RevazErevav::Debug::Log(Framework::Text("Tobbin health " + ScriptRuntime::FormatFloat(m_heroHealth, "") + " -> " +
                                                ScriptRuntime::FormatFloat(now, "")));
    m_heroHealth = now;
}

void LevelEventLog::NoteMusic()
{
    if (!ServiceLocator::get_isEnabled())
        return;
    auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>();
    RevazErevav::AudioClip* current = music != nullptr ? music->GetCurrentMusic() : nullptr;
    // Silence does not reset the remembered clip. Clip A, then none, then A again logs one line,
    // while A, B, A logs three.
    if (current == nullptr || Framework::ObjectEquals(current, m_music))
        return;
    // Stored before the next check can run, so the calls from Update and from the handlers do not
    // log the same clip twice.
    m_music = current;
    RevazErevav::Debug::Log(Framework::Text("Music: " + Framework::Utf8(current->get_name())));
}

SCRIPT_MEMBERS(LevelEventLog)
{
    // The three fields are run state and are kept out of serialization. The record handlers are
    // not registered here, since the bus reaches them through Dispatch; the registered methods are
    // the ones the engine calls.
    SCRIPT_FIELD(m_music).Private().NotSerialized();
    SCRIPT_FIELD(m_heroDied).Private().NotSerialized();
    SCRIPT_FIELD(m_heroHealth).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
