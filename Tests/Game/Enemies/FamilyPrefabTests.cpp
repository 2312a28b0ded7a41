// The enemy families as the game's bundle holds them: each prefab is loaded from the built
// "sharedassets0.assets", placed in a small room (a floor, the hero, the bundle's stat table) and
// its own machine run for a few frames, to the state the family lives in, its first attack and the
// hurt its touch gives the hero.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Game/Characters/CombatController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Projectile.h"
#include "Game/Doodads/JumpHeightParameter.h"
#include "Game/Doodads/Lava.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Enemies/HitDeflector.h"
#include "Game/Enemies/BombeeAndMuckshroomActions.h"
#include "Game/Enemies/FireballNpc.h"
#include "Game/Enemies/FlowerPiskyWithWaypointsParameters.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/PooledAudioSource.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/TestPaths.h"

namespace family_prefab_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector3;

// Local ids in the bundle's shared assets.
constexpr LocalIdentifierInFile kStatTable = 200950;
constexpr LocalIdentifierInFile kNoxBubble = 435200;
constexpr LocalIdentifierInFile kBombee = 435400;
constexpr LocalIdentifierInFile kMuckshroom = 435600;
constexpr LocalIdentifierInFile kBeetleBrow = 435800;
constexpr LocalIdentifierInFile kGoboom = 436000;
constexpr LocalIdentifierInFile kFlowerPisky = 436200;
constexpr LocalIdentifierInFile kSlimeBlobble = 436400;
constexpr LocalIdentifierInFile kSmallFrawg = 436600;
constexpr LocalIdentifierInFile kJumpingEnemy = 436800;
constexpr LocalIdentifierInFile kWallCrawler = 437000;
constexpr LocalIdentifierInFile kTrufflePig = 437200;
constexpr LocalIdentifierInFile kOlmuck = 437400;
constexpr LocalIdentifierInFile kRollerBug = 437600;
constexpr LocalIdentifierInFile kWaypointPisky = 437800;
constexpr LocalIdentifierInFile kFireball = 438000;
constexpr LocalIdentifierInFile kFrawgBoss = 481000;
constexpr LocalIdentifierInFile kFrawgBossHitBox = 481060;

std::vector<IDoodad*> g_HeroHitBy;

void NoteHeroHit(const CvCallback&, IDoodad* attacker, float damage)
{
    if (damage == 1.0f)
        g_HeroHitBy.push_back(attacker);
}

class FamilyPrefabTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    void SetUp() override
    {
        EnemyActionTest::SetUp();
        TagManager::ResetDefaults();
        // The families' sounds start the game's audio manager; each test gets its own.
        s_SavedAudio = Corvane::Audio::AudioManager::m_impl;
        Corvane::Audio::AudioManager::m_impl = nullptr;
        // The bundle's machines and bone art are classes of the kits' assemblies too.
        ScriptClassManager& scripting = GetScriptClassManager();
        m_AssemblyNames = scripting.GetAssemblyNames();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, "InterfaceToolkit.dll", "ZiruvoZedez.dll",
                                    "Sk2d.dll", "StateKit.dll"});
        scripting.LoadAssemblies();
    }

    void TearDown() override
    {
        if (RevazErevav::GameObject* pool = RevazErevav::GameObject::Find(Framework::Text("Simple2DAudioManagerImpl")))
            RevazErevav::Object::DestroyImmediate(pool);
        Corvane::Audio::AudioManager::m_impl = s_SavedAudio;
        EnemyActionTest::TearDown();
        PersistentManager& manager = GetPersistentManager();
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(m_Path, loaded);
        for (InstanceID instanceID : loaded)
            if (::Object* object = FindObjectInMap(instanceID))
                DestroySingleObject(object);
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames(m_AssemblyNames);
        scripting.LoadAssemblies();
        TagManager::ResetDefaults();
    }

    ScriptObject* Stored(LocalIdentifierInFile localID)
    {
        return GetScriptingWrapperByInstanceID(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID));
    }

    // The room: the hero at `hero`, a floor whose top is at y -1, the level with the bundle's stat
    // table, a camera rig over the room (the Bombee fires only while it is seen) and the room's
    // bounds for the bubble.
    void MakeRoom(Vector3 hero)
    {
        HeroAt(hero.x, hero.y);
        auto* table = static_cast<RevazErevav::TextAsset*>(Stored(kStatTable));
        ASSERT_NE(table, nullptr) << "the stat table is not in " << m_Path;
        MakeLevel(Framework::Utf8(table->get_text()));
        Block("Floor", TobbinLayers::_terrain, Vector3(0.0f, -1.5f, 0.0f), Vector3(16.0f, 1.0f, 1.0f));
        EnemyTest::MakeRoom(Vector3(0.0f, 0.0f, 0.0f), Vector3(16.0f, 9.0f, 10.0f));
        MakeCameraRig();
    }

    // A copy of the bundle's prefab at `at`, brought to life as a placement does.
    Npc* Place(LocalIdentifierInFile prefab, Vector3 at, ScriptArrayOf<DoodadParameters*>* parameters = nullptr)
    {
        auto* stored = static_cast<RevazErevav::GameObject*>(Stored(prefab));
        if (stored == nullptr)
            return nullptr;
        auto* copy = static_cast<RevazErevav::GameObject*>(
            RevazErevav::Object::Instantiate(stored, at, RevazErevav::Quaternion::get_identity()));
        Npc* npc = copy->GetComponent<Npc>();
        if (npc != nullptr)
            npc->OnInit(parameters);
        return npc;
    }

    // Frames until the enemy's machine is in `wanted`, at most `frames`; whether it got there.
    bool RunUntil(Npc* npc, const std::string& wanted, int frames)
    {
        for (int i = 0; i < frames && State(npc) != wanted; ++i)
            RunFrame();
        return State(npc) == wanted;
    }

    static int FlyingShots()
    {
        int count = 0;
        ScriptArrayOf<Projectile*>* shots = RevazErevav::Object::FindObjectsOfType<Projectile>();
        for (int32_t i = 0; shots != nullptr && i < shots->GetLength(); ++i)
            count += (*shots)[i]->get_initialized() ? 1 : 0;
        return count;
    }

    static Vector3 Position(Npc* npc) { return npc->get_transform()->get_position(); }

private:
    ScopedRecordingGfxDevice m_Device;
    // Static data, which the collector scans.
    static inline Corvane::Audio::Simple2DAudioManagerImpl* s_SavedAudio = nullptr;
    std::vector<std::string> m_AssemblyNames;
    std::string m_Path = (BuildDirectory() / "Data" / "sharedassets0.assets").string();
};

// The families that move on their own: each reaches its moving state and travels its way.
struct Traveller
{
    const char* name;
    LocalIdentifierInFile prefab;
    Vector3 at;
    const char* state;
    bool (*travelled)(Vector3 from, Vector3 to);
    const char* how;
};

class MovingFamilyTest : public FamilyPrefabTest, public testing::WithParamInterface<Traveller>
{
};

TEST_P(MovingFamilyTest, ReachesItsMovingStateAndTravels)
{
    const Traveller& family = GetParam();
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    Npc* npc = Place(family.prefab, family.at);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(Framework::Utf8(npc->get_npcId()), family.name);
    RunFrame();
    EXPECT_EQ(State(npc), family.state);
    const Vector3 from = Position(npc);
    RunFrames(20);
    EXPECT_EQ(State(npc), family.state);
    const Vector3 to = Position(npc);
    EXPECT_TRUE(family.travelled(from, to))
        << family.how << ": from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Bundle, MovingFamilyTest,
    testing::Values(
        Traveller{"NoxBubble", kNoxBubble, Vector3(-4.0f, 2.0f, 0.0f), "move",
                  [](Vector3 from, Vector3 to) { return to.x > from.x + 0.3f && to.y < from.y - 0.3f; },
                  "down to the right"},
        Traveller{"BeetleBrow", kBeetleBrow, Vector3(-4.0f, -0.7f, 0.0f), "walk",
                  [](Vector3 from, Vector3 to) { return to.x > from.x + 0.5f && std::abs(to.y - from.y) < 0.05f; },
                  "right along the floor"},
        Traveller{"FlowerPisky", kFlowerPisky, Vector3(-4.0f, 2.0f, 0.0f), "fly",
                  [](Vector3 from, Vector3 to) { return to.x > from.x + 0.5f && std::abs(to.y - from.y) < 0.01f; },
                  "right, level in the air"},
        Traveller{"WallCrawler", kWallCrawler, Vector3(-4.0f, -0.5f, 0.0f), "crawl",
                  [](Vector3 from, Vector3 to) { return to.x > from.x + 0.5f && std::abs(to.y - from.y) < 0.1f; },
                  "along the floor, its right"},
        Traveller{"Olmuck", kOlmuck, Vector3(-4.0f, -0.5f, 0.0f), "walk",
                  [](Vector3 from, Vector3 to) { return std::abs(to.x - from.x) > 0.3f && std::abs(to.y - from.y) < 0.05f; },
                  "along the floor"},
        Traveller{"RollerBug", kRollerBug, Vector3(-4.0f, -0.7f, 0.0f), "walk",
                  [](Vector3 from, Vector3 to) { return to.x > from.x + 0.5f && std::abs(to.y - from.y) < 0.05f; },
                  "right along the floor"}),
    [](const testing::TestParamInfo<Traveller>& info) { return std::string(info.param.name); });

// The shooters fire from their clips' "attack" trigger: the Bombee at the hero once it has idled
// and sees it, the Muckshroom a volley from both spawn points along their right.
TEST_F(FamilyPrefabTest, ABombeeShootsAtTheHeroFromItsAttackTrigger)
{
    MakeRoom(Vector3(3.0f, -0.5f, 0.0f));
    Npc* npc = Place(kBombee, Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_NE(npc, nullptr);
    RunFrame();
    EXPECT_EQ(State(npc), "idle");
    ASSERT_TRUE(RunUntil(npc, "attack", 20)) << "half a second of idling, then the hero is in range and seen";
    EXPECT_EQ(FlyingShots(), 0) << "the shot waits for the clip's trigger";
    for (int i = 0; i < 30 && FlyingShots() == 0; ++i)
        RunFrame();
    ScriptArrayOf<Projectile*>* shots = RevazErevav::Object::FindObjectsOfType<Projectile>();
    ASSERT_NE(shots, nullptr);
    Projectile* shot = nullptr;
    for (int32_t i = 0; i < shots->GetLength(); ++i)
        if ((*shots)[i]->get_initialized())
            shot = (*shots)[i];
    ASSERT_NE(shot, nullptr) << "no shot came";
    const RevazErevav::Vector2 velocity = shot->get_velocity();
    // From its spawn point half a unit below it, at 6 units a second.
    const RevazErevav::Vector2 aim = RevazErevav::Vector2(3.0f, -1.0f).get_normalized() * 6.0f;
    EXPECT_NEAR(velocity.x, aim.x, 0.05f);
    EXPECT_NEAR(velocity.y, aim.y, 0.05f);
    EXPECT_LT((shot->get_transform()->get_position() - Vector3(0.0f, 0.5f, 0.0f)).get_magnitude(), 0.5f)
        << "it leaves from the copy's own spawn point";
}

TEST_F(FamilyPrefabTest, AMuckshroomFiresAVolleyFromBothSpawnPoints)
{
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    Npc* npc = Place(kMuckshroom, Vector3(-2.0f, -0.5f, 0.0f));
    ASSERT_NE(npc, nullptr);
    RunFrames(25);
    EXPECT_EQ(FlyingShots(), 0) << "a second between volleys";
    RunFrames(20);
    EXPECT_EQ(Loaded<MuckshroomAttackAction>(npc, "attack")->get_completedAttacks(), 1)
        << "the clip's trigger, a quarter of a second into it";
    // The volley's shots hang under the active room, one from each spawn point.
    RevazErevav::Transform* room = Universe::get_instance()->get_activeRoom()->get_transform();
    ASSERT_EQ(room->get_childCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* shot = room->GetChild(i)->GetComponent<Projectile>();
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->get_velocity().x, 4.0f, 1e-4f);
        EXPECT_NEAR(shot->get_velocity().y, 0.0f, 1e-4f);
    }
}

// The Goboom waits for a sight of the hero, chases it and goes off when its fuse has burnt.
TEST_F(FamilyPrefabTest, AGoboomChasesTheHeroItSeesAndExplodesOnItsFuse)
{
    MakeRoom(Vector3(5.0f, -0.5f, 0.0f));
    Npc* npc = Place(kGoboom, Vector3(-3.0f, -0.5f, 0.0f));
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(RunUntil(npc, "chase", 3));
    const float from = Position(npc).x;
    RunFrames(15);
    EXPECT_GT(Position(npc).x, from + 0.5f) << "towards the hero";
    EXPECT_TRUE(RunUntil(npc, "explode", 80)) << "the sheet's three-second fuse";
    EXPECT_TRUE(RunUntil(npc, "death", 2));
}

// The hoppers' cycles: from their start through idle and anticipation to a take-off that rises.
struct Hopper
{
    const char* name;
    LocalIdentifierInFile prefab;
    int framesToJump;  // at most
    bool sideways;     // its leap covers a distance
    bool placedHeight; // its placement gives the height
};

class HoppingFamilyTest : public FamilyPrefabTest, public testing::WithParamInterface<Hopper>
{
};

TEST_P(HoppingFamilyTest, TakesOffAfterItsIdle)
{
    const Hopper& family = GetParam();
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    ScriptArrayOf<DoodadParameters*>* parameters = nullptr;
    if (family.placedHeight)
    {
        auto* height = Object("Placement")->AddComponent<JumpHeightParameter>();
        height->m_jumpHeight = 1.5f;
        parameters = ScriptNewArray<DoodadParameters*>(1);
        (*parameters)[0] = height;
    }
    Npc* npc = Place(family.prefab, Vector3(-2.0f, -0.6f, 0.0f), parameters);
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(RunUntil(npc, "jump", family.framesToJump));
    const RevazErevav::Vector2 takeOff = MachineOf(npc)->GetFsmVector2(Framework::Text("initialJumpVelocity"))->get_Value();
    EXPECT_GT(takeOff.y, 0.0f);
    EXPECT_EQ(takeOff.x > 0.0f, family.sideways);
    const Vector3 from = Position(npc);
    RunFrames(3);
    EXPECT_GT(Position(npc).y, from.y + 0.1f) << "it rises";
}

INSTANTIATE_TEST_SUITE_P(Bundle, HoppingFamilyTest,
                         testing::Values(Hopper{"SlimeBlobble", kSlimeBlobble, 30, false, false},
                                         Hopper{"SmallFrawg", kSmallFrawg, 45, true, false},
                                         Hopper{"JumpingEnemy", kJumpingEnemy, 45, false, true}),
                         [](const testing::TestParamInfo<Hopper>& info) { return std::string(info.param.name); });

// A calm truffle pig that sees the hero close by is aggravated for good: its combat object comes
// on, it charges and attacks the hero in front of it.
TEST_F(FamilyPrefabTest, ATrufflePigThatSeesTheHeroCloseByCharges)
{
    // It starts facing left, the hero ahead of it.
    MakeRoom(Vector3(-5.0f, -0.5f, 0.0f));
    Npc* npc = Place(kTrufflePig, Vector3(-1.0f, -0.6f, 0.0f));
    ASSERT_NE(npc, nullptr);
    RunFrame();
    ASSERT_TRUE(RunUntil(npc, "walk", 3));
    EXPECT_TRUE(MachineOf(npc)->GetFsmBool(Framework::Text("isAggrod"))->get_Value());
    EXPECT_TRUE(npc->combatController->get_gameObject()->get_activeSelf());
    const float from = Position(npc).x;
    RunFrames(10);
    EXPECT_EQ(State(npc), "walk");
    EXPECT_LT(Position(npc).x, from - 2.0f * 10.0f / 30.0f) << "faster than twice its calm speed";
    EXPECT_TRUE(RunUntil(npc, "attack", 60)) << "the hero right in front of it";
}

// The roller bug's extra animation hangs under its parent in the copy, rolls, and plays its
// death clip when the bug dies.
TEST_F(FamilyPrefabTest, ARollerBugsExtraAnimationRollsAndDiesWithIt)
{
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    Npc* npc = Place(kRollerBug, Vector3(-2.0f, -0.7f, 0.0f));
    ASSERT_NE(npc, nullptr);
    RunFrame();
    RevazErevav::Transform* parent = npc->get_transform()->Find(Framework::Text("ExtraAnimParent"));
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->get_childCount(), 1);
    auto* extra = parent->GetChild(0)->GetComponent<CvSMAnim>();
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->IsPlaying(Framework::Text("roll")));
    npc->StartDeath(false);
    EXPECT_TRUE(extra->IsPlaying(Framework::Text("die")));
}

// A pisky placed with a circuit of three flies to its first point, waits there and then aims at
// the second.
TEST_F(FamilyPrefabTest, AWaypointPiskyFliesItsCircuitWaitingAtEachPoint)
{
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    auto* circuit = Object("Placement")->AddComponent<FlowerPiskyWithWaypointsParameters>();
    const Vector3 points[] = {Vector3(-2.0f, 2.0f, 0.0f), Vector3(1.0f, 2.0f, 0.0f), Vector3(1.0f, 0.5f, 0.0f)};
    circuit->waypoints = ScriptNewArray<RevazErevav::Transform*>(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        (*circuit->waypoints)[i] = Object("Waypoint")->get_transform();
        (*circuit->waypoints)[i]->set_position(points[i]);
    }
    circuit->speed = 4.0f;
    circuit->waypointWaitTime = 0.2f;
    auto* parameters = ScriptNewArray<DoodadParameters*>(1);
    (*parameters)[0] = circuit;
    Npc* npc = Place(kWaypointPisky, Vector3(-4.0f, 2.0f, 0.0f), parameters);
    ASSERT_NE(npc, nullptr);
    StateWorks::StateKit::Fsm* machine = MachineOf(npc);
    ASSERT_TRUE(RunUntil(npc, "fly", 3));
    EXPECT_EQ(machine->GetFsmFloat(Framework::Text("speed"))->get_Value(), 4.0f) << "the placement's speed";
    ASSERT_TRUE(RunUntil(npc, "wait", 30)) << "two units at four a second";
    // Close counts from speed x the square root of the frame time: 0.73 units.
    EXPECT_LT((Position(npc) - points[0]).get_magnitude(), 4.0f * std::sqrt(1.0f / 30.0f));
    ASSERT_TRUE(RunUntil(npc, "fly", 10)) << "a fifth of a second's wait";
    EXPECT_EQ(machine->GetFsmVector2(Framework::Text("nextWaypointPosition"))->get_Value(),
              RevazErevav::Vector2(points[1].x, points[1].y));
    EXPECT_EQ(machine->GetFsmInt(Framework::Text("waypointCounter"))->get_Value(), 2);
}

// A fireball resting in lava shows its warning where it will break the surface, then leaps.
TEST_F(FamilyPrefabTest, AFireballWarnsAtTheLavaSurfaceThenLeaps)
{
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    RevazErevav::GameObject* lava = Block("Lava", TobbinLayers::_lava, Vector3(0.0f, -2.0f, 0.0f), Vector3(4.0f, 1.0f, 1.0f));
    lava->AddComponent<Lava>();
    auto* height = Object("Placement")->AddComponent<JumpHeightParameter>();
    height->m_jumpHeight = 3.0f;
    auto* parameters = ScriptNewArray<DoodadParameters*>(1);
    (*parameters)[0] = height;
    auto* fireball = dynamic_cast<FireballNpc*>(Place(kFireball, Vector3(0.0f, -2.0f, 0.0f), parameters));
    ASSERT_NE(fireball, nullptr);
    ASSERT_NE(fireball->get_warning(), nullptr);
    EXPECT_EQ(fireball->get_warning()->get_transform()->get_parent(), nullptr) << "it stays where it shows";
    RunFrames(3);
    const Vector3 warning = fireball->get_warning()->get_transform()->get_position();
    EXPECT_NEAR(warning.x, 0.0f, 1e-4f);
    EXPECT_NEAR(warning.y, -1.5f, 1e-4f) << "the lava's top";
    ASSERT_TRUE(RunUntil(fireball, "jump", 45)) << "a second's delay by default";
    EXPECT_GT(MachineOf(fireball)->GetFsmVector2(Framework::Text("initialJumpVelocity"))->get_Value().y, 0.0f);
}

// The Olmuck is a push block too: the hero's grab reaches its machine.
TEST_F(FamilyPrefabTest, AnOlmuckReportsTheHerosGrab)
{
    MakeRoom(Vector3(6.0f, -0.5f, 0.0f));
    Npc* npc = Place(kOlmuck, Vector3(-2.0f, -0.5f, 0.0f));
    ASSERT_NE(npc, nullptr);
    RunFrames(2);
    EXPECT_EQ(State(npc), "walk");
    auto* block = npc->GetComponent<PushBlock>();
    ASSERT_NE(block, nullptr);
    block->tobbinIsGrabbingMe = true;
    RunFrame();
    EXPECT_EQ(State(npc), "grabbed");
}

// Every family hurts the hero it touches: its body's contact detector, armed when it is placed,
// reaches the hero's hit box with one point of damage from the enemy itself.
struct Toucher
{
    const char* name;
    LocalIdentifierInFile prefab;
};

class TouchingFamilyTest : public FamilyPrefabTest, public testing::WithParamInterface<Toucher>
{
};

TEST_P(TouchingFamilyTest, HurtsTheHeroItTouches)
{
    const Vector3 at(0.0f, -0.6f, 0.0f);
    MakeRoom(at);
    Tobbin* hero = Tobbin::get_instance();
    ASSERT_NE(hero, nullptr);
    RevazErevav::GameObject* boxObject = Object("HeroHitBox");
    boxObject->get_transform()->SetParent(hero->get_transform(), false);
    boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    auto* box = boxObject->AddComponent<HitBox>();
    box->Init(hero);
    g_HeroHitBy.clear();
    box->add_GotHit(CvCallback::Make(&NoteHeroHit));
    Npc* npc = Place(GetParam().prefab, at);
    ASSERT_NE(npc, nullptr);
    RunFrames(2);
    ASSERT_FALSE(g_HeroHitBy.empty()) << "the hero stood inside it unhurt";
    EXPECT_EQ(g_HeroHitBy.front(), static_cast<IDoodad*>(npc));
    g_HeroHitBy.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Bundle, TouchingFamilyTest,
    testing::Values(Toucher{"NoxBubble", kNoxBubble}, Toucher{"Bombee", kBombee}, Toucher{"Muckshroom", kMuckshroom},
                    Toucher{"BeetleBrow", kBeetleBrow}, Toucher{"Goboom", kGoboom},
                    Toucher{"FlowerPisky", kFlowerPisky}, Toucher{"SlimeBlobble", kSlimeBlobble},
                    Toucher{"SmallFrawg", kSmallFrawg}, Toucher{"JumpingEnemy", kJumpingEnemy},
                    Toucher{"WallCrawler", kWallCrawler}, Toucher{"TrufflePig", kTrufflePig},
                    Toucher{"Olmuck", kOlmuck}, Toucher{"RollerBug", kRollerBug},
                    Toucher{"FlowerPiskyWithWaypoints", kWaypointPisky}, Toucher{"Fireball", kFireball}),
    [](const testing::TestParamInfo<Toucher>& info) { return std::string(info.param.name); });

// The Frawg sits at its arena's way in until the gate shuts behind the hero: until then nothing
// the hero does reaches it (his landing on it, his punch) and its touch does not hurt him; the
// fight's first state gives it its attack back, and it can be stomped only while it is stunned.
TEST_F(FamilyPrefabTest, TheFrawgBossWaitsHarmlessUntilTheArenaShutsAndIsStompedOnlyWhileStunned)
{
    MakeRoom(Vector3(-6.0f, -0.5f, 0.0f));
    Npc* npc = Place(kFrawgBoss, Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(RunUntil(npc, "WaitForHero", 5));
    RunFrame();
    EXPECT_FALSE(npc->get_isBounceable()) << "a landing on it would hit it";
    EXPECT_FALSE(npc->combatController->get_isEnabled()) << "its touch would hurt the hero";
    ASSERT_TRUE(Framework::IsAlive(npc->get_hitBox()));
    EXPECT_FALSE(npc->get_hitBox()->get_gameObject()->get_activeSelf()) << "a punch would hit it";
    EXPECT_TRUE(static_cast<RevazErevav::GameObject*>(Stored(kFrawgBossHitBox))->get_activeSelf())
        << "the copy's hit box, not the prefab's, goes off";

    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("frawgArenaShut")));
    ASSERT_TRUE(RunUntil(npc, "JumpAnticipation", 120)) << "the fight starts";
    EXPECT_FALSE(npc->get_isBounceable()) << "hopping, it is not stomped";
    EXPECT_TRUE(npc->combatController->get_isEnabled());

    // Only a stunned Frawg can be stomped; its tongue's retraction ends that.
    Enter(npc, "Stun");
    RunFrame();
    EXPECT_TRUE(npc->get_isBounceable());
    Enter(npc, "Retract");
    RunFrame();
    EXPECT_FALSE(npc->get_isBounceable());
}

// Outside its stun the Frawg cannot be hurt and shows it: a blow on it clinks and leaves a spark on
// its edge toward the hero, and takes nothing; stunned, its guard is off, so the blows go to its
// tongue, and the retraction puts it back.
TEST_F(FamilyPrefabTest, TheFrawgBossClinksAtABlowWhileItCannotBeHurt)
{
    MakeRoom(Vector3(-6.0f, -0.5f, 0.0f));
    Npc* npc = Place(kFrawgBoss, Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(RunUntil(npc, "WaitForHero", 5));
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("frawgArenaShut")));
    ASSERT_TRUE(RunUntil(npc, "JumpAnticipation", 120)) << "the fight starts";
    auto* guard = npc->get_gameObject()->GetComponentInChildren<HitDeflector>();
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->get_gameObject()->get_activeInHierarchy());
    ASSERT_TRUE(Framework::IsAlive(guard->m_hitBox) && Framework::IsAlive(guard->m_deflectSfx));
    EXPECT_EQ(guard->m_hitBox->get_owner(), static_cast<IDoodad*>(npc))
        << "a swing meets the Frawg once, whether on its guard or its tongue";

    Tobbin* hero = Tobbin::get_instance();
    ASSERT_NE(hero, nullptr);
    const float health = npc->get_healthController()->get_currentHealth();
    std::string log;
    {
        ConsoleCapture console;
        guard->m_hitBox->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
        log = console.Text();
    }
    EXPECT_NE(log.find("Frawg deflects the blow"), std::string::npos) << log;
    EXPECT_EQ(npc->get_healthController()->get_currentHealth(), health);
    int clinks = 0;
    ScriptArrayOf<Corvane::Audio::PooledAudioSource*>* pool = Corvane::Audio::AudioManager::Impl()->Pool();
    for (int32_t i = 0; i < pool->GetLength(); ++i)
        clinks += (*pool)[i]->status == Corvane::Audio::PoolAudioSourceStatus::LEASE_ACTIVE &&
                          (*pool)[i]->audioSource->get_clip() == guard->m_deflectSfx
                      ? 1
                      : 0;
    EXPECT_EQ(clinks, 1);
    RevazErevav::GameObject* spark = RevazErevav::GameObject::Find(Framework::Text("DeflectSpark(Clone)"));
    ASSERT_NE(spark, nullptr);
    const Vector3 at = spark->get_transform()->get_position();
    const Vector3 frawg = npc->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, frawg.x - 1.0f) << "on its side toward the hero";

    Enter(npc, "Stun");
    RunFrame();
    EXPECT_FALSE(guard->get_gameObject()->get_activeSelf()) << "stunned, its tongue takes the blows";
    Enter(npc, "Retract");
    RunFrame();
    EXPECT_TRUE(guard->get_gameObject()->get_activeSelf());
}

// The Frawg's art, drawn facing right, must face the way it attacks and hops on screen: its turn
// toward the hero, its attack toward the room's centre and its crossing's direction all mirror
// that art, so none of them may undo another.
TEST_F(FamilyPrefabTest, TheFrawgBossFacesTheRoomsCentreToAttackAndItsWayToHop)
{
    // +1 when the art faces right on screen, -1 when mirrored to the left.
    const auto screenFacing = [](Npc* npc) {
        RevazErevav::Transform* art = npc->animationController->get_characterAnimation()->get_transform();
        return art->TransformPoint(1.0f, 0.0f, 0.0f).x > art->get_position().x ? 1.0f : -1.0f;
    };
    // At the right edge of a 16-wide room after a rightward crossing, the hero to its left.
    MakeRoom(Vector3(-6.0f, -0.5f, 0.0f));
    Npc* npc = Place(kFrawgBoss, Vector3(5.0f, 0.0f, 0.0f));
    ASSERT_NE(npc, nullptr);
    RunFrame();
    StateWorks::StateKit::Fsm* machine = MachineOf(npc);
    machine->GetFsmBool(Framework::Text("movingRight"))->set_Value(true);
    machine->GetFsmInt(Framework::Text("jumpsPerTurn"))->set_Value(3);
    machine->GetFsmInt(Framework::Text("jumps"))->set_Value(3);
    Enter(npc, "Land");
    ASSERT_TRUE(RunUntil(npc, "Attack", 30)) << "the crossing's last landing";
    EXPECT_EQ(screenFacing(npc), -1.0f) << "its tongue toward the centre, not the wall";

    // The next crossing goes left from here.
    Enter(npc, "JumpAnticipation");
    RunFrame();
    ASSERT_FALSE(machine->GetFsmBool(Framework::Text("movingRight"))->get_Value());
    EXPECT_EQ(screenFacing(npc), -1.0f) << "hopping left";

    machine->GetFsmBool(Framework::Text("movingRight"))->set_Value(true);
    Enter(npc, "JumpAnticipation");
    RunFrame();
    EXPECT_EQ(screenFacing(npc), 1.0f) << "hopping right";
}
}
