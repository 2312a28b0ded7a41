// The hero's standing attacks in a machine loaded from data, on real physics: the fast attack's
// earlier cancel and faster clip, the speed item's factors, Action and Jump in one frame after the
// cancel time, the fall before the cancel time only, the strong attack that ends only through its
// input, and the bat that sends a projectile back once per swing in the third form only.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/actions/StandingAttackActions.h"
#include "Game/Doodads/StaticDoodad.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/InventoryServiceRegistration.h"
#include "Game/Progress/SaveService.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace StandingAttackActionsTests
{
// Art with one clip, "swing" of 0.6 s; it notes the speed it is given.
class SwingAnim : public Corvane::Speck::CvStubAnim
{
    SCRIPT_CLASS(SwingAnim, Corvane::Speck::CvStubAnim, kGameAssemblyName, "StandingAttackActionsTests", "SwingAnim")
public:
    // Other clip names are unknown to this art and have length 0, so an attack gets its 0.6 s just
    // when the clip name from its data arrives here.
    bool HasClip(ScriptString* clip) override { return Framework::Utf8(clip) == "swing"; }
    float GetLength(ScriptString* clip) override { return HasClip(clip) ? 0.6f : 0.0f; }
    float get_speed() override { return speed; }
    void set_speed(float value) override { speed = value; }
    // Holds the last speed set, which lets a test read both the speed-up on entry and the return
    // to 1 on exit.
    float speed = 1.0f;
};

// Notes the events its state hears, in order.
class EventNotes : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(EventNotes, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StandingAttackActionsTests", "EventNotes")
public:
    bool Event(StateWorks::StateKit::FsmEvent* fsmEvent) override
    {
        // The names are kept in the order heard, which is how a test can see an event that did not
        // cause the transition.
        Heard().push_back(Framework::Utf8(fsmEvent->get_Name()));
        // The tests still see the machine take its transitions after this false, so noting an
        // event does not use it up.
        return false;
    }
    // The list is static because the machine's loader creates the action and a test has no
    // instance to ask. It outlives a test, so a test that reads it must clear it first.
    static std::vector<std::string>& Heard()
    {
        static std::vector<std::string> events;
        return events;
    }
};
}

SCRIPT_MEMBERS(StandingAttackActionsTests::SwingAnim)
{
    // The speed is working state of a running test and is kept out of the serialized data.
    SCRIPT_FIELD(speed).NotSerialized();
}

SCRIPT_MEMBERS(StandingAttackActionsTests::EventNotes) {}

namespace standing_attack_actions_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Three attack states share the clip "swing", and each event that can end an attack leads to its
// own empty state, so the state name tells which event was taken. "Noted" pairs an attack with the
// event notes and sets no fast cancel time. "Strong" has no transition for "attack" or
// "jumpInput".
Json StandingAttacks()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"variables", {{{"name", "tobbinIsAttackingHorizontally"}, {"type", "bool"}, {"value", false}}}},
            {"states",
             {empty("Start"), empty("Ready"), empty("Jumped"), empty("Walked"), empty("Fell"), empty("Second"),
              {{"name", "Attack"},
               {"actions",
                {{{"type", "Corvane.Speck.StandingAttackAction"}, {"m_standingAttackClipName", "swing"}, {"m_cancelTime", 0.3f},
                  {"m_fastCancelTime", 0.15f}}}},
               {"transitions",
                {to("FINISHED", "Ready"), to("attack", "Second"), to("jumpInput", "Jumped"), to("walk", "Walked"),
                 to("falling", "Fell")}}},
              {{"name", "Noted"},
               {"actions",
                {{{"type", "Corvane.Speck.StandingAttackAction"}, {"m_standingAttackClipName", "swing"}, {"m_cancelTime", 0.3f}},
                 {{"type", "StandingAttackActionsTests.EventNotes"}}}},
               {"transitions", {to("attack", "Second"), to("jumpInput", "Jumped")}}},
              {{"name", "Strong"},
               {"actions", {{{"type", "Corvane.Speck.StandingStrongAttackAction"}, {"m_strongAttackClipName", "swing"}, {"m_cancelTime", 0.2f}}}},
               {"transitions", {to("FINISHED", "Ready"), to("walk", "Walked"), to("falling", "Fell")}}}}},
            {"globalTransitions", {to("START", "Ready"), to("standingAttack", "Attack"), to("strongAttack", "Strong"), to("notedAttack", "Noted")}}};
}

class StandingAttackTest : public hero_actions::HeroActionsTest
{
protected:
    // The hero on a floor in the second form, with art of one known clip.
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        StaticBox("Floor", 0.0f, -0.5f, 20.0f, 1.0f);
        // The hero must be made before the art is attached, since the controller is stored on
        // Tobbin::m_instance. The last argument is the form, 2, which tests change through the
        // stats where they need another.
        MakeHero(StandingAttacks(), 0.0f, 0.0f, 2);
        RevazErevav::GameObject* art = Object("Art");
        // The art is not activated again. The tests rely on the length and speed that SwingAnim
        // reports, and not on a clip really playing.
        art->SetActive(false);
        auto* form = art->AddComponent<TobbinAnimationController>();
        m_Art = art->AddComponent<StandingAttackActionsTests::SwingAnim>();
        form->characterAnimation = m_Art;
        // This completes the path from the hero to m_Art: the hero's controller, then its
        // characterAnimation. An attack's speed change ends up in SwingAnim through it.
        Tobbin::m_instance->m_tobbinAnimationController = form;
        Step(2);
    }
    void Send(const char* eventName) { m_Machine->SendEvent(Framework::Text(eventName)); }
    StandingAttackAction* Attack() { return ActionOf<StandingAttackAction>("Attack"); }

    // An inventory over a fresh save holding one of the item, found through the service registry.
    void GiveItem(const char* item)
    {
        ServiceLocator* locator = Object("Services")->AddComponent<ServiceLocator>();
        auto* save = Object("SaveService")->AddComponent<SaveService>();
        save->Clear();
        auto* inventory = Object("InventoryService")->AddComponent<InventoryService>();
        // The inventory gets its save before the item is added, and it is registered with the
        // locator before a test starts the attack that looks for the item.
        inventory->m_saveService = save;
        inventory->get_gameObject()->AddComponent<InventoryServiceRegistration>()->RegisterService(locator);
        inventory->AddItem(Framework::Text(item), 1, false);
    }

    StandingAttackActionsTests::SwingAnim* m_Art = nullptr;
};

TEST_F(StandingAttackTest, TheFastAttackTakesInputFromItsFastCancelTimeAndPlaysTwiceAsFast)
{
    // The ability is awarded before the attack starts, because the shortened time and the clip
    // speed are already fixed when the state has been entered.
    Tobbin::m_instance->get_stats()->AwardAbility(Framework::Text("fastAttack"));
    Send("standingAttack");
    ASSERT_EQ(State(), "Attack");
    EXPECT_FLOAT_EQ(Attack()->totalTime, 0.3f) << "the clip's 0.6 s halved";
    EXPECT_FLOAT_EQ(m_Art->speed, 2.0f);
    // Right is held from the start, so the test also shows that input held early is ignored until
    // the cancel time and then acted on without a new press.
    Hold(ButtonCode::Right);
    Step(6);
    EXPECT_EQ(State(), "Attack") << "0.12 s: not yet cancellable";
    // Eight steps of 0.02 s make 0.16 s, just past the fast cancel time of 0.15 s and well before
    // the ordinary 0.3 s, so the walk can only come from the fast one.
    Step(2);
    EXPECT_EQ(State(), "Walked") << "0.16 s: Right walks";
    EXPECT_FLOAT_EQ(m_Art->speed, 1.0f) << "back to normal speed on exit";
}

TEST_F(StandingAttackTest, TheSpeedGlovesShortenEveryTimeAndSpeedTheClipInTheSecondForm)
{
    GiveItem("SpeedGloves");
    Tobbin::m_instance->get_stats()->AwardAbility(Framework::Text("fastAttack"));
    Send("standingAttack");
    // The clip's 0.6 s is halved by the ability and then scaled by the gloves: 0.3 * 0.66 = 0.198
    // s. The speed factor 1.5151515 is 1 / 0.66, so the clip still fits its shortened time.
    EXPECT_FLOAT_EQ(Attack()->totalTime, 0.3f * 0.66f);
    EXPECT_FLOAT_EQ(m_Art->speed, 2.0f * 1.5151515f) << "both rules multiply";
    // The cancel time shrinks by the same factor, 0.15 * 0.66 = 0.099 s, and so keeps its place
    // within the clip.
    EXPECT_FLOAT_EQ(Attack()->get_cancelThreshold(), 0.15f * 0.66f);
}

TEST_F(StandingAttackTest, ActionAndJumpInOneFrameAfterTheCancelTimeAttackThenJump)
{
    // The notes are shared by all instances and may hold events from an earlier test, which would
    // break the exact comparison below.
    StandingAttackActionsTests::EventNotes::Heard().clear();
    Send("notedAttack");
    // Sixteen steps make 0.32 s, past the cancel time of 0.3 s, while the 0.6 s clip is still
    // running.
    Step(16);
    ASSERT_EQ(State(), "Noted");
    // Just the x part is compared. Any vertical velocity is deliberately left out of the check.
    EXPECT_EQ(Vector2(m_Movement->get_baseVelocity().x, 0.0f), Vector2(0.0f, 0.0f)) << "the hero stands still";
    Hold(ButtonCode::Action | ButtonCode::Jump);
    Step();
    // Both events reach the state's actions although the first already has a transition: the state
    // is not left until the pass is over. "jumpInput" is therefore heard, but "Jumped" is not
    // entered.
    EXPECT_EQ(StandingAttackActionsTests::EventNotes::Heard(), (std::vector<std::string>{"attack", "jumpInput"}));
    EXPECT_EQ(State(), "Second") << "the machine takes the first event of its pass";
}

TEST_F(StandingAttackTest, WithoutGroundTheAttackFallsOnlyBeforeItsCancelTime)
{
    Send("standingAttack");
    // Lifting the box takes the ground away 0.02 s into the attack, long before the 0.3 s cancel
    // time, so the fall is taken on the next step.
    m_Box->set_position(Vector2(0.0f, 10.0f));
    Step();
    EXPECT_EQ(State(), "Fell");

    // The box goes back to its standing height, and three steps let the ground be found again.
    // Otherwise the second attack would fall at once.
    m_Box->set_position(Vector2(0.0f, 1.001f));
    Step(3);
    Send("standingAttack");
    // The ground is taken away at 0.32 s this time. Three more steps reach 0.38 s with the hero
    // still attacking, and twelve more reach 0.62 s, past the clip's 0.6 s.
    Step(16);
    m_Box->set_position(Vector2(0.0f, 10.0f));
    Step(3);
    EXPECT_EQ(State(), "Attack") << "after the cancel time no fall is tested";
    Step(12);
    EXPECT_EQ(State(), "Ready") << "it ends with its clip";
}

TEST_F(StandingAttackTest, TheStrongAttackEndsOnlyThroughItsInputCheck)
{
    Send("strongAttack");
    ASSERT_EQ(State(), "Strong");
    // Forty steps make 0.8 s, longer than the 0.6 s clip, so the input check has had several
    // frames in which to finish the attack.
    Step(40);
    EXPECT_EQ(State(), "Ready") << "its clip over, nothing held";

    Send("strongAttack");
    // Input is switched off under a name, and the same name switches it on again below. The clip's
    // end alone does not send FINISHED, since the input check that would send it does not run.
    m_Movement->InputActive(Framework::Text("test"), false);
    Step(40);
    EXPECT_EQ(State(), "Strong") << "without input it never ends";
    m_Movement->InputActive(Framework::Text("test"), true);
    // With input back and the clip long over, one step is enough for the held direction to end the
    // attack as a walk.
    Hold(ButtonCode::Left);
    Step();
    EXPECT_EQ(State(), "Walked");
}

// Damaged data: a stored time that is no finite number counts as 0, with an error, so neither
// attack holds the hero for good.
TEST_F(StandingAttackTest, AnAttacksTimeThatIsNotFiniteCountsAsZeroInsteadOfHoldingTheHero)
{
    const float infinite = std::numeric_limits<float>::infinity();
    auto* strong = ActionOf<StandingStrongAttackAction>("Strong");
    // The value is set on the loaded action, as standard JSON cannot write infinity. Taken as it
    // stands, no elapsed time would ever reach it.
    strong->m_cancelTime->set_Value(infinite);
    {
        // The capture covers a single entry into the state, so the text found must come from that
        // attack. The message is already there before any step runs.
        ConsoleCapture console;
        Send("strongAttack");
        EXPECT_NE(console.Text().find("StandingStrongAttackAction m_cancelTime is not a finite number; it counts as 0"),
                  std::string::npos)
            << console.Text();
    }
    Step(40);
    EXPECT_EQ(State(), "Ready") << "its clip over, the strong attack ends";

    Tobbin::m_instance->get_stats()->AwardAbility(Framework::Text("fastAttack"));
    // The ability is held here, so the attack would be a fast one if its time were valid. Counted
    // as 0, the time switches the fast attack off and leaves the clip at 0.6 s and speed 1.
    Attack()->m_fastCancelTime->set_Value(infinite);
    {
        ConsoleCapture console;
        Send("standingAttack");
        EXPECT_NE(console.Text().find("StandingAttackAction m_fastCancelTime is not a finite number; it counts as 0"),
                  std::string::npos)
            << console.Text();
    }
    EXPECT_FLOAT_EQ(Attack()->totalTime, 0.6f) << "no fast cancel: the whole clip";
    EXPECT_FLOAT_EQ(m_Art->speed, 1.0f);
    Step(40);
    EXPECT_EQ(State(), "Ready");

    // The fast time is made valid again so that the ordinary cancel time is the one damaged value.
    // NaN spreads through arithmetic, so the total time and clip speed are checked to be finite.
    Attack()->m_fastCancelTime->set_Value(0.15f);
    Attack()->m_cancelTime->set_Value(std::nanf(""));
    Send("standingAttack");
    EXPECT_TRUE(std::isfinite(Attack()->totalTime));
    EXPECT_TRUE(std::isfinite(m_Art->speed));
    // The threshold is exactly 0, so the damaged time lets the attack be cancelled from the start
    // and does not block it.
    EXPECT_EQ(Attack()->get_cancelThreshold(), 0.0f);
}

// The clip's trigger frames switch the weapon box on and, later, off; a swing left in between (a
// hurt, here the machine's restart) must not leave the box on.
TEST_F(StandingAttackTest, AnAttackLeftBetweenItsCollidersOnAndOffFramesSwitchesTheWeaponBoxOff)
{
    // A single bone is put together by hand on the controller's own object, where the attack's
    // exit must find it. The bone array is created before its slot is filled, and the collider
    // before it is looked up.
    TobbinAnimationController* form = Tobbin::m_instance->m_tobbinAnimationController;
    auto* character = form->get_gameObject()->AddComponent<ZiruvoZedez::BoneAnimation>();
    character->mBoneSource = ScriptNewArray<ZiruvoZedez::AnimationBone*>(1);
    auto* body = ScriptNew<ZiruvoZedez::AnimationBone>(character, 0, 0, Framework::Text("Body"),
                                                      form->get_transform(), 0, true, nullptr);
    (*character->mBoneSource)[0] = body;
    body->CreateBoxCollider();
    auto* box = body->gameObject.Get()->GetComponent<RevazErevav::BoxCollider>();
    // The loop below dereferences the box, so the test must stop here if the bone has none.
    ASSERT_NE(box, nullptr);
    // Both attack actions must switch the box off on their own exit. The second round starts from
    // "Ready" with the box already off.
    for (const char* attack : {"standingAttack", "strongAttack"})
    {
        Send(attack);
        Step();
        // Does directly what a clip's trigger frame would do, so the box has a real size and is
        // enabled when the attack is left.
        body->TurnOnBoxCollider(Vector3(0.75f, 0.0f, 0.0f), Vector3(0.6f, 0.6f, 1.0f), Framework::Text("attack"));
        ASSERT_TRUE(box->get_enabled());
        // START is a global transition to "Ready". It leaves the attack after 0.02 s, before its
        // clip or cancel time could have ended it.
        Send("START");
        EXPECT_EQ(State(), "Ready") << attack;
        EXPECT_FALSE(box->get_enabled()) << attack;
        // The size goes back to zero as well, so the box does not keep the attack's reach while it
        // is off.
        EXPECT_EQ(box->get_size(), Vector3(0.0f, 0.0f, 0.0f)) << attack;
    }
}

class BatTest : public StandingAttackTest
{
protected:
    // Builds a shot at x 1 that flies left at 4 units per second toward a hero at x 0. Its shooter
    // is on an enemy layer, and a small trigger sphere on a child carries the hit detector.
    // Gravity is off, so the velocity stays as given.
    Projectile* MakeShot()
    {
        RevazErevav::GameObject* shooterObject = Object("Shooter");
        shooterObject->set_layer(TobbinLayers::_enemyCharacterControllers);
        auto* shooter = shooterObject->AddComponent<StaticDoodad>();
        RevazErevav::GameObject* object = Object("Shot");
        object->get_transform()->set_position(Vector3(1.0f, 1.0f, 0.0f));
        object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        auto* shot = object->AddComponent<Projectile>();
        RevazErevav::GameObject* detector = Object("Detector");
        detector->get_transform()->SetParent(object->get_transform(), false);
        auto* sphere = detector->AddComponent<RevazErevav::SphereCollider>();
        sphere->set_radius(0.05f);
        sphere->set_isTrigger(true);
        detector->AddComponent<AnimationHitDetector>();
        // Init comes last, when the rigid body and the hit detector are both in place.
        shot->Init(shooter, Vector2(-4.0f, 0.0f));
        return shot;
    }
};

TEST_F(BatTest, TheThirdFormWithABatSendsAProjectileBackOncePerSwing)
{
    GiveItem("Bat");
    // The form is raised before the attack starts. SetUp made the hero in the second form, in
    // which the bat does nothing.
    Tobbin::m_instance->get_stats()->set_level(3);
    Projectile* shot = MakeShot();
    Send("standingAttack");
    TobbinAnimationController* form = Tobbin::m_instance->m_tobbinAnimationController;
    // The hit is dispatched by hand while the attack is running, so the result does not depend on
    // colliders meeting.
    form->DispatchAnimationAttackHasHitProjectile(shot);
    const Vector2 batted = shot->get_velocity();
    // A second hit in the same swing must change nothing. Batted again, the speed would grow from
    // 4 * 1.5 = 6 to 9.
    form->DispatchAnimationAttackHasHitProjectile(shot);
    EXPECT_GT(batted.x, 0.0f) << "back toward the facing side";
    EXPECT_NEAR(batted.get_magnitude(), 6.0f, 1e-4f) << "1.5 times as fast";
    EXPECT_EQ(shot->get_shooter(), Tobbin::m_instance);
    EXPECT_EQ(shot->get_velocity(), batted) << "once per swing";
}

TEST_F(BatTest, TheSecondFormNeverBatsAProjectile)
{
    GiveItem("Bat");
    // Hero, item and attack match the test above except for the form, so the unchanged velocity is
    // down to the form alone.
    Projectile* shot = MakeShot();
    Send("standingAttack");
    Tobbin::m_instance->m_tobbinAnimationController->DispatchAnimationAttackHasHitProjectile(shot);
    EXPECT_EQ(shot->get_velocity(), Vector2(-4.0f, 0.0f));
}
}
