// The blink's speed on the game clock (its acceleration, its ceiling, a pause and a restart), the
// blink action's speed override from the machine, the sword pick-up of no float time and the bone
// trigger hook's handler; durations and float times that are not a number.
#include <cmath>
#include <utility>

#include "Game/Enemies/Blink.h"
#include "Game/Enemies/BlinkAndAnimationActions.h"
#include "Game/Enemies/SMTriggerDamage.h"
#include "Game/Enemies/SwordLoot.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace blink_and_animation_utilities_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;

// Steps blinks, swords and a trigger hook through frames of a thirtieth of a second and checks
// their state in between. Blinks are started either directly with StartBlink or by a BlinkAction
// that the enemy's machine runs in "idle" once OnInit is called. Several tests feed in a value
// that is not a number: every ordered comparison with it is false, so a timer waiting to reach it
// would never end. The tests that pause the game or time a delay call StartClock first.
class BlinkTest : public enemy_action_fixture::EnemyActionTest
{
};

// The speed follows blinkSpeed + acceleration * elapsed game time, cut off at maxSpeed. The
// tolerance of 0.7 is about one frame's gain, 20 / 30.
TEST_F(BlinkTest, ABlinkSpeedsUpToItsCeilingOnTheGameClockAndRestartsFromItsBase)
{
    StartClock();
    auto* blink = Object("Blinker")->AddComponent<Blink>();
    blink->blinkSpeed = 10.0f;
    blink->acceleration = 20.0f;
    blink->maxSpeed = 40.0f;
    RunFrame();
    blink->StartBlink(5.0f);
    RunFrames(15);
    const float halfway = blink->get_actualSpeed();
    EXPECT_NEAR(halfway, 20.0f, 0.7f) << "0.5 s at 20 a second from 10";
    Pause(true);
    // These 30 frames would add 20 to the speed if the blink ran on during the pause; the
    // comparison is exact because nothing at all may be added.
    RunFrames(30);
    EXPECT_EQ(blink->get_actualSpeed(), halfway) << "a pause holds the blink";
    Pause(false);
    // With the 15 frames before the pause this makes 46, just over the 1.5 s needed to climb from
    // 10 to 40.
    RunFrames(31);
    EXPECT_NEAR(blink->get_actualSpeed(), 40.0f, 0.7f) << "40 after 1.5 s of game time";
    // Another half second would bring 50 without the ceiling.
    RunFrames(15);
    EXPECT_EQ(blink->get_actualSpeed(), 40.0f) << "and no faster";
    // The first blink has used only about 2 of its 5 seconds, so this call restarts a running
    // blink, and the speed drops back to blinkSpeed before any frame is run.
    blink->StartBlink(5.0f);
    EXPECT_EQ(blink->get_actualSpeed(), 10.0f);
    EXPECT_TRUE(blink->get_isActive());
    blink->StopBlink();
    EXPECT_FALSE(blink->get_isActive());
}

// The action is done as soon as it has started the blink, and finishing does not stop it. The
// override is written into the component's own blinkSpeed.
TEST_F(BlinkTest, TheBlinkActionOverridesTheSpeedAndLeavesTheFlashRunning)
{
    auto* action = ScriptNew<BlinkAction>();
    action->overrideSpeed = true;
    action->speedOverride = 12.0f;
    action->blinkDuration = 0.5f;
    MakeLevel();
    auto* blink = Object("Blinker")->AddComponent<Blink>();
    action->blinker = blink;
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) { StoreActions(machine, "idle", {action}); });
    npc->OnInit(nullptr);
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
    EXPECT_EQ(blink->blinkSpeed, 12.0f);
    EXPECT_TRUE(blink->get_isActive());
    // 20 frames are about 0.67 s, past the half second.
    RunFrames(20);
    EXPECT_FALSE(blink->get_isActive()) << "the half-second flash ran out by itself";
}

TEST_F(BlinkTest, ABlinkDelayWaitsOnTheGameClockAndOneThatIsNotANumberCountsAsNone)
{
    StartClock();
    MakeLevel();
    // Each delay is paired with whether the action should be finished right after OnInit.
    const std::pair<float, bool> cases[] = {{0.2f, false}, {std::nanf(""), true}};
    for (auto [delay, atOnce] : cases)
    {
        SCOPED_TRACE(delay);
        auto* action = ScriptNew<BlinkAction>();
        action->blinkDelay = delay;
        // Long enough that the blink is still running when it is checked 10 frames later,
        // whichever delay was used.
        action->blinkDuration = 5.0f;
        auto* blink = Object("Blinker")->AddComponent<Blink>();
        action->blinker = blink;
        Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) { StoreActions(machine, "idle", {action}); });
        npc->OnInit(nullptr);
        auto* loaded = Loaded<FsmStateAction>(npc, "idle");
        EXPECT_EQ(loaded->get_Finished(), atOnce);
        // The delay of 0.2 s is 6 frames, so 10 are enough for it to pass.
        RunFrames(10);
        EXPECT_TRUE(loaded->get_Finished()) << "a third of a second later";
        EXPECT_TRUE(blink->get_isActive());
    }
}

// A float time that is not a number is never reached: such a sword goes at once, as one of no
// float time does, and says so.
TEST_F(BlinkTest, ASwordOfNoFloatTimeOrOneThatIsNotANumberGoesOnItsFirstFrame)
{
    for (const float floatTime : {0.0f, std::nanf("")})
    {
        SCOPED_TRACE(floatTime);
        RevazErevav::GameObject* sword = Object("Sword");
        // A capture made anew for each float time keeps the warning of one pass out of the other's
        // text.
        ConsoleCapture console;
        auto* loot = sword->AddComponent<SwordLoot>();
        loot->floatHeight = 2.0f;
        loot->floatTime = floatTime;
        RunFrame();
        RunFrame();
        EXPECT_FALSE(Framework::IsAlive(sword));
        // The warning must appear exactly when the float time is not a number; a plain zero
        // removes the sword silently.
        EXPECT_EQ(console.Text().find("SwordLoot Sword has a float time that is not a number; it goes at once.") !=
                      std::string::npos,
                  std::isnan(floatTime))
            << console.Text();
    }
}

// A stored duration that is not a number would flash the enemy for good: the flash does not start,
// and one that runs goes on as it was.
TEST_F(BlinkTest, ABlinkOfADurationThatIsNotANumberDoesNotStart)
{
    StartClock();
    auto* blink = Object("Blinker")->AddComponent<Blink>();
    RunFrame();
    ConsoleCapture console;
    blink->StartBlink(std::nanf(""));
    EXPECT_FALSE(blink->get_isActive());
    EXPECT_NE(console.Text().find("Blink on Blinker was given a duration that is not a number; it does not flash."),
              std::string::npos)
        << console.Text();
    blink->StartBlink(0.2f);
    RunFrames(3);
    // This call comes 0.1 s into a flash of 0.2 s. Had it replaced the running duration, the flash
    // would not end within the 10 frames below.
    blink->StartBlink(std::nanf(""));
    EXPECT_TRUE(blink->get_isActive());
    RunFrames(10);
    EXPECT_FALSE(blink->get_isActive()) << "the fifth of a second ran out";
}
}

#include "Kits/BoneAnimation/BoneAnimation.h"

namespace blink_and_animation_utilities_tests
{
// Init with a tag binds the handler, and switching the component off releases it. Switching it on
// again binds it without another Init, so the hook has to keep its tag while it is off.
TEST_F(BlinkTest, TheTriggerHookHoldsItsHandlerOnlyWhileOnAndTagged)
{
    RevazErevav::GameObject* object = Object("Bones");
    object->AddComponent<ZiruvoZedez::BoneAnimation>();
    auto* hook = object->AddComponent<SMTriggerDamage>();
    hook->Init(Framework::Text(""));
    EXPECT_FALSE(hook->get_bound()) << "no tag, no handler";
    hook->Init(Framework::Text("claw"));
    EXPECT_TRUE(hook->get_bound());
    hook->set_enabled(false);
    EXPECT_FALSE(hook->get_bound());
    hook->set_enabled(true);
    EXPECT_TRUE(hook->get_bound()) << "bound again when switched on";
}
}
