// A controller read from a file has its indices checked once: each entry naming something
// that is not there is logged and dropped, and what is left is safe to build and evaluate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Runtime/animator/AnimatorControllerChecks.h"
#include "Tests/Runtime/animator/ControllerAssetTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace controller_asset_tests
{
namespace
{
using namespace dozidad::statemachine;

// The test controller has one state machine, so index 0 is enough for every case.
StateMachineConstant& Machine(dozidad::ControllerConstant& c)
{
    return *c.m_StateMachineArray[0];
}
StateConstant& State(dozidad::ControllerConstant& c, uint32_t s)
{
    return *Machine(c).m_StateConstantArray[s];
}
// The tree of state 1, Run. Its node 0 is the blend node with two children, the walk and run
// clips.
BlendTreeConstant& RunTree(dozidad::ControllerConstant& c)
{
    return *State(c, 1).m_BlendTreeConstantArray[0];
}

// One damaged index or value: corrupt changes the constant before it is written, logged is a part
// of the expected message, and check looks at the constant after reading. A null check leaves the
// case with the message and the bindings alone.
struct Case
{
    const char* name;
    std::function<void(dozidad::ControllerConstant&)> corrupt;
    const char* logged;
    std::function<void(const dozidad::ControllerConstant&)> check;
};
}

// The damage is written out with the asset and read back, so the checks are reached by the same
// route as for a stored controller. Indices that name nothing are dropped, while bad numbers are
// held to 0 and their owner is kept.
TEST_F(ControllerAssetTest, ReadIndicesThatNameNothingAreLoggedAndDropped)
{
    const Case cases[] = {
        {"a transition past the states",
         [](auto& c) { State(c, 0).m_TransitionConstantArray[0]->m_DestinationState = 2; },
         "state machine 0 state 0 transition 0 (destination 2)",
         [](const auto& c) {
             // With two states the valid destinations are 0 and 1, so 2 is the first one past the
             // end. It was the state's only transition, which leaves none.
             EXPECT_EQ(c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_TransitionConstantCount, 0u);
         }},
        {"a transition duration below 0, which would never complete",
         [](auto& c) { State(c, 0).m_TransitionConstantArray[0]->m_TransitionDuration = -1.0f; },
         "state machine 0 state 0 transition 0 (duration -1.000000) is out of range and is held to 0",
         [](const auto& c) {
             const auto& state = *c.m_StateMachineArray[0]->m_StateConstantArray[0];
             ASSERT_EQ(state.m_TransitionConstantCount, 1u) << "the transition stays";
             EXPECT_EQ(state.m_TransitionConstantArray[0]->m_TransitionDuration, 0.0f);
         }},
        {"a transition duration and offset that are no number",
         [](auto& c) {
             // Every ordered comparison with NaN is false, so a plain test for below 0 would let
             // it through. Both fields are damaged to show that one correction does not hide the
             // other.
             State(c, 0).m_TransitionConstantArray[0]->m_TransitionDuration = std::nanf("");
             State(c, 0).m_TransitionConstantArray[0]->m_TransitionOffset = std::nanf("");
         },
         "state machine 0 state 0 transition 0 (offset nan) is out of range and is held to 0",
         [](const auto& c) {
             const auto& transition = *c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_TransitionConstantArray[0];
             EXPECT_EQ(transition.m_TransitionDuration, 0.0f);
             EXPECT_EQ(transition.m_TransitionOffset, 0.0f);
         }},
        {"a default state past the states", [](auto& c) { Machine(c).m_DefaultState = 9; },
         "state machine 0 default state 9",
         [](const auto& c) { EXPECT_EQ(c.m_StateMachineArray[0]->m_DefaultState, 0u); }},
        {"a layer's missing state machine", [](auto& c) { c.m_LayerArray[0]->m_StateMachineIndex = 4; },
         "layer 0 (state machine 4)", [](const auto& c) { EXPECT_EQ(c.m_LayerCount, 0u); }},
        {"a motion set's missing blend tree", [](auto& c) { State(c, 0).m_BlendTreeConstantIndexArray[0] = 3; },
         "state machine 0 state 0 motion set 0 (blend tree 3)",
         [](const auto& c) {
             // -1 stands for no blend tree; the state and its motion set stay in place.
             EXPECT_EQ(c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantIndexArray[0], -1);
         }},
        {"a child before its parent", [](auto& c) { RunTree(c).m_NodeArray[0]->m_ChildIndices[1] = 0; },
         "state machine 0 state 1 blend tree 0",
         [](const auto& c) {
             // Child index 0 makes node 0 its own child, and walking such a tree would not end.
             // One bad node drops the whole tree for this motion set.
             EXPECT_EQ(c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantIndexArray[0], -1);
         }},
        {"a child past the nodes", [](auto& c) { RunTree(c).m_NodeArray[0]->m_ChildIndices[0] = 40; },
         "state machine 0 state 1 blend tree 0", nullptr},
        {"thresholds short of the children",
         [](auto& c) { RunTree(c).m_NodeArray[0]->m_Blend1dData->m_ChildCount = 1; },
         "state machine 0 state 1 blend tree 0", nullptr},
        {"a threshold that is no number, which would weigh every child by none",
         [](auto& c) { RunTree(c).m_NodeArray[0]->m_Blend1dData->m_ChildThresholdArray[1] = std::nanf(""); },
         "state machine 0 state 1 blend tree 0",
         [](const auto& c) {
             // The tree is dropped here and not held to 0, unlike a parameter's default that is no
             // number.
             EXPECT_EQ(c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_BlendTreeConstantIndexArray[0], -1);
         }},
        {"a parameter past the default values", [](auto& c) { c.m_Values->m_ValueArray[0].m_Index = 5; },
         "parameter 0 (value index 5)",
         [](const auto& c) {
             // The first parameter, Speed, is removed and Go moves up into slot 0.
             ASSERT_EQ(c.m_Values->m_Count, 1u);
             EXPECT_EQ(c.m_Values->m_ValueArray[0].m_ID, dozidad::StringToHash("Go")) << "the other stays";
         }},
        {"a float parameter's default that is no number, which would weigh a blend tree's children by none",
         [](auto& c) { c.m_DefaultValues->m_FloatValues[0] = std::nanf(""); },
         "parameter 0 (default nan) is out of range and is held to 0",
         [](const auto& c) {
             // The parameter's index is in order and only its value is replaced, so both
             // parameters remain, unlike in the case of the bad value index.
             ASSERT_EQ(c.m_Values->m_Count, 2u) << "the parameter stays";
             EXPECT_EQ(c.m_DefaultValues->m_FloatValues[0], 0.0f);
         }},
        {"leaves past the clip list", [](auto& c) { State(c, 1).m_LeafInfoArray[0].m_IndexOffset = 2; },
         "state machine 0 state 1 motion set 0 (clips 2 to 4 of 3)",
         [](const auto& c) {
             // The state has two leaves, so offset 2 asks for clips 2 and 3 of a list that ends at
             // 2. The message gives the end as 4, one past the last.
             EXPECT_EQ(c.m_StateMachineArray[0]->m_StateConstantArray[1]->m_LeafInfoArray[0].m_Count, 0u);
         }},
    };
    // The two clips serve all cases, while every case builds its own controller, so damage does
    // not carry over.
    AnimationClip* walk = MakeClip("walk");
    AnimationClip* run = MakeClip("run");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Walk's leaf uses clip 0 and Run's leaves clips 1 and 2, which is why walk is listed
        // twice.
        AnimatorController* source = BuildController(kTwoStateController, {walk, walk, run});
        test.corrupt(*source->GetConstantOwner().GetConstant());
        // Opened before the round trip, as the messages are written while reading, and anew for
        // each case, so that a message from an earlier one cannot satisfy the search.
        ConsoleCapture console;
        AnimatorController* read = RoundTrip(*source);
        ASSERT_NE(read->GetControllerConstant(), nullptr);
        EXPECT_NE(console.Text().find(test.logged), std::string::npos) << console.Text();
        if (test.check)
            test.check(*read->GetControllerConstant());
        // What is left builds its bindings without reading past anything.
        read->AwakeFromLoad(kAwakeDefault);
        ASSERT_NE(SetOf(*read), nullptr);
        // The clip list stays whole even where the leaves were dropped: the checks cut the state's
        // range, not the clips.
        EXPECT_EQ(SetOf(*read)->m_ClipCount, 3u);
    }
}

// The counterpart to the damaged cases: a check that is too strict would log or drop something
// here.
TEST_F(ControllerAssetTest, ASoundControllerPassesTheChecksUntouched)
{
    AnimatorController* source =
        BuildController(kTwoStateController, {MakeClip("walk"), MakeClip("walk"), MakeClip("run")});
    ConsoleCapture console;
    AnimatorController* read = RoundTrip(*source);
    EXPECT_EQ(console.Text(), "");
    // The constant was already checked while being read, so this second run has to find nothing;
    // the result counts the entries that were corrected.
    EXPECT_EQ(CheckControllerConstantIndices(*read->GetConstantOwner().GetConstant(), 3, 0), 0);
    EXPECT_EQ(read->GetControllerConstant()->m_StateMachineArray[0]->m_StateConstantArray[0]->m_TransitionConstantCount,
              1u);
    // The same constant with a shorter clip list loses the leaves that fall off its end.
    ConsoleCapture second;
    // With two clips, Walk's leaf 0 still fits, but Run's leaves 1 and 2 reach past the end, which
    // makes one correction. The call changes the constant in place, so it comes after the checks
    // that need it whole.
    EXPECT_EQ(CheckControllerConstantIndices(*read->GetConstantOwner().GetConstant(), 2, 0), 1);
}
}
