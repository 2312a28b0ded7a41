// The hero's walking speed across a form change, in the game's own movement machine: the new form's
// speed holds once he is back on the ground, whether the change came while he stood or while he
// was in the air, and not before he lands.
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "Tests/Game/Characters/actions/BundledMovementMachine.h"

namespace form_speed_tests
{
using namespace Corvane::Speck;

class FormSpeedTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 400.0f, 1.0f);
        MakeHero(hero_actions::BundledMovementMachine(m_Water), 0.0f, 0.0f, 1);
        GiveArt(1.0f);
        Step(2);
    }
    void TearDown() override
    {
        hero_actions::DestroyBundledWater(m_Water);
        HeroActionsTest::TearDown();
    }

    // Distance walked over `frames` frames of 0.02 s, divided back into units a second.
    float WalkingSpeed(int frames = 10)
    {
        const float x = Position().x;
        Step(frames);
        return (Position().x - x) / (0.02f * static_cast<float>(frames));
    }

private:
    static inline StateWorks::StateKit::FsmTemplate* m_Water = nullptr;
};

// The fixture's forms walk at 4 (form 1) and 5 (form 2).
TEST_F(FormSpeedTest, AfterAChangeToTheSecondFormTheHeroWalksAtItsSpeedOnceOnTheGround)
{
    struct Case
    {
        const char* name;
        bool inTheAir;
    };
    for (const Case& test : {Case{"standing", false}, Case{"jumping", true}})
    {
        SCOPED_TRACE(test.name);
        Tobbin::m_instance->get_stats()->set_level(1);
        m_Machine->SendEvent(Framework::Text("forceIdle"));
        Hold(ButtonCode::Right);
        Step(5);
        ASSERT_EQ(State(), "Walk");
        EXPECT_NEAR(WalkingSpeed(), 4.0f, 1e-3f);
        Hold(test.inTheAir ? ButtonCode::Right | ButtonCode::Jump : ButtonCode::None);
        Step(test.inTheAir ? 5 : 2);
        ASSERT_EQ(State(), test.inTheAir ? "JumpUp" : "Idle");

        Tobbin::m_instance->get_stats()->LevelUp();
        ASSERT_EQ(Tobbin::m_instance->get_stats()->get_level(), 2);
        if (test.inTheAir)
        {
            Hold(ButtonCode::Right);
            EXPECT_NEAR(WalkingSpeed(3), 4.0f, 1e-3f) << "the old form's speed until he lands";
            ASSERT_TRUE(StepUntil("Walk"));
        }
        Hold(ButtonCode::Right);
        Step(5);
        ASSERT_EQ(State(), "Walk");
        EXPECT_NEAR(WalkingSpeed(), 5.0f, 1e-3f);
    }
}
}
