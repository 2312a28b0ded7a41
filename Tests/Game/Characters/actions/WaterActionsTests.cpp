// The hero in water, in a machine loaded from data, in a room with water on layer 4 and real
// physics: the Agile form's sinking limits, its leap at the surface and stroke below it, the Block
// form's hop only in shallow water, and the forms that do not belong in a state sent away. Then
// the game's own movement machine, read from the bundle's source, whose "Swim" state runs the
// water machine: the hero swims, is hurt and leaves the water through it.
#include "Game/Characters/actions/WaterActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/RoomWater.h"
#include "Kits/BoneAnimation/AnimationClipLite.h"
#include "Kits/BoneAnimation/AnimationStateSM.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/ScriptableObject.h"
#include "Tests/Game/Characters/actions/BundledMovementMachine.h"

namespace water_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::Vector3;

constexpr float kSurface = 5.0f;

Json Water()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"states",
             {empty("Start"),
              {{"name", "Swim"},
               {"actions", {{{"type", "Corvane.Speck.AgileTobbinWaterIdle"}, {"m_swimIdleClipName", "swimIdle"},
                             {"m_swimFastClipName", "swimFast"}}}},
               {"transitions", {to("FINISHED", "Swimming")}}},
              {{"name", "Swimming"},
               {"actions", {{{"type", "Corvane.Speck.AgileTobbinWaterSwim"}, {"m_swimFastClipName", "swimFast"},
                             {"m_swimSlowClipName", "swimSlow"}}}},
               {"transitions", {to("FINISHED", "Swim")}}},
              {{"name", "Float"},
               {"actions", {{{"type", "Corvane.Speck.TobbinWaterIdleAction"}, {"m_idleClipName", "floatIdle"}}}},
               {"transitions", Json::array()}},
              empty("Out"), empty("Level"), empty("JumpUp")}},
            {"globalTransitions",
             {to("START", "Start"), to("agile", "Swim"), to("block", "Float"), to("waterExit", "Out"), to("level", "Level"),
              to("forceJump", "JumpUp")}}};
}

class WaterTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        m_SavedWater = RoomWater::m_boxCollider.Get();
        // Water 40 wide from y -40 up to the surface: deep enough that no sinking hero leaves it.
        RevazErevav::GameObject* water = Object("Water");
        water->SetActive(false);
        water->get_transform()->set_position(Vector3(0.0f, (kSurface - 40.0f) / 2.0f, 0.0f));
        water->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(40.0f, kSurface + 40.0f, 1.0f));
        water->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        water->AddComponent<RoomWater>();
        water->SetActive(true);
        Step();
    }
    void TearDown() override
    {
        HeroActionsTest::TearDown();
        RoomWater::m_boxCollider = m_SavedWater;
    }

    // The hero of the form with its centre `depth` below the surface, in the state of `event`.
    void Swimmer(int32_t form, float depth, const char* event)
    {
        MakeHero(Water(), 0.0f, kSurface - depth - 1.0f, form);
        m_Machine->SendEvent(Framework::Text(event));
    }

private:
    static inline RevazErevav::BoxCollider* m_SavedWater = nullptr;
};

TEST_F(WaterTest, TheAgileFormSinksAtMostThreeAndAHalfOrSixWithDown)
{
    Swimmer(2, 8.0f, "agile");
    ASSERT_EQ(State(), "Swim");
    EXPECT_NEAR(RoomWater::get_depth(), 8.0f, 2e-3f);
    Step(100);
    EXPECT_FLOAT_EQ(m_Movement->get_baseVelocity().y, -3.5f);
    Hold(ButtonCode::Down);
    Step(100);
    EXPECT_EQ(State(), "Swimming") << "Down is a direction: the hero swims";
    EXPECT_FLOAT_EQ(m_Movement->get_baseVelocity().y, -6.0f);
}

struct Hop
{
    const char* name;
    int32_t form;
    const char* event;
    float depth;
    const char* state;
    float height;
};

class HopTest : public WaterTest, public testing::WithParamInterface<Hop>
{
};

TEST_P(HopTest, JumpLeavesTheWaterOnlyWhereTheFormMay)
{
    Swimmer(GetParam().form, GetParam().depth, GetParam().event);
    Hold(ButtonCode::Jump);
    Step();
    EXPECT_EQ(State(), GetParam().state);
    if (GetParam().height > 0.0f)
    {
        EXPECT_FLOAT_EQ(m_Movement->customNextJumpHeight, GetParam().height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HopTest,
    testing::Values(Hop{"AgileHeadOut", 2, "agile", 0.5f, "JumpUp", 1.5f},
                    Hop{"AgileUnderStrokes", 2, "agile", 3.0f, "Swim", 0.0f},
                    Hop{"BlockShallow", 1, "block", 0.5f, "JumpUp", 4.6285715f},
                    Hop{"BlockDeep", 1, "block", 2.0f, "Float", 0.0f},
                    Hop{"BruiserLeaves", 3, "agile", 3.0f, "Out", 0.0f},
                    Hop{"AgileInBlockWater", 2, "block", 3.0f, "Level", 0.0f}),
    [](const testing::TestParamInfo<Hop>& info) { return std::string(info.param.name); });

TEST_F(WaterTest, AStrokeBelowTheSurfaceAddsEightUpwards)
{
    Swimmer(2, 3.0f, "agile");
    Step(10);
    const float before = m_Movement->get_baseVelocity().y;
    Hold(ButtonCode::Jump);
    Step();
    EXPECT_NEAR(m_Movement->get_baseVelocity().y, std::min(before + 8.0f, 8.0f), 0.2f);
}

// The swim's slow clip in the hero's bone animation: its state's speed, at 12 frames a second.
TEST_F(WaterTest, RunDoublesTheSlowSwimClipsSpeedUntilTheSwimEnds)
{
    MakeHero(Water(), 0.0f, kSurface - 4.0f, 2);
    GiveArt(1.0f);
    auto* bones = Tobbin::m_instance->m_tobbinAnimationController->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
    auto* clip = ScriptNew<ZiruvoZedez::AnimationClipSM_Lite>();
    clip->animationName = Framework::Text("swimSlow");
    clip->fps = 12.0f;
    bones->mAnimationClips = ScriptNewArray<ZiruvoZedez::AnimationClipSM_Lite*>(1);
    (*bones->mAnimationClips)[0] = clip;
    auto* animation = bones->get_gameObject()->AddComponent<RevazErevav::Animation>();
    auto* engineClip = ScriptNew<RevazErevav::AnimationClip>();
    animation->AddClip(engineClip, Framework::Text("swimSlow"));
    auto* slow = ScriptNew<ZiruvoZedez::AnimationStateSM>(animation->get_Item(Framework::Text("swimSlow")), 12.0f);
    bones->mAnimationStates = ScriptNewArray<ZiruvoZedez::AnimationStateSM*>(1);
    (*bones->mAnimationStates)[0] = slow;
    slow->set_speed(0.5f);
    m_Machine->SendEvent(Framework::Text("agile"));

    Hold(ButtonCode::Right);
    Step(2);
    ASSERT_EQ(State(), "Swimming");
    EXPECT_FLOAT_EQ(slow->get_speed(), 1.0f) << "the normal speed while swimming without Run";
    Hold(ButtonCode::Right | ButtonCode::Run);
    Step();
    EXPECT_FLOAT_EQ(slow->get_speed(), 2.0f);
    EXPECT_FLOAT_EQ(slow->get_fps(), 24.0f);
    Hold(ButtonCode::Run);
    Step();
    EXPECT_EQ(State(), "Swim") << "no direction held: the swim finishes";
    EXPECT_FLOAT_EQ(slow->get_speed(), 1.0f) << "put back on leaving the swim";
    RevazErevav::Object::DestroyImmediate(animation);
    RevazErevav::Object::DestroyImmediate(engineClip);
}

// The game's movement machine and its water machine from the bundle's source file. The water
// machine becomes a template object here, and the "Swim" state's RunFSM names it by instance.
class BundledWaterTest : public WaterTest
{
protected:
    void TearDown() override
    {
        hero_actions::DestroyBundledWater(m_Template);
        WaterTest::TearDown();
    }

    Json BundledMachine() { return hero_actions::BundledMovementMachine(m_Template); }

    // The Agile hero with its centre `depth` below the surface, gone into the water by itself.
    void BundledSwimmer(float depth, float x = 0.0f)
    {
        MakeHero(BundledMachine(), x, kSurface - depth - 1.0f, 2);
        GiveArt(1.0f);
        Step(2);
    }

    StateWorks::StateKit::Fsm* Water() const
    {
        auto* subs = m_Machine->get_Fsm()->get_SubFsmList();
        return subs->Count() > 0 ? (*subs)[0] : nullptr;
    }
    std::string WaterState() const { return Framework::Utf8(Water()->get_ActiveStateName()); }

private:
    static inline StateWorks::StateKit::FsmTemplate* m_Template = nullptr;
};

TEST_F(BundledWaterTest, TheHeroSwimsInTheWaterMachineWhileTheMovementMachineStaysInSwim)
{
    BundledSwimmer(3.0f);
    ASSERT_EQ(State(), "Swim");
    ASSERT_NE(Water(), nullptr);
    EXPECT_TRUE(Water()->get_Active());
    EXPECT_EQ(WaterState(), "SwimIdle");
    Hold(ButtonCode::Right);
    // Long enough for the water to have sent the hero in again, were it not seen swimming.
    for (int frame = 0; frame < 5; ++frame)
    {
        Step();
        EXPECT_EQ(State(), "Swim");
        EXPECT_EQ(WaterState(), "SwimMove") << "frame " << frame;
        EXPECT_TRUE(m_Movement->get_nonBruiserTobbinIsSwimming());
        EXPECT_TRUE(RoomWater::get_tobbinUnderWater());
    }
    // A punch without a clip lasts its frame.
    Hold(ButtonCode::Right | ButtonCode::Action);
    Step();
    EXPECT_EQ(State(), "Swim");
    EXPECT_EQ(WaterState(), "SwimPunch");
    EXPECT_TRUE(m_Movement->get_nonBruiserTobbinIsSwimming());
}

TEST_F(BundledWaterTest, AHitInTheWaterIsTheWaterMachinesAndOnLandTheMovementMachinesAgain)
{
    BundledSwimmer(3.0f);
    ASSERT_EQ(WaterState(), "SwimIdle");
    m_Movement->HitTaken(RevazErevav::Vector2(-1.0f, 0.5f));
    Step();
    EXPECT_EQ(State(), "Swim") << "the land's hurt state is not taken";
    EXPECT_EQ(WaterState(), "SwimHit");
    EXPECT_EQ(m_Machine->get_Fsm()->GetFsmVector3(Framework::Text("tobbinVelocity"))->get_Value(),
              RevazErevav::Vector3(-1.0f, 0.5f, 0.0f));
    // Without a "getHit" clip the knockback lasts 0.25 s.
    Step(15);
    EXPECT_EQ(WaterState(), "SwimIdle");

    m_Movement->ExitWater();
    EXPECT_EQ(State(), "Fall");
    EXPECT_FALSE(Water()->get_Active());
    m_Movement->HitTaken(RevazErevav::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(State(), "GetHit");
    // Still inside the water, which sends the hero in again: the water machine starts afresh.
    Step();
    EXPECT_EQ(State(), "Swim");
    EXPECT_TRUE(Water()->get_Active());
    EXPECT_EQ(WaterState(), "SwimIdle");
}

// Water 40 wide ends at x = 20 above a floor: swimming right out of its side leaves the water.
TEST_F(BundledWaterTest, SwimmingOutOfTheWatersSideFallsOntoTheLand)
{
    StaticBox("Land", 30.0f, -4.0f, 20.0f, 2.0f);
    BundledSwimmer(3.0f, 18.0f);
    ASSERT_EQ(State(), "Swim");
    Hold(ButtonCode::Right);
    ASSERT_TRUE(StepUntil("Fall", 150)) << "still " << State() << " at x " << Position().x;
    EXPECT_GT(Position().x, 20.0f);
    EXPECT_FALSE(Water()->get_Active());
    EXPECT_FALSE(m_Movement->get_nonBruiserTobbinIsSwimming());
    Hold(ButtonCode::None);
    ASSERT_TRUE(StepUntil("Idle", 150)) << "still " << State();
    EXPECT_NEAR(Feet(), -3.0f, 0.01f);
}

// The water machine's own ways out: a Bruiser has no water states, so the water machine ends and
// the hero falls; a leap at the surface is the movement machine's jump, taken from inside the water
// machine's update.
struct WayOut
{
    const char* name;
    float depth;
    int32_t form;
    ButtonCode buttons;
    const char* state;
};

class WayOutTest : public BundledWaterTest, public testing::WithParamInterface<WayOut>
{
};

TEST_P(WayOutTest, TheWaterMachineHandsTheHeroBack)
{
    MakeHero(BundledMachine(), 0.0f, kSurface - GetParam().depth - 1.0f, 2);
    Step(2);
    ASSERT_EQ(State(), "Swim");
    Tobbin::m_instance->m_tobbinStats->set_level(GetParam().form);
    Hold(GetParam().buttons);
    Step();
    EXPECT_EQ(State(), GetParam().state);
    EXPECT_FALSE(Water()->get_Active());
}

INSTANTIATE_TEST_SUITE_P(Bundled, WayOutTest,
                         testing::Values(WayOut{"BruiserFalls", 3.0f, 3, ButtonCode::None, "Fall"},
                                         WayOut{"LeapAtTheSurface", 0.5f, 2, ButtonCode::Jump, "JumpUp"}),
                         [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });
}
