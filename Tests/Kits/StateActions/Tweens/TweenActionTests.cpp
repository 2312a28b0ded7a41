// Tween actions in stored machines at 60 frames a second: a move's timing, start and finish
// events, loops, several tweens and visits on one object, what leaving a state stops, the tables
// the actions pass, paths, the control actions, the per-frame actions, and the relay cut off when
// its state is left.
#include <cmath>
#include <string>
#include <vector>

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
using StateWorks::StateKit::Actions::iTweenFsmAction;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// Holds the event names received by the tallies of all the machines in the running test, in order
// of arrival. A name alone doesn't tell which machine sent it, so tests with several machines use
// distinct event names, or count and rely on the frame at which each entry must appear. It
// outlives a test, so the fixture empties it before and after each one, and tests that reuse it
// partway clear it themselves.
std::vector<std::string> s_TallyEvents;

// Never finishes; writes down every event its state receives.
class TweenEventTally : public FsmStateAction
{
    SCRIPT_CLASS(TweenEventTally, FsmStateAction, kGameAssemblyName, "StateActionsTests", "TweenEventTally")
public:
    // Returns false after recording, and the state's transitions still answer the event: an event
    // such as "leave" both lands in the list and changes the state. Only the state that is active
    // when the event arrives records it, so "leave" appears once even when the next state has a
    // tally too.
    bool Event(FsmEvent* fsmEvent) override
    {
        s_TallyEvents.push_back(KitText(fsmEvent->get_Name()));
        return false;
    }
};
}

SCRIPT_MEMBERS(TweenEventTally) {}

namespace
{
Json Tally()
{
    // The type is the namespace and class name given to SCRIPT_CLASS, joined by a dot, so a rename
    // has to change both places.
    return {{"type", "StateActionsTests.TweenEventTally"}};
}

// The action with its fields, on the machine's own object unless it names another.
Json Tween(const char* type, Json fields = Json::object())
{
    // The fields arrive by value, so a caller can pass a Json it goes on using. The type is
    // written last and wins over any "type" already among them.
    fields["type"] = type;
    // Only a missing owner is filled in. A test that wants no target must therefore say so, with
    // ownerOption 1 and a None object; leaving the field out means the machine's own object.
    if (!fields.contains("gameObject"))
        fields["gameObject"] = {{"ownerOption", 0}};
    return fields;
}

Json On(const char* objectName)
{
    // The "@" marks the name of an object in the scene. The tests create that object before they
    // build the machine that names it.
    return {{"ownerOption", 1}, {"gameObject", std::string("@") + objectName}};
}

int Count(const std::vector<std::string>& events, const char* name)
{
    return static_cast<int>(std::count(events.begin(), events.end(), std::string(name)));
}

// An entry of a table as "Class value" ("missing" when absent).
std::string Entry(System::Collections::Hashtable* table, const char* key)
{
    // An absent key gives null and becomes "missing", while a present but empty string gives
    // "String " with its trailing space. The table tests depend on that difference.
    ScriptObject* value = table->get_Item(Text(key));
    if (value == nullptr)
        return "missing";
    // Nested enumerations are named "iTween/EaseType": the part after the class.
    std::string name = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(value));
    // For "iTween/EaseType" the slash is at 6, so the text from 7 on, "EaseType", remains. Without
    // a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    name = name.substr(name.rfind('/') + 1);
    // Strings are handled before the unboxing below because a string is a reference object, not a
    // boxed value.
    if (name == "String")
        return "String " + UTF8(static_cast<ScriptString*>(value));
    // Enumerations are read as their 32-bit number, so an expected entry gives the number and not
    // the member's name, as in "EaseType 21".
    const bool integer = name == "Int32" || name == "EaseType" || name == "LoopType" || name == "Space";
    // A class that isn't listed gives its bare name. This also guards the last line, which reads
    // four bytes as an integer and must be reached only by the classes counted as integers.
    if (!integer && name != "Single" && name != "Boolean" && name != "Vector3")
        return name;
    void* data = ScriptRuntime::ObjectUnbox(value);
    // std::to_string writes a float with six decimals, hence expected texts such as "Single
    // 2.000000".
    if (name == "Single")
        return "Single " + std::to_string(*static_cast<float*>(data));
    if (name == "Boolean")
        return std::string("Boolean ") + (*static_cast<bool*>(data) ? "true" : "false");
    if (name == "Vector3")
    {
        const Vector3 v = *static_cast<Vector3*>(data);
        return "Vector3 " + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
    }
    return name + " " + std::to_string(*static_cast<int32_t*>(data));
}

// Fixes the frame length, so that the tests can reason in whole frames, and builds machines whose
// tested state is named "Tween" and records its events. The usual order in a test is to place the
// objects, call Tweening, run at least one frame so that the state is entered, and then look at
// tables, positions or events.
class TweenActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // The frame counts in the tests rest on this step: 15 frames make 0.25 seconds, 30 make
        // 0.5 and 60 make 1. Changing it would shift nearly every expected start and finish.
        SetFrameTime(1.0f / 60.0f);
        s_TallyEvents.clear();
    }
    void TearDown() override
    {
        // Tweens are stopped while the test's scene still stands, before the base class takes it
        // down, so none is left running for the next test.
        iTween::Stop();
        s_TallyEvents.clear();
        StateActionsTest::TearDown();
    }

    // The position is in world space. The name matters as well, because actions find their targets
    // by it through "@name".
    SE::GameObject* Placed(const char* name, Vector3 position = Vector3(0, 0, 0))
    {
        SE::GameObject* object = NewGameObject(name);
        object->get_transform()->set_position(position);
        return object;
    }
    // A machine on the object whose first state runs the actions beside a tally (a braced list of
    // one action or state may arrive as that value itself).
    StateKitFSM* Tweening(SE::GameObject* owner, Json actions, Json transitions = Json::array(),
                          Json otherStates = Json::array(), Json variables = Json::array())
    {
        // A lone action that arrived as an object has to be wrapped first, or the tally could not
        // be appended below as a second action.
        actions = actions.is_object() ? Json::array({std::move(actions)}) : std::move(actions);
        otherStates = otherStates.is_object() ? Json::array({std::move(otherStates)}) : std::move(otherStates);
        // The tally goes last, so the actions under test keep the indexes they were given, counted
        // from 0. ActionOf(machine, "Tween", 0) relies on this.
        actions.push_back(Tally());
        Json states = Json::array({State("Tween", std::move(actions), std::move(transitions))});
        for (Json& state : otherStates)
            states.push_back(std::move(state));
        return AddMachine(owner, Machine("tween", std::move(states), std::move(variables)));
    }
    static float X(SE::GameObject* object) { return object->get_transform()->get_position().x; }
    // Gives null until an action has put a tween on the object, so a frame must run first. It
    // reads only the one tween that GetComponent returns, which is why the tests that use it keep
    // a single tween on each object.
    static System::Collections::Hashtable* TableOf(SE::GameObject* object)
    {
        iTween* tween = object->GetComponent<iTween>();
        return tween != nullptr ? tween->tweenArguments : nullptr;
    }
};

// With the default ease the distance grows evenly with time: 10 units in 1 second is 10/60 of a
// unit a frame, and half the time gives half the way. The target is the whole point (x, 0, 0), so
// a mover placed at another height also comes down to y = 0. Orienting is switched off because the
// action turns it on by default.
Json LinearMoveTo(float x, float time)
{
    return Tween("iTweenMoveTo", {{"vectorPosition", {x, 0, 0}}, {"time", time}, {"orientToPath", false},
                                  {"startEvent", "started"}, {"finishEvent", "done"}});
}
}

// Counts frames for two moves of one second, the second delayed by 0.25. Frame 1 enters the
// states, so frame 16 holds 15 frames of tween time and starts the delayed move. At frame 31 the
// moves have run 30 and 15 frames, giving x = 5 and 2.5. The first ends at frame 61 and the
// delayed one at frame 76.
TEST_F(TweenActionsTest, AMoveToRunsItsTimeSendsItsEventsAndFinishesExactlyOnItsPoint)
{
    SE::GameObject* mover = Placed("Mover");
    StateKitFSM* machine = Tweening(mover, {LinearMoveTo(10.0f, 1.0f)});
    SE::GameObject* delayed = Placed("Delayed", Vector3(0, 2, 0));
    Json delayedMove = LinearMoveTo(10.0f, 1.0f);
    delayedMove["delay"] = 0.25;
    StateKitFSM* delayedMachine = Tweening(delayed, {delayedMove});
    auto* move = ActionOf<iTweenFsmAction>(machine, "Tween", 0);

    // The state is entered on the first frame; the tween's time runs from the next.
    RunFrames(15);
    EXPECT_EQ(s_TallyEvents, std::vector<std::string>{"started"});
    RunFrame();
    // The delayed start: the fifteenth frame of the tween's time makes its quarter second.
    EXPECT_EQ(s_TallyEvents, (std::vector<std::string>{"started", "started"}));
    RunFrames(15);
    // The tolerance is the distance covered in one frame.
    EXPECT_NEAR(X(mover), 5.0f, 10.0f / 60.0f);
    EXPECT_NEAR(X(delayed), 2.5f, 10.0f / 60.0f);
    RunFrames(29);
    // This is frame 60, with 59 frames of tween time: one frame short of the end, so a finish that
    // came early would be caught here.
    EXPECT_FALSE(move->get_Finished());
    EXPECT_LT(X(mover), 10.0f);
    RunFrame();
    // Compared exactly, not nearly. Sixty added steps of 1/60 need not sum to exactly 1, so the
    // last step has to set the end point itself and not a fraction close to it.
    EXPECT_EQ(X(mover), 10.0f);
    EXPECT_TRUE(move->get_Finished());
    EXPECT_EQ(s_TallyEvents.back(), "done");
    EXPECT_EQ(Count(s_TallyEvents, "done"), 1);
    RunFrames(15);
    EXPECT_EQ(X(delayed), 10.0f);
    EXPECT_TRUE(ActionOf<iTweenFsmAction>(delayedMachine, "Tween", 0)->get_Finished());
    // Both machines write to the same list. The first "done" was counted before the delayed move
    // could end, so the second can only be that move's.
    EXPECT_EQ(Count(s_TallyEvents, "done"), 2);
}

// NaN is in the list because every ordered comparison with it is false: a test for "zero or less"
// would let it through as a delay, while a test for "greater than zero" turns it away together
// with 0 and -0.5.
TEST_F(TweenActionsTest, ADelayThatIsNotAPositiveNumberIsNoDelayAndCutsNothingOffThePass)
{
    // Half of a one-second pass after 30 frames of its time, whatever the stored delay was.
    for (const float delay : {0.0f, -0.5f, std::nanf("")})
    {
        SCOPED_TRACE(delay);
        s_TallyEvents.clear();
        SE::GameObject* mover = Placed("Mover");
        Json move = LinearMoveTo(10.0f, 1.0f);
        move["delay"] = delay;
        StateKitFSM* machine = Tweening(mover, {move});
        RunFrames(31);
        // One frame covers about 0.167 units, so this tolerance of 0.001 fails if even a single
        // frame of the pass is lost or gained.
        EXPECT_NEAR(X(mover), 5.0f, 1e-3f);
        EXPECT_EQ(s_TallyEvents, std::vector<std::string>{"started"});
        EXPECT_FALSE(ActionOf<iTweenFsmAction>(machine, "Tween", 0)->get_Finished());
        iTween::Stop();
        // The machine sits on the mover and goes with it, so its tally can't add events to the
        // next round, and "Mover" names one object again.
        SE::Object::DestroyImmediate(mover);
    }
}

// Passes of 0.25 seconds end at frames 16, 31, 46 and 61. By frame 61 four starts and four ends
// have happened, and the fifth start has not yet been sent. The looping move keeps the default of
// loopDontFinish, which holds back both its finish event and its finishing; the ping-pong sets it
// to false and finishes at its first turning point.
TEST_F(TweenActionsTest, ALoopThatDoesNotFinishStartsEveryPassAndAPingPongThatDoesFinishesAtTheFirstEnd)
{
    Json looping = LinearMoveTo(1.0f, 0.25f);
    looping["loopType"] = 1;
    // Both machines share one list, so the loop's events get names of their own to keep its starts
    // and ends apart from those of the ping-pong.
    looping["startEvent"] = "looped";
    looping["finishEvent"] = "loopDone";
    StateKitFSM* loopMachine = Tweening(Placed("Looping"), {looping});
    Json pingPong = LinearMoveTo(1.0f, 0.25f);
    pingPong["loopType"] = 2;
    pingPong["loopDontFinish"] = false;
    StateKitFSM* pingPongMachine = Tweening(Placed("PingPong"), {pingPong});

    // Passes of 15 frames from the second frame on.
    RunFrames(16);
    EXPECT_EQ(Count(s_TallyEvents, "done"), 1);
    EXPECT_TRUE(ActionOf<iTweenFsmAction>(pingPongMachine, "Tween", 0)->get_Finished());
    RunFrames(45);
    EXPECT_EQ(Count(s_TallyEvents, "looped"), 4);
    EXPECT_EQ(Count(s_TallyEvents, "loopDone"), 0);
    EXPECT_FALSE(ActionOf<iTweenFsmAction>(loopMachine, "Tween", 0)->get_Finished());
    // The state stays, and every later pass end sends again.
    EXPECT_EQ(Count(s_TallyEvents, "done"), 4);
    EXPECT_EQ(ActiveState(pingPongMachine), "Tween");
}

// Neither 7 nor -1 is a loop type. Such a value has to behave like no loop, and loopDontFinish
// must then make no difference, so both settings are tried with each number.
TEST_F(TweenActionsTest, ADamagedLoopTypeRunsOnePassThatEndsTheTweenAndFinishesTheAction)
{
    for (const int loopType : {7, -1})
        for (const bool loopDontFinish : {true, false})
        {
            SCOPED_TRACE(testing::Message() << loopType << " " << loopDontFinish);
            s_TallyEvents.clear();
            SE::GameObject* mover = Placed("Mover");
            Json move = LinearMoveTo(10.0f, 0.25f);
            move["loopType"] = loopType;
            move["loopDontFinish"] = loopDontFinish;
            StateKitFSM* machine = Tweening(mover, {move});
            // The pass ends at frame 16. The 14 frames after it give a wrongly repeated pass time
            // to send a second "started", which the exact event list below would show.
            RunFrames(30);
            EXPECT_EQ(X(mover), 10.0f);
            EXPECT_EQ(iTween::Count(mover), 0);
            EXPECT_EQ(s_TallyEvents, (std::vector<std::string>{"started", "done"}));
            EXPECT_TRUE(ActionOf<iTweenFsmAction>(machine, "Tween", 0)->get_Finished());
            SE::Object::DestroyImmediate(mover);
        }
}

// Two actions listen on one object here, and then two visits of one action. Each completion must
// reach only the action and visit that started the tween; otherwise the move's end at frame 16
// would also finish the scaling, which is due at frame 31.
TEST_F(TweenActionsTest, TweensOnOneObjectAndVisitsOfOneStateEachAnswerOnlyTheirOwnTween)
{
    SE::GameObject* both = Placed("Both");
    StateKitFSM* twoTweens = Tweening(
        both, {Tween("iTweenMoveTo", {{"vectorPosition", {1, 0, 0}}, {"time", 0.25}, {"finishEvent", "moved"}}),
               Tween("iTweenScaleTo", {{"vectorScale", {2, 2, 2}}, {"time", 0.5}, {"finishEvent", "scaled"}})});
    RunFrames(16);
    EXPECT_EQ(s_TallyEvents, std::vector<std::string>{"moved"});
    EXPECT_TRUE(ActionOf<iTweenFsmAction>(twoTweens, "Tween", 0)->get_Finished());
    EXPECT_FALSE(ActionOf<iTweenFsmAction>(twoTweens, "Tween", 1)->get_Finished());
    RunFrames(15);
    EXPECT_EQ(s_TallyEvents, (std::vector<std::string>{"moved", "scaled"}));

    // Left and entered again while its first tween runs on: the new visit waits for its own.
    s_TallyEvents.clear();
    SE::GameObject* visited = Placed("Visited");
    Json move = LinearMoveTo(10.0f, 0.5f);
    // By default, leaving the state stops the move. Switching that off keeps the first visit's
    // tween alive beside the second one.
    move["stopOnExit"] = false;
    StateKitFSM* revisited = Tweening(visited, {move}, {Transition("leave", "Away")},
                                      {State("Away", {Tally()}, {Transition("back", "Tween")})});
    RunFrames(11);
    // The events act at once, without a frame between them, so the first tween has run 10 of its
    // 30 frames when the second starts from zero.
    revisited->get_Fsm()->Event(Text("leave"));
    revisited->get_Fsm()->Event(Text("back"));
    EXPECT_EQ(iTween::Count(visited), 2);
    // After 20 more frames the first visit's tween completes its 30 and goes, while the second
    // stands at 20. No "done" may appear yet; it is due 10 frames later.
    RunFrames(20);
    EXPECT_EQ(iTween::Count(visited), 1);
    EXPECT_EQ(Count(s_TallyEvents, "done"), 0);
    EXPECT_FALSE(ActionOf<iTweenFsmAction>(revisited, "Tween", 0)->get_Finished());
    RunFrames(10);
    EXPECT_EQ(Count(s_TallyEvents, "done"), 1);
    EXPECT_TRUE(ActionOf<iTweenFsmAction>(revisited, "Tween", 0)->get_Finished());
}

// Stopping on exit goes by kind and target, not by the one tween the action started. Three tweens
// run on the turner, and leaving ends both rotate tweens, including the one no action owns.
TEST_F(TweenActionsTest, LeavingAStateStopsTheTweensOfItsKindOnTheTargetButNotALookToTween)
{
    SE::GameObject* turner = Placed("Turner");
    StateKitFSM* machine = Tweening(
        turner,
        {Tween("iTweenRotateTo", {{"vectorRotation", {0, 90, 0}}, {"finishEvent", "turned"}}),
         Tween("iTweenLookTo", {{"vectorTarget", {0, 0, -5}}, {"time", 0.5}, {"finishEvent", "looked"}})},
        {Transition("leave", "Away")}, {State("Away", {Tally()})});
    RunFrames(2);
    System::Collections::Hashtable* extra = TweenArguments::NewTable();
    TweenArguments::Set(extra, "amount", Vector3(0, 0, 1));
    // Started directly on iTween, with no action behind it, so only a stop by kind can reach it.
    iTween::RotateBy(turner, extra);
    EXPECT_EQ(iTween::Count(turner), 3);
    machine->get_Fsm()->Event(Text("leave"));
    // The look tween (a "look" tween, though the action counts it as a rotate one) runs on to its
    // end, without events.
    EXPECT_EQ(iTween::Count(turner), 1);
    RunFrames(40);
    EXPECT_EQ(iTween::Count(turner), 0);
    // The look target lies at z = -5, straight behind the turner, which is a half turn about y.
    EXPECT_NEAR(turner->get_transform()->get_eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(s_TallyEvents, std::vector<std::string>{"leave"});
}

// Each row gives an action and only those keys of its table that matter for the row. A speed
// displaces the time; a None orientToPath leaves its key out; the To actions pass "islocal" where
// the Add action passes "space"; a jolt has neither speed nor ease; and scale shakes have no space
// or axis. An id that isn't set still gives an empty name.
TEST_F(TweenActionsTest, TheTablesHoldTheKeysTheirActionsGive)
{
    struct Case
    {
        Json action;
        // An expected "missing" demands that the key is absent. Keys that are not listed are not
        // checked.
        std::vector<std::pair<const char*, std::string>> entries;
    } cases[] = {
        {Tween("iTweenMoveTo", {{"vectorPosition", {1, 2, 3}}, {"speed", 2.0}, {"time", 5.0}}),
         {{"speed", "Single 2.000000"},
          {"time", "missing"},
          {"position", "Vector3 1.000000 2.000000 3.000000"},
          {"name", "String "},
          {"islocal", "Boolean false"},
          {"axis", "String "},
          {"orienttopath", "Boolean true"},
          {"looktarget", "missing"},
          {"easetype", "EaseType 21"},
          {"onstart", "String iTweenOnStart"},
          {"oncomplete", "String iTweenOnComplete"},
          {"ignoretimescale", "Boolean false"}}},
        {Tween("iTweenMoveTo", {{"vectorPosition", {1, 0, 0}}, {"id", "named"}, {"orientToPath", NoneValue()},
                                {"lookAtVector", {0, 5, 0}}, {"space", 1}, {"realTime", true}}),
         {{"time", "Single 1.000000"},
          {"name", "String named"},
          {"islocal", "Boolean true"},
          {"orienttopath", "missing"},
          {"looktarget", "Vector3 0.000000 5.000000 0.000000"},
          {"looktime", "Single 0.000000"},
          {"ignoretimescale", "Boolean true"}}},
        {Tween("iTweenRotateAdd", {{"vector", {0, 0, 10}}, {"space", 1}, {"easeType", 3}}),
         {{"amount", "Vector3 0.000000 0.000000 10.000000"}, {"space", "Space 1"}, {"islocal", "missing"},
          {"easetype", "EaseType 3"}}},
        {Tween("iTweenRotateTo", {{"vectorRotation", {0, 0, 10}}}), {{"islocal", "Boolean false"}, {"space", "missing"}}},
        {Tween("iTweenLookTo", {{"axis", 2}}),
         {{"axis", "String y"}, {"looktarget", "Vector3 0.000000 0.000000 0.000000"}}},
        {Tween("iTweenPunchPosition"),
         {{"amount", "Vector3 0.000000 0.000000 0.000000"},
          {"time", "Single 1.000000"},
          {"speed", "missing"},
          {"easetype", "missing"},
          {"space", "Space 0"},
          {"axis", "String "}}},
        {Tween("iTweenShakeScale"), {{"space", "missing"}, {"axis", "missing"}, {"looptype", "LoopType 0"}}},
        {Tween("iTweenScaleBy", {{"vector", {2, 2, 2}}, {"loopType", 2}}), {{"looptype", "LoopType 2"}}},
    };
    for (Case& test : cases)
    {
        SE::GameObject* object = Placed("Object");
        Tweening(object, {test.action});
        RunFrame();
        System::Collections::Hashtable* table = TableOf(object);
        // Has to stop the test, because Entry would go on to read through the null table.
        ASSERT_NE(table, nullptr) << test.action.dump();
        for (const auto& [key, expected] : test.entries)
            EXPECT_EQ(Entry(table, key), expected) << test.action["type"] << " " << key;
        // Both messages carry this visit's number, the relay's.
        auto* relay = object->GetComponent<iTweenFSMEvents>();
        // The messages carry a number so that the relay can tell its own visit's tween from
        // another's. The table and the relay therefore have to agree on it exactly.
        EXPECT_EQ(Entry(table, "onstartparams"), "Int32 " + std::to_string(relay->itweenID));
        EXPECT_EQ(Entry(table, "oncompleteparams"), "Int32 " + std::to_string(relay->itweenID));
        iTween::Stop();
    }
}

// Reversed, the points run P3, P2, P1, so the first is (0, 1, 0) and the mover ends on P1. With
// the single offset (0, 0, 1), P1 becomes (1, 0, 1) while P2 and P3 stay as they are. A lone
// transform makes no path at all: the move goes to vectorPosition, and P1's place plays no part.
TEST_F(TweenActionsTest, PathsRunTheirPointsInOrderOrBackwardsAndOnePointIsAPlainMove)
{
    Placed("P1", Vector3(1, 0, 0));
    Placed("P2", Vector3(1, 1, 0));
    Placed("P3", Vector3(0, 1, 0));
    auto path = [](Json reverse, Json vectors) {
        return Tween("iTweenMoveTo", {{"transforms", {"@P1", "@P2", "@P3"}}, {"vectors", std::move(vectors)},
                                      {"reverse", std::move(reverse)}, {"orientToPath", false}});
    };
    SE::GameObject* backwards = Placed("Backwards");
    Tweening(backwards, {path(true, Json::array())});
    // The offsets beyond those given are zero.
    SE::GameObject* offset = Placed("Offset");
    Tweening(offset, {path(false, Json::array({Json::array({0, 0, 1})}))});
    SE::GameObject* single = Placed("Single");
    Tweening(single, {Tween("iTweenMoveTo", {{"transforms", Json::array({"@P1"})}, {"vectorPosition", {0, 0, 4}}})});
    RunFrame();
    ASSERT_NE(TableOf(backwards)->get_Item(Text("path")), nullptr);
    auto* points = ScriptArrayOf<Vector3>::View(static_cast<ScriptArray*>(TableOf(backwards)->get_Item(Text("path"))));
    EXPECT_EQ((*points)[0], Vector3(0, 1, 0));
    EXPECT_EQ((*points)[2], Vector3(1, 0, 0));
    auto* offsetPoints = ScriptArrayOf<Vector3>::View(static_cast<ScriptArray*>(TableOf(offset)->get_Item(Text("path"))));
    EXPECT_EQ((*offsetPoints)[0], Vector3(1, 0, 1));
    EXPECT_EQ((*offsetPoints)[1], Vector3(1, 1, 0));
    EXPECT_EQ(Entry(TableOf(offset), "movetopath"), "Boolean true");
    EXPECT_EQ(Entry(TableOf(offset), "lookahead"), "Single 1.000000");
    EXPECT_EQ(Entry(TableOf(single), "path"), "missing");
    EXPECT_EQ(Entry(TableOf(single), "position"), "Vector3 0.000000 0.000000 4.000000");
    // No time is given, so the default of one second applies: 60 frames after the entry frame
    // bring both movers to the last point of their paths.
    RunFrames(60);
    EXPECT_EQ(backwards->get_transform()->get_position(), Vector3(1, 0, 0));
    EXPECT_EQ(offset->get_transform()->get_position(), Vector3(0, 1, 0));
}

// Kind 1 is a move and the scaling is of another kind, so the pauses and resumes touch the move
// alone. Two cases are covered: a pause inside the delay, which must keep the part already waited,
// and a pause in the middle of the movement, which must neither creep on nor jump afterwards.
TEST_F(TweenActionsTest, ControlActionsPauseResumeAndStopByKindByNameOrAll)
{
    SE::GameObject* mover = Placed("Mover");
    Json move = LinearMoveTo(10.0f, 1.0f);
    move["delay"] = 0.25;
    Tweening(mover, {move, Tween("iTweenScaleTo", {{"vectorScale", {2, 2, 2}}, {"id", "kept"}, {"time", 9.0}})});
    auto controlling = [](const char* state, const char* type, Json fields) {
        fields["type"] = type;
        fields["gameObject"] = On("Mover");
        // The return to "Idle" on FINISHED leaves each control state as soon as its action is
        // done, so the same event can later enter it afresh, as "pause" and "resume" do.
        return State(state, {fields}, {Transition("FINISHED", "Idle")});
    };
    StateKitFSM* control = AddMachine(
        NewGameObject("Control"),
        Machine("control", {State("Idle", Json::array()), controlling("Pause", "iTweenPause", {{"iTweenType", 1}}),
                            controlling("Resume", "iTweenResume", {{"iTweenType", 1}}),
                            controlling("StopUnnamed", "iTweenStop", {{"id", ""}, {"iTweenType", 1}})},
                Json::array(),
                {Transition("pause", "Pause"), Transition("resume", "Resume"), Transition("stopUnnamed", "StopUnnamed")}));
    // Ten of the delay's 15 frames have passed at the pause. The 30 paused frames must not count,
    // or the start event would come right after the resume.
    RunFrames(11);
    control->get_Fsm()->Event(Text("pause"));
    RunFrames(30);
    control->get_Fsm()->Event(Text("resume"));
    // Five frames of the delay were left.
    RunFrames(4);
    EXPECT_TRUE(s_TallyEvents.empty());
    RunFrame();
    EXPECT_EQ(s_TallyEvents, std::vector<std::string>{"started"});
    RunFrames(20);
    control->get_Fsm()->Event(Text("pause"));
    const float pausedAt = X(mover);
    RunFrames(20);
    EXPECT_EQ(X(mover), pausedAt);
    control->get_Fsm()->Event(Text("resume"));
    RunFrame();
    // The first frame after the resume adds one ordinary step of 10/60. Had the 20 paused frames
    // been made up, the step would be far longer.
    EXPECT_NEAR(X(mover), pausedAt + 10.0f / 60.0f, 1e-4f);

    // The empty id stops what actions started with id None; the named scale runs on.
    control->get_Fsm()->Event(Text("stopUnnamed"));
    EXPECT_EQ(iTween::Count(mover), 1);
    // A frame passes before the component is read, so that GetComponent finds the tween that is
    // left and not the one just stopped.
    RunFrame();
    EXPECT_EQ(UTF8(mover->GetComponent<iTween>()->tweenName), "kept");
}

// Kind 5 matches no tween type, even when asked for the whole scene. Kind 4 matches the position,
// rotation and scale shakes alike. Of four tweens only the punch is left, because a punch is a
// type of its own although it is also a jolt.
TEST_F(TweenActionsTest, TheKindPositionStopsNothingAndShakeStopsEveryShake)
{
    SE::GameObject* shaken = Placed("Shaken");
    Tweening(shaken, {Tween("iTweenShakePosition", {{"vector", {1, 0, 0}}}),
                      Tween("iTweenShakeRotation", {{"vector", {1, 0, 0}}}),
                      Tween("iTweenShakeScale", {{"vector", {1, 0, 0}}}),
                      Tween("iTweenPunchScale", {{"vector", {1, 0, 0}}})});
    RunFrame();
    auto stopping = [](Json fields) {
        fields["type"] = "iTweenStop";
        fields["gameObject"] = On("Shaken");
        return Machine("stop", State("Stop", {fields}));
    };
    // This machine must run before the shake one: the count of 4 shows something only while all
    // four tweens are still there to be stopped.
    AddMachine(NewGameObject("Position"), stopping({{"iTweenType", 5}, {"inScene", true}}));
    RunFrame();
    EXPECT_EQ(iTween::Count(shaken), 4);
    AddMachine(NewGameObject("Shake"), stopping({{"iTweenType", 4}}));
    RunFrame();
    EXPECT_EQ(iTween::Count(shaken), 1);
    EXPECT_EQ(UTF8(shaken->GetComponent<iTween>()->type), "punch");
}

TEST_F(TweenActionsTest, PerFrameActionsFollowTheirTargetsAndJoltsAndEmptyScalesRunTheirTime)
{
    SE::GameObject* target = Placed("Target", Vector3(6, 0, 0));
    SE::GameObject* follower = Placed("Follower");
    Tweening(follower, {Tween("iTweenMoveUpdate", {{"transformPosition", "@Target"}, {"time", 0.1}})});
    // Steps of a sixth of the way: one on entry, one in the frame's update.
    RunFrame();
    // Two steps leave 5/6 × 5/6 = 25/36 of the 6 units still to go, so x is 6 × 11/36, about 1.83.
    EXPECT_NEAR(X(follower), 6.0f * (1.0f - 25.0f / 36.0f), 1e-4f);
    // Moving the target afterwards shows that its place is read anew while the state runs, not
    // just on entry.
    target->get_transform()->set_position(Vector3(-6, 0, 0));
    RunFrames(100);
    EXPECT_NEAR(X(follower), -6.0f, 1e-3f);

    SE::GameObject* shrunk = Placed("Shrunk");
    // No scale is given, so the tween shrinks the object to zero over the default second. It ends
    // at frame 61, counted from here.
    Tweening(shrunk, {Tween("iTweenScaleTo", {{"finishEvent", "scaled"}})});
    SE::GameObject* punched = Placed("Punched", Vector3(1, 1, 1));
    // A punch without an amount moves nothing, yet it must last its full 0.5 seconds and send its
    // event at frame 31, since a machine may be waiting for it.
    Tweening(punched, {Tween("iTweenPunchRotation", {{"time", 0.5}, {"finishEvent", "punched"}})});
    RunFrames(30);
    EXPECT_EQ(Count(s_TallyEvents, "punched"), 0);
    RunFrame();
    EXPECT_EQ(Count(s_TallyEvents, "punched"), 1);
    EXPECT_EQ(punched->get_transform()->get_eulerAngles(), Vector3(0, 0, 0));
    RunFrames(30);
    EXPECT_EQ(shrunk->get_transform()->get_localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(Count(s_TallyEvents, "scaled"), 1);
}

// Eighty frames are more than the default second would need, so a tween that had started, or a
// finish on a timer, would show by then. The per-frame actions differ: without a target they
// finish.
TEST_F(TweenActionsTest, WithoutATargetNothingStartsAndTheActionWaits)
{
    StateKitFSM* machine =
        Tweening(Placed("Owner"), {Tween("iTweenMoveTo", {{"gameObject", {{"ownerOption", 1}, {"gameObject", NoneValue()}}},
                                                          {"finishEvent", "done"}})});
    RunFrames(80);
    EXPECT_EQ(iTween::Count(), 0);
    EXPECT_FALSE(ActionOf<iTweenFsmAction>(machine, "Tween", 0)->get_Finished());
    EXPECT_EQ(ActiveState(machine), "Tween");
}

// The target is held by a variable that is emptied while the tween runs. On exit the action can't
// find the object through its parameter any more, yet it must still remove the relay it put there.
// The move then completes on its own, and no "done" is recorded.
TEST_F(TweenActionsTest, LeavingTheStateCutsTheRelayOffEvenWhenTheTargetIsGoneFromTheParameter)
{
    SE::GameObject* mover = Placed("Mover");
    Json move = LinearMoveTo(1.0f, 0.25f);
    move["gameObject"] = {{"ownerOption", 1}, {"gameObject", Bound("target")}};
    StateKitFSM* machine = Tweening(mover, {move}, {Transition("leave", "Away")}, {State("Away", {Tally()})},
                                    {Var("target", "gameObject", "@Mover")});
    RunFrames(2);
    machine->get_FsmVariables()->GetFsmGameObject(Text("target"))->set_Value(nullptr);
    machine->get_Fsm()->Event(Text("leave"));
    // No target: nothing stopped, but the relay is gone and the completion reaches no one.
    RunFrames(20);
    EXPECT_EQ(X(mover), 1.0f);
    EXPECT_EQ(mover->GetComponent<iTweenFSMEvents>(), nullptr);
    EXPECT_EQ(s_TallyEvents, (std::vector<std::string>{"started", "leave"}));
}

// The target is empty on entry and set only just before the exit. Stopping is on by default, so
// the exit does look at the object it now finds, and it must not take a tween it never started for
// its own.
TEST_F(TweenActionsTest, AnActionThatNeverStartedATweenStopsNoneWhenItsTargetAppearsBeforeTheExit)
{
    SE::GameObject* scaled = Placed("Scaled");
    Json move = LinearMoveTo(1.0f, 0.25f);
    move["gameObject"] = {{"ownerOption", 1}, {"gameObject", Bound("target")}};
    StateKitFSM* machine = Tweening(Placed("Owner"), {move}, {Transition("leave", "Away")},
                                    {State("Away", {Tally()})}, {Var("target", "gameObject")});
    System::Collections::Hashtable* grow = TweenArguments::NewTable();
    TweenArguments::Set(grow, "scale", Vector3(2, 2, 2));
    iTween::ScaleTo(scaled, grow);
    RunFrames(2);
    machine->get_FsmVariables()->GetFsmGameObject(Text("target"))->set_Value(scaled);
    machine->get_Fsm()->Event(Text("leave"));
    // It has no kind of tween to stop: the other action's scaling runs on.
    EXPECT_EQ(iTween::Count(scaled), 1);
}

// The action is one object shared by both visits. The finish event enters the state again while
// the completion is still being handled, so marking the action finished after sending the event
// would end the new visit at once. The single remaining tween is the new visit's.
TEST_F(TweenActionsTest, AFinishEventThatEntersTheStateAgainLeavesTheNewVisitWaiting)
{
    SE::GameObject* mover = Placed("Mover");
    StateKitFSM* machine = Tweening(mover, {LinearMoveTo(1.0f, 0.25f)}, {Transition("done", "Tween")});
    RunFrames(16);
    auto* move = ActionOf<iTweenFsmAction>(machine, "Tween", 0);
    EXPECT_EQ(Count(s_TallyEvents, "done"), 1);
    EXPECT_TRUE(move->get_Active());
    EXPECT_FALSE(move->get_Finished());
    EXPECT_EQ(iTween::Count(mover), 1);
}
}

namespace StateActionsTests
{
namespace
{
SE::GameObject* ChildOf(SE::GameObject* parent, SE::GameObject* child, Vector3 localPosition)
{
    // The parent is set first because the local position is measured in its frame. Set the other
    // way round, it would be changed by the new parent.
    child->get_transform()->set_parent(parent->get_transform());
    child->get_transform()->set_localPosition(localPosition);
    return child;
}

// Compares each axis on its own, with plain numbers. Angles are not wrapped, so 359.9999 and 0
// count as far apart, and a NaN on any axis gives false.
bool Near(Vector3 a, Vector3 b)
{
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}
}

// MoveFrom starts at 3 and returns to where the object stood. MoveAdd goes from 1 to 1 + 2 = 3.
// The child's marker is at world x = 12 under a parent at 10, so its local place is 2, and with
// the vector the target is (2, 1, 0), or (12, 1, 0) in the world.
TEST_F(TweenActionsTest, MovesFromAddAndByGoWhereTheirAmountsSayAndSelfSpaceReadsTheParentsFrame)
{
    SE::GameObject* from = Placed("From");
    Tweening(from, {Tween("iTweenMoveFrom", {{"vectorPosition", {3, 0, 0}}, {"time", 0.25}, {"orientToPath", false}})});
    SE::GameObject* added = Placed("Added", Vector3(1, 0, 0));
    Tweening(added, {Tween("iTweenMoveAdd", {{"vector", {2, 0, 0}}, {"time", 0.25}})});
    // A quarter turn about y carries the object's own x axis onto the world's -z.
    SE::GameObject* turned = Placed("Turned");
    turned->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    Tweening(turned, {Tween("iTweenMoveBy", {{"vector", {1, 0, 0}}, {"time", 0.25}, {"space", 1}})});

    // In Self space the point given by an object is that object's place in the mover's parent's frame.
    SE::GameObject* parent = Placed("Parent", Vector3(10, 0, 0));
    Placed("Marker", Vector3(12, 0, 0));
    SE::GameObject* child = ChildOf(parent, NewGameObject("Child"), Vector3(0, 0, 0));
    Tweening(child, {Tween("iTweenMoveTo", {{"transformPosition", "@Marker"}, {"vectorPosition", {0, 1, 0}},
                                            {"space", 1}, {"time", 0.25}, {"orientToPath", false}})});
    RunFrame();
    EXPECT_EQ(Entry(TableOf(turned), "space"), "Space 1");
    EXPECT_EQ(Entry(TableOf(child), "position"), "Vector3 2.000000 1.000000 0.000000");
    EXPECT_EQ(Entry(TableOf(child), "islocal"), "Boolean true");
    // The tween's time runs from the frame after the state's entry: the move from 3 has barely begun.
    RunFrame();
    // One frame of 15 has passed, which takes about 0.2 off the 3 units.
    EXPECT_GT(X(from), 2.5f);
    RunFrames(20);
    EXPECT_TRUE(Near(from->get_transform()->get_position(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(added->get_transform()->get_position(), Vector3(3, 0, 0)));
    EXPECT_TRUE(Near(turned->get_transform()->get_position(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(child->get_transform()->get_localPosition(), Vector3(2, 1, 0)));
    EXPECT_TRUE(Near(child->get_transform()->get_position(), Vector3(12, 1, 0)));
}

// The holder stands at 5 and the mover's parent at 10, so P1 has three different places: x = 6 in
// the world, -4 seen from the mover's parent and 1 in its own parent. The expected numbers thus
// show which frame was read, and they pin down that forward and reversed paths read different
// ones.
TEST_F(TweenActionsTest, ASelfSpacePathReadsEachPointInTheMoversParentFrameUnlessReversed)
{
    SE::GameObject* holder = Placed("Holder", Vector3(5, 0, 0));
    ChildOf(holder, NewGameObject("P1"), Vector3(1, 0, 0));
    ChildOf(holder, NewGameObject("P2"), Vector3(1, 2, 0));
    SE::GameObject* parent = Placed("Parent", Vector3(10, 0, 0));
    auto path = [](bool reverse) {
        return Tween("iTweenMoveTo", {{"transforms", {"@P1", "@P2"}}, {"space", 1}, {"reverse", reverse},
                                      {"orientToPath", false}});
    };
    SE::GameObject* forward = ChildOf(parent, NewGameObject("Forward"), Vector3(0, 0, 0));
    Tweening(forward, {path(false)});
    SE::GameObject* backward = ChildOf(parent, NewGameObject("Backward"), Vector3(0, 0, 0));
    Tweening(backward, {path(true)});
    RunFrame();
    // Reads the table of a tween that still runs, so it is to be called after the entry frame and
    // before the move ends.
    auto points = [&](SE::GameObject* mover) {
        return ScriptArrayOf<Vector3>::View(static_cast<ScriptArray*>(TableOf(mover)->get_Item(Text("path"))));
    };
    // P1 stands at world (6, 0, 0): (-4, 0, 0) from the mover's parent.
    EXPECT_EQ((*points(forward))[0], Vector3(-4, 0, 0));
    EXPECT_EQ((*points(forward))[1], Vector3(-4, 2, 0));
    // Reversed, each point is the marker's own local position, last first.
    EXPECT_EQ((*points(backward))[0], Vector3(1, 2, 0));
    EXPECT_EQ((*points(backward))[1], Vector3(1, 0, 0));
}

// The given vector is added to the leader's angles: (0, 90, 0) and (0, 0, 30) give (0, 90, 30).
// Turning the leader to 45 later shows that the action reads it again while it runs.
TEST_F(TweenActionsTest, ARotateUpdateFollowsItsObjectsTurnsAddsItsOffsetAndWithoutATargetFinishesAtOnce)
{
    SE::GameObject* leader = Placed("Leader");
    leader->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    SE::GameObject* follower = Placed("Follower");
    Tweening(follower, {Tween("iTweenRotateUpdate", {{"transformRotation", "@Leader"}, {"time", 0.1}})});
    SE::GameObject* offset = Placed("Offset");
    Tweening(offset, {Tween("iTweenRotateUpdate", {{"transformRotation", "@Leader"}, {"vectorRotation", {0, 0, 30}},
                                                   {"time", 0.1}})});
    StateKitFSM* aimless = Tweening(
        Placed("Aimless"), {Tween("iTweenRotateUpdate", {{"gameObject", {{"ownerOption", 1}, {"gameObject", NoneValue()}}}})});
    RunFrames(100);
    EXPECT_TRUE(Near(follower->get_transform()->get_eulerAngles(), Vector3(0, 90, 0)));
    EXPECT_TRUE(Near(offset->get_transform()->get_eulerAngles(), Vector3(0, 90, 30)));
    leader->get_transform()->set_eulerAngles(Vector3(0, 45, 0));
    RunFrames(100);
    EXPECT_TRUE(Near(follower->get_transform()->get_eulerAngles(), Vector3(0, 45, 0)));
    EXPECT_TRUE(ActionOf<FsmStateAction>(aimless, "Tween", 0)->get_Finished());
}
}

namespace StateActionsTests
{
TEST_F(TweenActionsTest, APerFrameActionWhoseTargetIsDestroyedFinishesWithoutFailingTheState)
{
    SE::GameObject* target = Placed("Target", Vector3(6, 0, 0));
    StateKitFSM* machine = Tweening(
        Placed("Owner"), {Tween("iTweenMoveUpdate", {{"gameObject", On("Target")}, {"vectorPosition", {1, 0, 0}}}),
                          Tween("iTweenRotateUpdate", {{"gameObject", On("Target")}, {"vectorRotation", {0, 90, 0}}}),
                          Tween("iTweenScaleUpdate", {{"gameObject", On("Target")}, {"vectorScale", {2, 2, 2}}}),
                          Tween("iTweenLookUpdate", {{"gameObject", On("Target")}, {"vectorTarget", {0, 0, 5}}})});
    RunFrames(2);
    // The four actions have indexes 0 to 3, with the tally behind them. They must still be running
    // here, or the check after the destruction would prove nothing.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(ActionOf<FsmStateAction>(machine, "Tween", i)->get_Finished()) << i;
    SE::Object::DestroyImmediate(target);
    // Emptied after the destruction, so the error check below covers only what the actions do once
    // their target is gone.
    ClearConsole();
    // An action finishing in its update takes the next one's turn in that frame: four frames let
    // every one of them see the target gone.
    RunFrames(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ActionOf<FsmStateAction>(machine, "Tween", i)->get_Finished()) << i;
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());
    // The tally never finishes, so the state stays active although its other actions have ended.
    EXPECT_EQ(ActiveState(machine), "Tween");
}
}

namespace StateActionsTests
{
namespace
{
// A missing key gives a vector that no test expects, so the comparison fails with a readable
// value. The class of the entry isn't checked, so it is only for keys that hold a Vector3.
Vector3 VectorEntry(System::Collections::Hashtable* table, const char* key)
{
    ScriptObject* value = table->get_Item(Text(key));
    return value != nullptr ? *static_cast<Vector3*>(ScriptRuntime::ObjectUnbox(value)) : Vector3(-99, -99, -99);
}
}

// The marker's local (1, 0, 0) is scaled to 5 and turned onto -z, which puts it at (10, 0, -5) in
// the world; the look targets add their vector to that. Its world angles (0, 90, 30) plus 10 about
// z give 40, while Self space starts from the local (0, 0, 30). Scales are local: (2, 3, 4) plus 1
// on each axis, untouched by the holder's 5.
TEST_F(TweenActionsTest, AnObjectGivenWithAVectorAddsItsOwnValueInTheFrameEachActionReads)
{
    // The marker sits in a turned, scaled parent, so its world and local values all differ.
    SE::GameObject* holder = Placed("Holder", Vector3(10, 0, 0));
    holder->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    holder->get_transform()->set_localScale(Vector3(5, 5, 5));
    SE::GameObject* marker = ChildOf(holder, NewGameObject("Marker"), Vector3(1, 0, 0));
    marker->get_transform()->set_localEulerAngles(Vector3(0, 0, 30));
    marker->get_transform()->set_localScale(Vector3(2, 3, 4));
    struct Case
    {
        Json action;
        const char* key;
        Vector3 expected;
    } cases[] = {
        {Tween("iTweenMoveTo", {{"lookAtObject", "@Marker"}, {"lookAtVector", {0, 1, 0}}}), "looktarget", Vector3(10, 1, -5)},
        {Tween("iTweenRotateTo", {{"transformRotation", "@Marker"}, {"vectorRotation", {0, 0, 10}}}), "rotation",
         Vector3(0, 90, 40)},
        {Tween("iTweenRotateFrom", {{"transformRotation", "@Marker"}, {"vectorRotation", {0, 0, 10}}, {"space", 1}}),
         "rotation", Vector3(0, 0, 40)},
        {Tween("iTweenScaleTo", {{"transformScale", "@Marker"}, {"vectorScale", {1, 1, 1}}}), "scale", Vector3(3, 4, 5)},
        {Tween("iTweenLookFrom", {{"transformTarget", "@Marker"}, {"vectorTarget", {0, 2, 0}}}), "looktarget",
         Vector3(10, 2, -5)},
    };
    for (Case& test : cases)
    {
        SE::GameObject* object = Placed("Object");
        Tweening(object, {test.action});
        RunFrame();
        ASSERT_NE(TableOf(object), nullptr) << test.action.dump();
        const Vector3 entry = VectorEntry(TableOf(object), test.key);
        EXPECT_TRUE(Near(entry, test.expected))
            << test.action["type"] << " " << entry.x << " " << entry.y << " " << entry.z;
        iTween::Stop();
    }
}

// Here the per-frame move drops lookAtVector when an object is given, whereas iTweenMoveTo adds
// the two. The looker and the mover already face the leader at first, so it is the second half,
// with the leader at (5, 0, 0) and the expected 90 degrees, that shows them turning.
TEST_F(TweenActionsTest, PerFrameScaleAndLookFollowTheirObjectAndAMovesLookAtObjectIgnoresTheVector)
{
    SE::GameObject* leader = Placed("Leader", Vector3(0, 0, 5));
    leader->get_transform()->set_localScale(Vector3(2, 2, 2));
    SE::GameObject* scaled = Placed("Scaled");
    Tweening(scaled, {Tween("iTweenScaleUpdate", {{"transformScale", "@Leader"}, {"time", 0.1}})});
    SE::GameObject* looker = Placed("Looker");
    Tweening(looker, {Tween("iTweenLookUpdate", {{"transformTarget", "@Leader"}, {"time", 0.1}})});
    // Looking at the leader itself, not at the leader plus the vector (which lies straight behind).
    SE::GameObject* mover = Placed("Mover");
    Tweening(mover, {Tween("iTweenMoveUpdate", {{"vectorPosition", {0, 0, 0}}, {"orientToPath", false},
                                                {"lookAtObject", "@Leader"}, {"lookAtVector", {-10, 0, 0}}})});
    RunFrames(100);
    EXPECT_TRUE(Near(scaled->get_transform()->get_localScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(looker->get_transform()->get_eulerAngles(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(mover->get_transform()->get_eulerAngles(), Vector3(0, 0, 0)));
    leader->get_transform()->set_position(Vector3(5, 0, 0));
    // Three different values show that each axis is followed separately.
    leader->get_transform()->set_localScale(Vector3(0.5f, 1, 3));
    RunFrames(100);
    EXPECT_TRUE(Near(scaled->get_transform()->get_localScale(), Vector3(0.5f, 1, 3)));
    EXPECT_TRUE(Near(looker->get_transform()->get_eulerAngles(), Vector3(0, 90, 0)));
    EXPECT_TRUE(Near(mover->get_transform()->get_eulerAngles(), Vector3(0, 90, 0)));
}
}

namespace StateActionsTests
{
// Checks how far each control action reaches, from one shared set of long moves: kind 0 takes the
// whole scene whatever object is named, a kind on an object takes that object alone, inScene
// widens it to the scene, and includeChildren to the descendants. Each step builds on the state
// left by the one before, so their order matters.
TEST_F(TweenActionsTest, ControlActionsReachTheWholeSceneForAllOrInSceneAndDescendantsWhenAsked)
{
    SE::GameObject* parent = Placed("Parent");
    SE::GameObject* child = ChildOf(parent, NewGameObject("Child"), Vector3(0, 0, 0));
    SE::GameObject* other = Placed("Other");
    // Nine seconds are 540 frames, so no move ends by itself and a falling count can only come
    // from a stop.
    for (SE::GameObject* object : {parent, child, other})
        Tweening(object, {Tween("iTweenMoveBy", {{"vector", {10, 0, 0}}, {"time", 9.0}})});
    RunFrames(2);
    // Each call makes a new object with a one-state machine and runs the frame that enters it, so
    // the action has taken effect when the call returns.
    auto control = [&](Json fields) {
        AddMachine(NewGameObject("Control"), Machine("control", State("Run", {std::move(fields)})));
        RunFrame();
    };
    // Needs a tween on the object, so it is used only before the stops.
    auto paused = [](SE::GameObject* object) { return object->GetComponent<iTween>()->isPaused; };

    // All ignores the object it is given.
    control({{"type", "iTweenPause"}, {"iTweenType", 0}, {"gameObject", On("Child")}});
    EXPECT_TRUE(paused(parent) && paused(child) && paused(other));
    control({{"type", "iTweenResume"}, {"iTweenType", 1}, {"gameObject", On("Parent")}});
    EXPECT_FALSE(paused(parent));
    EXPECT_TRUE(paused(child) && paused(other));
    control({{"type", "iTweenResume"}, {"iTweenType", 1}, {"gameObject", On("Parent")}, {"inScene", true}});
    EXPECT_FALSE(paused(child) || paused(other));
    control({{"type", "iTweenStop"}, {"iTweenType", 1}, {"gameObject", On("Parent")}, {"includeChildren", true}});
    EXPECT_EQ(iTween::Count(parent) + iTween::Count(child), 0);
    EXPECT_EQ(iTween::Count(other), 1);
    control({{"type", "iTweenStop"}, {"iTweenType", 0}, {"gameObject", On("Parent")}});
    EXPECT_EQ(iTween::Count(), 0);
}
}

namespace StateActionsTests
{
// World is 0 and Self is 1, so 2 is neither. The tween treats it as world movement, and the points
// must be read in the world too. The marker is at (10, 0, -1); read in the frame of the movers'
// parent, which stands at y = 5, it would be (10, -5, -1) and send the mover to the wrong place.
TEST_F(TweenActionsTest, ASpaceOfNoMemberTakesItsPointsInTheWorldItMovesIn)
{
    SE::GameObject* holder = Placed("Holder", Vector3(10, 0, 0));
    holder->get_transform()->set_eulerAngles(Vector3(0, 90, 0));
    SE::GameObject* marker = ChildOf(holder, NewGameObject("Marker"), Vector3(1, 0, 0));
    marker->get_transform()->set_localEulerAngles(Vector3(0, 0, 30));
    SE::GameObject* parent = Placed("Parent", Vector3(0, 5, 0));
    SE::GameObject* moved = ChildOf(parent, NewGameObject("Moved"), Vector3(0, 0, 0));
    Tweening(moved, {Tween("iTweenMoveTo", {{"transformPosition", "@Marker"}, {"space", 2}, {"time", 0.25},
                                            {"orientToPath", false}})});
    SE::GameObject* pathed = ChildOf(parent, NewGameObject("Pathed"), Vector3(0, 0, 0));
    // The same marker is given twice because a single transform would make a plain move and leave
    // no path to look at.
    Tweening(pathed, {Tween("iTweenMoveTo", {{"transforms", {"@Marker", "@Marker"}}, {"space", 2}, {"orientToPath", false}})});
    SE::GameObject* turned = ChildOf(parent, NewGameObject("Turned"), Vector3(0, 0, 0));
    Tweening(turned, {Tween("iTweenRotateTo", {{"transformRotation", "@Marker"}, {"space", 2}})});
    RunFrame();
    const Vector3 markerPosition = marker->get_transform()->get_position();
    EXPECT_EQ(Entry(TableOf(moved), "islocal"), "Boolean false");
    EXPECT_TRUE(Near(VectorEntry(TableOf(moved), "position"), markerPosition));
    auto* path = ScriptArrayOf<Vector3>::View(static_cast<ScriptArray*>(TableOf(pathed)->get_Item(Text("path"))));
    EXPECT_TRUE(Near((*path)[0], markerPosition));
    EXPECT_TRUE(Near(VectorEntry(TableOf(turned), "rotation"), Vector3(0, 90, 30)));
    RunFrames(20);
    EXPECT_TRUE(Near(moved->get_transform()->get_position(), markerPosition));
}
}

namespace StateActionsTests
{
// Three machines share one object, each with its own long tween, and each exit must remove one
// entry from the list of types. LookFrom runs as a "rotate" tween, unlike LookTo, whose tween is a
// "look" one, so its exit does stop it.
TEST_F(TweenActionsTest, LeavingAJoltOrALookFromStopsOnlyTweensOfItsOwnKind)
{
    SE::GameObject* jolted = Placed("Jolted");
    auto leaving = [&](const char* type, Json fields) {
        fields["time"] = 9.0;
        return Tweening(jolted, {Tween(type, std::move(fields))}, {Transition("leave", "Away")},
                        {State("Away", {Tally()})});
    };
    StateKitFSM* punch = leaving("iTweenPunchPosition", {{"vector", {1, 1, 1}}});
    StateKitFSM* shake = leaving("iTweenShakeScale", {{"vector", {1, 1, 1}}});
    StateKitFSM* look = leaving("iTweenLookFrom", {{"vectorTarget", {0, 0, 5}}});
    RunFrames(2);
    auto types = [&] {
        std::vector<std::string> names;
        ScriptArrayOf<iTween*>* tweens = jolted->GetComponents<iTween>();
        // Only running tweens are listed. No frame passes between an exit and the check that
        // follows, so the component of a stopped tween may still be on the object.
        for (int32_t i = 0; i < KitArrayLength(tweens); ++i)
            if ((*tweens)[i]->isRunning)
                names.push_back(UTF8((*tweens)[i]->type));
        return names;
    };
    EXPECT_EQ(types(), (std::vector<std::string>{"punch", "shake", "rotate"}));
    shake->get_Fsm()->Event(Text("leave"));
    EXPECT_EQ(types(), (std::vector<std::string>{"punch", "rotate"}));
    look->get_Fsm()->Event(Text("leave"));
    EXPECT_EQ(types(), std::vector<std::string>{"punch"});
    punch->get_Fsm()->Event(Text("leave"));
    EXPECT_EQ(iTween::Count(jolted), 0);
}
}
