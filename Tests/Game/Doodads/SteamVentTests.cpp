// The self-timed steam vent over real physics on the game clock: its switches after the delay on
// the planned times (a pause shifts them all), its area up to the ceiling, the first form driven to
// a rise of 5 at 20 a second per frame delta, the gravity given back when the steam stops, and the
// third form left alone.
#include <cmath>
#include <vector>

#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/SteamVent.h"
#include "Game/Doodads/TimedOnOffParameter.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace steam_vent_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Frame length in seconds for the tests that pass it, 50 frames a second. Tests that leave it out
// run at the fixture's default length.
constexpr double kStep = 0.02;

class SteamVentTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        StartClock();
        // A ceiling whose underside is 6 above the vent.
        GameObject* ceiling = Object("Ceiling");
        // The ceiling has to stand before a vent is made: the trigger area is already fitted to it
        // when OnInit returns, and a test reads it without running a frame.
        ceiling->set_layer(10);
        ceiling->get_transform()->set_position(Vector3(0.0f, 6.5f, 0.0f));
        ceiling->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(6.0f, 1.0f, 1.0f));
    }

    // A vent at the origin; with `on` > 0 a timed cycle.
    static SteamVent* Vent(float delay, float on = 0.0f, float off = 0.0f)
    {
        GameObject* object = Object("SteamVent");
        // The box goes on before the vent, because a SteamVent added to an object without one
        // reports an error and is removed.
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* vent = object->AddComponent<SteamVent>();
        GameObject* placement = Object("Placement");
        // The array is sized to what will be filled, so a vent without a cycle gets one parameter
        // and no empty slot.
        auto* parameters = ScriptNewArray<DoodadParameters*>(on > 0.0f ? 2 : 1);
        auto* wait = placement->AddComponent<DelayParameter>();
        wait->m_delayTimeInSeconds = delay;
        (*parameters)[0] = wait;
        if (on > 0.0f)
        {
            auto* cycle = placement->AddComponent<TimedOnOffParameter>();
            cycle->m_alwaysOn = false;
            cycle->m_onTime = on;
            cycle->m_offTime = off;
            (*parameters)[1] = cycle;
        }
        static_cast<IDoodad*>(vent)->OnInit(parameters);
        return vent;
    }

    // With its bottom at 2 the hero stands inside the trigger area, which reaches from 0.5 to 6.
    RigidbodySkinnedBoxController* Hero(int32_t level, float bottom = 2.0f)
    {
        RigidbodySkinnedBoxController* box = StartHero(0.0f, bottom);
        Tobbin::get_instance()->get_stats()->set_level(level);
        return box;
    }

    // The modifier is 1 outside the steam and 0 while a vent holds the hero.
    static float Gravity() { return Tobbin::get_instance()->get_statusEffectController()->get_gravityModifier(); }
};

TEST_F(SteamVentTest, ItSwitchesOnItsPlannedTimesAndAPauseShiftsThemAll)
{
    const float made = GameTime::get_gameTime();
    SteamVent* vent = Vent(1.0f, 2.0f, 2.0f);
    std::vector<float> switches;
    bool was = vent->get_steamIsOn();
    for (int i = 0; i < 8 * 30; ++i)
    {
        // Frame 60 is 2 seconds in, the middle of the first on phase from 1 to 3. The 45 paused
        // frames, 1.5 seconds, would outlast that phase if the vent counted them.
        if (i == 60)
        {
            Pause(true);
            RunFrames(45);
            EXPECT_TRUE(vent->get_steamIsOn()) << "frozen by the pause";
            Pause(false);
        }
        RunFrame();
        if (vent->get_steamIsOn() != was)
        {
            was = vent->get_steamIsOn();
            // Times are taken on the game clock, which stands still in the pause. That is why the
            // expected list shows no gap: delay 1, then 2 on and 2 off in turn.
            switches.push_back(GameTime::get_gameTime() - made);
        }
    }
    const float expected[] = {1.0f, 3.0f, 5.0f, 7.0f};
    // Fatal on purpose, since the loop below reads four entries. The tolerance there is a little
    // more than one frame.
    ASSERT_GE(switches.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(switches[i], expected[i], 0.04f) << "switch " << i;
}

TEST_F(SteamVentTest, TheFirstFormRisesAtFiveAfterThreeQuartersOfASecondAndFallsAgainWhenItStops)
{
    SteamVent* vent = Vent(0.0f);
    // A size of 5.5 around a centre of 3.25 spans 0.5 to 6, the ceiling's underside.
    EXPECT_FLOAT_EQ(vent->m_triggerArea->get_size().y, 5.5f) << "up to the ceiling";
    EXPECT_FLOAT_EQ(vent->m_triggerArea->get_center().y, 3.25f);
    RigidbodySkinnedBoxController* box = Hero(1);
    box->set_velocity(Vector2(0.0f, -10.0f));
    float deltas = 0.0f;
    bool changed = false;
    for (int i = 0; i < 60 && box->get_velocity().y < 5.0f; ++i)
    {
        RunFrame(kStep);
        // Timing starts with the first frame that moves the velocity off -10, and that frame's
        // delta counts too, as it made the change.
        changed = changed || box->get_velocity().y > -10.0f;
        if (changed)
            deltas += GameTime::get_deltaTime();
    }
    EXPECT_FLOAT_EQ(box->get_velocity().y, 5.0f);
    // From -10 to 5 is 15, which at 20 a second takes 0.75 seconds. At 0.4 a frame that is 37.5
    // frames, so the rise ends in the 38th after 0.76 seconds; a tolerance of one frame covers the
    // rounding up.
    EXPECT_NEAR(deltas, 0.75f, kStep + 1e-4f);
    EXPECT_FLOAT_EQ(Gravity(), 0.0f) << "no gravity in the steam";

    // Its switch off comes due.
    vent->m_timeToToggle = GameTime::get_gameTime() - 1.0f;
    RunFrame(kStep);
    EXPECT_FALSE(vent->get_steamIsOn());
    EXPECT_FLOAT_EQ(Gravity(), 1.0f) << "given back at once";
}

TEST_F(SteamVentTest, TheThirdFormIsNotAffectedAndAVentWithoutABoxGoes)
{
    Vent(0.0f);
    RigidbodySkinnedBoxController* box = Hero(3);
    box->set_velocity(Vector2(0.0f, -1.0f));
    // The vent is on and the hero stands in its area, so an unchanged velocity and modifier after
    // 0.4 seconds come from his form.
    RunFrames(20, kStep);
    EXPECT_FLOAT_EQ(box->get_velocity().y, -1.0f);
    EXPECT_FLOAT_EQ(Gravity(), 1.0f);

    ConsoleCapture console;
    SteamVent* bare = Object("Bare")->AddComponent<SteamVent>();
    // The error is expected as soon as the component is added, before OnInit.
    EXPECT_NE(console.Text().find(" SteamVent is missing a BoxCollider."), std::string::npos);
    // Its placement initialises it before the removal at the frame's end.
    static_cast<IDoodad*>(bare)->OnInit(ScriptNewArray<DoodadParameters*>(0));
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(bare));
}

// An on or off time that is no number would leave the next switch at no time, which the game
// clock never passes: the vent would keep its state for good.
TEST_F(SteamVentTest, AnOnOrOffTimeThatIsNoNumberCountsAsNoneAndTheVentKeepsSwitching)
{
    const struct
    {
        float on;
        float off;
    } cycles[] = {{NAN, 1.0f}, {1.0f, NAN}};
    for (const auto& c : cycles)
    {
        ConsoleCapture console;
        // Built by hand, because Vent() adds a cycle when its on time is greater than 0, and a
        // comparison with NaN is false: the first case would lose its cycle.
        GameObject* object = Object("SteamVent");
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* vent = object->AddComponent<SteamVent>();
        auto* cycle = Object("Placement")->AddComponent<TimedOnOffParameter>();
        cycle->m_alwaysOn = false;
        cycle->m_onTime = c.on;
        cycle->m_offTime = c.off;
        auto* parameters = ScriptNewArray<DoodadParameters*>(1);
        (*parameters)[0] = cycle;
        static_cast<IDoodad*>(vent)->OnInit(parameters);
        EXPECT_NE(console.Text().find(" SteamVent SteamVent has an on or off time that is no number; 0 is taken."),
                  std::string::npos)
            << console.Text();
        int switches = 0;
        bool was = vent->get_steamIsOn();
        for (int i = 0; i < 150; ++i)
        {
            RunFrame(kStep);
            switches += vent->get_steamIsOn() != was ? 1 : 0;
            was = vent->get_steamIsOn();
        }
        // The phase that is no number counts as 0 and the other lasts 1 second, so a round takes
        // about a second and holds two switches. 150 frames of 0.02 give 3 seconds, ample for
        // three.
        EXPECT_GE(switches, 3) << "on " << c.on << ", off " << c.off;
        EXPECT_FALSE(std::isnan(vent->m_timeToToggle));
        RevazErevav::Object::DestroyImmediate(object);
    }
}

TEST_F(SteamVentTest, AHeroWithoutHisStatusEffectsInTheSteamIsLeftAlone)
{
    SteamVent* vent = Vent(0.0f);
    Hero(1);
    Tobbin* hero = Tobbin::get_instance();
    StatusEffectController* effects = hero->m_statusEffectController;
    // The hero stays in the area while his controller is missing. The vent must not mark him as
    // inside, or his later entry would find him already counted.
    hero->m_statusEffectController = nullptr;
    RunFrames(10, kStep);
    EXPECT_FALSE(vent->m_tobbinDetected) << "not counted as inside";
    // An exit without a counted entry, and still without a controller, must pass quietly.
    vent->HandleTobbinExitedTrigger(hero);
    // Given back before the entry, which needs it to switch gravity off, and before Gravity(),
    // which reads through it.
    hero->m_statusEffectController = effects;
    vent->HandleTobbinEnteredTrigger(hero);
    EXPECT_TRUE(vent->m_tobbinDetected);
    EXPECT_FLOAT_EQ(Gravity(), 0.0f);
}
}
