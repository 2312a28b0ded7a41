// The boss door: passable from the start, solid in the first frame after its closing time of
// engine time, passable again after its opening time, each callback run once.
#include <limits>

#include "Game/Doodads/BossDoor.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace boss_door_tests
{
using namespace Corvane::Speck;

class SilentDoorArt : public CvAnim
{
    SCRIPT_CLASS(SilentDoorArt, CvAnim, kGameAssemblyName, "BossDoorTests", "SilentDoorArt")
public:
    void Play(ScriptString*) override {}

protected:
    Anim* get_anim() override { return nullptr; }
};

int g_Calls = 0;
void CountCall(const CvCallback&)
{
    ++g_Calls;
}

using BossDoorTest = level_frames::LevelFramesTest;

TEST_F(BossDoorTest, TheDoorTurnsSolidInTheFirstFrameAfterItsClosingTime)
{
    g_Calls = 0;
    RevazErevav::GameObject* object = Object("BossDoor");
    object->SetActive(false);
    auto* collider = object->AddComponent<RevazErevav::BoxCollider>();
    auto* door = object->AddComponent<BossDoor>();
    door->m_doorAnimPrefab = Object("DoorArt")->AddComponent<SilentDoorArt>();
    door->m_closeTime = 1.5f;
    door->m_openTime = 0.5f;
    object->SetActive(true);
    EXPECT_FALSE(collider->get_enabled()) << "passable at first";

    // Quarter-second frames add up to the closing time exactly.
    door->Close(CvCallback::Make(&CountCall));
    EXPECT_EQ(door->get_doorAnim()->get_transform()->get_parent(), door->get_transform());
    RunFrames(6, 0.25);
    EXPECT_FALSE(collider->get_enabled());
    RunFrame(0.25);
    EXPECT_TRUE(collider->get_enabled());
    RunFrames(4, 0.25);
    EXPECT_EQ(g_Calls, 1);

    door->Open(nullptr);
    RunFrames(3, 0.25);
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_FALSE(door->opening);
    EXPECT_EQ(g_Calls, 1);
}

// A time that is no number would leave the door moving for ever, its callback never called; and a
// door without art still moves. Each is logged.
TEST_F(BossDoorTest, ADoorWithoutArtOrWithATimeThatIsNoNumberStillCompletes)
{
    g_Calls = 0;
    RevazErevav::GameObject* object = Object("BossDoor");
    object->SetActive(false);
    auto* collider = object->AddComponent<RevazErevav::BoxCollider>();
    auto* door = object->AddComponent<BossDoor>();
    door->m_closeTime = std::numeric_limits<float>::quiet_NaN();
    door->m_openTime = std::numeric_limits<float>::quiet_NaN();
    object->SetActive(true);
    ConsoleCapture console;
    door->Close(CvCallback::Make(&CountCall));
    RunFrame(0.25);
    EXPECT_TRUE(collider->get_enabled());
    EXPECT_EQ(g_Calls, 1);
    door->Open(CvCallback::Make(&CountCall));
    RunFrame(0.25);
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_EQ(g_Calls, 2);
    EXPECT_NE(console.Text().find("] BossDoor BossDoor has a closing time that is not a number; it closes at once."),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("] BossDoor BossDoor has no art to play its clip on."), std::string::npos)
        << console.Text();
}
}

SCRIPT_MEMBERS(boss_door_tests::SilentDoorArt)
{
}
