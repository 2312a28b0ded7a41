// The item effects: one sponge under the hero, restarted and widened by a super sponge, pulling a
// coin by the closer-the-faster rule (still at the rim); the magnet bracelet, on for good once the
// upgrade is held, collecting the coins it pulls to the hero; the bit force's lava layer on the hero's
// controller, put back at once by his death to the mask from before the first of two uses, and none
// of it started for a hero without a controller; five fire orbs around the hero, 72 degrees apart
// and still on their bodies, and none left behind by a prefab that cannot be shot.
#include <string>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/BitForce.h"
#include "Game/Characters/FireOrbs.h"
#include "Game/Characters/MagnetBracelet.h"
#include "Game/Characters/OrbitingProjectile.h"
#include "Game/Characters/Sponge.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/Consumable.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Loot/VaderLoot.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/InventoryServiceRegistration.h"
#include "Game/Progress/SaveService.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/KeptScriptObject.h"

namespace item_effects_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Each test gets a GameplayManager in the level and may set the static Tobbin::m_instance through
// Hero(). The static outlives a test, so its earlier value is kept here and written back.
class ItemEffectsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_SavedHero = Tobbin::m_instance;
        Object("Gameplay")->AddComponent<GameplayManager>();
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        // Put back after the base teardown, so that nothing that teardown does to the static can
        // overwrite the saved hero.
        Tobbin::m_instance = m_SavedHero;
    }

    // The hero, asleep; his movement has a kinematic box controller of collision mask `mask`.
    Tobbin* Hero(int32_t mask)
    {
        GameObject* object = Object("Tobbin");
        // Inactive before the components go on, so their Awake does not run. That is why the
        // static instance, the controller and the hero's movement field are filled in by hand
        // below.
        object->SetActive(false);
        auto* hero = object->AddComponent<Tobbin>();
        Tobbin::m_instance = hero;
        auto* movement = object->AddComponent<TobbinMovementController>();
        GameObject* body = Object("Body");
        body->AddComponent<RevazErevav::BoxCollider>();
        body->AddComponent<RevazErevav::Rigidbody>()->set_isKinematic(true);
        auto* box = body->AddComponent<RigidbodySkinnedBoxController>();
        box->set_collisionLayerMask(mask);
        movement->m_characterController = box;
        hero->m_tobbinMovementController = movement;
        return hero;
    }

    // An orb prefab far from the hero: a body without gravity, and its enemy-side hit detector
    // unless `shootable` is false.
    OrbitingProjectile* OrbPrefab(bool shootable = true)
    {
        GameObject* prefab = Object("Orb");
        prefab->get_transform()->set_position(Vector3(50.0f, 50.0f, 0.0f));
        prefab->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        auto* orb = prefab->AddComponent<OrbitingProjectile>();
        // Without the detector the orb cannot be shot and AttachFireOrbs throws, which the last
        // test relies on.
        if (!shootable)
            return orb;
        GameObject* detector = Object("Detector");
        detector->set_layer(TobbinLayers::_enemyAttackColliders);
        // The false keeps the local position, so the detector lands on the prefab at (50, 50, 0).
        // With true it would keep its world position and stay behind at the origin.
        detector->get_transform()->SetParent(prefab->get_transform(), false);
        detector->AddComponent<RevazErevav::SphereCollider>()->set_isTrigger(true);
        detector->AddComponent<AnimationHitDetector>();
        return orb;
    }

    KeptScriptObject<Tobbin> m_SavedHero;
};

TEST_F(ItemEffectsTest, ASuperSpongeWidensAndRestartsTheOneSpongeUnderTheHero)
{
    // An awake object stands for the hero's transform (the asleep hero would hide his children).
    RevazErevav::Transform* hero = Object("HeroRoot")->get_transform();
    RunFrame();
    Sponge::AttachSponge(hero, false);
    Sponge* sponge = hero->GetComponentInChildren<Sponge>();
    ASSERT_NE(sponge, nullptr);
    EXPECT_EQ(sponge->m_collider->get_radius(), 3.0f);
    RunFrames(30);
    Sponge::AttachSponge(hero, true);
    EXPECT_EQ(hero->GetComponentsInChildren<Sponge>()->GetLength(), 1);
    EXPECT_EQ(sponge->m_collider->get_radius(), 6.0f);
    EXPECT_FLOAT_EQ(sponge->m_gameTimeToDestruct - GameTime::get_gameTime(), 15.0f) << "fifteen game seconds anew";
    EXPECT_TRUE(sponge->m_collider->get_isTrigger());
    // 420 frames are 14 s after the second use but 15 s after the first, so a countdown that had
    // not been restarted would be up by now.
    RunFrames(420);
    EXPECT_TRUE(sponge->m_collider->get_enabled()) << "14 s in";
    // 460 frames since the second use make about 15.3 s, just past the end. Only the collider goes
    // off; the component stays under the hero, so a later use can find it again.
    RunFrames(40);
    EXPECT_FALSE(sponge->m_collider->get_enabled()) << "off after its fifteen seconds";
    EXPECT_EQ(hero->GetComponentInChildren<Sponge>(), sponge) << "kept for the next use";
}

TEST_F(ItemEffectsTest, ACoinOnTheRimStaysAndOneInsideIsPulledFlatToZeroDepth)
{
    RevazErevav::Transform* hero = Object("HeroRoot")->get_transform();
    Sponge::AttachSponge(hero, false);
    Sponge* sponge = hero->GetComponentInChildren<Sponge>();
    auto coinAt = [&](float x) {
        GameObject* coin = Object("Coin");
        coin->SetActive(false);
        coin->AddComponent<VaderLoot>();
        // The depth of 2 must not count towards the distance: with it the rim coin would be at
        // squared distance 13, outside the radius, and the inside coin at 8 instead of 4.
        coin->get_transform()->set_position(Vector3(x, 0.0f, 2.0f));
        return coin->AddComponent<RevazErevav::SphereCollider>();
    };
    RevazErevav::SphereCollider* rim = coinAt(3.0f);
    sponge->OnTriggerStay(rim);
    EXPECT_EQ(rim->get_transform()->get_position(), Vector3(3.0f, 0.0f, 0.0f));
    RevazErevav::SphereCollider* inside = coinAt(2.0f);
    sponge->OnTriggerStay(inside);
    const float step = RevazErevav::Time::get_fixedDeltaTime() * 0.5f * (9.0f - 4.0f);
    EXPECT_NEAR(inside->get_transform()->get_position().x, 2.0f - step, 1e-5f);
}

// The bracelet looks for its upgrade while frames run, so each change to the upgrade is followed
// by a frame before the bracelet is checked.
TEST_F(ItemEffectsTest, TheMagnetBraceletSwitchesOnForGoodWithTheUpgradeAndCollectsCoinsAtTheHero)
{
    // An inventory over a fresh save, found through the service registry.
    ServiceLocator* locator = Object("Services")->AddComponent<ServiceLocator>();
    auto* save = Object("SaveService")->AddComponent<SaveService>();
    save->Clear();
    auto* inventory = Object("InventoryService")->AddComponent<InventoryService>();
    inventory->m_saveService = save;
    inventory->get_gameObject()->AddComponent<InventoryServiceRegistration>()->RegisterService(locator);
    Hero(0);
    auto* bracelet = Object("Bracelet")->AddComponent<MagnetBracelet>();
    RunFrame();
    // The collider is made only once the upgrade is found, so null here means the bracelet can
    // pull nothing.
    EXPECT_EQ(bracelet->m_collider, nullptr) << "off without the upgrade";
    inventory->AddItem(Framework::Text(MagnetBracelet::kUpgradeId), 1, false);
    RunFrame();
    ASSERT_NE(bracelet->m_collider, nullptr);
    EXPECT_EQ(bracelet->m_collider->get_radius(), 6.0f);
    EXPECT_TRUE(bracelet->m_collider->get_isTrigger());
    inventory->RemoveItem(Framework::Text(MagnetBracelet::kUpgradeId), 1);
    RunFrame();
    EXPECT_TRUE(bracelet->m_activated) << "on for good";

    auto coinAt = [&](float x, float collectableIn) {
        GameObject* object = Object("Coin");
        object->SetActive(false);
        auto* coin = object->AddComponent<VaderLoot>();
        // The time is absolute game time, so 0 makes the coin collectable now and 1 a second from
        // now.
        coin->m_collectableTime = GameTime::get_gameTime() + collectableIn;
        object->get_transform()->set_position(Vector3(x, 0.0f, 2.0f));
        object->AddComponent<RevazErevav::SphereCollider>();
        return coin;
    };
    VaderLoot* far = coinAt(2.0f, 0.0f);
    bracelet->OnTriggerStay(far->GetComponent<RevazErevav::Collider>());
    // The sponge's rule with radius 6: 0.5 * (36 - 4) = 16 units a second, about 0.53 in a
    // thirtieth of a second. That leaves the coin near 1.47, well outside the collecting distance.
    // The sponge multiplies by the fixed step instead.
    const float step = GameTime::get_deltaTime() * 0.5f * (36.0f - 4.0f);
    EXPECT_NEAR(far->get_transform()->get_position().x, 2.0f - step, 1e-5f) << "pulled by the game-time frame";
    EXPECT_EQ(far->get_transform()->get_position().z, 0.0f);
    EXPECT_FALSE(far->get_collected());
    // Already within 0.1 of the hero, so only its collectable time holds it back.
    VaderLoot* early = coinAt(0.05f, 1.0f);
    bracelet->OnTriggerStay(early->GetComponent<RevazErevav::Collider>());
    EXPECT_FALSE(early->get_collected()) << "not collectable yet";
    VaderLoot* near = coinAt(0.05f, 0.0f);
    bracelet->OnTriggerStay(near->GetComponent<RevazErevav::Collider>());
    EXPECT_TRUE(near->get_collected()) << "within 0.1 of the hero";
    EXPECT_EQ(inventory->GetQuantity(Framework::Text("coin")), 5);
}

// The second use finds the lava bit already in the mask. If it saved that mask as the one to
// restore, the death would leave the lava layer on the controller.
TEST_F(ItemEffectsTest, ADeathRestoresTheMaskFromBeforeTheFirstOfTwoBitForces)
{
    Tobbin* hero = Hero(0x401);
    RunFrame();
    BitForce::AttachBitForce(hero->get_transform());
    BitForce::AttachBitForce(hero->get_transform());
    ICharacterController* controller = hero->get_tobbinMovementController()->get_controller();
    EXPECT_EQ(controller->get_collisionLayerMask(), 0x401 | BitForce::kLavaLayerBit);
    EXPECT_TRUE(hero->get_isBitForceActivated());
    RunFrames(150);
    // No frame runs between the death and the checks, so the restore has to happen inside the
    // event's handler.
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_EQ(controller->get_collisionLayerMask(), 0x401);
    EXPECT_FALSE(hero->get_isBitForceActivated());
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<TobbinDeathEvent>())) << "two uses, one subscription";
}

TEST_F(ItemEffectsTest, ABitForceOnAHeroWithoutAControllerStartsNothing)
{
    Tobbin* hero = Hero(0x401);
    hero->get_tobbinMovementController()->m_characterController = nullptr;
    RunFrame();
    // The failed call must leave neither the flag nor the death listener behind, or the hero would
    // count as having a bit force that never changed a mask.
    EXPECT_THROW(BitForce::AttachBitForce(hero->get_transform()), ScriptThrownException);
    EXPECT_FALSE(hero->get_isBitForceActivated());
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<TobbinDeathEvent>()));
}

TEST_F(ItemEffectsTest, UsingABitForceStartsItOnTheHero)
{
    Tobbin* hero = Hero(0x401);
    RunFrame();
    // Use gets only the item's id, so the hero has to be found from there; the checks cover the
    // whole way to the controller's mask.
    Consumable::Use(Framework::Text(Consumable::BitForce));
    EXPECT_TRUE(hero->get_isBitForceActivated());
    EXPECT_EQ(hero->get_tobbinMovementController()->get_controller()->get_collisionLayerMask(),
              0x401 | BitForce::kLavaLayerBit);
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    EXPECT_FALSE(hero->get_isBitForceActivated());
}

TEST_F(ItemEffectsTest, FiveFireOrbsStartAroundTheHeroSeventyTwoDegreesApartAndStill)
{
    Tobbin* hero = Hero(0);
    // Away from the origin, where the FireOrbs object sits, so the distance check shows that the
    // orbs are centred on the hero and not on their parent.
    hero->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    auto* orbs = Object("FireOrbs")->AddComponent<FireOrbs>();
    orbs->m_fireOrbPrefab = OrbPrefab();
    RunFrame();
    orbs->AttachFireOrbs();
    orbs->AttachFireOrbs();
    auto* made = orbs->GetComponentsInChildren<OrbitingProjectile>();
    ASSERT_EQ(made->GetLength(), 10) << "a second use adds five more";
    // Only the first five are checked: angles 0, 72, 144, 216 and 288.
    for (int32_t i = 0; i < 5; ++i)
    {
        OrbitingProjectile* orb = (*made)[i];
        EXPECT_FLOAT_EQ(orb->get_angle(), 72.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(orb->get_radius(), 1.5f);
        EXPECT_NEAR(Vector3::Distance(orb->get_transform()->get_position(), Vector3(2.0f, 1.0f, 0.0f)), 1.5f, 1e-4f);
        // No frame has run since the orbs were made, so this is the velocity they start with.
        EXPECT_EQ(orb->GetComponent<RevazErevav::Rigidbody>()->get_velocity(), Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_FALSE(orb->get_destroyOnEnemyHit());
    }
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    // Destroyed objects leave their parent only at the frame's end, so the count is read after a
    // frame.
    RunFrame();
    EXPECT_EQ(orbs->get_transform()->get_childCount(), 0) << "the hero's death takes them";
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<TobbinDeathEvent>()));
}

TEST_F(ItemEffectsTest, FireOrbsThatCannotBeShotLeaveNothingAndTheEarlierOrbsKeepTheirCountdown)
{
    Hero(0);
    auto* orbs = Object("FireOrbs")->AddComponent<FireOrbs>();
    OrbitingProjectile* unshootable = OrbPrefab(false);
    RunFrame();
    // Two prefabs that must fail: one without a hit detector, and none at all. The child count is
    // read without a frame between, so orbs merely marked for destruction would still be counted.
    for (OrbitingProjectile* prefab : {unshootable, static_cast<OrbitingProjectile*>(nullptr)})
    {
        orbs->m_fireOrbPrefab = prefab;
        EXPECT_THROW(orbs->AttachFireOrbs(), ScriptThrownException);
        EXPECT_EQ(orbs->get_transform()->get_childCount(), 0) << "no orb left that nothing would take away";
        EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<TobbinDeathEvent>()));
    }

    orbs->m_fireOrbPrefab = OrbPrefab();
    orbs->AttachFireOrbs();
    const float destruct = orbs->m_gameTimeToDestruct;
    // A second passes so that a countdown restarted by the failing use would give a different end
    // time.
    RunFrames(30);
    orbs->m_fireOrbPrefab = unshootable;
    EXPECT_THROW(orbs->AttachFireOrbs(), ScriptThrownException);
    EXPECT_EQ(orbs->get_transform()->get_childCount(), 5) << "the first use's orbs stay";
    EXPECT_EQ(orbs->m_gameTimeToDestruct, destruct) << "and so does their countdown";
    // The five orbs still go with the hero's death, so the failed use has not taken away the first
    // use's listener.
    EventBus::get_instance()->Raise(ScriptNew<TobbinDeathEvent>(nullptr));
    RunFrame();
    EXPECT_EQ(orbs->get_transform()->get_childCount(), 0);
}
}
