// The hero: binding once on its controller layer with its resizer, the invulnerability window in
// game time, a blow of no enemy refused, death raised once however many hits follow, revival at
// full health, the heart-piece rule, the form of the current level and the objects its controller
// runs into.
#include <vector>

#include "Game/Characters/TobbinCharacterControllerResizer.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace hero_tests
{
using namespace Corvane::Speck;

using RevazErevav::Vector3;

// Builds heroes through the fixture, lets game time run frame by frame and checks what damage,
// death, growth and missing parts leave behind. The small script classes replace the animation
// art, the movement controller and a touched object, and record the calls made to them instead of
// acting on them. A bound test wires up its parts first, then calls Init, and calls Exit at the
// end. Hits meant to land also need the opening protection to have run out. The hero instance, the
// services, the event bus and the death count are shared state, so tests reset what they change.
int g_Deaths = 0;

// Art that plays "walk" a quarter through and notes the clip and time it is asked to go on with.
class ClipProbe : public CvStubAnim::StubAnim
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ClipProbe, CvStubAnim::StubAnim, kGameAssemblyName, "CharacterTests", "ClipProbe")
public:
    ClipProbe() = default;
    explicit ClipProbe(RevazErevav::Transform* transform) : StubAnim(transform) {}
    // The fixed clip name and time give a form change known values to hand on: "walk" at 0.25.
    ScriptString* get_currentClip() override { return Framework::Text("walk"); }
    float get_normalizedTime() override { return 0.25f; }
    // Only records the request, so a test can read what the next form was asked to continue.
    void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override
    {
        continuedClip = clipName;
        continuedAt = normalizedTime;
    }

    ScriptString* continuedClip = nullptr;
    // Negative, so a call that was never made cannot pass for a real time such as 0.25.
    float continuedAt = -1.0f;
};

class ClipArt : public CvAnim
{
    SCRIPT_CLASS(ClipArt, CvAnim, kGameAssemblyName, "CharacterTests", "ClipArt")
public:
    // Creates the probe on first use and then returns the same one, so the probe a test reads is
    // the one the form has been talking to.
    ClipProbe* Probe()
    {
        if (m_probe == nullptr)
            m_probe = ScriptNew<ClipProbe>(PrefabPoolable::get_transform());
        return m_probe;
    }

protected:
    Anim* get_anim() override { return Probe(); }

private:
    ClipProbe* m_probe = nullptr;
};

// The hero's movement controller, noting the hits it is told of.
class HeroMover : public TobbinMovementController
{
    SCRIPT_CLASS(HeroMover, TobbinMovementController, kGameAssemblyName, "CharacterTests", "HeroMover")
public:
    // Does not call the base method, so no knock-back runs. Each call adds one entry, which lets a
    // test count hits as well as read their directions.
    void HitTaken(RevazErevav::Vector2 damageDirection) override { hits.push_back(damageDirection); }

    ScriptVector<RevazErevav::Vector2> hits;
};

// A placed object that notes the objects whose controllers ran into it.
class TouchProbe : public CharacterControllerHitDoodad
{
    SCRIPT_CLASS(TouchProbe, CharacterControllerHitDoodad, kGameAssemblyName, "CharacterTests", "TouchProbe")
public:
    // Repeated touches are kept as separate entries, so a size of 1 means told exactly once.
    void HandleHit(RevazErevav::GameObject* other) override { touchedBy.push_back(other); }

    ScriptVector<RevazErevav::GameObject*> touchedBy;
};

// A free function bound with a null target has no object to keep its count in, hence the global.
void CountDeath(ScriptObject*, ScriptObject*)
{
    ++g_Deaths;
}

class HeroComponentTest : public hero_fixture::HeroTest
{
protected:
    void ListenForDeaths()
    {
        // The counter outlives a single test, so it starts again from zero here.
        g_Deaths = 0;
        EventBus::get_instance()->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&CountDeath, nullptr));
    }
    void TearDown() override
    {
        // Runs after each test of this fixture, including those that never listened. The handler
        // is rebuilt from the same function and null target that were used to add it.
        EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&CountDeath, nullptr));
        HeroTest::TearDown();
    }

    // Gives the hero effects whose sponge rings lie at local depth -2 under `ringsParent` (none: at
    // the top) and a mover whose box controller stands at (3, 4); a second form to grow into.
    static HeroMover* HeroWithRings(Tobbin* hero, RevazErevav::Transform* rings, RevazErevav::Transform* ringsParent)
    {
        auto* effects = hero->get_gameObject()->AddComponent<TobbinVfx>();
        hero->m_characterVfx = effects;
        // Passing false keeps the local values rather than the world position. The local position
        // is set after this step, so -2 is a depth within the parent.
        if (ringsParent != nullptr)
            rings->SetParent(ringsParent, false);
        rings->set_localPosition(Vector3(0.0f, 0.0f, -2.0f));
        effects->m_recenterOffset = rings;
        HeroMover* mover = GiveMover(hero);
        hero->get_stats()->set_maxLevel(2);
        return mover;
    }

    // A mover whose box controller stands at (3, 4), the hero's movement controller.
    static HeroMover* GiveMover(Tobbin* hero)
    {
        // The mover stands on its own object, away from the hero, so rings moved to its centre can
        // be told apart from rings left at the origin.
        RevazErevav::GameObject* movement = Object("Movement");
        movement->get_transform()->set_position(Vector3(3.0f, 4.0f, 0.0f));
        movement->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(1.0f, 1.0f, 1.0f));
        auto* body = movement->AddComponent<RevazErevav::Rigidbody>();
        // Kinematic and without gravity, the body is not moved by physics, so the box does not
        // fall while frames run.
        body->set_isKinematic(true);
        body->set_useGravity(false);
        movement->AddComponent<StateWorks::StateKit::StateKitFSM>();
        auto* mover = movement->AddComponent<HeroMover>();
        mover->m_characterController = movement->AddComponent<RigidbodySkinnedBoxController>();
        hero->m_tobbinMovementController = mover;
        return mover;
    }

    // The hero bound, past the protection of its first 1.5 s.
    Tobbin* BoundHero()
    {
        // The clock is started before Init because the protection window is measured in game time
        // from the binding. At 30 frames a second, 48 frames make 1.6 s, just past the 1.5 s
        // window.
        StartClock();
        Tobbin* hero = MakeHero({1.0f, 2.0f, 3.0f});
        hero->Init();
        RunFrames(48);
        return hero;
    }
};

TEST_F(HeroComponentTest, TheHeroBindsOnceOnTheFriendlyControllerLayer)
{
    Tobbin* hero = MakeHero();
    // With the services gone, Init must leave the hero unbound but still able to bind, since the
    // same hero is initialized again below.
    ServiceLocator::INSTANCE = nullptr;
    hero->Init();
    EXPECT_FALSE(hero->get_initted()) << "no services, no binding";

    Object("Services")->AddComponent<ServiceLocator>();
    // A wrong layer on purpose: Init is expected to warn about layer 0 and then move the object to
    // the friendly controller layer itself.
    hero->get_gameObject()->set_layer(0);
    auto* resizer = hero->get_gameObject()->AddComponent<TobbinCharacterControllerResizer>();
    ConsoleCapture console;
    hero->Init();
    EXPECT_TRUE(hero->get_initted());
    EXPECT_EQ(hero->controllerResizer, resizer) << "the resizer on the hero's object";
    EXPECT_NE(console.Text().find("} Tobbin should have his character controller on layer 20 instead of layer 0"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(hero->get_gameObject()->get_layer(), TobbinLayers::_friendlyCharacterControllers);
    EXPECT_EQ(hero->get_healthController()->get_maxHealth(), 3.0f) << "row 1";
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f);
    EXPECT_EQ(Tobbin::get_instance(), hero);

    // Emptied so that the search below sees only the output of the third Init. A repeated binding
    // would show up as the stats' reinitializing message.
    console.Clear();
    hero->Init();
    EXPECT_EQ(console.Text().find("TobbinStats is being reinitialized."), std::string::npos) << "a second Init does nothing";
    hero->Exit();
}

// Damaged data: a hero stored without his stats or his health is not bound, with an error naming
// the missing part; healing or killing a hero without health raises the null reference.
TEST_F(HeroComponentTest, AHeroWithoutHisStatsOrHealthIsNotBoundAndSaysWhatIsMissing)
{
    // Two passes with a new hero each: the first lacks the stats, the second the health
    // controller.
    for (const bool withoutStats : {true, false})
    {
        Tobbin* hero = MakeHero({1.0f});
        if (withoutStats)
            hero->m_tobbinStats = nullptr;
        else
            hero->m_healthController = nullptr;
        ConsoleCapture console;
        hero->Init();
        EXPECT_NE(console.Text().find(withoutStats ? "} Tobbin cannot be initialized without his TobbinStats."
                                                   : "} Tobbin cannot be initialized without his HealthController."),
                  std::string::npos)
            << console.Text();
        EXPECT_FALSE(hero->get_initted());
        // The missing part must be noticed before the forms are bound, otherwise the first form's
        // hit box would already have an owner.
        EXPECT_EQ((*hero->m_tobbinAnimControllers)[0]->get_hitBox()->get_owner(), nullptr) << "no hit box is bound";
        hero->Exit();
        // Heal and StartDeath are tried only where health is missing. StartDeath must throw before
        // it marks the hero as dying.
        if (!withoutStats)
        {
            EXPECT_THROW(hero->Heal(1), ScriptThrownException);
            EXPECT_THROW(hero->StartDeath(), ScriptThrownException);
            EXPECT_FALSE(hero->get_isDying()) << "nothing changed before the error";
        }
        // Removed at once, so the second pass does not run beside the first hero.
        RevazErevav::Object::DestroyImmediate(hero->get_gameObject());
    }
}

TEST_F(HeroComponentTest, AHitOpensAWindowOfGameTimeThatAPauseProlongs)
{
    StartClock();
    Tobbin* hero = MakeHero();
    hero->Init();
    HealthController* health = hero->get_healthController();
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 3.0f) << "protected for the first 1.5 s";
    RunFrames(48);
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 2.0f);

    // 42 frames are 1.4 s, still inside the window. The 6 frames further down bring it to 48, or
    // 1.6 s. The hit refused in between must not restart the window, or the next one would come
    // only 0.2 s into a new window and fail.
    RunFrames(42);
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 2.0f) << "1.4 s after the hit";
    RunFrames(6);
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 1.0f) << "1.6 s after the hit";

    // 20 frames before the pause and 22 after it make 42, or 1.4 s of game time. Counted with the
    // 60 paused frames it would be 3.4 s, and the hit would wrongly land.
    RunFrames(20);
    Pause(true);
    RunFrames(60);
    Pause(false);
    RunFrames(22);
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 1.0f) << "1.4 s of game time around a two-second pause";
    hero->Exit();
}

TEST_F(HeroComponentTest, ABlowOfNoEnemyRaisesTheNullReferenceErrorAndHurtsNobody)
{
    Tobbin* hero = BoundHero();
    // The opening window is already over, so protection cannot be what keeps the health at 3.
    EXPECT_THROW(hero->TakeNpcDamage(nullptr, 1.0f), ScriptThrownException);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f);
    hero->Exit();
}

TEST_F(HeroComponentTest, ALethalHitStartsDeathOnceAndRevivalRestoresFullHealth)
{
    Tobbin* hero = BoundHero();
    ListenForDeaths();
    HealthController* health = hero->get_healthController();
    // Health goes 3, 2, 1, 0. The 48 frames after each hit let its window lapse, so the next one
    // counts.
    for (int hit = 0; hit < 3; ++hit)
    {
        hero->TakeDamage(1.0f);
        RunFrames(48);
    }
    EXPECT_EQ(health->get_currentHealth(), 0.0f);
    EXPECT_TRUE(hero->get_isDying());
    EXPECT_FALSE(hero->get_hitBox()->get_isEnabled()) << "the active form's hit box is off while dying";
    // The window of the lethal hit has lapsed too, so it is the dying state that must turn these
    // away. A plain hit, a directed hit and a direct StartDeath all leave the count at 1.
    hero->TakeDamage(1.0f);
    hero->TakeDamage(RevazErevav::Vector2(1.0f, 0.0f), 5.0f);
    hero->StartDeath();
    EXPECT_EQ(g_Deaths, 1);

    // Completing the death ends the dying state, refills health, opens a new protection window and
    // turns the hit box on again.
    hero->DeathComplete();
    EXPECT_FALSE(hero->get_isDying());
    EXPECT_EQ(health->get_currentHealth(), 3.0f);
    EXPECT_TRUE(hero->get_isTobbinInvulnerable()) << "revived into a new window";
    EXPECT_TRUE(hero->get_hitBox()->get_isEnabled());
    hero->Exit();
}

TEST_F(HeroComponentTest, AHeartPieceSetsTheMaximumFromTheStatsAndHealsToFull)
{
    Tobbin* hero = BoundHero();
    // Leaves 1 of 3 health, so that healing to full can be seen.
    hero->TakeDamage(2.0f);
    ASSERT_EQ(hero->get_healthController()->get_currentHealth(), 1.0f);
    ConsoleCapture console;
    // Another item raises the same event first, to show that the rule depends on the item's name.
    EventBus::get_instance()->Raise(ScriptNew<InventoryEvent>(Framework::Text("coin"), 0, 1, false));
    EXPECT_EQ(console.Text().find("Tobbin is setting max health"), std::string::npos);
    // The maximum is read from the stats for the current level, which is still 1. It therefore
    // stays 3 rather than rising by one, and health goes from 1 to 3.
    EventBus::get_instance()->Raise(ScriptNew<InventoryEvent>(Framework::Text("heartPiece"), 0, 1, false));
    EXPECT_NE(console.Text().find("Tobbin is setting max health to 3"), std::string::npos);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 3.0f);
    hero->Exit();
}

TEST_F(HeroComponentTest, TheMovementControllerStartsSizesItsBoxTurnsTheFormsIsToldOfHitsAndKilled)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f});
    // Set before Init, so the hero binds directly in his second form without a level-up.
    hero->get_stats()->set_level(2);
    RevazErevav::GameObject* movement = Object("Movement");
    movement->get_transform()->SetParent(hero->get_transform(), false);
    auto* machine = movement->AddComponent<StateWorks::StateKit::StateKitFSM>();
    movement->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(1.0f, 1.0f, 1.0f));
    auto* body = movement->AddComponent<RevazErevav::Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* box = movement->AddComponent<RigidbodySkinnedBoxController>();
    auto* mover = movement->AddComponent<HeroMover>();
    mover->m_characterController = box;
    hero->m_tobbinMovementController = mover;
    hero->Init();
    EXPECT_EQ(hero->get_movementController(), mover);
    EXPECT_TRUE(box->get_enabled()) << "started with the hero";
    EXPECT_TRUE(machine->get_enabled()) << "the movement machine runs once the hero is bound";
    // The collider was made 1 by 1, so these sizes can only come from the second form being
    // applied during Init.
    EXPECT_NEAR(box->get_width(), 0.8f, 1e-5f) << "form 2";
    EXPECT_NEAR(box->get_height(), 2.0f, 1e-5f);

    // The mirroring is applied when a frame runs, not by the setter, hence the RunFrame before
    // each check.
    mover->set_facingRight(false);
    RunFrame();
    // The forms hang under the hero's object here, so it is the one mirrored.
    RevazErevav::Transform* mirror = hero->get_transform();
    EXPECT_EQ(mirror->get_localScale(), Vector3(-1.0f, 1.0f, 1.0f)) << "facing left mirrors the forms";
    mover->set_facingRight(true);
    RunFrame();
    EXPECT_EQ(mirror->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));

    // Two frames have already run since Init. With these 46 that makes 48, or 1.6 s, past the
    // opening protection.
    RunFrames(46);
    hero->TakeDamage(RevazErevav::Vector2(3.0f, -1.0f), 1.0f);
    ASSERT_EQ(mover->hits.size(), 1u);
    // The direction passed in points towards the source, and the mover receives its negation: (3,
    // -1) becomes (-3, 1).
    EXPECT_EQ(mover->hits[0], RevazErevav::Vector2(-3.0f, 1.0f)) << "away from the source";
    hero->TakeDamage(RevazErevav::Vector2(3.0f, -1.0f), 1.0f);
    EXPECT_EQ(mover->hits.size(), 1u) << "nothing while protected";

    // The hero is still protected from the last hit. The window stops damage but not a direct
    // StartDeath.
    hero->StartDeath();
    EXPECT_FALSE(box->get_enabled()) << "killed";
    hero->Exit();
}

TEST_F(HeroComponentTest, AHeroHeldStillIsNeitherHurtNorKnockedBackUntilHandedBack)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f});
    RevazErevav::Transform* rings = Object("Rings")->get_transform();
    HeroMover* mover = HeroWithRings(hero, rings, nullptr);
    hero->Init();
    RunFrames(48);
    HealthController* health = hero->get_healthController();

    // Two holds under different keys, as a conversation and a level script take him.
    mover->InputActive(Framework::Text("dialogueManagerStopInput"), false);
    // Each key is a hold of its own, and the hero counts as held while at least one remains.
    mover->InputActive(Framework::Text("__dialogueInputKey"), false);
    EXPECT_TRUE(hero->get_isTobbinInvulnerable());
    hero->TakeDamage(RevazErevav::Vector2(3.0f, 0.0f), 1.0f);
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 3.0f) << "a turret's shot on a hero in a conversation";
    EXPECT_TRUE(mover->hits.empty()) << "no knock-back either";

    // Releasing one key must not end the hold that the other still has.
    mover->InputActive(Framework::Text("dialogueManagerStopInput"), true);
    hero->TakeDamage(1.0f);
    EXPECT_EQ(health->get_currentHealth(), 3.0f) << "still held by the other key";
    mover->InputActive(Framework::Text("__dialogueInputKey"), true);
    // Lands directly after the release, so the hits refused during the hold cannot have opened a
    // protection window.
    hero->TakeDamage(RevazErevav::Vector2(3.0f, 0.0f), 1.0f);
    EXPECT_EQ(health->get_currentHealth(), 2.0f) << "given back to the player";
    EXPECT_EQ(mover->hits.size(), 1u);
    hero->Exit();
}

TEST_F(HeroComponentTest, EveryContactReactingObjectTheEnginesControllerRunsIntoIsTold)
{
    // Init is not called here: contacts are reported even for an unbound hero.
    Tobbin* hero = MakeHero();
    RevazErevav::GameObject* wall = Object("Wall");
    wall->get_transform()->set_position(Vector3(2.0f, 0.0f, 0.0f));
    wall->AddComponent<RevazErevav::BoxCollider>();
    auto* first = wall->AddComponent<TouchProbe>();
    // Two probes on one object check that the contact reaches both components, not just the first
    // one found.
    auto* second = wall->AddComponent<TouchProbe>();
    auto* controller = hero->get_gameObject()->AddComponent<RevazErevav::CharacterController>();
    RunFrame();
    // The default box is 1 wide and centred at x 2, so its near face is at 1.5 and a move of 3
    // runs into it.
    controller->Move(Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_EQ(first->touchedBy.size(), 1u);
    EXPECT_EQ(first->touchedBy[0], hero->get_gameObject());
    EXPECT_EQ(second->touchedBy.size(), 1u);
}

TEST_F(HeroComponentTest, ABiggerFormGoesOnWithTheClipWhereTheSmallerLeftIt)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f});
    // Both forms share this art as their prefab, so whichever form is showing reports "walk" at
    // 0.25.
    auto* art = Object("Art")->AddComponent<ClipArt>();
    for (TobbinAnimationController* form : *hero->m_tobbinAnimControllers)
        form->m_characterAnimationPrefab = art;
    hero->get_stats()->set_maxLevel(2);
    hero->Init();
    hero->get_stats()->LevelUp();
    // The getter's result is turned back into its script object, then viewed as CvAnim. The
    // static_cast holds because the forms were given ClipArt.
    auto* bigger = static_cast<ClipArt*>(FrameworkViewAs<CvAnim>(FrameworkObjectOf(hero->get_characterAnimation())));
    ASSERT_NE(bigger, nullptr);
    // LevelUp reads the clip and time from the first form's art and passes both to the second
    // form's, whose probe recorded them.
    EXPECT_EQ(Framework::Utf8(bigger->Probe()->continuedClip), "walk");
    EXPECT_EQ(bigger->Probe()->continuedAt, 0.25f);
    hero->Exit();
}

TEST_F(HeroComponentTest, AFormChangeRecentresTheSpongeRingsOnTheHerosControllerKeepingTheirDepth)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f});
    RevazErevav::Transform* rings = Object("Rings")->get_transform();
    HeroMover* mover = HeroWithRings(hero, rings, nullptr);
    hero->Init();
    hero->get_stats()->LevelUp();
    // Read after LevelUp, because resizing the box for the new form may move its centre.
    const RevazErevav::Vector2 centre = mover->m_characterController->get_position();
    EXPECT_EQ(RevazErevav::Vector2(rings->get_position().x, rings->get_position().y), centre);
    // Only x and y follow the controller. Copying its whole position would lose the -2.
    EXPECT_EQ(rings->get_localPosition().z, -2.0f);
    hero->Exit();
}

// Under a parent of its own depth the rings keep their depth within it, not in the world.
TEST_F(HeroComponentTest, RecentredRingsUnderAParentKeepTheirLocalDepth)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f});
    RevazErevav::Transform* parent = Object("Effects")->get_transform();
    // An offset on all three axes makes local and world positions differ, so a mix-up of the two
    // would show.
    parent->set_position(Vector3(-1.0f, 2.0f, 3.0f));
    RevazErevav::Transform* rings = Object("Rings")->get_transform();
    HeroMover* mover = HeroWithRings(hero, rings, parent);
    hero->Init();
    hero->get_stats()->LevelUp();
    const RevazErevav::Vector2 centre = mover->m_characterController->get_position();
    EXPECT_EQ(RevazErevav::Vector2(rings->get_position().x, rings->get_position().y), centre);
    // Local position is world position minus the parent's: x - (-1) and y - 2. A centre of (3, 4)
    // would give (4, 2, -2).
    EXPECT_EQ(rings->get_localPosition(), Vector3(centre.x + 1.0f, centre.y - 2.0f, -2.0f));
    // The parent's depth of 3 plus the local -2.
    EXPECT_FLOAT_EQ(rings->get_position().z, 1.0f);
    hero->Exit();
}

TEST_F(HeroComponentTest, TheLevelsFormIsTheOneActiveAndSizesItsFeetAndOffset)
{
    StartClock();
    Tobbin* hero = MakeHero({1.0f, 2.0f, 3.0f});
    HeroMover* mover = GiveMover(hero);
    hero->get_stats()->set_level(2);
    hero->get_stats()->set_maxLevel(3);
    hero->Init();
    TobbinAnimationController* active = hero->get_animationController();
    // Levels count from 1 and the array from 0, so level 2 is index 1.
    ASSERT_EQ(active, (*hero->m_tobbinAnimControllers)[1]);
    for (int32_t i = 0; i < 3; ++i)
    {
        TobbinAnimationController* form = (*hero->m_tobbinAnimControllers)[i];
        EXPECT_EQ(form->get_enabled(), i == 1) << "form " << i + 1;
        EXPECT_EQ(form->get_hitBox()->get_isEnabled(), i == 1) << "form " << i + 1;
        EXPECT_EQ(form->get_hitBox()->get_gameObject()->get_layer(), TobbinLayers::_friendlyHitBoxes);
    }
    // The feet box is as wide as the form, 0.8. With its centre at -0.67 and half its height at
    // 0.33, its underside lies at -1, the bottom of a form 2 high.
    EXPECT_EQ(active->m_feetCollider->get_size(), Vector3(0.8f, 0.66f, 100.0f));
    EXPECT_NEAR(active->m_feetCollider->get_center().y, -0.67f, 1e-5);
    // Minus half the form's height: 2 high gives -1.
    EXPECT_FLOAT_EQ(hero->offset->get_localPosition().y, -1.0f);
    EXPECT_FLOAT_EQ(mover->m_characterController->get_height(), 2.0f);
    EXPECT_FLOAT_EQ(mover->m_characterController->get_width(), 0.8f);
    EXPECT_EQ(hero->get_hitBox(), active->get_hitBox());
    // The list holds the hit boxes of sleeping forms too, in form order, while get_hitBox gives
    // just the active one.
    ASSERT_EQ(hero->get_allHitBoxes()->GetLength(), 3);
    EXPECT_EQ((*hero->get_allHitBoxes())[2], (*hero->m_tobbinAnimControllers)[2]->get_hitBox());

    hero->get_stats()->LevelUp();
    EXPECT_EQ(hero->get_animationController(), (*hero->m_tobbinAnimControllers)[2]) << "no ceiling: it fits";
    EXPECT_EQ(hero->get_healthController()->get_maxHealth(), 5.0f) << "row 3";
    hero->Exit();
}

// A form is sized to the hero's controller: with a link of that chain gone, growing into the next
// form warns which link is missing and leaves that form asleep and the sizes as they were.
TEST_F(HeroComponentTest, AFormSwitchWithoutTheHerosControllerWarnsAndChangesNothing)
{
    // One way of breaking the chain from hero to controller, with the warning it must produce.
    struct Case
    {
        bool keepMover;
        const char* warning;
    };
    const Case cases[] = {
        {false, " TobbinAnimationController cannot find Tobbin.Tobbin.instance.tobbinMovementController is null."},
        {true, " TobbinAnimationController cannot find Tobbin.Tobbin.instance.tobbinMovementController.controller is null."},
    };
    StartClock();
    for (const Case& c : cases)
    {
        Tobbin* hero = MakeHero({1.0f, 2.0f});
        HeroMover* mover = GiveMover(hero);
        hero->get_stats()->set_maxLevel(2);
        hero->Init();
        // Kept in a local because the mover's link to it may be cut below. It is still needed for
        // the size check and for the repair.
        BaseController* controller = mover->m_characterController;
        if (c.keepMover)
            mover->m_characterController = nullptr;
        else
            hero->m_tobbinMovementController = nullptr;
        ConsoleCapture console;
        // The chain was whole during Init, so the first form's sizes are in place before this
        // switch fails.
        hero->get_stats()->LevelUp();
        EXPECT_NE(console.Text().find(c.warning), std::string::npos) << console.Text();
        TobbinAnimationController* bigger = (*hero->m_tobbinAnimControllers)[1];
        EXPECT_FALSE(bigger->get_enabled()) << c.warning;
        EXPECT_FALSE(bigger->get_hitBox()->get_isEnabled()) << c.warning;
        // The size the feet box had before any form was applied to it, so the refused form was not
        // even partly set up.
        EXPECT_EQ(bigger->m_feetCollider->get_size(), Vector3(1.0f, 1.0f, 1.0f)) << c.warning;
        // Still half the first form's height of 1.
        EXPECT_FLOAT_EQ(hero->offset->get_localPosition().y, -0.5f) << c.warning;
        EXPECT_FLOAT_EQ(controller->get_height(), 1.0f) << c.warning;
        // Both links are put back, whichever was cut, so Exit runs on a complete hero.
        mover->m_characterController = controller;
        hero->m_tobbinMovementController = mover;
        hero->Exit();
        // The hero object is not destroyed between passes, so the static instance is cleared to
        // let the next hero take its place.
        Tobbin::m_instance = nullptr;
    }
}
}

// Left empty because the recorded hits are plain test data, not fields declared to the script
// layer.
SCRIPT_MEMBERS(hero_tests::HeroMover)
{
}

SCRIPT_MEMBERS(hero_tests::TouchProbe)
{
}

SCRIPT_MEMBERS(hero_tests::ClipProbe)
{
}

// The probe pointer is not declared as a script field; Probe creates it when it is first asked
// for.
SCRIPT_MEMBERS(hero_tests::ClipArt)
{
}
