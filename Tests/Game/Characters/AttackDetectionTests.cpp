// Who can hurt whom: plain attack colliders by side, a friendly detector once per swing and again
// after Attack, an enemy detector at every contact, the spike rule, contacts before Init, the
// detector's layer check, the hit box's filters, the health events a hit fires and the health
// refusing an amount that is not a number.
#include <limits>
#include <vector>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/AttackCollider.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/CombatController.h"
#include "Game/Characters/SlamDetector.h"
#include "Game/Characters/TobbinAbilities.h"
#include "ScriptEngine/LayerMask.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"

namespace attack_detection_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

// An enemy-side character: a sheet that may be spiky, nothing else.
class EnemyProbe : public BaseCharacter
{
    // The matching SCRIPT_MEMBERS block at the end of the file is empty; sheet and box are plain
    // C++ pointers that MakeEnemy fills.
    SCRIPT_CLASS(EnemyProbe, BaseCharacter, kGameAssemblyName, "CharacterTests", "EnemyProbe")
public:
    // The probe has no movement, health, effects or animation. Code that reaches for one of them
    // through an enemy gets null here.
    MovementController* get_movementController() override { return nullptr; }
    CharacterSheet* get_characterSheet() override { return sheet; }
    HealthController* get_healthController() override { return nullptr; }
    HitBox* get_hitBox() override { return box; }
    CharacterVFX* get_characterVfx() override { return nullptr; }
    Anim* get_characterAnimation() override { return nullptr; }
    // Does nothing, so a hit on an enemy never shows as lost health; the tests see it through the
    // hit box's GotHit event and g_Hits.
    void TakeDamage(IDoodad*, float) override {}
    void StartDeath() override {}
    void DeathComplete() override {}
    void Exit() override {}

    // Both stay null until MakeEnemy sets them, and the getters above hand them out unchecked.
    CharacterSheet* sheet = nullptr;
    HitBox* box = nullptr;
};

// One GotHit event as the handler received it. The attacker is borrowed and belongs to the scene
// of the running test.
struct Hit
{
    IDoodad* attacker;
    float damage;
};
// The handlers are free functions, so what they note lives in globals that outlast a test; SetUp
// resets these two.
std::vector<Hit> g_Hits;
int g_DetectorHits = 0;

void NoteHit(const CvCallback&, IDoodad* attacker, float damage)
{
    g_Hits.push_back(Hit{attacker, damage});
}

// Counts the detector's own successes. They differ from g_Hits: a fist on a spiky enemy counts
// here although the enemy isn't hurt.
void NoteDetectorHit(const CvCallback&, HitBox*)
{
    ++g_DetectorHits;
}

class AttackDetectionTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        // The globals are reset for each test, because the counts below are absolute: a hit left
        // from an earlier test would shift them all.
        HeroTest::SetUp();
        g_Hits.clear();
        g_DetectorHits = 0;
    }

    // Builds the enemy as two objects, a body and a child that carries the hit box. The sheet is
    // filled before the box's Init, which is given the enemy as its owner, and GotHit is
    // subscribed last.
    EnemyProbe* MakeEnemy(bool spikey)
    {
        GameObject* object = Object("Enemy");
        auto* enemy = object->AddComponent<EnemyProbe>();
        enemy->sheet = ScriptNew<CharacterSheet>();
        enemy->sheet->spikey = spikey;
        GameObject* boxObject = Object("EnemyHitBox");
        // As a child the box follows its enemy: moving the enemy's transform, as the blast test
        // does with `far`, moves the box too.
        boxObject->get_transform()->SetParent(object->get_transform(), false);
        boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        enemy->box = boxObject->AddComponent<HitBox>();
        enemy->box->Init(enemy);
        enemy->box->add_GotHit(CvCallback::Make(&NoteHit));
        return enemy;
    }

    // The hero bound and past its first protection.
    Tobbin* BoundHero(const std::string& levels = hero_fixture::kLevels)
    {
        // The clock starts before the hero is made, and the 48 frames run after Init, since the
        // protection to be waited out begins there. The tests that follow count from a full health
        // of 3.
        StartClock();
        Tobbin* hero = MakeHero({1.0f}, levels);
        hero->Init();
        RunFrames(48);
        return hero;
    }

    // Makes a detector that deals 2. With a null attacker it skips Init and returns the detector
    // unarmed, which the tests of Init itself need. A later Init replaces the damage data given
    // here.
    AnimationHitDetector* MakeDetector(IDoodad* attacker)
    {
        GameObject* object = Object("Sword");
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* detector = object->AddComponent<AnimationHitDetector>();
        detector->add_HitEvent(CvCallback::Make(&NoteDetectorHit));
        if (attacker != nullptr)
            detector->Init(DamageData(attacker, DamageData::Method::Normal, 2.0f));
        return detector;
    }

    // The side comes from `friendly` alone; the owner is merely the one credited and may be null.
    // No Init is called, as this type works without one.
    AttackCollider* MakeAttackCollider(bool friendly, IDoodad* owner)
    {
        GameObject* object = Object("Spikes");
        auto* collider = object->AddComponent<AttackCollider>();
        collider->m_friendly = friendly;
        collider->m_damageAmount = 2;
        collider->attacker = owner;
        return collider;
    }
};

TEST_F(AttackDetectionTest, PlainAttackCollidersHurtOnlyTheOtherSideAtEveryContact)
{
    Tobbin* hero = BoundHero();
    EnemyProbe* enemy = MakeEnemy(false);
    // MakeEnemy sets no layer, so the box has got this one while being set up.
    EXPECT_EQ(enemy->box->get_gameObject()->get_layer(), TobbinLayers::_enemyHitBoxes);
    HitBox* heroBox = hero->get_hitBox();

    AttackCollider* friendly = MakeAttackCollider(true, hero);
    heroBox->DetectedHitFrom(friendly);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f) << "a friendly collider spares the hero";
    enemy->box->DetectedHitFrom(friendly);
    // The same collider touches the same box again with no Attack between. Two records show that
    // it keeps no list of those it has hurt, unlike the friendly detector in the next test.
    enemy->box->DetectedHitFrom(friendly);
    ASSERT_EQ(g_Hits.size(), 2u) << "no memory of contacts";
    EXPECT_EQ(g_Hits[0].attacker, static_cast<IDoodad*>(hero));
    EXPECT_EQ(g_Hits[0].damage, 2.0f);

    AttackCollider* hostile = MakeAttackCollider(false, enemy);
    enemy->box->DetectedHitFrom(hostile);
    EXPECT_EQ(g_Hits.size(), 2u) << "an enemy collider spares enemies";
    heroBox->DetectedHitFrom(hostile);
    // 3 - 2 = 1: the hero is hurt by the hostile collider alone, as the friendly one left the 3
    // untouched.
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 1.0f);
    hero->Exit();
}

// A friendly detector remembers whom it has hurt. Three contacts give one hit and one detector
// event; Attack clears the memory, and so does a fresh Init, which brings the total from 1 to 2
// and then 3.
TEST_F(AttackDetectionTest, AFriendlySwingHurtsAnOwnerOnceUntilTheNextAttack)
{
    Tobbin* hero = BoundHero();
    EnemyProbe* enemy = MakeEnemy(false);
    AnimationHitDetector* sword = MakeDetector(hero);
    EXPECT_TRUE(sword->get_isGoodGuy());
    for (int frame = 0; frame < 3; ++frame)
        enemy->box->DetectedHitFrom(sword);
    EXPECT_EQ(g_Hits.size(), 1u);
    EXPECT_EQ(g_DetectorHits, 1);
    sword->Attack();
    enemy->box->DetectedHitFrom(sword);
    EXPECT_EQ(g_Hits.size(), 2u) << "a new swing";
    sword->Init(DamageData(hero, DamageData::Method::Normal, 1.0f));
    enemy->box->DetectedHitFrom(sword);
    EXPECT_EQ(g_Hits.size(), 3u) << "re-armed";
    // The detector was re-armed just before, but its last hit was on the enemy, so the memory
    // can't be what spares the hero here: the side does.
    hero->get_hitBox()->DetectedHitFrom(sword);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f) << "the hero's own swing";
    hero->Exit();
}

// A projectile has no side of its own here: the detector finds it through the bolt's shooter, and
// both its side and its layer follow from that.
TEST_F(AttackDetectionTest, ADetectorCreditedToAProjectileTakesTheSideOfItsShooter)
{
    Tobbin* hero = BoundHero();
    EnemyProbe* enemy = MakeEnemy(false);
    for (const bool heroShot : {true, false})
    {
        auto* bolt = Object(heroShot ? "HeroBolt" : "EnemyBolt")->AddComponent<Projectile>();
        // The shooter has to be set before MakeDetector, because that runs Init, which settles the
        // layer.
        bolt->m_shooter = heroShot ? static_cast<IDoodad*>(hero) : static_cast<IDoodad*>(enemy);
        AnimationHitDetector* detector = MakeDetector(bolt);
        EXPECT_EQ(detector->get_isGoodGuy(), heroShot) << heroShot;
        EXPECT_EQ(detector->get_gameObject()->get_layer(),
                  heroShot ? TobbinLayers::_friendlyAttackColliders : TobbinLayers::_enemyAttackColliders);
    }
    hero->Exit();
}

// An enemy detector keeps no memory, so both contacts raise its event. The hero loses 2 once, 3 -
// 2 = 1, because the protection after the first hit stops the second; without it the health would
// have run out.
TEST_F(AttackDetectionTest, AnEnemyDetectorHurtsTheHeroAtEveryContactBehindItsWindow)
{
    Tobbin* hero = BoundHero();
    EnemyProbe* enemy = MakeEnemy(false);
    AnimationHitDetector* bite = MakeDetector(enemy);
    EXPECT_FALSE(bite->get_isGoodGuy());
    EXPECT_EQ(bite->get_gameObject()->get_layer(), TobbinLayers::_enemyAttackColliders);
    hero->get_hitBox()->DetectedHitFrom(bite);
    hero->get_hitBox()->DetectedHitFrom(bite);
    EXPECT_EQ(g_DetectorHits, 2) << "every contact counts";
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 1.0f) << "the window stops the second";
    // The bite of one enemy leaves an enemy's box alone, and GotHit isn't raised.
    enemy->box->DetectedHitFrom(bite);
    EXPECT_TRUE(g_Hits.empty());
    hero->Exit();
}

// The spike sends the harm back: the enemy records no hit and the hero loses 1, from 3 to 2,
// although the fist itself deals 2. A projectile or an armed hero gets through.
TEST_F(AttackDetectionTest, ASpikyOwnerHurtsTheUnarmedHeroAtEveryContact)
{
    Tobbin* hero = BoundHero();
    EnemyProbe* enemy = MakeEnemy(true);
    EXPECT_TRUE(enemy->box->get_isSpikey()) << "from the owner's sheet";
    AnimationHitDetector* fist = MakeDetector(hero);
    enemy->box->DetectedHitFrom(fist);
    EXPECT_TRUE(g_Hits.empty());
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f);
    EXPECT_EQ(g_DetectorHits, 1) << "a success all the same";
    // Waits until the hero's protection from the first spike has passed; otherwise the second one
    // would be stopped and the health would stay at 2.
    RunFrames(48);
    // There was no Attack since the first contact. Were the memory asked first, it would end this
    // contact and the hero would keep 2.
    enemy->box->DetectedHitFrom(fist);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 1.0f) << "the spike test comes before the memory";

    // Init changes the method and also re-arms the detector, so the next hit on the same box can
    // count.
    fist->Init(DamageData(hero, DamageData::Method::Projectile, 1.0f));
    enemy->box->DetectedHitFrom(fist);
    EXPECT_EQ(g_Hits.size(), 1u) << "a projectile hurts the spiky owner";

    // The method goes back to Normal, so the awarded ability is what now lets the blow through.
    hero->get_stats()->AwardAbility(Framework::Text(TobbinAbilities::Weapon));
    fist->Init(DamageData(hero, DamageData::Method::Normal, 1.0f));
    enemy->box->DetectedHitFrom(fist);
    EXPECT_EQ(g_Hits.size(), 2u) << "armed";
    hero->Exit();
}

TEST_F(AttackDetectionTest, ContactsBeforeInitAreIgnoredAndAMisplacedFriendlyDetectorIsMoved)
{
    Tobbin* hero = BoundHero();
    EnemyProbe* enemy = MakeEnemy(false);
    auto* collider = enemy->box->get_gameObject()->GetComponent<RevazErevav::Collider>();
    AnimationHitDetector* sword = MakeDetector(nullptr);
    // Goes through the collider message instead of DetectedHitFrom, so the detector's own path to
    // the hit box is under test. Without Init it has no attacker and must drop the contact.
    sword->OnTriggerEnter(collider);
    EXPECT_TRUE(g_Hits.empty());

    ConsoleCapture console;
    // The object was made on layer 0. Init reports the mismatch and then moves the object to the
    // friendly layer, as the two checks below show.
    sword->Init(DamageData(hero, DamageData::Method::Normal, 1.0f));
    // The layer's name as the project's layer table gives it ("Default" in the game's data).
    const std::string layerName = Framework::Utf8(RevazErevav::LayerMask::LayerToName(0));
    EXPECT_NE(console.Text().find("} Layer on WeaponHitDetector Sword should be set to FriendlyAttackColliders. "
                                  "Instead it is " + layerName + "\n"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(sword->get_gameObject()->get_layer(), TobbinLayers::_friendlyAttackColliders);
    // Staying in contact counts like entering. The earlier contact before Init left nothing in the
    // memory, or this hit would be missing.
    sword->OnTriggerStay(collider);
    EXPECT_EQ(g_Hits.size(), 1u) << "the message reaches the hit box";

    // Even with no owner the plain collider hurts, so a hit's attacker may be null.
    AttackCollider* spikes = MakeAttackCollider(true, nullptr);
    spikes->OnTriggerEnter(collider);
    EXPECT_EQ(g_Hits.size(), 2u) << "a plain collider needs no Init";
    hero->Exit();
}

// Calls TakeDamage directly, past the colliders and the side rules, so the filters of the box are
// tested alone. Both attackers are enemies, which would be spared on the way through
// DetectedHitFrom.
TEST_F(AttackDetectionTest, HitBoxesFilterBlastOnlyAndProjectilesAndRefuseTheirOwner)
{
    EnemyProbe* enemy = MakeEnemy(false);
    EnemyProbe* other = MakeEnemy(false);
    HitBox* box = enemy->box;
    box->onlyTakeDamageFromDevoBlast = true;
    box->TakeDamage(DamageData(other, DamageData::Method::Normal, 1.0f));
    box->TakeDamage(DamageData(other, DamageData::Method::Projectile, 1.0f));
    // Of three methods only the blast passes, hence one hit. With the other filter on, the
    // projectile is dropped and the normal blow makes it two.
    box->TakeDamage(DamageData(other, DamageData::Method::DevoBlast, 1.0f));
    EXPECT_EQ(g_Hits.size(), 1u);
    box->onlyTakeDamageFromDevoBlast = false;
    box->m_ignoreProjectiles = true;
    box->TakeDamage(DamageData(other, DamageData::Method::Projectile, 1.0f));
    box->TakeDamage(DamageData(other, DamageData::Method::Normal, 1.0f));
    EXPECT_EQ(g_Hits.size(), 2u);

    ConsoleCapture console;
    // The attacker is the owner of the box: refused with a message, and g_Hits stays at 2.
    box->TakeDamage(DamageData(enemy, DamageData::Method::Normal, 1.0f));
    EXPECT_NE(console.Text().find(" HitBox EnemyHitBox detected it was trying to attack itself."), std::string::npos);
    // This box has no GotHit handler, so the count can't show whether it was hurt; the message is
    // the evidence that it refused.
    auto* fresh = Object("Loose")->AddComponent<HitBox>();
    fresh->TakeDamage(DamageData(other, DamageData::Method::Normal, 1.0f));
    EXPECT_NE(console.Text().find(" HitBox Loose is taking damage before it is initialized."), std::string::npos);
    EXPECT_EQ(g_Hits.size(), 2u);
}

// Three enemies differ in one point each: `near` can be hurt, `immune` refuses blasts and `far`
// stands 5 away from a sphere of radius 1. One hit out of the three shows that both limits hold.
TEST_F(AttackDetectionTest, ABlastHurtsTheBoxesInItsSphereThatTakeBlastsOrTheHeroInside)
{
    Tobbin* hero = BoundHero();
    // Gives the hero a collider for the blast to find; it is the one collider the message near the
    // end counts.
    auto* heroCollider = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    heroCollider->set_size(RevazErevav::Vector3(0.8f, 1.0f, 1.0f));
    EnemyProbe* near = MakeEnemy(false);
    EnemyProbe* immune = MakeEnemy(false);
    immune->box->takeDamageFromDevoBlast = false;
    EnemyProbe* far = MakeEnemy(false);
    far->get_transform()->set_position(RevazErevav::Vector3(5.0f, 0.0f, 0.0f));
    auto* blast = Object("Blast")->AddComponent<SlamDetector>();
    blast->m_radius = 1.0f;
    // Runs a frame after the last object is placed, so the blast queries a scene that has taken in
    // the new positions.
    RunFrame();

    // The flag is still at its default here, and the blast passes by the enemies even though they
    // stand inside it.
    blast->Attack(near);
    EXPECT_TRUE(g_Hits.empty()) << "enemies are hurt only when the blast says so";
    blast->m_damageEnemies = true;
    blast->Attack(near);
    ASSERT_EQ(g_Hits.size(), 1u);
    EXPECT_EQ(g_Hits[0].attacker, static_cast<IDoodad*>(hero)) << "credited to the hero";
    EXPECT_EQ(g_Hits[0].damage, 1.0f);

    ConsoleCapture console;
    // This call is for the hero: it deals 1, from 3 to 2, and reports how many colliders it found.
    blast->AttackTobbin(near);
    EXPECT_NE(console.Text().find(" Slam Attack found 1 colliders when attacking tobbin."), std::string::npos)
        << console.Text();
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 2.0f);
    hero->Exit();
}

// Not reset by SetUp: each test that subscribes NoteHealth clears it first.
std::vector<float> g_Health;

// Keeps the current health alone; the second number of the event is ignored.
void NoteHealth(const CvCallback&, float current, float)
{
    g_Health.push_back(current);
}

TEST_F(AttackDetectionTest, HealthAnnouncesEveryHitOnceMoreAndOnlyRealHeals)
{
    auto* health = Object("Health")->AddComponent<HealthController>();
    // Init comes before the clearing and the subscription, so the list holds just what the calls
    // below announce.
    health->Init(5.0f);
    g_Health.clear();
    health->add_HealthChangedEvent(CvCallback::Make(&NoteHealth));
    // Even a hit of 0 is announced, once. The hit of 2 is announced twice with the same value,
    // which makes 5, 3, 3 in all.
    health->TakeDamage(0.0f);
    EXPECT_EQ(g_Health, (std::vector<float>{5.0f})) << "a hit of 0";
    health->TakeDamage(2.0f);
    EXPECT_EQ(g_Health, (std::vector<float>{5.0f, 3.0f, 3.0f}));
    g_Health.clear();
    // From 3 a heal of 5 adds just the missing 2, and it is announced twice. At full health a heal
    // changes nothing and stays silent.
    health->Heal(5.0f);
    EXPECT_EQ(health->get_currentHealth(), 5.0f) << "by what was missing";
    EXPECT_EQ(g_Health, (std::vector<float>{5.0f, 5.0f}));
    g_Health.clear();
    health->Heal(1.0f);
    EXPECT_TRUE(g_Health.empty()) << "a full bar";
    // 9 is more than the 5 left: the health stops at 0 and doesn't go below.
    health->TakeDamage(9.0f);
    EXPECT_EQ(health->get_currentHealth(), 0.0f);
}

// Comparisons with a NaN are false, and arithmetic on it gives NaN again, so one bad amount would
// spoil the health for good. Both calls must leave the 3 that remains of 5 - 2, and raise no
// event.
TEST_F(AttackDetectionTest, AnAmountThatIsNotANumberIsRefusedAndTheHealthKept)
{
    auto* health = Object("Health")->AddComponent<HealthController>();
    health->Init(5.0f);
    health->TakeDamage(2.0f);
    g_Health.clear();
    health->add_HealthChangedEvent(CvCallback::Make(&NoteHealth));
    ConsoleCapture console;
    health->TakeDamage(std::numeric_limits<float>::quiet_NaN());
    health->Heal(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(health->get_currentHealth(), 3.0f);
    EXPECT_TRUE(health->get_isAlive());
    EXPECT_TRUE(g_Health.empty()) << "nothing changed, nothing announced";
    EXPECT_NE(console.Text().find("HealthController on Health was given a damage that is not a number; the health stays 3."),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("was given a heal that is not a number"), std::string::npos);
}

TEST_F(AttackDetectionTest, ACombatControllerArmsItsDetectorForTheCharacter)
{
    EnemyProbe* enemy = MakeEnemy(false);
    auto* combat = Object("Combat")->AddComponent<CombatController>();
    // Before Init the range is empty: the lowest position is the largest float and the highest is
    // the most negative one.
    EXPECT_EQ(combat->get_lowestPosition(), 3.4028235e38f);
    EXPECT_EQ(combat->get_highestPosition(), -3.4028235e38f);
    // Passes null so that the detector is still unarmed, and what is checked below comes from the
    // controller's Init.
    combat->unarmedWeaponHitDetector = MakeDetector(nullptr);
    combat->Init(enemy);
    EXPECT_TRUE(combat->get_isEnabled());
    EXPECT_TRUE(combat->unarmedWeaponHitDetector->get_isWeaponDetectorEnabled());
    EXPECT_EQ(combat->unarmedWeaponHitDetector->get_attacker(), static_cast<IDoodad*>(enemy));
    // The controller's own amount is 1; MakeDetector would have given 2.
    EXPECT_EQ(combat->unarmedWeaponHitDetector->get_damageData().amount, 1.0f);
    // Disabling the controller switches its detector off as well, so the two can't disagree.
    combat->Disable();
    EXPECT_FALSE(combat->get_isEnabled());
    EXPECT_FALSE(combat->unarmedWeaponHitDetector->get_isWeaponDetectorEnabled());
}
}

// Registers nothing, yet the block is the counterpart of SCRIPT_CLASS in the probe.
SCRIPT_MEMBERS(attack_detection_tests::EnemyProbe)
{
}
