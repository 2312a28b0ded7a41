// A finite spawner and a straight turret on the game clock: the spawner's first character on the
// first update, the next 3 game seconds after the first is gone, never more than its count, loot
// only from the first; the turret without parameters fires at once and then every 3 s, toward -x
// when its placement is mirrored, and one that shoots only on screen makes its art before that
// first shot, which plays the fire clip.
#include <limits>
#include <string>
#include <vector>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcParameterTypes.h"
#include "Game/Characters/Projectile.h"
#include "Game/Doodads/SpawnerDoodad.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/StraightShooter.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"

namespace spawner_and_turret_tests
{
using namespace loot_fixture;
using Corvane::Speck::Gameplay::Doodads::SpawnerDoodad;

// A character that needs no stat table.
class PlainImp : public Npc
{
    SCRIPT_CLASS(PlainImp, Npc, kGameAssemblyName, "SpawnerAndTurretTests", "PlainImp")
public:
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) override
    {
        // Goes straight to Doodad's OnInit and passes over Npc's own, which is how this character
        // gets by without a stat table.
        Doodad::OnInit(parameters);
        // Kept as the pointer itself, so a test can check that the spawner handed on the very
        // array it was given and not a copy.
        received = parameters;
    }
    ScriptArrayOf<DoodadParameters*>* received = nullptr;
};

// Global because the turret instantiates its art from a prefab, so the test holds no pointer to
// the instance that plays. The list outlives a single test and has to be cleared before the turret
// under test is initialised.
std::vector<std::string> g_ArtClips;

// A turret's art with every clip, noting what it is asked to play.
class TurretArt : public CvAnim
{
    SCRIPT_CLASS(TurretArt, CvAnim, kGameAssemblyName, "SpawnerAndTurretTests", "TurretArt")
public:
    void Play(ScriptString* clip) override { g_ArtClips.push_back(Framework::Utf8(clip)); }
    void Queue(ScriptString*) override {}
    // Says yes to whatever clip name is asked for, so a missing clip cannot be the reason why the
    // turret leaves one unplayed.
    bool HasClip(ScriptString*) override { return true; }

protected:
    Anim* get_anim() override { return nullptr; }
};

// A camera view that sees everything, put in place of the game's rig for one test.
struct SeeingView : ICameraView
{
    // Empty bounds are enough here, since both visibility checks below answer true without looking
    // at them.
    RevazErevav::Bounds get_cameraBounds() override { return RevazErevav::Bounds(); }
    bool IsInsideCameraBounds(RevazErevav::Bounds, float) override { return true; }
    bool IsInsideCameraBounds(RevazErevav::Vector3, float) override { return true; }
    void set_followTobbin(bool) override {}
    RevazErevav::Object* get_viewObject() override { return nullptr; }
};
// Lives as long as the program because the finder is a plain function pointer that can carry no
// state, and the view must exist for as long as that finder is installed.
SeeingView g_SeeingView;
ICameraView* FindSeeingView() { return &g_SeeingView; }

class SpawnerAndTurretTest : public LootTest
{
protected:
    // An inactive projectile prefab with its hit detector.
    Projectile* ShotPrefab()
    {
        RevazErevav::GameObject* shotObject = Object("Shot");
        // Flights() counts active objects, so a switched-off prefab stays out of the counts.
        shotObject->SetActive(false);
        // Without gravity the shot flies level during the seconds in which the tests count it.
        shotObject->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        auto* prefab = shotObject->AddComponent<Projectile>();
        prefab->m_destroyEffectPrefab = nullptr;
        RevazErevav::GameObject* detector = Object("Detector");
        // With false the detector keeps its local position, so it sits at the shot's origin and
        // travels with it.
        detector->get_transform()->SetParent(shotObject->get_transform(), false);
        auto* sphere = detector->AddComponent<RevazErevav::SphereCollider>();
        sphere->set_radius(0.05f);
        sphere->set_isTrigger(true);
        detector->AddComponent<AnimationHitDetector>();
        return prefab;
    }
    // The projectiles in flight, the prefab left out.
    static std::vector<Projectile*> Flights()
    {
        std::vector<Projectile*> out;
        for (Projectile* shot : *RevazErevav::Object::FindObjectsOfType<Projectile>())
            if (shot->get_gameObject()->get_activeInHierarchy() && shot->get_initialized())
                out.push_back(shot);
        return out;
    }
};

TEST_F(SpawnerAndTurretTest, AFiniteSpawnerOfTwoSpawnsAtOnceThenThreeSecondsAfterTheFirstIsGoneAndNeverAThird)
{
    RevazErevav::GameObject* prefabObject = Object("Imp");
    prefabObject->SetActive(false);
    Npc* prefab = prefabObject->AddComponent<PlainImp>();
    // True on the prefab, so when the second character has it false, the spawner must have cleared
    // it on that copy.
    prefab->m_dropsLoot = true;
    RevazErevav::GameObject* placement = Object("Placement");
    auto* parameter = placement->AddComponent<NpcPrefabParameter>();
    parameter->m_npcPrefab = prefab;
    parameter->m_infiniteSpawns = false;
    // The quantity counts because infinite spawning is off. With 2, a replacement comes after the
    // first character is gone, and nothing comes after the second.
    parameter->m_elseSpawnQuantity = 2;
    RevazErevav::GameObject* object = Object("Spawner");
    object->get_transform()->set_position(Vector3(3.0f, 1.0f, 0.0f));
    auto* spawner = object->AddComponent<SpawnerDoodad>();
    auto* parameters = ScriptNewArray<DoodadParameters*>(1);
    (*parameters)[0] = parameter;
    spawner->OnInit(parameters);

    Step();
    Npc* first = spawner->get_spawnedNpc();
    ASSERT_NE(first, nullptr) << "at the first update";
    EXPECT_EQ(Framework::Utf8(first->get_gameObject()->get_name()), "Imp");
    EXPECT_EQ(first->get_transform()->get_parent(), spawner->get_transform());
    EXPECT_TRUE(first->m_dropsLoot);
    EXPECT_EQ(static_cast<PlainImp*>(first)->received, parameters) << "the spawner's own parameters";
    // Five seconds is longer than the 3 second delay, so a count still at 1 shows that the delay
    // does not run while the first character lives.
    StepFor(5.0f);
    EXPECT_EQ(spawner->get_quantitySpawned(), 1) << "waits while the first lives";

    // Immediate destruction makes the character gone before the next step, so the delay is
    // measured from here: still 1 after 2.9 s, then 2 after 2.9 + 0.2 = 3.1 s.
    RevazErevav::Object::DestroyImmediate(first->get_gameObject());
    StepFor(2.9f);
    EXPECT_EQ(spawner->get_quantitySpawned(), 1);
    StepFor(0.2f);
    ASSERT_EQ(spawner->get_quantitySpawned(), 2) << "3 game seconds after the first went";
    Npc* second = spawner->get_spawnedNpc();
    EXPECT_FALSE(second->m_dropsLoot) << "only the first drops loot";

    RevazErevav::Object::DestroyImmediate(second->get_gameObject());
    // Ten seconds would cover three more delays, so a spawner that ignored its quantity would show
    // up here.
    StepFor(10.0f);
    EXPECT_EQ(spawner->get_quantitySpawned(), 2) << "never a third";
}

TEST_F(SpawnerAndTurretTest, TheLastKindGivenSpawnsAndEnablingTheSpawnerAgainMakesTheNextCharacterDropLoot)
{
    // Builds a placement parameter with its own switched-off prefab, named after the kind, so the
    // name of a spawned character tells which parameter the spawner used.
    auto kind = [&](const char* name, bool infinite) {
        RevazErevav::GameObject* prefabObject = Object(name);
        prefabObject->SetActive(false);
        auto* parameter = Object("Placement")->AddComponent<NpcPrefabParameter>();
        parameter->m_npcPrefab = prefabObject->AddComponent<PlainImp>();
        parameter->m_infiniteSpawns = infinite;
        // Matters for the finite kind alone. If the spawner took Imp, or ignored Bat's infinite
        // flag, the second round would find no character.
        parameter->m_elseSpawnQuantity = 1;
        return parameter;
    };
    RevazErevav::GameObject* object = Object("Spawner");
    auto* spawner = object->AddComponent<SpawnerDoodad>();
    // The null entry at index 0 has to be passed over, and of the two kinds behind it the later
    // one wins: Bat without end, not Imp once.
    auto* parameters = ScriptNewArray<DoodadParameters*>(3);
    (*parameters)[0] = nullptr;
    (*parameters)[1] = kind("Imp", false);
    (*parameters)[2] = kind("Bat", true);
    spawner->OnInit(parameters);

    std::vector<bool> drops;
    for (int round = 0; round < 4; ++round)
    {
        if (round == 2)
        {
            // Switching the spawner off and on starts its loot rule afresh, so the character made
            // in round 2 counts as a first one again.
            spawner->set_enabled(false);
            spawner->set_enabled(true);
        }
        // Round 0 needs just the first update. The later rounds follow the destruction at the end
        // of the round before, so they wait 3.1 s to get past the 3 second delay.
        if (round == 0)
            Step();
        else
            StepFor(3.1f);
        Npc* made = spawner->get_spawnedNpc();
        ASSERT_NE(made, nullptr) << "round " << round;
        EXPECT_EQ(Framework::Utf8(made->get_gameObject()->get_name()), "Bat") << "the later kind, without end";
        // Read before the character is destroyed on the next line, as the pointer is of no use
        // afterwards.
        drops.push_back(made->m_dropsLoot);
        RevazErevav::Object::DestroyImmediate(made->get_gameObject());
    }
    // Round 0 is a first character and drops loot, round 1 is not, round 2 comes after the
    // re-enabling and drops again, round 3 does not.
    EXPECT_EQ(drops, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SpawnerAndTurretTest, ASpawnerWithoutACharacterWarnsAndGoes)
{
    RevazErevav::GameObject* object = Object("Spawner");
    auto* spawner = object->AddComponent<SpawnerDoodad>();
    ConsoleCapture console;
    spawner->OnInit(ScriptNewArray<DoodadParameters*>(0));
    // The search text starts at the closing brace of the message's prefix, so the part in front of
    // it may vary.
    EXPECT_NE(console.Text().find("} Spawner doodad has no npc to spawn."), std::string::npos);
    // OnInit switches the spawner off at once, while the object itself goes by the next step.
    EXPECT_FALSE(spawner->get_enabled());
    Step();
    EXPECT_FALSE(Framework::IsAlive(object));
}

TEST_F(SpawnerAndTurretTest, ATurretWithoutParametersFiresAtOnceThenEveryThreeSecondsMirroredTowardMinusX)
{
    Projectile* prefab = ShotPrefab();

    RevazErevav::GameObject* placement = Object("Placement");
    // The mirroring sits on the placement and not on the turret. Because the turret is parented
    // with false, it keeps its own local scale and takes on the -1 from its parent.
    placement->get_transform()->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    RevazErevav::GameObject* object = Object("Turret");
    object->get_transform()->SetParent(placement->get_transform(), false);
    auto* turret = object->AddComponent<StraightShooter>();
    RevazErevav::GameObject* spawnPoint = Object("SpawnPoint");
    spawnPoint->get_transform()->SetParent(object->get_transform(), false);
    turret->m_projectilePrefab = prefab;
    turret->m_projectileSpawnPoint = spawnPoint->get_transform();
    ConsoleCapture console;
    turret->OnInit(ScriptNewArray<DoodadParameters*>(0));
    // A missing art prefab leads to a warning but does not stop the turret: the first shot is
    // still checked below.
    EXPECT_NE(console.Text().find("} Cannot instantiate StraightShooter art as it is missing an art prefab or parent transform."),
              std::string::npos);
    EXPECT_TRUE(turret->get_fireLeft());
    std::vector<Projectile*> flights = Flights();
    ASSERT_EQ(flights.size(), 1u) << "at once";
    EXPECT_FLOAT_EQ(flights[0]->get_velocity().x, -3.0f) << "toward -x, the speed's default";
    EXPECT_FLOAT_EQ(flights[0]->get_velocity().y, 0.0f);
    // The first shot leaves in OnInit at 0 s. The checks fall at 2.9 s, 3.1 s and 6.1 s and see 1,
    // 2 and 3 shots. They count shots still in flight, so a shot has to live longer than 6.1 s for
    // these numbers to hold.
    StepFor(2.9f);
    EXPECT_EQ(Flights().size(), 1u);
    StepFor(0.2f);
    EXPECT_EQ(Flights().size(), 2u) << "3 s later";
    StepFor(3.0f);
    EXPECT_EQ(Flights().size(), 3u);
}

TEST_F(SpawnerAndTurretTest, AnOnScreenOnlyTurretFiresItsFirstShotWithItsArtInPlace)
{
    Projectile* prefab = ShotPrefab();
    RevazErevav::GameObject* artObject = Object("Art");
    artObject->AddComponent<RevazErevav::MeshRenderer>();
    RevazErevav::GameObject* placement = Object("Placement");
    placement->AddComponent<ShootOnlyWhenSeenByCameraParameter>()->m_value = true;
    RevazErevav::GameObject* object = Object("Turret");
    auto* turret = object->AddComponent<StraightShooter>();
    turret->m_artPrefab = artObject->AddComponent<TurretArt>();
    turret->m_artParent = object->get_transform();
    turret->m_projectilePrefab = prefab;
    turret->m_projectileSpawnPoint = object->get_transform();
    g_ArtClips.clear();
    // The finder is shared by the whole program, so the old one is kept and put back right after
    // OnInit. That span is long enough because the first shot is fired inside OnInit.
    ICameraView::Finder saved = ICameraView::set_finder(&FindSeeingView);
    turret->OnInit(placement->GetComponents<DoodadParameters>());
    ICameraView::set_finder(saved);
    EXPECT_EQ(Flights().size(), 1u) << "the first shot is due at once";
    // The order is the point: had the shot come before the art was made, there would have been no
    // art to play "fire" and the list would hold "idle" alone.
    EXPECT_EQ(g_ArtClips, (std::vector<std::string>{"idle", "fire"}));
}

TEST_F(SpawnerAndTurretTest, ATurretWithANonFiniteSpeedWarnsAndLaunchesNothing)
{
    Projectile* prefab = ShotPrefab();
    for (float speed : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        RevazErevav::GameObject* object = Object("Turret");
        auto* turret = object->AddComponent<StraightShooter>();
        turret->m_projectilePrefab = prefab;
        turret->m_projectileSpawnPoint = object->get_transform();
        // Prefab and spawn point are both set, so the speed is the one thing that can make the
        // turret refuse to fire.
        turret->m_projectileSpeed = speed;
        ConsoleCapture console;
        turret->OnInit(ScriptNewArray<DoodadParameters*>(0));
        EXPECT_NE(console.Text().find("} StraightShooter cannot fire a projectile because the projectiles are not set up properly."),
                  std::string::npos)
            << speed;
        EXPECT_TRUE(Flights().empty()) << speed;
        // Removes this turret before the next speed is tried, so each round starts with a single
        // turret.
        RevazErevav::Object::DestroyImmediate(object);
    }
}
}

SCRIPT_MEMBERS(spawner_and_turret_tests::TurretArt)
{
}

SCRIPT_MEMBERS(spawner_and_turret_tests::PlainImp)
{
}
