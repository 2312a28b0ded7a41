// The hero against the enemies: a stomp hurts the enemy and bounces the hero (higher with the
// jump button, more while running, less in the bigger forms), a late jump press still turns a
// plain bounce into a super bounce within its window, a touched or stomped enemy is left alone for
// a quarter second, an enemy's touch hurts only while its combat controller is on, an enemy's
// attack bone entering the hero's box hurts him by one, and a power ring halves an enemy's blow.
// The hero's spawner shoots its projectile the way the hero faces; the sword flies only at full
// health with its item and ability.
#include <vector>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/ProjectileSpawner.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Tests/Game/Enemies/EnemyFixture.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace hero_contact_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector3;

// Stands in for a gamepad: it reports whatever a test last put in `held`, which reaches the game
// when the next frame runs.
struct HeldButtons : IInputSource
{
    ButtonCode held = ButtonCode::None;
    ButtonCode GetButtons() override { return held; }
};

class HeroContactTest : public enemy_fixture::EnemyTest
{
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        // The button state is static and outlives the test, so it is saved before anything below
        // changes it and put back in TearDown.
        m_LoadingState = ButtonInput::get_loadingState();
        m_Codes = {ButtonInput::m_currentButtonCodes, ButtonInput::m_previousButtonCodes};
        m_Merged = ButtonInput::m_lastFrameUpdated;
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
        ButtonInput::m_lastFrameUpdated = 0;
        // The input system is given the address of a member of this fixture, so TearDown has to
        // unregister it before the fixture is destroyed.
        ButtonInput::RegisterInputSource(&m_Pad);
    }
    void TearDown() override
    {
        // The hero leaves while the scene still exists. The base teardown comes last, after the
        // input state is restored.
        if (Tobbin* hero = Tobbin::m_instance)
            hero->Exit();
        ButtonInput::UnregisterInputSource(&m_Pad);
        ButtonInput::SetLoadingState(m_LoadingState);
        ButtonInput::m_currentButtonCodes = m_Codes.first;
        ButtonInput::m_previousButtonCodes = m_Codes.second;
        ButtonInput::m_lastFrameUpdated = m_Merged;
        EnemyTest::TearDown();
    }

    // A kinematic box controller of the size at (x, y) on the layer.
    static RigidbodySkinnedBoxController* BoxController(RevazErevav::GameObject* object, float x, float y, float width,
                                                      float height)
    {
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(width, height, 1.0f));
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_useGravity(false);
        // With no gravity and a kinematic body the box stays where the test puts it, so contacts
        // depend on the positions and velocities set by hand.
        body->set_isKinematic(true);
        return object->AddComponent<RigidbodySkinnedBoxController>();
    }

    // The bound hero, its 0.8 x 1 box standing on the enemy's top at (2, 0) with its movement
    // controller over a machine; out of the window that follows its binding.
    Tobbin* StompingHero()
    {
        Tobbin* hero = MakeHero({1.0f});
        // The box is 1 high with its centre at 0.45, so the feet are at -0.05, just inside the
        // enemy's top at 0. It spans x 1.6 to 2.4, within the enemy's 1.5 to 2.5.
        RigidbodySkinnedBoxController* box = BoxController(hero->get_gameObject(), 2.0f, 0.45f, 0.8f, 1.0f);
        RevazErevav::GameObject* movement = Object("HeroMovement");
        movement->get_transform()->SetParent(hero->get_transform(), false);
        // Held inactive until the machine and the box controller are set, so the movement
        // controller finds both when it wakes.
        movement->SetActive(false);
        movement->AddComponent<StateWorks::StateKit::StateKitFSM>()->fsm = Machine();
        auto* controller = movement->AddComponent<TobbinMovementController>();
        controller->m_characterController = box;
        movement->SetActive(true);
        hero->m_tobbinMovementController = controller;
        // Init comes after the movement controller is assigned, and the elapsed time is set after
        // Init, so that Init cannot restart the invulnerability the tests need to be over.
        hero->Init();
        hero->m_invulnerabilityElapsedTime = 10.0f;
        return hero;
    }

    // A living enemy at (2, -0.5) whose 1 x 1 controller has its top at y 0.
    Npc* Enemy()
    {
        Npc* npc = MakeEnemy();
        RevazErevav::GameObject* body = Object("EnemyBody");
        body->set_layer(TobbinLayers::_enemyCharacterControllers);
        body->get_transform()->SetParent(npc->get_transform(), false);
        // The cast is unchecked and relies on MakeEnemy giving its enemies this kind of movement
        // controller. The box has to be in place before OnInit runs.
        static_cast<NPCRigidbodyMovementController*>(npc->get_movementController())->m_rigidbodyController =
            BoxController(body, 2.0f, -0.5f, 1.0f, 1.0f);
        npc->OnInit(nullptr);
        return npc;
    }

    static TobbinMovementController* Movement(Tobbin* hero) { return hero->get_tobbinMovementController(); }
    static float Health(BaseCharacter* character) { return character->get_healthController()->get_currentHealth(); }

    HeldButtons m_Pad;

private:
    ButtonInput::LoadingState m_LoadingState = ButtonInput::LoadingState::NoDisplay;
    std::pair<ButtonCode, ButtonCode> m_Codes;
    int32_t m_Merged = 0;
};

TEST_F(HeroContactTest, AStompBouncesByTheJumpButtonTheRunAndTheForm)
{
    struct Case
    {
        int32_t level;
        ButtonCode held;
        float height;
    };
    // Against the plain super bounce of 5.25, running adds 0.5 and the second form takes off 1.
    // Without the jump button the bounce is 1.5.
    const Case cases[] = {{1, ButtonCode::Jump, 5.25f},
                          {1, ButtonCode::Jump | ButtonCode::Run | ButtonCode::Right, 5.75f},
                          {2, ButtonCode::Jump, 4.25f},
                          {1, ButtonCode::None, 1.5f}};
    Tobbin* hero = StompingHero();
    MakeLevel();
    for (const Case& c : cases)
    {
        hero->m_tobbinStats->set_level(c.level);
        m_Pad.held = c.held;
        // The held buttons are read when a frame runs, so one frame has to pass before the hit or
        // the bounce would be chosen from the old input.
        RunFrame();
        Npc* npc = Enemy();
        // The contact is handed straight to the hero instead of waiting for physics to report it,
        // so each pass has exactly one. It takes the enemy from 2 health to 1.
        hero->HandleControllerHit(npc->get_movementController()->get_controller());
        EXPECT_FLOAT_EQ(Health(npc), 1.0f) << "the stomp hurts the enemy, level " << c.level;
        EXPECT_FLOAT_EQ(Movement(hero)->customNextJumpHeight, c.height) << "level " << c.level;
        // The next pass needs a fresh enemy, since this one has lost health and is left alone for
        // a while. Releasing the button and running frames also clears the held jump.
        npc->DestroyNpc();
        m_Pad.held = ButtonCode::None;
        RunFrames(4);
    }
}

// The bodies pass through each other: feet that overlap the enemy make a stomp only when the hero
// comes down onto its upper half, so a hero hurt inside a big enemy is not bounced on it.
TEST_F(HeroContactTest, AStompIsTheHeroComingDownOntoTheEnemysUpperHalf)
{
    struct Case
    {
        const char* what;
        float feet;  // the bottom of the hero's box; the enemy's top is at 0, its middle at -0.5
        float heroRise;
        float enemyRise;
        bool stomp;
    };
    // What counts is the hero's rise less the enemy's: 0 - 4 = -4 is coming down, while -1 - (-6)
    // = 5 is moving apart even though the hero falls. In the fast fall the feet are below the
    // middle, but at 30 a second they were at 0 a fiftieth of a second earlier. The slow fall at
    // -0.8 was below the middle then too.
    const Case cases[] = {{"falling onto its top", -0.05f, -3.0f, 0.0f, true},
                          {"its top rising into his feet", -0.05f, 0.0f, 4.0f, true},
                          {"a fast fall that passed its middle in the step", -0.6f, -30.0f, 0.0f, true},
                          {"rising past its top", -0.05f, 3.0f, 0.0f, false},
                          {"falling slowly inside it, below its middle", -0.8f, -1.0f, 0.0f, false},
                          {"falling slower than it falls onto him", -0.05f, -1.0f, -6.0f, false}};
    Tobbin* hero = StompingHero();
    MakeLevel();
    BaseController* box = Movement(hero)->get_controller();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Npc* npc = Enemy();
        BaseController* enemy = npc->get_movementController()->get_controller();
        // One hero serves all the cases, so what the last pass left on him is wiped: lost health,
        // the invulnerability window, the enemies he is shielded from and a queued bounce that
        // would pass for this one's.
        hero->get_healthController()->set_currentHealth(3.0f);
        hero->m_invulnerabilityElapsedTime = 10.0f;
        hero->m_invulnerableList.clear();
        Movement(hero)->customJumpHeightQueued = false;
        // The box is 1 high, so its centre is 0.5 above the feet: feet at -0.05 put the hero at
        // 0.45.
        hero->get_transform()->set_position(Vector3(2.0f, c.feet + 0.5f, 0.0f));
        box->set_velocity(RevazErevav::Vector2(0.0f, c.heroRise));
        enemy->set_velocity(RevazErevav::Vector2(0.0f, c.enemyRise));
        hero->HandleControllerHit(enemy);
        // Exactly one side is hurt in each case. A stomp takes the enemy from 2 to 1 and leaves
        // the hero at 3; any other touch leaves the enemy at 2 and takes the hero to 2.
        EXPECT_FLOAT_EQ(Health(npc), c.stomp ? 1.0f : 2.0f);
        EXPECT_EQ(Movement(hero)->customJumpHeightQueued, c.stomp) << "the bounce";
        EXPECT_FLOAT_EQ(Health(hero), c.stomp ? 3.0f : 2.0f) << "a touch that is no stomp hurts him";
        npc->DestroyNpc();
    }
}

TEST_F(HeroContactTest, AJumpPressedWithinTheWindowAfterAPlainStompStillSuperBounces)
{
    Tobbin* hero = StompingHero();
    MakeLevel();
    // At 0.05 s a frame the press lands 0.15 s or 0.25 s after the stomp, on either side of the
    // window.
    for (int delayFrames : {3, 5})
    {
        Npc* npc = Enemy();
        hero->HandleControllerHit(npc->get_movementController()->get_controller());
        ASSERT_FLOAT_EQ(Movement(hero)->customNextJumpHeight, 1.5f);
        // Cleared after the stomp so that its value at the end can come only from the late press.
        Movement(hero)->disableNextJumpSfx = false;
        // The frame with the button down is part of the delay, so one frame fewer runs without it:
        // for 3, two idle frames and then the press make 0.15 s.
        RunFrames(delayFrames - 1, 0.05);
        m_Pad.held = ButtonCode::Jump;
        RunFrame(0.05);
        // The limit is read from the hero himself, so the expected height follows his setting
        // instead of repeating it here.
        const bool late = delayFrames * 0.05 > hero->m_jumpOverEnemyDelay;
        EXPECT_FLOAT_EQ(Movement(hero)->customNextJumpHeight, late ? 1.5f : 5.25f) << delayFrames * 0.05 << " s";
        EXPECT_EQ(Movement(hero)->disableNextJumpSfx, !late) << "the super bounce without its jump sound";
        m_Pad.held = ButtonCode::None;
        npc->DestroyNpc();
        RunFrames(10);
    }
}

TEST_F(HeroContactTest, AStompedEnemyNeitherHurtsNorIsStompedForAQuarterSecond)
{
    Tobbin* hero = StompingHero();
    MakeLevel();
    Npc* npc = Enemy();
    BaseController* enemy = npc->get_movementController()->get_controller();
    hero->HandleControllerHit(enemy);
    ASSERT_FLOAT_EQ(Health(npc), 1.0f);
    // Beside the enemy and level with it, the feet are at -1, below its middle, so a hit from here
    // is a touch and no stomp. The boxes are 0.2 apart, so the calls below supply the contact.
    hero->get_transform()->set_position(Vector3(0.9f, -0.5f, 0.0f));
    RunFrames(6);
    hero->HandleControllerHit(enemy);
    // The shield has to hold on both ways a blow can arrive, the controller contact above and
    // damage dealt directly by the same enemy.
    hero->TakeDamage(static_cast<IDoodad*>(npc), 1.0f);
    EXPECT_FLOAT_EQ(Health(npc), 1.0f);
    EXPECT_FLOAT_EQ(Health(hero), 3.0f) << "0.2 s after the stomp";
    // Six frames made 0.2 s, so these two bring the time to about 0.27 s, just past the quarter
    // second.
    RunFrames(2);
    hero->HandleControllerHit(enemy);
    EXPECT_FLOAT_EQ(Health(hero), 2.0f) << "the side touch after 0.25 s";

    // Both the hero's own invulnerability and the quarter second for this enemy must be over, or
    // they would explain the missing damage instead of the disabled combat controller.
    hero->m_invulnerabilityElapsedTime = 10.0f;
    RunFrames(8);
    npc->combatController->Disable(true);
    hero->HandleControllerHit(enemy);
    EXPECT_FLOAT_EQ(Health(hero), 2.0f) << "a disabled combat controller does no contact damage";
}

// Kept at file scope because the callback is a plain function. The test clears it before
// listening.
std::vector<HitBox*> g_Announced;

void NoteAnnounced(const CvCallback&, HitBox* box)
{
    g_Announced.push_back(box);
}

TEST_F(HeroContactTest, AnEnemysAttackBoneEnteringTheHerosBoxHurtsHimByOneAndAnnouncesTheBox)
{
    Tobbin* hero = StompingHero();
    MakeLevel();
    Npc* npc = Enemy();
    // Beside the enemy, so the blow is no stomp.
    hero->get_transform()->set_position(Vector3(-3.0f, -0.5f, 0.0f));
    CharacterAnimationController* art = npc->animationController;
    g_Announced.clear();
    CvCallback* listener = CvCallback::Make(&NoteAnnounced);
    art->add_AnimationAttackHasHit(listener);
    HitBox* heroBox = hero->get_hitBox();
    // Feeds the animation controller a made-up trigger event, so no bone has to move. The hero's
    // box is the other collider each time; just the kind of contact and the bone's tag vary.
    const auto touch = [&](ZiruvoZedez::TRIGGER_TYPE type, const char* tag) {
        auto* event = ScriptNew<ZiruvoZedez::ColliderTriggerEvent>();
        event->triggerType = type;
        event->tag = Framework::Text(tag);
        event->otherCollider = heroBox->get_gameObject()->GetComponent<RevazErevav::Collider>();
        art->HandleTrigger(event);
    };
    // Each of these two is wrong in one respect, a stay with the right tag and an entry with the
    // wrong one, so neither condition alone is enough to hurt.
    touch(ZiruvoZedez::TRIGGER_TYPE::Stay, "attack");
    touch(ZiruvoZedez::TRIGGER_TYPE::Enter, "Untagged");
    EXPECT_FLOAT_EQ(Health(hero), 3.0f) << "only an attack bone's entry counts";
    EXPECT_TRUE(g_Announced.empty());

    touch(ZiruvoZedez::TRIGGER_TYPE::Enter, "attack");
    EXPECT_FLOAT_EQ(Health(hero), 2.0f);
    EXPECT_EQ(g_Announced, (std::vector<HitBox*>{heroBox})) << "the hero's box is announced too";
    art->remove_AnimationAttackHasHit(listener);
}

TEST_F(HeroContactTest, TheSpawnerShootsACopyOfItsProjectileTheWayTheHeroFaces)
{
    Tobbin* hero = StompingHero();
    MakeLevel();
    auto* prefab = Object("Shot")->AddComponent<Projectile>();
    RevazErevav::GameObject* detector = Object("Detector");
    detector->get_transform()->SetParent(prefab->get_transform(), false);
    // The projectile needs a hit detector below it to start; the sword test further down shows one
    // without it raising.
    detector->AddComponent<AnimationHitDetector>();
    auto* spawner = Object("Spawner")->AddComponent<ProjectileSpawner>();
    spawner->get_transform()->SetParent(hero->get_transform(), false);
    spawner->m_projectilePrefab = prefab;
    for (bool facingRight : {true, false})
    {
        Movement(hero)->set_facingRight(facingRight);
        // A new capture for each pass, so the text searched comes from this launch and the first
        // direction cannot satisfy the second check.
        ConsoleCapture console;
        spawner->LaunchProjectile();
        EXPECT_NE(console.Text().find(std::string("} Tobbin is shooting a projectile with velocity ") +
                                      (facingRight ? "(9.0, 0.0)" : "(-9.0, 0.0)")),
                  std::string::npos)
            << console.Text();
    }
    int32_t copies = 0;
    // The prefab is itself a live object of the scene, so the search finds it as well and it has
    // to be left out. Two launches leave two copies.
    for (Projectile* shot : *RevazErevav::Object::FindObjectsOfType<Projectile>())
        if (shot != prefab)
        {
            ++copies;
            EXPECT_TRUE(shot->get_initialized());
            EXPECT_FALSE(shot->get_destroyOnEnemyHit()) << "it passes through the enemies it hurts";
        }
    EXPECT_EQ(copies, 2);
}

class HeroPowerRingTest : public progress_tests::ProgressTest
{
};

TEST_F(HeroPowerRingTest, OneRingHalvesAnEnemysBlowOfTwo)
{
    MakeServices();
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    auto* stats = hero->get_gameObject()->AddComponent<TobbinStats>();
    std::string error;
    stats->m_levelData = TobbinStats::ParseLevels(R"({"1": {"health": 3}})", error);
    stats->set_level(1);
    hero->m_tobbinStats = stats;
    // Puts the hero past his invulnerability window, which would otherwise swallow the blow.
    hero->m_invulnerabilityElapsedTime = 10.0f;
    auto* npc = Object("Beetle")->AddComponent<Npc>();
    hero->TakeDamage(static_cast<IDoodad*>(npc), 2.0f);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 1.0f) << "no ring";

    hero->get_healthController()->set_currentHealth(3.0f);
    hero->m_invulnerabilityElapsedTime = 10.0f;
    m_Inventory->AddItem(Framework::Text("PowerRing"));
    // No frame has run since the first blow, so that beetle would still be left alone for its
    // quarter second. A second one makes sure the blow lands: 2 halved is 1, and 3 - 1 = 2.
    auto* other = Object("Beetle")->AddComponent<Npc>();
    hero->TakeDamage(static_cast<IDoodad*>(other), 2.0f);
    EXPECT_FLOAT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f) << "one ring";
}

class HeroSwordTest : public progress_tests::ProgressTest
{
};

TEST_F(HeroSwordTest, TheSwordFliesOnlyAtFullHealthWithTheItemAndTheAbility)
{
    MakeServices();
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    auto* stats = hero->get_gameObject()->AddComponent<TobbinStats>();
    std::string error;
    stats->m_levelData = TobbinStats::ParseLevels(R"({"1": {"health": 3, "abilities": ["weapon"]}})", error);
    stats->set_level(1);
    hero->m_tobbinStats = stats;
    auto* combat = hero->get_gameObject()->AddComponent<TobbinCombatController>();
    combat->m_cerebusStart = hero->get_transform();
    auto* prefab = Object("Sword")->AddComponent<Projectile>();
    RevazErevav::GameObject* detector = Object("Detector");
    detector->get_transform()->SetParent(prefab->get_transform(), false);
    detector->AddComponent<AnimationHitDetector>();
    const auto swords = [&] {
        std::vector<Projectile*> out;
        for (Projectile* shot : *RevazErevav::Object::FindObjectsOfType<Projectile>())
            if (shot != prefab)
                out.push_back(shot);
        return out;
    };

    // Without the item this call must do nothing. The check that no sword exists comes further
    // down and covers this call and the next two together.
    combat->CerebusSwordAttack();
    m_Inventory->AddItem(Framework::Text("Cerberus"));
    {
        ConsoleCapture console;
        // The item is there now and the missing prefab is reported, which shows that the attack
        // got as far as needing it.
        combat->CerebusSwordAttack();
        EXPECT_NE(console.Text().find("Tobbin cannot perform CerebusSwordAttack() because the m_cerebusProjectile "
                                      "prefab is missing."),
                  std::string::npos)
            << console.Text();
    }
    combat->m_cerebusProjectile = prefab;
    // Item, ability and prefab are all in place here, so 2 of 3 health is the one thing left to
    // stop the sword.
    hero->get_healthController()->set_currentHealth(2.0f);
    combat->CerebusSwordAttack();
    EXPECT_TRUE(swords().empty()) << "no item, no prefab or short of full health: no sword";

    hero->get_healthController()->set_currentHealth(3.0f);
    combat->CerebusSwordAttack();
    // Stops the test when there is no sword, since the lines below index the list.
    ASSERT_EQ(swords().size(), 1u);
    EXPECT_TRUE(swords()[0]->get_initialized());
    EXPECT_EQ(swords()[0]->get_velocity(), RevazErevav::Vector2(10.0f, 0.0f)) << "the way the hero faces";
}

// Each thrown sword goes after ten seconds, one whose prefab lacks its hit detector (whose start
// raises) as much as a whole one.
TEST_F(HeroSwordTest, AThrownSwordGoesAfterTenSecondsEvenWhenItFailsToStart)
{
    MakeServices();
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    auto* stats = hero->get_gameObject()->AddComponent<TobbinStats>();
    std::string error;
    stats->m_levelData = TobbinStats::ParseLevels(R"({"1": {"health": 3, "abilities": ["weapon"]}})", error);
    stats->set_level(1);
    hero->m_tobbinStats = stats;
    m_Inventory->AddItem(Framework::Text("Cerberus"));
    auto* combat = hero->get_gameObject()->AddComponent<TobbinCombatController>();
    combat->m_cerebusStart = hero->get_transform();
    auto* whole = Object("Sword")->AddComponent<Projectile>();
    RevazErevav::GameObject* detector = Object("Detector");
    detector->get_transform()->SetParent(whole->get_transform(), false);
    detector->AddComponent<AnimationHitDetector>();
    // Has no detector child, unlike the whole sword, so its copy raises when it starts.
    auto* bare = Object("BareSword")->AddComponent<Projectile>();
    for (Projectile* prefab : {whole, bare})
    {
        const auto copies = [&] {
            int count = 0;
            for (Projectile* shot : *RevazErevav::Object::FindObjectsOfType<Projectile>())
                count += shot != whole && shot != bare ? 1 : 0;
            return count;
        };
        combat->m_cerebusProjectile = prefab;
        bool raised = false;
        // The error of the bare copy comes out of the attack itself, so it is caught here to let
        // the test go on and watch what happens to the copy.
        try
        {
            combat->CerebusSwordAttack();
        }
        catch (const ScriptThrownException&)
        {
            raised = true;
        }
        EXPECT_EQ(raised, prefab == bare);
        // The copy exists even when its start raised, so its removal must not depend on the attack
        // having run to its end.
        EXPECT_EQ(copies(), 1) << (prefab == bare ? "bare" : "whole");
        // 36 frames of 0.25 s are 9 s, and the 8 below make it 11, so the ten-second mark falls
        // between the two counts.
        RunFrames(36, 0.25);
        EXPECT_EQ(copies(), 1) << "still flying after nine seconds";
        RunFrames(8, 0.25);
        // The count must be back to 0 before the next prefab is thrown, or its first count of 1
        // would include this one.
        EXPECT_EQ(copies(), 0) << (prefab == bare ? "bare" : "whole");
    }
}
}
