// The hero's control and clip actions in a machine loaded from data: control taken away under ids
// (each id given back before input returns; the empty id is one like any other), the clip action
// without a name, waiting for a clip, the whole clip that ends at once when the art stops, and the
// bone-collider damage whose tag matches in any letter case for the hero's hurt only.
#include <string>

#include "Game/Characters/HitBox.h"
#include "Game/Characters/actions/ControlActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ControlActionsTests
{
// Art with one clip, "wave" of 0.5 s, that plays until told to stop.
class WaveAnim : public Corvane::Speck::CvStubAnim
{
    SCRIPT_CLASS(WaveAnim, Corvane::Speck::CvStubAnim, kGameAssemblyName, "ControlActionsTests", "WaveAnim")
public:
    bool HasClip(ScriptString* clip) override { return Framework::Utf8(clip) == "wave"; }
    // Every name but "wave", the empty one included, answers 0.1 s rather than 0. The test with an
    // empty clip name relies on that short but non-zero length to see that the action waits.
    float GetLength(ScriptString* clip) override { return HasClip(clip) ? 0.5f : 0.1f; }
    void Play(ScriptString* clip) override
    {
        played = Framework::Utf8(clip);
        playing = true;
    }
    // No clock runs here: the flag turns true in Play and stays so however many frames pass, until
    // a test clears it. An end by length can thus be told from an end by stopped art.
    bool get_isPlaying() override { return playing; }
    std::string played;
    bool playing = false;
};
}

SCRIPT_MEMBERS(ControlActionsTests::WaveAnim)
{
    SCRIPT_FIELD(playing).NotSerialized();
}

namespace control_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;

// Each state with an action leads back to Ready on FINISHED, so Ready tells a test that the action
// has finished, and the state's own name that it is still running. The test events are global
// transitions and can be sent from whichever state the machine is in.
Json Controls()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    const auto control = [&](const char* name, bool has, const char* id) {
        Json action = {{"type", "Corvane.Speck.TobbinControl"}, {"m_playerHasControl", has}};
        // With a null id the field is left out of the description altogether, so the action loads
        // with its default id; TakeNone and GiveNone are built this way.
        if (id != nullptr)
            action["m_id"] = id;
        return Json{{"name", name}, {"actions", {action}}, {"transitions", {to("FINISHED", "Ready")}}};
    };
    return {{"name", "movement"},
            {"variables", {{{"name", "tobbinVelocity"}, {"type", "vector3"}, {"value", {0, 0, 0}}}}},
            {"states",
             {empty("Start"), empty("Ready"), empty("Hurt"), control("TakeA", false, "a"), control("GiveA", true, "a"),
              control("TakeB", false, "b"), control("GiveB", true, "b"), control("TakeNone", false, nullptr),
              control("GiveNone", true, nullptr),
              {{"name", "Unset"}, {"actions", {{{"type", "Corvane.Speck.TobbinControl"}, {"m_playerHasControl", {{"none", true}}}}}}, {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "NoName"},
               {"actions", {{{"type", "Corvane.Speck.TobbinAnimAction"}, {"m_animName", {{"none", true}}}, {"m_waitForAnimToFinish", true}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "EmptyName"},
               {"actions", {{{"type", "Corvane.Speck.TobbinAnimAction"}, {"m_animName", ""}, {"m_waitForAnimToFinish", true}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "Wait"},
               {"actions", {{{"type", "Corvane.Speck.TobbinAnimAction"}, {"m_animName", "wave"}, {"m_waitForAnimToFinish", true}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "Whole"}, {"actions", {{{"type", "Corvane.Speck.PlayEntireTobbinAnimation"}, {"m_clipNames", {"wave"}}}}},
               {"transitions", {to("FINISHED", "Ready")}}}}},
            {"globalTransitions",
             {to("START", "Ready"), to("takeA", "TakeA"), to("giveA", "GiveA"), to("takeB", "TakeB"), to("giveB", "GiveB"),
              to("takeNone", "TakeNone"), to("giveNone", "GiveNone"), to("unset", "Unset"), to("noName", "NoName"),
              to("wait", "Wait"), to("emptyName", "EmptyName"), to("whole", "Whole"), to("getHit", "Hurt")}}};
}

class ControlTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        // The hero must exist before the art, because MakeHero creates the instance that the art
        // is assigned to below.
        MakeHero(Controls(), 0.0f, 0.0f);
        RevazErevav::GameObject* art = Object("Art");
        art->SetActive(false);
        auto* form = art->AddComponent<TobbinAnimationController>();
        m_Art = art->AddComponent<ControlActionsTests::WaveAnim>();
        form->characterAnimation = m_Art;
        Tobbin::m_instance->m_tobbinAnimationController = form;
        Step(2);
    }
    // The machine handles the event inside the call, and an action that finishes on entry has
    // already moved it on to Ready when Send returns. Tests therefore check state and input
    // straight after it, with no frame in between.
    void Send(const char* eventName) { m_Machine->SendEvent(Framework::Text(eventName)); }
    bool Control() const { return m_Movement->get_allowInput(); }

    ControlActionsTests::WaveAnim* m_Art = nullptr;
};

TEST_F(ControlTest, ControlReturnsOnlyWhenEveryIdIsGivenBack)
{
    // The held ids go from a to a and b, then to b alone after the first give-back and to none
    // after the second; only that last step returns the input.
    Send("takeA");
    Send("takeB");
    EXPECT_FALSE(Control());
    Send("giveA");
    EXPECT_FALSE(Control()) << "b still holds it";
    Send("giveB");
    EXPECT_TRUE(Control());

    // The ids behave as a set, not as a count: taking a twice leaves one entry, which a single
    // give-back removes.
    Send("takeA");
    Send("takeA");
    Send("giveA");
    EXPECT_TRUE(Control()) << "one give-back for one id taken twice";

    // Giving back a, which is not held at this point, must not release the empty id taken just
    // before.
    Send("takeNone");
    Send("giveA");
    EXPECT_FALSE(Control()) << "the empty id is an id of its own";
    Send("giveNone");
    EXPECT_TRUE(Control());
    EXPECT_EQ(State(), "Ready");
}

TEST_F(ControlTest, AControlWithoutItsFlagLogsAndFinishes)
{
    ConsoleCapture console;
    // The flag is loaded as a variable set to none, so it says neither take nor give. The action
    // still has to finish, or the machine would stay in Unset.
    Send("unset");
    EXPECT_NE(console.Text().find("TobbinControl on Movement in state Unset is not set up properly."), std::string::npos);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(ControlTest, TheClipActionWithoutANameFinishesAsItsWarningSays)
{
    ConsoleCapture console;
    // The state asks to wait for its clip, yet a name set to none ends it on entry, before any
    // frame runs. An empty string is a different case, tested next.
    Send("noName");
    EXPECT_NE(console.Text().find("] An FsmString is null. Finishing immediately."), std::string::npos);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(ControlTest, TheClipActionWithAnEmptyNameWarnsAndStillWaitsTheLengthTheArtReports)
{
    ConsoleCapture console;
    Send("emptyName");
    EXPECT_NE(console.Text().find("] No tag name or clip name found. Finishing immediately."), std::string::npos);
    EXPECT_EQ(m_Art->played, "") << "nothing played";
    // Three frames make 3/32 = 0.09375 s, short of 0.1 s; the fourth makes 0.125 s, which is past
    // it.
    RunFrames(3, 1.0 / 32.0);
    EXPECT_EQ(State(), "EmptyName") << "the art answers 0.1 s for any other name";
    RunFrames(1, 1.0 / 32.0);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(ControlTest, TheClipActionWaitsTheClipsLength)
{
    Send("wait");
    EXPECT_EQ(m_Art->played, "wave");
    // Frames of 1/32 s add up to 0.5 exactly after 16 of them.
    RunFrames(16, 1.0 / 32.0);
    EXPECT_EQ(State(), "Wait") << "0.5 s is not yet more than 0.5 s";
    // The seventeenth frame brings the total to 0.53125 s, the first one above the clip's length.
    RunFrames(1, 1.0 / 32.0);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(ControlTest, AWholeClipEndsWithItsLengthOrAtOnceWhenTheArtStops)
{
    Send("whole");
    EXPECT_EQ(m_Art->played, "wave");
    // Ten steps of 0.02 s are 0.2 s, well within the 0.5 s clip, so the end seen one step after
    // the art stops cannot come from the length.
    Step(10);
    EXPECT_EQ(State(), "Whole");
    m_Art->playing = false;
    Step();
    EXPECT_EQ(State(), "Ready");
}

TEST_F(ControlTest, TheHerosHurtMatchesTheTagInAnyCaseAndTheEnemysOnlyExactly)
{
    Tobbin* hero = Tobbin::m_instance;
    hero->m_healthController->Init(3.0f);
    // With this much time already elapsed no protection is running, so the first trigger takes a
    // point, from 3 to 2; the second follows with no time passed and takes none.
    hero->m_invulnerabilityElapsedTime = 10.0f;
    auto* box = Object("HeroHitBox")->AddComponent<HitBox>();
    box->owner = hero;
    auto* trigger = ScriptNew<ZiruvoZedez::ColliderTriggerEvent>();
    trigger->triggerType = ZiruvoZedez::TRIGGER_TYPE::Enter;
    // The collider shares its object with the hit box, whose owner is the hero; that ties the
    // touched collider to the character who is hurt.
    trigger->otherCollider = box->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    trigger->tag = Framework::Text("Claw");
    trigger->otherColliderClosestPointToBone = RevazErevav::Vector3(2.0f, 0.0f, 0.0f);

    auto* hurt = ScriptNew<HurtTobbinOnSMTrigger>();
    // The constructor's text is the variable's name, not its value. The value is set separately
    // and differs from the trigger's "Claw" only in the case of its first letter.
    hurt->m_colliderTagName = ScriptNew<StateWorks::StateKit::FsmString>(Framework::Text("tag"));
    hurt->m_colliderTagName->set_Value(Framework::Text("claw"));
    hurt->HandleTrigger(trigger);
    EXPECT_FLOAT_EQ(hero->m_healthController->get_currentHealth(), 2.0f);
    hurt->HandleTrigger(trigger);
    EXPECT_FLOAT_EQ(hero->m_healthController->get_currentHealth(), 2.0f) << "the hero's protection holds";

    // The enemy side's tag differs in case: no hit, and no event (the action has no machine to
    // send one to).
    auto* getHurt = ScriptNew<GetHurtByTobbinOnSMTrigger>();
    getHurt->m_hitboxTagName = hurt->m_colliderTagName;
    trigger->otherCollider = m_Box->get_gameObject()->GetComponent<RevazErevav::BoxCollider>();
    getHurt->HandleTrigger(trigger);
    EXPECT_EQ(getHurt->get_Fsm(), nullptr);
}
}
