/*
 * Offers debugging shortcuts: a held soft reset to the title, killing every NPC, marking all
 * villagers as found and levelling up the hero. The reset keeps its hold time in m_resetInputTime
 * between calls; the other cheats act at once on live objects or on the saved level records.
 */
#include "Game/DeveloperTools/CheatScript.h"

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DeveloperTools/CheatSupport.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Game/Progress/VillagerData.h"
#include "Platform/InputDeviceKit/InputDeviceKit.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
bool KeyHeld(RevazErevav::KeyCode key)
{
    return ButtonInput::GetKey(key);
}

// All six controls must be down together; the first one that is not ends the test.
bool ControllerChordHeld()
{
    using InputDeviceKit::InputControlType;
    for (InputControlType type : {InputControlType::LeftTrigger, InputControlType::LeftBumper,
                                  InputControlType::RightBumper, InputControlType::RightTrigger,
                                  InputControlType::LeftStickButton, InputControlType::RightStickButton})
        if (!ButtonInput::GetControllerControl(type))
            return false;
    return true;
}
}

void CheatScript::Start()
{
    Framework::LogInfo("Current graphics card is: " +
                       Framework::Utf8(RevazErevav::SystemInfo::get_graphicsDeviceName()));
}

// Any one of three inputs will do: backslash alone, the full controller chord, or left Control,
// Shift and Alt with R.
bool CheatScript::get_softResetInput()
{
    using RevazErevav::KeyCode;
    if (KeyHeld(KeyCode::Backslash))
        return true;
    if (ControllerChordHeld())
        return true;
    return KeyHeld(KeyCode::LeftControl) && KeyHeld(KeyCode::LeftShift) && KeyHeld(KeyCode::LeftAlt) &&
           KeyHeld(KeyCode::R);
}

// The input must be held without a break: 0.5 s, a release and another 0.5 s count as 0.5 s, not 1
// s. It adds one frame's time per call, so it has to run once a frame.
void CheatScript::CheckForSoftReset()
{
    if (!get_softResetInput())
    {
        m_resetInputTime = 0.0f;
        return;
    }
    // Unscaled time keeps the hold counting while the game's time scale is 0, as in a pause.
    m_resetInputTime += RevazErevav::Time::get_unscaledDeltaTime();
    if (m_resetInputTime >= kSoftResetSeconds)
        LoadTitle();
}

void CheatScript::ResetGame()
{
    LoadTitle();
}

void CheatScript::KillAllNpcs()
{
    Framework::LogInfo("Killing all Npcs.");
    ScriptArrayOf<Npc*>* npcs = RevazErevav::Object::FindObjectsOfType<Npc>();
    // The array is fixed before the loop, so NPCs that die along the way do not shift the index.
    for (int32_t i = 0; npcs != nullptr && i < npcs->GetLength(); ++i)
        (*npcs)[i]->StartDeath();
}

// Goes from each villager's world and level to the level's data, and from its title to the saved
// record that takes the villager's id. The save service, the records and both databases are
// required.
void CheatScript::UnlockAllVillagers()
{
    SavedLevelRecords* records = Framework::Required(Framework::Required(SaveService::Find())->get_savedLevelRecords());
    GameDataService* data = Framework::Required(GameDataService::Find());
    ScriptArrayOf<VillagerData*>* villagers = Framework::Required(data->get_villagerDatabase())->GetAllVillagerData();
    LevelDatabase* levels = Framework::Required(data->get_levelDatabase());
    for (VillagerData* villager : *villagers)
    {
        // A villager whose world and level have no data is left out, since there is no title to
        // file it under.
        LevelData* level = levels->GetLevelData(villager->get_world(), villager->get_level());
        if (level == nullptr)
            continue;
        LevelRecord* record = records->GetLevelRecord(level->get_title());
        // A level without a record yet gets a new one, which must carry the level's title as its
        // id.
        if (record == nullptr)
        {
            record = ScriptNew<LevelRecord>();
            record->levelId = level->get_title();
        }
        record->villagersFound->Add(villager->get_id());
        // Saved inside the loop, so that another villager of the same level can find this record
        // and add to it.
        records->SaveLevelRecord(level->get_title(), record);
    }
}

void CheatScript::CheatLevelTobbin()
{
    Tobbin* hero = Tobbin::get_instance();
    if (Framework::IsAlive(hero))
    {
        TobbinStats* stats = hero->get_stats();
        // Raises the cap by one up to 3: 1 becomes 2, 2 becomes 3, and 3 stays.
        if (stats->get_maxLevel() <= 2)
            stats->set_maxLevel(stats->get_maxLevel() + 1);
        stats->AwardAbility(Framework::Text("evolve"));
        stats->LevelUp();
    }
    // Raised even when there is no living hero, with an empty enemy id because no real enemy died.
    EventBus::get_instance()->Raise(ScriptNew<EnemyDiedEvent>(Framework::Text("")));
}
}

SCRIPT_MEMBERS(Corvane::Speck::CheatScript)
{
    SCRIPT_FIELD(m_resetInputTime).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_softResetInput);
    SCRIPT_METHOD(CheckForSoftReset);
    SCRIPT_METHOD(ResetGame);
    SCRIPT_METHOD(KillAllNpcs);
    SCRIPT_METHOD(UnlockAllVillagers);
    SCRIPT_METHOD(CheatLevelTobbin);
    SCRIPT_METHOD(Cheats);
    SCRIPT_METHOD(DisplayStaticColliders);
}
