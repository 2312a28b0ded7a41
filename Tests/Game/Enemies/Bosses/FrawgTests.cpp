// The Frawg in its own machine: the hops of a crossing over a 20-wide jump area in a 28-wide room
// (and the smallest hop), the turn after the crossing's last landing, the tongue's hit on the
// hero and the stun that lasts 5 s however often a hit interrupts it.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Game/Enemies/Bosses/FrawgActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace frawg_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

inline std::vector<std::string> g_Played;

// Art whose every clip lasts 0.3 s (it has no unarmed attack), recording what it is told to play.
class ClipLog : public CvStubAnim::StubAnim
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ClipLog, CvStubAnim::StubAnim, kGameAssemblyName, "FrawgTests", "ClipLog")
public:
    explicit ClipLog(SE::Transform* transform) : StubAnim(transform) {}
    ClipLog() = default;
    void Play(ScriptString* clip) override { g_Played.push_back(Framework::Utf8(clip)); }
    bool HasClip(ScriptString* clip) override { return Framework::Utf8(clip) != "attackUnarmed"; }
    float GetLength(ScriptString*) override { return 0.3f; }
};

class CvClipLog : public CvAnim
{
    SCRIPT_CLASS(CvClipLog, CvAnim, kGameAssemblyName, "FrawgTests", "CvClipLog")
protected:
    Anim* get_anim() override
    {
        if (m_log == nullptr)
            m_log = ScriptNew<ClipLog>(PrefabPoolable::get_transform());
        return m_log;
    }

public:
    ClipLog* m_log = nullptr;
};

class FrawgTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    void SetUp() override
    {
        EnemyActionTest::SetUp();
        g_Played.clear();
    }

    // The Frawg's machine variables, "stunDurationRemaining" at 5 and "phase2Health" at 0.5.
    static void FrawgVariables(Fsm* machine)
    {
        AddVariables(machine->variables->vector2Variables, {"frawgVelocity"});
        AddVariables(machine->variables->intVariables, {"jumps", "jumpsPerTurn"});
        AddVariables(machine->variables->boolVariables, {"movingRight"});
        AddVariables(machine->variables->floatVariables,
                     {"phase2Health", "tongueAttackDuration", "tongueRetractDuration", "stunDurationRemaining"});
        machine->GetFsmFloat(Framework::Text("phase2Health"))->set_Value(0.5f);
        machine->GetFsmFloat(Framework::Text("stunDurationRemaining"))->set_Value(5.0f);
    }

    // A Frawg at x whose "idle" holds the actions (after the hero, whose locator it registers with), in a 28 x 12 room around the origin, its art
    // the clip log with a "tongueHitbox" bone. Not yet brought to life.
    Npc* FrawgAt(float x, std::initializer_list<FsmStateAction*> idle, std::initializer_list<FsmStateAction*> getHit,
                 std::initializer_list<const char*> events, const std::function<void(Fsm*)>& setUp = {})
    {
        MakeLevel();
        MakeRoom(Vector3(0.0f, 0.0f, 0.0f), Vector3(28.0f, 12.0f, 0.0f));
        Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            FrawgVariables(machine);
            StoreActions(machine, "idle", idle);
            StoreActions(machine, "getHit", getHit);
            for (const char* name : events)
                AddEventState(machine, name);
            if (setUp)
                setUp(machine);
        });
        npc->get_transform()->set_position(Vector3(x, -4.0f, 0.0f));
        SE::GameObject* art = npc->animationController->get_gameObject();
        npc->animationController->m_characterAnimation = art->AddComponent<CvClipLog>();
        SE::Transform* tongue = Object("tongueHitbox")->get_transform();
        tongue->SetParent(art->get_transform(), false);
        // The bone's own sprite object, as the bone characters have under every bone.
        Object("tongueHitbox_Sprite")->get_transform()->SetParent(tongue, false);
        return npc;
    }

    static Fsm* MachineOf(Npc* npc) { return npc->get_movementController()->get_movementFsm()->get_Fsm(); }
    static float Float(Npc* npc, const char* name) { return MachineOf(npc)->GetFsmFloat(Framework::Text(name))->get_Value(); }
    static int32_t Int(Npc* npc, const char* name) { return MachineOf(npc)->GetFsmInt(Framework::Text(name))->get_Value(); }
    static void SetInt(Npc* npc, const char* name, int32_t value)
    {
        MachineOf(npc)->GetFsmInt(Framework::Text(name))->set_Value(value);
    }
    static bool Bool(Npc* npc, const char* name) { return MachineOf(npc)->GetFsmBool(Framework::Text(name))->get_Value(); }
    static Vector2 Velocity(Npc* npc) { return MachineOf(npc)->GetFsmVector2(Framework::Text("frawgVelocity"))->get_Value(); }

    // The take-off of phase 1: three hops at speed 6.
    static FrawgJumpUpAction* TakeOff(int32_t jumps = 3)
    {
        auto* jump = ScriptNew<FrawgJumpUpAction>();
        jump->m_jumpsPhase1 = FsmInt::op_Implicit(jumps);
        jump->m_speedPhase1 = FsmFloat::op_Implicit(6.0f);
        jump->m_phase2Health = FsmFloat::op_Implicit(0.5f);
        jump->m_phase3Health = FsmFloat::op_Implicit(0.25f);
        return jump;
    }

    static SE::Transform* Tongue(Npc* npc)
    {
        return npc->animationController->get_transform()->GetChild(0);
    }
};

// The distance and speed of the last take-off message in the text; -1 without one.
std::pair<float, float> LoggedHop(const std::string& text)
{
    const size_t at = text.rfind("] jumpdistance: ");
    const size_t speed = text.find(" speed is ", at);
    if (at == std::string::npos || speed == std::string::npos)
        return {-1.0f, -1.0f};
    return {std::stof(text.substr(at + 16)), std::stof(text.substr(speed + 10))};
}

// From the jump area's left edge (x -10 in a room of 28 from -14 to 14) each take-off of a
// rightward crossing aims at the next third of the 20-wide area; leftward from the right edge.
TEST_F(FrawgTest, TheHopsOfACrossingLandOnThirdsOfTheJumpArea)
{
    const float g = SE::Physics::get_gravity().y;
    Npc* npc = FrawgAt(-10.0f, {}, {TakeOff()}, {});
    npc->OnInit(nullptr);
    struct Case
    {
        bool movingRight;
        float x;
        int32_t jumps;
        float distance;
    } cases[] = {{true, -10.0f, 0, 20.0f / 3.0f}, {true, -10.0f, 1, 40.0f / 3.0f}, {true, -10.0f, 2, 20.0f},
                 {false, 10.0f, 0, 20.0f / 3.0f}, {false, 10.0f, 2, 20.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.movingRight ? "right" : "left") + " hop " + std::to_string(c.jumps + 1));
        npc->get_transform()->set_position(Vector3(c.x, -4.0f, 0.0f));
        MachineOf(npc)->GetFsmBool(Framework::Text("movingRight"))->set_Value(c.movingRight);
        SetInt(npc, "jumps", c.jumps);
        g_Played.clear();
        ConsoleCapture console;
        Enter(npc, "getHit");
        const Vector2 v = Velocity(npc);
        EXPECT_FLOAT_EQ(v.x, c.movingRight ? 6.0f : -6.0f);
        EXPECT_NEAR(v.y, c.distance * -g / 12.0f, 1e-4f) << "back at its height where it lands";
        EXPECT_EQ(Int(npc, "jumpsPerTurn"), 3);
        EXPECT_EQ(Int(npc, "jumps"), c.jumps + 1);
        const std::pair<float, float> logged = LoggedHop(console.Text());
        EXPECT_NEAR(logged.first, c.distance, 1e-4f) << console.Text();
        EXPECT_EQ(logged.second, 6.0f);
        EXPECT_EQ(g_Played, std::vector<std::string>{"jumpUpLoop"}) << "full health: the jump clips";
        Enter(npc, "idle");
    }
}

TEST_F(FrawgTest, ALandingRightUnderTheFrawgHopsATenth)
{
    // One hop a crossing: the landing is the area's far edge, where the Frawg already is.
    Npc* npc = FrawgAt(10.0f, {}, {TakeOff(1)}, {}, [](Fsm* machine) {
        machine->GetFsmBool(Framework::Text("movingRight"))->set_Value(true);
    });
    npc->OnInit(nullptr);
    ConsoleCapture console;
    Enter(npc, "getHit");
    EXPECT_EQ(LoggedHop(console.Text()).first, 0.1f) << console.Text();
    EXPECT_NEAR(Velocity(npc).y, 0.1f * -SE::Physics::get_gravity().y / 12.0f, 1e-5f);
}

// The health proportion picks the phase's hop count and speed (a speed of 0 or less is raised to
// 0.001), and at or below "phase2Health" the hop clips; a phase of no hops is taken as one hop.
TEST_F(FrawgTest, ThePhaseFollowsTheHealthLeft)
{
    auto* jump = TakeOff();
    jump->m_jumpsPhase2 = FsmInt::op_Implicit(4);
    jump->m_speedPhase2 = FsmFloat::op_Implicit(7.0f);
    jump->m_jumpsPhase3 = FsmInt::op_Implicit(0);
    jump->m_speedPhase3 = FsmFloat::op_Implicit(0.0f);
    Npc* npc = FrawgAt(-10.0f, {}, {jump}, {}, [](Fsm* machine) {
        machine->GetFsmBool(Framework::Text("movingRight"))->set_Value(true);
    });
    npc->OnInit(nullptr);
    struct Case
    {
        float health;
        int32_t jumpsPerTurn;
        float speed;
        const char* clip;
    } cases[] = {{10.0f, 3, 6.0f, "jumpUpLoop"}, {5.0f, 3, 6.0f, "hopUpLoop"}, {4.0f, 4, 7.0f, "hopUpLoop"},
                 {2.0f, 0, 0.001f, "hopUpLoop"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("health " + std::to_string(c.health) + " of 10");
        npc->get_healthController()->Init(10.0f);
        npc->get_healthController()->TakeDamage(10.0f - c.health);
        SetInt(npc, "jumps", 0);
        g_Played.clear();
        Enter(npc, "getHit");
        EXPECT_EQ(Int(npc, "jumpsPerTurn"), c.jumpsPerTurn);
        EXPECT_FLOAT_EQ(Velocity(npc).x, c.speed);
        EXPECT_TRUE(std::isfinite(Velocity(npc).y)) << "the whole area in one hop, not a division by zero";
        EXPECT_EQ(g_Played, std::vector<std::string>{c.clip});
        Enter(npc, "idle");
    }
}

// A stored speed that is no finite number would keep the Frawg in its jump for good (NaN) or throw
// it out of the room at once (infinity): it is refused with an error and takes the least speed.
TEST_F(FrawgTest, APhaseSpeedThatIsNoNumberTakesTheLeastSpeed)
{
    Npc* npc = FrawgAt(-10.0f, {}, {TakeOff()}, {});
    npc->OnInit(nullptr);
    auto* jump = Loaded<FrawgJumpUpAction>(npc, "getHit");
    for (float stored : {std::nanf(""), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(stored);
        jump->m_speedPhase1 = FsmFloat::op_Implicit(stored);
        ConsoleCapture console;
        Enter(npc, "getHit");
        EXPECT_FLOAT_EQ(std::fabs(Velocity(npc).x), 0.001f);
        EXPECT_TRUE(std::isfinite(Velocity(npc).y));
        EXPECT_NE(console.Text().find("] FrawgJumpUpAction phase speed is not a finite number; it hops at the least speed."),
                  std::string::npos)
            << console.Text();
        Enter(npc, "idle");
    }
}

// After its clip the landing lets the next hop follow, or after the crossing's last hop turns
// toward the hero, starts the count again, flips the direction and reports "doneJumping".
TEST_F(FrawgTest, TheLastLandingOfACrossingTurnsItAround)
{
    HeroAt(-12.0f, -4.5f);
    Npc* npc = FrawgAt(10.0f, {}, {ScriptNew<FrawgLandAction>()}, {"doneJumping"}, [](Fsm* machine) {
        machine->GetFsmBool(Framework::Text("movingRight"))->set_Value(true);
        machine->GetFsmInt(Framework::Text("jumpsPerTurn"))->set_Value(3);
    });
    npc->OnInit(nullptr);
    SetInt(npc, "jumps", 2);
    Enter(npc, "getHit");
    RunFrames(10);
    EXPECT_EQ(State(npc), "getHit");
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "getHit")->get_Finished()) << "the next hop follows";

    SetInt(npc, "jumps", 3);
    Enter(npc, "getHit");
    RunFrames(8);
    EXPECT_EQ(State(npc), "getHit") << "still in its 0.3 s clip";
    RunFrames(3);
    EXPECT_EQ(State(npc), "doneJumping");
    EXPECT_EQ(Int(npc, "jumps"), 0);
    EXPECT_FALSE(Bool(npc, "movingRight"));
    EXPECT_FALSE(npc->get_movementController()->get_facingRight()) << "the hero is to the left";
}

// A tongue that touches the hero ends the attack at once with "attackSuccess"; an attack entered
// with time left goes on without restarting its clip, and the tongue object goes with the state
// (the bone's own objects stay).
TEST_F(FrawgTest, ATongueHitEndsTheAttackWithSuccess)
{
    Tobbin* hero = HeroAt(-8.0f, -4.5f);
    Npc* npc = FrawgAt(-10.0f, {ScriptNew<FrawgAttackAction>()}, {}, {"attackSuccess"});
    g_Played.clear();
    npc->OnInit(nullptr);
    EXPECT_EQ(g_Played, std::vector<std::string>{"attack"}) << "no unarmed attack: the attack clip";
    EXPECT_FLOAT_EQ(Float(npc, "tongueAttackDuration"), 0.3f);
    SE::Transform* tongue = Tongue(npc);
    ASSERT_EQ(tongue->get_childCount(), 2);
    SE::GameObject* attack = tongue->GetChild(1)->get_gameObject();
    EXPECT_EQ(Framework::Utf8(attack->get_name()), "AttackTobbin");
    auto* detector = attack->GetComponent<AnimationHitDetector>();
    ASSERT_NE(detector, nullptr);

    RunFrames(3);
    detector->MarkSuccess(hero->get_gameObject()->AddComponent<HitBox>());
    EXPECT_EQ(State(npc), "attackSuccess");
    EXPECT_EQ(Float(npc, "tongueAttackDuration"), 0.0f);
    RunFrame();
    ASSERT_EQ(tongue->get_childCount(), 1) << "the attack object leaves with the state";
    EXPECT_EQ(Framework::Utf8(tongue->GetChild(0)->get_name()), "tongueHitbox_Sprite") << "the art's own object stays";

    g_Played.clear();
    MachineOf(npc)->GetFsmFloat(Framework::Text("tongueAttackDuration"))->set_Value(0.2f);
    Enter(npc, "idle");
    EXPECT_TRUE(g_Played.empty()) << "a resumed attack does not restart its clip";
    EXPECT_FLOAT_EQ(Float(npc, "tongueAttackDuration"), 0.2f);
}

// A stun lasts 5 s in all: a hit on the tongue takes the Frawg through its get-hit state and back,
// where the stun resumes with the time it had left, without its opening clip.
TEST_F(FrawgTest, AStunLastsFiveSecondsAcrossTheHitsThatInterruptIt)
{
    auto* stun = ScriptNew<FrawgStunAction>();
    stun->getHitClipName = FsmString::op_Implicit(Framework::Text("stunnedHit"));
    Tobbin* hero = HeroAt(-8.0f, -4.5f);
    Npc* npc = FrawgAt(-10.0f, {stun}, {ScriptNew<FrawgGetHitAction>()}, {});
    g_Played.clear();
    npc->OnInit(nullptr);
    EXPECT_EQ(g_Played, std::vector<std::string>{"idleStunned"});
    RunFrames(60);

    auto* loaded = Loaded<FrawgStunAction>(npc, "idle");
    ASSERT_NE(loaded->get_tongueHitBox(), nullptr);
    loaded->get_tongueHitBox()->TakeDamage(DamageData(hero));
    EXPECT_EQ(State(npc), "idle") << "back from the get-hit state";
    EXPECT_FLOAT_EQ(npc->get_healthController()->get_currentHealth(), 1.0f) << "the hit reached the Frawg";
    EXPECT_EQ(g_Played, (std::vector<std::string>{"idleStunned", "stunnedHit"})) << "no fresh stun clip";
    EXPECT_NEAR(Float(npc, "stunDurationRemaining"), 3.0f, 1e-3f);

    RunFrames(88);
    EXPECT_FALSE(loaded->get_Finished()) << "4.93 s into the stun";
    RunFrames(3);
    EXPECT_TRUE(loaded->get_Finished()) << "5.03 s";
    EXPECT_EQ(Float(npc, "stunDurationRemaining"), 5.0f) << "ready for the next stun";
}
}

SCRIPT_MEMBERS(frawg_tests::ClipLog)
{
}
SCRIPT_MEMBERS(frawg_tests::CvClipLog)
{
    SCRIPT_FIELD(m_log).Private().NotSerialized();
}
