// The demo's level log: an opened chest's id, every level-scripting id and each change of the coin
// count, one line each; other items' counts stay out.
#include "Assets/Demos/Game/Probes/LevelEventLog.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace level_event_log_tests
{
class LevelEventLogTest : public level_frames::LevelFramesTest
{
};

TEST_F(LevelEventLogTest, ChestsIdsAndCoinCountsAreLoggedOneLineEach)
{
    Object("Log")->AddComponent<LevelEventLog>();
    ConsoleCapture console;
    EventBus* bus = EventBus::get_instance();
    bus->Raise(ScriptNew<ChestOpenedEvent>(Framework::Text("Chest(6.0, 1.0)")));
    bus->Raise(ScriptNew<IdEvent>(Framework::Text("down")));
    bus->Raise(ScriptNew<InventoryEvent>(Framework::Text("coin"), 5, 15, false));
    bus->Raise(ScriptNew<InventoryEvent>(Framework::Text("healthPotion"), 0, 1, false));
    const std::string log = console.Text();
    EXPECT_NE(log.find("Chest: Chest(6.0, 1.0)"), std::string::npos) << log;
    EXPECT_NE(log.find("Id: down"), std::string::npos);
    EXPECT_NE(log.find("Coin 5 -> 15"), std::string::npos);
    EXPECT_EQ(log.find("healthPotion"), std::string::npos);
}
}
