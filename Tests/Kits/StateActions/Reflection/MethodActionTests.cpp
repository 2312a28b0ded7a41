// The method actions in stored machines through the player loop: a public
// method called with the machine's values and its result stored, names that
// reach no public method, mismatching arguments, the tool checks, messages by
// argument type and delivery, scheduled calls cancelled at exit or not, and
// coroutines by name.
#include <string>
#include <vector>

#include "Kits/StateActions/Reflection/MethodActions.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// Runs the actions against a probe script whose methods write each call into this shared list. A
// machine's Json names a method, the action looks it up among the members registered with
// SCRIPT_MEMBERS, and the call shows up here, in a stored variable or as an error in the console.
// What counts as public is decided by that registration, not by C++ access. The fixture empties
// the list around each test, and tests that loop over cases expecting calls empty it again per
// round. Entries keep the order of the calls, and the probe's own begin with its object's name, so
// both receiver and order can be checked.
std::vector<std::string> s_Heard;

// An endless routine: each step writes "pulse" down and waits a frame.
class PulseRoutine : public ScriptObject
{
    SCRIPT_CLASS(PulseRoutine, ScriptObject, kGameAssemblyName, "StateActionsTests", "PulseRoutine")
public:
    // Returning true means there is always a next step, so the routine runs until it is stopped or
    // its object is destroyed.
    bool MoveNext()
    {
        s_Heard.push_back("pulse");
        return true;
    }
    // A null current value makes the scheduler resume the routine on the next frame, which gives
    // one pulse per frame.
    ScriptObject* get_Current() { return nullptr; }
};

// What a coroutine method declares as its return type.
struct RoutineResult
{
    using ScriptReferencedType = System::Collections::IEnumerator;
    ScriptObject* object = nullptr;
    ScriptObject* Get() const { return object; }
};

// Public methods the actions find by name, and members they must not reach.
class MethodProbe : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(MethodProbe, SE::ScriptBehaviour, kGameAssemblyName, "StateActionsTests", "MethodProbe")
public:
    // Writes the call down before returning, so a refused call can be told from one whose result
    // was not stored.
    int32_t Add(int32_t a, int32_t b)
    {
        Hear("Add");
        return a + b;
    }
    void Ping() { Hear("Ping"); }
    // std::to_string prints six decimals, so 1.5 is heard as "float 1.500000".
    void HearFloat(float value) { Hear("float " + std::to_string(value)); }
    // Alpha is not written, so expected texts hold three numbers although the Json gives four.
    void HearColor(SE::Color value)
    {
        Hear("color " + std::to_string(value.r) + " " + std::to_string(value.g) + " " + std::to_string(value.b));
    }
    // Makes a new routine for each call. Nothing is heard from the call itself, only from the
    // steps of the routine it returns.
    RoutineResult Pulse() { return {ScriptNew<PulseRoutine>()}; }
    // Public in C++ but registered as private, so a lookup by name has to pass it over. Its 7,
    // like the 8 of the static method, would show in the store if it were called.
    int32_t Secret() { return 7; }
    static int32_t Shared() { return 8; }

private:
    void Hear(const std::string& what) { s_Heard.push_back(UTF8(get_gameObject()->get_name()) + " " + what); }
};
} // namespace

SCRIPT_MEMBERS(PulseRoutine)
{
    // Registers the routine as an enumerator, the type RoutineResult declares for what Pulse
    // returns.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(MethodProbe)
{
    SCRIPT_METHOD(Pulse);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Ping);
    SCRIPT_METHOD(HearFloat);
    SCRIPT_METHOD(HearColor);
    // This mark, not the C++ declaration, is what hides the method from the actions.
    SCRIPT_METHOD(Secret).Private();
    SCRIPT_METHOD(Shared);
}

namespace
{
using StateWorks::StateKit::FsmInt;
using StateWorks::StateKit::StateKitFSM;
using StateWorks::StateKit::Actions::CallMethod;

// The kinds as the stored form of an FsmVar numbers them. The Json carries the plain number, so
// these must agree with the kit's own numbering.
constexpr int32_t kIntKind = 1;
constexpr int32_t kFloatKind = 0;

// An FsmVar of the readable form: a constant of a kind, or bound to a machine
// variable.
Json IntConstant(int32_t value)
{
    return {{"type", kIntKind}, {"intValue", value}};
}
// The kind is stated apart from the variable it names, so a caller has to pass the one that fits
// the variable's declaration.
Json BoundVar(const char* name, int32_t kind)
{
    return {{"type", kind}, {"useVariable", true}, {"variableName", name}};
}

class MethodActionTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // The list is static and outlives a test, so entries left from an earlier one would be
        // counted here.
        s_Heard.clear();
    }
    void TearDown() override
    {
        s_Heard.clear();
        StateActionsTest::TearDown();
    }

    MethodProbe* Probe(SE::GameObject* holder) { return holder->AddComponent<MethodProbe>(); }

    // A machine whose "Run" state calls the method on the component and goes to
    // "Done" when it finishes.
    StateKitFSM* CallOn(SE::Object* behaviour, const char* method, Json parameters, Json store, bool everyFrame,
                        Json variables = Json::array())
    {
        // The component is named by its instance ID, so it must exist before the machine is built
        // from this Json.
        Json action = {{"type", "CallMethod"},
                       {"behaviour", behaviour->GetInstanceID()},
                       {"methodName", method},
                       {"parameters", std::move(parameters)},
                       {"storeResult", std::move(store)},
                       {"everyFrame", everyFrame}};
        // The change to "Done" on FINISHED lets a test read from the active state whether the
        // action finished.
        return AddMachine(
            NewGameObject("Caller"),
            Machine("call", {State("Run", action, {Transition("FINISHED", "Done")}), State("Done", Json::array())},
                    std::move(variables)));
    }
};

// The constant 2 and the variable b holding 3 go to Add, whose 5 is stored in sum.
TEST_F(MethodActionTest, CallMethodPassesAConstantAndABoundValueAndStoresTheResult)
{
    MethodProbe* probe = Probe(NewGameObject("Calc"));
    StateKitFSM* component = CallOn(probe, "Add", Json::array({IntConstant(2), BoundVar("b", kIntKind)}),
                                    BoundVar("sum", kIntKind), false, {Var("b", "int", 3), Var("sum", "int", 0)});
    // One frame covers the entry, the call, the store and the move to "Done".
    RunFrame();
    EXPECT_EQ(ValueOf<FsmInt>(component, "sum"), 5);
    // Exactly one entry shows that the method ran once, on the probe held by "Calc".
    EXPECT_EQ(s_Heard, std::vector<std::string>({"Calc Add"}));
    EXPECT_EQ(ActiveState(component), "Done");
}

TEST_F(MethodActionTest, ANameThatFindsNoPublicInstanceMethodLogsOncePerEntryAndFinishesEvenEveryFrame)
{
    // The three names fail for different reasons: the first is not registered at all, the second
    // is registered as private and the third is static.
    for (const char* name : {"Foo", "Secret", "Shared"})
    {
        // The check compares the whole list of errors, so those of the previous name have to go
        // first.
        ClearConsole();
        MethodProbe* probe = Probe(NewGameObject("Calc"));
        StateKitFSM* component =
            CallOn(probe, name, Json::array(), BoundVar("out", kIntKind), true, {Var("out", "int", -1)});
        // Three frames with everyFrame set would log three times if the lookup were tried again in
        // each.
        RunFrames(3);
        EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>({std::string("Method Name is invalid: ") + name + "\n"}))
            << name;
        // The start value -1 is neither 7 nor 8, so a call to either hidden method would be seen.
        EXPECT_EQ(ValueOf<FsmInt>(component, "out"), -1) << name;
        EXPECT_EQ(ActiveState(component), "Done") << name;
    }
}

TEST_F(MethodActionTest, AComponentThatIsNoScriptIsAnInvalidBehaviour)
{
    SE::GameObject* holder = NewGameObject("Plain");
    // A Transform is a component but not a script, so the action refuses it before the method's
    // name matters.
    StateKitFSM* component = CallOn(holder->get_transform(), "Add", Json::array(), BoundVar("out", kIntKind), false,
                                    {Var("out", "int", -1)});
    RunFrame();
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>({"Behaviour is invalid!\n"}));
    EXPECT_EQ(ActiveState(component), "Done");
}

// A value of another type is never read as the parameter's: the call is refused
// with the reason.
TEST_F(MethodActionTest, ArgumentsOfTheWrongTypeOrCountCallNothing)
{
    struct Case
    {
        const char* label;
        Json parameters;
        const char* reason;
    };
    // The variable f holds 2.0, which would fit an int by value, but its type alone is enough to
    // refuse the call. The second case passes one argument where Add takes two.
    const Case cases[] = {
        {"float for int", Json::array({BoundVar("f", kFloatKind), IntConstant(3)}), "cannot be converted"},
        {"one of two", Json::array({IntConstant(3)}), "Parameter count mismatch."},
    };
    for (const Case& c : cases)
    {
        ClearConsole();
        MethodProbe* probe = Probe(NewGameObject("Calc"));
        StateKitFSM* component = CallOn(probe, "Add", c.parameters, BoundVar("sum", kIntKind), false,
                                        {Var("f", "float", 2.0), Var("sum", "int", -1)});
        RunFrame();
        EXPECT_TRUE(s_Heard.empty()) << c.label;
        EXPECT_EQ(ValueOf<FsmInt>(component, "sum"), -1) << c.label;
        // Raised out of the action, the error ends the machine's pass and comes
        // again next pass.
        const std::vector<std::string> errors = ConsoleTexts('E');
        // With no errors the loop below would check nothing and pass.
        ASSERT_FALSE(errors.empty()) << c.label;
        for (const std::string& error : errors)
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
        // The failing machine raises again in each pass, so left alive it would add its errors to
        // the next case's console.
        SE::Object::DestroyImmediate(component->get_gameObject());
    }
}

// A method with parameters and no parameters' array: the entry raises before it makes the
// arguments' array, and every frame after raises again instead of reading either.
TEST_F(MethodActionTest, EveryFrameWithoutParametersRaisesEachFrame)
{
    MethodProbe* probe = Probe(NewGameObject("Calc"));
    StateKitFSM* component =
        CallOn(probe, "Add", Json::array(), BoundVar("sum", kIntKind), true, {Var("sum", "int", -1)});
    // Set after the machine is built and before its first frame, so that the entry already finds
    // no array. The empty Json list above is an array without elements, which is a different case.
    ActionOf<CallMethod>(component, "Run", 0)->parameters = nullptr;
    RunFrames(3);
    EXPECT_TRUE(s_Heard.empty());
    EXPECT_EQ(ValueOf<FsmInt>(component, "sum"), -1);
    // The entry, then each of the three frames' updates.
    EXPECT_EQ(ConsoleTexts('E').size(), 4u);
    // An action that raises does not reach its finish, so the machine stays in the state.
    EXPECT_EQ(ActiveState(component), "Run");
}

TEST_F(MethodActionTest, TheToolCheckNamesTheFirstMismatch)
{
    struct Case
    {
        const char* method;
        Json parameters;
        Json store;
        const char* expected;
    };
    // The checks go in order: parameter count, parameter types, then the result. The texts are
    // compared character by character, and an empty one means the action is accepted. A store of
    // kind -1 stands for none: right for Ping, which returns nothing, and wrong for Add.
    const Case cases[] = {
        {"Add", Json::array({IntConstant(2)}), BoundVar("sum", kIntKind),
         "Parameter count does not match method.\nMethod has 2 parameters.\nYou "
         "specified 1 paramaters."},
        {"Add", Json::array({IntConstant(2), BoundVar("f", kFloatKind)}), BoundVar("sum", kIntKind),
         "Parameters do not match method signature.\nParameter 2 (System.Single) "
         "should be of type: System.Int32"},
        {"Ping", Json::array(), BoundVar("sum", kIntKind),
         "Method does not have return.\nSpecify 'none' in Store Result."},
        {"Add", Json::array({IntConstant(2), IntConstant(3)}), BoundVar("f", kFloatKind),
         "Store Result is of the wrong type.\nIt should be of type: "
         "System.Int32"},
        {"Add", Json::array({IntConstant(2), IntConstant(3)}), BoundVar("sum", kIntKind), ""},
        // The store's type counts whether or not it names a variable.
        {"Add", Json::array({IntConstant(2), IntConstant(3)}), Json{{"type", kFloatKind}},
         "Store Result is of the wrong type.\nIt should be of type: System.Int32"},
        {"Add", Json::array({IntConstant(2), IntConstant(3)}), Json{{"type", -1}},
         "Store Result is of the wrong type.\nIt should be of type: System.Int32"},
        {"Add", Json::array({IntConstant(2), IntConstant(3)}), Json{{"type", kIntKind}}, ""},
        {"Ping", Json::array(), Json{{"type", -1}}, ""},
    };
    // No frame runs in this loop; the check is called directly on the loaded action, so the method
    // itself is not called.
    for (const Case& c : cases)
    {
        MethodProbe* probe = Probe(NewGameObject("Calc"));
        StateKitFSM* component =
            CallOn(probe, c.method, c.parameters, c.store, false, {Var("f", "float", 2.0), Var("sum", "int", 0)});
        EXPECT_EQ(UTF8(ActionOf<CallMethod>(component, "Run", 0)->ErrorCheck()), c.expected) << c.expected;
    }
}

// The argument by the exact type name: "Float" is no name of the table, so no
// argument goes.
TEST_F(MethodActionTest, SendMessageChoosesTheArgumentByItsExactTypeName)
{
    Probe(NewGameObject("Target"));
    // Both the float and the colour are filled in for each call, so only the type's name can
    // decide which one is passed.
    const auto send = [](const char* function, const char* type)
    {
        return Json{{"type", "SendMessage"},
                    {"gameObject", TargetNamed("Target")},
                    {"delivery", 0},
                    {"options", 1},
                    {"functionCall",
                     {{"FunctionName", function},
                      {"parameterType", type},
                      {"FloatParameter", 1.5},
                      {"ColorParameter", Json::array({1.0, 0.5, 0.0, 1.0})}}}};
    };
    // The actions of one state run in list order, so the entries come in that order too.
    RunInState(Json::array({send("Ping", "Float"), send("HearFloat", "float"), send("HearColor", "Color")}),
               Json::array());
    // Ping is still heard: an unknown type name drops the argument, not the message.
    EXPECT_EQ(s_Heard, std::vector<std::string>(
                           {"Target Ping", "Target float 1.500000", "Target color 1.000000 0.500000 0.000000"}));
}

TEST_F(MethodActionTest, SendMessageGoesUpToTheParentsOrDownToTheChildrenByDelivery)
{
    SE::GameObject* parent = NewGameObject("Parent");
    SE::GameObject* middle = NewGameObject("Middle");
    SE::GameObject* child = NewGameObject("Child");
    // Sending from the middle of a chain of three separates the directions, as there is one
    // receiver above and one below.
    middle->get_transform()->SetParent(parent->get_transform());
    child->get_transform()->SetParent(middle->get_transform());
    for (SE::GameObject* holder : {parent, middle, child})
        Probe(holder);
    // Delivery 0 reaches only the object itself, 1 adds its parent and 2 its child, with the
    // object itself heard first in both. A delivery of 3 matches none of these and sends nothing.
    for (const auto& [delivery, expected] : std::vector<std::pair<int, std::vector<std::string>>>{
             {0, {"Middle Ping"}}, {1, {"Middle Ping", "Parent Ping"}}, {2, {"Middle Ping", "Child Ping"}}, {3, {}}})
    {
        // Each delivery is compared with the full list, so the calls of the one before must be
        // gone.
        s_Heard.clear();
        RunInState({{"type", "SendMessage"},
                    {"gameObject", TargetNamed("Middle")},
                    {"delivery", delivery},
                    {"options", 1},
                    {"functionCall", {{"FunctionName", "Ping"}, {"parameterType", "None"}}}},
                   Json::array());
        EXPECT_EQ(s_Heard, expected) << "delivery " << delivery;
    }
}

TEST_F(MethodActionTest, RepeatedCallsStopWhenTheStateIsLeftOnlyWithCancelOnExit)
{
    for (const bool cancel : {true, false})
    {
        s_Heard.clear();
        SE::GameObject* holder = NewGameObject("Ticker");
        Probe(holder);
        // The behaviour is given by its full name with the namespace. With no delay and a repeat
        // of 0.1 s, at least three calls fit into the 0.3 s that the state lasts.
        Json invoke = {{"type", "InvokeMethod"},
                       {"gameObject", TargetNamed("Ticker")},
                       {"behaviour", "StateActionsTests.MethodProbe"},
                       {"methodName", "Ping"},
                       {"delay", 0.0},
                       {"repeating", true},
                       {"repeatDelay", 0.1},
                       {"cancelOnExit", cancel}};
        Json wait = {{"type", "Wait"}, {"time", 0.3}, {"finishEvent", "leave"}};
        StateKitFSM* component =
            AddMachine(NewGameObject("Scheduler"),
                       Machine("invoke", {State("Run", Json::array({invoke, wait}), {Transition("leave", "Done")}),
                                          State("Done", Json::array())}));
        // At 0.02 s a frame this is 0.4 s, past the wait of 0.3 s, so the state has been left when
        // the calls are counted.
        RunFrames(20);
        ASSERT_EQ(ActiveState(component), "Done");
        const size_t atExit = s_Heard.size();
        EXPECT_GE(atExit, 3u);
        // Another 0.4 s leaves room for several more repeats if they were not cancelled.
        RunFrames(20);
        if (cancel)
            EXPECT_EQ(s_Heard.size(), atExit);
        else
            EXPECT_GT(s_Heard.size(), atExit);
        // Ends the calls still repeating and frees the name "Ticker", by which the next round
        // finds its own target.
        SE::Object::DestroyImmediate(holder);
    }
}

TEST_F(MethodActionTest, InvokeMethodWarnsOfAMissingBehaviourAndSchedulesNoPrivateMethod)
{
    Probe(NewGameObject("Ticker"));
    const auto invoke = [](const char* behaviour, const char* method)
    {
        return Json{{"type", "InvokeMethod"}, {"gameObject", TargetNamed("Ticker")},
                    {"behaviour", behaviour}, {"methodName", method},
                    {"delay", 0.0},           {"repeating", false},
                    {"repeatDelay", 1.0},     {"cancelOnExit", false}};
    };
    // The first action names a script the object does not have, the second a method registered as
    // private. They share one state, so the first failure must not hide the outcome of the second.
    StateKitFSM* component =
        AddMachine(NewGameObject("Scheduler"),
                   Machine("invoke", State("Run", Json::array({invoke("NoSuchScript", "Ping"),
                                                               invoke("StateActionsTests.MethodProbe", "Secret")}))));
    // Switched on before the first frame, because the warning comes when the state is entered.
    EnableMachineLogs();
    // With a delay of 0, a scheduled call would have been heard within these frames.
    RunFrames(3);
    // The list holds just this one warning, so the private method is passed over without one of
    // its own.
    EXPECT_EQ(MachineWarnings(component), std::vector<std::string>({"InvokeMethod : InvokeMethod: Ticker "
                                                                    "missing behaviour: NoSuchScript"}));
    EXPECT_TRUE(s_Heard.empty());
}

TEST_F(MethodActionTest, StartCoroutinePassesTheColourAndStartsNothingWithoutAKnownType)
{
    Probe(NewGameObject("Runner"));
    const auto start = [](const char* function, Json type)
    {
        Json call = {{"FunctionName", function}, {"ColorParameter", Json::array({0.0, 1.0, 0.5, 1.0})}};
        // A null type leaves the field out altogether, which is a different case from a name that
        // is not known.
        if (!type.is_null())
            call["parameterType"] = type;
        return Json{{"type", "StartCoroutine"},
                    {"gameObject", TargetNamed("Runner")},
                    {"behaviour", "StateActionsTests.MethodProbe"},
                    {"functionCall", call},
                    {"stopOnExit", false}};
    };
    // Of the four, the colour call and the last Ping run. The second has no type and the third an
    // unknown spelling, and neither starts anything.
    RunInState(Json::array({start("HearColor", "Color"), start("Ping", nullptr), start("Ping", "Colour"),
                            start("Ping", "None")}),
               Json::array());
    // A single Ping proves that only "None" calls the method without an argument. HearColor
    // returns no routine, yet it is called with its colour.
    EXPECT_EQ(s_Heard, std::vector<std::string>({"Runner color 0.000000 1.000000 0.500000", "Runner Ping"}));
}
TEST_F(MethodActionTest, ACoroutineStopsWhenTheStateIsLeftOnlyWithStopOnExit)
{
    for (const bool stop : {true, false})
    {
        s_Heard.clear();
        SE::GameObject* holder = NewGameObject("Runner");
        Probe(holder);
        // Pulse is started by name; the routine it returns keeps stepping on the probe's object
        // while the state waits.
        Json start = {{"type", "StartCoroutine"},
                      {"gameObject", TargetNamed("Runner")},
                      {"behaviour", "StateActionsTests.MethodProbe"},
                      {"functionCall", {{"FunctionName", "Pulse"}, {"parameterType", "None"}}},
                      {"stopOnExit", stop}};
        // At 0.02 s a frame the wait lasts about five frames, enough for the two or more pulses
        // expected below.
        Json wait = {{"type", "Wait"}, {"time", 0.1}, {"finishEvent", "leave"}};
        StateKitFSM* component =
            AddMachine(NewGameObject("Starter"),
                       Machine("routine", {State("Run", Json::array({start, wait}), {Transition("leave", "Done")}),
                                           State("Done", Json::array())}));
        RunFrames(10);
        // The counts mean something only after the state has been left, so the test ends here if
        // it has not.
        ASSERT_EQ(ActiveState(component), "Done");
        const size_t atExit = s_Heard.size();
        EXPECT_GE(atExit, 2u);
        // The routine steps once a frame, so one that goes on adds exactly five pulses and a
        // stopped one none.
        RunFrames(5);
        if (stop)
            EXPECT_EQ(s_Heard.size(), atExit);
        else
            EXPECT_EQ(s_Heard.size(), atExit + 5);
        // Ends a routine that is still running and removes this "Runner", so the next round's
        // lookup by name finds the new one.
        SE::Object::DestroyImmediate(holder);
    }
}
} // namespace
} // namespace StateActionsTests
