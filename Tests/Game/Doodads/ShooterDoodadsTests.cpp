// Shooters on the game clock: the delay, the rhythm of the interval, pauses, off-screen shots
// skipped, switching by event ids, and the spawner's pooled copies initialised with its parameters.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/GameObjectSpawnerDoodad.h"
#include "Game/Doodads/ShooterDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/CameraView.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace shooter_doodads_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

// Notes the game time of each action; `onScreen` stands in for the camera.
class TimingShooter : public ShooterDoodad
{
    // Registers the test's class with the script runtime, which AddComponent relies on; its other
    // half is the SCRIPT_MEMBERS block at the end.
    SCRIPT_CLASS(TimingShooter, ShooterDoodad, kGameAssemblyName, "ShooterTests", "TimingShooter")
public:
    bool IsOnScreen() override { return onScreen; }
    // Rounded to tenths because a shot falls on the first frame at or after its due time: one due
    // at 2.0 and made at 2.03 is noted as 2.0.
    void Spawn() override { shots.push_back(std::round(GameTime::get_gameTime() * 10.0f) / 10.0f); }

    bool onScreen = true;
    ScriptVector<float> shots;
};

// A pooled doodad that remembers the parameter array it was initialised with. It keeps the pointer
// itself, so a test can tell one shared array from equal copies.
class Shell : public Doodad
{
    SCRIPT_CLASS(Shell, Doodad, kGameAssemblyName, "ShooterTests", "Shell")
public:
    bool get_supportsPooling() override { return true; }
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) override
    {
        Doodad::OnInit(parameters);
        given = parameters;
    }
    ScriptArrayOf<DoodadParameters*>* given = nullptr;
};

// Runs shooters on a frame clock of about 1/30 s a frame, so 30 frames are roughly a second. Frame
// counts in the tests stop between two due times, leaving room for rounding.
class ShooterDoodadsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // The manager and one frame come first, so that a test reading the game time as its start
        // finds a running clock.
        MakeManager();
        RunFrame();
    }

    // A placement's parameters: delay 2, interval 1, and the switch ids when given.
    GameObject* Placement(const char* on = nullptr, const char* off = nullptr)
    {
        // The components' order matters: delay first, interval second, as the spawner test checks
        // in the array. `off` is read whenever `on` is given, so pass both or neither.
        GameObject* placement = Object("Placement");
        placement->AddComponent<DelayParameter>()->m_delayTimeInSeconds = 2.0f;
        placement->AddComponent<IntervalParameter>()->m_interval = 1.0f;
        if (on != nullptr)
        {
            auto* ids = placement->AddComponent<ActiveDeactiveEventIdDoodadParameter>();
            ids->m_activeEventId = Framework::Text(on);
            ids->m_deactiveEventId = Framework::Text(off);
        }
        return placement;
    }

    TimingShooter* MakeShooter(GameObject* placement)
    {
        auto* shooter = Object("Shooter")->AddComponent<TimingShooter>();
        shooter->OnInit(placement->GetComponents<DoodadParameters>());
        return shooter;
    }

    static void Announce(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }
    static void Pause(bool paused) { EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false)); }
};

// A game camera that sees the half of the plane left of x 5 and notes the margin it is asked with.
struct LeftHalfView : ICameraView
{
    RevazErevav::Bounds get_cameraBounds() override { return RevazErevav::Bounds(); }
    // This overload refuses, so a shooter asking with bounds instead of its position would fail at
    // x 4.
    bool IsInsideCameraBounds(RevazErevav::Bounds, float) override { return false; }
    bool IsInsideCameraBounds(RevazErevav::Vector3 position, float margin) override
    {
        askedMargin = margin;
        return position.x < 5.0f;
    }
    void set_followTobbin(bool) override {}
    RevazErevav::Object* get_viewObject() override { return nullptr; }
    // -1 means not asked yet, which a real question with margin 0 cannot be mistaken for.
    float askedMargin = -1.0f;
};
// Global because the finder function takes no arguments through which a view could be passed.
LeftHalfView g_LeftHalfView;
ICameraView* FindLeftHalfView()
{
    return &g_LeftHalfView;
}

TEST_F(ShooterDoodadsTest, OnScreenIsTheGameCamerasAnswerForTheShootersPositionWithoutMargin)
{
    TimingShooter* shooter = MakeShooter(Placement());
    // set_finder returns the previous finder, restored at the end. The checks between are EXPECTs,
    // which do not leave the test early and skip that.
    const ICameraView::Finder saved = ICameraView::set_finder(&FindLeftHalfView);
    for (const float x : {4.0f, 6.0f})
    {
        // Reset for each position, or the second pass could succeed on the first pass's 0.
        g_LeftHalfView.askedMargin = -1.0f;
        shooter->get_transform()->set_position(RevazErevav::Vector3(x, 0.0f, 0.0f));
        // The qualified name bypasses TimingShooter's override and reaches the real camera check.
        EXPECT_EQ(shooter->ShooterDoodad::IsOnScreen(), x < 5.0f) << x;
        EXPECT_EQ(g_LeftHalfView.askedMargin, 0.0f);
    }
    ICameraView::set_finder(saved);
}

TEST_F(ShooterDoodadsTest, AShooterActsAfterItsDelayThenEveryIntervalOfGameTime)
{
    const float start = GameTime::get_gameTime();
    TimingShooter* shooter = MakeShooter(Placement());
    EXPECT_TRUE(shooter->get_activated());
    // About 2.5 s: past the first shot at 2, short of the one at 3.
    RunFrames(75);
    Pause(true);
    // About 2 s of paused frames, time enough for two shots if the pause did not stop the clock.
    RunFrames(60);
    Pause(false);
    // Game time goes on from about 2.5 to 4.5, which brings the shots at 3 and 4.
    RunFrames(60);
    // Rounded just as Spawn rounds, so the floats can be compared exactly.
    const std::vector<float> expected{std::round((start + 2.0f) * 10.0f) / 10.0f,
                                      std::round((start + 3.0f) * 10.0f) / 10.0f,
                                      std::round((start + 4.0f) * 10.0f) / 10.0f};
    EXPECT_EQ(std::vector<float>(shooter->shots.begin(), shooter->shots.end()), expected)
        << "no shot while paused, the rhythm kept";

    // Off screen the shot is skipped and the next comes on time.
    GameObject* camera = Placement();
    camera->AddComponent<ShootOnlyWhenSeenByCameraParameter>()->m_value = true;
    TimingShooter* watched = MakeShooter(camera);
    watched->onScreen = false;
    // About 2.3 s, so the shot due at 2 falls while the shooter is off screen.
    RunFrames(70);
    EXPECT_TRUE(watched->shots.empty());
    watched->onScreen = true;
    // Up to about 3.3 s: only the shot due at 3 is made, and the skipped one is not caught up.
    RunFrames(30);
    EXPECT_EQ(watched->shots.size(), 1u);
}

TEST_F(ShooterDoodadsTest, EventIdsSwitchAShooterAndItsDelayStartsOver)
{
    // Given switch ids, the shooter starts switched off and waits for "go".
    TimingShooter* shooter = MakeShooter(Placement("go", "stop"));
    EXPECT_FALSE(shooter->get_activated());
    RunFrames(90);
    EXPECT_TRUE(shooter->shots.empty());
    Announce("go");
    // A repeated "go" must neither start a second rhythm nor restart the delay.
    Announce("go");
    // About 2.2 s, just past the delay and well before the next interval.
    RunFrames(65);
    EXPECT_EQ(shooter->shots.size(), 1u) << "started once";
    Announce("stop");
    // About 3 s, in which a shooter still running would have fired again.
    RunFrames(90);
    EXPECT_EQ(shooter->shots.size(), 1u);
    Announce("go");
    // About 1.8 s, short of the 2 s delay; a resumed interval of 1 s would already have fired. The
    // 10 frames after it pass the delay.
    RunFrames(55);
    EXPECT_EQ(shooter->shots.size(), 1u) << "the delay again";
    RunFrames(10);
    EXPECT_EQ(shooter->shots.size(), 2u);

    GameObject* once = Placement();
    once->AddComponent<RepeatableActionParameter>()->m_repeatAction = false;
    TimingShooter* single = MakeShooter(once);
    // About 5 s, time for several shots if the action were repeated.
    RunFrames(150);
    EXPECT_EQ(single->shots.size(), 1u);
}

// An interval that is no number never compares as passed, so the shooter would fire every frame; it
// is taken as the default 3 s, like one of 0 or less, with an error.
TEST_F(ShooterDoodadsTest, AnIntervalThatIsNoNumberIsReplacedByThreeSeconds)
{
    const float start = GameTime::get_gameTime();
    GameObject* placement = Placement();
    // Replaces the 1 s from Placement before OnInit reads it.
    placement->GetComponent<IntervalParameter>()->m_interval = std::numeric_limits<float>::quiet_NaN();
    ConsoleCapture console;
    TimingShooter* shooter = MakeShooter(placement);
    EXPECT_EQ(shooter->interval, 3.0f);
    // About 5.3 s: the delay ends at 2, the next shot comes 3 s later at 5, and the one after
    // would be due at 8.
    RunFrames(160);
    const std::vector<float> expected{std::round((start + 2.0f) * 10.0f) / 10.0f,
                                      std::round((start + 5.0f) * 10.0f) / 10.0f};
    EXPECT_EQ(std::vector<float>(shooter->shots.begin(), shooter->shots.end()), expected);
    // The second "Shooter" is the object's name.
    EXPECT_NE(console.Text().find("} Shooter Shooter has an interval that is not a number; it waits 3 seconds."),
              std::string::npos)
        << console.Text();
}

// A spawner without a prefab has nothing to copy: each action is logged instead of raising.
TEST_F(ShooterDoodadsTest, ASpawnerWithoutAPrefabLogsEachActionInsteadOfRaising)
{
    GameObject* object = Object("Spawner");
    object->SetActive(false);
    auto* spawner = object->AddComponent<GameObjectSpawnerDoodad>();
    object->SetActive(true);
    ConsoleCapture console;
    // Called directly, without OnInit or any frames, so nothing but the missing prefab is tested.
    spawner->Spawn();
    EXPECT_NE(console.Text().find("} GameObjectSpawnerDoodad Spawner has no prefab to spawn."), std::string::npos)
        << console.Text();
}

TEST_F(ShooterDoodadsTest, ASpawnerHandsEveryPooledCopyTheSameParameters)
{
    GameObject* prefab = Object("Shell");
    prefab->AddComponent<Shell>();
    GameObject* object = Object("Spawner");
    // Kept inactive until the prefab is assigned, so that the component's startup already finds
    // it.
    object->SetActive(false);
    object->get_transform()->set_position(RevazErevav::Vector3(2.0f, 1.0f, 0.0f));
    auto* spawner = object->AddComponent<GameObjectSpawnerDoodad>();
    spawner->m_prefab = prefab;
    object->SetActive(true);
    GameObject* placement = Placement();
    spawner->OnInit(placement->GetComponents<DoodadParameters>());
    // About 4.3 s, which covers the spawns at 2, 3 and 4.
    RunFrames(130);
    ScriptArrayOf<Shell*>* shells = RevazErevav::Object::FindObjectsOfType<Shell>();
    // The prefab is an ordinary object in the scene, so the search returns it too; the loop below
    // leaves it out.
    ASSERT_EQ(shells->GetLength(), 4) << "the prefab and three copies";
    std::vector<ScriptArrayOf<DoodadParameters*>*> given;
    for (Shell* shell : *shells)
        if (shell->get_gameObject() != prefab)
        {
            given.push_back(shell->given);
            EXPECT_EQ(shell->get_transform()->get_position(), RevazErevav::Vector3(2.0f, 1.0f, 0.0f));
        }
    ASSERT_EQ(given.size(), 3u);
    // These compare pointers: every copy must get the very same array, not one with equal
    // contents.
    EXPECT_EQ(given[0], given[1]);
    EXPECT_EQ(given[1], given[2]);
    ASSERT_EQ(given[0]->GetLength(), 2);
    EXPECT_EQ((*given[0])[0], placement->GetComponent<DelayParameter>());
}
}

// Stands outside the namespace, so the class is named in full.
SCRIPT_MEMBERS(shooter_doodads_tests::TimingShooter)
{
}

SCRIPT_MEMBERS(shooter_doodads_tests::Shell)
{
}
