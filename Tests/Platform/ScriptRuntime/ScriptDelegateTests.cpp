// Delegates: creation checked against the delegate's signature, combination and removal of
// invocation lists, invocation in order (a thrown exception stops it), Target, Method and
// equality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

namespace SR = ScriptRuntime;

namespace ScriptDelegateTests
{
// Binds methods of a small script class to three delegate types and checks what the runtime does
// with them. Listener's methods append to one shared log, so a test reads from the log which
// members ran, in which order and with which argument. Heard, Asked and HeardText differ in
// signature, which drives the creation checks. The fixture starts the runtime once, empties the
// log around each test, and offers helpers that find a method by name, bind it and turn a raised
// exception into text. The asynchronous pair is tested last, on the same classes.
class Listener : public ScriptObject
{
    SCRIPT_CLASS(Listener, ScriptObject, kGameAssemblyName, "Tests", "Listener")
public:
    // Written into each Hear entry, which tells two listeners apart in the log: listener "a"
    // hearing 7 leaves "a:7".
    ScriptString* m_Name;
    // Static, so calls on different listeners land in one sequence and their relative order can be
    // compared.
    static inline std::vector<std::string> s_Heard;

    void Hear(int32_t value) { s_Heard.push_back(SR::StringToUTF8(m_Name) + ":" + std::to_string(value)); }
    // Logs a fixed word and ignores its argument. The object parameter lets it serve a delegate
    // that passes a string as well as an AsyncCallback.
    void HearObject(ScriptObject*) { s_Heard.push_back("object"); }
    // Never needs to run: its float parameter is there to be refused by a delegate that passes an
    // int32.
    void HearFloat(float) {}
    // Returns a value that depends on the argument and logs nothing, so it leaves the expected log
    // entries untouched.
    int32_t Answer(int32_t value) { return value + 1; }
    void Refuse(int32_t value)
    {
        // Logged before raising, so a test can tell that the member was reached although it never
        // returned.
        s_Heard.push_back("refuse:" + std::to_string(value));
        SR::RaiseNew("System", "InvalidOperationException", "refused");
    }
    static void HearStatic(int32_t value) { s_Heard.push_back("static:" + std::to_string(value)); }
};

class Heard : public ScriptDelegateOf<void(int32_t)>
{
    // The script parent is named as MulticastDelegate, while the C++ base is the typed template
    // that gives Invoke its signature.
    SCRIPT_CLASS(Heard, System::MulticastDelegate, kGameAssemblyName, "Tests", "Heard")
};

class Asked : public ScriptDelegateOf<int32_t(int32_t)>
{
    SCRIPT_CLASS(Asked, System::MulticastDelegate, kGameAssemblyName, "Tests", "Asked")
};

class HeardText : public ScriptDelegateOf<void(ScriptString*)>
{
    SCRIPT_CLASS(HeardText, System::MulticastDelegate, kGameAssemblyName, "Tests", "HeardText")
};

// Method looks names up among the methods registered here, so a new Listener method needs its line
// before a test can bind it.
SCRIPT_MEMBERS(Listener)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_METHOD(Hear);
    SCRIPT_METHOD(HearObject);
    SCRIPT_METHOD(HearFloat);
    SCRIPT_METHOD(Answer);
    SCRIPT_METHOD(Refuse);
    SCRIPT_METHOD(HearStatic);
}
SCRIPT_DELEGATE_MEMBERS(Heard);
SCRIPT_ASYNC_DELEGATE_MEMBERS(Asked);
SCRIPT_DELEGATE_MEMBERS(HeardText);

// The log is static and would outlive a test, so it is emptied both before and after; a test that
// invokes in several stages clears it again itself.
class ScriptDelegateTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ScriptTests::StartRuntime(); }
    void SetUp() override { Listener::s_Heard.clear(); }
    void TearDown() override { Listener::s_Heard.clear(); }

    // Walks the registered methods and returns the first one with this name, so overloads could
    // not be told apart. An unknown name gives null, which a creation would then receive as its
    // method.
    static const ScriptMethod* Method(const char* name)
    {
        ScriptClass* klass = ScriptClassOf<Listener>();
        for (int i = 0; i < SR::ClassGetMethodCount(klass); ++i)
            if (std::string(SR::MethodGetName(SR::ClassGetMethod(klass, i))) == name)
                return SR::ClassGetMethod(klass, i);
        return nullptr;
    }

    static Listener* NewListener(const char* name)
    {
        auto* listener = ScriptNew<Listener>();
        listener->m_Name = SR::StringNewUTF8(name);
        return listener;
    }

    // Makes a new delegate on each call. Tests rely on this to show that removal and equality go
    // by target and method, not by object identity.
    static Heard* Bind(Listener* listener, const char* method = "Hear")
    {
        return ScriptDelegateCreate<Heard>(listener, Method(method));
    }

    // The exception class and message a call raises, or "" when it returns.
    template <class Call>
    static std::string Raised(Call&& call)
    {
        // Just script exceptions are turned into text; a C++ exception of another type passes
        // through and fails the test.
        try
        {
            call();
        }
        catch (const ScriptThrownException& thrown)
        {
            return SR::ClassGetName(SR::ObjectGetClass(thrown.GetException())) + std::string(": ") +
                   SR::StringToUTF8(SR::ExceptionGetMessage(thrown.GetException()));
        }
        return "";
    }
};

TEST_F(ScriptDelegateTest, CreationChecksTheSignatureAndTheTarget)
{
    Listener* listener = NewListener("a");
    struct Case
    {
        ScriptClass* delegateClass;
        // False passes a null target, which a static method requires and an instance method is
        // refused for.
        bool withTarget;
        const char* method;
        const char* raised; // class of the exception, or "" when the creation succeeds
    };
    // The rows vary one thing at a time: HearFloat has the wrong parameter, Answer on Heard the
    // wrong return type, HearStatic with a target and Hear without one the wrong binding, and
    // Listener is no delegate class at all.
    const Case cases[] = {
        {ScriptClassOf<Heard>(), true, "Hear", ""},
        {ScriptClassOf<Heard>(), false, "HearStatic", ""},
        {ScriptClassOf<Asked>(), true, "Answer", ""},
        // A string argument goes to an object parameter; an object never to a string one.
        {ScriptClassOf<HeardText>(), true, "HearObject", ""},
        {ScriptClassOf<Heard>(), true, "HearFloat", "ArgumentException"},
        {ScriptClassOf<Heard>(), true, "Answer", "ArgumentException"},
        {ScriptClassOf<Asked>(), true, "Hear", "ArgumentException"},
        {ScriptClassOf<Heard>(), false, "Hear", "ArgumentException"},
        {ScriptClassOf<Heard>(), true, "HearStatic", "ArgumentException"},
        {ScriptClassOf<Listener>(), true, "Hear", "ArgumentException"},
        {ScriptClassOf<Heard>(), true, nullptr, "ArgumentNullException"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.method != nullptr ? test.method : "(null)");
        // Remains null if the creation raises, because the assignment inside the lambda is then
        // never reached.
        System::MulticastDelegate* made = nullptr;
        const std::string raised = Raised([&] {
            made = SR::DelegateCreate(test.delegateClass, test.withTarget ? listener : nullptr,
                                      test.method != nullptr ? Method(test.method) : nullptr);
        });
        // Keeps the class name before the colon. For an empty string find returns npos, and substr
        // then yields "" again, which matches the rows that succeed.
        EXPECT_EQ(raised.substr(0, raised.find(':')), test.raised);
        if (test.raised[0] == '\0')
        {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(SR::ObjectGetClass(made), test.delegateClass);
            EXPECT_EQ(SR::DelegateGetTarget(made), test.withTarget ? listener : nullptr);
            EXPECT_EQ(SR::DelegateGetMethod(made), Method(test.method));
        }
    }
    // A target of a class without the method.
    EXPECT_EQ(Raised([&] { SR::DelegateCreate(ScriptClassOf<Heard>(), ScriptNew<ScriptTests::Hero>(), Method("Hear")); })
                  .substr(0, 17),
              "ArgumentException");
}

TEST_F(ScriptDelegateTest, CombinedDelegatesRunInOrderAndRemovalTakesTheLastOccurrence)
{
    Listener* a = NewListener("a");
    Listener* b = NewListener("b");
    Heard* hearA = Bind(a);
    Heard* hearB = Bind(b);
    Heard* hearStatic = ScriptDelegateCreate<Heard>(nullptr, Method("HearStatic"));

    EXPECT_EQ(ScriptDelegateCombine<Heard>(nullptr, nullptr), nullptr);
    // With one side null the other delegate comes back as the same object, not as a copy.
    EXPECT_EQ(ScriptDelegateCombine<Heard>(hearA, nullptr), hearA);
    EXPECT_EQ(ScriptDelegateCombine<Heard>(nullptr, hearA), hearA);

    // Two chains of two are joined into one flat list of four: a, b, a, static. The repeated "a"
    // is what later shows which occurrence a removal takes.
    Heard* chain = ScriptDelegateCombine(ScriptDelegateCombine(hearA, hearB), ScriptDelegateCombine(hearA, hearStatic));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(chain), ScriptClassOf<Heard>());
    EXPECT_EQ(SR::DelegateGetInvocationCount(chain), 4);
    // Target and Method are those of the last member.
    EXPECT_EQ(SR::DelegateGetTarget(chain), nullptr);
    EXPECT_EQ(SR::DelegateGetMethod(chain), Method("HearStatic"));
    chain->Invoke(7);
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"a:7", "b:7", "a:7", "static:7"}));

    struct Case
    {
        Heard* removed;
        std::vector<std::string> heard; // of the rest, invoked with 1
    };
    // The members a, b also open the chain, so removing this delegate takes out that run and
    // leaves a, static.
    Heard* runAB = ScriptDelegateCombine(hearA, hearB);
    const Case cases[] = {
        {Bind(a), {"a:1", "b:1", "static:1"}},        // the later "a" goes, matched by target and method
        {runAB, {"a:1", "static:1"}},                 // a run of members
        {ScriptDelegateCombine(hearB, hearA), {"a:1", "static:1"}},
        {ScriptDelegateCombine(hearB, hearStatic), {"a:1", "b:1", "a:1", "static:1"}}, // not a run: nothing goes
        {Bind(b, "Hear"), {"a:1", "a:1", "static:1"}},
        {Bind(NewListener("c")), {"a:1", "b:1", "a:1", "static:1"}},
        {nullptr, {"a:1", "b:1", "a:1", "static:1"}},
    };
    // Each row removes from the same chain, so the expectations hold only if a removal leaves its
    // source delegate unchanged.
    for (const Case& test : cases)
    {
        Listener::s_Heard.clear();
        Heard* rest = ScriptDelegateRemove(chain, test.removed);
        // An assertion, because the next line calls through the pointer; none of these rows
        // empties the chain.
        ASSERT_NE(rest, nullptr);
        rest->Invoke(1);
        EXPECT_EQ(Listener::s_Heard, test.heard);
    }
    // When nothing matches, the source itself is returned, so comparing pointers is enough to see
    // that nothing was removed.
    EXPECT_EQ(ScriptDelegateRemove(chain, Bind(NewListener("c"))), chain);

    // Down to one member, the member itself; then nothing.
    Heard* one = ScriptDelegateRemove(runAB, hearB);
    // Removing b from a, b gives back the original hearA object, not a chain of length one.
    EXPECT_EQ(one, hearA);
    // The freshly bound delegate is a different object from the one removed; equal target and
    // method suffice, and an emptied list is null.
    EXPECT_EQ(ScriptDelegateRemove(one, Bind(a)), nullptr);
    EXPECT_EQ(ScriptDelegateRemove(chain, chain), nullptr);
    EXPECT_EQ(ScriptDelegateRemove<Heard>(nullptr, hearA), nullptr);

    // Delegates of different types never mix.
    Asked* asked = ScriptDelegateCreate<Asked>(a, Method("Answer"));
    // The first 48 characters cover the class and the opening sentence of the message; what
    // follows is left out of the comparison.
    EXPECT_EQ(Raised([&] { SR::DelegateCombine(hearA, asked); }).substr(0, 48),
              "ArgumentException: Incompatible Delegate Types. ");
}

TEST_F(ScriptDelegateTest, AThrownExceptionStopsTheChain)
{
    Listener* a = NewListener("a");
    // The order is a.Hear, a.Refuse, b.Hear: one member before the refusal proves the chain
    // started, one after it proves it stopped.
    Heard* chain = ScriptDelegateCombine(ScriptDelegateCombine(Bind(a), Bind(a, "Refuse")), Bind(NewListener("b")));

    ScriptObject* thrown = nullptr;
    int32_t argument = 5;
    // Arguments travel as pointers to their values, so the int32 must stay alive until the call is
    // over.
    void* arguments[1] = {&argument};
    // The untyped call does not throw into C++: it returns null and hands the exception out
    // through the last parameter.
    EXPECT_EQ(SR::DelegateInvoke(chain, arguments, &thrown), nullptr);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(SR::StringToUTF8(SR::ExceptionGetMessage(thrown)), "refused");
    // No "b:5" follows, since the exception ended the run at the second member.
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"a:5", "refuse:5"}));

    // The typed call raises it to its caller.
    Listener::s_Heard.clear();
    EXPECT_EQ(Raised([&] { chain->Invoke(6); }), "InvalidOperationException: refused");
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"a:6", "refuse:6"}));

    // A null delegate is reported through the same out parameter, which replaces the "refused"
    // exception still held there.
    SR::DelegateInvoke(nullptr, arguments, &thrown);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(SR::ClassGetName(SR::ObjectGetClass(thrown)), std::string("NullReferenceException"));
}

TEST_F(ScriptDelegateTest, InvokeReturnsTheLastResultAndRunsThroughTheRuntime)
{
    Listener* a = NewListener("a");
    Asked* asked = ScriptDelegateCreate<Asked>(a, Method("Answer"));
    EXPECT_EQ(asked->Invoke(41), 42);

    // The delegate type's Invoke, called as any script method.
    const ScriptMethod* invoke = SR::DelegateGetInvokeMethod(ScriptClassOf<Heard>());
    ASSERT_NE(invoke, nullptr);
    // A class that is not a delegate has no such method, and null is the answer instead of an
    // exception.
    EXPECT_EQ(SR::DelegateGetInvokeMethod(ScriptClassOf<Listener>()), nullptr);
    // Two equal members are both kept, not merged, so a single call is heard twice.
    Heard* twice = ScriptDelegateCombine(Bind(a), Bind(a));
    int32_t argument = 3;
    void* arguments[1] = {&argument};
    ScriptObject* thrown = nullptr;
    // The delegate takes the place of the instance here, as the target object does for an ordinary
    // method.
    SR::Invoke(invoke, twice, arguments, &thrown);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"a:3", "a:3"}));

    // Collected while only the combined delegate holds its members.
    Heard* held = ScriptDelegateCombine(Bind(NewListener("x")), Bind(NewListener("y")));
    // The listeners and their names have no other reference by now; the calls below work only if
    // the collector follows the combined delegate down to them.
    SR::CollectGarbage();
    Listener::s_Heard.clear();
    held->Invoke(9);
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"x:9", "y:9"}));
}

TEST_F(ScriptDelegateTest, EqualityComparesClassTargetsAndMethodsInOrder)
{
    Listener* a = NewListener("a");
    Listener* b = NewListener("b");
    struct Case
    {
        // The common base type lets Heard and Asked delegates share one table.
        System::Delegate* left;
        System::Delegate* right;
        bool equal;
    };
    // Operands are bound separately, so the equal rows cannot succeed through pointer identity.
    // Length and order count too: a, b differs from b, a, and also from b alone although both end
    // in the same member.
    const Case cases[] = {
        {Bind(a), Bind(a), true},
        {Bind(a), Bind(b), false},
        {Bind(a), Bind(a, "Refuse"), false},
        {ScriptDelegateCombine(Bind(a), Bind(b)), ScriptDelegateCombine(Bind(a), Bind(b)), true},
        {ScriptDelegateCombine(Bind(a), Bind(b)), ScriptDelegateCombine(Bind(b), Bind(a)), false},
        {ScriptDelegateCombine(Bind(a), Bind(b)), Bind(b), false},
        {ScriptDelegateCreate<Asked>(a, Method("Answer")), ScriptDelegateCreate<Asked>(a, Method("Answer")), true},
        {Bind(a), nullptr, false},
        {nullptr, nullptr, true},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(SR::DelegateEquals(test.left, test.right), test.equal);
        // The swapped comparison checks symmetry, including null on either side.
        EXPECT_EQ(SR::DelegateEquals(test.right, test.left), test.equal);
    }
}
}

namespace ScriptDelegateTests
{
// The asynchronous pair completes inside BeginInvoke: the callback hears of it there, and
// EndInvoke hands out the result, or raises what the call threw, once per call.
TEST_F(ScriptDelegateTest, BeginInvokeCompletesAtOnceAndEndInvokeGivesTheResultOnce)
{
    Listener* listener = NewListener("a");
    Asked* asked = ScriptDelegateCreate<Asked>(listener, Method("Answer"));
    // The callback type hands over an async result, which HearObject accepts through its object
    // parameter.
    auto* callback = ScriptDelegateCreate<System::AsyncCallback>(listener, Method("HearObject"));
    // The last argument is the caller's own state object; it comes back unchanged from
    // get_AsyncState.
    ScriptObject* result = asked->BeginInvoke(4, callback, listener);
    // The entry is there before EndInvoke is called, so the callback ran inside BeginInvoke;
    // Answer itself logs nothing.
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"object"}));
    EXPECT_TRUE(SR::ClassIsSubclassOf(SR::ObjectGetClass(result), ScriptClassOf<System::IAsyncResult>(), true));
    EXPECT_EQ(static_cast<System::Runtime::Remoting::Messaging::AsyncResult*>(result)->get_AsyncState(), listener);
    // Answer(4) gives 5; the result is used up by this call, and a second one raises.
    EXPECT_EQ(asked->EndInvoke(result), 5);
    EXPECT_EQ(Raised([&] { asked->EndInvoke(result); }),
              "InvalidOperationException: EndInvoke can only be called once for each asynchronous operation.");

    Heard* refusing = Bind(listener, "Refuse");
    // Refuse runs here and throws, yet nothing reaches this caller: the exception is stored in the
    // result. A null callback is accepted.
    ScriptObject* refused = refusing->BeginInvoke(3, nullptr, nullptr);
    EXPECT_EQ(Listener::s_Heard, (std::vector<std::string>{"object", "refuse:3"}));
    // A result belongs to the delegate that began the call. The rejected attempt does not use it
    // up, since the last line of the test still gets the stored exception.
    EXPECT_EQ(Raised([&] { asked->EndInvoke(refused); }),
              "ArgumentException: The IAsyncResult object provided does not match this delegate.");
    EXPECT_EQ(Raised([&] { refusing->EndInvoke(listener); }),
              "ArgumentException: The IAsyncResult object provided does not match this delegate.");
    EXPECT_EQ(Raised([&] { refusing->EndInvoke(nullptr); }), "ArgumentNullException: asyncResult");
    EXPECT_EQ(Raised([&] { refusing->EndInvoke(refused); }), "InvalidOperationException: refused");
}
}
