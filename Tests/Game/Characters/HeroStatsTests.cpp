// The hero's levels table and level: rows by level with defaults for what a row lacks or cannot
// hold, a missing row read as defaults with an error, abilities per form (unknown ones reported in
// debug builds), the controller resizer kept through a copy, announcements, and level changes
// refused under a ceiling that leaves the next form no room, also on the way back to a checkpoint.
#include <cmath>
#include <vector>

#include "Game/Characters/HealthPotionStatusEffect.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinAbilities.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Characters/TobbinCharacterControllerResizer.h"
#include "Game/World/TobbinCamera.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"

namespace hero_stats_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The event listeners below are plain functions without captured state, so what they hear goes
// into these globals. Each test starts them from empty or zero in SetUp.
std::vector<int32_t> g_Levels;
int g_Announcements = 0;
int g_AttackHits = 0;

// The cast is unchecked, which holds only because this function is registered for
// TobbinLevelChangeEvent and for no other event.
void NoteLevel(ScriptObject*, ScriptObject* record)
{
    g_Levels.push_back(static_cast<TobbinLevelChangeEvent*>(record)->get_newLevel());
}

void NoteAnnouncement(const CvCallback&)
{
    ++g_Announcements;
}

void NoteAttackHit(const CvCallback&, HitBox*)
{
    ++g_AttackHits;
}

// Every test here listens for level changes on the shared event bus. A level set directly through
// set_level leaves no entry in g_Levels, while Init, LevelUp and LevelDown do, so the tests can
// move the hero between forms quietly and record only the changes they mean to check.
class HeroStatsTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        g_Levels.clear();
        g_Announcements = 0;
        g_AttackHits = 0;
        EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&NoteLevel, nullptr));
    }
    void TearDown() override
    {
        // The bus outlives the test, so the listener has to come off again or it would go on
        // recording for later ones. Removal is given a second handler made from the same function
        // and null target, so the two Make calls must stay alike.
        EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&NoteLevel, nullptr));
        HeroTest::TearDown();
    }

    // A static terrain box whose top or bottom face lies at y.
    void Terrain(const char* name, float faceY, bool above)
    {
        GameObject* object = Object(name);
        object->set_layer(TobbinLayers::_terrain);
        // The box is 1 high, so its centre lies half a unit beyond the face. A ceiling with its
        // face at 1 is centred at 1.5 and fills 1 to 2; a floor with its face at -1 is centred at
        // -1.5 and fills -2 to -1.
        object->get_transform()->set_position(Vector3(0.0f, above ? faceY + 0.5f : faceY - 0.5f, 0.0f));
        // Eight wide around x = 0 reaches from -4 to 4, which still covers the checkpoint at x = 3
        // in the revival test.
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(8.0f, 1.0f, 1.0f));
    }
};

TEST_F(HeroStatsTest, RowsKeepDefaultsForWhatTheyLackAndAMissingRowReadsAsDefaults)
{
    std::string error;
    TobbinStats::LevelTable* table = TobbinStats::ParseLevels(hero_fixture::kLevels, error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(table->get_Count(), 3);
    TobbinStats::TobbinLevelData* big = table->Find("3");
    EXPECT_EQ(Framework::Utf8(big->description), "big");
    EXPECT_EQ(big->health, 5);
    EXPECT_EQ(big->attack, 1);
    EXPECT_EQ(big->speed, 1.0f);
    EXPECT_EQ(big->abilities, nullptr) << "no list: no ability";
    EXPECT_EQ(table->Find("2")->speed, 5.0f) << "the unknown member is ignored";

    // Texts that give no usable table must yield an empty one and not null, since the count is
    // read at once. Only the last has a row: its health is a string and so stays 1, and its
    // ability list drops the number 3 and keeps "run", hence a count of 1.
    for (const char* text : {"[1, 2]", "{\"1\": ", "", "{\"1\": {\"health\": \"many\", \"abilities\": [3, \"run\"]}}"})
    {
        TobbinStats::LevelTable* read = TobbinStats::ParseLevels(text, error);
        if (read->get_Count() == 1)
        {
            EXPECT_EQ(read->Find("1")->health, 1) << "a member of the wrong kind keeps its default";
            EXPECT_EQ(read->Find("1")->abilities->Count(), 1);
        }
        else
            EXPECT_EQ(read->get_Count(), 0) << text;
    }

    // A number its field cannot hold keeps the field's default, with an error; the rest of the row is read.
    for (const char* text : {R"({"1": {"health": 1e20, "attack": 4294967299, "speed": 2}})",
                             R"({"1": {"health": -2147483649, "attack": -1e300, "speed": 2}})"})
    {
        // The values sit outside the 32-bit range in different ways. 4294967299 is 2^32 + 3 and
        // would turn into 3 if it were merely cut to 32 bits, and -2147483649 is one below the
        // smallest value, so reading 1 shows the number was refused and not wrapped.
        ConsoleCapture console;
        TobbinStats::TobbinLevelData* row = TobbinStats::ParseLevels(text, error)->Find("1");
        ASSERT_NE(row, nullptr) << text;
        EXPECT_EQ(row->health, 1) << text;
        EXPECT_EQ(row->attack, 1) << text;
        EXPECT_EQ(row->speed, 2.0f) << text;
        EXPECT_NE(console.Text().find("The member health holds "), std::string::npos) << console.Text();
        EXPECT_NE(console.Text().find("The member attack holds "), std::string::npos) << console.Text();
    }

    Tobbin* hero = MakeHero();
    TobbinStats* stats = hero->get_stats();
    // set_level takes a level without a row, which is how the missing-row case is reached. The
    // hero is never initialised here, so the table has to be read on demand by these calls.
    stats->set_level(7);
    ConsoleCapture console;
    EXPECT_EQ(stats->get_maxHealth(), 1);
    EXPECT_FALSE(stats->HasAbility(TobbinAbilities::Run));
    EXPECT_NE(console.Text().find("} The levels table has no row for level 7. Using the defaults."), std::string::npos);
    EXPECT_EQ(stats->m_tobbinLevelsJson, nullptr) << "the asset is let go once read";
}

TEST_F(HeroStatsTest, AbilitiesBelongToTheCurrentFormAndUnknownIdsAreReportedInDebugBuilds)
{
    // The debug flag comes from the build settings, so the test puts its own settings manager in
    // the slot for as long as it runs.
    ScopedManager<BuildSettings> settings{kBuildSettingsSlot};
    TobbinStats* stats = nullptr;
    for (bool debugBuild : {false, true})
    {
        settings->isDebugBuild = debugBuild;
        // A new hero is made for each build kind because the stats let go of the levels asset
        // after reading it. The pointer ends up on the debug build's hero, whose table the checks
        // after the loop use.
        stats = MakeHero({}, R"({"1": {"abilities": ["run", "fly"]}, "2": {"abilities": []}, "3": {}})")->get_stats();
        ConsoleCapture console;
        stats->LoadJson();
        // Comparing the search result with the flag checks both directions at once: the report
        // must appear in a debug build and must be absent otherwise.
        EXPECT_EQ(console.Text().find("] Could not find ability fly as described in the json.") != std::string::npos,
                  debugBuild)
            << console.Text();
    }
    EXPECT_TRUE(stats->HasAbility(TobbinAbilities::Run));
    EXPECT_TRUE(stats->HasAbility("fly")) << "kept all the same";
    stats->set_level(2);
    // An awarded ability goes into the row of the current level only. Form 2 gains the wall jump,
    // and form 3 does not have it after the switch.
    stats->AwardAbility(Framework::Text(TobbinAbilities::WallJump));
    EXPECT_TRUE(stats->HasAbility(TobbinAbilities::WallJump));
    stats->set_level(3);
    EXPECT_FALSE(stats->HasAbility(TobbinAbilities::WallJump));
    // Row 3 was written without an abilities member, so its list is null and awarding has to
    // create one before adding to it.
    stats->AwardAbility(Framework::Text(TobbinAbilities::Push));
    EXPECT_TRUE(stats->HasAbility(TobbinAbilities::Push)) << "a row without a list gains one";
    ASSERT_EQ(TobbinAbilities::get_allAbilities()->GetLength(), 25);
    EXPECT_EQ(Framework::Utf8((*TobbinAbilities::get_allAbilities())[24]), "wallSlide");
}

TEST_F(HeroStatsTest, ACopyOfTheHerosObjectKeepsItsOwnControllerResizer)
{
    GameObject* hero = Object("Tobbin");
    auto* stats = hero->AddComponent<TobbinStats>();
    stats->m_controllerResizer = hero->AddComponent<TobbinCharacterControllerResizer>();
    // Instantiate redirects references between components of the cloned object to their clones.
    // That works only for a field the engine knows about, so this guards m_controllerResizer
    // against being left empty or pointing at the original's resizer.
    auto* copy = FrameworkViewAs<GameObject>(RevazErevav::Object::Instantiate(hero));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<TobbinStats>()->m_controllerResizer,
              copy->GetComponent<TobbinCharacterControllerResizer>());
}

TEST_F(HeroStatsTest, InitAnnouncesTheLevelAndASecondInitAnnouncesAgainWithAnError)
{
    Tobbin* hero = MakeHero();
    TobbinStats* stats = hero->get_stats();
    stats->add_LevelChangeEvent(CvCallback::Make(&NoteAnnouncement));
    ConsoleCapture console;
    stats->Init();
    // The second Init reports an error but still announces, once and not twice, so the listeners
    // are not doubled by it.
    stats->Init();
    EXPECT_NE(console.Text().find("} TobbinStats is being reinitialized."), std::string::npos);
    EXPECT_EQ(g_Announcements, 2);
    EXPECT_EQ(g_Levels, (std::vector<int32_t>{1, 1}));
    stats->Exit();
    // Initialisation is a flag and not a count: one Exit undoes both Inits, and the next Exit has
    // nothing left to undo and reports that.
    stats->Exit();
    EXPECT_NE(console.Text().find("} TobbinStats is being asked to Exit() but it has not yet been m_initialized."),
              std::string::npos);
}

TEST_F(HeroStatsTest, ALevelChangeIsRefusedUnderACeilingThatLeavesTheNextFormNoRoom)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f, 3.0f});
    TobbinStats* stats = hero->get_stats();
    stats->set_maxLevel(2);
    hero->Init();
    // Init has announced level 1 already, so the record is emptied before the changes under test.
    g_Levels.clear();
    stats->set_level(2);
    stats->LevelUp();
    EXPECT_TRUE(g_Levels.empty()) << "at the highest unlocked level";
    stats->set_level(1);

    // With no terrain above or below, the free height is infinite, so every form fits in an empty
    // level.
    EXPECT_EQ(stats->GetDistanceFromGoundToCeiling(), std::numeric_limits<float>::infinity());
    Terrain("Floor", -1.0f, false);
    Terrain("Ceiling", 1.0f, true);
    RunFrame();
    // The hero stands at y = 0 between faces at -1 and 1, which leaves 2. Form 2 is exactly 2 high
    // and is refused, so a form needs more room than its own height.
    EXPECT_NEAR(stats->GetDistanceFromGoundToCeiling(), 2.0f, 1e-4);
    ConsoleCapture console;
    stats->LevelUp();
    EXPECT_NE(console.Text().find("} Did not level up because Tobbin cannot fit."), std::string::npos);
    EXPECT_EQ(stats->get_level(), 1);
    EXPECT_TRUE(g_Levels.empty());

    stats->set_maxLevel(3);
    // Going down can be refused as well, because the next form is measured and not the current
    // one: from 3 the next is form 2, 2 high in a gap of 2. From 2 the next is form 1, 1 high, and
    // the change goes through.
    stats->set_level(3);
    stats->LevelDown();
    EXPECT_NE(console.Text().find("} Did not level down because Tobbin cannot fit."), std::string::npos);
    EXPECT_EQ(stats->get_level(), 3);
    stats->set_level(2);
    stats->LevelDown();
    EXPECT_EQ(stats->get_level(), 1) << "the smallest form fits";
    EXPECT_EQ(g_Levels, (std::vector<int32_t>{1}));
    stats->LevelDown();
    EXPECT_EQ(stats->get_level(), 1) << "no form below the first";
    EXPECT_EQ(g_Levels, (std::vector<int32_t>{1}));
    hero->Exit();
}

TEST_F(HeroStatsTest, TheFreeHeightIsMeasuredAgainstTheLayersOfTheHerosController)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f});
    GameObject* movement = Object("Movement");
    movement->get_transform()->SetParent(hero->get_transform(), false);
    movement->AddComponent<StateWorks::StateKit::StateKitFSM>();
    movement->AddComponent<RevazErevav::BoxCollider>();
    auto* body = movement->AddComponent<RevazErevav::Rigidbody>();
    // A kinematic body without gravity stays where it is while frames run, so the measured gap
    // depends on the terrain boxes alone.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* box = movement->AddComponent<RigidbodySkinnedBoxController>();
    auto* mover = movement->AddComponent<TobbinMovementController>();
    mover->m_characterController = box;
    hero->m_tobbinMovementController = mover;
    Terrain("Floor", -1.0f, false);
    Terrain("Ceiling", 1.0f, true);
    RunFrame();
    // The mask has one bit per layer. With the terrain bit set the two boxes bound the gap; with
    // only the water bit they are ignored, and the change counts at once, without another frame.
    box->set_collisionLayerMask(1 << TobbinLayers::_terrain);
    EXPECT_NEAR(hero->get_stats()->GetDistanceFromGoundToCeiling(), 2.0f, 1e-4);
    box->set_collisionLayerMask(1 << TobbinLayers::_water);
    EXPECT_EQ(hero->get_stats()->GetDistanceFromGoundToCeiling(), std::numeric_limits<float>::infinity())
        << "the terrain is not among its layers";
}

TEST_F(HeroStatsTest, RevivalReturnsToTheCheckpointsPlaceAndLevelUnlessTheFormCannotFitThere)
{
    LevelStatistics* savedStatistics = LevelStatistics::instance;
    // The statistics and the camera are reached through static instances, so the previous ones are
    // kept aside here and put back at the end for the tests that follow.
    LevelStatistics::instance = nullptr;
    TobbinCamera* savedCamera = TobbinCamera::get_instance();
    StartClock();
    Object("Statistics")->AddComponent<LevelStatistics>();
    auto* camera = Object("Camera")->AddComponent<TobbinCamera>();
    camera->set_enabled(false);
    Object("Sounds")->AddComponent<AudioSingleton>();
    Tobbin* hero = MakeHero({1.0f, 2.0f, 3.0f});
    RunFrame();
    TobbinStats* stats = hero->get_stats();
    stats->set_maxLevel(2);
    hero->Init();
    stats->LevelUp();
    hero->get_transform()->set_position(Vector3(3.0f, 0.0f, 0.0f));
    // The checkpoint records what the hero is at this moment: x = 3, level 2 and highest level 2.
    // The lines after it change all three, so each value found after the revival must have come
    // from the checkpoint.
    EventBus::get_instance()->Raise(ScriptNew<CheckpointReachedEvent>(hero, nullptr, Framework::Text("Checkpoint")));
    stats->LevelDown();
    stats->set_maxLevel(3);
    hero->get_transform()->set_position(Vector3(-5.0f, 0.0f, 0.0f));

    g_Levels.clear();
    hero->StartDeath();
    hero->DeathComplete();
    EXPECT_EQ(hero->get_transform()->get_position(), Vector3(3.0f, 0.0f, 0.0f));
    // The hero dies at level 1, so the restart announces 1 and a single LevelUp brings him back to
    // the checkpoint's 2.
    EXPECT_EQ(g_Levels, (std::vector<int32_t>{1, 2})) << "announced by the stats' restart, then one level up";
    EXPECT_EQ(hero->get_animationController(), (*hero->m_tobbinAnimControllers)[1]);
    EXPECT_EQ(stats->get_maxLevel(), 2) << "the checkpoint's highest level";
    EXPECT_TRUE(camera->get_followTobbin());

    // Form 2 is 2 high: a ceiling 2 above the floor leaves it no room.
    stats->LevelDown();
    Terrain("Floor", -1.0f, false);
    Terrain("Ceiling", 1.0f, true);
    RunFrame();
    // Cleared after the LevelDown above, which announced its own change to 1. What is recorded
    // from here on belongs to the second revival.
    g_Levels.clear();
    ConsoleCapture console;
    hero->StartDeath();
    hero->DeathComplete();
    EXPECT_NE(console.Text().find("} Did not level up because Tobbin cannot fit."), std::string::npos);
    EXPECT_NE(console.Text().find("Did not find resource with id - Death"), std::string::npos)
        << "the refusal asks for the shared death sound";
    // The refused LevelUp does not stop the revival: the hero comes back in form 1, with only the
    // restart's announcement.
    EXPECT_EQ(stats->get_level(), 1);
    EXPECT_EQ(g_Levels, (std::vector<int32_t>{1}));
    hero->Exit();
    TobbinCamera::set_instance(savedCamera);
    LevelStatistics::instance = savedStatistics;
}

TEST_F(HeroStatsTest, WithoutACheckpointTheHeroRevivesWhereTheLevelStarts)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f});
    hero->Init();
    // The move comes after Init, so the home read below cannot be a place remembered at Init. It
    // has no depth, which is why the hero returns to z = 0 and not to 4.
    hero->get_transform()->set_position(Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(hero->get_homeSpawnWorldPosition(), Vector2(2.0f, 3.0f)) << "no level named: home is where he stands";
    hero->StartDeath();
    hero->DeathComplete();
    EXPECT_EQ(hero->get_transform()->get_position(), Vector3(2.0f, 3.0f, 0.0f));
    hero->Exit();
}

TEST_F(HeroStatsTest, SpeedModifiersSumUnderTheirKeysAndPushesEaseInAtTheHerosSpeed)
{
    StartClock();
    Tobbin* hero = MakeHero();
    hero->Init();
    RunFrame();
    StatusEffectController* effects = hero->get_statusEffectController();
    // Each key holds one value and setting it again replaces it. The modifier is 1 plus the sum: 1
    // - 0.5 = 0.5 with mud, 0.25 with vent added, and 0.75 once mud is set to 0.
    effects->SetMovementSpeedModifier(Framework::Text("mud"), -0.5f);
    EXPECT_FLOAT_EQ(effects->get_speedModifier(), 0.5f);
    effects->SetMovementSpeedModifier(Framework::Text("vent"), -0.25f);
    EXPECT_FLOAT_EQ(effects->get_speedModifier(), 0.25f);
    effects->SetMovementSpeedModifier(Framework::Text("mud"), 0.0f);
    EXPECT_FLOAT_EQ(effects->get_speedModifier(), 0.75f);
    effects->SetMovementSpeedModifier(Framework::Text("vent"), 0.0f);
    EXPECT_FLOAT_EQ(effects->get_jumpModifier(), 1.0f);
    effects->SetGravityModifier(Framework::Text("water"), -0.5f);
    EXPECT_FLOAT_EQ(effects->get_gravityModifier(), 0.5f);

    // Form 1 walks at 4: each frame the push grows by 8 x 4 x a thirtieth of a second.
    effects->SetAdditionalVelocity(Framework::Text("ventA"), Vector2(3.0f, 0.0f));
    effects->SetAdditionalVelocity(Framework::Text("ventB"), Vector2(3.0f, 0.0f));
    RunFrame();
    // About 1.07. Two pushes of 3 are active, yet the first frame adds a single step, so it is
    // their sum of 6 that is eased and not each push by itself.
    const float step = 8.0f * 4.0f / 30.0f;
    EXPECT_NEAR(effects->get_additionalVelocity().x, step, 1e-3);
    Pause(true);
    RunFrames(5);
    // The getter reads zero during a pause while the eased value is kept underneath, so the push
    // resumes where it stopped.
    EXPECT_EQ(effects->get_additionalVelocity(), Vector2(0.0f, 0.0f)) << "nothing while paused";
    Pause(false);
    EXPECT_NEAR(effects->get_additionalVelocity().x, step, 1e-3) << "and no advance";
    // Six steps of 1.07 would already pass 6, so ten frames are enough to reach the target and
    // show that it is clamped there.
    RunFrames(10);
    EXPECT_EQ(effects->get_additionalVelocity(), Vector2(6.0f, 0.0f)) << "no overshoot";
    effects->SetAdditionalVelocity(Framework::Text("ventA"), Vector2(0.0f, 0.0f));
    effects->SetAdditionalVelocity(Framework::Text("ventB"), Vector2(0.0f, 0.0f));
    RunFrame();
    // A removed push fades at the same rate it grew, from 6 to about 4.93 after one frame, and
    // does not stop at once.
    EXPECT_NEAR(effects->get_additionalVelocity().x, 6.0f - step, 1e-3);

    // A value that is no number (damaged level data) is refused and its entry keeps its value.
    {
        ConsoleCapture console;
        // A single NaN in a sum makes the whole sum NaN, and easing from it would never recover.
        // That is why such a value must be refused when it is set, before it reaches the totals.
        effects->SetMovementSpeedModifier(Framework::Text("mud"), std::nanf(""));
        effects->SetGravityModifier(Framework::Text("water"), INFINITY);
        effects->SetJumpSpeedModifier(Framework::Text("mud"), std::nanf(""));
        effects->SetAdditionalVelocity(Framework::Text("ventA"), Vector2(std::nanf(""), 0.0f));
        EXPECT_NE(console.Text().find("The status effect 'water' is not a finite number"), std::string::npos)
            << console.Text();
    }
    EXPECT_FLOAT_EQ(effects->get_speedModifier(), 1.0f);
    EXPECT_FLOAT_EQ(effects->get_gravityModifier(), 0.5f);
    EXPECT_FLOAT_EQ(effects->get_jumpModifier(), 1.0f);
    // The frame runs the easing once more, so a bad target that had been stored would show in the
    // velocity now.
    RunFrame();
    EXPECT_TRUE(std::isfinite(effects->get_additionalVelocity().x));
    hero->Exit();
}

TEST_F(HeroStatsTest, AHealthPotionHealsAHundredthOfTheMaximumAndAtLeastOnePerKill)
{
    Tobbin* hero = MakeHero();
    HealthController* health = hero->get_healthController();
    auto* potion = ScriptNew<HealthPotionStatusEffect>(hero);
    EXPECT_EQ(Framework::Utf8(potion->get_buffIconId()), "healthPotion");
    potion->Enter();
    // A hundredth of 30 is 0.3, raised to the minimum of 1, giving 21 after the damage. A
    // hundredth of 250 is 2.5 and heals 3, giving 243. The 10 damage leaves room, so the maximum
    // does not cut the healing short.
    for (auto [maximum, healed] : {std::pair{30.0f, 1.0f}, std::pair{250.0f, 3.0f}})
    {
        health->Init(maximum);
        health->TakeDamage(10.0f);
        EventBus::get_instance()->Raise(ScriptNew<EnemyDiedEvent>(Framework::Text("Beetle")));
        EXPECT_EQ(health->get_currentHealth(), maximum - 10.0f + healed) << maximum;
    }
    potion->Exit();
    // After Exit the bus must hold no entry for either event, or the finished effect would still
    // be called on later kills and deaths.
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<EnemyDiedEvent>()));
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<TobbinDeathEvent>()));
}

TEST_F(HeroStatsTest, OnlyAttackTriggersOfTheFormsArtReportAHitBox)
{
    Tobbin* hero = MakeHero({2.0f});
    TobbinAnimationController* form = (*hero->m_tobbinAnimControllers)[0];
    form->add_AnimationAttackHasHit(CvCallback::Make(&NoteAttackHit));
    auto* target = Object("Target");
    auto* collider = target->AddComponent<RevazErevav::BoxCollider>();
    target->AddComponent<HitBox>();
    for (const char* tag : {"attack", "hat", "Attack"})
    {
        auto* trigger = ScriptNew<ZiruvoZedez::ColliderTriggerEvent>();
        trigger->tag = Framework::Text(tag);
        trigger->otherCollider = collider;
        // The trigger is handed over directly, so neither physics nor a frame is needed. The
        // collider and its hit box are the same for all three tags, so the tag alone decides.
        form->HandleTrigger(trigger);
    }
    // Exactly one report also shows that letter case matters: if "Attack" were taken for "attack"
    // the count would be 2.
    EXPECT_EQ(g_AttackHits, 1);
}
}
