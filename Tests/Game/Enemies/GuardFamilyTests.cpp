// The Stekelon's reach and its shield's clip names, the calm truffle pig that cannot see through
// a wall, and the Olmuck's front contacts: a small hero riding it is carried, a counting contact
// turns it and the next one in a row sends "tobbinOn".
#include "Game/Enemies/NpcSensingActions.h"
#include "Game/Enemies/OlmuckActions.h"
#include "Game/Enemies/ShieldStekelonAttackDetector.h"
#include "Game/Enemies/StekelonActions.h"
#include "Game/Enemies/TrufflePigActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace guard_family_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector3;

class GuardFamilyTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A box of the hero's body, on the hero's object.
    static RevazErevav::GameObject* HeroBox(Vector3 centre, Vector3 size)
    {
        RevazErevav::GameObject* part = Object("HeroPart");
        part->set_layer(TobbinLayers::_friendlyCharacterControllers);
        part->get_transform()->set_position(centre);
        part->AddComponent<RevazErevav::BoxCollider>()->set_size(size);
        part->AddComponent<Tobbin>();
        return part;
    }
};

TEST_F(GuardFamilyTest, AStekelonAttacksAtExactlySevenAndShieldedClipsCarryTheSuffix)
{
    auto* attack = ScriptNew<StekelonAttackAction>();
    attack->m_attackAnimationName = FsmString::op_Implicit(Framework::Text("attack"));
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {attack});
        AddVariables(machine->variables->boolVariables, {"hasShield"});
    });
    Tobbin* hero = MakeHero();
    const Vector3 at = npc->get_transform()->get_position();
    hero->get_transform()->set_position(at + Vector3(7.0f, 0.0f, 0.0f));
    Enter(npc, "getHit");
    auto* loaded = Loaded<StekelonAttackAction>(npc, "getHit");
    EXPECT_FALSE(loaded->get_Finished()) << "49 is not above 49";
    Enter(npc, "idle");
    hero->get_transform()->set_position(at + Vector3(7.01f, 0.0f, 0.0f));
    Enter(npc, "getHit");
    EXPECT_TRUE(loaded->get_Finished()) << "out of reach";

    EXPECT_EQ(Framework::Utf8(loaded->ClipName(loaded->m_attackAnimationName)), "attack");
    MachineOf(npc)->GetFsmBool(Framework::Text("hasShield"))->set_Value(true);
    EXPECT_EQ(Framework::Utf8(loaded->ClipName(loaded->m_attackAnimationName)), "attackShield");
}

TEST_F(GuardFamilyTest, TheStekelonsStartWritesItsThrowAndSaysItIsProbablyBroken)
{
    ConsoleCapture console;
    Npc* npc = EnemySensing({ScriptNew<StekelonInitAction>()}, {}, [](Fsm* machine) {
        AddVariables(machine->variables->floatVariables, {"throwInterval", "throwSpeed"});
    });
    EXPECT_EQ(MachineOf(npc)->GetFsmFloat(Framework::Text("throwInterval"))->get_Value(), 3.0f);
    EXPECT_EQ(MachineOf(npc)->GetFsmFloat(Framework::Text("throwSpeed"))->get_Value(), 6.0f);
    EXPECT_NE(console.Text().find(" This is probably broken."), std::string::npos);
}

TEST_F(GuardFamilyTest, ACalmTrufflePigDoesNotNoticeTheHeroThroughAWall)
{
    // A ray that never ends keeps the state running once the idle clip (of no length here) is done.
    auto* keeper = ScriptNew<TobbinRaycastAction>();
    keeper->useTransformOrientation = false;
    MakeLevel();
    Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
        StoreActions(machine, "idle", {ScriptNew<TrufflePigIdleAction>(), keeper});
        AddEventState(machine, "aggro");
        AddVariables(machine->variables->boolVariables, {"isAggrod"});
    });
    // Its combat object is a part of its own, switched off while it is calm.
    RevazErevav::GameObject* combat = Object("Combat");
    combat->get_transform()->SetParent(npc->get_transform(), false);
    npc->combatController = combat->AddComponent<BasicCombatController>();
    npc->OnInit(nullptr);
    GiveController(npc);
    MakeHero()->get_transform()->set_position(npc->get_transform()->get_position() + Vector3(3.0f, 0.0f, 0.0f));
    RevazErevav::GameObject* wall = Block("Wall", TobbinLayers::_terrain, npc->get_transform()->get_position() + Vector3(1.5f, 0.0f, 0.0f),
          Vector3(0.2f, 3.0f, 1.0f));
    RunFrames(3);
    EXPECT_FALSE(MachineOf(npc)->GetFsmBool(Framework::Text("isAggrod"))->get_Value());
    EXPECT_FALSE(combat->get_activeSelf()) << "calm, its combat object is off";
    RevazErevav::Object::DestroyImmediate(wall);
    RunFrame();
    Enter(npc, "idle");
    RunFrame();
    EXPECT_EQ(State(npc), "aggro") << "in sight, 3 units away";
    EXPECT_TRUE(MachineOf(npc)->GetFsmBool(Framework::Text("isAggrod"))->get_Value());
    EXPECT_TRUE(combat->get_activeSelf());
}

TEST_F(GuardFamilyTest, AnOlmuckCarriesASmallRiderAndTurnsOnACountingContactThenCallsTheHeroOn)
{
    Npc* npc = EnemySensing({ScriptNew<OlmuckWalkAction>()}, {"tobbinOn"});
    // Its controller meets the hero's body, so what stands on its back is seen from below.
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    controller->set_collisionLayerMask(controller->get_collisionLayerMask() | OlmuckWalkAction::kHeroBodyMask);
    auto* olmuck = Loaded<OlmuckWalkAction>(npc, "idle");
    MakeHero();
    // The body spans x 1.5 to 2.5 and y -1 to 0: the hero on its back and touching its front.
    RevazErevav::GameObject* rider = HeroBox(Vector3(2.0f, 0.46f, 0.0f), Vector3(0.6f, 0.9f, 1.0f));
    HeroBox(Vector3(2.9f, -0.5f, 0.0f), Vector3(0.6f, 0.9f, 1.0f));
    // Held still while the scene settles: no gravity step moves it from under its rider.
    Pause(true);
    RunFrame();
    Pause(false);
    const float facing = npc->get_transform()->get_right().x;
    olmuck->EarlyFixedUpdate();
    EXPECT_EQ(npc->get_transform()->get_right().x, facing) << "a level-1 rider is carried";

    RevazErevav::Object::DestroyImmediate(rider);
    Pause(true);
    RunFrame();
    Pause(false);
    olmuck->EarlyFixedUpdate();
    EXPECT_EQ(npc->get_transform()->get_right().x, -facing) << "the first counting contact turns it";
    EXPECT_EQ(State(npc), "idle");
    olmuck->EarlyFixedUpdate();
    EXPECT_EQ(State(npc), "tobbinOn") << "the next in a row calls the hero on";
}
}

#include "Game/Characters/AnimationHitDetector.h"

namespace guard_family_tests
{
// A blow on the shield is blocked without the weapon; with it the shield breaks once, the hit box
// takes over and the zone, now off, blocks nothing more.
TEST_F(GuardFamilyTest, TheShieldBlocksUntilTheWeaponBreaksIt)
{
    Npc* npc = EnemySensing({}, {"shieldBlock", "shieldBreak"});
    RevazErevav::GameObject* zone = Object("Shield");
    zone->get_transform()->SetParent(npc->get_transform(), false);
    auto* shield = zone->AddComponent<ShieldStekelonAttackDetector>();
    shield->m_character = npc;
    npc->m_hitBox->get_gameObject()->SetActive(false);
    RevazErevav::GameObject* blowObject = Object("Blow");
    auto* blow = blowObject->AddComponent<RevazErevav::BoxCollider>();
    blowObject->AddComponent<AnimationHitDetector>();
    RevazErevav::GameObject* plainObject = Object("Plain");
    auto* plain = plainObject->AddComponent<RevazErevav::BoxCollider>();

    Tobbin* hero = MakeHero({}, R"({"1": {"abilities": ["run"]}, "2": {"abilities": ["weapon"]}})");
    hero->get_stats()->set_level(1);
    shield->OnTriggerEnter(plain);
    EXPECT_EQ(State(npc), "idle") << "only attack colliders count";
    shield->OnTriggerEnter(blow);
    EXPECT_EQ(State(npc), "shieldBlock");
    EXPECT_TRUE(zone->get_activeSelf());

    hero->get_stats()->set_level(2);
    shield->OnTriggerEnter(blow);
    EXPECT_EQ(State(npc), "shieldBreak");
    EXPECT_TRUE(npc->m_hitBox->get_gameObject()->get_activeSelf()) << "the hit box takes over";
    EXPECT_FALSE(zone->get_activeSelf()) << "the broken zone is off";
}
}
