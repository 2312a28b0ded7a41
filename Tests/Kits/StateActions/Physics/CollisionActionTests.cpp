// The contact and ray actions in stored machines over the real physics world: collision events
// filtered by the exact tag, stay messages in every step, the machine's last collision read back,
// ray casts that store their hit on the machine, cast nothing at distance 0, cast once with no
// repeat interval and turn with their object in its own space, and triggers by tag.
#include <string>
#include <vector>

#include "Kits/StateKit/FsmVariables.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// These numbers go straight into the "collision" field of a CollisionEvent action, so they must
// match the numbering that action reads.
constexpr int kCollisionEnter = 0;
constexpr int kCollisionStay = 1;
}

// The tests share one layout: static ground whose top face lies at y = 0 and a body that starts a
// little above it. A first frame can therefore pass without contact, while a run of 20 frames is
// long enough for the body to land.
class CollisionActionsTest : public PhysicsActionsTest
{
protected:
    // A floor one unit thick, topped at y = 0 around x, with the tag.
    SE::GameObject* Floor(const char* name, float x, const char* tag)
    {
        // The box is centred half its height below zero, so it spans y from -1 to 0. It is 4 wide,
        // so a floor at x = 0 covers -2 to 2 and one at x = 10 covers 8 to 12. Two such floors
        // never touch, and each body can meet just its own.
        SE::GameObject* floor = StaticBox(name, Vector3(x, -0.5f, 0), Vector3(4, 1, 4));
        floor->set_tag(Text(tag));
        return floor;
    }
    // A body dropped just above the floor at x, with the machine of the state's actions.
    StateKitFSM* DroppedBody(const char* name, float x, Json actions, Json variables = Json::array())
    {
        // The start height is a compromise: high enough that the body is not yet in contact when
        // its machine starts, low enough that it lands within the 20 frames the tests run. Raising
        // it means checking those frame counts.
        SE::GameObject* body = Body(name, Vector3(x, 0.6f, 0));
        // The single state is named "Wait", the name ActionOf needs to find its actions. It has no
        // transition, so an event sent by an action leaves the machine where it is and a tally in
        // the same state goes on counting.
        return AddMachine(body, StateActionsTests::Machine(name, State("Wait", std::move(actions)), std::move(variables)));
    }
};

TEST_F(CollisionActionsTest, ACollisionEventFiresOnlyForTheExactTagAndStoresWhatWasHit)
{
    // The two tags differ just in the case of their first letter, so a comparison that ignored
    // case would let the second body fire too.
    Floor("Stone", 0, "Ground");
    Floor("Grass", 10, "ground");
    // The force starts at -1, a value the check for a positive force rejects, so a stored force
    // can be told from a variable nobody wrote.
    const Json variables = {Var("hit", "gameObject"), Var("force", "float", -1)};
    // Builds the same action list anew for both machines. The order matters to the checks: the
    // CollisionEvent is action 0, which ActionOf looks up below, and the tally comes after it.
    auto waitFor = [] {
        return Json::array({{{"type", "CollisionEvent"},
                             {"collision", kCollisionEnter},
                             {"collideTag", "Ground"},
                             {"sendEvent", "landed"},
                             {"storeCollider", Bound("hit")},
                             {"storeForce", Bound("force")}},
                            EventTallyAction()});
    };
    StateKitFSM* onStone = DroppedBody("onStone", 0, waitFor(), variables);
    StateKitFSM* onGrass = DroppedBody("onGrass", 10, waitFor(), variables);
    RunFrames(20);

    // The body goes on resting on the floor for the remaining frames, so a count of exactly 1 also
    // shows that lasting contact does not repeat the enter event.
    EXPECT_EQ(TallyCount("onStone", "landed"), 1);
    SE::GameObject* hit = ValueOf<FsmGameObject>(onStone, "hit").Get();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(UTF8(hit->get_name()), "Stone");
    EXPECT_GT(ValueOf<FsmFloat>(onStone, "force"), 0.0f);
    EXPECT_EQ(TallyCount("onGrass", "landed"), 0) << "the tag is compared exactly";
    EXPECT_EQ(ValueOf<FsmGameObject>(onGrass, "hit").Get(), nullptr);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(onGrass, "force"), -1.0f);
    // Having sent its event and stored its values, the action is still running: firing does not
    // finish it.
    EXPECT_FALSE(ActionOf<FsmStateAction>(onStone, "Wait", 0)->get_Finished()) << "it waits for the whole visit";
}

TEST_F(CollisionActionsTest, AStayEventIsSentInEveryPhysicsStepOfTheContact)
{
    Floor("Stone", 0, "Ground");
    DroppedBody("resting",
                0,
                {{{"type", "CollisionEvent"}, {"collision", kCollisionStay}, {"collideTag", "Ground"},
                  {"sendEvent", "touching"}},
                 EventTallyAction()});
    RunFrames(20);
    // How many frames the fall takes is not fixed here, so the count so far serves as a baseline.
    // The test then measures just the growth from a body known to be in contact.
    const int settled = TallyCount("resting", "touching");
    ASSERT_GT(settled, 0);
    RunFrames(5);
    // Five more frames must add exactly five events. This relies on a frame of the test running
    // one physics step, and on the contact lasting through all five.
    EXPECT_EQ(TallyCount("resting", "touching"), settled + 5);
}

TEST_F(CollisionActionsTest, GetCollisionInfoStoresNothingBeforeTheMachinesFirstCollisionAndTheLastOneAfter)
{
    SE::GameObject* stone = Floor("Stone", 0, "Ground");
    // Each variable that has a start value gets one the landing could not produce, such as (9, 9,
    // 9) for a point on a floor at y = 0. A value still in place proves that the action did not
    // write it.
    const Json variables = {Var("hit", "gameObject"), Var("speed", "float", -1), Var("point", "vector3", {9, 9, 9}),
                            Var("normal", "vector3", {9, 9, 9}), Var("material", "string", "kept")};
    // Both states use this same action with the same variables. "Early" runs it before any contact
    // and "Late" after the landing, so the difference in the variables comes from the machine's
    // collision alone.
    const Json read = {{"type", "GetCollisionInfo"},   {"gameObjectHit", Bound("hit")},
                       {"relativeSpeed", Bound("speed")}, {"contactPoint", Bound("point")},
                       {"contactNormal", Bound("normal")}, {"physicsMaterialName", Bound("material")}};
    SE::GameObject* body = Body("Dropped", Vector3(0, 0.6f, 0));
    // In "Early" the read is action 0 and finishes at once, while the CollisionEvent beside it
    // keeps the state waiting. Landing sends "landed", which leads to "Late", where the read runs
    // again on entry.
    StateKitFSM* component = AddMachine(
        body, Machine("dropped",
                      {State("Early", {read, {{"type", "CollisionEvent"}, {"collideTag", "Ground"}, {"sendEvent", "landed"}}},
                             Transition("landed", "Late")),
                       State("Late", read)},
                      variables));
    // One frame is enough to enter "Early" and run its read, but too short for the body to reach
    // the floor.
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Early");
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Early", 0)->get_Finished());
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "hit").Get(), nullptr);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "speed"), -1.0f);
    EXPECT_EQ(ValueOf<FsmVector3>(component, "point"), Vector3(9, 9, 9));
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "material")), "kept");

    RunFrames(20);
    KeepMaterialOf(stone);
    ASSERT_EQ(ActiveState(component), "Late");
    SE::GameObject* hit = ValueOf<FsmGameObject>(component, "hit").Get();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(UTF8(hit->get_name()), "Stone");
    EXPECT_GT(ValueOf<FsmFloat>(component, "speed"), 0.0f);
    // The normal points up, from the floor towards the body that landed on it. The contact point
    // below gets a wider tolerance, 0.05, since it comes from a simulated contact and not from an
    // exact ray.
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "normal").y, 1.0f, 1e-3f);
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "point").y, 0.0f, 0.05f);
}

TEST_F(CollisionActionsTest, ARaycastStoresItsHitOnTheMachineForGetRaycastHitInfo)
{
    StaticBox("Target", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
    // The "read" variables are separate from those the cast fills. Whatever they hold in the end
    // can have come just through the hit kept on the machine, not from the Raycast action's own
    // outputs.
    const Json variables = {Var("didHit", "bool", false),  Var("object", "gameObject"), Var("distance", "float", -1),
                            Var("point", "vector3", {9, 9, 9}), Var("readObject", "gameObject"),
                            Var("readDistance", "float", -1), Var("readNormal", "vector3", {9, 9, 9})};
    // The owner option names no object, so the ray starts at fromPosition itself. From y = 5
    // straight down to the box top at y = 0 gives a distance of 5 and a normal of (0, 1, 0).
    StateKitFSM* component = AddMachine(
        NewGameObject("Caster"),
        Machine("caster",
                {State("Cast",
                       Json{{"type", "Raycast"},        {"fromGameObject", {{"ownerOption", 1}}},
                            {"fromPosition", {0, 5, 0}}, {"direction", {0, -1, 0}},
                            {"space", 0},                {"repeatInterval", 0},
                            {"storeDidHit", Bound("didHit")}, {"storeHitObject", Bound("object")},
                            {"storeHitPoint", Bound("point")}, {"storeHitDistance", Bound("distance")},
                            {"hitEvent", "hit"}},
                       Transition("hit", "Read")),
                 State("Read", Json{{"type", "GetRaycastHitInfo"},
                                    {"gameObjectHit", Bound("readObject")},
                                    {"normal", Bound("readNormal")},
                                    {"distance", Bound("readDistance")}})},
                variables));
    // A single frame covers both states: the cast on entry sends "hit", the machine moves to
    // "Read", and that state's action runs on entry as well.
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(component, "didHit"));
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "distance"), 5.0f, 1e-4f);
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "point").y, 0.0f, 1e-4f);
    ASSERT_EQ(ActiveState(component), "Read");
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "readDistance"), 5.0f, 1e-4f);
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "readNormal").y, 1.0f, 1e-4f);
    SE::GameObject* read = ValueOf<FsmGameObject>(component, "readObject").Get();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(UTF8(read->get_name()), "Target");
}

TEST_F(CollisionActionsTest, ARaycastOfDistanceZeroCastsNothingAndOneWithoutRepeatsCastsOnceAndFinishes)
{
    SE::GameObject* target = StaticBox("Target", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
    // The two parameters are what the three machines differ in. Ray, target and output variables
    // are the same, so a different result can be traced to the distance or the interval.
    auto cast = [](float distance, int repeatInterval) {
        return Json{{"type", "Raycast"},          {"fromGameObject", {{"ownerOption", 1}}},
                    {"fromPosition", {0, 5, 0}},   {"direction", {0, -1, 0}},
                    {"distance", distance},       {"repeatInterval", repeatInterval},
                    {"storeDidHit", Bound("didHit")}, {"storeHitDistance", Bound("distance")}};
    };
    // didHit starts true: a miss would write false, no cast leaves it.
    const Json variables = {Var("didHit", "bool", true), Var("distance", "float", -1)};
    StateKitFSM* none = AddMachine(NewGameObject("None"), Machine("none", State("Cast", cast(0, 1)), variables));
    StateKitFSM* once = AddMachine(NewGameObject("Once"), Machine("once", State("Cast", cast(100, 0)), variables));
    StateKitFSM* every = AddMachine(NewGameObject("Every"), Machine("every", State("Cast", cast(100, 1)), variables));
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(none, "didHit"));
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(none, "distance"), -1.0f);
    // With a repeat interval of 1 the action stays active even though its distance of 0 makes it
    // cast nothing. The machine with interval 0 finishes after its first cast.
    EXPECT_FALSE(ActionOf<FsmStateAction>(none, "Cast", 0)->get_Finished());
    EXPECT_NEAR(ValueOf<FsmFloat>(once, "distance"), 5.0f, 1e-4f);
    EXPECT_TRUE(ActionOf<FsmStateAction>(once, "Cast", 0)->get_Finished());

    // Gone, the target is missed by the repeating cast only.
    SE::Object::DestroyImmediate(target);
    // These frames give the machine with interval 1 time to cast again. Its new miss overwrites
    // didHit with false, while the finished machine keeps the true of its first frame.
    RunFrames(2);
    EXPECT_TRUE(ValueOf<FsmBool>(once, "didHit"));
    EXPECT_FALSE(ValueOf<FsmBool>(every, "didHit"));
    EXPECT_TRUE(ValueOf<FsmBool>(none, "didHit"));
}

TEST_F(CollisionActionsTest, ATriggerEventFiresForItsTagAndGetTriggerInfoReadsTheMachinesLastTrigger)
{
    // The zone spans y from -2.5 to -1.5, so the body starting at y = 0 is outside it and has to
    // fall in, which produces a real enter event.
    SE::GameObject* zone = StaticBox("Zone", Vector3(0, -2, 0), Vector3(4, 1, 4));
    ScriptViewAs<SE::Collider>(zone->get_collider())->set_isTrigger(true);
    zone->set_tag(Text("Ground"));
    constexpr int kTriggerEnter = 0;
    SE::GameObject* body = Body("Dropped", Vector3(0, 0, 0));
    // "Fall" stores the collider through the event action itself and "Inside" reads the machine's
    // record afterwards. Two separate variables keep the two paths apart.
    StateKitFSM* component = AddMachine(
        body, Machine("dropped",
                      {State("Fall",
                             Json{{"type", "TriggerEvent"}, {"trigger", kTriggerEnter}, {"collideTag", "Ground"},
                                  {"sendEvent", "entered"}, {"storeCollider", Bound("stored")}},
                             Transition("entered", "Inside")),
                       State("Inside", Json{{"type", "GetTriggerInfo"}, {"gameObjectHit", Bound("read")}})},
                      {Var("stored", "gameObject"), Var("read", "gameObject")}));
    // This run is longer than the 20 frames used for landings, because the body has to fall more
    // than 3 units for the last check.
    RunFrames(40);
    KeepMaterialOf(zone);
    ASSERT_EQ(ActiveState(component), "Inside");
    for (const char* variable : {"stored", "read"})
    {
        SE::GameObject* seen = ValueOf<FsmGameObject>(component, variable).Get();
        ASSERT_NE(seen, nullptr) << variable;
        EXPECT_EQ(UTF8(seen->get_name()), "Zone") << variable;
    }
    // The underside of the zone is at y = -2.5, so a body below -3 has passed right through it.
    EXPECT_LT(PositionOf(body).y, -3.0f) << "a trigger stops nothing";
}

TEST_F(CollisionActionsTest, ARaycastInItsOwnSpaceTurnsTheDirectionWithTheObject)
{
    StaticBox("Target", Vector3(5, 0, 0), Vector3(1, 1, 1));
    SE::GameObject* caster = NewGameObject("Caster");
    // A quarter turn about y: the object's forward axis is the world's x axis.
    caster->get_transform()->set_rotation(SE::Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    // Space 1 takes the direction in the object's own axes and space 0 in the world's. The
    // direction itself is (0, 0, 1) in both cases.
    auto cast = [](int space) {
        return Json{{"type", "Raycast"}, {"fromGameObject", OwnerTarget()}, {"direction", {0, 0, 1}},
                    {"space", space},    {"storeDidHit", Bound("didHit")}, {"storeHitDistance", Bound("distance")}};
    };
    const Json variables = {Var("didHit", "bool", false), Var("distance", "float", -1)};
    StateKitFSM* own = AddMachine(caster, Machine("own", State("Cast", cast(1)), variables));
    SE::GameObject* worldCaster = NewGameObject("WorldCaster");
    // The second caster gets the same rotation, so the space setting is the one thing that
    // differs. Left unrotated, it would miss even if the world cast wrongly turned with its
    // object.
    worldCaster->get_transform()->set_rotation(caster->get_transform()->get_rotation());
    StateKitFSM* world = AddMachine(worldCaster, Machine("world", State("Cast", cast(0)), variables));
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(own, "didHit"));
    // The ray leaves the origin along x and meets the near face of the box, at 5 - 0.5 = 4.5. The
    // world ray runs along z instead and passes the box by.
    EXPECT_NEAR(ValueOf<FsmFloat>(own, "distance"), 4.5f, 1e-4f);
    EXPECT_FALSE(ValueOf<FsmBool>(world, "didHit"));
}
}

namespace StateActionsTests
{
// The machine keeps its last collision after the state that saw it; a state entered once the other
// object is gone reads nothing from it and finishes, as before any collision.
TEST_F(CollisionActionsTest, GetCollisionInfoAfterTheOtherObjectIsDestroyedStoresNothingAndFinishes)
{
    SE::GameObject* stone = Floor("Stone", 0, "Ground");
    const Json variables = {Var("hit", "gameObject"), Var("speed", "float", -1), Var("material", "string", "kept")};
    // The "Between" state opens a gap of 0.03 seconds between the landing and the read. Without it
    // "Late" would be entered straight from the collision, with the floor still there.
    StateKitFSM* component = AddMachine(
        Body("Dropped", Vector3(0, 0.6f, 0)),
        Machine("dropped",
                {State("Fall", Json{{"type", "CollisionEvent"}, {"collideTag", "Ground"}, {"sendEvent", "landed"}},
                       Transition("landed", "Between")),
                 State("Between", Json{{"type", "Wait"}, {"time", 0.03}}, Transition("FINISHED", "Late")),
                 State("Late", Json{{"type", "GetCollisionInfo"}, {"gameObjectHit", Bound("hit")},
                                    {"relativeSpeed", Bound("speed")}, {"physicsMaterialName", Bound("material")}})},
                variables));
    // Stops on the very frame the machine leaves "Fall", since a fixed run of 20 frames could
    // outlast the short wait. The limit keeps the loop from running forever if the body never
    // lands.
    for (int frame = 0; frame < 20 && ActiveState(component) == "Fall"; ++frame)
        RunFrame();
    ASSERT_EQ(ActiveState(component), "Between");
    SE::Object::DestroyImmediate(stone);
    // Four frames are enough for the wait to end and for "Late" to be entered and run its action.
    RunFrames(4);
    ASSERT_EQ(ActiveState(component), "Late");
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Late", 0)->get_Finished());
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "hit").Get(), nullptr);
    // The start values survive, so even the speed, which is a plain number and not a reference to
    // the lost object, is not handed out once that object is gone.
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "speed"), -1.0f);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "material")), "kept");
}
}

namespace StateActionsTests
{
// A negative distance is an endless ray; a negative repeat interval casts on entry and never again,
// without finishing.
TEST_F(CollisionActionsTest, ANegativeDistanceCastsEndlesslyAndANegativeRepeatCastsOnlyOnEntry)
{
    // The box top lies at -500 + 0.5 = -499.5, so a ray from the origin must report 499.5. The
    // check allows 0.01, wider than for the short rays, because a float is coarser at that size.
    SE::GameObject* target = StaticBox("Far", Vector3(0, -500, 0), Vector3(4, 1, 4));
    StateKitFSM* component = AddMachine(
        NewGameObject("Caster"),
        Machine("caster", State("Cast", Json{{"type", "Raycast"}, {"fromGameObject", {{"ownerOption", 1}}},
                                             {"fromPosition", {0, 0, 0}}, {"direction", {0, -1, 0}},
                                             {"distance", -1}, {"repeatInterval", -1},
                                             {"storeDidHit", Bound("didHit")}, {"storeHitDistance", Bound("distance")}}),
                {Var("didHit", "bool", false), Var("distance", "float", -1)}));
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(component, "didHit"));
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "distance"), 499.5f, 1e-2f);
    // Gone, the target would be missed by another cast: none comes.
    SE::Object::DestroyImmediate(target);
    RunFrames(3);
    EXPECT_TRUE(ValueOf<FsmBool>(component, "didHit"));
    // This is where -1 differs from an interval of 0: both cast once, but 0 finishes the action
    // and -1 leaves it running.
    EXPECT_FALSE(ActionOf<FsmStateAction>(component, "Cast", 0)->get_Finished());
}
}
