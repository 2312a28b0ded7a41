// The legacy animation's script types through their internal calls, frames run by the player
// loop: one script object per state, the index bounds, fades, queues, the enumerator, normalised
// time, synchronised layers, handles of states that went, the event record's life and the
// clip's SetCurve from a script type.
#include <gtest/gtest.h>

#include <gc/gc.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/AnimationEventCalls.h"
#include "Runtime/animation/AnimationBindings.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/AnimationCurveBindings.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace AnimationTests;
namespace SE = RevazErevav;

namespace AnimationScriptTests
{
constexpr float kWeightTolerance = 1e-4f;

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string Utf8(ScriptString* text)
{
    return ScriptRuntime::StringToUTF8(text);
}

// Goes from the C++ class to its script class, then to that class's type, and returns the
// System.Type object that SetCurve takes from scripts.
template <class T>
System::Type* TypeOf()
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<T>())));
}

// Keeps the event its function was given, to read it after the call.
class AnimationEventKeeper : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationEventKeeper, SE::ScriptBehaviour, kGameAssemblyName, "AnimationTests", "AnimationEventKeeper")
public:
    // The statics carry what the callback saw out to the test. The fixture clears the two pointers
    // before and after each test, so a test cannot pass on an event left by an earlier one.
    static inline SE::AnimationEvent* s_Kept = nullptr;
    static inline SE::AnimationState* s_StateDuringCall = nullptr;
    static inline std::string s_DataDuringCall;

    // The state and string are read here, while the event is still valid; after the call the same
    // getters raise. The string is copied to a std::string so that it can be compared later.
    void Keep(SE::AnimationEvent* event)
    {
        s_Kept = event;
        s_StateDuringCall = event->get_animationState();
        s_DataDuringCall = Utf8(event->get_stringParameter());
    }
};

// Drives the script-side API and checks it against the engine objects behind it. Script objects
// come from ScriptNew or GetScriptingWrapper, and m_Animation keeps the engine component for tests
// that need both sides.
class AnimationScriptTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the binding groups are registered before a test
        // makes its first script call.
        AnimationTest::SetUp();
        // The player registers these through its internal-call list; the registry keeps them.
        RegisterInternalCallGroups(GetAnimationBindingGroups());
        RegisterInternalCallGroups(GetAnimationClipBindingGroups());
        RegisterInternalCallGroups(GetAnimationCurveBindingGroups());
        AnimationEventKeeper::s_Kept = nullptr;
        AnimationEventKeeper::s_StateDuringCall = nullptr;
    }
    void TearDown() override
    {
        // The kept script objects are let go before the base fixture tears down.
        AnimationEventKeeper::s_Kept = nullptr;
        AnimationEventKeeper::s_StateDuringCall = nullptr;
        AnimationTest::TearDown();
    }

    // The script side of an Animation on the root of the hierarchy.
    SE::Animation* MakeScriptAnimation()
    {
        // Keeps the engine component as well as returning its wrapper, so that a test can destroy
        // it or read its synced layers directly.
        m_Animation = &AddAnimation(MakeHierarchy());
        return static_cast<SE::Animation*>(GetScriptingWrapper(m_Animation));
    }

    // A clip made by script: "localPosition.x" of the leg from 0 to 10 over `length` seconds,
    // named on the engine side (recorded for clean-up).
    SE::AnimationClip* MakeScriptClip(const char* name, float length = 1.0f)
    {
        auto* clip = ScriptNew<SE::AnimationClip>();
        AnimationClip& engine = EngineClip(clip);
        engine.SetName(name);
        m_Made.push_back(engine.GetInstanceID());
        // The curve's last key gives the clip its length: with `length` 2 the value climbs from 0
        // to 10 over two seconds and get_length answers 2.
        clip->SetCurve(Text("hip/leg"), TypeOf<SE::Transform>(), Text("localPosition.x"),
                       SE::AnimationCurve::Linear(0.0f, 0.0f, length, 10.0f));
        return clip;
    }

    // Follows the script object's cached pointer to the engine clip. The pointer is dereferenced
    // unchecked, so the clip must still be alive.
    static AnimationClip& EngineClip(SE::AnimationClip* clip)
    {
        return *static_cast<AnimationClip*>(clip->m_DarevRuntimeReferenceData.cachedPtr);
    }

    // Animation with clips added under their own names.
    SE::Animation* AnimationWith(std::initializer_list<const char*> names, float length = 1.0f)
    {
        // Clips are added in the order of `names`, which is also the order of the state indices:
        // for {"idle", "walk", "attack"} "walk" is index 1. Each name equals its clip's own name,
        // so the clip itself is added and not a copy.
        SE::Animation* animation = MakeScriptAnimation();
        for (const char* name : names)
            animation->AddClip(MakeScriptClip(name, length), Text(name));
        return animation;
    }

    Animation* m_Animation = nullptr;
};
}

using namespace AnimationScriptTests;

TEST_F(AnimationScriptTest, StatesAreOneObjectEachAndTheirIndexIsChecked)
{
    SE::Animation* animation = AnimationWith({"idle", "walk", "attack"});
    ASSERT_EQ(ScriptRuntime::ObjectGetClass(animation), ScriptClassOf<SE::Animation>());
    SE::AnimationState* walk = animation->GetState(Text("walk"));
    ASSERT_NE(walk, nullptr);
    // Pointer equality is meant here: lookup by name, by indexer and by index must all hand out
    // the same script object, or scripts comparing states would go wrong.
    EXPECT_EQ(animation->GetState(Text("walk")), walk);
    EXPECT_EQ(animation->get_Item(Text("walk")), walk);
    EXPECT_EQ(animation->GetStateAtIndex(1), walk);
    EXPECT_EQ(animation->GetState(Text("run")), nullptr);
    EXPECT_EQ(animation->GetClip(Text("run")), nullptr);
    EXPECT_EQ(animation->GetClip(Text("walk")), walk->get_clip());
    // Merely looking up a missing state or clip gives null without the console message that
    // playing one logs.
    EXPECT_EQ(CountInConsole("could not be played"), 0);

    // The two nearest indices outside the range: one below 0, and the count itself, since three
    // states end at index 2.
    for (int32_t index : {-1, 3})
        EXPECT_EQ(RaisedBy([&] { animation->GetStateAtIndex(index); }),
                  "RevazErevav.DarevException: Animation State out of bounds!")
            << index;

    // The enumerator visits 0, 1, 2 and stops; Reset starts again.
    SE::Animation::Enumerator* states = animation->GetEnumerator();
    std::vector<std::string> names;
    // MoveNext comes before the first get_Current, as with any script enumerator: it starts in
    // front of index 0.
    while (states->MoveNext())
        names.push_back(Utf8(static_cast<SE::AnimationState*>(states->get_Current())->get_name()));
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "walk", "attack"}));
    states->Reset();
    ASSERT_TRUE(states->MoveNext());
    EXPECT_EQ(states->get_Current(), animation->GetStateAtIndex(0));
    EXPECT_EQ(animation->GetStateCount(), 3);
    EXPECT_EQ(animation->GetClipCount(), 3);

    // The engine holds its script objects weakly: one the scripts dropped is made again.
    states = nullptr;
    // The local pointers are cleared so that they no longer keep the objects alive when the
    // collector runs.
    walk = nullptr;
    ScriptRuntime::CollectGarbage();
    // Either the surviving object or a newly made one will do; what must not come back is null or
    // a dead wrapper.
    EXPECT_NE(animation->GetState(Text("attack")), nullptr);
}

// A state's name read every frame allocates nothing: the same string until the name changes,
// then one with the new name.
TEST_F(AnimationScriptTest, AStateGivesTheSameNameStringUntilItsNameChanges)
{
    SE::Animation* animation = AnimationWith({"idle", "walk"});
    SE::AnimationState* walk = animation->GetState(Text("walk"));
    ScriptString* name = walk->get_name();
    EXPECT_EQ(Utf8(name), "walk");
    EXPECT_EQ(walk->get_name(), name);
    // This counter adds up every byte allocated and does not fall when memory is collected, so an
    // equal value after the loop means that not even a short-lived string was made.
    const std::size_t allocated = GC_get_total_bytes();
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(walk->get_name(), name);
    EXPECT_EQ(GC_get_total_bytes(), allocated);

    // A rename must drop the cached string, yet leave the one already handed out alone, since
    // scripts may still hold it.
    walk->set_name(Text("stroll"));
    ScriptString* renamed = walk->get_name();
    EXPECT_EQ(Utf8(renamed), "stroll");
    EXPECT_EQ(Utf8(name), "walk") << "the old string is left as it was";
    EXPECT_EQ(animation->GetState(Text("stroll")), walk);
    // The new name is compared by its text: setting "stroll" again, from a separate Text call,
    // must not throw away the cached string.
    walk->set_name(Text("stroll"));
    EXPECT_EQ(walk->get_name(), renamed) << "the same name keeps its string";
}

TEST_F(AnimationScriptTest, CrossFadeFromIdleWeighsBothHalfwayThroughTheDefaultFade)
{
    SE::Animation* animation = AnimationWith({"idle", "walk", "wave"});
    ASSERT_TRUE(animation->Play(Text("idle")));
    RunFrames(0.2);
    animation->CrossFade(Text("walk"));
    // Half of the default 0.3 s fade, in steps of 0.05: walk rises from 0 to 0.5 while idle falls
    // from 1 to 0.5.
    RunFrames(0.15, 0.05);
    EXPECT_NEAR(animation->GetState(Text("walk"))->get_weight(), 0.5f, kWeightTolerance);
    EXPECT_NEAR(animation->GetState(Text("idle"))->get_weight(), 0.5f, kWeightTolerance);
    EXPECT_TRUE(animation->get_isPlaying());
    EXPECT_TRUE(animation->IsPlaying(Text("walk")));

    // Blend's defaults: towards weight 1 over 0.3 s, the others left as they are.
    animation->Blend(Text("wave"));
    // These 0.15 s bring wave halfway to 1 and also finish walk's cross-fade, from 0.5 to 1.0. Had
    // Blend faded the others out, walk would not get there.
    RunFrames(0.15, 0.05);
    EXPECT_NEAR(animation->GetState(Text("wave"))->get_weight(), 0.5f, kWeightTolerance);
    EXPECT_NEAR(animation->GetState(Text("walk"))->get_weight(), 1.0f, kWeightTolerance);

    animation->Stop();
    EXPECT_FALSE(animation->get_isPlaying());
}

TEST_F(AnimationScriptTest, AddClipUnderANewNameCopiesTheWholeClip)
{
    SE::Animation* animation = MakeScriptAnimation();
    SE::AnimationClip* walk = MakeScriptClip("walk", 2.0f);
    // "stroll" differs from the clip's own name, so AddClip makes a new clip for the state and
    // leaves `walk` as it is.
    animation->AddClip(walk, Text("stroll"));
    SE::AnimationState* stroll = animation->GetState(Text("stroll"));
    ASSERT_NE(stroll, nullptr);
    SE::AnimationClip* copy = stroll->get_clip();
    ASSERT_NE(copy, walk);
    // AddClip made this clip, not MakeScriptClip, so its id has to be recorded for clean-up here.
    m_Made.push_back(EngineClip(copy).GetInstanceID());
    EXPECT_FLOAT_EQ(copy->get_length(), 2.0f) << "no frame range was given";
    EXPECT_FLOAT_EQ(stroll->get_length(), 2.0f);
}

TEST_F(AnimationScriptTest, QueuingAMissingStateLogsAndGivesNull)
{
    SE::Animation* animation = AnimationWith({"idle"});
    // The log is counted before Play is called with the same missing name, so the one message
    // belongs to PlayQueued.
    EXPECT_EQ(animation->PlayQueued(Text("attack")), nullptr);
    EXPECT_EQ(CountInConsole("The animation state attack could not be played because it couldn't be found!\nPlease "
                             "attach an animation clip with the name 'attack' or call this function only for existing "
                             "animations."),
              1);
    // Play by name answers true even so.
    EXPECT_TRUE(animation->Play(Text("attack")));

    // Queuing an existing state answers with a separate state made for the queue, so changes to it
    // do not touch the "idle" that scripts look up by name.
    SE::AnimationState* queued = animation->CrossFadeQueued(Text("idle"));
    ASSERT_NE(queued, nullptr);
    EXPECT_NE(queued, animation->GetState(Text("idle"))) << "a queued copy has its own state";
}

TEST_F(AnimationScriptTest, NormalizedTimeAndSpeedAreOverTheLength)
{
    // A length of 2 rather than 1, because at length 1 normalised and plain values would be equal
    // and a missing conversion would go unseen.
    SE::Animation* animation = AnimationWith({"walk"}, 2.0f);
    SE::AnimationState* walk = animation->GetState(Text("walk"));
    EXPECT_FLOAT_EQ(walk->get_length(), 2.0f);
    // Time 1.0 of 2.0 reads 0.5; writing 0.25 gives back 0.25 * 2 = 0.5 s.
    walk->set_time(1.0f);
    EXPECT_FLOAT_EQ(walk->get_normalizedTime(), 0.5f);
    walk->set_normalizedTime(0.25f);
    EXPECT_FLOAT_EQ(walk->get_time(), 0.5f);
    // Speed is scaled in the same way: 0.5 lengths a second over 2 s is a plain speed of 1.0.
    walk->set_normalizedSpeed(0.5f);
    EXPECT_FLOAT_EQ(walk->get_speed(), 1.0f);
    EXPECT_FLOAT_EQ(walk->get_normalizedSpeed(), 0.5f);

    walk->set_wrapMode(SE::WrapMode::Loop);
    walk->set_layer(2);
    walk->set_blendMode(SE::AnimationBlendMode::Additive);
    walk->set_name(Text("stroll"));
    EXPECT_EQ(walk->get_wrapMode(), SE::WrapMode::Loop);
    EXPECT_EQ(walk->get_layer(), 2);
    EXPECT_EQ(walk->get_blendMode(), SE::AnimationBlendMode::Additive);
    // Renaming keeps the same state object and makes it findable under the new name at once.
    EXPECT_EQ(animation->GetState(Text("stroll")), walk);
}

TEST_F(AnimationScriptTest, OnlyAChangedLayerMarksTheStateForResorting)
{
    SE::Animation* animation = AnimationWith({"walk"}, 2.0f);
    SE::AnimationState* walk = animation->GetState(Text("walk"));
    // The script handle's m_Ptr points at the engine state. The global qualifier picks the
    // engine's class rather than the script type of the same name.
    auto& engineState = *static_cast<::AnimationState*>(walk->m_Ptr);
    walk->set_layer(3);
    // TakeDirtyMask clears what it returns, so the second take below reports only what the
    // repeated set_layer marked.
    EXPECT_NE(engineState.TakeDirtyMask() & kAnimationResortStates, 0u);
    walk->set_layer(3);
    EXPECT_EQ(engineState.TakeDirtyMask() & kAnimationResortStates, 0u) << "the same layer again";
    EXPECT_EQ(walk->get_layer(), 3);
}

TEST_F(AnimationScriptTest, SettingsAndLayersGoThroughTheComponent)
{
    SE::Animation* animation = AnimationWith({"walk"});
    // Added as 3, 3, 1 and read back as {1, 3}: the layers are kept in ascending order without
    // duplicates.
    animation->SyncLayer(3);
    animation->SyncLayer(3);
    animation->SyncLayer(1);
    EXPECT_EQ(std::vector<int32_t>(m_Animation->GetSyncedLayers().begin(), m_Animation->GetSyncedLayers().end()),
              (std::vector<int32_t>{1, 3}));

    // Scripts can pass BasedOnUserBounds, but it reads back as BasedOnRenderers.
    animation->set_cullingType(SE::AnimationCullingType::BasedOnUserBounds);
    EXPECT_EQ(animation->get_cullingType(), SE::AnimationCullingType::BasedOnRenderers);
    animation->set_cullingType(SE::AnimationCullingType::AlwaysAnimate);
    // Setting the component's wrap mode also reaches states that already exist, as the lookup on
    // "walk" shows.
    animation->set_wrapMode(SE::WrapMode::PingPong);
    EXPECT_EQ(animation->GetState(Text("walk"))->get_wrapMode(), SE::WrapMode::PingPong);
    animation->set_playAutomatically(false);
    EXPECT_FALSE(animation->get_playAutomatically());

    // The bounds are always empty at the origin.
    animation->set_localBounds(SE::Bounds(SE::Vector3(1, 2, 3), SE::Vector3(4, 4, 4)));
    const SE::Bounds bounds = animation->get_localBounds();
    EXPECT_EQ(bounds.get_center(), SE::Vector3(0, 0, 0));
    EXPECT_EQ(bounds.get_extents(), SE::Vector3(0, 0, 0));

    // The default clip: none yet, then the one set, played by Play().
    EXPECT_FALSE(animation->Play());
    SE::AnimationClip* walk = animation->GetState(Text("walk"))->get_clip();
    animation->set_clip(walk);
    EXPECT_EQ(animation->get_clip(), walk);
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying(Text("walk")));
    animation->set_clip(nullptr);
    EXPECT_EQ(animation->get_clip(), nullptr);
}

TEST_F(AnimationScriptTest, HandlesOfStatesThatWentRaiseGetRef)
{
    SE::Animation* animation = AnimationWith({"walk", "idle"});
    SE::AnimationState* walk = animation->GetState(Text("walk"));
    SE::AnimationState* idle = animation->GetState(Text("idle"));
    // The clip is fetched while the state still exists; after RemoveClip the handle could no
    // longer give it.
    SE::AnimationClip* walkClip = walk->get_clip();

    animation->RemoveClip(walkClip);
    EXPECT_EQ(animation->GetStateCount(), 1);
    // The script may hold the handle for longer than the state lives, so removal clears its
    // pointer. That makes the implicit bool false and lets accessors raise a script exception
    // instead of reading freed memory.
    EXPECT_EQ(walk->m_Ptr, nullptr);
    EXPECT_FALSE(SE::TrackedReference::op_Implicit(walk));
    EXPECT_EQ(RaisedBy([&] { walk->get_time(); }), "System.NullReferenceException: GetRef");

    // A clip added under a taken name replaces that name's state.
    animation->AddClip(MakeScriptClip("idle"), Text("idle"));
    // The old handle does not pass over to the new state of the same name; scripts have to look
    // "idle" up again.
    EXPECT_EQ(RaisedBy([&] { idle->set_speed(2.0f); }), "System.NullReferenceException: GetRef");
    EXPECT_NE(animation->GetState(Text("idle")), idle);
    RunFrames(0.2);
}

TEST_F(AnimationScriptTest, ANullOrDestroyedComponentRaisesWithAnEmptyMessage)
{
    SE::Animation* animation = AnimationWith({"walk"});
    // Taken before the component is destroyed, since afterwards the component can no longer be
    // asked for it.
    SE::AnimationClip* clip = animation->GetState(Text("walk"))->get_clip();
    EXPECT_EQ(RaisedBy([&] { animation->AddClip(nullptr, Text("x")); }), "System.NullReferenceException: ");
    DestroyObjectImmediate(m_Animation, true);
    // The script object outlives its engine component, so each call has to notice the missing
    // component and raise. The text ends after the colon because the message is empty.
    EXPECT_EQ(RaisedBy([&] { animation->GetStateCount(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { animation->get_localBounds(); }), "System.NullReferenceException: ");
    // An empty result means nothing was raised: the clip is an object of its own and outlives the
    // component that played it.
    EXPECT_EQ(RaisedBy([&] { clip->get_length(); }), "");
}

TEST_F(AnimationScriptTest, ANewEventReadsEmptyAndItsTwoStringNamesShareOneField)
{
    auto* event = ScriptNew<SE::AnimationEvent>();
    // An event made by a script owns its record and has to free it. One handed to a callback has 0
    // here, as the test of the kept event checks.
    EXPECT_EQ(event->m_OwnsData, 1);
    EXPECT_EQ(event->get_time(), 0.0f);
    EXPECT_EQ(Utf8(event->get_functionName()), "");
    EXPECT_EQ(event->get_intParameter(), 0);
    // A new event starts out requiring a receiver; the other values read here are zero, empty or
    // null.
    EXPECT_EQ(event->get_messageOptions(), SE::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(event->get_animationState(), nullptr);
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);

    event->set_stringParameter(Text("one"));
    EXPECT_EQ(Utf8(event->get_data()), "one");
    event->set_data(Text("two"));
    EXPECT_EQ(Utf8(event->get_stringParameter()), "two");

    // A live object is kept; null and a destroyed one both store none.
    GameObject& target = MakeGameObject("target");
    auto* targetObject = static_cast<SE::Object*>(GetScriptingWrapper(&target));
    event->set_objectReferenceParameter(targetObject);
    EXPECT_EQ(event->get_objectReferenceParameter(), targetObject);
    event->set_objectReferenceParameter(nullptr);
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);
    event->set_objectReferenceParameter(targetObject);
    // The event still refers to the target when it is destroyed, so the getter has to find out
    // that the object is gone and answer null.
    DestroyObjectImmediate(&target, true);
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);
    // The script wrapper still exists after its engine object is destroyed, so a script can pass
    // it in; the setter must treat it like null.
    event->set_objectReferenceParameter(targetObject);
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);

    // What its finalizer calls: the record is freed once, then it is out of scope.
    InternalCalls::AnimationEvent::Destroy::Call(event);
    InternalCalls::AnimationEvent::Destroy::Call(event);
    EXPECT_EQ(event->m_Ptr, nullptr);
    EXPECT_EQ(RaisedBy([&] { event->get_time(); }),
              "System.NullReferenceException: Animation Event is out of scope");
}

TEST_F(AnimationScriptTest, AnEventKeptPastItsCallIsOutOfScope)
{
    SE::Animation* animation = AnimationWith({"walk"});
    // The keeper sits on the same object as the Animation, where the event looks for its function.
    ASSERT_NE(AddScript(*m_Root, ScriptClassOf<AnimationEventKeeper>()), nullptr);
    AnimationEvent& event = AddEvent(EngineClip(animation->GetState(Text("walk"))->get_clip()), 0.1f, "Keep");
    event.data = "payload";
    animation->Play(Text("walk"));
    // 0.3 s takes the state well past the event at 0.1, so the callback has run and returned
    // before the checks.
    RunFrames(0.3);
    ASSERT_NE(AnimationEventKeeper::s_Kept, nullptr);
    // The event gives the same script object for its state as a lookup by name does.
    EXPECT_EQ(AnimationEventKeeper::s_StateDuringCall, animation->GetState(Text("walk")));
    EXPECT_EQ(AnimationEventKeeper::s_DataDuringCall, "payload");
    // The record belongs to the engine and is valid only during the call. The script object
    // survives in s_Kept, but reading it afterwards raises.
    EXPECT_EQ(AnimationEventKeeper::s_Kept->m_OwnsData, 0);
    EXPECT_EQ(RaisedBy([] { AnimationEventKeeper::s_Kept->get_intParameter(); }),
              "System.NullReferenceException: Animation Event is out of scope");
}

TEST_F(AnimationScriptTest, SetCurveTakesTheTypesClassAndScript)
{
    auto* clip = ScriptNew<SE::AnimationClip>();
    AnimationClip& engine = EngineClip(clip);
    m_Made.push_back(engine.GetInstanceID());
    EXPECT_TRUE(engine.IsLegacy());
    SE::AnimationCurve* curve = SE::AnimationCurve::Linear(0.0f, 0.0f, 1.5f, 1.0f);

    // A null type is refused with an exception, whereas a type that cannot be resolved, as in the
    // next call, only logs.
    EXPECT_EQ(RaisedBy([&] { clip->SetCurve(Text(""), nullptr, Text("glow"), curve); }),
              "System.NullReferenceException: (null)");
    // The class exists but has no script asset yet, and a curve on a script refers to that asset,
    // so the call logs and adds nothing.
    clip->SetCurve(Text(""), TypeOf<AnimatedFieldProbe>(), Text("glow"), curve);
    EXPECT_EQ(CountInConsole("The script class couldn't be found"), 1);
    EXPECT_TRUE(engine.GetFloatCurves().empty());

    // With the asset made, the very same call succeeds, and the curve stores the asset's instance
    // id.
    ScriptAsset& script = MakeScript(ScriptClassOf<AnimatedFieldProbe>());
    clip->SetCurve(Text(""), TypeOf<AnimatedFieldProbe>(), Text("glow"), curve);
    ASSERT_EQ(engine.GetFloatCurves().size(), 1u);
    EXPECT_EQ(engine.GetFloatCurves()[0].script, script.GetInstanceID());
    EXPECT_FLOAT_EQ(clip->get_length(), 1.5f);

    // Path, type and property must match those of the curve to be removed; a null curve then takes
    // it out instead of adding an empty one.
    clip->SetCurve(Text(""), TypeOf<AnimatedFieldProbe>(), Text("glow"), nullptr);
    EXPECT_TRUE(engine.GetFloatCurves().empty()) << "a null curve removes it";
}

SCRIPT_MEMBERS(AnimationScriptTests::AnimationEventKeeper)
{
    // Makes Keep known to the script runtime by name, which is how the event with the function
    // "Keep" finds it.
    SCRIPT_METHOD(Keep);
}
