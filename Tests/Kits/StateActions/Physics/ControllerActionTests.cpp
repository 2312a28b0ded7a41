// The character-controller actions in stored machines over the real physics world: moves onto a
// floor and the flags they leave, a simple move that falls until grounded, the controller hits a
// machine receives and reads back (none before the first), and settings given one at a time.
#include <string>
#include <vector>

#include "Kits/StateKit/FsmVariables.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
class ControllerActionsTest : public PhysicsActionsTest
{
protected:
    void SetUp() override
    {
        PhysicsActionsTest::SetUp();
        // Centred half its height below zero, the box has its top face at y = 0 and reaches from
        // -10 to 10 in x and z. A controller's position is its centre, so one 2 high stands on
        // this floor at y = 1. The base set-up comes first because it installs the physics
        // manager.
        StaticBox("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    }
    // A walker with a character controller (2 high, radius 0.5) standing at the position.
    SE::GameObject* Walker(const char* name, Vector3 position)
    {
        SE::GameObject* walker = NewGameObject(name);
        walker->get_transform()->set_position(position);
        walker->AddComponent<SE::CharacterController>();
        return walker;
    }
    // Builds the action that reads the target's flags into five variables. The machine has to
    // declare them with FlagVariables, and the action belongs after the move in the state's list
    // so that it reads that update's result.
    static Json Flags(const char* target)
    {
        return {{"type", "GetControllerCollisionFlags"}, {"gameObject", TargetNamed(target)},
                {"isGrounded", Bound("grounded")},      {"none", Bound("none")},
                {"sides", Bound("sides")},              {"above", Bound("above")},
                {"below", Bound("below")}};
    }
    // The starting values are chosen to differ from a written result: sides and above start true
    // and must be cleared, while grounded, none and below start false and must be set where a test
    // expects them.
    static Json FlagVariables()
    {
        return {Var("grounded", "bool", false), Var("none", "bool", false), Var("sides", "bool", true),
                Var("above", "bool", true), Var("below", "bool", false)};
    }
};

TEST_F(ControllerActionsTest, AMoveOntoTheFloorSetsBelowAndAMoveThroughTheAirSetsNone)
{
    // Its lowest point is at y = 0.5. At 5 units a second and 0.02 s a frame it goes down 0.1 a
    // frame, so it needs about five frames to land; the fourteen run below leave room for that.
    SE::GameObject* walker = Walker("Walker", Vector3(0, 1.5f, 0));
    SE::GameObject* flyer = Walker("Flyer", Vector3(5, 5, 0));
    StateKitFSM* down = AddMachine(
        NewGameObject("Down"),
        Machine("down",
                State("Move", {{{"type", "ControllerMove"}, {"gameObject", TargetNamed("Walker")}, {"moveVector", {0, -5, 0}}},
                               Flags("Walker")}),
                FlagVariables()));
    // With perSecond off the vector is not scaled by the frame time: 0.5 is added in each update,
    // so x goes from 5 to 5.5 after one frame and 7.0 after four. At y = 5 the flyer stays clear
    // of the floor.
    StateKitFSM* across = AddMachine(
        NewGameObject("Across"),
        Machine("across",
                State("Move", {{{"type", "ControllerMove"},
                                {"gameObject", TargetNamed("Flyer")},
                                {"moveVector", {0.5f, 0, 0}},
                                {"perSecond", false}},
                               Flags("Flyer")}),
                FlagVariables()));
    // Nothing moves on entry: the entering frame's update moves once, and each update after it.
    RunFrame();
    EXPECT_NEAR(PositionOf(flyer).x, 5.5f, 1e-4f);
    RunFrames(3);
    EXPECT_NEAR(PositionOf(flyer).x, 7.0f, 1e-3f) << "the full vector in each update";
    RunFrames(10);
    EXPECT_TRUE(ValueOf<FsmBool>(down, "below"));
    EXPECT_TRUE(ValueOf<FsmBool>(down, "grounded"));
    EXPECT_FALSE(ValueOf<FsmBool>(down, "none"));
    EXPECT_FALSE(ValueOf<FsmBool>(down, "sides"));
    EXPECT_FALSE(ValueOf<FsmBool>(down, "above"));
    EXPECT_NEAR(PositionOf(walker).y, 1.0f, 0.1f) << "standing on the floor";

    EXPECT_TRUE(ValueOf<FsmBool>(across, "none"));
    EXPECT_FALSE(ValueOf<FsmBool>(across, "below"));
    EXPECT_FALSE(ValueOf<FsmBool>(across, "grounded"));
    EXPECT_FALSE(ValueOf<FsmBool>(across, "sides"));
    EXPECT_FALSE(ValueOf<FsmBool>(across, "above"));
    // The move has no end of its own; it goes on pressing the walker onto the floor, which keeps
    // below set.
    EXPECT_FALSE(ActionOf<FsmStateAction>(down, "Move", 0)->get_Finished());
}

TEST_F(ControllerActionsTest, ASimpleMoveFallsUntilTheControllerIsGrounded)
{
    // The centre has 3 units to fall, from 4 to 1. The move vector is zero, so the descent comes
    // from the gravity that the simple move applies by itself.
    SE::GameObject* faller = Walker("Faller", Vector3(0, 4, 0));
    // The check follows the move and repeats each frame, because its first reading is taken in the
    // air and a single one would leave the machine in Fall. Landed has no actions, so grounded
    // keeps the value stored when the event was sent.
    StateKitFSM* component = AddMachine(
        NewGameObject("Fall"),
        Machine("fall",
                {State("Fall",
                       {{{"type", "ControllerSimpleMove"}, {"gameObject", TargetNamed("Faller")}, {"moveVector", {0, 0, 0}}},
                        {{"type", "ControllerIsGrounded"},
                         {"gameObject", TargetNamed("Faller")},
                         {"trueEvent", "landed"},
                         {"storeResult", Bound("grounded")},
                         {"everyFrame", true}}},
                       Transition("landed", "Landed")),
                 State("Landed", Json::array())},
                {Var("grounded", "bool", false)}));
    RunFrames(3);
    EXPECT_EQ(ActiveState(component), "Fall");
    EXPECT_LT(PositionOf(faller).y, 4.0f);
    RunFrames(60);
    EXPECT_EQ(ActiveState(component), "Landed");
    EXPECT_TRUE(ValueOf<FsmBool>(component, "grounded"));
    EXPECT_NEAR(PositionOf(faller).y, 1.0f, 0.1f);
}

TEST_F(ControllerActionsTest, GetControllerHitInfoBeforeAnyHitStoresNothingAndFinishes)
{
    Walker("Walker", Vector3(0, 1.5f, 0));
    // Nothing moves the walker, so no hit is recorded. The values (9, 9, 9), -1 and "kept" are
    // ones the action would have no reason to write; finding them unchanged shows that the outputs
    // were skipped and not reset to zero or an empty string.
    StateKitFSM* component =
        RunInState(Json{{"type", "GetControllerHitInfo"},
                        {"gameObjectHit", Bound("hit")},
                        {"contactPoint", Bound("point")},
                        {"moveLength", Bound("length")},
                        {"physicsMaterialName", Bound("material")}},
                   {Var("hit", "gameObject"), Var("point", "vector3", {9, 9, 9}), Var("length", "float", -1),
                    Var("material", "string", "kept")});
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 0)->get_Finished());
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "hit").Get(), nullptr);
    EXPECT_EQ(ValueOf<FsmVector3>(component, "point"), Vector3(9, 9, 9));
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "length"), -1.0f);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "material")), "kept");
}

TEST_F(ControllerActionsTest, AControllerHitReachesTheWalkersMachineWithNoForceAndIsReadBack)
{
    SE::GameObject* ground = StaticBox("Ground", Vector3(10, -0.5f, 0), Vector3(4, 1, 4));
    ground->set_tag(Text("Ground"));
    constexpr int kControllerHit = 3;
    SE::GameObject* walker = Walker("Walker", Vector3(10, 1.2f, 0));
    // The machine sits on the walker itself, since the hit is delivered to the object that has the
    // controller. CollisionEvent catches it in Walk, and GetControllerHitInfo reads the same hit
    // again in Hit, after the transition.
    StateKitFSM* component = AddMachine(
        walker,
        Machine("walker",
                {State("Walk",
                       {{{"type", "ControllerMove"}, {"gameObject", OwnerTarget()}, {"moveVector", {0, -5, 0}}},
                        {{"type", "CollisionEvent"},
                         {"collision", kControllerHit},
                         {"collideTag", "Ground"},
                         {"sendEvent", "hit"},
                         {"storeCollider", Bound("stored")},
                         {"storeForce", Bound("force")}}},
                       Transition("hit", "Hit")),
                 State("Hit", Json{{"type", "GetControllerHitInfo"},
                                   {"gameObjectHit", Bound("read")},
                                   {"contactNormal", Bound("normal")},
                                   {"moveDirection", Bound("direction")}})},
                {Var("stored", "gameObject"), Var("force", "float", -1), Var("read", "gameObject"),
                 Var("normal", "vector3"), Var("direction", "vector3")}));
    RunFrames(10);
    // Done ahead of the ASSERT checks, which leave the test on failure, so that the material is
    // kept for clean-up in that case too.
    KeepMaterialOf(ground);
    ASSERT_EQ(ActiveState(component), "Hit");
    // The variable started at -1, so a zero here was written by the action.
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "force"), 0.0f);
    for (const char* variable : {"stored", "read"})
    {
        SE::GameObject* seen = ValueOf<FsmGameObject>(component, variable).Get();
        ASSERT_NE(seen, nullptr) << variable;
        EXPECT_EQ(UTF8(seen->get_name()), "Ground") << variable;
    }
    // The normal points up, from the ground to the walker. The direction has unit length: the
    // vector (0, -5, 0) comes back with y = -1.
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "normal").y, 1.0f, 1e-3f);
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "direction").y, -1.0f, 1e-3f);
}

TEST_F(ControllerActionsTest, ControllerSettingsWritesOnlyTheGivenProperties)
{
    SE::GameObject* walker = Walker("Walker", Vector3(0, 3, 0));
    auto* controller = ScriptViewAs<SE::CharacterController>(
        walker->GetComponent(ScriptSystemTypeOf<SE::CharacterController>()));
    // Moved off the default of 2 so that writing a default height would show; the action below
    // gives only the radius.
    controller->set_height(3.0f);
    RunInState(Json{{"type", "ControllerSettings"}, {"gameObject", TargetNamed("Walker")}, {"radius", 0.25}},
               Json::array());
    EXPECT_FLOAT_EQ(controller->get_radius(), 0.25f);
    EXPECT_FLOAT_EQ(controller->get_height(), 3.0f);
}
}

namespace StateActionsTests
{
// The last hit outlives the collider it names: read after that collider is gone, it stores
// nothing and finishes, instead of writing half its outputs and raising at the material.
TEST_F(ControllerActionsTest, GetControllerHitInfoAfterTheHitColliderIsDestroyedStoresNothingAndFinishes)
{
    SE::GameObject* ground = StaticBox("Ground", Vector3(10, -0.5f, 0), Vector3(4, 1, 4));
    ground->set_tag(Text("Ground"));
    constexpr int kControllerHit = 3;
    // Between keeps the machine out of Read for 0.03 s, more than one frame of 0.02 s, and in that
    // gap the test destroys the ground. Nothing moves the walker after Walk, so no newer hit
    // replaces the first.
    StateKitFSM* component = AddMachine(
        Walker("Walker", Vector3(10, 1.2f, 0)),
        Machine("walker",
                {State("Walk",
                       {{{"type", "ControllerMove"}, {"gameObject", OwnerTarget()}, {"moveVector", {0, -5, 0}}},
                        {{"type", "CollisionEvent"}, {"collision", kControllerHit}, {"collideTag", "Ground"},
                         {"sendEvent", "hit"}}},
                       Transition("hit", "Between")),
                 State("Between", Json{{"type", "Wait"}, {"time", 0.03}}, Transition("FINISHED", "Read")),
                 State("Read", Json{{"type", "GetControllerHitInfo"}, {"gameObjectHit", Bound("read")},
                                    {"moveLength", Bound("length")}, {"physicsMaterialName", Bound("material")}})},
                {Var("read", "gameObject"), Var("length", "float", -1), Var("material", "string", "kept")}));
    // Stops at the frame of the first hit, with ten frames as the limit, so that the wait has only
    // just begun when the ground goes.
    for (int frame = 0; frame < 10 && ActiveState(component) == "Walk"; ++frame)
        RunFrame();
    ASSERT_EQ(ActiveState(component), "Between");
    SE::Object::DestroyImmediate(ground);
    RunFrames(4);
    ASSERT_EQ(ActiveState(component), "Read");
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Read", 0)->get_Finished());
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "read").Get(), nullptr);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "length"), -1.0f);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "material")), "kept");
}
}
