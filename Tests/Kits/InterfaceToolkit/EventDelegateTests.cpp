/*
 * Exercises EventDelegate: how entries join and leave a list, how a list runs while its entries
 * change it, and how methods and arguments named in data are resolved and called. The callbacks
 * append to static lists of calls, so order and repetition can be compared at once. Probe's
 * methods also act on Probe::s_List, the very list that is being executed. The fixture supplies a
 * new Probe and list for each of its tests, while the list test works with bare callbacks on a
 * plain script object and clears its own record.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Color.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;

// Callbacks that note their calls in order.
class ToolkitCallbackListener : public ScriptObject
{
    SCRIPT_CLASS(ToolkitCallbackListener, ScriptObject, kGameAssemblyName, "", "ToolkitCallbackListener")
public:
    void First() { s_Calls.push_back("first"); }
    void Second() { s_Calls.push_back("second"); }
    static inline std::vector<std::string> s_Calls;
};

SCRIPT_MEMBERS(ToolkitCallbackListener)
{
    SCRIPT_METHOD(First);
    SCRIPT_METHOD(Second);
}

// A component whose methods scene data names; the list it acts on is the test's.
class Probe : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(Probe, SE::ScriptBehaviour, kGameAssemblyName, "", "Probe")
public:
    void Tint(SE::Color c)
    {
        // std::to_string writes six decimals, so red reads "Tint 1.000000 0.000000 0.000000".
        // Alpha is left out.
        s_Calls.push_back("Tint " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    }
    // A null argument is logged as "Greet " with nothing after it, which is how the tests
    // recognise it.
    void Greet(ScriptString* who) { s_Calls.push_back("Greet " + ToolkitTests::UTF8(who)); }
    void Hold(SE::Object* what) { s_Calls.push_back(std::string("Hold ") + (what == this ? "self" : "other")); }
    void Plain() { s_Calls.push_back("Plain"); }
    // Returns a value on purpose: a method that is not void can be called but draws a complaint in
    // the log.
    int32_t Answer()
    {
        s_Calls.push_back("Answer");
        return 42;
    }
    void Leave()
    {
        s_Calls.push_back("Leave");
        // A new delegate is enough to take the running entry out, because removal goes by target
        // and method name, not by identity.
        EventDelegate::Remove(s_List, ScriptNew<EventDelegate>(this, ToolkitTests::Text("Leave")));
    }
    void Empty()
    {
        s_Calls.push_back("Empty");
        // Empties the list in the middle of its run, so the entries that follow must not be
        // called.
        s_List->Clear();
    }
    void Append()
    {
        s_Calls.push_back("Append");
        // Adds behind the entry that is running, so the same pass still gets to the new one.
        EventDelegate::Add(s_List, ScriptNew<EventDelegate>(this, ToolkitTests::Text("Plain")));
    }
    void Fail()
    {
        s_Calls.push_back("Fail");
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "probe failed");
    }

    // The shade as a property and as a field of the same name: the property is read.
    SE::Color get_shade() { return SE::Color(0.0f, 1.0f, 0.0f, 1.0f); }
    SE::Color shade;
    SE::Color tone;

    static inline std::vector<std::string> s_Calls;
    // Null outside the fixture's tests, so Leave, Empty and Append may only run between SetUp and
    // TearDown.
    static inline EventDelegate::List* s_List = nullptr;
};

SCRIPT_MEMBERS(Probe)
{
    SCRIPT_FIELD(shade);
    SCRIPT_FIELD(tone);
    SCRIPT_METHOD(Tint);
    SCRIPT_METHOD(Greet);
    SCRIPT_METHOD(Hold);
    SCRIPT_METHOD(Plain);
    SCRIPT_METHOD(Answer);
    SCRIPT_METHOD(Leave);
    SCRIPT_METHOD(Empty);
    SCRIPT_METHOD(Append);
    SCRIPT_METHOD(Fail);
    // Registering the getter as a method is what lets an argument named "shade" find a property
    // next to the field of that name.
    SCRIPT_METHOD(get_shade);
}

namespace ToolkitTests::Speck
{
// Sits in a nested namespace so that the equality test can show that an entry's text carries the
// class name alone.
class PausePresenter : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(PausePresenter, SE::ScriptBehaviour, kGameAssemblyName, "ToolkitTests.Speck", "PausePresenter")
public:
    void GoBackFromSettings() {}
};
SCRIPT_MEMBERS(PausePresenter)
{
    SCRIPT_METHOD(GoBackFromSettings);
}
}

namespace
{
using ToolkitTests::Text;

// Binds the method to this one target, so "First" on two listeners makes two different callbacks.
// Gives nullptr when the target's class has no registered method of that name.
EventDelegate::Callback* CallbackTo(ScriptObject* target, const char* name)
{
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(target);
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptDelegateCreate<EventDelegate::Callback>(target, ScriptRuntime::ClassGetMethod(klass, i));
    return nullptr;
}

class EventDelegateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Probe::s_Calls.clear();
        ToolkitCallbackListener::s_Calls.clear();
        // A new list for every test, so entries added by one test cannot run in the next.
        Probe::s_List = ScriptNew<EventDelegate::List>();
        m_Object = ScriptNew<SE::GameObject>(Text("Probe"));
        probe = m_Object->AddComponent<Probe>();
    }
    void TearDown() override
    {
        SE::Object::DestroyImmediate(m_Object);
        Probe::s_Calls.clear();
        Probe::s_List = nullptr;
        ToolkitCallbackListener::s_Calls.clear();
    }
    // Puts the entry into the list directly, not through EventDelegate::Add. No equal entry is
    // looked for and no copy is made, so the returned pointer is the entry that runs.
    EventDelegate* Add(const char* method)
    {
        auto* del = ScriptNew<EventDelegate>(probe, Text(method));
        Probe::s_List->Add(del);
        return del;
    }

    SE::GameObject* m_Object = nullptr;
    Probe* probe = nullptr;
};

TEST(EventDelegateListTest, ListsHoldEachCallbackOnceAndRunInOrder)
{
    ToolkitCallbackListener::s_Calls.clear();
    auto* listener = ScriptNew<ToolkitCallbackListener>();
    auto* list = ScriptNew<EventDelegate::List>();
    EventDelegate* first = EventDelegate::Add(list, CallbackTo(listener, "Second"));
    EventDelegate::Add(list, CallbackTo(listener, "First"));
    // Nothing is added here: the entry found is returned, and the one-shot flag passed with the
    // call is ignored.
    EXPECT_EQ(EventDelegate::Add(list, CallbackTo(listener, "Second"), true), first) << "an equal callback is there";
    EXPECT_FALSE(first->oneShot) << "the entry found keeps its own flag";
    EventDelegate::Add(list, CallbackTo(ScriptNew<ToolkitCallbackListener>(), "First"));
    EXPECT_EQ(list->Count(), 3) << "another target is another callback";
    EventDelegate::Execute(list);
    // Entries run in the order they were added: Second and First on the listener, then First on
    // the other one.
    EXPECT_EQ(ToolkitCallbackListener::s_Calls, (std::vector<std::string>{"second", "first", "first"}));
    EXPECT_EQ(ToolkitTests::UTF8(first->ToString()), "[delegate]") << "a callback without a component";

    // Only the listener's First goes. The other target's entry stays, so the second removal finds
    // no match and two entries remain.
    EXPECT_TRUE(EventDelegate::Remove(list, CallbackTo(listener, "First")));
    EXPECT_FALSE(EventDelegate::Remove(list, CallbackTo(listener, "First")));
    EXPECT_EQ(list->Count(), 2);

    // Running a null list does nothing, while adding to one is logged and gives null.
    EventDelegate::Execute(nullptr);
    {
        ToolkitTests::ScopedLogCapture log;
        EXPECT_EQ(EventDelegate::Add(nullptr, CallbackTo(listener, "First")), nullptr);
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Attempting to add a callback to a list that's null"}));
    }
    const std::string nullReference = "NullReferenceException: Object reference not set to an instance of an object";
    // The cast chooses the overload that takes an entry; a bare nullptr would fit the one for
    // callbacks just as well.
    EXPECT_EQ(ToolkitTests::Raised([&] { EventDelegate::Add(list, static_cast<EventDelegate*>(nullptr)); }),
              nullReference);
    EXPECT_EQ(ToolkitTests::Raised([&] { EventDelegate::Add(list, static_cast<EventDelegate*>(nullptr), true); }),
              nullReference);
    EXPECT_EQ(list->Count(), 2) << "an absent entry adds nothing";
    ToolkitCallbackListener::s_Calls.clear();
}

TEST_F(EventDelegateTest, AListRunSurvivesEntriesThatChangeTheList)
{
    // Leave takes itself out at index 0 and Plain slides into its place. A run that simply went on
    // to index 1 would miss it.
    Add("Leave");
    Add("Plain");
    EventDelegate::Execute(Probe::s_List);
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Leave", "Plain"})) << "the successor is not skipped";
    EXPECT_EQ(Probe::s_List->Count(), 1);

    Probe::s_Calls.clear();
    Probe::s_List->Clear();
    // The list starts with one entry and has two when Append returns, so the run has to check the
    // count again at every step.
    Add("Append");
    EventDelegate::Execute(Probe::s_List);
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Append", "Plain"})) << "an appended entry runs in the pass";

    Probe::s_Calls.clear();
    Probe::s_List->Clear();
    Add("Empty");
    Add("Plain");
    EventDelegate::Execute(Probe::s_List);
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Empty"}));

    ToolkitTests::ScopedLogCapture log;
    Probe::s_Calls.clear();
    Probe::s_List->Clear();
    // Within a list run an exception is logged by its message and the next entry still runs;
    // executed alone, the same entry lets the exception out.
    Add("Fail");
    Add("Plain");
    EventDelegate::Execute(Probe::s_List);
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Fail", "Plain"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"probe failed"}));
    EXPECT_NE(ToolkitTests::Raised([&] { (*Probe::s_List)[0]->Execute(); }), "") << "a single entry lets it pass";
}

TEST_F(EventDelegateTest, OneShotEntriesLeaveTheirListOnlyWhenTheListRuns)
{
    EventDelegate* once = Add("Plain");
    once->oneShot = true;
    // The flag is acted on by the list's run, not by the entry, so running it alone changes
    // nothing in the list.
    EXPECT_TRUE(once->Execute());
    EXPECT_EQ(Probe::s_List->Count(), 1) << "run alone it stays";
    Add("Greet");
    // The first run calls Plain, drops it and calls Greet; the second finds only Greet. With the
    // lone call before them, that makes two of each.
    EventDelegate::Execute(Probe::s_List);
    EventDelegate::Execute(Probe::s_List);
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Plain", "Plain", "Greet ", "Greet "}));
    EXPECT_EQ(Probe::s_List->Count(), 1);
}

TEST_F(EventDelegateTest, ResolutionFailuresAreReportedOnce)
{
    ToolkitTests::ScopedLogCapture log;
    auto* missing = ScriptNew<EventDelegate>(probe, Text("Nope"));
    EXPECT_FALSE(missing->Execute());
    // The failed lookup is remembered, so the second call adds no line to the log.
    EXPECT_FALSE(missing->Execute());
    EXPECT_TRUE(missing->get_isValid()) << "a target and a name are enough";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Could not find method 'Nope' on Probe"}));

    log.Clear();
    auto* answering = ScriptNew<EventDelegate>(probe, Text("Answer"));
    EXPECT_TRUE(answering->Execute());
    // The return type is reported when the method is resolved, so two calls leave one line
    // although both reach the method.
    EXPECT_TRUE(answering->Execute());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Probe.Answer must have a 'void' return type."}));
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Answer", "Answer"})) << "it stays resolved and is called";

    log.Clear();
    // A new name discards what was resolved, so the failure to find it is reported once more.
    answering->set_methodName(Text("Nope"));
    answering->Execute();
    EXPECT_EQ(log.Lines().size(), 1u) << "a new name resolves again";
}

TEST_F(EventDelegateTest, ArgumentsAreReadAtCallTimeAndMismatchesReported)
{
    using Parameter = EventDelegate::Parameter;
    auto* tint = ScriptNew<EventDelegate>(probe, Text("Tint"));
    // Asking for the parameters is enough to resolve the method: the array is there before any
    // call, with the expected type filled in.
    ScriptArrayOf<Parameter*>* parameters = tint->get_parameters();
    ASSERT_EQ(parameters->GetLength(), 1) << "one new parameter per method parameter";
    EXPECT_EQ(ScriptRuntime::SystemTypeGetClass((*parameters)[0]->expectedType), ScriptClassOf<SE::Color>());
    (*parameters)[0]->obj = probe;
    (*parameters)[0]->field = Text("tone");
    // The parameter holds an object and a field name, not a value, so the two calls see red first
    // and then blue.
    probe->tone = SE::Color(1.0f, 0.0f, 0.0f, 1.0f);
    tint->Execute();
    probe->tone = SE::Color(0.0f, 0.0f, 1.0f, 1.0f);
    tint->Execute();
    // get_parameters hands out the entry's own array, so writing a slot replaces the argument of
    // the next call.
    auto* shaded = ScriptNew<EventDelegate>(probe, Text("Tint"));
    (*shaded->get_parameters())[0] = ScriptNew<Parameter>(probe, Text("shade"));
    // The field is white and the property green; the logged 0, 1, 0 shows that the property was
    // read.
    probe->shade = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
    shaded->Execute();
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Tint 1.000000 0.000000 0.000000",
                                                        "Tint 0.000000 0.000000 1.000000",
                                                        "Tint 0.000000 1.000000 0.000000"}))
        << "the field read at each call; the property before the field";

    Probe::s_Calls.clear();
    // An object without a field name passes itself. The Greet entry below keeps its new, unset
    // parameter, which passes null.
    auto* hold = ScriptNew<EventDelegate>(probe, Text("Hold"));
    (*hold->get_parameters())[0] = ScriptNew<Parameter>(probe, nullptr);
    hold->Execute();
    auto* greet = ScriptNew<EventDelegate>(probe, Text("Greet"));
    greet->Execute();
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Hold self", "Greet "})) << "the object itself; then null";

    ToolkitTests::ScopedLogCapture log;
    Probe::s_Calls.clear();
    (*tint->get_parameters())[0] = ScriptNew<Parameter>(Text("red"));
    // The text does not fit the Color parameter, so Tint never runs, yet the call reports true and
    // the mismatch is logged with both types.
    EXPECT_TRUE(tint->Execute()) << "a refused call still counts";
    EXPECT_TRUE(Probe::s_Calls.empty());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error calling Probe.Tint: Object of type 'System.String' cannot be converted to type "
                               "'RevazErevav.Color'.\n  Expected: Color\n  Received: String\n"}));
}

TEST_F(EventDelegateTest, AParameterlessMethodDropsConfiguredArguments)
{
    auto* plain = ScriptNew<EventDelegate>(probe, Text("Plain"));
    auto* configured = ScriptNew<EventDelegate>();
    // The flag is set before Set runs, so the check below shows that giving a new target and
    // method does not reset it.
    configured->oneShot = true;
    configured->Set(probe, Text("Greet"));
    ScriptArrayOf<EventDelegate::Parameter*>* shared = configured->get_parameters();
    (*shared)[0]->set_value(Text("first"));
    EXPECT_TRUE(configured->oneShot) << "Set keeps the one-shot flag";
    // A method that takes nothing has no parameter array at all, rather than an empty one.
    EXPECT_EQ(plain->get_parameters(), nullptr);
    plain->Execute();

    // The list gets a copy whose one-shot flag comes from the argument, so the original keeps true
    // while the copy has false.
    EventDelegate::Add(Probe::s_List, configured, false);
    ASSERT_EQ(Probe::s_List->Count(), 1);
    EventDelegate* copy = (*Probe::s_List)[0];
    EXPECT_NE(copy, configured) << "the list receives a copy";
    EXPECT_FALSE(copy->oneShot);
    (*shared)[0]->set_value(Text("second"));
    // The copy resolved its own method, so it still calls Greet. It shares the parameter object,
    // so it passes the value set after it was added: "Greet second".
    configured->set_methodName(Text("Plain"));
    EventDelegate::Execute(Probe::s_List);
    EXPECT_EQ(Probe::s_Calls, (std::vector<std::string>{"Plain", "Greet second"}))
        << "parameter objects are shared; the copy's method is its own";
    // Arguments take no part in equality: this entry's parameter is unset, yet it matches the one
    // in the list and is not added.
    EventDelegate::Add(Probe::s_List, ScriptNew<EventDelegate>(probe, Text("Greet")));
    EXPECT_EQ(Probe::s_List->Count(), 1) << "an equal entry is there";
}

TEST_F(EventDelegateTest, EqualityAndTextFollowTargetAndMethod)
{
    auto* empty = ScriptNew<EventDelegate>();
    auto* plain = ScriptNew<EventDelegate>(probe, Text("Plain"));
    // An entry without target and method counts as equal to null, while one that has them does
    // not.
    EXPECT_TRUE(empty->Equals(nullptr));
    EXPECT_FALSE(plain->Equals(nullptr));
    EXPECT_TRUE(plain->Equals(ScriptNew<EventDelegate>(probe, Text("Plain"))));
    EXPECT_FALSE(plain->Equals(ScriptNew<EventDelegate>(probe, Text("Greet"))));
    EXPECT_TRUE(plain->Equals(CallbackTo(probe, "Plain")));
    EXPECT_FALSE(plain->Equals(Text("Plain")));
    // The two entries are unequal but share a hash, which the contract between equality and
    // hashing allows.
    EXPECT_EQ(plain->GetHashCode(), empty->GetHashCode());

    // Built from a callback on a component, the entry keeps the target and the method's name, so
    // it can be compared and shown like one made by name.
    auto* fromCallback = ScriptNew<EventDelegate>(CallbackTo(probe, "Plain"));
    EXPECT_EQ(fromCallback->get_target(), probe) << "a component's callback is stored by name";
    EXPECT_EQ(ToolkitTests::UTF8(fromCallback->get_methodName()), "Plain");
    EXPECT_EQ(empty->ToString(), nullptr);

    SE::GameObject* holder = ScriptNew<SE::GameObject>(Text("Presenter"));
    auto* presenter = holder->AddComponent<ToolkitTests::Speck::PausePresenter>();
    auto* back = ScriptNew<EventDelegate>(presenter, Text("GoBackFromSettings"));
    EXPECT_EQ(ToolkitTests::UTF8(back->ToString()), "PausePresenter/GoBackFromSettings");
    // With a target but no name, the text keeps the class and puts "[delegate]" where the method
    // would be.
    back->set_methodName(nullptr);
    EXPECT_EQ(ToolkitTests::UTF8(back->ToString()), "PausePresenter/[delegate]");
    EXPECT_EQ(ToolkitTests::UTF8(plain->ToString()), "Probe/Plain");

    EXPECT_TRUE(plain->get_isEnabled());
    // An entry follows the enabled state of its target component.
    probe->set_enabled(false);
    EXPECT_FALSE(plain->get_isEnabled());
    SE::Object::DestroyImmediate(holder);
    EXPECT_FALSE(back->get_isValid()) << "a destroyed target";
    // A destroyed target counts as no target, and the name is already null, so the entry now
    // equals an empty one.
    EXPECT_TRUE(back->Equals(ScriptNew<EventDelegate>()));
}
}
