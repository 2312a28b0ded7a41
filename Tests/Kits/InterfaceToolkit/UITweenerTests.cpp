/*
 * Plays tweens against a stepped clock and checks the samples they hand out, the order of their
 * completion reports and the state they end in. A recording tween stores the factor and finished
 * flag of each sample, and a listener stores a word for each callback; both write to static
 * vectors that the fixture empties around each test. Time moves when a test calls Frame, by the
 * amount given to Step, but a tween of zero duration runs to its end inside Play. With the default
 * duration of one second, a step of 0.25 moves the factor by 0.25.
 */
#include <string>
#include <utility>
#include <vector>

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A kind that notes every sample it is given.
class ToolkitNotingTween : public UITweener
{
    SCRIPT_CLASS(ToolkitNotingTween, UITweener, kGameAssemblyName, "", "ToolkitNotingTween")
public:
    // Receives the factor after clamping, easing and curve, so a stored sample can differ from
    // mFactor: a reverse loop reaches -0.75 while its sample reads 0.
    void OnUpdate(float factor, bool isFinished) override { s_Samples.push_back({factor, isFinished}); }
    float Factor() const { return mFactor; }

    static inline std::vector<std::pair<float, bool>> s_Samples;
};

SCRIPT_MEMBERS(ToolkitNotingTween)
{
    SCRIPT_METHOD(OnUpdate).Virtual();
}

// Completion callbacks: they note who reported and can play another tween or add a callback.
class ToolkitTweenListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitTweenListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitTweenListener")
public:
    // Logs first, so whatever the played tween or the added callback logs comes after this word.
    // With addOnDone set it relies on current being the reporting tween, to which the callback is
    // added.
    void Done()
    {
        s_Calls.push_back(UITweener::current ? "done" : "done without current");
        if (playOnDone != nullptr)
            playOnDone->Play(true);
        if (addOnDone != nullptr)
            UITweener::current->AddOnFinished(addOnDone);
    }
    void Again() { s_Calls.push_back("again"); }
    // Takes itself out of the reporting tween's list while the report runs.
    void Leave()
    {
        s_Calls.push_back("leave");
        // Builds a new delegate and a new callback for the same listener and method, so the
        // removal works by matching what they point at and not by object identity.
        UITweener::current->RemoveOnFinished(
            ScriptNew<EventDelegate>(CallbackOf<ToolkitTweenListener>(this, "Leave")));
    }
    void Finished(UITweener* tween) { s_Calls.push_back(tween == UITweener::current.Get() ? "message" : "other"); }

    UITweener* playOnDone = nullptr;
    EventDelegate::Callback* addOnDone = nullptr;
    static inline std::vector<std::string> s_Calls;
};

SCRIPT_MEMBERS(ToolkitTweenListener)
{
    SCRIPT_METHOD(Done);
    SCRIPT_METHOD(Again);
    SCRIPT_METHOD(Leave);
    SCRIPT_METHOD(Finished);
    SCRIPT_FIELD(playOnDone).NotSerialized();
    SCRIPT_FIELD(addOnDone).NotSerialized();
}

namespace
{
using Samples = std::vector<std::pair<float, bool>>;
using Calls = std::vector<std::string>;

class UITweenerTest : public TweenTest
{
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        ToolkitNotingTween::s_Samples.clear();
        ToolkitTweenListener::s_Calls.clear();
    }
    void TearDown() override
    {
        ToolkitNotingTween::s_Samples.clear();
        ToolkitTweenListener::s_Calls.clear();
        TweenTest::TearDown();
    }
    // Clears the samples after adding the component, so that a sample taken while it is added does
    // not count. This also drops the samples of earlier tweens, so tweens whose samples are
    // compared together must be created before any of them plays.
    ToolkitNotingTween* NewTween(const char* name = "Tween")
    {
        ToolkitNotingTween* tween = NewObject(name)->AddComponent<ToolkitNotingTween>();
        ToolkitNotingTween::s_Samples.clear();
        return tween;
    }
    ToolkitTweenListener* NewListener() { return NewObject("Listener")->AddComponent<ToolkitTweenListener>(); }
    static EventDelegate::Callback* Call(ToolkitTweenListener* listener, const char* name)
    {
        return CallbackOf<ToolkitTweenListener>(listener, name);
    }
};

TEST_F(UITweenerTest, ADefaultTweenRunsOnRealTimeAndEndsInTheFrameItsFactorPassesOne)
{
    Step(0.3f);
    ToolkitNotingTween* tween = NewTween();
    ToolkitTweenListener* listener = NewListener();
    tween->AddOnFinished(Call(listener, "Done"));
    // The factors run 0.3, 0.6, 0.9 and then 1.2, which is cut to 1 and marks the end.
    for (int frame = 0; frame < 4; ++frame)
        Frame(tween);
    ASSERT_EQ(ToolkitNotingTween::s_Samples.size(), 4u);
    EXPECT_NEAR(ToolkitNotingTween::s_Samples[2].first, 0.9f, 1e-5f);
    EXPECT_FALSE(ToolkitNotingTween::s_Samples[2].second);
    EXPECT_EQ(ToolkitNotingTween::s_Samples[3], std::make_pair(1.0f, true)) << "clamped to its end, finished";
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(ToolkitTweenListener::s_Calls, Calls{"done"});
    EXPECT_FALSE(UITweener::current) << "set only while the report runs";
}

TEST_F(UITweenerTest, ATweenOfNoDurationEndsInsideThePlayCall)
{
    ToolkitNotingTween* tween = NewTween();
    ToolkitTweenListener* listener = NewListener();
    tween->AddOnFinished(Call(listener, "Done"));
    tween->duration = 0.0f;
    tween->set_enabled(false);
    // No Frame is called: the sample, the report and the disabled state are all in place when Play
    // returns.
    tween->Play(true);
    EXPECT_EQ(ToolkitNotingTween::s_Samples, (Samples{{1.0f, true}}));
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(ToolkitTweenListener::s_Calls, Calls{"done"});

    tween->PlayReverse();
    EXPECT_EQ(ToolkitNotingTween::s_Samples, (Samples{{1.0f, true}, {0.0f, true}}));
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(ToolkitTweenListener::s_Calls, (Calls{"done", "done"})) << "a persistent callback runs every time";
}

TEST_F(UITweenerTest, TheDelayHoldsEverySampleAndCountsAgainAfterReenabling)
{
    // The delay counts from the first update; frames of 0.3 s keep clear of its end (0.8 s), which a
    // frame landing on exactly reads either side of with the single-precision clock.
    Step(0.3f);
    ToolkitNotingTween* tween = NewTween();
    tween->delay = 0.5f;
    for (int round = 0; round < 2; ++round)
    {
        // With the first update at 0.3 s the delay ends at 0.8 s, so the frame at 0.6 s is held
        // back and the one at 0.9 s gives the first sample.
        Frame(tween);
        Frame(tween);
        EXPECT_TRUE(ToolkitNotingTween::s_Samples.empty()) << "round " << round;
        Frame(tween);
        EXPECT_EQ(ToolkitNotingTween::s_Samples.size(), 1u) << "round " << round << ": sampled from 0.5 s on";
        // Disabling and enabling starts the delay afresh, so round two must hold back two frames
        // again.
        tween->set_enabled(false);
        tween->set_enabled(true);
        ToolkitNotingTween::s_Samples.clear();
    }
}

TEST_F(UITweenerTest, LoopsWrapForwardAndPingPongsTurnAtEitherEnd)
{
    Step(0.25f);
    struct StyleCase
    {
        UITweener::Style style;
        bool reverse;
        int frames;
        float factor;
        AnimationOrTween::Direction direction;
    };
    using D = AnimationOrTween::Direction;
    // Ping-pong in steps of 0.25 reaches 1 in frame 4; frame 5 would be 1.25, so it turns and
    // reads 0.75. Frame 8 is back at 0 and frame 9 turns -0.25 into 0.25. A forward loop wraps
    // 1.25 to 0.25, while a reverse loop does not wrap and runs on to -0.75.
    for (const StyleCase& c : {StyleCase{UITweener::Style::PingPong, false, 5, 0.75f, D::Reverse},
                               StyleCase{UITweener::Style::PingPong, false, 9, 0.25f, D::Forward},
                               StyleCase{UITweener::Style::Loop, false, 5, 0.25f, D::Forward},
                               StyleCase{UITweener::Style::Loop, true, 3, -0.75f, D::Reverse}})
    {
        ToolkitNotingTween* tween = NewTween();
        tween->style = c.style;
        int frames = c.frames;
        if (c.reverse)
        {
            tween->PlayReverse();
            // PlayReverse performs one update itself, so it stands for the first of the counted
            // frames.
            --frames;
        }
        for (int frame = 0; frame < frames; ++frame)
            Frame(tween);
        EXPECT_NEAR(tween->Factor(), c.factor, 1e-5f) << static_cast<int>(c.style) << " after " << c.frames;
        EXPECT_EQ(tween->get_direction(), c.direction) << static_cast<int>(c.style) << " after " << c.frames;
        EXPECT_TRUE(tween->get_enabled()) << "never finishes";
        for (const auto& sample : ToolkitNotingTween::s_Samples)
            EXPECT_FALSE(sample.second);
        if (c.reverse)
        {
            EXPECT_EQ(ToolkitNotingTween::s_Samples.back().first, 0.0f) << "a reverse loop stays at its start";
        }
    }
}

TEST_F(UITweenerTest, EasingMethodsShapeTheFactorBeforeTheCurve)
{
    using M = UITweener::Method;
    struct EaseCase
    {
        M method;
        bool steeper;
        float factor;
        float shaped;
    };
    ToolkitNotingTween* tween = NewTween();
    tween->animationCurve = nullptr;
    // The steeper EaseIn value is the plain one squared: 0.2929 * 0.2929 = 0.0858. EaseOut mirrors
    // it, 1 - 0.0858 = 0.9142. The input is held to 1, as the 1.5 case shows, but a bounce may
    // overshoot, as 1.0006 shows.
    for (const EaseCase& c : {EaseCase{M::Linear, false, 0.3f, 0.3f}, EaseCase{M::EaseIn, false, 0.5f, 0.2929f},
                              EaseCase{M::EaseOut, false, 0.5f, 0.7071f}, EaseCase{M::EaseInOut, false, 0.25f, 0.0908f},
                              EaseCase{M::BounceIn, false, 0.5f, 0.7656f}, EaseCase{M::BounceOut, false, 0.5f, 0.2344f},
                              EaseCase{M::BounceIn, false, 0.3636f, 1.0006f}, EaseCase{M::EaseIn, true, 0.5f, 0.0858f},
                              EaseCase{M::EaseOut, true, 0.5f, 0.9142f}, EaseCase{M::EaseInOut, true, 0.25f, 0.0165f},
                              EaseCase{M::EaseInOut, false, 1.5f, 1.0f}})
    {
        tween->method = c.method;
        tween->steeperCurves = c.steeper;
        tween->Sample(c.factor, false);
        EXPECT_NEAR(ToolkitNotingTween::s_Samples.back().first, c.shaped, 1e-4f)
            << static_cast<int>(c.method) << (c.steeper ? " steeper " : " ") << c.factor;
    }
    tween->method = M::Linear;
    // The curve maps 0 to 0 and 1 to 2, so the linear factor 0.25 comes out as 0.5.
    tween->animationCurve = SE::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    tween->Sample(0.25f, false);
    EXPECT_NEAR(ToolkitNotingTween::s_Samples.back().first, 0.5f, 1e-5f) << "the curve's value is not clamped";
}

TEST_F(UITweenerTest, ToggleResetAndDurationChangesKeepTheDirection)
{
    Step(0.2f);
    ToolkitNotingTween* tween = NewTween();
    tween->Toggle();
    EXPECT_EQ(tween->get_direction(), AnimationOrTween::Direction::Forward) << "from 0 a toggle plays forward";
    Frame(tween);
    Frame(tween);
    tween->Toggle();
    EXPECT_EQ(tween->get_direction(), AnimationOrTween::Direction::Reverse) << "at 0.4 it plays back";
    // The amount is 1 / 2 = 0.5 in size and stays negative, so the running direction survives.
    tween->duration = 2.0f;
    EXPECT_FLOAT_EQ(tween->get_amountPerDelta(), -0.5f) << "a new duration keeps the reverse sign";

    ToolkitNotingTween::s_Samples.clear();
    tween->ResetToBeginning();
    EXPECT_EQ(tween->Factor(), 1.0f) << "a reverse tween begins at its end";
    EXPECT_EQ(ToolkitNotingTween::s_Samples, (Samples{{1.0f, false}}));
    // The setter limits the factor: 1.5 is stored as 1.
    tween->set_tweenFactor(1.5f);
    EXPECT_EQ(tween->get_tweenFactor(), 1.0f);
}

TEST_F(UITweenerTest, CompletionCallbacksMayAddForTheNextRunAndReportNoNestedCompletion)
{
    ToolkitTweenListener* listener = NewListener();
    ToolkitNotingTween* tween = NewTween("Outer");
    ToolkitNotingTween* inner = NewTween("Inner");
    tween->duration = 0.0f;
    inner->duration = 0.0f;
    inner->AddOnFinished(Call(listener, "Again"));
    listener->playOnDone = inner;
    listener->addOnDone = Call(listener, "Again");
    tween->AddOnFinished(Call(listener, "Done"));
    // The message to the receiver is a second way to report and goes out after the callback list,
    // so "message" closes each run.
    tween->eventReceiver = listener->get_gameObject();
    tween->callWhenFinished = Text("Finished");

    // Done plays the inner tween while current still names the outer one; the inner tween samples
    // its end but leaves its own list alone. The "again" added to the outer tween meanwhile is
    // kept for its next run.
    tween->Play(true);
    EXPECT_EQ(ToolkitTweenListener::s_Calls, (Calls{"done", "message"}))
        << "the inner tween ended inside the report and reported nothing; the added callback waits";
    EXPECT_EQ(ToolkitNotingTween::s_Samples, (Samples{{1.0f, true}, {1.0f, true}})) << "both still sampled";

    ToolkitTweenListener::s_Calls.clear();
    listener->playOnDone = nullptr;
    tween->Play(true);
    EXPECT_EQ(ToolkitTweenListener::s_Calls, (Calls{"again", "done", "message"}))
        << "the callback added during the last report runs first, the survivors after it";
    inner->Play(true);
    EXPECT_EQ(ToolkitTweenListener::s_Calls.back(), "again") << "the inner tween's list was never consumed";
}

TEST_F(UITweenerTest, BeginReusesOnlyATweenOfGroupZeroAndRestartsIt)
{
    SE::GameObject* go = NewObject("Target");
    ToolkitNotingTween* grouped = go->AddComponent<ToolkitNotingTween>();
    grouped->tweenGroup = 2;
    ToolkitNotingTween* begun = UITweener::Begin<ToolkitNotingTween>(go, 0.5f);
    ASSERT_NE(begun, nullptr);
    EXPECT_NE(begun, grouped) << "a group-2 tween is never reused";
    EXPECT_EQ(go->GetComponents<ToolkitNotingTween>()->GetLength(), 2);

    // Moves these fields off their starting values, so the checks after the second Begin show what
    // it resets (enabled state, factor, direction, style, callback name and duration) and what it
    // keeps (method and delay).
    begun->style = UITweener::Style::PingPong;
    begun->method = UITweener::Method::EaseIn;
    begun->delay = 0.25f;
    begun->callWhenFinished = Text("Finished");
    begun->PlayReverse();
    begun->set_enabled(false);
    EXPECT_EQ(UITweener::Begin<ToolkitNotingTween>(go, 2.0f), begun) << "the group-0 tween is reused";
    EXPECT_EQ(go->GetComponents<ToolkitNotingTween>()->GetLength(), 2);
    EXPECT_TRUE(begun->get_enabled());
    EXPECT_EQ(begun->duration, 2.0f);
    EXPECT_EQ(begun->get_tweenFactor(), 0.0f);
    EXPECT_EQ(begun->get_direction(), AnimationOrTween::Direction::Forward);
    EXPECT_EQ(begun->style, UITweener::Style::Once);
    EXPECT_EQ(begun->callWhenFinished, nullptr);
    EXPECT_EQ(begun->method, UITweener::Method::EaseIn) << "the easing and the delay stay";
    EXPECT_EQ(begun->delay, 0.25f);
}
TEST_F(UITweenerTest, OneShotCallbacksRunOnceAndACallbackCanTakeItselfOut)
{
    ToolkitTweenListener* listener = NewListener();
    ToolkitNotingTween* tween = NewTween();
    tween->duration = 0.0f;
    auto* once = ScriptNew<EventDelegate>(Call(listener, "Again"));
    once->oneShot = true;
    tween->AddOnFinished(once);
    tween->AddOnFinished(Call(listener, "Leave"));
    tween->AddOnFinished(Call(listener, "Done"));
    // The first Play logs again, leave, done; the removal in mid-run does not make the list skip
    // Done. The second Play finds only Done left.
    tween->Play(true);
    tween->Play(true);
    EXPECT_EQ(ToolkitTweenListener::s_Calls, (Calls{"again", "leave", "done", "done"}))
        << "the one-shot entry and the one that removed itself ran once";
    EXPECT_EQ(tween->onFinished->Count(), 1);
}
}
