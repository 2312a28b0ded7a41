// The Stekelon's walk and throw in its machine: it faces the hero, picks its clip by whether it
// walks toward him (shielded names while it has its shield), turns at a ledge in the frame it
// reaches it and leaves the walk when the throw interval is up; the throw waits for the clip's
// "attack" trigger and goes from the machine's object straight at the hero, every throw of an
// action from the one spawn object, the earlier shots left under the enemy's parent.
#include "Game/Characters/ProjectileGenerator.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Enemies/StekelonActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Tests/Game/Enemies/ClipArt.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace stekelon_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using enemy_clip_art::ClipArt;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

class StekelonTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A Stekelon at (2, -0.5) whose "getHit" state runs the action, its throw settings and shield
    // in the machine.
    Npc* Stekelon(FsmStateAction* action, float throwInterval, bool shielded)
    {
        Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) {
            StoreActions(machine, "getHit", {action});
            AddVariables(machine->variables->floatVariables, {"throwInterval", "throwSpeed"});
            AddVariables(machine->variables->boolVariables, {"hasShield"});
        });
        MachineOf(npc)->GetFsmFloat(Framework::Text("throwInterval"))->set_Value(throwInterval);
        MachineOf(npc)->GetFsmFloat(Framework::Text("throwSpeed"))->set_Value(6.0f);
        MachineOf(npc)->GetFsmBool(Framework::Text("hasShield"))->set_Value(shielded);
        m_Art = enemy_clip_art::GiveClipArt(npc);
        return npc;
    }

    static FsmString* Clip(const char* name) { return FsmString::op_Implicit(Framework::Text(name)); }

    static ZiruvoZedez::UserTriggerEvent* Trigger(const char* tag)
    {
        auto* trigger = ScriptNew<ZiruvoZedez::UserTriggerEvent>();
        trigger->tag = Framework::Text(tag);
        return trigger;
    }

    // The projectiles launched so far.
    static std::vector<Projectile*> Launched()
    {
        std::vector<Projectile*> launched;
        ScriptArrayOf<Projectile*>* shots = RevazErevav::Object::FindObjectsOfType<Projectile>();
        for (int32_t i = 0; i < shots->GetLength(); ++i)
            if ((*shots)[i]->get_initialized())
                launched.push_back((*shots)[i]);
        return launched;
    }

    ClipArt* m_Art = nullptr;
};

TEST_F(StekelonTest, AWalkFacesTheHeroTurnsAtALedgeAtOnceAndEndsWhenItIsTimeToThrow)
{
    auto* walk = ScriptNew<StekelonWalkAction>();
    walk->m_forwardsWalkClipName = Clip("walk");
    walk->m_backwardsWalkClipName = Clip("back");
    Npc* npc = Stekelon(walk, 0.5f, true);
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    // The floor ends 0.2 short of the body's right side: a ledge on the right.
    Block("Floor", TobbinLayers::_terrain, Vector3(-3.7f, -1.5f, 0.0f), Vector3(12.0f, 1.0f, 1.0f));
    HeroAt(-3.0f, -0.5f);
    Enter(npc, "getHit");
    auto* loaded = Loaded<StekelonWalkAction>(npc, "getHit");
    // The hero is on its left: walking left is walking toward him.
    EXPECT_EQ(m_Art->Last(), loaded->m_movingRight ? "backShield" : "walkShield");

    loaded->m_movingRight = true;
    RunFrame();
    EXPECT_FALSE(loaded->m_movingRight) << "the ledge turns it in the frame it meets it";
    EXPECT_EQ(controller->get_velocity().x, -1.5f);
    ASSERT_GE(m_Art->played.size(), 3u);
    EXPECT_EQ(m_Art->played[m_Art->played.size() - 2], "stop");
    EXPECT_EQ(m_Art->Last(), "walkShield") << "its bout starts over toward the hero";
    EXPECT_FALSE(npc->get_movementController()->get_facingRight()) << "it faces the hero";
    EXPECT_LT(npc->animationController->m_characterAnimation->get_transform()->get_localScale().x, 0.0f);

    RunFrames(12);
    EXPECT_FALSE(loaded->get_Finished()) << "13 frames";
    RunFrames(3);
    EXPECT_TRUE(loaded->get_Finished()) << "past the half-second throw interval";
}

TEST_F(StekelonTest, AThrowWaitsForItsTriggerAndKeepsOneSpawnObject)
{
    auto* attack = ScriptNew<StekelonAttackAction>();
    attack->m_attackAnimationName = Clip("throw");
    Npc* npc = Stekelon(attack, 3.0f, false);
    RevazErevav::GameObject* room = Object("Room");
    room->get_transform()->set_position(Vector3(1.0f, 1.0f, 0.0f));
    npc->get_transform()->SetParent(room->get_transform(), true);
    npc->animationController->get_gameObject()->AddComponent<ZiruvoZedez::BoneAnimation>();
    RevazErevav::GameObject* machineObject = npc->get_movementController()->get_gameObject();
    auto* generator = machineObject->AddComponent<ProjectileGenerator>();
    generator->projectilePrefab = ProjectilePrefab();
    // The generator copies its prefab as it stands, so the stand-in is on, as a prefab asset is.
    generator->projectilePrefab->get_gameObject()->SetActive(true);
    // 3 across and 4 up from the enemy.
    HeroAt(5.0f, 3.5f);

    Enter(npc, "getHit");
    auto* loaded = Loaded<StekelonAttackAction>(npc, "getHit");
    EXPECT_EQ(m_Art->Last(), "throw");
    loaded->OnUserTrigger(Trigger("step"));
    EXPECT_FALSE(loaded->get_Finished()) << "only the attack trigger throws";
    EXPECT_TRUE(Launched().empty());
    loaded->OnUserTrigger(Trigger("attack"));
    EXPECT_TRUE(loaded->get_Finished());
    std::vector<Projectile*> shots = Launched();
    ASSERT_EQ(shots.size(), 1u);
    Projectile* first = shots[0];
    EXPECT_NEAR(first->get_velocity().x, 3.6f, 1e-5f);
    EXPECT_NEAR(first->get_velocity().y, 4.8f, 1e-5f) << "straight at the hero at the throw speed";
    RevazErevav::GameObject* spawn = loaded->get_spawnObject();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->get_transform()->get_parent(), room->get_transform());
    EXPECT_EQ(spawn->get_transform()->get_position(), machineObject->get_transform()->get_position());
    EXPECT_EQ(first->get_transform()->get_parent(), spawn->get_transform());

    Enter(npc, "idle");
    Enter(npc, "getHit");
    loaded->OnUserTrigger(Trigger("attack"));
    EXPECT_EQ(Launched().size(), 2u);
    EXPECT_EQ(loaded->get_spawnObject(), spawn) << "one spawn object for every throw";
    EXPECT_EQ(first->get_transform()->get_parent(), room->get_transform()) << "the earlier shot left in the room";
    EXPECT_EQ(spawn->get_transform()->get_childCount(), 1);
}
}
