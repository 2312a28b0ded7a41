// The helpers the action library calls: layer masks from layer numbers, weighted choice,
// screen rectangles, the per-frame mouse-pick cache, the event check of a set-up action and the end
// of a legacy animation.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Kits/StateKit/RectExtensions.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"
// After the kit's headers: the engine's assertion macro would rename the kit log's Assert.
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/handheld/InputManager.h"

namespace
{
namespace SK = StateWorks::StateKit;
namespace SE = RevazErevav;
using StateKitTests::StateKitTest;
using StateKitTests::Text;

// Builds a script array of layer variables in the order given, each number wrapped by the implicit
// conversion into a variable of its own. An empty list gives an array of length zero, not a null
// one, and the mask test needs that difference: the empty array yields a mask, while a null array
// raises an error.
ScriptArrayOf<SK::FsmInt*>* Layers(std::initializer_list<int32_t> values)
{
    auto* array = ScriptNewArray<SK::FsmInt*>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        (*array)[i++] = SK::FsmInt::op_Implicit(value);
    return array;
}

// The same for weights. An element's position is the index that the weighted choice returns, so
// the order of the list matters.
ScriptArrayOf<SK::FsmFloat*>* Weights(std::initializer_list<float> values)
{
    auto* array = ScriptNewArray<SK::FsmFloat*>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (float value : values)
        (*array)[i++] = SK::FsmFloat::op_Implicit(value);
    return array;
}

// Adds script-side object creation to the shared fixture, for tests that need a script game object
// rather than the native one from NewGameObject.
class ActionHelperTest : public StateKitTest
{
protected:
    // Destroyed at tear-down with the test's other game objects.
    SE::GameObject* NewScriptGameObject(const char* name)
    {
        auto* gameObject = ScriptNew<SE::GameObject>(Text(name));
        // The instance ID is recorded rather than the pointer. An object created without this step
        // would not be in the list and could outlive its test.
        m_GameObjectIDs.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
};
}

TEST_F(ActionHelperTest, LayerArraysBecomeMasksWithTheDefaultForNone)
{
    std::vector<int32_t> everyLayer;
    // Every bit from 0 to 31 gets set, so inverting the mask leaves 0. The second case shows that
    // a zero left by inversion turns into the default too, just like an empty array.
    auto* all = ScriptNewArray<SK::FsmInt*>(32);
    for (int32_t layer = 0; layer < 32; ++layer)
        (*all)[layer] = SK::FsmInt::op_Implicit(layer);
    struct Case
    {
        ScriptArrayOf<SK::FsmInt*>* layers;
        bool invert;
        int32_t mask;
    };
    // The default of -5 has every bit set except bit 2. Layer 33 shifts by 33 & 31 = 1 and gives
    // 2. Layers 0 and 4 give 1 | 16 = 0x11, and inverting that gives ~0x11.
    const Case cases[] = {
        {Layers({}), false, -5},
        {all, true, -5},
        {Layers({33}), false, 2},
        // Negative layers shift by their low five bits: -1 is layer 31.
        {Layers({-1}), false, static_cast<int32_t>(0x80000000u)},
        {Layers({0, 4}), true, ~0x11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SK::ActionHelpers::LayerArrayToLayerMask(c.layers, c.invert), c.mask);
}

TEST_F(ActionHelperTest, WeightedChoiceFollowsTheWeightsAndGivesMinusOneForNoWeight)
{
    // The choice is random, so one draw would prove little. Repeating it makes a stray pick of a
    // zero-weight index likely to show, since index 2 holds all the weight and must come up each
    // time.
    for (int draw = 0; draw < 50; ++draw)
    {
        EXPECT_EQ(SK::ActionHelpers::GetRandomWeightedIndex(Weights({0, 0, 5})), 2);
        EXPECT_EQ(SK::ActionHelpers::GetRandomWeightedIndex(Weights({0, 0, 0})), -1);
    }
}

TEST_F(ActionHelperTest, MissingArraysAndVariablesRaiseNullReferenceErrors)
{
    // One array has its gap at the end and the other at the start, so a missing element has to be
    // noticed wherever it stands.
    auto* weightsWithAHole = Weights({1, 1});
    (*weightsWithAHole)[1] = nullptr;
    auto* layersWithAHole = Layers({1, 2});
    (*layersWithAHole)[0] = nullptr;
    auto* somewhere = SK::FsmVector3::op_Implicit(SE::Vector3(1, 2, 3));
    // A variable that exists but holds no object, which is different from a null variable.
    // GetPosition accepts it when a vector is given, so in the case that uses it the error comes
    // from the null vector.
    auto* nobody = SK::FsmGameObject::op_Implicit(RevazErevav::ObjectRef<SE::GameObject>(nullptr));
    struct Case
    {
        const char* call;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"no weights", [] { SK::ActionHelpers::GetRandomWeightedIndex(nullptr); }},
        {"a missing weight", [&] { SK::ActionHelpers::GetRandomWeightedIndex(weightsWithAHole); }},
        {"no layers", [] { SK::ActionHelpers::LayerArrayToLayerMask(nullptr, false); }},
        {"a missing layer", [&] { SK::ActionHelpers::LayerArrayToLayerMask(layersWithAHole, true); }},
        {"no game object variable", [&] { SK::ActionHelpers::GetPosition(nullptr, somewhere); }},
        {"no vector variable", [&] { SK::ActionHelpers::GetPosition(nobody, nullptr); }},
        {"no action to report an error of", [] { SK::ActionHelpers::RuntimeError(nullptr, Text("lost")); }},
        {"no machine to log to",
         [] {
             SK::FsmLog::set_LoggingEnabled(true);
             SK::ActionHelpers::DebugLog(nullptr, SK::LogLevel::Warning, Text("lost"));
         }},
    };
    for (const Case& c : cases)
    {
        // Stays "nothing" when the call returns normally, so a missing exception fails the
        // comparison with a readable value instead of passing unnoticed.
        std::string raised = "nothing";
        try
        {
            c.run();
        }
        catch (const ScriptThrownException& thrown)
        {
            // Compares the script class name of the thrown object, so a script exception of
            // another class fails as well.
            raised = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
        }
        EXPECT_EQ(raised, "NullReferenceException") << c.call;
    }
}

TEST_F(ActionHelperTest, RectanglesExcludeEdgePointsButTouchingRectanglesIntersect)
{
    const SE::Rect square(0, 0, 10, 10);
    // The point lies on the left edge, x = 0, and is outside because points are compared strictly.
    EXPECT_FALSE(SK::RectExtensions::Contains(square, 0, 5));
    EXPECT_TRUE(SK::RectExtensions::Contains(square, 5, 5));
    // Rectangles are compared without that strictness, so one contains its equal. The next one
    // spans x from 1 to 11 and sticks out past 10.
    EXPECT_TRUE(SK::RectExtensions::Contains(square, SE::Rect(0, 0, 10, 10)));
    EXPECT_FALSE(SK::RectExtensions::Contains(square, SE::Rect(1, 1, 10, 1)));
    EXPECT_TRUE(SK::RectExtensions::IntersectsWith(square, SE::Rect(10, 0, 5, 5)));
    EXPECT_FALSE(SK::RectExtensions::IntersectsWith(square, SE::Rect(10.5f, 0, 5, 5)));
    // The union runs from the smallest to the largest edges: x from -5 to 10 gives width 15, and y
    // from 0 to 2 + 20 = 22 gives height 22.
    const SE::Rect united = SK::RectExtensions::Union(square, SE::Rect(-5, 2, 1, 20));
    EXPECT_EQ(united, SE::Rect(-5, 0, 15, 22));
    // Scaling multiplies the position as well as the size. MinSize keeps the position and raises
    // only the sides that are too short: width 3 becomes 10, height 40 stays.
    EXPECT_EQ(SK::RectExtensions::Scale(SE::Rect(1, 2, 3, 4), 2), SE::Rect(2, 4, 6, 8));
    EXPECT_EQ(SK::RectExtensions::MinSize(SE::Rect(1, 2, 3, 40), SE::Vector2(10, 10)), SE::Rect(1, 2, 10, 40));
}

TEST_F(ActionHelperTest, AMousePickServesShorterRequestsOfTheSameFrameAndMask)
{
    // The pick reads the mouse position from an input manager of the test's own.
    struct ScopedInput
    {
        // Read before the constructor body replaces the slot, because member initialisers run
        // first.
        Object* previous = GetManagerFromContext(kInputManagerSlot);
        InputManager* input = CreateObjectOfType<InputManager>(kMemManager);
        ScopedInput() { SetManagerInContext(kInputManagerSlot, input); }
        ~ScopedInput()
        {
            // The old manager goes back before the test's own is destroyed, so the slot does not
            // point at a destroyed object. As a destructor this also runs when an ASSERT leaves
            // the test early.
            SetManagerInContext(kInputManagerSlot, previous);
            DestroySingleObject(input);
        }
    } scopedInput;
    SE::GameObject* cameraObject = NewScriptGameObject("Main Camera");
    cameraObject->AddComponent<SE::Camera>();
    // The engine's own tag: this program loads no tag manager.
    static_cast<::GameObject*>(FindObjectInMap(cameraObject->GetInstanceID()))->SetTag(kMainCameraTag);
    // The main camera is found by its tag, not by the object's name. Stopping here keeps a failed
    // camera setup from looking like a cache error below.
    ASSERT_TRUE(SE::Object::op_Inequality(SE::Camera::get_main(), nullptr));
    // Held by reference, so the checks below see the values left by the latest pick.
    const SK::StateKitProcessState& state = SK::KitState();

    // The recorded distance tells whether a pick was made: had the request for 100 picked again,
    // it would read 100 instead of 200.
    SK::ActionHelpers::DoMousePick(200.0f, -5);
    EXPECT_EQ(state.mousePickDistanceUsed, 200.0f);
    EXPECT_EQ(SK::ActionHelpers::MouseOver(100.0f, -5), nullptr);
    EXPECT_EQ(state.mousePickDistanceUsed, 200.0f) << "served from the pick at 200";

    // DoMousePick picks even though the cached 200 would cover 50. If it reused the cache, the
    // following request for 100 would be served from 200 and the distance would stay there.
    SK::ActionHelpers::DoMousePick(50.0f, -5);
    SK::ActionHelpers::MousePick(100.0f, -5);
    EXPECT_EQ(state.mousePickDistanceUsed, 100.0f) << "a pick at 50 cannot serve 100";
    // Same distance, so only the changed mask can cause the new pick.
    SK::ActionHelpers::MousePick(100.0f, 1);
    EXPECT_EQ(state.mousePickLayerMaskUsed, 1) << "another mask picks again";
    // A null object does not count as being under the mouse.
    EXPECT_FALSE(SK::ActionHelpers::IsMouseOver(nullptr, 100.0f, 1));
}

TEST_F(ActionHelperTest, AnEventIsValidWhenTheStateOrAGlobalTransitionUsesIt)
{
    // State A leaves by LOCAL, and GLOBAL is a transition of the whole machine, so the two names
    // reach the check by different routes.
    SK::Fsm* machine = StateKitTests::BuildMachine("FSM", {{"A", {}, {{"LOCAL", "B"}}}, {"B", {}, {}}},
                                                  {{"GLOBAL", "A"}});
    SK::FsmState* state = machine->GetState(Text("A"));
    ASSERT_NE(state, nullptr);
    struct Case
    {
        const char* eventName;
        const char* warning;
    };
    // An empty result means no complaint. An empty event name is accepted as well, and only a name
    // that neither kind of transition uses gets a warning.
    const Case cases[] = {
        {"GLOBAL", ""},
        {"LOCAL", ""},
        {"", ""},
        {"OTHER", "Fsm will not respond to Event: OTHER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckForValidEvent(state, Text(c.eventName))), c.warning)
            << c.eventName;
    EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckForValidEvent(nullptr, Text("GLOBAL"))), "Invalid State!");
    // Zero is already rejected, as the distance has to be greater than zero. This message ends in
    // a line break, unlike the event warnings.
    EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckRayDistance(0.0f)),
              "Ray Distance should be greater than zero!\n");
}

TEST_F(ActionHelperTest, PhysicsSetupChecksAskForABodyOrCollider)
{
    SE::GameObject* bareObject = NewScriptGameObject("Bare");
    EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckPhysicsSetup(bareObject)),
              "GameObject requires RigidBody/Collider!\n");
    EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckOwnerPhysicsSetup(bareObject)),
              "Owner requires a RigidBody or Collider!\n");
    // No object gives no message, so this check does not report a missing object.
    EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckPhysicsSetup(static_cast<SE::GameObject*>(nullptr))), "");
    // Must come after the checks on the bare object. A collider alone is enough to satisfy the
    // check, without a rigid body.
    bareObject->AddComponent<SE::BoxCollider>();
    EXPECT_EQ(StateKitTests::UTF8(SK::ActionHelpers::CheckPhysicsSetup(bareObject)), "");
    EXPECT_FALSE(SK::ActionHelpers::IsVisible(bareObject)) << "no renderer";
}

TEST_F(ActionHelperTest, MachinesAreFoundByNameWithTheFirstAsFallback)
{
    ::GameObject* holder = NewGameObject("Holder");
    SK::StateKitFSM* first = AddMachine(holder, StateKitTests::BuildMachine("A", {{"Idle", {}, {}}}));
    SK::StateKitFSM* second = AddMachine(holder, StateKitTests::BuildMachine("B", {{"Idle", {}, {}}}));
    auto* gameObject = static_cast<SE::GameObject*>(first->get_gameObject());
    // This lookup proves that the name is used, since the fallback would return the first machine.
    EXPECT_EQ(SK::ActionHelpers::GetGameObjectFsm(gameObject, Text("B")), second);
    EXPECT_EQ(SK::ActionHelpers::GetGameObjectFsm(gameObject, Text("A")), first);
    EXPECT_EQ(SK::ActionHelpers::GetGameObjectFsm(gameObject, Text("")), first);
    EXPECT_EQ(SK::ActionHelpers::GetGameObjectFsm(gameObject, Text("C")), first) << "no match: the first";
    // The fallback needs at least one machine: an object without any gives null, as does a null
    // object.
    EXPECT_EQ(SK::ActionHelpers::GetGameObjectFsm(NewScriptGameObject("Empty"), Text("A")), nullptr);
    EXPECT_EQ(SK::ActionHelpers::GetGameObjectFsm(nullptr, Text("A")), nullptr);
}

TEST_F(ActionHelperTest, PositionsAreTheVectorAloneTheObjectsOrTheVectorInItsSpace)
{
    SE::GameObject* gameObject = NewScriptGameObject("Placed");
    gameObject->get_transform()->set_position(SE::Vector3(1, 2, 3));
    gameObject->get_transform()->set_localScale(SE::Vector3(2, 2, 2));
    auto* fsmGameObject = SK::FsmGameObject::op_Implicit(RevazErevav::ObjectRef<SE::GameObject>(gameObject));
    auto* offset = SK::FsmVector3::op_Implicit(SE::Vector3(1, 0, 0));
    auto* unset = SK::FsmVector3::op_Implicit(SE::Vector3(5, 5, 5));
    // Using a variable without a name is what makes the vector count as none. Its value of (5, 5,
    // 5) must then be ignored.
    unset->useVariable = true;
    unset->name = nullptr;
    ASSERT_TRUE(unset->get_IsNone());

    // The offset is in the object's own space, so its scale applies: x = 1 + 1 * 2 = 3, while y
    // and z stay at the object's 2 and 3.
    EXPECT_EQ(SK::ActionHelpers::GetPosition(fsmGameObject, offset), SE::Vector3(3, 2, 3));
    EXPECT_EQ(SK::ActionHelpers::GetPosition(fsmGameObject, unset), SE::Vector3(1, 2, 3));
    auto* nobody = SK::FsmGameObject::op_Implicit(RevazErevav::ObjectRef<SE::GameObject>(nullptr));
    // Without an object there is no space to convert from, and the vector is returned as it
    // stands.
    EXPECT_EQ(SK::ActionHelpers::GetPosition(nobody, offset), SE::Vector3(1, 0, 0));
}

TEST_F(ActionHelperTest, AnAnimationFinishesWhenItsTimeCrossesTheLengthOrAStoppedOneReturnsToZero)
{
    SE::GameObject* gameObject = NewScriptGameObject("Animated");
    auto* animation = gameObject->AddComponent<SE::Animation>();
    auto* clip = ScriptNew<SE::AnimationClip>();
    // The curve's last key at 0.5 sets the clip's length, which the cases below are measured
    // against.
    clip->SetCurve(Text(""), ScriptSystemTypeOf<SE::Transform>(), Text("localPosition.x"),
                   SE::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    animation->AddClip(clip, Text("half"));
    SE::AnimationState* state = animation->get_Item(Text("half"));
    ASSERT_NE(state, nullptr);
    ASSERT_FLOAT_EQ(state->get_length(), 0.5f);

    // Looping modes do not finish. Default and Once finish when the time falls from above zero
    // back to zero, while ClampForever does not. Otherwise the time must start below 0.5 and reach
    // it: 0.4 to 0.5 finishes, but 0.5 to 0.6 does not, so the end is reported once.
    const struct
    {
        SE::WrapMode wrapMode;
        float previous, current;
        bool finished;
    } cases[] = {
        {SE::WrapMode::Loop, 0.4f, 0.6f, false},       {SE::WrapMode::PingPong, 0.4f, 0.6f, false},
        {SE::WrapMode::Default, 0.3f, 0.0f, true},     {SE::WrapMode::Once, 0.3f, 0.0f, true},
        {SE::WrapMode::Once, 0.0f, 0.0f, false},       {SE::WrapMode::ClampForever, 0.3f, 0.0f, false},
        {SE::WrapMode::Once, 0.4f, 0.5f, true},        {SE::WrapMode::ClampForever, 0.4f, 0.6f, true},
        {SE::WrapMode::ClampForever, 0.5f, 0.6f, false}, {SE::WrapMode::Default, 0.1f, 0.2f, false},
    };
    for (const auto& testCase : cases)
    {
        // One state serves all cases, so the mode is set each round. The times are passed in as
        // arguments, and the animation never has to play.
        state->set_wrapMode(testCase.wrapMode);
        EXPECT_EQ(SK::ActionHelpers::HasAnimationFinished(state, testCase.previous, testCase.current),
                  testCase.finished)
            << "wrap mode " << static_cast<int>(testCase.wrapMode) << ", " << testCase.previous << " to "
            << testCase.current;
    }
    // Added under another name, the clip was copied: the copy is an asset of its own.
    SE::Object::DestroyImmediate(state->get_clip());
    // Clips are assets, not components, so destroying the game object at tear-down would leave
    // this one behind.
    SE::Object::DestroyImmediate(clip);
}
