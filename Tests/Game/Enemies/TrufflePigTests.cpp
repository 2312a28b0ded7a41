// The truffle pig's walk, turn, attack and hit in its machine: a calm walk ends at two seconds or
// when the pig notices the hero, an angry one charges 2.5 times as fast, keeps to its clip and
// tells the machine where the hero or a wall is; a calm turn is at once, an angry one waits for its
// clip; an attack lasts its clip; a first hit angers the pig and turns it to a hero behind it once
// the hit clip is over, a later one neither plays nor waits.
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Enemies/TrufflePigActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/ClipArt.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace truffle_pig_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using enemy_clip_art::ClipArt;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The clips last half a second: fifteen frames.
constexpr int kBeforeTheClipEnds = 14;

class TrufflePigTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A pig at (2, -0.5) on a long floor, facing right, calm or angry, its "getHit" state running
    // the action, with states for the events it sends; its combat object is a part of its own.
    Npc* Pig(FsmStateAction* action, bool angry, std::initializer_list<const char*> events = {})
    {
        Npc* npc = EnemySensing({}, events, [&](Fsm* machine) {
            StoreActions(machine, "getHit", {action});
            AddVariables(machine->variables->boolVariables, {"isAggrod"});
            AddVariables(machine->variables->intVariables, {"directionFacing"});
        });
        RevazErevav::GameObject* combat = Object("Combat");
        combat->get_transform()->SetParent(npc->get_transform(), false);
        npc->combatController = combat->AddComponent<BasicCombatController>();
        m_Controller = GiveController(npc);
        Block("Floor", TobbinLayers::_terrain, Vector3(2.0f, -1.5f, 0.0f), Vector3(40.0f, 1.0f, 1.0f));
        m_Art = enemy_clip_art::GiveClipArt(npc);
        npc->get_movementController()->set_facingRight(true);
        MachineOf(npc)->GetFsmBool(Framework::Text("isAggrod"))->set_Value(angry);
        m_Hero = HeroAt(30.0f, -0.5f);
        return npc;
    }

    static FsmString* Clip(const char* name) { return FsmString::op_Implicit(Framework::Text(name)); }
    static bool Angry(Npc* npc) { return MachineOf(npc)->GetFsmBool(Framework::Text("isAggrod"))->get_Value(); }

    RigidbodySkinnedBoxController* m_Controller = nullptr;
    ClipArt* m_Art = nullptr;
    Tobbin* m_Hero = nullptr;
};

TEST_F(TrufflePigTest, ACalmWalkLastsTwoSecondsAtTheSheetsSpeed)
{
    auto* walk = ScriptNew<TrufflePigWalkAction>();
    walk->normalWalkClipName = Clip("walk");
    walk->angryWalkClipName = Clip("charge");
    Npc* npc = Pig(walk, false);
    Enter(npc, "getHit");
    auto* loaded = Loaded<TrufflePigWalkAction>(npc, "getHit");
    EXPECT_EQ(m_Art->Last(), "walk");
    RunFrames(59);
    EXPECT_FALSE(loaded->get_Finished()) << "59 frames";
    EXPECT_EQ(m_Controller->get_velocity().x, 1.5f);
    RunFrames(2);
    EXPECT_TRUE(loaded->get_Finished()) << "two seconds";
    EXPECT_EQ(m_Art->played.size(), 1u) << "its clip played once, never restarted";
}

// Each case enters the charge afresh for one frame; the moving case comes last, so the pig's body
// has not left its place before the others.
TEST_F(TrufflePigTest, AnAngryChargeTellsItsMachineWhereTheHeroOrAWallIs)
{
    auto* walk = ScriptNew<TrufflePigWalkAction>();
    walk->normalWalkClipName = Clip("walk");
    walk->angryWalkClipName = Clip("charge");
    Npc* npc = Pig(walk, true, {"tobbinOtherDirection", "nearTobbin", "attackWall"});
    struct Case
    {
        const char* what;
        Vector3 hero;
        bool wall;
        const char* state;
    };
    const Case cases[] = {
        {"the hero behind it", Vector3(1.0f, -0.5f, 0.0f), false, "tobbinOtherDirection"},
        {"the hero right in front", Vector3(2.5f, -0.5f, 0.0f), false, "nearTobbin"},
        {"a wall ahead", Vector3(10.0f, -0.5f, 0.0f), true, "attackWall"},
        {"the hero in front but 1.5 above", Vector3(2.5f, 1.0f, 0.0f), false, "getHit"},
    };
    for (const Case& c : cases)
    {
        m_Hero->get_transform()->set_position(c.hero);
        RevazErevav::GameObject* wall =
            c.wall ? Block("Wall", TobbinLayers::_terrain, Vector3(3.0f, -0.5f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)) : nullptr;
        Enter(npc, "getHit");
        RunFrame();
        EXPECT_EQ(State(npc), c.state) << c.what;
        if (wall != nullptr)
            RevazErevav::Object::DestroyImmediate(wall);
    }
    EXPECT_EQ(m_Art->Last(), "charge");
    EXPECT_EQ(m_Controller->get_velocity().x, 1.5f * 2.5f) << "it charges on";
}

TEST_F(TrufflePigTest, ACalmWalkerThatSeesTheHeroNearIsAngeredAndKeepsToItsMoodsClip)
{
    auto* walk = ScriptNew<TrufflePigWalkAction>();
    walk->normalWalkClipName = Clip("walk");
    walk->angryWalkClipName = Clip("charge");
    Npc* npc = Pig(walk, false, {"aggro"});
    npc->combatController->get_gameObject()->SetActive(false);
    m_Hero->get_transform()->set_position(Vector3(5.0f, -0.5f, 0.0f));
    Enter(npc, "getHit");
    RunFrame();
    EXPECT_EQ(State(npc), "aggro") << "3 units away, in sight";
    EXPECT_TRUE(Angry(npc));
    EXPECT_TRUE(npc->combatController->get_gameObject()->get_activeSelf());

    m_Hero->get_transform()->set_position(Vector3(12.0f, -0.5f, 0.0f));
    Enter(npc, "getHit");
    EXPECT_EQ(m_Art->Last(), "charge");
    m_Art->Play(Framework::Text("sniff"));
    RunFrame();
    ASSERT_GE(m_Art->played.size(), 2u);
    EXPECT_EQ(m_Art->played[m_Art->played.size() - 2], "stop");
    EXPECT_EQ(m_Art->Last(), "charge") << "another clip gives way to the mood's walk";
}

TEST_F(TrufflePigTest, ACalmPigTurnsAtOnceAnAngryOneWhenItsTurnClipIsOver)
{
    auto* turn = ScriptNew<TrufflePigTurnAction>();
    turn->turnClipName = Clip("turn");
    Npc* npc = Pig(turn, false);
    MovementController* movement = npc->get_movementController();
    m_Controller->set_velocity(Vector2(3.0f, 1.0f));
    Enter(npc, "getHit");
    auto* loaded = Loaded<TrufflePigTurnAction>(npc, "getHit");
    EXPECT_EQ(m_Controller->get_velocity().x, 0.0f) << "the horizontal velocity goes";
    EXPECT_FALSE(movement->get_facingRight()) << "calm: at once";
    EXPECT_TRUE(loaded->get_Finished());
    EXPECT_TRUE(m_Art->played.empty()) << "and without a clip";

    MachineOf(npc)->GetFsmBool(Framework::Text("isAggrod"))->set_Value(true);
    Enter(npc, "getHit");
    EXPECT_EQ(m_Art->Last(), "turn");
    RunFrames(kBeforeTheClipEnds);
    EXPECT_FALSE(movement->get_facingRight()) << "angry: not before its clip is over";
    EXPECT_FALSE(loaded->get_Finished());
    RunFrames(2);
    EXPECT_TRUE(movement->get_facingRight());
    EXPECT_TRUE(loaded->get_Finished());
}

TEST_F(TrufflePigTest, AnAttackStandsStillForOneOfItsClips)
{
    auto* attack = ScriptNew<TrufflePigAttackAction>();
    attack->attackClipNames = ScriptNewArray<FsmString*>(2);
    (*attack->attackClipNames)[0] = Clip("bite");
    (*attack->attackClipNames)[1] = Clip("butt");
    Npc* npc = Pig(attack, true);
    m_Controller->set_velocity(Vector2(3.0f, 0.0f));
    Enter(npc, "getHit");
    auto* loaded = Loaded<TrufflePigAttackAction>(npc, "getHit");
    EXPECT_EQ(m_Controller->get_velocity(), Vector2(0.0f, 0.0f));
    ASSERT_EQ(m_Art->played.size(), 1u);
    EXPECT_TRUE(m_Art->Last() == "bite" || m_Art->Last() == "butt") << m_Art->Last();
    RunFrames(kBeforeTheClipEnds);
    EXPECT_FALSE(loaded->get_Finished());
    RunFrames(2);
    EXPECT_TRUE(loaded->get_Finished()) << "the clip's length";
}

TEST_F(TrufflePigTest, AFirstHitAngersThePigAndTurnsItToTheHeroAfterItsClip)
{
    auto* hit = ScriptNew<TrufflePigGetHitAction>();
    hit->getHitClipName = Clip("hurt");
    Npc* npc = Pig(hit, false, {"turnToTobbin"});
    npc->combatController->get_gameObject()->SetActive(false);
    MachineOf(npc)->GetFsmInt(Framework::Text("directionFacing"))->set_Value(1);
    m_Hero->get_transform()->set_position(Vector3(0.0f, -0.5f, 0.0f));
    Enter(npc, "getHit");
    EXPECT_TRUE(Angry(npc));
    EXPECT_TRUE(npc->combatController->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Art->Last(), "hurt");
    RunFrames(kBeforeTheClipEnds);
    EXPECT_EQ(State(npc), "getHit") << "its clip is half a second";
    RunFrames(2);
    EXPECT_EQ(State(npc), "turnToTobbin") << "facing right, the hero on its left";

    // Already angry: no clip, no wait.
    Enter(npc, "getHit");
    EXPECT_EQ(State(npc), "turnToTobbin");
    MachineOf(npc)->GetFsmInt(Framework::Text("directionFacing"))->set_Value(0);
    Enter(npc, "getHit");
    EXPECT_EQ(State(npc), "getHit");
    EXPECT_TRUE(Loaded<TrufflePigGetHitAction>(npc, "getHit")->get_Finished()) << "facing 0 never turns";
    EXPECT_EQ(m_Art->played.size(), 1u) << "the hit clip only the first time";
}
}
