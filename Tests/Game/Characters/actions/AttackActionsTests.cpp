// The hero's attacks in a machine loaded from data, on real physics: the air attack that lasts its
// clip (0.66 of it, played faster, with the form's speed item) and marks the hero as attacking
// sideways, the devolve charge that freezes the world and is cancelled by letting Devo go, the
// blasts that change the form and finish at once, and the hit handler's one hit per owner and its
// spiky rule.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Characters/HitBox.h"
#include "Game/Characters/actions/AttackActions.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/Doodads/BaseVent.h"
#include "Game/Doodads/VerticalSteamVent.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/InventoryServiceRegistration.h"
#include "Game/Progress/SaveService.h"
#include "Kits/StateKit/Fsm.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace AttackActionsTests
{
// Art whose clips are a fixed table of lengths; it notes what it plays and its speed.
class ClipTableAnim : public Corvane::Speck::CvStubAnim
{
    SCRIPT_CLASS(ClipTableAnim, Corvane::Speck::CvStubAnim, kGameAssemblyName, "AttackActionsTests", "ClipTableAnim")
public:
    // A clip exists exactly when the table gives it a length above zero.
    bool HasClip(ScriptString* clip) override { return Length(clip) > 0.0f; }
    float GetLength(ScriptString* clip) override { return Length(clip); }
    void Play(ScriptString* clip) override { played = Framework::Utf8(clip); }
    // The call without a clip name is counted apart from the named one; the blast test reads this
    // count.
    void Play() override { ++plays; }
    float get_speed() override { return speed; }
    void set_speed(float value) override { speed = value; }

    float speed = 1.0f;
    std::string played;
    int32_t plays = 0;

private:
    static float Length(ScriptString* clip)
    {
        const std::string name = Framework::Utf8(clip);
        // A name outside the table gets 0, which HasClip reports as absent; the slam's "fall" and
        // "land" are such names.
        return name == "airAttack" ? 0.5f : name == "devoCharge" ? 0.4f : 0.0f;
    }
};

// A box that counts the damage it is handed.
class CountingHitBox : public Corvane::Speck::HitBox
{
    SCRIPT_CLASS(CountingHitBox, Corvane::Speck::HitBox, kGameAssemblyName, "AttackActionsTests", "CountingHitBox")
public:
    // Only the number of calls matters here, so the damage data is ignored and nothing is passed
    // on to the owner.
    void TakeDamage(Corvane::Speck::DamageData) override { ++hits; }
    int32_t hits = 0;
};

// Adds nothing to Doodad; it gives a hit box an owner, by which an attack remembers whom it has
// hit.
class Target : public Corvane::Speck::Doodad
{
    SCRIPT_CLASS(Target, Corvane::Speck::Doodad, kGameAssemblyName, "AttackActionsTests", "Target")
};
}

SCRIPT_MEMBERS(AttackActionsTests::ClipTableAnim)
{
    SCRIPT_FIELD(speed).NotSerialized();
    SCRIPT_FIELD(plays).NotSerialized();
}

SCRIPT_MEMBERS(AttackActionsTests::CountingHitBox)
{
    SCRIPT_FIELD(hits).NotSerialized();
}

SCRIPT_MEMBERS(AttackActionsTests::Target) {}

namespace attack_actions_tests
{
using namespace Corvane::Speck;
using AttackActionsTests::ClipTableAnim;
using hero_actions::Json;

std::vector<std::string> g_Pauses;

// The cast relies on the handler being registered for PauseEvent alone. A pause that also covers
// the hero gets the suffix " hero", so a bare "paused" shows that his clock was left running.
void NotePause(ScriptObject*, ScriptObject* record)
{
    auto* pause = static_cast<PauseEvent*>(record);
    g_Pauses.push_back(std::string(pause->get_paused() ? "paused" : "resumed") + (pause->get_pauseTobbin() ? " hero" : ""));
}

// The machine's data. Every attack is entered by a global transition, so a test can send its event
// from any state, even from the attack itself. The charge has two exits, "Charged" and
// "Cancelled", so the state's name tells how it ended.
Json Attacks()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    // A state without actions or transitions of its own: the machine rests there until a global
    // event moves it, and nothing in it touches the hero's velocity.
    const auto empty = [](const char* name) {
        return Json{{"name", name}, {"actions", Json::array()}, {"transitions", Json::array()}};
    };
    return {{"name", "movement"},
            {"variables", {{{"name", "tobbinIsAttackingHorizontally"}, {"type", "bool"}, {"value", false}}}},
            {"states",
             {empty("Start"), empty("Ready"),
              {{"name", "AirAttack"},
               {"actions", {{{"type", "Corvane.Speck.AirAttackAction"}, {"m_airAttackClipName", "airAttack"}, {"m_cancelTime", 0.2f}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "DevoCharge"},
               {"actions", {{{"type", "Corvane.Speck.DevoAttackChargeAction"}, {"m_devoChargeClipName", "devoCharge"}}}},
               {"transitions", {to("FINISHED", "Charged"), to("cancel", "Cancelled")}}},
              empty("Charged"), empty("Cancelled"),
              {{"name", "DevoBlast"}, {"actions", {{{"type", "Corvane.Speck.DevoAttackBlastAction"}}}}, {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "EvolveBlast"}, {"actions", {{{"type", "Corvane.Speck.EvolveBlastAction"}}}}, {"transitions", {to("FINISHED", "Ready")}}},
              {{"name", "Slam"},
               {"actions", {{{"type", "Corvane.Speck.GroundPoundAction"}, {"m_fallClipName", "fall"}, {"m_landClipName", "land"},
                             {"m_fallSpeed", 20.0f}, {"m_cancelTime", 0.2f}}}},
               {"transitions", {to("FINISHED", "Ready")}}},
              empty("Idle")}},
            {"globalTransitions",
             {to("START", "Ready"), to("airAttack", "AirAttack"), to("devoAttack", "DevoCharge"), to("devolve", "DevoBlast"),
              to("evolve", "EvolveBlast"), to("slam", "Slam"), to("forceIdle", "Idle")}}};
}

// Gives the hero the art and the charge effect that the attack actions reach through
// Tobbin::m_instance. The tests send events with Send and read the outcome from the state's name,
// the sideways flag and the art's notes.
class AttackTest : public hero_actions::HeroActionsTest
{
protected:
    // The hero in the air (form 2: "weapon"), with art of known clips.
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        MakeHero(Attacks(), 0.0f, 20.0f);
        RevazErevav::GameObject* art = Object("Art");
        // The art object stays inactive, so its components are not woken or updated by the engine;
        // the actions and tests call them directly.
        art->SetActive(false);
        auto* form = art->AddComponent<TobbinAnimationController>();
        m_Art = art->AddComponent<ClipTableAnim>();
        form->characterAnimation = m_Art;
        Tobbin::m_instance->m_tobbinAnimationController = form;
        // The charge's own effect, played and stopped through the movement controller.
        m_Charge = Object("DevoCharge")->AddComponent<CvStubAnim>();
        FrameworkViewAs<TobbinVfx>(Tobbin::m_instance->m_characterVfx)->m_devoChargeEffect = m_Charge;
        Step();
    }
    // The event is handled before this returns, entry of the new state included, so tests can
    // check the state without a step in between.
    void Send(const char* eventName) { m_Machine->SendEvent(Framework::Text(eventName)); }
    bool AttackingSideways() { return m_Machine->get_Fsm()->GetFsmBool(Framework::Text("tobbinIsAttackingHorizontally"))->get_Value(); }

    ClipTableAnim* m_Art = nullptr;
    CvStubAnim* m_Charge = nullptr;
};

TEST_F(AttackTest, AnAirAttackLastsItsClipAndMarksTheHeroAsAttackingSideways)
{
    Send("airAttack");
    ASSERT_EQ(State(), "AirAttack");
    EXPECT_EQ(m_Art->played, "airAttack");
    EXPECT_EQ(m_Art->speed, 1.0f) << "without the form's speed item";
    EXPECT_TRUE(AttackingSideways());
    auto* attack = ActionOf<AirAttackAction>("AirAttack");
    EXPECT_FLOAT_EQ(attack->m_totalTime, 0.5f);
    // At 0.02 s a step, 24 steps make 0.48 s, short of the 0.5 s clip, and two more make 0.52 s,
    // past it.
    Step(24);
    EXPECT_EQ(State(), "AirAttack");
    Step(2);
    EXPECT_EQ(State(), "Ready");
    // The flag belongs to the attack's duration: set on entry, cleared on leaving.
    EXPECT_FALSE(AttackingSideways());
}

TEST_F(AttackTest, TheSpeedGlovesShortenTheAgileFormsAirAttackAndSpeedItsClip)
{
    // An inventory over a fresh save, found through the service registry.
    RevazErevav::GameObject* services = Object("Services");
    ServiceLocator* locator = services->AddComponent<ServiceLocator>();
    auto* save = Object("SaveService")->AddComponent<SaveService>();
    save->Clear();
    auto* inventory = Object("InventoryService")->AddComponent<InventoryService>();
    // The inventory gets its save before it is registered and before an item is added to it.
    inventory->m_saveService = save;
    inventory->get_gameObject()->AddComponent<InventoryServiceRegistration>()->RegisterService(locator);
    // The item has to be there before the attack begins, since the duration and clip speed are
    // settled on entry.
    inventory->AddItem(Framework::Text("SpeedGloves"), 1, false);

    Send("airAttack");
    ASSERT_EQ(State(), "AirAttack");
    auto* attack = ActionOf<AirAttackAction>("AirAttack");
    EXPECT_FLOAT_EQ(attack->m_totalTime, 0.5f * 0.66f);
    // The speed is 1 / 0.66, so the 0.5 s clip played this fast ends together with the attack at
    // 0.33 s.
    EXPECT_FLOAT_EQ(m_Art->speed, 1.5151515f);
    // 16 steps of 0.02 s make 0.32 s, just under 0.33 s; 18 make 0.36 s, just over.
    Step(16);
    EXPECT_EQ(State(), "AirAttack");
    Step(2);
    EXPECT_EQ(State(), "Ready") << "0.33 s of game time";
    EXPECT_EQ(m_Art->speed, 1.0f) << "back to normal speed on exit";
}

TEST_F(AttackTest, AnAirAttackWithoutItsClipWarnsAndFinishes)
{
    m_Art = nullptr;
    // This art does not have the clip table, so the attack finds no clip to take its length from.
    Tobbin::m_instance->m_tobbinAnimationController->characterAnimation =
        Object("Bare")->AddComponent<CvStubAnim>();
    Send("airAttack");
    // No step has run: the attack ended within the send, and its flag is already off again.
    EXPECT_EQ(State(), "Ready");
    EXPECT_FALSE(AttackingSideways());
}

TEST_F(AttackTest, LettingDevoGoCancelsTheChargeAndResumesTheWorld)
{
    EventBusHandler* listener = EventBusHandler::Make(&NotePause, nullptr);
    EventBus::get_instance()->AddListener<PauseEvent>(listener);
    g_Pauses.clear();
    // A velocity other than zero, so that both the stop during the charge and the return of the
    // old value can be seen.
    m_Movement->set_baseVelocity(RevazErevav::Vector2(2.0f, -1.0f));
    // Devo goes down in a state without movement actions, then the charge starts as the press's
    // "devoAttack" would start it.
    Hold(ButtonCode::Devo);
    // The button is down for a step before the charge starts, because a charge without Devo held
    // is cancelled.
    Step();
    Send("devoAttack");
    // The log and the velocity go on changing, so each moment is copied here and compared once the
    // button and the listener have been put back.
    const std::string charging = State();
    const std::vector<std::string> paused = g_Pauses;
    const RevazErevav::Vector2 still = m_Movement->get_baseVelocity();
    // Five steps are 0.1 s of a 0.4 s clip, so the charge must still be running.
    Step(5);
    const std::string held = State();
    Hold(ButtonCode::None);
    // The release is noticed during a step, not at the moment the button changes.
    Step();
    const std::string released = State();
    const std::vector<std::string> resumed = g_Pauses;
    const RevazErevav::Vector2 restored = m_Movement->get_baseVelocity();
    // Held to the clip's end the charge finishes.
    Hold(ButtonCode::Devo);
    Step();
    Send("devoAttack");
    // 21 steps make 0.42 s, just past the 0.4 s clip. The charge reaches its end although the
    // world is paused, because it runs on the hero's clock.
    Step(21);
    const std::string finished = State();
    Hold(ButtonCode::None);
    // From here on no pause event reaches NotePause.
    EventBus::get_instance()->RemoveListener<PauseEvent>(listener);

    EXPECT_EQ(charging, "DevoCharge");
    EXPECT_EQ(paused, (std::vector<std::string>{"paused"})) << "the world stops, the hero's clock runs";
    EXPECT_EQ(still, RevazErevav::Vector2(0.0f, 0.0f));
    EXPECT_EQ(held, "DevoCharge");
    EXPECT_EQ(released, "Cancelled");
    EXPECT_EQ(resumed, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_EQ(restored, RevazErevav::Vector2(2.0f, -1.0f));
    EXPECT_EQ(finished, "Charged");
}

TEST_F(AttackTest, TheBlastsChangeTheFormAndFinishOnEntry)
{
    TobbinStats* stats = Tobbin::m_instance->get_stats();
    // The hero starts in form 2, so this goes down to 1 and the evolve below goes back to 2.
    Send("devolve");
    EXPECT_EQ(stats->get_level(), 1);
    EXPECT_EQ(State(), "Ready");
    Send("evolve");
    EXPECT_EQ(stats->get_level(), 2);
    EXPECT_EQ(State(), "Ready");

    // An evolve refused at the highest unlocked form still blasts.
    auto* blast = Object("Blast")->AddComponent<ClipTableAnim>();
    // Put in place only now, so its count covers the refused evolve alone.
    FrameworkViewAs<TobbinVfx>(Tobbin::m_instance->m_characterVfx)->devoBlastEffect = blast;
    // The limit equals the current form, which leaves the evolve no room to raise it.
    stats->set_maxLevel(2);
    Send("evolve");
    EXPECT_EQ(stats->get_level(), 2);
    EXPECT_EQ(blast->plays, 1);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(AttackTest, AnAttackHitsEachOwnerOnceAndASpikyBoxIsNotHitBareHanded)
{
    Send("airAttack");
    auto* attack = ActionOf<AirAttackAction>("AirAttack");
    auto* owner = Object("Enemy")->AddComponent<AttackActionsTests::Target>();
    auto* box = Object("EnemyBox")->AddComponent<AttackActionsTests::CountingHitBox>();
    box->owner = owner;
    // The controller hands the box to the running attack. The first call records the owner in
    // thingsWeHit, and the second finds it there and deals no damage.
    Tobbin::m_instance->m_tobbinAnimationController->DispatchAnimationAttackHasHit(box);
    Tobbin::m_instance->m_tobbinAnimationController->DispatchAnimationAttackHasHit(box);
    EXPECT_EQ(box->hits, 1) << "one hit per owner per attack";
    EXPECT_EQ(attack->thingsWeHit.size(), 1u);

    // The first form has no weapon: a spiky box is not hit and its owner not kept.
    Tobbin::m_instance->get_stats()->set_level(1);
    // The machine is still in the air attack, and the event enters it anew. The list is empty at
    // the end, so the owner hit by the first attack is not carried over into this one.
    Send("airAttack");
    box->set_isSpikey(true);
    Tobbin::m_instance->m_tobbinAnimationController->DispatchAnimationAttackHasHit(box);
    // The count is still the one hit of the first attack.
    EXPECT_EQ(box->hits, 1);
    EXPECT_TRUE(attack->thingsWeHit.empty());
}

TEST_F(AttackTest, TheAgileFormHeldUpByVerticalSteamIdlesInsteadOfSlamming)
{
    // A vertical vent's column touching the hero, as the vents' tracker lists it; the tracker is
    // put back however the test ends.
    struct TrackerBack
    {
        BaseVent::Tracker saved = BaseVent::m_triggeringTobbin;
        ~TrackerBack() { BaseVent::m_triggeringTobbin = saved; }
    } back;
    // Cleared only after the guard above has copied the tracker; the other way round, the guard
    // would put back an empty one.
    BaseVent::m_triggeringTobbin.Clear();
    Send("slam");
    EXPECT_EQ(State(), "Slam") << "no steam";
    // The slam drives the hero down at m_fallSpeed, 20 in the data, hence -20.
    EXPECT_FLOAT_EQ(m_Movement->get_baseVelocity().y, -20.0f);
    // Leaves the slam, so that the next "slam" starts from a state at rest.
    Send("forceIdle");

    auto* vent = Object("Vent")->AddComponent<VerticalSteamVent>();
    // A disabled component gets no updates, so the vent does not change the entry made by hand
    // below.
    vent->set_enabled(false);
    BaseVent::m_triggeringTobbin.Set(Framework::Text("VertSteamVent"), BaseVent::VentList{RevazErevav::ObjectRef<BaseVent>(vent)});
    ASSERT_TRUE(VerticalSteamVent::get_isAffectingTobbin());
    // Removes what the first slam left behind; otherwise the zero checked below would not show
    // that no new slam began.
    m_Movement->set_baseVelocity(RevazErevav::Vector2(0.0f, 0.0f));
    Send("slam");
    Step();
    // The slam's own FINISHED leads to "Ready". From "Slam" the way to "Idle" is the "forceIdle"
    // event, which the action has to send itself, as the test does not send it here.
    EXPECT_EQ(State(), "Idle") << "the Agile form in the steam";
    EXPECT_FLOAT_EQ(m_Movement->get_baseVelocity().y, 0.0f) << "no slam started";

    // The vent is still listed, so only the form differs from the case before.
    Tobbin::m_instance->get_stats()->set_level(1);
    Send("slam");
    EXPECT_EQ(State(), "Slam") << "another form slams through it";
}

TEST_F(AttackTest, ASlamWhoseStoredNumbersAreNotFiniteEndsInsteadOfHoldingTheHero)
{
    auto* slam = ActionOf<GroundPoundAction>("Slam");
    {
        // The action's stored value is changed in place, as bad data would set it. The block
        // around it ends this console capture before the second one starts.
        slam->m_fallSpeed->set_Value(std::nanf(""));
        ConsoleCapture console;
        Send("slam");
        EXPECT_NE(console.Text().find("GroundPoundAction m_fallSpeed is not a finite number; the slam ends"),
                  std::string::npos);
        EXPECT_EQ(State(), "Ready") << "no slam that would hang in the air";
        // The bad number must not reach the base velocity, where it would spoil every later
        // movement sum.
        EXPECT_TRUE(std::isfinite(m_Movement->get_baseVelocity().y));
    }
    // The floor's top is at y 0 and the hero starts at about 20, so at 20 units a second he lands
    // after about 1 s, or 50 steps.
    StaticBox("Floor", 0.0f, -0.5f, 40.0f, 1.0f);
    slam->m_fallSpeed->set_Value(20.0f);
    // Taken as it stands, an infinite wait after landing would never run out; counted as 0, it
    // lets the slam finish once he has landed.
    slam->m_cancelTime->set_Value(std::numeric_limits<float>::infinity());
    ConsoleCapture console;
    Send("slam");
    EXPECT_NE(console.Text().find("GroundPoundAction m_cancelTime is not a finite number; it counts as 0"),
              std::string::npos);
    // The limit of 120 steps is 2.4 s, more than twice the fall, so a slam that never ended would
    // fail the check below instead of hanging the test.
    for (int step = 0; step < 120 && State() == "Slam"; ++step)
        Step();
    EXPECT_EQ(State(), "Ready") << "landed, the slam ends instead of lasting for ever";
}
}
