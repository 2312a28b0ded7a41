// The enemy action base and the basic actions, in the enemy's own machine: the actions are
// written into a state's action data as scene data holds them and loaded by the machine when it
// starts. The pause rule (the game's pause and the sleep off screen), the hero helpers, waits on
// the game clock, the death state, damage and the part switches, the collider switch, facing, the
// art's turn and the glide to a world position.
#include <cmath>
#include <limits>

#include "Game/Characters/AttackCollider.h"
#include "Game/Characters/actions/ControlActions.h"
#include "Game/Enemies/NpcAnimationActions.h"
#include "Game/Enemies/NpcFacingActions.h"
#include "Game/Enemies/NpcLifeActions.h"
#include "Game/Enemies/NpcMovementActions.h"
#include "Game/Enemies/NpcWaitActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/StateActions/ActionLibrary.h"
#include "Runtime/core/tags/TagManager.h"
#include "Tests/Game/Enemies/ClipArt.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace npc_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using Strings = std::vector<std::string>;
using enemy_fixture::g_Events;

// Adds short builders for actions and parameters to the shared enemy fixture. What they build is a
// template: the machine loads its own copies from it, and those are what the tests must look at.
class NpcActionTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // A machine vector left as None by its author.
    static FsmVector2* NoneParameter()
    {
        // The object exists but is bound to no variable, so a check for null alone would take it
        // for a usable target.
        auto* none = ScriptNew<FsmVector2>();
        none->useVariable = true;
        return none;
    }

    // Builds a wait on a constant number of seconds. With preserve set, the time already waited
    // survives leaving the state; without it each visit starts over.
    static NpcWaitAction* Wait(float seconds, bool preserve = false)
    {
        auto* wait = ScriptNew<NpcWaitAction>();
        wait->m_waitSeconds = FsmFloat::op_Implicit(seconds);
        wait->preserveTimeUntilCompleted = preserve;
        return wait;
    }
};

TEST_F(NpcActionTest, TheHeroHelpersCountEqualPositionsAndExactDistances)
{
    Npc* npc = EnemyRunning({ScriptNew<NpcGetHitAction>()});
    // The action handed to EnemyRunning is only the template. The running one is fetched from the
    // state by type, and reading the template instead would show nothing of what happened.
    auto* action = Loaded<NpcAction>(npc, "idle");
    EXPECT_EQ(action->get_parent(), npc);
    EXPECT_EQ(action->get_animations(), npc->animationController);

    // The enemy stands at (2, -0.5), so this puts the hero straight above it: no difference in x,
    // 5 in y, and a squared distance of exactly 25.
    HeroAt(2.0f, 4.5f);
    GiveController(npc);
    // Starts from the opposite side, so that the facing seen after the call was really set by it.
    action->set_facingRight(false);
    action->FaceTobbin();
    EXPECT_TRUE(action->get_facingRight()) << "level in x faces right";
    EXPECT_TRUE(action->get_tobbinIsRight());
    EXPECT_TRUE(action->get_tobbinIsLeft());
    // The limit is compared with the square of the distance and is inclusive: 25 passes for a
    // distance of 5, while 24.99 does not.
    EXPECT_TRUE(action->WithinSquaredDistanceToPlayer(25.0f, false)) << "exactly 5 away";
    EXPECT_FALSE(action->WithinSquaredDistanceToPlayer(24.99f, false));
    EXPECT_TRUE(action->CanSeePlayer());

    auto* wall = Object("Wall");
    wall->set_layer(TobbinLayers::_terrain);
    wall->get_transform()->set_position(Vector3(2.0f, 2.0f, 0.0f));
    // The box covers x 0 to 4 and y 1.75 to 2.25, right across the vertical line from the enemy at
    // y -0.5 to the hero at y 4.5.
    wall->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(4.0f, 0.5f, 1.0f));
    // A frame passes after each change to the wall, so that the sight check meets the wall as it
    // now is.
    RunFrame();
    EXPECT_FALSE(action->CanSeePlayer()) << "terrain between them";
    EXPECT_TRUE(action->WithinSquaredDistanceToPlayer(25.0f, false));
    // The last argument adds the need for a free line of sight. The distance is the same as in the
    // line before, so only the wall makes the answer differ.
    EXPECT_FALSE(action->WithinSquaredDistanceToPlayer(25.0f, true));
    wall->set_layer(TobbinLayers::_enemyHitBoxes);
    RunFrame();
    EXPECT_TRUE(action->CanSeePlayer()) << "an enemy-side collider hides nothing";
}

TEST_F(NpcActionTest, WhileTheGameIsPausedTheControllerIsOffAndTheWaitStandsStill)
{
    Npc* npc = EnemyRunning({Wait(1.0f)});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    auto* wait = Loaded<NpcWaitAction>(npc, "idle");
    // A frame is a thirtieth of a second here, so 15 frames use up about half of the one-second
    // wait and leave it running.
    RunFrames(15);
    EXPECT_TRUE(Active(wait));
    Pause(true);
    // 300 frames are ten seconds, far more than the half second left. A wait that counted the
    // pause would be over by now.
    RunFrames(300);
    EXPECT_FALSE(controller->get_enabled()) << "the controller is off while paused";
    EXPECT_TRUE(Active(wait)) << "ten seconds of pause do not count";
    Pause(false);
    // The controller comes back during a frame and not in the call that ends the pause, so one
    // frame must run before the check.
    RunFrame();
    EXPECT_TRUE(controller->get_enabled());
    // About 15 frames should be enough. The limit of 40 turns a wait that never ends into a failed
    // check instead of an endless loop.
    for (int frame = 0; frame < 40 && Active(wait); ++frame)
        RunFrame();
    EXPECT_FALSE(Active(wait));
    EXPECT_FLOAT_EQ(wait->get_elapsedTime(), 0.0f) << "a completed wait starts again from 0";
}

// An enemy whose controller sleeps off screen stops (controller off, no frame work) in the frame its
// art has left the game camera's view and wakes in the frame any part of it is back.
TEST_F(NpcActionTest, AnEnemyThatSleepsOffScreenStopsOutOfViewAndWakesWhenAPartIsBack)
{
    // The rig finds its camera by the built-in tag (the registries are reset again after the test),
    // and the camera draws on a recording device.
    struct BuiltInTags
    {
        // Reset on the way in as well as out. The destructor also runs when the ASSERT below
        // leaves the test early, so later tests do not inherit the changed tags.
        BuiltInTags() { TagManager::ResetDefaults(); }
        ~BuiltInTags() { TagManager::ResetDefaults(); }
    } tags;
    ScopedRecordingGfxDevice device;
    MakeLevel();
    MakeCameraRig();
    // The wait is far longer than the test, so it cannot complete and fall back to 0. Its elapsed
    // time therefore shows for each frame whether the enemy's actions ran.
    Npc* npc = MakeEnemy<Npc, NpcCharacterControllerMovementController>(
        "Beetle(Clone)", true, [](Fsm* machine) { StoreActions(machine, "idle", {Wait(100.0f)}); });
    RevazErevav::GameObject* root = npc->get_gameObject();
    root->AddComponent<RevazErevav::BoxCollider>();
    auto* rigidbody = root->AddComponent<RevazErevav::Rigidbody>();
    // Without gravity and as a kinematic body the enemy stays where the test puts it, so only the
    // chosen place decides whether it is in view.
    rigidbody->set_useGravity(false);
    rigidbody->set_isKinematic(true);
    auto* controller = root->AddComponent<RigidbodySkinnedBoxController>();
    // The cast relies on the movement controller type named in MakeEnemy above. The flag is set
    // before OnInit, so the enemy has it from its start.
    static_cast<NpcCharacterControllerMovementController*>(npc->get_movementController())->m_sleepWhenOffScreen = true;
    npc->animationController->get_gameObject()->AddComponent<RevazErevav::MeshRenderer>();
    npc->OnInit(nullptr);
    auto* wait = Loaded<NpcWaitAction>(npc, "idle");
    RunFrames(2);
    ASSERT_TRUE(controller->get_enabled());
    const float awake = wait->get_elapsedTime();
    EXPECT_GT(awake, 0.0f);

    // The view reaches x 8; the art's renderer, without a mesh, is a point at the enemy's place.
    const std::pair<float, bool> places[] = {{8.1f, false}, {7.9f, true}, {-9.0f, false}, {0.0f, true}};
    for (const auto& [x, seen] : places)
    {
        root->get_transform()->set_position(Vector3(x, 0.0f, 0.0f));
        // Read anew for each place, since the time must stand still in a frame out of view and
        // grow in the very frame the enemy is seen again. One frame per place leaves no room for a
        // late reaction.
        const float before = wait->get_elapsedTime();
        RunFrame();
        EXPECT_EQ(controller->get_enabled(), seen) << "at x " << x;
        EXPECT_EQ(wait->get_elapsedTime() > before, seen) << "at x " << x;
    }
}

TEST_F(NpcActionTest, APreservingWaitResumesWithTheTimeItHadLeft)
{
    Npc* npc = EnemyRunning({Wait(1.0f, true)});
    auto* wait = Loaded<NpcWaitAction>(npc, "idle");
    // 0.6 s is 18 frames, but the sum of the float deltas can end a hair below it. Without the
    // small tolerance the loop could run a 19th frame.
    while (wait->get_elapsedTime() < 0.6f - 1e-4f)
        RunFrame();
    EXPECT_NEAR(wait->get_elapsedTime(), 0.6f, 1e-4f);
    // Leaves the waiting state and comes back to it without a frame in between, so any change in
    // the elapsed time comes from the exit or the entry.
    Enter(npc, "getHit");
    Enter(npc, "idle");
    EXPECT_NEAR(wait->get_elapsedTime(), 0.6f, 1e-4f) << "kept through the visit elsewhere";
    int frames = 0;
    while (Active(wait) && frames < 40)
    {
        RunFrame();
        ++frames;
    }
    // 0.4 s left is twelve frames; the game clock's deltas are differences of the engine's float time,
    // which after earlier tests of the same run can leave a few ten-thousandths of it for one more frame.
    EXPECT_GE(frames, 12) << "0.4 s left";
    EXPECT_LE(frames, 13) << "0.4 s left";
}

TEST_F(NpcActionTest, TheDeathStateLastsAtLeastItsMinimumAndCompletesOnce)
{
    MakeLevel();
    MakeCamera();
    auto* death = ScriptNew<NpcDeathAction>();
    death->m_deathAnimClipName = FsmString::op_Implicit(Framework::Text("die"));
    Npc* npc = EnemyWith({}, {}, {death});
    npc->m_alwaysRespawn = true;
    npc->OnInit(nullptr);
    npc->StartDeath(false);
    auto* loaded = Loaded<NpcDeathAction>(npc, "dead");
    // Taken directly after StartDeath, before a frame moves the game clock, so it equals the time
    // at which the death state was entered.
    const float start = GameTime::get_gameTime();
    EXPECT_FLOAT_EQ(loaded->get_endTime(), start + NpcDeathAction::_minDeathTime) << "a clip shorter than the minimum";
    while (!npc->get_completelyDead() && GameTime::get_gameTime() < start + 1.0f)
        RunFrame();
    EXPECT_TRUE(npc->get_completelyDead());
    EXPECT_GE(GameTime::get_gameTime(), start + NpcDeathAction::_minDeathTime);
    // The allowance is just over one frame of 0.0333 s: the death may complete in the first frame
    // at or past its end time, but not a frame later.
    EXPECT_LT(GameTime::get_gameTime(), start + NpcDeathAction::_minDeathTime + 0.034f);
    const float dead = npc->get_completelyDeadGameTime();
    // A second completion would stamp a new time, so the unchanged value after five more frames
    // shows that there was none.
    RunFrames(5);
    EXPECT_FLOAT_EQ(npc->get_completelyDeadGameTime(), dead) << "completed once";
}

TEST_F(NpcActionTest, ADeathStateWithATransitionCompletesOnLeavingAndANaNClipKeepsTheMinimum)
{
    MakeLevel();
    MakeCamera();
    auto* death = ScriptNew<NpcDeathAction>();
    death->m_deathAnimClipName = FsmString::op_Implicit(Framework::Text("die"));
    Npc* npc = EnemyWith({}, {}, {death});
    // The end of the death state depends on the clip's length. Any sum or comparison with NaN
    // gives no usable end time, so the minimum has to take over.
    enemy_clip_art::GiveClipArt(npc, std::numeric_limits<float>::quiet_NaN());
    // The death state moves on to "idle" when its actions have finished.
    FsmState* dead = MachineOf(npc)->GetState(Framework::Text("dead"));
    auto* onward = ScriptNew<FsmTransition>();
    onward->fsmEvent = FsmEvent::get_Finished();
    onward->toState = Framework::Text("idle");
    // The new array replaces the state's transitions, leaving the finished event as its one way
    // on. It is set before OnInit, ahead of the machine's start.
    dead->transitions = ScriptNewArray<FsmTransition*>(1);
    (*dead->transitions)[0] = onward;
    npc->m_alwaysRespawn = true;
    npc->OnInit(nullptr);
    npc->StartDeath(false);
    auto* loaded = Loaded<NpcDeathAction>(npc, "dead");
    const float start = GameTime::get_gameTime();
    EXPECT_FLOAT_EQ(loaded->get_endTime(), start + NpcDeathAction::_minDeathTime) << "a clip of no known length";
    while (!npc->get_completelyDead() && GameTime::get_gameTime() < start + 1.0f)
        RunFrame();
    // Here the machine leaves the death state as soon as its action finishes, so the enemy must be
    // completely dead by then although the state gets no further frames.
    EXPECT_TRUE(npc->get_completelyDead());
    EXPECT_GE(GameTime::get_gameTime(), start + NpcDeathAction::_minDeathTime);
    EXPECT_NE(State(npc), "dead") << "completed by leaving the state";
}

TEST_F(NpcActionTest, DamageTakesOnePointFromTheHeroAndKillsAtZero)
{
    HeroAt(-4.0f, -0.5f);
    MakeLevel();
    // The damage sits in the starting state, so OnInit alone deals the first hit: the enemy goes
    // from 2 points to 1 and is knocked back into getHit.
    Npc* npc = EnemyWith({ScriptNew<DamageNpcAction>()});
    npc->OnInit(nullptr);
    EXPECT_FLOAT_EQ(npc->get_healthController()->get_currentHealth(), 1.0f) << "one point, not two";
    EXPECT_EQ(g_Events, Strings{"EnemyHitEvent Beetle"});
    EXPECT_EQ(State(npc), "getHit") << "the knock-back of a living enemy";
    // Entering idle again runs the action a second time and takes the last point, from 1 to 0.
    Enter(npc, "idle");
    EXPECT_TRUE(npc->get_isDying()) << "the second point kills";
    // The list holds the events of both hits in order. The killing blow is still reported as a hit
    // first, then as the hero's kill, then as the enemy's death.
    EXPECT_EQ(g_Events, (Strings{"EnemyHitEvent Beetle", "EnemyHitEvent Beetle",
                                 "TobbinKilledEnemyEvent Beetle after 2 coins", "EnemyDiedEvent Beetle"}));
    EXPECT_EQ(State(npc), "dead");
}

TEST_F(NpcActionTest, SwitchesRememberThePartsAndPutThemBackOnlyWhenAsked)
{
    // This is the one switch here that is asked to undo itself. The attack switch next to it is
    // left without resetOnExit, so leaving the state shows both outcomes side by side.
    auto* hitbox = ScriptNew<NpcEnableHitboxAction>();
    hitbox->enable = false;
    hitbox->resetOnExit = true;
    auto* attack = ScriptNew<NpcEnableAttackAction>();
    attack->enable = false;
    auto* harmless = ScriptNew<NpcDisableAttack>();
    auto* bounce = ScriptNew<NpcBounceableAction>();
    bounce->m_setBounceable = FsmBool::op_Implicit(false);
    auto* spiky = ScriptNew<NpcSetSpikey>();
    Npc* npc = EnemyRunning({hitbox, attack, harmless, bounce, spiky});
    EXPECT_FALSE(npc->get_hitBox()->get_isEnabled());
    EXPECT_FALSE(npc->combatController->get_isEnabled());
    EXPECT_TRUE(npc->get_movementController()->get_isSpawning());
    EXPECT_FALSE(npc->get_isBounceable());
    EXPECT_TRUE(npc->get_characterSheet()->spikey) << "on the sheet the id shares";

    // Leaving idle is what triggers the undoing; getHit holds no switches of its own that could
    // change the parts again.
    Enter(npc, "getHit");
    EXPECT_TRUE(npc->get_hitBox()->get_isEnabled()) << "put back on exit";
    EXPECT_FALSE(npc->combatController->get_isEnabled()) << "left as set without resetOnExit";
    EXPECT_FALSE(npc->get_movementController()->get_isSpawning()) << "always undone";
    // The sheet is shared by every enemy of the same id and outlives this one, so the flag is put
    // back by hand. Otherwise later tests would meet a spiky enemy.
    npc->get_characterSheet()->spikey = false;
}

TEST_F(NpcActionTest, AnAttackColliderGoesOnTheFirstDescendantOfTheNameDepthFirst)
{
    MakeLevel();
    auto* add = ScriptNew<NpcAddAttackColliderAction>();
    add->transformName = Framework::Text("Claw");
    Npc* npc = EnemyWith({add});
    // Two objects share the name. Despite its variable's name, outer lies deeper, inside the art,
    // while inner hangs directly on the root as a later sibling of the art. A search level by
    // level would find inner first.
    RevazErevav::GameObject* outer = Object("Claw");
    RevazErevav::GameObject* inner = Object("Claw");
    outer->get_transform()->SetParent(npc->animationController->get_transform(), false);
    inner->get_transform()->SetParent(npc->get_transform(), false);
    // Both claws are in place before this call, because the action looks for the name when the
    // starting state is entered.
    npc->OnInit(nullptr);
    auto* collider = outer->GetComponent<AttackCollider>();
    ASSERT_NE(collider, nullptr) << "inside the art, the first child, before the later sibling";
    EXPECT_FALSE(collider->m_friendly);
    EXPECT_EQ(collider->m_damageAmount, 1);
    EXPECT_EQ(inner->GetComponent<AttackCollider>(), nullptr);
}

TEST_F(NpcActionTest, TheArtTurnsByExactlyItsAmountAndStopsWhilePaused)
{
    auto* rotate = ScriptNew<NpcRotateArtAction>();
    rotate->m_rotateTimeInSeconds = FsmFloat::op_Implicit(1.0f);
    rotate->m_rotateAmountInDegrees = FsmFloat::op_Implicit(90.0f);
    Npc* npc = EnemyRunning({rotate});
    auto* loaded = Loaded<NpcRotateArtAction>(npc, "idle");
    RevazErevav::Transform* art = npc->get_characterAnimation()->get_transform();
    // At 90 degrees a second a frame of 0.07 s turns the art by 6.3 degrees, so seven frames reach
    // about 44 and leave the turn half done.
    RunFrames(7, 0.07);
    Pause(true);
    const float during = loaded->get_elapsedRotation();
    RunFrames(20, 0.07);
    EXPECT_FLOAT_EQ(loaded->get_elapsedRotation(), during) << "the pause stops the turn";
    Pause(false);
    for (int frame = 0; frame < 40 && Active(loaded); ++frame)
        RunFrame(0.07);
    EXPECT_FALSE(Active(loaded));
    // The steps do not divide 90 evenly: 14 of them make 88.2 degrees and a full 15th would reach
    // 94.5. The last step must be cut to what is left for the art to end on 90.
    EXPECT_NEAR(art->get_eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(loaded->get_elapsedRotation(), 90.0f);
}

TEST_F(NpcActionTest, FacingActionsTurnTheRootOrTheFlag)
{
    HeroAt(-4.0f, -0.5f);
    Npc* npc = EnemyRunning({}, {ScriptNew<NewNpcFaceTobbinAction>()});
    Enter(npc, "getHit");
    EXPECT_LT(npc->get_transform()->get_right().x, -0.99f) << "half-turned toward the hero on the left";
    // Entered a second time with nothing moved. An action that turned the root without looking at
    // its facing first would send it back to the right.
    Enter(npc, "getHit");
    EXPECT_LT(npc->get_transform()->get_right().x, -0.99f) << "already facing it";

    // The hero now shares the enemy's x of 2, so there is no side to turn to, and the root, set to
    // the right again, must stay as it is.
    Tobbin::get_instance()->get_transform()->set_position(Vector3(2.0f, 5.0f, 0.0f));
    npc->get_transform()->set_right(Vector3(1.0f, 0.0f, 0.0f));
    Enter(npc, "getHit");
    EXPECT_GT(npc->get_transform()->get_right().x, 0.99f) << "straight above: no turn";
}

TEST_F(NpcActionTest, TheGlideStopsOnceWithinItsStepOfTheTarget)
{
    auto* go = ScriptNew<NpcGoToWorldPosition>();
    go->m_speed = FsmFloat::op_Implicit(2.0f);
    go->m_targetWorldPosition = FsmVector2::op_Implicit(Vector2(4.0f, -0.5f));
    auto* idle = ScriptNew<NpcGoToWorldPosition>();
    idle->m_speed = FsmFloat::op_Implicit(0.0f);
    MakeLevel();
    Npc* npc = EnemyWith({go}, {idle});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    // Makes a physics step as long as the frames run below, so each frame moves the enemy by one
    // step of 2/60, about 0.033. The bounds at the end count on that.
    m_Time->SetFixedTimestep(1.0f / 60.0f);
    npc->OnInit(nullptr);
    auto* loaded = Loaded<NpcGoToWorldPosition>(npc, "idle");
    RunFrame(1.0 / 60.0);
    // While it glides; once it stops, the animation controller turns the art back to the side the
    // movement controller faces.
    EXPECT_GT(npc->animationController->get_transform()->get_localScale().x, 0.0f) << "facing the target";
    // The way is 2 units at a speed of 2, so the glide needs a little under 60 frames. The limit
    // only guards against one that never stops.
    for (int frame = 1; frame < 200 && Active(loaded); ++frame)
        RunFrame(1.0 / 60.0);
    EXPECT_FALSE(Active(loaded));
    EXPECT_EQ(controller->get_velocity(), Vector2(0.0f, 0.0f));
    // The enemy stops short of the target by design. The root of 4/60 is 0.2582, the farthest it
    // may be when it stops.
    const float left = (controller->get_position() - Vector2(4.0f, -0.5f)).get_magnitude();
    EXPECT_LE(left, 0.2582f) << "the squared distance at most 4/60";
    // One step earlier it was still outside 0.2582, and a step covers 2/60, so at least about
    // 0.225 must be left. A smaller rest would mean that it glided on after coming within reach.
    EXPECT_GT(left, 0.2582f - 2.0f / 60.0f - 1e-4f) << "stopped at the first step inside";

    Enter(npc, "getHit");
    EXPECT_FALSE(Active(Loaded<NpcGoToWorldPosition>(npc, "getHit"))) << "no speed: done at once, no warning";
}

TEST_F(NpcActionTest, RemovingAColliderSwitchesOffTheFirstInTheMachinesHierarchyAndFinishes)
{
    Npc* npc = EnemyRunning({}, {ScriptNew<RemoveColliderAction>()});
    Enter(npc, "getHit");
    EXPECT_TRUE(Loaded<RemoveColliderAction>(npc, "getHit")->get_Finished()) << "finishes without any collider";

    // Back to idle first, so that the next entry to getHit runs the action anew with the colliders
    // present.
    Enter(npc, "idle");
    // The colliders hang below the movement controller's object. First is parented before Second,
    // and this order among the children decides which box is found.
    RevazErevav::Transform* owner = npc->get_movementController()->get_transform();
    RevazErevav::GameObject* first = Object("First");
    first->get_transform()->SetParent(owner, false);
    auto* firstBox = first->AddComponent<RevazErevav::BoxCollider>();
    RevazErevav::GameObject* second = Object("Second");
    second->get_transform()->SetParent(owner, false);
    auto* secondBox = second->AddComponent<RevazErevav::BoxCollider>();
    Enter(npc, "getHit");
    EXPECT_FALSE(firstBox->get_enabled());
    EXPECT_TRUE(secondBox->get_enabled()) << "only the first";
    EXPECT_TRUE(Loaded<RemoveColliderAction>(npc, "getHit")->get_Finished());
}

TEST_F(NpcActionTest, TheGenericWaitKeepsItsTimeAcrossVisitsOnlyWhenAsked)
{
    for (bool preserve : {true, false})
    {
        auto* wait = ScriptNew<GenericWaitAction>();
        wait->m_waitSeconds = FsmFloat::op_Implicit(2.0f);
        wait->preserveTimeUntilCompleted = preserve;
        Npc* npc = EnemyRunning({wait});
        auto* loaded = Loaded<GenericWaitAction>(npc, "idle");
        // Runs 45 frames, 1.5 of the 2 seconds, with the same small tolerance for float sums as
        // above.
        while (loaded->get_elapsedTime() < 1.5f - 1e-4f)
            RunFrame();
        Enter(npc, "getHit");
        // From here a preserving wait has 0.5 s left, 15 frames, and the other one starts again
        // with 2 s, 60 frames.
        Enter(npc, "idle");
        int frames = 0;
        for (; Active(loaded) && frames < 100; ++frames)
            RunFrame();
        EXPECT_NEAR(frames, preserve ? 15 : 60, 1) << "preserving " << preserve << ": 0.5 s or 2 s of frames";
        // The next round builds its own enemy, so this one is removed to keep the two from running
        // together.
        npc->DestroyNpc();
    }
}

TEST_F(NpcActionTest, AGenericWaitOfNaNSecondsEndsAtOnceAsAnUnsetOneDoes)
{
    auto* wait = ScriptNew<GenericWaitAction>();
    // No elapsed time compares as greater than or equal to NaN, so a wait that simply counted
    // toward it would never end.
    wait->m_waitSeconds = FsmFloat::op_Implicit(std::nanf(""));
    Npc* npc = EnemyRunning({wait});
    // No frame has run since the start, so the wait must have ended on entry.
    EXPECT_FALSE(Active(Loaded<GenericWaitAction>(npc, "idle")));
}

TEST_F(NpcActionTest, TheRangeWaitEndsWithTheHeroExactlyAtTheDistance)
{
    // The hero is 6 above the enemy, a square of 36 against the limit of 25. At y 4.5 below it is
    // exactly 25, which counts as within range.
    HeroAt(2.0f, 5.5f);
    auto* range = ScriptNew<WaitForTobbinToBeWithinRangeAction>();
    range->m_squaredDistance = FsmFloat::op_Implicit(25.0f);
    range->m_requiresLineOfSight = FsmBool::op_Implicit(false);
    Npc* npc = EnemyRunning({range});
    auto* loaded = Loaded<WaitForTobbinToBeWithinRangeAction>(npc, "idle");
    RunFrame();
    EXPECT_TRUE(Active(loaded)) << "6 away";
    Tobbin::get_instance()->get_transform()->set_position(Vector3(2.0f, 4.5f, 0.0f));
    RunFrame();
    EXPECT_FALSE(Active(loaded)) << "exactly 5 away";
}

TEST_F(NpcActionTest, OneShotFacingsSetTheFlagAndTheHerosFacingBranches)
{
    Tobbin* hero = MakeHero({1.0f});
    // The facing check reads the scale of the hero's current animation controller, so one is
    // chosen by hand here and its scale is set directly further down.
    hero->m_tobbinAnimationController = (*hero->m_tobbinAnimControllers)[0];
    auto* faceLeft = ScriptNew<NpcFacingAction>();
    faceLeft->m_faceRight = FsmBool::op_Implicit(false);
    auto* heroFacing = ScriptNew<IsTobbinFacingRightAction>();
    // Only the yes event is set. For a hero facing left the action therefore has nothing to send
    // and must finish without leaving its state.
    heroFacing->yesEvent = ScriptNew<FsmEvent>();
    heroFacing->yesEvent->name = Framework::Text("getHit");
    MakeLevel();
    // The three states serve as slots for one action each; dead is entered directly here and no
    // enemy dies.
    Npc* npc = EnemyWith({ScriptNew<NpcInitFacing>()}, {faceLeft}, {heroFacing});
    npc->get_transform()->set_localScale(Vector3(0.0f, 1.0f, 1.0f));
    npc->OnInit(nullptr);
    MovementController* movement = npc->get_movementController();
    EXPECT_FALSE(movement->get_facingRight()) << "a scale x of 0 faces left";
    // Turned to the right first, so that the action in getHit has something to change.
    movement->set_facingRight(true);
    Enter(npc, "getHit");
    EXPECT_FALSE(movement->get_facingRight());

    hero->m_tobbinAnimationController->get_transform()->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    Enter(npc, "dead");
    EXPECT_EQ(State(npc), "dead") << "facing left, without a no event";
    EXPECT_FALSE(Active(Loaded<IsTobbinFacingRightAction>(npc, "dead"))) << "it finishes instead";
    // A scale of 0 is read in opposite ways: the enemy's own initial facing above takes it as
    // left, while the hero's facing takes it as right. Sharing one comparison between the two
    // would break one of them.
    hero->m_tobbinAnimationController->get_transform()->set_localScale(Vector3(0.0f, 1.0f, 1.0f));
    Enter(npc, "dead");
    EXPECT_EQ(State(npc), "getHit") << "a scale x of 0 faces right: the yes event";
}

TEST_F(NpcActionTest, TheRootEndsAgainstItsDirectionOfTravel)
{
    Npc* npc = EnemyRunning({ScriptNew<NpcUpdateFacingAction>()});
    RevazErevav::Transform* root = npc->get_transform();
    RunFrames(3);
    EXPECT_GT(root->get_right().x, 0.99f) << "standing still keeps the orientation";
    // Repeated over several frames, because an action that flipped the root on every movement,
    // without comparing it with the direction, could pass a single check.
    for (int frame = 0; frame < 3; ++frame)
    {
        // The root is moved before the frame, so the action sees the change of place since its
        // last update: -0.1 in x here and +0.5 further down.
        root->set_position(root->get_position() - Vector3(0.1f, 0.0f, 0.0f));
        RunFrame();
        EXPECT_GT(root->get_right().x, 0.99f) << "moving left, the right axis points right";
    }
    root->set_position(root->get_position() + Vector3(0.5f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_LT(root->get_right().x, -0.99f) << "moving right, it points left";
}

TEST_F(NpcActionTest, ActionsSetUpWithoutTheirFieldsWarnAndFinish)
{
    auto* go = ScriptNew<NpcGoToWorldPosition>();
    go->m_speed = FsmFloat::op_Implicit(2.0f);
    // The speed is valid, so the missing target alone must cause the refusal. None is a parameter
    // object without a variable, which a check for null would let through.
    go->m_targetWorldPosition = NoneParameter();
    auto* sequence = ScriptNew<PlaySequencedAnimationAction>();
    ConsoleCapture console;
    Npc* npc = EnemyRunning({go, sequence});
    EXPECT_FALSE(Active(Loaded<NpcGoToWorldPosition>(npc, "idle", 0)));
    // The last argument is the action's place in the state. Both must finish by themselves, or the
    // state would hang on an action that can do nothing.
    EXPECT_FALSE(Active(Loaded<PlaySequencedAnimationAction>(npc, "idle", 1)));
    EXPECT_NE(console.Text().find("} NpcGoToWorldPosition is not set up properly."), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("} Animation not set up properly."), std::string::npos);
}

// A setting that is not a finite number would move or turn the enemy to NaN, or never be reached.
TEST_F(NpcActionTest, SettingsThatAreNotFiniteNumbersAreRefusedAsMissingOnes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One setting per case, so a failure names the exact value. A null warning means that the
    // message is not checked, as for the NaN wait, which only has to end.
    struct Case
    {
        const char* what;
        FsmStateAction* action;
        const char* warning;
    };
    auto go = [](float speed, Vector2 target) {
        auto* action = ScriptNew<NpcGoToWorldPosition>();
        action->m_speed = FsmFloat::op_Implicit(speed);
        action->m_targetWorldPosition = FsmVector2::op_Implicit(target);
        return action;
    };
    auto rotate = [](float time, float amount) {
        auto* action = ScriptNew<NpcRotateArtAction>();
        action->m_rotateTimeInSeconds = FsmFloat::op_Implicit(time);
        action->m_rotateAmountInDegrees = FsmFloat::op_Implicit(amount);
        return action;
    };
    // In each case only one number is bad and the others are usable, so a check that looks at just
    // one of the fields, or at one coordinate of the target, would be caught.
    const Case cases[] = {
        {"a NaN speed", go(nan, Vector2(3.0f, 0.0f)), "} NpcGoToWorldPosition is not set up properly."},
        {"an infinite speed", go(inf, Vector2(3.0f, 0.0f)), "} NpcGoToWorldPosition is not set up properly."},
        {"a NaN target", go(2.0f, Vector2(nan, 0.0f)), "} NpcGoToWorldPosition is not set up properly."},
        {"an infinite target", go(2.0f, Vector2(0.0f, -inf)), "} NpcGoToWorldPosition is not set up properly."},
        {"a NaN rotate time", rotate(nan, 90.0f), " needs a finite rotate time and rotate amount."},
        {"an infinite rotate amount", rotate(1.0f, inf), " needs a finite rotate time and rotate amount."},
        {"a NaN wait", Wait(nan), nullptr},
    };
    MakeLevel();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ConsoleCapture console;
        Npc* npc = EnemyWith({c.action});
        GiveController(npc);
        npc->OnInit(nullptr);
        // Several frames, so that a bad number that was let through would have time to reach the
        // position or the rotation.
        RunFrames(3);
        EXPECT_FALSE(Active(Loaded<FsmStateAction>(npc, "idle")));
        if (c.warning != nullptr)
        {
            EXPECT_NE(console.Text().find(c.warning), std::string::npos) << console.Text();
        }
        // Once a position or an angle has become NaN, adding to it never brings it back. The enemy
        // would be lost for good, so the root and the art are both checked.
        const Vector3 root = npc->get_transform()->get_position();
        const Vector3 art = npc->get_characterAnimation()->get_transform()->get_eulerAngles();
        EXPECT_TRUE(std::isfinite(root.x) && std::isfinite(root.y)) << "the enemy stays where it was";
        EXPECT_TRUE(std::isfinite(art.z)) << "the art is not turned";
    }
}

TEST_F(NpcActionTest, AWallOnTheLeftTurnsTheRootAndReversesTheVelocity)
{
    MakeLevel();
    Npc* npc = EnemyWith({ScriptNew<NpcTurnOnCollideAction>()});
    RigidbodySkinnedBoxController* controller = GiveController(npc);
    // The controller only hits what is on the layers of its mask. The wall is put on the terrain
    // layer to be among them.
    controller->set_collisionLayerMask(TobbinLayers::_defaultNpcLayerMask);
    RevazErevav::GameObject* wall = Object("Wall");
    wall->set_layer(TobbinLayers::_terrain);
    // The wall is one unit wide around x 1, so its right face lies at 1.5, close to the left of
    // the enemy at x 2.
    wall->get_transform()->set_position(Vector3(1.0f, -0.5f, 0.0f));
    wall->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(1.0f, 4.0f, 1.0f));
    npc->OnInit(nullptr);
    // Set after OnInit, so that the start of the enemy cannot overwrite it. One frame to the left
    // is enough to touch the wall.
    controller->set_velocity(Vector2(-1.0f, 0.5f));
    RunFrame();
    // Stops the test if no wall was touched, since the turn and the velocity below would then say
    // nothing about the action.
    ASSERT_TRUE(controller->get_hitLeft());
    EXPECT_LT(npc->get_transform()->get_right().x, -0.99f) << "half-turned";
    // The whole vector is negated, not mirrored at the wall: (-1, 0.5) becomes (1, -0.5), so an
    // enemy that was rising now sinks.
    EXPECT_EQ(controller->get_velocity(), Vector2(1.0f, -0.5f)) << "both components reversed";
}

TEST_F(NpcActionTest, AWholeClipEndsAtOnceWhenTheArtStopsBeforeItsLength)
{
    auto* whole = ScriptNew<PlayEntireCharacterAnimation>();
    // With a single name in the list the choice of clip is certain, so the name can be checked at
    // the end.
    whole->m_clipNames = ScriptNewArray<FsmString*>(1);
    (*whole->m_clipNames)[0] = FsmString::op_Implicit(Framework::Text("attack"));
    Npc* npc = EnemyRunning({whole});
    RunFrame();
    // The action must notice that the art is not playing. Waiting only for the clip's length would
    // hold the state although nothing is shown.
    EXPECT_FALSE(Active(Loaded<PlayEntireCharacterAnimation>(npc, "idle"))) << "the stub art never plays";
    EXPECT_EQ(Framework::Utf8(Loaded<PlayEntireCharacterAnimation>(npc, "idle")->m_clipName), "attack");
}

TEST_F(NpcActionTest, TheHerosTouchOfTheExactTagHurtsTheEnemyAndSendsGetHit)
{
    Tobbin* hero = HeroAt(-4.0f, -0.5f);
    auto* hurt = ScriptNew<GetHurtByTobbinOnSMTrigger>();
    hurt->m_hitboxTagName = FsmString::op_Implicit(Framework::Text("Claw"));
    Npc* npc = EnemyRunning({hurt});
    // The event is built by hand and passed straight to the handler, so no physics contact is
    // needed and the tag is the only thing that changes between the two calls.
    auto* touch = ScriptNew<ZiruvoZedez::ColliderTriggerEvent>();
    // The other collider belongs to the hero's own object, which is what makes this a touch by the
    // hero.
    touch->otherCollider = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    touch->tag = Framework::Text("claw");
    auto* loaded = Loaded<GetHurtByTobbinOnSMTrigger>(npc, "idle");
    loaded->HandleTrigger(touch);
    EXPECT_FLOAT_EQ(npc->get_healthController()->get_currentHealth(), 2.0f) << "another letter case does not match";
    // The same event is used again with only the capital letter changed. Now it matches, takes one
    // of the 2 points and sends the enemy to getHit.
    touch->tag = Framework::Text("Claw");
    loaded->HandleTrigger(touch);
    EXPECT_FLOAT_EQ(npc->get_healthController()->get_currentHealth(), 1.0f);
    EXPECT_EQ(State(npc), "getHit");
}
}
