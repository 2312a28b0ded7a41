// The tween kit through the player loop at 60 frames a second: the curves, a pass's timing and
// messages, loops, delays and pauses, control by type, object and name, speed, paths, the kinds'
// values, the damped steps, and punches and shakes that end where they began.
#include <cmath>
#include <string>
#include <vector>

#include "Kits/Tween/TweenArguments.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace SE = RevazErevav;
using SE::Vector3;
using System::Collections::Hashtable;

namespace StateActionsTests
{
namespace
{
// One log for all objects, so the order of messages between different objects can be checked too.
// It outlives a single test, and the fixture therefore empties it before and after each one.
std::vector<std::string> s_TweenMessages;

// Receives the tweens' messages and writes them down: its object, the message, the argument.
class TweenMessageLog : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(TweenMessageLog, SE::ScriptBehaviour, kGameAssemblyName, "StateActionsTests", "TweenMessageLog")
public:
    // Takes an int because LinearMove sends the number 7 along. StopAll takes nothing, and the
    // test using it gives no parameter.
    void Began(int32_t argument) { Write("began", argument); }
    void Ended(int32_t argument) { Write("ended", argument); }
    // Stops every tween from inside a message.
    void StopAll() { iTween::Stop(); }

private:
    void Write(const char* message, int32_t argument)
    {
        // The receiving object's name comes first, as in "Mover began 7", so a test can tell who
        // got a message as well as which one it was.
        s_TweenMessages.push_back(UTF8(get_gameObject()->get_name()) + " " + message + " " + std::to_string(argument));
    }
};
}

// A tween names its message as text, such as "Began", so the methods are registered here under the
// names the tests write into their tables.
SCRIPT_MEMBERS(TweenMessageLog)
{
    SCRIPT_METHOD(Began);
    SCRIPT_METHOD(Ended);
    SCRIPT_METHOD(StopAll);
}

namespace
{
// A table of the entries given, in order.
struct Args
{
    // Held by pointer, so a copy of Args still refers to the same table. Entries added to what
    // LinearMove returns join the ones it has already put in.
    Hashtable* table = TweenArguments::NewTable();

    // Returns itself so that entries chain: Args()("time", 0.5f)("delay", 0.25f) fills one table
    // with two entries.
    template <class T>
    Args& operator()(const char* key, T value)
    {
        TweenArguments::Set(table, key, value);
        return *this;
    }
    // Lets a chain of entries be passed straight to an iTween call that takes a Hashtable.
    operator Hashtable*() const { return table; }
};

class TweenKitTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // A fixed step turns seconds into frame counts: 0.5 s is 30 frames and 0.25 s is 15. The
        // counts in the tests below depend on it. It is set after the base set-up, so this is the
        // value that holds.
        SetFrameTime(1.0f / 60.0f);
        s_TweenMessages.clear();
    }
    void TearDown() override
    {
        // Tweens are stopped before the log is emptied and the base takes its set-up down, so one
        // still running, such as an endless loop, cannot write into the next test's log.
        iTween::Stop();
        s_TweenMessages.clear();
        StateActionsTest::TearDown();
    }

    // Every object made here carries the log and so answers messages. A test that needs an object
    // without a receiver calls NewGameObject directly.
    SE::GameObject* Tweened(const char* name, Vector3 position = Vector3(0, 0, 0))
    {
        SE::GameObject* object = NewGameObject(name);
        object->get_transform()->set_position(position);
        object->AddComponent<TweenMessageLog>();
        return object;
    }
    static Vector3 PositionOf(SE::GameObject* object) { return object->get_transform()->get_position(); }
};

// A linear move of x from 0 to `to` over `time`, with both messages numbered 7.
Args LinearMove(float to, float time)
{
    // The target has y and z at 0, so only an object that starts on the x axis moves along x
    // alone. With the linear curve the distance follows the time: to 10 in 1 s gives 5 after 30
    // frames.
    return Args()("position", Vector3(to, 0, 0))("time", time)("easetype", iTween::EaseType::linear)(
        "onstart", Text("Began"))("onstartparams", 7)("oncomplete", Text("Ended"))("oncompleteparams", 7);
}
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsOnItsEndWithTheKnownMiddles)
{
    // Walks the curves by number and relies on punch being the last of them; a curve added after
    // it would go unchecked here.
    for (int32_t member = 0; member <= static_cast<int32_t>(iTween::EaseType::punch); ++member)
    {
        const auto ease = static_cast<iTween::EaseType>(member);
        EXPECT_EQ(iTween::Ease(ease, 0.0f), 0.0f) << member;
        // Punch is a jolt that comes back, so it ends at 0 where the others end at 1. The
        // comparison is exact, because a pass takes its final value from this point.
        EXPECT_EQ(iTween::Ease(ease, 1.0f), ease == iTween::EaseType::punch ? 0.0f : 1.0f) << member;
        // Continuous at the ends: no jump in the first or last thousandth.
        EXPECT_NEAR(iTween::Ease(ease, 0.001f), 0.0f, 0.05f) << member;
        // The margin has to allow for curves that are steep at an end: a quarter circle has
        // already risen by sqrt(1 - 0.999 * 0.999), about 0.045, in its first thousandth.
        EXPECT_NEAR(iTween::Ease(ease, 0.999f), ease == iTween::EaseType::punch ? 0.0f : 1.0f, 0.05f) << member;
    }
    struct Middle
    {
        iTween::EaseType ease;
        // The values follow from the formulas: easeOutQuint at 0.5 is 1 - 0.5^5 = 0.96875,
        // easeInOutQuad at 0.25 is half of 0.5 squared, and easeOutBounce first touches its end at
        // 1 / 2.75.
        float t, value;
    } middles[] = {
        {iTween::EaseType::linear, 0.25f, 0.25f},        {iTween::EaseType::easeInQuad, 0.5f, 0.25f},
        {iTween::EaseType::easeOutQuad, 0.5f, 0.75f},    {iTween::EaseType::easeInOutQuad, 0.25f, 0.125f},
        {iTween::EaseType::easeInCubic, 0.5f, 0.125f},   {iTween::EaseType::easeOutQuint, 0.5f, 0.96875f},
        {iTween::EaseType::easeInOutSine, 0.5f, 0.5f},   {iTween::EaseType::easeOutBounce, 1.0f / 2.75f, 1.0f},
        {iTween::EaseType::easeInOutExpo, 0.5f, 0.5f},   {iTween::EaseType::easeInOutCirc, 0.5f, 0.5f},
    };
    for (const Middle& middle : middles)
        EXPECT_NEAR(iTween::Ease(middle.ease, middle.t), middle.value, 1e-5f) << static_cast<int>(middle.ease);
    // The overshooting curves leave [0, 1] on the way; punch swings both ways.
    EXPECT_LT(iTween::Ease(iTween::EaseType::easeInBack, 0.2f), 0.0f);
    EXPECT_GT(iTween::Ease(iTween::EaseType::easeOutElastic, 0.1f), 1.0f);
    EXPECT_GT(iTween::Ease(iTween::EaseType::spring, 0.3f), 1.0f);
    // Two samples are needed for punch: one on a swing up and one on a swing down past zero.
    EXPECT_GT(iTween::Ease(iTween::EaseType::punch, 0.08f), 0.5f);
    EXPECT_LT(iTween::Ease(iTween::EaseType::punch, 0.25f), 0.0f);
}

TEST_F(TweenKitTest, APassRunsItsTimeInFrameStepsAndEndsExactlyOnItsTargetWithItsMessages)
{
    SE::GameObject* mover = Tweened("Mover");
    iTween::MoveTo(mover, LinearMove(10.0f, 1.0f));
    // The tween counts from the call on, before any frame has run.
    EXPECT_EQ(iTween::Count(), 1);
    // Kept so that the tween's state can still be read when its pass has ended.
    iTween* tween = mover->GetComponent<iTween>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(UTF8(tween->type) + "/" + UTF8(tween->method), "move/to");

    RunFrame();
    EXPECT_EQ(s_TweenMessages, std::vector<std::string>{"Mover began 7"});
    // With the first frame this makes 30, half of the second, so x is half of 10.
    RunFrames(29);
    EXPECT_NEAR(PositionOf(mover).x, 5.0f, 1e-4f);
    // After 59 frames x should be near 10 * 59 / 60 = 9.83, and the tween must still count as
    // running.
    RunFrames(29);
    EXPECT_LT(PositionOf(mover).x, 10.0f);
    EXPECT_EQ(iTween::Count(mover), 1);
    // Sixty steps of 1/60 s make the second.
    RunFrame();
    // Compared exactly: sixty added steps of 1/60 need not sum to exactly 1 in floating point, so
    // the last step has to put the object on the target itself.
    EXPECT_EQ(PositionOf(mover).x, 10.0f);
    EXPECT_EQ(s_TweenMessages, (std::vector<std::string>{"Mover began 7", "Mover ended 7"}));
    // A finished tween drops out of the count at once, but its component may stay on the object a
    // little longer. The two frames below give it time to go, and show that no message is sent
    // twice.
    EXPECT_EQ(iTween::Count(), 0);
    EXPECT_FALSE(tween->isRunning);
    RunFrames(2);
    EXPECT_EQ(mover->GetComponent<iTween>(), nullptr);
    EXPECT_EQ(s_TweenMessages.size(), 2u);
}

TEST_F(TweenKitTest, TheCompletionGoesToTheCompletionTargetWhenOneIsGiven)
{
    SE::GameObject* mover = Tweened("Mover");
    SE::GameObject* listener = Tweened("Listener");
    // Only the completion is redirected. The start message still goes to the object that moves.
    iTween::MoveTo(mover, LinearMove(1.0f, 0.1f)("oncompletetarget", listener));
    // 0.1 s is six frames; the seventh leaves room for rounding in the summed steps.
    RunFrames(7);
    EXPECT_EQ(s_TweenMessages, (std::vector<std::string>{"Mover began 7", "Listener ended 7"}));
    // No receiver is required there.
    s_TweenMessages.clear();
    // This target has no log component, so the completion finds no method to call. The empty error
    // list at the end shows that this passes quietly, with the move itself still finished.
    iTween::MoveTo(mover, LinearMove(2.0f, 0.1f)("oncompletetarget", NewGameObject("Plain")));
    RunFrames(7);
    EXPECT_EQ(s_TweenMessages, std::vector<std::string>{"Mover began 7"});
    EXPECT_EQ(PositionOf(mover).x, 2.0f);
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());
}

TEST_F(TweenKitTest, LoopsRestartAndPingPongsComeBackWithMessagesAndTheDelayOnEveryPass)
{
    SE::GameObject* looping = Tweened("Looping");
    SE::GameObject* pingPong = Tweened("PingPong", Vector3(0, 5, 0));
    // The ping-pong below is given no messages, so every line in the log belongs to this loop.
    iTween::MoveTo(looping, LinearMove(2.0f, 0.5f)("looptype", iTween::LoopType::loop));
    iTween::MoveTo(pingPong, Args()("position", Vector3(2, 5, 0))("time", 0.5f)("delay", 0.25f)(
                                 "easetype", iTween::EaseType::linear)("looptype", iTween::LoopType::pingPong));
    // Exactly one pass. The object rests on its end for this frame and goes back to the start only
    // in the next one.
    RunFrames(30);
    EXPECT_EQ(PositionOf(looping).x, 2.0f);
    EXPECT_EQ(s_TweenMessages, (std::vector<std::string>{"Looping began 7", "Looping ended 7"}));
    RunFrame();
    // Back at the start and one step into the next pass.
    EXPECT_NEAR(PositionOf(looping).x, 2.0f / 30.0f, 1e-4f);
    // The third message is the second pass's "began": the start is announced again on each pass.
    EXPECT_EQ(s_TweenMessages.size(), 3u);

    // The ping-pong: 15 frames of delay, 30 out, 15 of delay, 30 back.
    RunFrames(14);
    // Frame 45 in all: 15 of delay and 30 of movement bring it to the far end.
    EXPECT_EQ(PositionOf(pingPong).x, 2.0f);
    // Up to frame 60 it stays at the far end. Were the delay counted only once, it would already
    // be halfway back here.
    RunFrames(15);
    EXPECT_EQ(PositionOf(pingPong).x, 2.0f);
    RunFrames(30);
    EXPECT_EQ(PositionOf(pingPong).x, 0.0f);
    // Neither ends by itself, so a loop runs until it is stopped; here TearDown does that.
    EXPECT_EQ(iTween::Count(), 2);
}

TEST_F(TweenKitTest, APausedTweenKeepsItsProgressAndTheRestOfItsDelay)
{
    SE::GameObject* mover = Tweened("Mover");
    iTween::MoveTo(mover, LinearMove(10.0f, 1.0f)("delay", 0.25f));
    // Ten of the 15 frames that make up the delay.
    RunFrames(10);
    iTween::Pause();
    // Far longer than the rest of the delay, so a delay that went on counting while paused would
    // start the move and leave a message.
    RunFrames(100);
    EXPECT_TRUE(s_TweenMessages.empty());
    iTween::Resume();
    // Five frames of delay were left.
    RunFrames(4);
    EXPECT_TRUE(s_TweenMessages.empty());
    RunFrame();
    EXPECT_EQ(s_TweenMessages, std::vector<std::string>{"Mover began 7"});
    RunFrames(30);
    // Control by type ignores case, so "MOVE" finds the move tween. The resume further down needs
    // only the beginning "mov" and names no object.
    iTween::Pause(mover, Text("MOVE"), false);
    const float pausedAt = PositionOf(mover).x;
    RunFrames(20);
    EXPECT_EQ(PositionOf(mover).x, pausedAt);
    iTween::Resume(Text("mov"));
    RunFrame();
    // One step on from where it stood, 10 / 60. The 20 paused frames are not made up for in a
    // jump.
    EXPECT_NEAR(PositionOf(mover).x, pausedAt + 10.0f / 60.0f, 1e-4f);
}

TEST_F(TweenKitTest, OnlyATweenThatIgnoresTheTimeScaleRunsWhileTimeStandsStill)
{
    SE::GameObject* scaled = Tweened("Scaled");
    SE::GameObject* unscaled = Tweened("Unscaled");
    // Set before either tween starts. The two then differ only in the flag, so the flag alone
    // explains the different results.
    SE::Time::set_timeScale(0.0f);
    iTween::MoveTo(scaled, LinearMove(1.0f, 0.5f));
    iTween::MoveTo(unscaled, LinearMove(1.0f, 0.5f)("ignoretimescale", true));
    RunFrames(30);
    EXPECT_EQ(PositionOf(scaled).x, 0.0f);
    EXPECT_EQ(PositionOf(unscaled).x, 1.0f);
}

TEST_F(TweenKitTest, ControlMatchesTheBeginningOfTypeAndMethodIgnoringCaseOnObjectsChildrenOrTheScene)
{
    // Each case starts the same six tweens on a parent and its child, then stops some.
    struct Case
    {
        const char* what;
        void (*stop)(SE::GameObject* parent);
        // Tweens left on each object, out of five on the parent and two on the child. "move" takes
        // MoveTo and MoveBy from the parent (3 left) and MoveAdd from the child (1 left).
        // "position" takes nothing although ShakePosition contains it, since only the beginning is
        // matched. "shake" takes three from the parent and leaves the child's punch.
        int parentLeft, childLeft;
    } cases[] = {
        {"all", [](SE::GameObject*) { iTween::Stop(); }, 0, 0},
        {"move in the scene", [](SE::GameObject*) { iTween::Stop(Text("move")); }, 3, 1},
        {"moveTo only", [](SE::GameObject*) { iTween::Stop(Text("MoveTo")); }, 4, 2},
        {"position matches nothing", [](SE::GameObject*) { iTween::Stop(Text("position")); }, 5, 2},
        {"every shake", [](SE::GameObject*) { iTween::Stop(Text("shake")); }, 2, 2},
        {"on the parent", [](SE::GameObject* parent) { iTween::Stop(parent, Text("move")); }, 3, 2},
        {"with its children", [](SE::GameObject* parent) { iTween::Stop(parent, Text("move"), true); }, 3, 1},
        {"by name", [](SE::GameObject*) { iTween::StopByName(Text("wobble")); }, 3, 2},
        {"a name is exact", [](SE::GameObject*) { iTween::StopByName(Text("Wobble")); }, 5, 2},
    };
    for (const Case& test : cases)
    {
        SE::GameObject* parent = Tweened("Parent");
        SE::GameObject* child = Tweened("Child");
        // The child hangs under the parent so that a stop with children can reach it.
        // Count(parent) still covers the parent's own tweens only, five and not seven.
        child->get_transform()->set_parent(parent->get_transform());
        iTween::MoveTo(parent, Args()("position", Vector3(1, 0, 0)));
        iTween::MoveBy(parent, Args()("amount", Vector3(1, 0, 0)));
        // The name is shared with the scale shake below, so stopping by name must take both,
        // whatever their types. Unlike a type, a name has to match in case.
        iTween::ShakePosition(parent, Args()("amount", Vector3(1, 0, 0))("name", Text("wobble")));
        iTween::ShakeRotation(parent, Args()("amount", Vector3(1, 0, 0)));
        iTween::ShakeScale(parent, Args()("amount", Vector3(1, 0, 0))("name", Text("wobble")));
        iTween::MoveAdd(child, Args()("amount", Vector3(1, 0, 0)));
        iTween::PunchScale(child, Args()("amount", Vector3(1, 0, 0)));
        test.stop(parent);
        // Counted with no frame run since the tweens were started: stopping takes effect at the
        // call, and none of them has had time to end by itself.
        EXPECT_EQ(iTween::Count(parent), test.parentLeft) << test.what;
        EXPECT_EQ(iTween::Count(child), test.childLeft) << test.what;
        iTween::Stop();
        RunFrame();
    }
}

TEST_F(TweenKitTest, AStoppedTweenSendsNothingMoreEvenWhenStoppedByItsOwnMessage)
{
    SE::GameObject* mover = Tweened("Mover");
    iTween::MoveTo(mover, LinearMove(10.0f, 0.5f));
    // A third of the pass: the start has been announced and the object is on its way.
    RunFrames(10);
    iTween::Stop(mover, Text("move"));
    // Runs well past the 30 frames the pass would have taken, so a completion message would have
    // shown up by now.
    RunFrames(40);
    EXPECT_EQ(s_TweenMessages, std::vector<std::string>{"Mover began 7"});
    EXPECT_LT(PositionOf(mover).x, 10.0f);

    // Stopped as its pass begins: it never moves.
    SE::GameObject* halted = Tweened("Halted", Vector3(0, 1, 0));
    // The message stops all tweens while this one is in the middle of beginning its pass. The
    // tween has to notice that on return and must not apply its first step.
    iTween::MoveTo(halted, Args()("position", Vector3(5, 1, 0))("onstart", Text("StopAll")));
    RunFrames(5);
    EXPECT_EQ(PositionOf(halted).x, 0.0f);
    EXPECT_EQ(iTween::Count(), 0);
}

TEST_F(TweenKitTest, ASpeedGivesThePassItsTimeOverTheDistance)
{
    SE::GameObject* mover = Tweened("Mover");
    SE::GameObject* turner = Tweened("Turner");
    // The speed wins over the time given with it: a distance of 6 at 3 a second takes 2 s and not
    // 0.1, so after 60 frames the object is halfway, at 3.
    iTween::MoveTo(mover, Args()("position", Vector3(6, 0, 0))("speed", 3.0f)("time", 0.1f)(
                              "easetype", iTween::EaseType::linear));
    // For a rotation the speed is in degrees a second: 90 degrees at 45 take 2 s.
    iTween::RotateTo(turner, Args()("rotation", Vector3(0, 90, 0))("speed", 45.0f));
    RunFrames(60);
    EXPECT_NEAR(PositionOf(mover).x, 3.0f, 1e-4f);
    // The time worked out from the speed replaces the tween's own time. It is read while the tween
    // still runs, as its component goes away after the end.
    EXPECT_EQ(mover->GetComponent<iTween>()->time, 2.0f);
    EXPECT_EQ(turner->GetComponent<iTween>()->time, 2.0f);
}

TEST_F(TweenKitTest, APathRunsThroughItsPointsFromTheObjectOrFromItsFirstPoint)
{
    auto* points = ScriptNewArray<Vector3>(3);
    (*points)[0] = Vector3(2, 0, 0);
    (*points)[1] = Vector3(2, 2, 0);
    (*points)[2] = Vector3(0, 2, 0);
    SE::GameObject* jumper = Tweened("Jumper", Vector3(-5, 0, 0));
    SE::GameObject* walker = Tweened("Walker", Vector3(-2, 0, 0));
    // With movetopath off the path begins at its first point, so the jumper leaves -5 at once and
    // has three points, at 0, 1/2 and 1 of the pass. The walker's own position is put in front of
    // the points and makes four.
    iTween::MoveTo(jumper, Args()("path", points)("movetopath", false)("time", 1.0f)(
                               "easetype", iTween::EaseType::linear));
    iTween::MoveTo(walker, Args()("path", points)("time", 1.5f)("easetype", iTween::EaseType::linear));
    RunFrame();
    EXPECT_NEAR(PositionOf(jumper).x, 2.0f, 0.1f);
    // Points reached at their share of the pass: the walker's four at 0, 1/3, 2/3 and 1.
    RunFrames(29);
    // Half a second has gone. That is 1/2 of the jumper's pass, its middle point (2, 2), and 1/3
    // of the walker's 1.5 s, its second point (2, 0).
    EXPECT_NEAR(PositionOf(jumper).x, 2.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(jumper).y, 2.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(walker).x, 2.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(walker).y, 0.0f, 1e-4f);
    RunFrames(60);
    // Frame 90 ends the walker's pass, and the jumper's ended at frame 60. Both must rest exactly
    // on the last point (0, 2).
    EXPECT_EQ(PositionOf(jumper).x, 0.0f);
    EXPECT_EQ(PositionOf(walker).y, 2.0f);
    EXPECT_EQ(PositionOf(walker).x, 0.0f);
}

TEST_F(TweenKitTest, EachKindEndsOnItsOwnValue)
{
    struct Case
    {
        const char* what;
        void (*start)(SE::GameObject*, Hashtable*);
        // No row gives a time or a curve, so the defaults apply. The checks below expect them to
        // be halfway after 30 frames and done by frame 61.
        Args args;
        Vector3 (*read)(SE::Transform*);
        // Objects start at the origin, unturned and with scale 1. The amount (2, 3, 1) therefore
        // ends on (2, 3, 1) when multiplied and on (3, 4, 2) when added, and half a turn reads as
        // 180. The "from" kinds jump to the given value and return, so they end on the starting
        // one.
        Vector3 expected;
    } cases[] = {
        {"rotate to, the short way", &iTween::RotateTo, Args()("rotation", Vector3(0, 0, 270)),
         [](SE::Transform* t) { return t->get_eulerAngles(); }, Vector3(0, 0, 270)},
        {"rotate by whole turns", &iTween::RotateBy, Args()("amount", Vector3(0, 0.5f, 0)),
         [](SE::Transform* t) { return t->get_eulerAngles(); }, Vector3(0, 180, 0)},
        {"rotate add in degrees", &iTween::RotateAdd, Args()("amount", Vector3(0, 0, 30)),
         [](SE::Transform* t) { return t->get_eulerAngles(); }, Vector3(0, 0, 30)},
        {"scale to", &iTween::ScaleTo, Args()("scale", Vector3(2, 3, 4)),
         [](SE::Transform* t) { return t->get_localScale(); }, Vector3(2, 3, 4)},
        {"scale from comes back", &iTween::ScaleFrom, Args()("scale", Vector3(2, 3, 4)),
         [](SE::Transform* t) { return t->get_localScale(); }, Vector3(1, 1, 1)},
        {"scale by multiplies", &iTween::ScaleBy, Args()("amount", Vector3(2, 3, 1)),
         [](SE::Transform* t) { return t->get_localScale(); }, Vector3(2, 3, 1)},
        {"scale add adds", &iTween::ScaleAdd, Args()("amount", Vector3(2, 3, 1)),
         [](SE::Transform* t) { return t->get_localScale(); }, Vector3(3, 4, 2)},
        {"move add along the world", &iTween::MoveAdd, Args()("amount", Vector3(0, 0, 1)),
         [](SE::Transform* t) { return t->get_position(); }, Vector3(0, 0, 1)},
        {"move from comes back", &iTween::MoveFrom, Args()("position", Vector3(4, 4, 4)),
         [](SE::Transform* t) { return t->get_position(); }, Vector3(0, 0, 0)},
        {"look to faces +x", &iTween::LookTo, Args()("looktarget", Vector3(5, 0, 0)),
         [](SE::Transform* t) { return t->get_eulerAngles(); }, Vector3(0, 90, 0)},
    };
    for (Case& test : cases)
    {
        SE::GameObject* object = Tweened(test.what);
        test.start(object, test.args);
        RunFrames(30);
        // Halfway the short way round: 270 is reached through 315.
        if (test.start == &iTween::RotateTo)
        {
            // From 0 to 270 the short way is 90 degrees backwards, so the middle is -45, read as
            // 315. The long way round would read 135 here.
            EXPECT_NEAR(object->get_transform()->get_eulerAngles().z, 315.0f, 0.5f);
        }
        RunFrames(31);
        const Vector3 value = test.read(object->get_transform());
        EXPECT_NEAR(value.x, test.expected.x, 1e-3f) << test.what;
        EXPECT_NEAR(value.y, test.expected.y, 1e-3f) << test.what;
        EXPECT_NEAR(value.z, test.expected.z, 1e-3f) << test.what;
    }

    // Move by goes along the object's own axes: turned to face +x, forward is +x.
    SE::GameObject* turned = Tweened("Turned");
    // The quarter turn separates the two kinds: MoveBy takes the amount (0, 0, 2) along the
    // object's forward and ends at x = 2, where MoveAdd would move it along the world's z.
    turned->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    iTween::MoveBy(turned, Args()("amount", Vector3(0, 0, 2)));
    RunFrames(61);
    EXPECT_NEAR(PositionOf(turned).x, 2.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(turned).z, 0.0f, 1e-4f);
}

TEST_F(TweenKitTest, ADampedStepCoversItsShareOfTheWayTowardATargetThatMayMove)
{
    SE::GameObject* follower = Tweened("Follower");
    SE::GameObject* target = Tweened("Target", Vector3(6, 0, 0));
    // The damped steps act within the call and measure by the frame's time, so one frame has to
    // run first to give them 1/60 s.
    RunFrame();
    iTween::MoveUpdate(follower, Args()("position", Vector3(6, 0, 0))("time", 0.5f));
    // The share is the frame's time over the given time: (1/60) / 0.5 = 1/30 of the 6 still to go,
    // or 0.2.
    EXPECT_NEAR(PositionOf(follower).x, 6.0f / 30.0f, 1e-5f);
    // A Transform stands for its position at each call.
    target->get_transform()->set_position(Vector3(0, 3, 0));
    // Time 0 covers the whole way in one call, so the follower lands exactly on the place the
    // target has just been moved to.
    iTween::MoveUpdate(follower, Args()("position", target->get_transform())("time", 0.0f));
    EXPECT_EQ(PositionOf(follower).y, 3.0f);

    // A time of two frames gives a share of one half: from scale 1 toward 3 the step ends on 2.
    iTween::ScaleUpdate(follower, Args()("scale", Vector3(3, 3, 3))("time", 1.0f / 30.0f));
    EXPECT_NEAR(follower->get_transform()->get_localScale().x, 2.0f, 1e-5f);
    iTween::RotateUpdate(follower, Args()("rotation", Vector3(0, 0, 350))("time", 0.0f));
    EXPECT_NEAR(follower->get_transform()->get_eulerAngles().z, 350.0f, 1e-3f);

    // A look turned about y only, all the way at time 0.
    SE::GameObject* looker = Tweened("Looker");
    // The target lies to the side and above, so a free look would also tilt the object about x.
    // With the axis limited to y only the turn of 90 degrees remains.
    iTween::LookUpdate(looker, Args()("looktarget", Vector3(5, 5, 0))("axis", Text("y"))("time", 0.0f));
    EXPECT_NEAR(looker->get_transform()->get_eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(looker->get_transform()->get_eulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(TweenKitTest, PunchesAndShakesJoltWithinTheirAmountAndEndWhereTheyBegan)
{
    // Both start away from the origin, so an object put back to zero would not pass for one that
    // returned to its place.
    SE::GameObject* punched = Tweened("Punched", Vector3(1, 1, 1));
    SE::GameObject* shaken = Tweened("Shaken", Vector3(1, 1, 1));
    iTween::PunchPosition(punched, Args()("amount", Vector3(0, 2, 0))("time", 1.0f));
    iTween::ShakePosition(shaken, Args()("amount", Vector3(0.5f, 0, 0))("axis", Text("x"))("time", 1.0f));
    float largestPunch = 0.0f;
    // All frames but the last of the one-second pass, with the limits checked on each, as a single
    // bad frame would not show at the end.
    for (int frame = 0; frame < 59; ++frame)
    {
        RunFrame();
        // The peak is gathered over all frames because the punch swings, and any one frame may
        // catch it near zero.
        largestPunch = std::max(largestPunch, PositionOf(punched).y - 1.0f);
        // For the shake only the bound is checked, 0.5 to either side, and not where it stands in
        // a given frame.
        EXPECT_LE(std::fabs(PositionOf(shaken).x - 1.0f), 0.5f);
        EXPECT_EQ(PositionOf(shaken).y, 1.0f);
        EXPECT_EQ(PositionOf(punched).x, 1.0f);
    }
    EXPECT_GT(largestPunch, 1.0f);
    // No curve was asked for; a punch brings its own. That curve ends at 0, which is what takes
    // the object back to its start.
    EXPECT_EQ(punched->GetComponent<iTween>()->easeType, iTween::EaseType::punch);
    RunFrame();
    // Exact comparisons: after the last step nothing of the jolt may be left over, or repeated
    // punches would make an object drift.
    EXPECT_EQ(PositionOf(punched).y, 1.0f);
    EXPECT_EQ(PositionOf(shaken).x, 1.0f);
    EXPECT_EQ(iTween::Count(), 0);
}
}
