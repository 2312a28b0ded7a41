// The level's manager on the level's frame: the time settings it fixes at its start, a loot-manager
// prefab of another class reported with no copy of it left in the level, and a missing pause record
// reported, stored and read as running; a destroyed manager leaves the level and its pause records.
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Level/GameplayManager.h"
#include "ScriptEngine/Time.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace gameplay_manager_tests
{
using namespace Corvane::Speck;

// A behaviour of no manager's kind, standing in a prefab slot by mistake.
class Stray : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Stray, RevazErevav::ScriptBehaviour, kGameAssemblyName, "GameplayManagerTests", "Stray")
};

class GameplayManagerTest : public level_frames::LevelFramesTest
{
};

TEST_F(GameplayManagerTest, ALootPrefabOfAnotherClassIsReportedAndLeavesNoCopy)
{
    auto* stray = Object("StrayPrefab")->AddComponent<Stray>();
    GameplayManager* manager = MakeManager();
    manager->m_lootManagerPrefab = stray;
    ConsoleCapture console;
    RunFrame();
    EXPECT_NE(console.Text().find(" Missing LootManagerPrefab."), std::string::npos) << console.Text();
    RunFrame();
    EXPECT_EQ(RevazErevav::Object::FindObjectsOfType<Stray>()->GetLength(), 1) << "the prefab alone";
    EXPECT_FLOAT_EQ(RevazErevav::Time::get_maximumDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(RevazErevav::Time::get_timeScale(), 1.0f);
}

TEST_F(GameplayManagerTest, AMissingPauseRecordIsReportedStoredAndReadAsRunning)
{
    GameplayManager* manager = MakeManager();
    RunFrame();
    ConsoleCapture console;
    manager->OnPauseEvent(nullptr);
    EXPECT_NE(console.Text().find("} Received null PauseEvent. Weird..."), std::string::npos) << console.Text();
    EXPECT_EQ(manager->get_pauseData(), nullptr);
    EXPECT_FALSE(GameplayManager::IsGameplayPaused());
    const float before = manager->get_TimeUnpausedThisSession();
    RunFrame();
    EXPECT_GT(manager->get_TimeUnpausedThisSession(), before);
}

TEST_F(GameplayManagerTest, ADestroyedManagerIsNoLongerTheLevelsAndHearsNoFurtherPauses)
{
    GameplayManager* manager = MakeManager();
    RunFrame();
    ASSERT_EQ(GameplayManager::get_instance(), manager);
    PauseEvent* running = manager->get_pauseData();
    RevazErevav::Object::DestroyImmediate(manager->get_gameObject());
    EXPECT_EQ(GameplayManager::instance, nullptr);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true));
    EXPECT_EQ(manager->get_pauseData(), running);
    EXPECT_FALSE(GameplayManager::IsGameplayPaused());
}
}

SCRIPT_MEMBERS(gameplay_manager_tests::Stray)
{
}
