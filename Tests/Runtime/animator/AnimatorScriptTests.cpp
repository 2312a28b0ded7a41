// The Animator as scripts reach it: name hashes, parameters by name and by hash (failures change
// nothing and raise nothing), Play with its layer choice and refusals, the state of a layer and
// the null animator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "Platform/ScriptRuntime/InternalCalls/AnimationInfoCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimatorCalls.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/animator/AnimatorScripting.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "Tests/Runtime/animator/AnimatorTestSupport.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace animator_test
{
namespace
{
namespace SE = RevazErevav;

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// Base plays "Walk"; "Synced" follows Base's machine with its own motions.
const char* const kTwoLayerController = R"({
  "parameters": [{"name": "Flag", "type": "bool"}, {"name": "Count", "type": "int"}, {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Synced", "stateMachine": 0, "motionSet": 1}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk",
                     "states": [{"name": "Walk", "loop": true, "motion": {"clip": "walk"}, "motions": [{"clip": "walk"}, {"clip": "walk"}]},
                                {"name": "Idle", "motion": {"clip": "walk"}, "motions": [{"clip": "walk"}, {"clip": "walk"}]}]}]
})";

// Gives each test an animator reached from both sides: the script wrapper returned by
// ScriptAnimator and the native object in m_Animator, whose memory shows what a script call really
// changed.
class AnimatorScriptTest : public AnimatorTest
{
protected:
    void SetUp() override
    {
        AnimatorTest::SetUp();
        // The player registers these through its internal-call list; the registry keeps them.
        RegisterInternalCallGroups(GetAnimatorBindingGroups());
    }
    // Builds a clip that moves the leg along x, a controller and an animator, then runs one frame
    // so that the controller memory exists and the default state is playing. Each call overwrites
    // m_Animator, so a test that calls it in a loop destroys the previous animator first.
    SE::Animator* ScriptAnimator(const char* controllerJson = WalkController())
    {
        AnimationClip& walk = MakeAnimatorClip("walk", {Ramp(1.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
        m_Animator = &AddAnimator(&MakeController(controllerJson, {&walk}));
        RunFrames(0.1);
        return static_cast<SE::Animator*>(GetScriptingWrapper(m_Animator));
    }
    // Reads the memory of the controller's first state machine. Needs a live m_Animator that has
    // been evaluated; nothing here checks for null.
    const dozidad::StateMachineMemory& Machine() const
    {
        return *m_Animator->GetControllerMemory()->m_StateMachineMemory.Get()[0].Get();
    }

    Animator* m_Animator = nullptr;
};
}

TEST_F(AnimatorScriptTest, NameHashesAreTheCRC32OfTheNamesBytes)
{
    // This hash is below 0x7FFFFFFF, so it reads as the same positive number in a signed int.
    EXPECT_EQ(SE::Animator::StringToHash(Text("Idle")), 2081823275);
    EXPECT_EQ(SE::Animator::StringToHash(Text("")), 0);
    EXPECT_EQ(SE::Animator::StringToHash(nullptr), 0);
    // Past 0x7FFFFFFF the hash reads as a negative int.
    EXPECT_EQ(SE::Animator::StringToHash(Text("Walk")), static_cast<int32_t>(AnimatorStringToHash("Walk", 4)));
    // The CRC32 of "a" is 0xE8B7BE43; its top bit is set, hence a negative int.
    EXPECT_LT(SE::Animator::StringToHash(Text("a")), 0);
}

// The records' own members: tags and transition names are matched by their hash, and any
// non-zero loop field loops.
TEST_F(AnimatorScriptTest, RecordsMatchTagsAndTransitionNamesByTheirHashes)
{
    SE::AnimatorStateInfo state{};
    state.m_Tag = SE::Animator::StringToHash(Text("Hurt"));
    state.m_Loop = 7;
    EXPECT_TRUE(state.IsTag(Text("Hurt")));
    EXPECT_FALSE(state.IsTag(Text("Idle")));
    EXPECT_EQ(state.get_tagHash(), state.m_Tag);
    EXPECT_TRUE(state.get_loop());

    SE::AnimatorTransitionInfo transition{};
    // The transition's own name and its user name are separate fields, and each query must look at
    // its own: the crossed checks below would pass if the two were mixed up.
    transition.m_Name = SE::Animator::StringToHash(Text("Base.Idle -> Base.Walk"));
    transition.m_UserName = SE::Animator::StringToHash(Text("start"));
    transition.m_NormalizedTime = 0.5f;
    EXPECT_TRUE(transition.IsName(Text("Base.Idle -> Base.Walk")));
    EXPECT_FALSE(transition.IsName(Text("start")));
    EXPECT_TRUE(transition.IsUserName(Text("start")));
    EXPECT_FALSE(transition.IsUserName(Text("Base.Idle -> Base.Walk")));
    EXPECT_EQ(transition.get_userNameHash(), transition.m_UserName);
    EXPECT_EQ(transition.get_normalizedTime(), 0.5f);

    // Clip id 0 refers to no object, so the clip reads as null while the weight is still returned.
    const SE::AnimationInfo info{0, 0.25f};
    EXPECT_EQ(info.get_clip(), nullptr);
    EXPECT_EQ(info.get_weight(), 0.25f);

    SE::HumanBone bone{};
    bone.set_boneName(Text("Rig Hips"));
    bone.set_humanName(Text("Hips"));
    EXPECT_EQ(ScriptRuntime::StringToUTF8(bone.get_boneName()), "Rig Hips");
    EXPECT_EQ(ScriptRuntime::StringToUTF8(bone.get_humanName()), "Hips");
}

TEST_F(AnimatorScriptTest, ParametersByNameAndByHashAndFailuresThatChangeNothing)
{
    SE::Animator* animator = ScriptAnimator();
    // A trigger setter on a bool parameter sets it; by name and by hash reach the same one.
    animator->SetTrigger(Text("Flag"));
    EXPECT_TRUE(animator->GetBool(Text("Flag")));
    animator->ResetTrigger(Text("Flag"));
    EXPECT_FALSE(animator->GetBool(Text("Flag")));
    animator->SetTrigger(SE::Animator::StringToHash(Text("Go")));
    // A trigger is read through GetBool too: it holds true once set.
    EXPECT_TRUE(animator->GetBool(Text("Go")));

    animator->SetInteger(Text("Count"), 7);
    int32_t count = 0;
    // Written through the script name and read back through the native hash, which shows that both
    // address one parameter. The native getter returns a status and puts the value in its second
    // argument.
    EXPECT_EQ(m_Animator->GetInteger(Hash("Count"), count), kParameterOK);
    EXPECT_EQ(count, 7);

    // Cleared here so that the empty console checked below speaks for the failing calls alone.
    m_Console.Clear();
    animator->SetBool(Text("Flag"), true);
    // RaisedBy gives the text of the script exception, or an empty string when none was raised.
    // The integer is refused on a bool parameter and Flag keeps its true.
    EXPECT_EQ(RaisedBy([&] { animator->SetInteger(Text("Flag"), 3); }), "");
    EXPECT_TRUE(animator->GetBool(Text("Flag")));
    EXPECT_EQ(RaisedBy([&] { EXPECT_FALSE(animator->GetBool(Text("nope"))); }), "");
    EXPECT_EQ(RaisedBy([&] { animator->SetTrigger(12345); }), "");
    EXPECT_EQ(m_Console.Text(), "") << "parameter failures are only formed";

    // The native setters do report why they refused, as a status code; the script calls above drop
    // it without a message.
    EXPECT_EQ(m_Animator->SetInteger(Hash("Flag"), 3), kParameterTypeMismatch);
    EXPECT_EQ(m_Animator->SetBool(Hash("nope"), true), kParameterDoesNotExist);
    EXPECT_EQ(Animator::FormatParameterError(kParameterDoesNotExist, "Hash 5"), "Parameter 'Hash 5' does not exist.");
    // An animator that is not initialized has a status code but an empty text.
    EXPECT_EQ(Animator::FormatParameterError(kParameterNotInitialized, "x"), "");
}

TEST_F(AnimatorScriptTest, ANullOrDestroyedAnimatorRaisesNullReference)
{
    // The internal call is invoked directly so that null can be passed as the animator itself.
    EXPECT_EQ(RaisedBy([] { InternalCalls::Animator::SetBoolString::Call(nullptr, Text("Flag"), true); }),
              "System.NullReferenceException: ");
    SE::Animator* animator = ScriptAnimator();
    // The script wrapper outlives the native animator, so the calls below still have an object to
    // be made on, and must notice that nothing stands behind it.
    DestroyObjectImmediate(m_Animator, true);
    EXPECT_EQ(RaisedBy([&] { animator->GetBool(Text("Flag")); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { animator->Play(0, -1, 0.0f); }), "System.NullReferenceException: ");
}

TEST_F(AnimatorScriptTest, PlayPicksTheLayerAndRefusesWhatItCannotReach)
{
    SE::Animator* animator = ScriptAnimator(kTwoLayerController);
    // Layer 0's request is bound once and read after several Play calls, so this relies on the
    // array staying in place between them.
    const dozidad::GotoStateRequest& request = m_Animator->GetRuntimeData().avatarInput->m_GotoStateRequestArray[0];

    // Layer -1 with hash 0: layer 0.
    animator->Play(0, -1, 0.25f);
    EXPECT_TRUE(Machine().m_ActiveGotoState);
    EXPECT_EQ(request.m_StateID, 0u);
    EXPECT_EQ(request.m_NormalizedTime, 0.25f);
    // The frame consumes the pending request. Without it m_ActiveGotoState would still be set, and
    // the checks below that a refused Play leaves it false would mean nothing.
    RunFrames(0.1);

    m_Console.Clear();
    animator->Play(Text("Nope"), -1, 0.0f);
    const std::string& text = m_Console.Text();
    const size_t notFound = text.find("Animator.GotoState: State could not be found");
    ASSERT_NE(notFound, std::string::npos);
    // Searching from the first message onward checks the order as well: the unknown state is
    // reported first, then the layer, which stayed at -1 because no state was found to choose one.
    EXPECT_NE(text.find("Invalid Layer Index", notFound), std::string::npos);

    m_Console.Clear();
    // Synced has no machine of its own to send to another state, so Play on layer 1 is refused and
    // the machine it shares with Base gets no request.
    animator->Play(Text("Idle"), 1, 0.0f);
    EXPECT_NE(m_Console.Text().find("Calling Animator.GotoState on Synchronize layer"), std::string::npos);
    EXPECT_FALSE(Machine().m_ActiveGotoState);

    // Minus infinity on the state the layer is in: nothing; on another: from 0.
    const float restartNot = -std::numeric_limits<float>::infinity();
    animator->Play(Text("Walk"), 0, restartNot);
    EXPECT_FALSE(Machine().m_ActiveGotoState);
    animator->Play(Text("Idle"), 0, restartNot);
    EXPECT_TRUE(Machine().m_ActiveGotoState);
    EXPECT_EQ(request.m_NormalizedTime, 0.0f);
    // Play only files a request; the state changes when the next frame is evaluated, so the
    // current state is read after it.
    RunFrames(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(Text("Idle")));
}

TEST_F(AnimatorScriptTest, TheStateOfALayerAndTheControllerAsScriptsSeeThem)
{
    SE::Animator* animator = ScriptAnimator();
    SE::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(Text("Walk")));
    // A state answers to its short name and to the name with its layer in front.
    EXPECT_TRUE(info.IsName(Text("Base.Walk")));
    EXPECT_TRUE(info.get_loop());
    EXPECT_FLOAT_EQ(info.get_length(), 1.0f);

    m_Console.Clear();
    // Layer 4 does not exist: the call logs an error and returns a zeroed record. Its name hash of
    // 0 equals the hash of the empty name, which is why IsName matches that below.
    SE::AnimatorStateInfo none = animator->GetCurrentAnimatorStateInfo(4);
    EXPECT_EQ(none.get_nameHash(), 0);
    EXPECT_TRUE(none.IsName(Text("")));
    EXPECT_NE(m_Console.Text().find("Invalid Layer Index"), std::string::npos);

    // Comparing pointers works because an object keeps the same script wrapper each time it is
    // asked for.
    EXPECT_EQ(animator->get_runtimeAnimatorController(), GetScriptingWrapper(m_Animator->GetRuntimeAnimatorController()));
    animator->set_speed(2.0f);
    EXPECT_EQ(m_Animator->GetSpeed(), 2.0f);

    // A clip's id gives its wrapper; an id of nothing, or of an object of another class, none.
    AnimationClip& clip = MakeAnimatorClip("run", {Flat(0.0f), Flat(0.0f), Flat(0.0f)}, LegPositionBinding());
    using ClipOf = InternalCalls::AnimationInfo::ClipInstanceToScriptingObject;
    EXPECT_EQ(ClipOf::Call(clip.GetInstanceID()), GetScriptingWrapper(&clip));
    EXPECT_EQ(ClipOf::Call(0), nullptr);
    EXPECT_EQ(ClipOf::Call(m_Animator->GetInstanceID()), nullptr);
}
// A speed, a step or a normalized time that is not a number would make every later state time, and
// so the bound transforms, NaN for good: each is refused with an error and the state plays on.
TEST_F(AnimatorScriptTest, ANonFiniteSpeedStepOrTimeIsRefusedAndThePoseStaysFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Pairs each call with the message it must log. Positive infinity is in the list for Play, but
    // minus infinity is not: there it is an accepted value that means "do not restart the current
    // state".
    const std::pair<std::function<void(SE::Animator*)>, const char*> calls[] = {
        {[nan](SE::Animator* a) { a->Play(0, 0, nan); }, "Animator.GotoState: normalized time nan is not finite"},
        {[infinity](SE::Animator* a) { a->Play(Text("Walk"), 0, infinity); },
         "Animator.GotoState: normalized time inf is not finite"},
        {[nan](SE::Animator* a) { a->set_speed(nan); }, "Animator.speed cannot be nan"},
        {[infinity](SE::Animator* a) { a->set_speed(-infinity); }, "Animator.speed cannot be -inf"},
        {[infinity](SE::Animator* a) { a->Update(infinity); }, "Animator.Update cannot advance by inf seconds"},
        {[nan](SE::Animator* a) { a->Update(nan); }, "Animator.Update cannot advance by nan seconds"},
    };
    for (const auto& [call, message] : calls)
    {
        // A fresh animator for each case, so that a value wrongly accepted in one cannot spoil the
        // next.
        SE::Animator* animator = ScriptAnimator();
        m_Console.Clear();
        call(animator);
        EXPECT_NE(m_Console.Text().find(message), std::string::npos) << message << ": " << m_Console.Text();
        EXPECT_EQ(m_Animator->GetSpeed(), 1.0f) << message;
        const float before = m_LegTransform->GetLocalPosition().x;
        RunFrames(0.1);
        const Vector3f after = m_LegTransform->GetLocalPosition();
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z)) << message;
        // Finite is not enough: the leg must also move on as if the call had not been made. The
        // clip raises x by 1 per second, so 0.1 s at speed 1 adds 0.1.
        EXPECT_NEAR(after.x - before, 0.1f, 1e-4f) << message;
        // Removed before the next round builds another one.
        DestroyObjectImmediate(m_Animator, true);
    }
}
// Update(dt) advances by dt whatever the update mode, disabled or not.
TEST_F(AnimatorScriptTest, UpdateAdvancesByItsStepInEveryModeAndDisabled)
{
    // Each pair is the update mode and whether the animator is enabled. The disabled case is tried
    // in normal mode.
    const std::pair<int, bool> cases[] = {{kAnimatorUpdateNormal, true},
                                          {kAnimatorUpdateUnscaledTime, true},
                                          {kAnimatorUpdateAnimatePhysics, true},
                                          {kAnimatorUpdateNormal, false}};
    for (const auto& [mode, enabled] : cases)
    {
        SE::Animator* animator = ScriptAnimator();
        // Mode and enabled state are set after ScriptAnimator has run its frame, so each case
        // starts from the same evaluated state and the explicit Update is the only step measured.
        m_Animator->SetUpdateMode(mode);
        m_Animator->SetEnabled(enabled);
        const float before = Machine().m_CurrentStatePreviousTime;
        animator->Update(0.25f);
        // The clip lasts one second, so a step of 0.25 s is also 0.25 of its length and the
        // expected difference is the same in either unit.
        EXPECT_NEAR(Machine().m_CurrentStatePreviousTime - before, 0.25f, 1e-5f) << mode << " " << enabled;
        DestroyObjectImmediate(m_Animator, true);
    }
}
}
