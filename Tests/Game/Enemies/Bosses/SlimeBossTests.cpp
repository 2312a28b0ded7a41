// The slime boss: its spore limit by integer half health and the idle action's request, the
// release at the attack trigger, a spore's corner bounce, the vomit's rising speeds, and the
// shield zone's block.
#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/ProjectileGenerator.h"
#include "Game/Doodads/StaticDoodad.h"
#include "Game/Enemies/Bosses/SlimeBossActions.h"
#include "Game/Enemies/Bosses/SlimeBossAttackDetector.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Runtime/core/tags/TagManager.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace slime_boss_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The maximum of 7 is odd, so halving it as an integer gives 3. The limit tests and the vomit test
// take their damage from this number.
constexpr const char* kStats = R"({
  "Slime": {"characterName": "Slime", "maxHealth": 7, "lootTableId": "X"},
  "Spore": {"characterName": "Spore", "maxHealth": 1, "speed": 3, "lootTableId": "X"}
})";

// Shared by every NotingArt and in the order of the calls, so a test can read the last clip or the
// clips of one frame. It outlives a test and is cleared both before and after each one.
inline std::vector<std::string> g_Plays;

// Art that notes the clips it is asked to play and completes them when told.
class NotingArt : public CvStubAnim
{
    SCRIPT_CLASS(NotingArt, CvStubAnim, kGameAssemblyName, "SlimeBossTests", "NotingArt")
public:
    void Play(ScriptString* clipName) override { g_Plays.push_back(Framework::Utf8(clipName)); }
    // Saying yes to any name keeps code that first asks for a clip from skipping the call to Play
    // that the tests wait for.
    bool HasClip(ScriptString*) override { return true; }
    void add_ClipCompleted(CvCallback* callback) override { m_completed.push_back(callback); }
    void remove_ClipCompleted(CvCallback* callback) override { RemoveLastSame(m_completed, callback); }
    // Nothing here ends a clip by itself. A clip counts as running until the test calls this, so
    // what happens at the end of a clip can be checked at a chosen moment.
    void Complete() { RaiseEvent(m_completed); }
    // Lets a test see that an action has subscribed while its clip runs and has taken its callback
    // away afterwards.
    size_t Listeners() const { return m_completed.size(); }

private:
    CvCallbackList m_completed;
};

class SlimeBossTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    void SetUp() override
    {
        EnemyActionTest::SetUp();
        TagManager::ResetDefaults();
        // Spore gives its objects this tag, so it is registered before a test makes one. The
        // registry is global, hence the reset here and again in TearDown.
        RegisterDefaultTag(kFirstUserTag, SlimeBossRules::kSporeTag);
        g_Plays.clear();
    }
    void TearDown() override
    {
        EnemyActionTest::TearDown();
        TagManager::ResetDefaults();
        g_Plays.clear();
    }

    // A living enemy of that id whose "idle" state runs the actions, with the spore machine's
    // variables and states for the events; its art notes its clips.
    Npc* Slime(const char* name, std::initializer_list<FsmStateAction*> idle, std::initializer_list<const char*> events = {},
               const std::function<void(Fsm*)>& setUp = {})
    {
        // Some tests call this several times in a loop, but the level may be made only on the
        // first call. The flag belongs to the fixture object, which the test framework creates
        // anew for each test.
        if (!m_LevelMade)
            MakeLevel(kStats);
        m_LevelMade = true;
        Npc* npc = MakeEnemy(name, true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            for (const char* event : events)
                AddEventState(machine, event);
            AddVariables(machine->variables->intVariables, {"sporesToFire"});
            AddVariables(machine->variables->gameObjectVariables,
                         {"spore", "spore0", "spore1", "spore2", "spore3", "spore4", "spore5", "vomitSpawnPoint"});
            // Runs last, when the event states and the variables are already there, so a test can
            // store actions into the states it asked for in `events`.
            if (setUp)
                setUp(machine);
        });
        GameObject* art = npc->animationController->get_gameObject();
        // The art is exchanged before the boss is initialised, so clips played on first entering
        // "idle" are noted as well.
        npc->animationController->m_characterAnimation = art->AddComponent<NotingArt>();
        npc->OnInit(nullptr);
        return npc;
    }

    static void SetObject(Npc* npc, const char* name, GameObject* value)
    {
        // The name has to be one of the object variables that Slime adds to the machine.
        MachineOf(npc)->variables->FindFsmGameObject(Framework::Text(name))->set_Value(value);
    }
    static int32_t SporesToFire(Npc* npc) { return MachineOf(npc)->GetFsmInt(Framework::Text("sporesToFire"))->get_Value(); }

    static GameObject* Spore(bool active = true)
    {
        GameObject* spore = Object("Spore");
        spore->set_tag(Framework::Text(SlimeBossRules::kSporeTag));
        // The tag is set in both cases, so an inactive spore differs from a living one in nothing
        // but being switched off.
        spore->SetActive(active);
        return spore;
    }

    bool m_LevelMade = false;
};

// The request is the limit minus the living spores, and never less than 0. With 3 damage the
// health is 4, above the half of 3, so the limit is 3 and two living spores lead to a request for
// 1. With 4 damage the health is 3, the limit is 6 and three living spores lead to a request for
// 3. Five spores against a limit of 3 ask for nothing.
TEST_F(SlimeBossTest, TheIdleBossAsksForTheSporesMissingBelowItsLimitByIntegerHalfHealth)
{
    struct Case
    {
        float damage;
        int alive;
        int asked;
    };
    // Maximum 7: half is 3, so health 4 keeps 3 spores and health 3 keeps 6.
    const Case cases[] = {{3.0f, 2, 1}, {3.0f, 3, 0}, {3.0f, 5, 0}, {4.0f, 3, 3}, {4.0f, 6, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.damage) + " damage, " + std::to_string(c.alive) + " alive");
        std::vector<GameObject*> spores;
        for (int i = 0; i < c.alive; ++i)
            spores.push_back(Spore());
        // An inactive spore is added in every case. If it were counted, the first case would see
        // three spores instead of two and ask for none.
        spores.push_back(Spore(false));
        auto* idle = ScriptNew<SlimeBossIdleAction>();
        idle->m_idleClipName = FsmString::op_Implicit(Framework::Text("idle"));
        Npc* boss = Slime("Slime(Clone)", {idle}, {"fireSpores"});
        // The boss is already in "idle" with full health at this point. The damage has to come
        // before the frame below, in which the action compares the spores with the limit.
        boss->get_healthController()->TakeDamage(c.damage);
        EXPECT_EQ(SlimeBossRules::SporeLimit(boss), c.damage < 4.0f ? 3 : 6);
        RunFrame();
        EXPECT_EQ(State(boss), c.asked > 0 ? "fireSpores" : "idle");
        EXPECT_EQ(SporesToFire(boss), c.asked);
        // The boss and the spores are removed at once, since the next case counts the spores in
        // the scene again.
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
        for (GameObject* spore : spores)
            RevazErevav::Object::DestroyImmediate(spore);
    }
    ASSERT_FALSE(g_Plays.empty());
    // The list is not cleared between the cases, so its front is the first clip played in the
    // whole test.
    EXPECT_EQ(g_Plays.front(), "idle");
}

TEST_F(SlimeBossTest, SporesAreReleasedUnderTheirSpawnPointsOnlyAtTheAttackTrigger)
{
    auto* fire = ScriptNew<SlimeBossFireSporesAction>();
    fire->m_attackClipName = FsmString::op_Implicit(Framework::Text("attack"));
    GameObject* prefab = Object("SporePrefab");
    // A released copy has to come out at scale 1, so the prefab's 3 shows whether the scale was
    // reset.
    prefab->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
    prefab->AddComponent<StaticDoodad>();
    Npc* boss = Slime("Slime(Clone)", {}, {"fire"}, [&](Fsm* machine) { StoreActions(machine, "fire", {fire}); });
    SetObject(boss, "spore", prefab);
    std::vector<GameObject*> points;
    // Three points are filled but two spores are requested, so the third point must stay empty.
    // Their x values of 0, 1 and 2 tell them apart when the released spore's position is checked.
    for (int i = 0; i < 3; ++i)
    {
        points.push_back(Object(("Point" + std::to_string(i)).c_str()));
        points.back()->get_transform()->set_position(Vector3(static_cast<float>(i), 4.0f, 0.0f));
        SetObject(boss, ("spore" + std::to_string(i)).c_str(), points.back());
    }
    MachineOf(boss)->GetFsmInt(Framework::Text("sporesToFire"))->set_Value(2);
    Enter(boss, "fire");
    // The trigger is sent to the action held by the machine, as Loaded returns it, and not to the
    // `fire` object built above.
    auto* loaded = Loaded<SlimeBossFireSporesAction>(boss, "fire");
    ASSERT_FALSE(g_Plays.empty());
    EXPECT_EQ(g_Plays.back(), "attack");

    auto* step = ScriptNew<ZiruvoZedez::UserTriggerEvent>();
    step->tag = Framework::Text("step");
    loaded->OnUserTrigger(step);
    EXPECT_EQ(points[0]->get_transform()->get_childCount(), 0) << "another tag does nothing";
    EXPECT_FALSE(loaded->get_Finished());

    auto* attack = ScriptNew<ZiruvoZedez::UserTriggerEvent>();
    attack->tag = Framework::Text("attack");
    loaded->OnUserTrigger(attack);
    EXPECT_TRUE(loaded->get_Finished());
    // The request is used up by the release, so the count is back at 0.
    EXPECT_EQ(SporesToFire(boss), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points[static_cast<size_t>(i)]->get_transform()->get_childCount(), i < 2 ? 1 : 0) << i;
    RevazErevav::Transform* released = points[1]->get_transform()->GetChild(0);
    EXPECT_EQ(released->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(released->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(released->get_position(), Vector3(1.0f, 4.0f, 0.0f));
    EXPECT_NE(released->GetComponent<StaticDoodad>()->get_doodadParameters(), nullptr) << "initialised";
}

// The body meets the ceiling and the wall in the same frame. Both axes of the direction have to
// flip, yet the bounce clip may start only once; handling each side by itself would play it twice.
TEST_F(SlimeBossTest, ASporeInACornerTurnsBothAxesAndPlaysItsBounceOnce)
{
    auto* flight = ScriptNew<SlimeBossSporeMovementAction>();
    // With a single idle clip in the list, whichever one the action picks is "float", so the test
    // does not depend on the choice.
    flight->m_idleClipNames = ScriptNewArray<FsmString*>(1);
    (*flight->m_idleClipNames)[0] = FsmString::op_Implicit(Framework::Text("float"));
    flight->m_bounceClipName = FsmString::op_Implicit(Framework::Text("bounce"));
    // The spawn point looks up and to the right.
    GameObject* point = Object("SpawnPoint");
    point->get_transform()->set_position(Vector3(2.0f, -0.5f, 0.0f));
    // The turn of 90 about y points forward along +x, and the pitch of -45 lifts it, giving
    // (0.7071, 0.7071, 0). Equal parts on both axes are needed to close two equal gaps at the same
    // time.
    point->get_transform()->set_localEulerAngles(Vector3(-45.0f, 90.0f, 0.0f));
    const Vector3 forward = point->get_transform()->get_forward();
    ASSERT_NEAR(forward.x, 0.7071f, 1e-3f);
    ASSERT_NEAR(forward.y, 0.7071f, 1e-3f);
    Npc* spore = Slime("Spore(Clone)", {}, {"fly"}, [&](Fsm* machine) { StoreActions(machine, "fly", {flight}); });
    spore->get_transform()->set_parent(point->get_transform());
    RigidbodySkinnedBoxController* body = GiveController(spore);
    // The same gap of 0.3 above and to the right of the 1 x 1 body at (2, -0.5).
    Block("Ceiling", TobbinLayers::_terrain, Vector3(2.0f, 1.3f, 0.0f), Vector3(10.0f, 2.0f, 1.0f));
    // The wall's left face is at 3.8 - 1 = 2.8 and the body's right side at 2.5. The ceiling's
    // lower face is at 1.3 - 1 = 0.3 and the body's top at 0. Changing one block without the other
    // would split the corner into two separate bounces.
    Block("Wall", TobbinLayers::_terrain, Vector3(3.8f, -0.5f, 0.0f), Vector3(2.0f, 10.0f, 1.0f));
    RunFrame();
    Enter(spore, "fly");
    auto* loaded = Loaded<SlimeBossSporeMovementAction>(spore, "fly");
    auto* art = static_cast<NotingArt*>(spore->animationController->m_characterAnimation);
    EXPECT_LT(spore->animationController->get_transform()->get_localScale().x, 0.0f) << "flying right, the art turns";
    ASSERT_FALSE(g_Plays.empty());
    EXPECT_EQ(g_Plays.back(), "float");
    int frames = 0;
    size_t playsBefore = g_Plays.size();
    // Stops at the frame in which x turns, or after 30 frames, so that a spore that never bounces
    // fails the assertion below instead of hanging the test.
    while (loaded->m_direction.x > 0.0f && frames < 30)
    {
        // Noted anew before each frame, so that after the loop it marks where the plays of the
        // turning frame begin.
        playsBefore = g_Plays.size();
        RunFrame();
        ++frames;
    }
    ASSERT_LT(loaded->m_direction.x, 0.0f) << "never reached the corner";
    EXPECT_LT(loaded->m_direction.y, 0.0f) << "both axes turn in the same frame";
    EXPECT_EQ(std::vector<std::string>(g_Plays.begin() + static_cast<std::ptrdiff_t>(playsBefore), g_Plays.end()),
              std::vector<std::string>{"bounce"});
    // The spore now flies left, but the art is still mirrored as it was for flying right: the
    // bounce does not turn it.
    EXPECT_LT(spore->animationController->get_transform()->get_localScale().x, 0.0f);
    EXPECT_GT(body->get_position().x, 2.2f);
    EXPECT_EQ(art->Listeners(), 1u);
    // The end of the bounce clip brings back an idle clip and removes the callback, so a later
    // clip's end would not reach this action again.
    art->Complete();
    EXPECT_EQ(g_Plays.back(), "float") << "an idle clip again";
    EXPECT_EQ(art->Listeners(), 0u);
}

// The speed grows linearly from 1 to 30 over 90 frames: throw n has 1 + 29 * n / 90. The first has
// about 1.32, and the 45th, at index 44, has 15.5. Damage of 4 leaves 3 of 7 health, and then each
// speed is multiplied by 1.15, so the last one reaches 34.5.
TEST_F(SlimeBossTest, TheVomitThrowsAProjectileAFrameForThreeSecondsAtRisingSpeeds)
{
    for (float damage : {0.0f, 4.0f})
    {
        SCOPED_TRACE(damage);
        auto* vomit = ScriptNew<SlimeBossVomitAction>();
        Npc* boss = Slime("Slime(Clone)", {}, {"vomit"}, [&](Fsm* machine) { StoreActions(machine, "vomit", {vomit}); });
        boss->get_healthController()->TakeDamage(damage);
        GameObject* mouth = Object("Mouth");
        // Turned to face +x, so the x part of a projectile's velocity is its whole speed.
        mouth->get_transform()->set_localEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        SetObject(boss, "vomitSpawnPoint", mouth);
        auto* generator = boss->get_movementController()->get_gameObject()->AddComponent<ProjectileGenerator>();
        // The generator copies its prefab as it is, so this one stays on (and out of the way).
        generator->projectilePrefab = ProjectilePrefab();
        generator->projectilePrefab->get_transform()->set_position(Vector3(0.0f, -50.0f, 0.0f));
        generator->projectilePrefab->get_gameObject()->SetActive(true);
        Enter(boss, "vomit");
        auto* loaded = Loaded<SlimeBossVomitAction>(boss, "vomit");
        const float factor = damage > 0.0f ? 1.15f : 1.0f;
        std::vector<float> speeds;
        for (int frame = 0; frame < 120 && !loaded->get_Finished(); ++frame)
        {
            RunFrame();
            // Thrown projectiles stay children of the mouth, with the newest last. The child count
            // therefore gives the number of throws so far, and the last child is the one from this
            // frame.
            const int32_t thrown = mouth->get_transform()->get_childCount();
            ASSERT_EQ(thrown, static_cast<int32_t>(speeds.size()) + 1) << "one throw a frame";
            speeds.push_back(mouth->get_transform()->GetChild(thrown - 1)->GetComponent<Projectile>()->get_velocity().x);
        }
        EXPECT_TRUE(loaded->get_Finished());
        // One frame either way is allowed, because summed frame times may reach three seconds a
        // frame early or late.
        EXPECT_NEAR(static_cast<float>(speeds.size()), 90.0f, 1.0f);
        EXPECT_NEAR(speeds.front(), (1.0f + 29.0f / 90.0f) * factor, 1e-3f);
        EXPECT_NEAR(speeds[44], (1.0f + 29.0f * 0.5f) * factor, 1e-3f) << "halfway";
        EXPECT_NEAR(speeds.back(), 30.0f * factor, 1e-3f) << "at most 30";
        // The projectiles go with the mouth as its children, so the next round starts with none.
        RevazErevav::Object::DestroyImmediate(mouth);
        RevazErevav::Object::DestroyImmediate(boss->get_gameObject());
    }
}

TEST_F(SlimeBossTest, TheShieldBlocksWhatCarriesAnAttackDetector)
{
    ConsoleCapture console;
    Npc* boss = Slime("Slime(Clone)", {}, {"shieldBlock"});
    auto* shield = Object("Shield")->AddComponent<SlimeBossAttackDetector>();
    shield->set_character(boss);
    shield->OnTriggerStay(Object("Stone")->AddComponent<RevazErevav::BoxCollider>());
    EXPECT_EQ(State(boss), "idle");
    // The sword has the same kind of collider as the stone. The detector on the object is the one
    // difference, so it must be what triggers the block.
    GameObject* sword = Object("Sword");
    auto* blade = sword->AddComponent<RevazErevav::BoxCollider>();
    sword->AddComponent<AnimationHitDetector>();
    shield->OnTriggerStay(blade);
    EXPECT_EQ(State(boss), "shieldBlock");
    EXPECT_NE(console.Text().find("SlimeBossAttackDetector is broken. We have changed the way Tobbin attacks."),
              std::string::npos);
}
}

SCRIPT_MEMBERS(slime_boss_tests::NotingArt) {}
