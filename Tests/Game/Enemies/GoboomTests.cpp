// The Goboom's fuse and explosion in its machine: the chase flies straight at the hero and sends
// "explode" once the sheet's death delay has passed in that state (a new chase starts the fuse
// over); the explosion switches the Goboom's own hit box and combat off first, leaves its effect
// on it and blasts with the first slam detector under its combat controller (a neighbour's hit box
// and the hero), and the Goboom dies in its next update.
#include "Game/Characters/SlamDetector.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Enemies/GoboomActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

#include <algorithm>

namespace goboom_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector3;
using enemy_fixture::g_Events;

constexpr const char* kStats = R"({
  "Goboom": {"characterName": "Goboom", "maxHealth": 1, "lootTableId": "X", "speed": 2, "deathDelay": 0.5},
  "Beetle": {"characterName": "Beetle", "maxHealth": 2, "speed": 1.5}
})";

class GoboomTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A Goboom at (2, -0.5) whose "getHit" state runs the action.
    Npc* Goboom(FsmStateAction* action, std::initializer_list<const char*> events = {})
    {
        MakeLevel(kStats);
        Npc* npc = MakeEnemy("Goboom(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "getHit", {action});
            for (const char* name : events)
                AddEventState(machine, name);
        });
        npc->OnInit(nullptr);
        return npc;
    }

    static float Health(Npc* npc) { return npc->get_healthController()->get_currentHealth(); }
};

TEST_F(GoboomTest, TheChaseFliesAtTheHeroAndExplodesWhenItsOwnFuseIsOut)
{
    Npc* npc = Goboom(ScriptNew<GoboomMovementAction>(), {"explode"});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    // 3 across and 4 up.
    HeroAt(5.0f, 3.5f);
    Enter(npc, "getHit");
    RunFrames(10);
    EXPECT_NEAR(controller->get_velocity().x, 1.2f, 1e-5f);
    EXPECT_NEAR(controller->get_velocity().y, 1.6f, 1e-5f) << "straight at him at the sheet's speed";
    EXPECT_TRUE(npc->get_movementController()->get_facingRight());

    Enter(npc, "idle");
    EXPECT_EQ(controller->get_velocity().get_magnitude(), 0.0f) << "it stops when it leaves the chase";
    RunFrames(10);
    Enter(npc, "getHit");
    RunFrames(13);
    EXPECT_EQ(State(npc), "getHit") << "a new chase, a new fuse: 0.43 s";
    RunFrames(3);
    EXPECT_EQ(State(npc), "explode") << "half a second";
}

TEST_F(GoboomTest, TheExplosionSparesItselfHurtsWhatIsNearAndTheGoboomDiesNextUpdate)
{
    auto* explode = ScriptNew<GoboomExplodeAction>();
    RevazErevav::GameObject* effect = Object("Explosion");
    effect->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    auto* prefab = ScriptNew<FsmGameObject>();
    prefab->set_Value(effect);
    explode->m_explosionEffectPrefab = prefab;
    Npc* npc = Goboom(explode);
    // Its combat controller on a part of its own, the blast below it.
    RevazErevav::GameObject* combat = Object("Combat");
    combat->get_transform()->SetParent(npc->get_transform(), false);
    npc->combatController = combat->AddComponent<BasicCombatController>();
    RevazErevav::GameObject* blastObject = Object("Blast");
    blastObject->get_transform()->SetParent(combat->get_transform(), false);
    auto* blast = blastObject->AddComponent<SlamDetector>();
    blast->m_radius = 2.0f;
    blast->m_damageEnemies = true;
    npc->m_hitBox->get_gameObject()->set_layer(TobbinLayers::_enemyHitBoxes);
    npc->m_hitBox->Init(npc);

    // A beetle one unit away.
    Npc* beetle = MakeEnemy();
    beetle->get_transform()->set_position(Vector3(3.0f, -0.5f, 0.0f));
    beetle->OnInit(nullptr);
    beetle->m_hitBox->get_gameObject()->set_layer(TobbinLayers::_enemyHitBoxes);
    beetle->m_hitBox->Init(beetle);
    // The hero 1.5 units away, able to be hurt.
    Tobbin* hero = HeroAt(2.0f, 1.0f);
    hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(0.8f, 1.0f, 1.0f));
    hero->get_stats()->set_level(1);
    hero->get_healthController()->Init(3.0f);
    hero->m_invulnerabilityElapsedTime = 100.0f;
    RunFrame();
    g_Events.clear();

    Enter(npc, "getHit");
    EXPECT_FALSE(npc->m_hitBox->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled());
    EXPECT_FALSE(npc->combatController->get_isEnabled());
    EXPECT_EQ(Health(npc), 1.0f) << "its own blast does not reach its switched-off hit box";
    EXPECT_EQ(Health(beetle), 1.0f) << "the neighbour's hit box takes a point";
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f) << "so does the hero";
    RevazErevav::Transform* shown = npc->get_transform()->Find(Framework::Text("Explosion(Clone)"));
    ASSERT_NE(shown, nullptr) << "its effect under it";
    EXPECT_EQ(shown->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shown->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(State(npc), "getHit");

    RunFrame();
    EXPECT_EQ(State(npc), "dead") << "it dies in its next update";
    EXPECT_NE(std::find(g_Events.begin(), g_Events.end(), "EnemyDiedEvent Goboom"), g_Events.end());
}
}
