// The cave boss's stalactites over real physics: the intro slide, the fall ordered by the boss's
// machine after a warning of one to two seconds, the hero hurt on the way, the landing that pools
// only a downward stalactite, the evolving enemy killed in one contact without rewards; and the
// darkness set at once or faded to exactly its target, with the error of a room without darkness.
#include <algorithm>
#include <string>

#include "Game/Characters/HitBox.h"
#include "Game/Enemies/Bosses/CaveBossStalactite.h"
#include "Game/Enemies/Bosses/CaveBossStalactiteActions.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Time/GameTime.h"
#include "Game/Visuals/DarknessManager.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace cave_boss_stalactite_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// A hit box that records what it takes.
class RecordingHitBox : public HitBox
{
    SCRIPT_CLASS(RecordingHitBox, HitBox, kGameAssemblyName, "CaveBossStalactiteTests", "RecordingHitBox")
public:
    // Does not call the base class, so a hit is only recorded here and the owner's health plays no
    // part in the result.
    void TakeDamage(DamageData dd) override
    {
        ++hits;
        taken = dd;
    }

    int32_t hits = 0;
    DamageData taken;
};

// Gives each test a level, a stalactite prefab and a boss machine, with the global darkness
// manager cleared so that a test has darkness only if it makes some.
class CaveBossStalactiteTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    void SetUp() override
    {
        EnemyActionTest::SetUp();
        // Both statics are saved before being cleared. A test that creates no DarknessManager
        // therefore runs in a room without one, whatever ran earlier.
        m_SavedDarkness = {DarknessManager::instance, DarknessManager::m_instanceObject};
        DarknessManager::instance = nullptr;
        DarknessManager::m_instanceObject = nullptr;
        MakeLevel();
    }
    void TearDown() override
    {
        // The base class tears down first, so nothing it does can overwrite the statics restored
        // after it.
        EnemyActionTest::TearDown();
        DarknessManager::instance = m_SavedDarkness.manager;
        DarknessManager::m_instanceObject = m_SavedDarkness.object;
    }

    // A pooled stalactite's prefab: a kinematic body under gravity, a trigger and its art.
    static CaveBossStalactite* Prefab()
    {
        GameObject* object = Object("Stalactite");
        // Kept inactive so that the prefab is not itself one of the active stalactites a test
        // orders to fall.
        object->SetActive(false);
        object->set_layer(TobbinLayers::_enemyAttackColliders);
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_isKinematic(true);
        auto* trigger = object->AddComponent<RevazErevav::BoxCollider>();
        // One unit tall and centred on the object, so the lower edge is half a unit below the
        // position: an object at height 6 reaches down to 5.5.
        trigger->set_size(Vector3(0.5f, 1.0f, 1.0f));
        trigger->set_isTrigger(true);
        auto* stalactite = object->AddComponent<CaveBossStalactite>();
        stalactite->art = Object("Art")->get_transform();
        stalactite->art->SetParent(object->get_transform(), false);
        // A local position other than zero lets a test tell art put back where the prefab has it
        // from art merely reset to the origin.
        stalactite->art->set_localPosition(Vector3(0.0f, 0.7f, 0.0f));
        return stalactite;
    }

    // Placed as a placement places it: taken from the pool, then initialised.
    static CaveBossStalactite* Place(CaveBossStalactite* prefab, float x, float y)
    {
        auto* stalactite = ScriptCastTo<CaveBossStalactite>(
            PrefabPool::Get(prefab, Vector3(x, y, 0.0f), RevazErevav::Quaternion::get_identity()));
        // No placement exists in these tests, so the initialisation it would give is called by
        // hand through the IDoodad interface.
        static_cast<IDoodad*>(stalactite)->OnInit(nullptr);
        return stalactite;
    }

    // A hanging stalactite has its collider off and its body kinematic. Both must have changed
    // before it counts as falling, since either alone would leave it unable to drop or unable to
    // hit.
    static bool Falling(CaveBossStalactite* stalactite)
    {
        return stalactite->GetComponent<RevazErevav::Collider>()->get_enabled() &&
               !stalactite->GetComponent<RevazErevav::Rigidbody>()->get_isKinematic();
    }

    // A boss whose "fight" state runs the actions when entered.
    Npc* Boss(std::initializer_list<FsmStateAction*> fight, std::initializer_list<const char*> events = {})
    {
        // The event states are added along with "fight", so the events the actions send have
        // somewhere to lead.
        Npc* boss = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            for (const char* name : events)
                AddEventState(machine, name);
            AddEventState(machine, "fight");
            StoreActions(machine, "fight", fight);
        });
        boss->OnInit(nullptr);
        return boss;
    }

    struct SavedDarkness
    {
        DarknessManager* manager;
        GameObject* object;
    };
    // One static copy is enough, because each SetUp refills it before the matching TearDown reads
    // it.
    static inline SavedDarkness m_SavedDarkness{};
    // The darkness manager's overlay camera draws through it.
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(CaveBossStalactiteTest, APlacedStalactiteHangsAndSlidesItsArtDownInTwoSeconds)
{
    CaveBossStalactite* stalactite = Place(Prefab(), 0.0f, 5.0f);
    const float start = stalactite->art->get_position().y;
    EXPECT_FALSE(stalactite->GetComponent<RevazErevav::Collider>()->get_enabled()) << "hanging, it touches nothing";
    RunFrames(31);
    // Frames last about a thirtieth of a second, so 31 of them are just over one second. The art
    // covers 1.372 / 60, about 0.023, in a frame, and the tolerance of 0.025 allows for roughly
    // one frame of difference.
    EXPECT_NEAR(start - stalactite->art->get_position().y, 1.3720704f / 2.0f, 0.025f) << "half way after a second";
    RunFrames(31);
    const float slid = start - stalactite->art->get_position().y;
    EXPECT_NEAR(slid, 1.3720704f, 0.025f);
    RunFrames(10);
    // Compared exactly: ten more frames must add nothing at all, not just little.
    EXPECT_EQ(start - stalactite->art->get_position().y, slid) << "the slide is over";
    EXPECT_EQ(stalactite->get_transform()->get_position().y, 5.0f) << "only the art moves";
}

TEST_F(CaveBossStalactiteTest, TheBossOrdersEveryActiveStalactiteToFallOneToTwoSecondsLater)
{
    CaveBossStalactite* prefab = Prefab();
    CaveBossStalactite* hanging[] = {Place(prefab, -2.0f, 20.0f), Place(prefab, 0.0f, 20.0f),
                                     Place(prefab, 2.0f, 20.0f)};
    // Initialised like the others and then deactivated, so being inactive at the moment of the
    // order is the only difference.
    CaveBossStalactite* parked = Place(prefab, 4.0f, 20.0f);
    parked->get_gameObject()->SetActive(false);
    Npc* boss = Boss({ScriptNew<StalactiteFallAction>()});
    Enter(boss, "fight");
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished());
    // 29 frames are about 0.97 seconds, just short of the shortest warning. The 33 that follow
    // bring the total to about 2.07, just past the longest, so the checks hold for whatever delay
    // is drawn.
    RunFrames(29);
    for (CaveBossStalactite* stalactite : hanging)
        EXPECT_FALSE(Falling(stalactite)) << "still warning before a second";
    RunFrames(33);
    for (CaveBossStalactite* stalactite : hanging)
        EXPECT_TRUE(Falling(stalactite)) << "dropped within two seconds";
    // Switched on again first, so that the check shows the order never reached it, rather than
    // only that it was inactive.
    parked->get_gameObject()->SetActive(true);
    EXPECT_FALSE(Falling(parked)) << "an inactive stalactite was not ordered";
}

TEST_F(CaveBossStalactiteTest, AFallingStalactiteHurtsTheHeroOnItsWayAndIsPooledOnTheTerrain)
{
    // The ground's top is at height 0 and the hero's box spans 2.5 to 3.5. A stalactite dropped
    // from 6 touches the hero when its centre is near 4 and the ground when it is near 0.5, so the
    // hurt must come first.
    Block("Ground", TobbinLayers::_terrain, Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 1.0f));
    Tobbin* hero = MakeHero();
    GameObject* heroBox = Block("HeroHitBox", TobbinLayers::_friendlyHitBoxes, Vector3(0.0f, 3.0f, 0.0f),
                                Vector3(1.0f, 1.0f, 1.0f));
    // Solid: the physics never pairs two triggers.
    auto* hitBox = heroBox->AddComponent<RecordingHitBox>();
    hitBox->owner = hero;
    CaveBossStalactite* stalactite = Place(Prefab(), 0.0f, 6.0f);
    // About two seconds, enough for the intro slide to end before the drop.
    RunFrames(62);
    // Dropped directly, with no boss machine ordering it.
    stalactite->Drop();
    int32_t hurtAt = -1;
    int32_t frame = 0;
    // Stops as soon as the stalactite is pooled, or after 60 frames if it never lands. After a
    // landing, frame is the number of frames run, so the landing itself happened at index frame -
    // 1.
    for (; frame < 60 && !stalactite->get_inPool(); ++frame)
    {
        RunFrame();
        // Notes the frame of the first hit only. Two hits within one frame would leave hurtAt at
        // -1 and fail the check below.
        if (hitBox->hits == 1 && hurtAt < 0)
            hurtAt = frame;
    }
    // It overlaps the hero's box on its way through, yet may hurt only once.
    EXPECT_EQ(hitBox->hits, 1);
    EXPECT_GE(hurtAt, 0);
    // If it is pooled at index 30, frame ends as 31, so the hit must have come at index 29 or
    // earlier.
    EXPECT_LT(hurtAt, frame - 1) << "it falls on through the hero to the ground";
    EXPECT_EQ(hitBox->taken.amount, 1.0f);
    EXPECT_EQ(hitBox->taken.method, DamageData::Method::Normal);
    // Cast to the concrete class so that the same object is compared, whichever of its base types
    // the attacker is held as.
    EXPECT_EQ(dynamic_cast<CaveBossStalactite*>(hitBox->taken.attacker), stalactite);
    // An ASSERT, because the checks after it describe the state of a pooled stalactite and mean
    // nothing for one still falling.
    ASSERT_TRUE(stalactite->get_inPool()) << "landed at " << stalactite->get_transform()->get_position().y;
    EXPECT_EQ(stalactite->art->get_localPosition(), Vector3(0.0f, 0.7f, 0.0f))
        << "the art back where the prefab has it";
    auto* body = stalactite->GetComponent<RevazErevav::Rigidbody>();
    // The pool can hand this object out again, so it must go back hanging still: kinematic and
    // with no speed left from the fall.
    EXPECT_TRUE(body->get_isKinematic());
    EXPECT_EQ(body->get_velocity(), Vector3::get_zero());
}

TEST_F(CaveBossStalactiteTest, TerrainPoolsOnlyAStalactiteMovingDown)
{
    CaveBossStalactite* prefab = Prefab();
    GameObject* ground =
        Block("Ground", TobbinLayers::_terrain, Vector3(0.0f, -30.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    // Covers rising, motionless and falling. Zero belongs with rising: a stalactite at rest is not
    // pooled by touching terrain.
    for (float vertical : {1.0f, 0.0f, -1.0f})
    {
        CaveBossStalactite* stalactite = Place(prefab, 0.0f, 5.0f);
        stalactite->Drop();
        auto* body = stalactite->GetComponent<RevazErevav::Rigidbody>();
        // Without gravity the body keeps exactly the vertical speed set next.
        body->set_useGravity(false);
        // Set after Drop, because until then the body is kinematic and not driven by its velocity.
        body->set_velocity(Vector3(0.0f, vertical, 0.0f));
        // Called by hand, as no frame runs here and the ground is far below, so the velocity is
        // the only thing that varies between rounds.
        stalactite->OnTriggerEnter(ground->GetComponent<RevazErevav::Collider>());
        EXPECT_EQ(stalactite->get_inPool(), vertical < 0.0f) << "vertical speed " << vertical;
        body->set_useGravity(true);
    }
}

TEST_F(CaveBossStalactiteTest, AnEvolvingEnemyDiesInOneContactWithoutRewardsAndOthersTakeOneDamage)
{
    CaveBossStalactite* stalactite = Place(Prefab(), 0.0f, 5.0f);
    Npc* evolving = MakeEnemy();
    evolving->OnInit(nullptr);
    evolving->m_evolvesTobbin = true;
    // Far more health than the single point of damage an ordinary contact does, so a death here
    // can only come from the special treatment of evolving enemies.
    evolving->m_healthController->Init(100.0f);
    Npc* plain = MakeEnemy();
    plain->OnInit(nullptr);
    const float plainHealth = plain->m_healthController->get_currentHealth();
    GameObject* stray = Object("Stray");
    stray->AddComponent<RevazErevav::BoxCollider>();
    // Its owner is left unset, so there is no character for the stalactite to damage.
    auto* unowned = stray->AddComponent<RecordingHitBox>();

    stalactite->OnTriggerEnter(evolving->m_hitBox->get_gameObject()->GetComponent<RevazErevav::Collider>());
    stalactite->OnTriggerEnter(plain->m_hitBox->get_gameObject()->GetComponent<RevazErevav::Collider>());
    stalactite->OnTriggerEnter(stray->GetComponent<RevazErevav::Collider>());

    EXPECT_TRUE(evolving->get_isDying()) << "one contact, whatever its health";
    EXPECT_EQ(plain->m_healthController->get_currentHealth(), plainHealth - 1.0f);
    EXPECT_FALSE(plain->get_isDying());
    EXPECT_EQ(unowned->hits, 0) << "an owner that is no character is ignored";
    // Searches inside each line, so a reward event is caught whichever enemy it names and whatever
    // follows.
    for (const std::string& event : enemy_fixture::g_Events)
        EXPECT_EQ(event.find("TobbinKilledEnemyEvent"), std::string::npos) << event;
    EXPECT_NE(std::find(enemy_fixture::g_Events.begin(), enemy_fixture::g_Events.end(), "EnemyDiedEvent Beetle"),
              enemy_fixture::g_Events.end());
}

TEST_F(CaveBossStalactiteTest, DarknessIsSetAtOnceOrFadedToExactlyItsTarget)
{
    DarknessManager* darkness = Object("Darkness")->AddComponent<DarknessManager>();
    darkness->set_alpha(0.0f);
    auto* set = ScriptNew<SetDarknessAction>();
    set->targetAlpha = 0.4f;
    auto* fade = ScriptNew<SetDarknessAction>();
    fade->targetAlpha = 1.0f;
    fade->doFade = true;
    fade->duration = 1.0f;
    fade->finishedEvent = EventNamed("faded");
    Npc* boss = Boss({set}, {"faded", "fade"});
    // Boss has already added "fade" as an empty event state; this fills it with the fading action.
    StoreActions(MachineOf(boss), "fade", {fade});

    Enter(boss, "fight");
    EXPECT_FLOAT_EQ(darkness->get_alpha(), 0.4f);
    EXPECT_TRUE(Loaded<FsmStateAction>(boss, "fight")->get_Finished()) << "without an event it finishes";

    // Back to zero, so the fade has the whole way to its target to cover.
    darkness->set_alpha(0.0f);
    Enter(boss, "fade");
    // Uneven frames: the fade steps by each, and the end lands on the target.
    const double frames[] = {0.05, 0.01, 0.0333, 0.02};
    // The four add up to 0.1133 seconds. Eight rounds give about 0.906, and the next four frames
    // pass one second, so the fade should take around 36 frames.
    const float started = GameTime::get_gameTime();
    float last = 0.0f;
    int32_t frame = 0;
    // The limit of 100 frames, nearly three seconds, only keeps a fade that never ends from
    // hanging the test.
    for (; frame < 100 && State(boss) == "fade"; ++frame)
    {
        EXPECT_GE(darkness->get_alpha(), last);
        // While the state is still "fade" the target must not have been reached, so full darkness
        // and the finished event arrive in the same frame.
        EXPECT_LT(darkness->get_alpha(), 1.0f);
        last = darkness->get_alpha();
        RunFrame(frames[frame % 4]);
    }
    EXPECT_EQ(State(boss), "faded");
    // The end can only fall on a frame, so it may be late by up to the longest one, 0.05 seconds;
    // the tolerance is just above that.
    EXPECT_NEAR(GameTime::get_gameTime() - started, 1.0f, 0.06f) << "over its duration";
    // Exact equality, because steps that were merely added up could end slightly off the target.
    EXPECT_EQ(darkness->get_alpha(), 1.0f);
}

TEST_F(CaveBossStalactiteTest, WithoutDarknessEachSettingIsAnErrorAndAFadeStillEndsOnTime)
{
    auto* fade = ScriptNew<SetDarknessAction>();
    fade->targetAlpha = 1.0f;
    fade->doFade = true;
    fade->duration = 0.5f;
    fade->finishedEvent = EventNamed("faded");
    Npc* boss = Boss({fade}, {"faded"});
    ConsoleCapture console;
    Enter(boss, "fight");
    EXPECT_NE(console.Text().find("The script is expecting darkness in the room!"), std::string::npos);
    // 12 frames are about 0.4 seconds, short of the half second; five more make about 0.57 and
    // pass it. The missing manager must neither shorten nor block the fade.
    RunFrames(12);
    EXPECT_EQ(State(boss), "fight");
    RunFrames(5);
    EXPECT_EQ(State(boss), "faded");
    const std::string text = console.Text();
    const size_t first = text.find("The script is expecting darkness in the room!");
    // Searching from just after the first match finds a second report, the one made when the fade
    // ends.
    EXPECT_NE(text.find("The script is expecting darkness in the room!", first + 1), std::string::npos)
        << "the last setting reports it again";
}
}

SCRIPT_MEMBERS(cave_boss_stalactite_tests::RecordingHitBox) {}
