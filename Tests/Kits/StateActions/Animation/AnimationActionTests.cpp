// The legacy animation actions in stored machines over the engine's Animation component, driven
// by the player loop: when a played clip finishes or loops for each wrap mode, playing at once or
// cross-fading, a blend that waits for the clip, what leaving the state undoes, the warnings of
// missing components and clips, clips and frame ranges added, rewinding, settings, mixing
// transforms added and removed, and a pose captured as a clip of rotation curves.
#include <string>
#include <vector>

#include "Kits/StateActions/Animation/AnimationPlaybackActions.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
// After the kit's headers: the engine's assertion macro would rename the kit log's Assert.
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// What the played and the previous clip were like right after the actions before it in the
// state had entered, read on the owner's Animation.
struct ProbeReading
{
    // False is also what two of the cases expect, so this field alone cannot show that the probe
    // ran.
    bool idleEnabled = false;
    // The cases expect a weight of 0 or 1, so a reading still at -1 means the probe was never
    // entered.
    float playedWeight = -1.0f;
};
// The probe has no other way to hand its readings to the test, so they go through this one static.
// The test resets it before each case to keep a reading from carrying over.
ProbeReading s_Probe;

// It has to stand after the play action in its state. Reading on entry catches the clips before a
// later animation step can change their weights.
class AnimationProbe : public FsmStateAction
{
    SCRIPT_CLASS(AnimationProbe, FsmStateAction, kGameAssemblyName, "StateActionsTests", "AnimationProbe")
public:
    // The owner must carry an Animation with clips named "idle" and "half", as both lookups are
    // used without a null check.
    void OnEnter() override
    {
        SE::Animation* animation = ScriptViewAs<SE::Animation>(get_Owner()->get_animation());
        s_Probe.idleEnabled = animation->get_Item(Text("idle"))->get_enabled();
        s_Probe.playedWeight = animation->get_Item(Text("half"))->get_weight();
        // The readings are taken once, so the action is done as soon as it is entered.
        Finish();
    }
};
}

SCRIPT_MEMBERS(AnimationProbe) {}

// Builds animated objects whose clips have known lengths, so that the tests can turn seconds into
// frames of 0.02 s. Clips made here are assets apart from the object they play on, and each is
// handed to Keep.
class AnimationActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        TalliedEvents().clear();
    }
    void TearDown() override
    {
        // The base goes first, so an event tallied while it tears down is cleared as well and does
        // not reach the next test's counts.
        StateActionsTest::TearDown();
        TalliedEvents().clear();
    }

    // An object with an Animation component.
    SE::Animation* Animated(const char* name)
    {
        return NewGameObject(name)->AddComponent<SE::Animation>();
    }
    // A clip of the length moving the transform at the path along x from 0 to 1, added under the
    // name with the wrap mode.
    SE::AnimationState* AddClip(SE::Animation* animation, const char* name, float length, SE::WrapMode wrapMode,
                                const char* path = "")
    {
        // The clip is registered before it is added, and the component's copy is registered
        // separately afterwards, because the two may be different objects.
        auto* clip = ScriptNew<SE::AnimationClip>();
        Keep(clip);
        // The line runs from (0, 0) to (length, 1), so a clip of 0.5 s has x at 0.5 after 0.25 s.
        clip->SetCurve(Text(path), ScriptSystemTypeOf<SE::Transform>(), Text("localPosition.x"),
                       SE::AnimationCurve::Linear(0.0f, 0.0f, length, 1.0f));
        animation->AddClip(clip, Text(name));
        KeepCopy(animation, name);
        // The wrap mode is set on the component's state for this name, so the tests that share
        // this helper choose the mode without touching the clip asset. The returned state is what
        // they later read time, weight and enabled from.
        SE::AnimationState* state = animation->get_Item(Text(name));
        state->set_wrapMode(wrapMode);
        return state;
    }
    // The copy of a clip the component made when it added it under another name or a frame
    // range: an asset of its own, which outlives the component.
    void KeepCopy(SE::Animation* animation, const char* name)
    {
        // A name the component does not have gives no clip, and nothing is kept.
        if (SE::AnimationClip* copy = animation->GetClip(Text(name)))
            Keep(copy);
    }
    // Fields for one test go in through the last argument, which is taken by value and so can be
    // completed here. The type, clip name and blend time overwrite whatever it holds, while a
    // target it already names is left alone; that is how the warning cases point the action at
    // another object.
    static Json Play(const char* clip, float blendTime, Json more = Json::object())
    {
        more["type"] = "PlayAnimation";
        if (!more.contains("gameObject"))
            more["gameObject"] = OwnerTarget();
        more["animName"] = clip;
        more["blendTime"] = blendTime;
        return more;
    }
};

// Follows one clip across two frames: the frame whose animation step disables it, and the next, in
// which the action sees that and sends its event. At 0.02 s a frame, 0.5 s is 25 frames.
TEST_F(AnimationActionsTest, APlayedOnceClipFinishesInTheFirstUpdateAfterItsStateStops)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* half = AddClip(animation, "half", 0.5f, SE::WrapMode::Once);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer", {State("Play", Play("half", 0, {{"finishEvent", "done"}}), Transition("done", "Done")),
                           State("Done", Json::array())}));
    // Stays -1 until the clip is first seen disabled, and then holds that frame's number.
    int stoppedAfter = -1;
    // The cap of 40 frames, or 0.8 s, ends the loop even if the finish event never comes.
    for (int frame = 1; frame <= 40 && ActiveState(component) == "Play"; ++frame)
    {
        RunFrame();
        if (stoppedAfter < 0 && !half->get_enabled())
        {
            stoppedAfter = frame;
            EXPECT_EQ(ActiveState(component), "Play") << "the stop comes after the frame's updates";
        }
        else if (stoppedAfter > 0)
        {
            // Reached once the stop was seen in an earlier frame. If the state lingered, a second
            // pass here would have a frame number of stoppedAfter + 2 and fail.
            EXPECT_EQ(frame, stoppedAfter + 1);
        }
    }
    // The bounds allow frames 21 to 27 around the expected 25, leaving room for the entry frame
    // and for rounding of the summed time.
    ASSERT_GT(stoppedAfter, 20) << "the clip plays for half a second of 0.02 s frames";
    EXPECT_LE(stoppedAfter, 27);
    EXPECT_EQ(ActiveState(component), "Done");
}

// A clamped clip is not disabled at its end, so the action has to judge by the time passing the
// length instead of by the enabled flag.
TEST_F(AnimationActionsTest, AClampForeverClipFinishesOnceItsTimePassesTheLengthAndStaysEnabled)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* half = AddClip(animation, "half", 0.5f, SE::WrapMode::ClampForever);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer", {State("Play", Play("half", 0, {{"finishEvent", "done"}}), Transition("done", "Done")),
                           State("Done", Json::array())}));
    float timeAtLastUpdate = 0.0f;
    for (int frame = 1; frame <= 40 && ActiveState(component) == "Play"; ++frame)
    {
        // Read before the frame runs, because the animation moves on after the updates: this is
        // the time the coming update will see. When the loop ends, it holds the value that made
        // the action finish.
        timeAtLastUpdate = half->get_time();
        RunFrame();
    }
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_GT(timeAtLastUpdate, 0.5f) << "finished in the first update that saw the time past the length";
    // The first time past the length can be at most one 0.02 s frame beyond it; the extra 0.001
    // absorbs rounding.
    EXPECT_LT(timeAtLastUpdate, 0.5f + 0.021f);
    EXPECT_TRUE(half->get_enabled());
}

// No transition leaves the state on either event, so the machine stays in it and the tally action,
// placed first, can go on counting.
TEST_F(AnimationActionsTest, ALoopingClipSendsTheLoopEventOncePerCycleAndNeverFinishes)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* half = AddClip(animation, "half", 0.5f, SE::WrapMode::Loop);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer", State("Play", {EventTallyAction(),
                                         Play("half", 0, {{"finishEvent", "done"}, {"loopEvent", "looped"}})})));
    // The clip's time starts with the frame after the entry's: the update of frame 28 is the first
    // to see it past the length (0.52 s).
    RunFrames(27);
    // The update of frame n sees (n - 2) * 0.02 s, so frame 27 sees 0.50 s, which is the length
    // but not past it.
    EXPECT_EQ(TallyCount("dancer", "looped"), 0);
    RunFrame();
    EXPECT_EQ(TallyCount("dancer", "looped"), 1);
    // The next passing falls inside these frames, at frame 53 with 51 * 0.02 = 1.02 s. The one
    // after it would need more than 1.5 s and lies beyond the last frame run here.
    RunFrames(32);
    // 1.16 s seen by the last update: two lengths passed.
    EXPECT_EQ(TallyCount("dancer", "looped"), 2);
    EXPECT_EQ(TallyCount("dancer", "done"), 0);
    // Index 1 is the play action; index 0 is the tally, which does not finish either.
    EXPECT_FALSE(ActionOf<FsmStateAction>(component, "Play", 1)->get_Finished());
    // A time set past more cycles than a 32-bit count holds is one more cycle passed.
    half->set_time(3.0e9f);
    // At 0.5 s a cycle this is 6.0e9 cycles, above the 4,294,967,295 an unsigned 32-bit count can
    // hold. The count below goes from 2 to 3: one event for the whole jump, not one for each cycle
    // skipped.
    RunFrame();
    EXPECT_EQ(TallyCount("dancer", "looped"), 3);
}

TEST_F(AnimationActionsTest, ABlendTimeUnderAThousandthPlaysAtOnceAndALongerOneCrossFades)
{
    // 0.001 cross-fades, and the engine's cross-fade of 0.001 s or less switches at once.
    const struct
    {
        // Given to the play action as its blend time in seconds.
        float blendTime;
        // Whether the clip that was playing before is still enabled right after the play action's
        // entry. A cross-fade needs both clips on, while playing at once turns the old one off.
        bool idleStillOn;
        // The new clip's weight at that same moment: 1 when it took over at once, 0 when a fade
        // has begun but no animation step has raised it yet.
        float weight;
    } cases[] = {{0.0f, false, 1.0f}, {0.001f, false, 1.0f}, {0.3f, true, 0.0f}};
    for (const auto& testCase : cases)
    {
        SE::Animation* animation = Animated("Dancer");
        AddClip(animation, "idle", 1.0f, SE::WrapMode::Loop);
        AddClip(animation, "half", 0.5f, SE::WrapMode::Once);
        // Without this reset, a case whose probe did not run would be checked against the previous
        // case's readings.
        s_Probe = ProbeReading();
        AddMachine(animation->get_gameObject(),
                   Machine("dancer", State("Play", {Play("half", testCase.blendTime),
                                                    {{"type", "StateActionsTests.AnimationProbe"}}})));
        // After the machine is put in: the object is inactive meanwhile, which stops its clips.
        animation->Play(Text("idle"));
        // One frame enters the state, which runs the play action and then the probe in list order.
        RunFrame();
        EXPECT_EQ(s_Probe.idleEnabled, testCase.idleStillOn) << "blend time " << testCase.blendTime;
        EXPECT_FLOAT_EQ(s_Probe.playedWeight, testCase.weight) << "blend time " << testCase.blendTime;
        // Each case builds its own object and removes it here, so the next one starts with no clip
        // playing and no second machine running beside it.
        SE::Object::DestroyImmediate(animation->get_gameObject());
    }
}

// The clip loops so that it cannot end by itself within the test; the finish event therefore has
// to come from the action's own waiting.
TEST_F(AnimationActionsTest, BlendAnimationWaitsForTheClipsWholeLengthBeforeItsFinishEvent)
{
    SE::Animation* animation = Animated("Dancer");
    AddClip(animation, "half", 0.5f, SE::WrapMode::Loop);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer",
                {State("Blend",
                       Json{{"type", "BlendAnimation"}, {"gameObject", OwnerTarget()}, {"animName", "half"},
                            {"targetWeight", 1}, {"time", 0.1}, {"finishEvent", "blended"}},
                       Transition("blended", "Blended")),
                 State("Blended", Json::array())}));
    // 20 frames are 0.4 s: well past the 0.1 s blend, short of the 0.5 s clip.
    RunFrames(20);
    EXPECT_EQ(ActiveState(component), "Blend") << "the blend's 0.1 s are long over";
    EXPECT_TRUE(animation->IsPlaying(Text("half")));
    // 30 frames in all make 0.6 s, past the clip's length.
    RunFrames(10);
    EXPECT_EQ(ActiveState(component), "Blended");
}

// Two targets cover the two kinds of failure: "Dancer" has the component but no clip, and "Bare"
// has no component. The machines sit on a third object, so each action must look at its named
// target and not at its owner.
TEST_F(AnimationActionsTest, MissingComponentsAndClipsAreWarnedWithTheirNames)
{
    Animated("Dancer");
    NewGameObject("Bare");
    const struct
    {
        // The single action of the case's state, in readable form.
        Json action;
        // The whole log text, with the action's name in front.
        const char* warning;
    } cases[] = {
        {Play("run", 0, {{"gameObject", TargetNamed("Dancer")}}), "PlayAnimation : Missing animation: run"},
        {Play("run", 0, {{"gameObject", TargetNamed("Bare")}}), "PlayAnimation : Missing animation component!"},
        {{{"type", "BlendAnimation"}, {"gameObject", TargetNamed("Dancer")}, {"animName", "run"}},
         "BlendAnimation : Missing animation: run"},
        {{{"type", "BlendAnimation"}, {"gameObject", TargetNamed("Bare")}, {"animName", "run"}},
         "BlendAnimation : Missing Animation component on GameObject: Bare"},
        {{{"type", "StopAnimation"}, {"gameObject", TargetNamed("Bare")}, {"animName", "run"}},
         "StopAnimation : Missing animation component: Bare"},
        {{{"type", "SetAnimationSpeed"}, {"gameObject", TargetNamed("Dancer")}, {"animName", "run"}},
         "SetAnimationSpeed : Missing animation: run"},
        {{{"type", "AnimationSettings"}, {"gameObject", TargetNamed("Bare")}, {"animName", "run"}},
         "AnimationSettings : Missing animation component: Bare"},
    };
    for (const auto& testCase : cases)
    {
        StateKitFSM* component =
            AddMachine(NewGameObject("Runner"), Machine("runner", State("Run", testCase.action)));
        // Logging is on before the frame that enters the state, since the warning is raised on
        // entry.
        EnableMachineLogs();
        RunFrame();
        // Comparing whole lists also fails on a second warning or an error in the same log, not
        // just on a missing text.
        EXPECT_EQ(MachineWarnings(component), std::vector<std::string>({testCase.warning})) << testCase.action.dump();
        // An action that cannot find its target must still finish, or its state would wait for it
        // without end.
        EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 0)->get_Finished()) << testCase.action.dump();
        // Removes the machine but not its "Runner" object, so an earlier case's machine does not
        // run along with the later ones.
        SE::Object::DestroyImmediate(component);
    }
}

// With weights 0, 0 and 1 the draw can land only on index 2, so the result does not depend on
// chance. The animation list ends at index 0, and the action has to pass over the pick without an
// error.
TEST_F(AnimationActionsTest, PlayRandomAnimationWithMoreWeightsThanAnimationsPlaysNothingPastThem)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* half = AddClip(animation, "half", 0.5f, SE::WrapMode::Loop);
    // All the weight is on the third, which has no animation.
    AddMachine(animation->get_gameObject(),
               Machine("dancer", State("Play", Json{{"type", "PlayRandomAnimation"},
                                                    {"gameObject", OwnerTarget()},
                                                    {"animations", {"half"}},
                                                    {"weights", {0, 0, 1}},
                                                    {"blendTime", 0}})));
    EnableMachineLogs();
    RunFrames(3);
    // Nothing else in the test plays the clip, so an enabled state could come only from the random
    // action.
    EXPECT_FALSE(half->get_enabled());
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());
}

TEST_F(AnimationActionsTest, PlayRandomAnimationWithoutWeightsRaisesANullReferenceError)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* half = AddClip(animation, "half", 0.5f, SE::WrapMode::Loop);
    StateKitFSM* component =
        AddMachine(animation->get_gameObject(), Machine("dancer", State("Play", Json{{"type", "PlayRandomAnimation"},
                                                                                     {"gameObject", OwnerTarget()},
                                                                                     {"animations", {"half"}},
                                                                                     {"blendTime", 0}})));
    // Stored data always gives an array; a script may take it away before the state runs.
    ActionOf<Actions::PlayRandomAnimation>(component, "Play", 0)->weights = nullptr;
    // The state is entered here, not when the machine was added, which is why the array could
    // still be taken away above.
    RunFrame();
    EXPECT_FALSE(half->get_enabled());
    const std::vector<std::string> errors = ConsoleTexts('E');
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(errors.empty());
    // Looks for the exception's name inside the message, so other text around it does not matter.
    EXPECT_NE(errors.front().find("NullReferenceException"), std::string::npos) << errors.front();
}

// Both children are first added as mixing transforms and then one is taken out again, which leaves
// the clip limited to "Left" although it has curves for both.
TEST_F(AnimationActionsTest, AMixingTransformRemovedFromAStateIsNoLongerAnimatedByIt)
{
    SE::Animation* animation = Animated("Rig");
    SE::Transform* rig = animation->get_gameObject()->get_transform();
    SE::GameObject* left = NewGameObject("Left");
    SE::GameObject* right = NewGameObject("Right");
    // The curve paths "Left" and "Right" are found below the animated object, so both children
    // must hang from it before the clip plays.
    left->get_transform()->SetParent(rig);
    right->get_transform()->SetParent(rig);
    // One clip moving both children.
    auto* clip = ScriptNew<SE::AnimationClip>();
    Keep(clip);
    // The curves start at 1, not 0. A child the clip touches at all is therefore moved to 1 or
    // more, which tells it apart from one left at 0.
    for (const char* path : {"Left", "Right"})
        clip->SetCurve(Text(path), ScriptSystemTypeOf<SE::Transform>(), Text("localPosition.x"),
                       SE::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f));
    animation->AddClip(clip, Text("sway"));
    KeepCopy(animation, "sway");
    animation->get_Item(Text("sway"))->set_wrapMode(SE::WrapMode::ClampForever);
    // The field's key is a parameter because the two actions store the path under different keys,
    // "transform" and "transfrom".
    auto mixing = [](const char* type, const char* field, const char* path) {
        return Json{{"type", type}, {"gameObject", OwnerTarget()}, {"animationName", "sway"}, {field, path}};
    };
    AddMachine(animation->get_gameObject(),
               Machine("rig", State("Play", {mixing("AddMixingTransform", "transform", "Left"),
                                             mixing("AddMixingTransform", "transform", "Right"),
                                             mixing("RemoveMixingTransform", "transfrom", "Right"),
                                             Play("sway", 0)})));
    RunFrames(5);
    // Five frames at most bring x to about 1.1, since the line climbs 1 unit a second from 1.
    EXPECT_GT(left->get_transform()->get_localPosition().x, 1.0f);
    // An exact comparison is right here: a value nobody writes stays at 0 without rounding.
    EXPECT_EQ(right->get_transform()->get_localPosition().x, 0.0f);
}

TEST_F(AnimationActionsTest, ACapturedPoseHoldsARotationCurveForEveryTransformBelowTheRootAndNoneForIt)
{
    SE::Animation* animation = Animated("Root");
    SE::GameObject* root = animation->get_gameObject();
    // The root gets a rotation of its own, so that leaving it out of the capture is a real choice
    // and not the result of having nothing to record.
    root->get_transform()->set_localRotation(SE::Quaternion(0.0f, 0.0f, 0.70710677f, 0.70710677f));
    SE::GameObject* a = NewGameObject("A");
    SE::GameObject* b = NewGameObject("B");
    a->get_transform()->SetParent(root->get_transform());
    b->get_transform()->SetParent(a->get_transform());
    // Set after the parenting, so these are the local rotations the transforms hold when the pose
    // is captured. The root, A and B turn about different axes, which makes a mix-up between them
    // visible.
    a->get_transform()->set_localRotation(SE::Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    // A unit quaternion, as 0.36 + 0.64 = 1, so normalizing it would change nothing.
    b->get_transform()->set_localRotation(SE::Quaternion(0.6f, 0.0f, 0.0f, 0.8f));
    // A position away from the parent shows that the capture leaves positions out: the clip must
    // still have no position curve.
    b->get_transform()->set_localPosition(Vector3(3, 0, 0));
    StateKitFSM* component = AddMachine(
        root, Machine("root",
                      State("Capture", Json{{"type", "CapturePoseAsAnimationClip"}, {"gameObject", OwnerTarget()},
                                            {"storeAnimationClip", Bound("pose")}}),
                      {Var("pose", "object")}));
    RunFrame();
    SE::Object* pose = ValueOf<FsmObject>(component, "pose").Get();
    // The variable starts without an object, so null here means that the capture stored nothing.
    ASSERT_NE(pose, nullptr);
    Keep(pose);
    // The curve lists are read from the engine's own clip behind the script object.
    auto& clip = ScriptingObjectToObjectOrThrow<::AnimationClip>(pose);
    EXPECT_TRUE(clip.GetPositionCurves().empty());
    EXPECT_TRUE(clip.GetScaleCurves().empty());
    EXPECT_TRUE(clip.GetFloatCurves().empty());
    // Two curves are needed before the loop below indexes them; a third would mean that the root
    // was recorded too.
    ASSERT_EQ(clip.GetRotationCurves().size(), 2u);
    const struct
    {
        // Relative to the root, whose own name is not part of it.
        const char* path;
        // Read back from the transform after the capture, so both sides of the comparison come
        // from what the engine holds.
        SE::Quaternion rotation;
    } expected[] = {{"A", a->get_transform()->get_localRotation()}, {"A/B", b->get_transform()->get_localRotation()}};
    // The order counts as well: a parent's curve comes before its child's.
    for (size_t i = 0; i < 2; ++i)
    {
        const QuaternionCurve& curve = clip.GetRotationCurves()[i];
        EXPECT_EQ(curve.path, expected[i].path);
        // Each of the four components is a constant line 100 s long.
        ASSERT_EQ(curve.curve.m_Curve.size(), 2u) << curve.path;
        // With two keys, index 1 is the end of the line. The loop after it checks both keys
        // against the same rotation, which is what makes the curve constant.
        EXPECT_FLOAT_EQ(curve.curve.m_Curve[1].time, 100.0f) << curve.path;
        for (const auto& key : curve.curve.m_Curve)
        {
            EXPECT_FLOAT_EQ(key.value.x, expected[i].rotation.x) << curve.path;
            EXPECT_FLOAT_EQ(key.value.y, expected[i].rotation.y) << curve.path;
            EXPECT_FLOAT_EQ(key.value.z, expected[i].rotation.z) << curve.path;
            EXPECT_FLOAT_EQ(key.value.w, expected[i].rotation.w) << curve.path;
        }
    }
}

// One state runs two independent actions on two clips: settings with some fields set to none, and
// a time written again in every update.
TEST_F(AnimationActionsTest, SettingsChangeOnlyWhatIsGivenAndATimeSetEveryFrameHoldsThePose)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* settled = AddClip(animation, "settled", 1.0f, SE::WrapMode::Once);
    SE::AnimationState* held = AddClip(animation, "held", 2.0f, SE::WrapMode::Loop);
    // Speed and layer get values of their own first, so a settings action that wrote a default
    // over them would be noticed.
    settled->set_speed(2.0f);
    settled->set_layer(3);
    // Stored machines give enums as numbers; the checks after the run show which mode each number
    // selects.
    constexpr int kPingPong = 4;
    constexpr int kAdditive = 1;
    AddMachine(animation->get_gameObject(),
               Machine("dancer", State("Set", {{{"type", "AnimationSettings"},
                                                {"gameObject", OwnerTarget()},
                                                {"animName", "settled"},
                                                {"wrapMode", kPingPong},
                                                {"blendMode", kAdditive},
                                                {"speed", NoneValue()},
                                                {"layer", NoneValue()}},
                                               {{"type", "SetAnimationTime"},
                                                {"gameObject", OwnerTarget()},
                                                {"animName", "held"},
                                                {"time", 0.5},
                                                {"normalized", true},
                                                {"everyFrame", true}}})));
    RunFrames(5);
    EXPECT_EQ(settled->get_wrapMode(), SE::WrapMode::PingPong);
    EXPECT_EQ(settled->get_blendMode(), SE::AnimationBlendMode::Additive);
    EXPECT_FLOAT_EQ(settled->get_speed(), 2.0f);
    EXPECT_EQ(settled->get_layer(), 3);
    // No action plays this clip by name, so its being enabled comes from setting its time.
    EXPECT_TRUE(held->get_enabled());
    // Normalized 0.5 of a 2 s clip is 1.0 s. Five frames have passed, and one animation step at
    // normal speed would already show as 1.02.
    EXPECT_FLOAT_EQ(held->get_time(), 1.0f) << "held at the middle of its two seconds";
    // The action stops the clip's own motion; otherwise it would drift between one write and the
    // next.
    EXPECT_FLOAT_EQ(held->get_speed(), 0.0f);
}

// Compares a setter that follows its variable in every update with setters that act once on entry,
// and then checks that stopping one clip leaves the other alone.
TEST_F(AnimationActionsTest, TheSettersChangeTheNamedStateOnceOrInEveryUpdateAndStopEndsIt)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* walked = AddClip(animation, "walk", 1.0f, SE::WrapMode::Loop);
    SE::AnimationState* posed = AddClip(animation, "pose", 2.0f, SE::WrapMode::Loop);
    // On a layer of its own, so that setting its time (which plays it) stops nothing else.
    posed->set_layer(1);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer",
                {State("Set",
                       {Play("walk", 0),
                        {{"type", "SetAnimationSpeed"}, {"gameObject", OwnerTarget()}, {"animName", "walk"},
                         {"speed", Bound("speed")}, {"everyFrame", true}},
                        {{"type", "SetAnimationWeight"}, {"gameObject", OwnerTarget()}, {"animName", "walk"},
                         {"weight", 0.5}},
                        {{"type", "SetAnimationTime"}, {"gameObject", OwnerTarget()}, {"animName", "pose"},
                         {"time", 0.25}, {"normalized", false}}},
                       Transition("stop", "Stop")),
                 State("Stop", Json{{"type", "StopAnimation"}, {"gameObject", OwnerTarget()}, {"animName", "walk"}})},
                {Var("speed", "float", 2)}));
    RunFrame();
    EXPECT_FLOAT_EQ(walked->get_speed(), 2.0f);
    EXPECT_FLOAT_EQ(walked->get_weight(), 0.5f);
    EXPECT_TRUE(walked->get_enabled());
    EXPECT_TRUE(posed->get_enabled());
    // Taken as a fraction instead, 0.25 of the 2 s clip would be 0.5 s, far outside the tolerance.
    EXPECT_NEAR(posed->get_time(), 0.25f, 0.02f + 1e-5f) << "set in seconds, then at most one frame on";
    // Changed between frames, so only an action that reads the variable again in its update can
    // pick up the 3.
    static_cast<FsmFloat*>(Variable(component, "speed"))->set_Value(3.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(walked->get_speed(), 3.0f);
    component->get_Fsm()->Event(FsmEvent::GetFsmEvent("stop"));
    // No frame runs between the event and this check: the transition and the entry of the stop
    // action are done by the time the call returns.
    EXPECT_FALSE(walked->get_enabled());
    EXPECT_TRUE(posed->get_enabled());
}

// Both clips loop and would go on past the test, so finding them disabled afterwards is the work
// of the actions' exit.
TEST_F(AnimationActionsTest, LeavingTheStateStopsAPlayedClipAndUndoesAnEnableWhenAsked)
{
    SE::Animation* animation = Animated("Dancer");
    SE::AnimationState* played = AddClip(animation, "played", 1.0f, SE::WrapMode::Loop);
    SE::AnimationState* enabled = AddClip(animation, "enabled", 1.0f, SE::WrapMode::Loop);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer",
                {State("Run",
                       {Play("played", 0, {{"stopOnExit", true}}),
                        {{"type", "EnableAnimation"}, {"gameObject", OwnerTarget()}, {"animName", "enabled"},
                         {"resetOnExit", true}},
                        {{"type", "Wait"}, {"time", 0.1}, {"finishEvent", "leave"}}},
                       Transition("leave", "Left")),
                 State("Left", Json::array())}));
    RunFrame();
    EXPECT_TRUE(played->get_enabled());
    EXPECT_TRUE(enabled->get_enabled());
    // The wait of 0.1 s is over after about 5 frames; 10 leave a margin.
    RunFrames(10);
    // If the state had not been left, the two checks below would say nothing about leaving it.
    ASSERT_EQ(ActiveState(component), "Left");
    EXPECT_FALSE(played->get_enabled());
    EXPECT_FALSE(enabled->get_enabled());
}

// Three actions each hold a clip's state and have something to undo on exit, but by then the
// component is gone. The single weight of 1 makes the random action's choice certain.
TEST_F(AnimationActionsTest, AComponentDestroyedUnderPlayingAndEnabledClipsLeavesTheirActionsNothingToDo)
{
    SE::Animation* animation = Animated("Dancer");
    AddClip(animation, "played", 1.0f, SE::WrapMode::Loop);
    AddClip(animation, "enabled", 1.0f, SE::WrapMode::Loop);
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer",
                {State("Run",
                       {Play("played", 0, {{"stopOnExit", true}}),
                        {{"type", "PlayRandomAnimation"}, {"gameObject", OwnerTarget()}, {"animations", {"played"}},
                         {"weights", {1}}, {"blendTime", 0}, {"stopOnExit", true}},
                        {{"type", "EnableAnimation"}, {"gameObject", OwnerTarget()}, {"animName", "enabled"},
                         {"resetOnExit", true}},
                        {{"type", "Wait"}, {"time", 0.1}, {"finishEvent", "leave"}}},
                       Transition("leave", "Left")),
                 State("Left", Json::array())}));
    // Entry has to come first, because that is when the actions take hold of the clip states.
    RunFrame();
    // The states the actions hold go with the component: their handles read as none.
    SE::Object::DestroyImmediate(animation);
    // The wait runs out in these frames, so the exits of all three actions run with the component
    // already destroyed.
    RunFrames(10);
    EXPECT_EQ(ActiveState(component), "Left");
    // Reaching "Left" is not enough: an exit that raised an error could still let the machine move
    // on, so the console is checked too.
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());
}

TEST_F(AnimationActionsTest, AddAnimationClipAddsTheWholeClipOrAFrameRangeAndRewindGoesBackToTheStart)
{
    SE::Animation* animation = Animated("Dancer");
    auto* clip = ScriptNew<SE::AnimationClip>();
    Keep(clip);
    // The actions refer to the clip as "@Source", so it needs this name before the machine is
    // built from them.
    clip->set_name(Text("Source"));
    clip->SetCurve(Text(""), ScriptSystemTypeOf<SE::Transform>(), Text("localPosition.x"),
                   SE::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // First and last frame both 0 mean the whole clip; 10 and 20 cut a part out of it.
    auto add = [](const char* name, int first, int last) {
        return Json{{"type", "AddAnimationClip"}, {"gameObject", OwnerTarget()}, {"animationClip", "@Source"},
                    {"animationName", name},       {"firstFrame", first},        {"lastFrame", last}};
    };
    StateKitFSM* component = AddMachine(
        animation->get_gameObject(),
        Machine("dancer", {State("Add", {add("whole", 0, 0), add("part", 10, 20), Play("whole", 0),
                                         {{"type", "Wait"}, {"time", 0.2}, {"finishEvent", "rewind"}}},
                                 Transition("rewind", "Rewind")),
                           State("Rewind", Json{{"type", "RewindAnimation"}, {"gameObject", OwnerTarget()},
                                                {"animName", "whole"}})}));
    RunFrame();
    // The clips were added by the actions during that frame, so their copies can be kept only from
    // here on.
    KeepCopy(animation, "whole");
    KeepCopy(animation, "part");
    SE::AnimationState* whole = animation->get_Item(Text("whole"));
    SE::AnimationState* part = animation->get_Item(Text("part"));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(whole->get_length(), 1.0f);
    // Frames 10 to 20 at the clip's 60 samples a second.
    EXPECT_NEAR(part->get_length(), 10.0f / 60.0f, 1e-4f);
    // Ends up holding the clip's time just before the frame that rewinds it.
    float before = 0.0f;
    // The wait takes 0.2 s, about 10 frames, and the cap of 20 keeps a machine that never leaves
    // from looping on.
    for (int frame = 0; frame < 20 && ActiveState(component) != "Rewind"; ++frame)
    {
        before = whole->get_time();
        RunFrame();
    }
    ASSERT_EQ(ActiveState(component), "Rewind");
    // Shows that the clip had really moved, as a small time after the rewind would otherwise prove
    // nothing.
    EXPECT_GT(before, 0.15f);
    EXPECT_LE(whole->get_time(), 0.02f + 1e-5f) << "rewound in the frame, then one animation step on";
}
}
