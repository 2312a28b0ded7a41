/*
 * Writes a level's progress to the log by listening to the event bus while the component is
 * enabled. Each bus event reaches a free function, which casts the target back to this object and
 * hands the record to the matching handler. Two pieces of state link the events: m_heroDied
 * carries a death over to the next room change, and m_music holds the clip last logged so that a
 * tune is named only when it changes.
 */
#include "Game/Demo/LevelEventLog.h"

#include <cstdio>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/World/SpeckRoom.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"

namespace
{
// The bus calls a plain function with untyped objects, so this and the functions like it restore
// the types. The casts are unchecked: they hold only because OnEnable pairs each function with its
// own event type and passes a LevelEventLog as target.
void LogRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

void LogPause(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandlePause(static_cast<PauseEvent*>(record));
}

void LogChest(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleChest(static_cast<ChestOpenedEvent*>(record));
}

void LogId(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleId(static_cast<IdEvent*>(record));
}

void LogInventory(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleInventory(static_cast<InventoryEvent*>(record));
}

void LogForm(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleForm(static_cast<TobbinLevelChangeEvent*>(record));
}

void LogCheckpoint(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleCheckpoint(static_cast<CheckpointReachedEvent*>(record));
}

// Needs neither argument, since the event's arrival is all that is logged.
void LogLevelEnd(ScriptObject*, ScriptObject*)
{
    RevazErevav::Debug::Log(Framework::Text("LevelEndReachedEvent"));
}

void LogHeroDeath(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleDeath(static_cast<TobbinDeathEvent*>(record));
}

void LogVillager(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleVillager(static_cast<VillagerFoundEvent*>(record));
}

void LogKill(ScriptObject* target, ScriptObject* record)
{
    static_cast<LevelEventLog*>(target)->HandleKill(static_cast<TobbinKilledEnemyEvent*>(record));
}

// Gives the capitalised spelling, where std::to_string would give 1 or 0.
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
}

// Every listener added here needs its counterpart in OnDisable; one left behind would keep this
// object as its target after it is disabled, and enabling again would add it a second time.
void LevelEventLog::OnEnable()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&LogRoomChange, this));
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&LogPause, this));
    EventBus::get_instance()->AddListener<ChestOpenedEvent>(EventBusHandler::Make(&LogChest, this));
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&LogId, this));
    EventBus::get_instance()->AddListener<InventoryEvent>(EventBusHandler::Make(&LogInventory, this));
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&LogForm, this));
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&LogHeroDeath, this));
    EventBus::get_instance()->AddListener<CheckpointReachedEvent>(EventBusHandler::Make(&LogCheckpoint, this));
    EventBus::get_instance()->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&LogLevelEnd, this));
    EventBus::get_instance()->AddListener<VillagerFoundEvent>(EventBusHandler::Make(&LogVillager, this));
    EventBus::get_instance()->AddListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&LogKill, this));
}

// Makes each handler again from the same function and target as OnEnable, so a pair changed there
// must be changed here too.
void LevelEventLog::OnDisable()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&LogRoomChange, this));
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&LogPause, this));
    EventBus::get_instance()->RemoveListener<ChestOpenedEvent>(EventBusHandler::Make(&LogChest, this));
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&LogId, this));
    EventBus::get_instance()->RemoveListener<InventoryEvent>(EventBusHandler::Make(&LogInventory, this));
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&LogForm, this));
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&LogHeroDeath, this));
    EventBus::get_instance()->RemoveListener<CheckpointReachedEvent>(EventBusHandler::Make(&LogCheckpoint, this));
    EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&LogLevelEnd, this));
    EventBus::get_instance()->RemoveListener<VillagerFoundEvent>(EventBusHandler::Make(&LogVillager, this));
    EventBus::get_instance()->RemoveListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&LogKill, this));
}

// Logs the new room, or "none" without one, and after a death also the spot where the hero came
// back. The room line comes first, so "Revived at" always follows the room it belongs to.
void LevelEventLog::HandleRoomChange(RoomChangeEvent* e)
{
    NoteMusic();
    Corvane::Speck::SpeckRoom* room = e->get_room();
    RevazErevav::Debug::Log(Framework::Text("Room: " + (room != nullptr ? Framework::Utf8(room->ToString()) : "none")));
    // A death reloads the room the hero comes back to: where he stands then is where he revived.
    if (!m_heroDied)
        return;
    // Cleared before the hero is looked up, so one death gives at most one revival line. If no
    // living hero is found now, later room changes do not make up for it.
    m_heroDied = false;
    Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance();
    if (!Framework::IsAlive(hero))
        return;
    const RevazErevav::Vector3 at = hero->get_transform()->get_position();
    // snprintf cuts the text at 63 characters plus the terminator, so very large coordinates
    // cannot overrun the buffer. A hero at x 12.34, y -3 gives "Revived at (12.3, -3.0)"; z is
    // left out.
    char text[64];
    std::snprintf(text, sizeof(text), "Revived at (%.1f, %.1f)", at.x, at.y);
    RevazErevav::Debug::Log(Framework::Text(text));
}

// The first word tells whether the game is paused, the second whether the hero is: "Pause: True
// False" is a pause that leaves the hero out.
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

// Follows coins alone; changes to any other item are dropped. Going from 3 coins to 4 logs "Coin 3
// -> 4".
void LevelEventLog::HandleInventory(InventoryEvent* e)
{
    if (Framework::Utf8(e->get_itemId()) != "coin")
        return;
    RevazErevav::Debug::Log(Framework::Text("Coin " + std::to_string(e->get_oldQuantity()) + " -> " +
                                            std::to_string(e->get_newQuantity())));
}

// A change of form is also a moment to look at the music, so a new clip is logged ahead of the
// form line.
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

// Logs the room that killed the hero, or "none" if the event carries no room.
void LevelEventLog::HandleDeath(TobbinDeathEvent* e)
{
    Corvane::Speck::SpeckRoom* room = e->get_deadlyRoom();
    RevazErevav::Debug::Log(
        Framework::Text("TobbinDeathEvent in " + (room != nullptr ? Framework::Utf8(room->ToString()) : "none")));
    // Read by the next HandleRoomChange. It is a flag and not a count, so two deaths before a room
    // change still give one revival line.
    m_heroDied = true;
}

void LevelEventLog::HandleVillager(VillagerFoundEvent* e)
{
    RevazErevav::Debug::Log(Framework::Text("Villager found: " + Framework::Utf8(e->get_villagerId())));
}

void LevelEventLog::HandleKill(TobbinKilledEnemyEvent* e)
{
    RevazErevav::Debug::Log(Framework::Text("Killed: " + Framework::Utf8(e->get_enemyId())));
}

// Logs the current clip's name if it differs from the last one logged. The room, pause and form
// handlers call this before their own line, so a change of music shows up at the next such event
// and not at the moment it happens.
void LevelEventLog::NoteMusic()
{
    // Asked first, so that the locator is not used while it is not enabled.
    if (!ServiceLocator::get_isEnabled())
        return;
    auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>();
    RevazErevav::AudioClip* current = music != nullptr ? music->GetCurrentMusic() : nullptr;
    // Silence leaves m_music as it was: clip A, then nothing, then A again logs A once, while A,
    // B, A logs three lines.
    if (current == nullptr || Framework::ObjectEquals(current, m_music))
        return;
    m_music = current;
    RevazErevav::Debug::Log(Framework::Text("Music: " + Framework::Utf8(current->get_name())));
}

SCRIPT_MEMBERS(LevelEventLog)
{
    SCRIPT_FIELD(m_music).Private().NotSerialized();
    SCRIPT_FIELD(m_heroDied).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
