// Object creation with and without the constructor, invocation through invokers with
// argument conversion, and script exceptions returned instead of unwinding.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
namespace SR = ScriptRuntime;

namespace ScriptInvokeTestClasses
{
// A method whose native code throws a C++ exception rather than a script one.
class NativeFailure : public ScriptObject
{
    SCRIPT_CLASS(NativeFailure, ScriptObject, kGameAssemblyName, "Tests", "NativeFailure")
public:
    void Break() { throw std::runtime_error("native trouble"); }
};

SCRIPT_MEMBERS(NativeFailure)
{
    SCRIPT_METHOD(Break);
}

// A parent whose constructor body counts its runs, and a class over it with a declared field
// that has an initialiser, one without, and a member the runtime does not know.
class Counted : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Counted, ScriptObject, kGameAssemblyName, "Tests", "Counted")
public:
    // The count is static and never reset, so a test has to compare it with a value read
    // beforehand, not with a fixed number.
    Counted() { ++s_Runs; }
    static inline int s_Runs = 0;
};

class Initialised : public Counted
{
    SCRIPT_CLASS(Initialised, Counted, kGameAssemblyName, "Tests", "Initialised")
public:
    // Registered below, so the runtime clears it: it reads 0 after ObjectNew and 7 only once the
    // constructor has run.
    int32_t m_Field = 7;
    // Has no initialiser, so the 0 a test reads from it can only come from the runtime's clearing.
    float m_Plain;
    // Must stay out of the member list below; registering it would make ObjectNew clear it and the
    // expected 9 would be lost.
    int32_t m_Unknown = 9;
};

// A class with an interface as a virtual base.
struct Greeter
{
    SCRIPT_VIRTUAL_INTERFACE(Greeter, kGameAssemblyName, "Tests", "Greeter")
public:
    virtual ~Greeter() = default;
    virtual int32_t Greet() = 0;
};

// With a virtual base, the cast to Greeter goes through data that C++ construction sets up in the
// object. Zeroed memory alone would not be enough for it.
class PoliteGreeter : public ScriptObject, public virtual Greeter
{
    SCRIPT_CLASS(PoliteGreeter, ScriptObject, kGameAssemblyName, "Tests", "PoliteGreeter")
public:
    int32_t Greet() override { return 5; }
};

SCRIPT_MEMBERS(Counted)
{
}

SCRIPT_MEMBERS(Initialised)
{
    SCRIPT_FIELD(m_Field);
    SCRIPT_FIELD(m_Plain);
}

SCRIPT_MEMBERS(Greeter)
{
    // An abstract method is declared by signature and name, as there is no body to bind.
    builder.AbstractMethod<int32_t()>("Greet");
}

SCRIPT_MEMBERS(PoliteGreeter)
{
    // Links the class to the interface in the runtime's metadata; C++ inheritance is stated
    // separately in the class itself.
    builder.Interface<Greeter>();
    SCRIPT_METHOD(Greet);
}

// Both entries of the runtime's invoke: the general one and the inline one engine code calls
// every frame; they answer alike.
using InvokeEntry = ScriptObject* (*)(const ScriptMethod*, ScriptObject*, void**, ScriptObject**);
// The name is there for SCOPED_TRACE, so a failure in the shared loop says which entry was
// running.
const struct
{
    const char* name;
    InvokeEntry invoke;
} kInvokeEntries[] = {{"Invoke", &ScriptRuntime::Invoke}, {"InvokeInline", &ScriptRuntime::InvokeInline}};
}

namespace
{
class ScriptInvokeTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }

    // Finds a method by comparing names in declaration order and returns the first match, so a
    // later overload of the same name cannot be reached this way. An unknown name gives null,
    // which the caller has to check if it matters.
    static ScriptMethod* Method(ScriptClass* klass, const char* name)
    {
        for (int i = 0; i < SR::ClassGetMethodCount(klass); ++i)
            if (std::string(SR::MethodGetName(SR::ClassGetMethod(klass, i))) == name)
                return SR::ClassGetMethod(klass, i);
        return nullptr;
    }

    static std::string Message(ScriptObject* exception)
    {
        return SR::StringToUTF8(SR::ExceptionGetMessage(exception));
    }
};
}

TEST_F(ScriptInvokeTest, NewObjectHasZeroFieldsUntilItsConstructorRuns)
{
    // ObjectNew only allocates and sets the class; the script constructor is a separate step,
    // taken below with ObjectRunConstructor.
    auto* hero = static_cast<Hero*>(SR::ObjectNew(ScriptClassOf<Hero>()));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(hero), ScriptClassOf<Hero>());
    EXPECT_EQ(hero->m_Lives, 0);
    EXPECT_EQ(hero->m_Name, nullptr);
    // A valid C++ object: virtual calls work before any constructor ran.
    EXPECT_EQ(hero->Update(), 1);

    ScriptObject* exception = nullptr;
    // Runs the constructor in place on the same object, so the pointer held here stays valid.
    SR::ObjectRunConstructor(hero, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(hero->m_Lives, 3);
    // The class is checked again because the constructor ran over an object whose header was
    // already filled in, and it must leave the header intact.
    EXPECT_EQ(SR::ObjectGetClass(hero), ScriptClassOf<Hero>());

    // ScriptNew does both steps at once, so the field already holds the constructor's 3.
    Hero* constructed = ScriptNew<Hero>();
    EXPECT_EQ(constructed->m_Lives, 3);
    EXPECT_EQ(SR::ObjectGetClass(constructed), ScriptClassOf<Hero>());
    EXPECT_EQ(SR::ObjectGetClass(ScriptNew<SuperHero>()), ScriptClassOf<SuperHero>());

    // Abstract classes and interfaces have no instances.
    EXPECT_EQ(SR::ObjectNew(ScriptClassOf<System::Collections::IEnumerator>()), nullptr);
    // A null class is answered with null, not with a crash or an exception.
    EXPECT_EQ(SR::ObjectNew(nullptr), nullptr);
}

TEST_F(ScriptInvokeTest, ObjectsMadeWithoutTheirConstructorRunNoConstructorBodyAndClearEveryField)
{
    using ScriptInvokeTestClasses::Counted;
    using ScriptInvokeTestClasses::Initialised;
    // Taken before the object is made, since other uses of Counted in the same process may already
    // have raised the count.
    const int runs = Counted::s_Runs;
    auto* made = static_cast<Initialised*>(SR::ObjectNew(ScriptClassOf<Initialised>()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Counted::s_Runs, runs) << "no constructor body runs, the parent's neither";
    EXPECT_EQ(made->m_Field, 0) << "a field's initialiser belongs to the script constructor";
    EXPECT_EQ(made->m_Plain, 0.0f);
    EXPECT_EQ(made->m_Unknown, 9) << "a member the runtime does not know keeps its initialiser";
    // A null exception slot is accepted when the caller does not want the exception.
    SR::ObjectRunConstructor(made, nullptr);
    // Exactly one more run: constructing the derived class runs the parent's body once, and
    // ObjectNew added nothing before it.
    EXPECT_EQ(Counted::s_Runs, runs + 1);
    EXPECT_EQ(made->m_Field, 7);

    // A virtual base is constructed as well: calls through it reach the class.
    using ScriptInvokeTestClasses::PoliteGreeter;
    auto* greeter = static_cast<PoliteGreeter*>(SR::ObjectNew(ScriptClassOf<PoliteGreeter>()));
    ASSERT_NE(greeter, nullptr);
    // The cast finds the virtual base at run time, so it would fail on an object whose C++ part
    // had not been constructed.
    EXPECT_EQ(static_cast<ScriptInvokeTestClasses::Greeter*>(greeter)->Greet(), 5);
}

TEST_F(ScriptInvokeTest, ConstructorExceptionIsReturned)
{
    // Grumpy's constructor throws, yet creating the object succeeds because ObjectNew does not run
    // it.
    ScriptObject* grumpy = SR::ObjectNew(ScriptClassOf<Grumpy>());
    ScriptObject* exception = nullptr;
    SR::ObjectRunConstructor(grumpy, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::ArgumentException>());
    EXPECT_EQ(Message(exception), "grumpy");
}

TEST_F(ScriptInvokeTest, ArgumentsArePassedAsTheRuntimeListsThem)
{
    ScriptClass* klass = ScriptClassOf<Hero>();
    Hero* hero = ScriptNew<Hero>();
    hero->m_Speed = 2.5f;
    // A deliberately non-null value that is not a real object. The check after the first call can
    // only pass if Invoke writes null to the slot on success; the pointer must not be followed
    // before that.
    ScriptObject* exception = reinterpret_cast<ScriptObject*>(1);

    // Values through the address of their data; results come back boxed.
    int32_t a = 40, b = 2;
    // Each entry is the address of a value, in parameter order; the variables must outlive the
    // call.
    void* addArgs[] = {&a, &b};
    ScriptObject* sum = SR::Invoke(Method(klass, "Add"), hero, addArgs, &exception);
    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(sum, nullptr);
    // The box has the class of the declared return type, which is what makes the cast of its data
    // below valid.
    EXPECT_EQ(SR::ObjectGetClass(sum), ScriptClassOf<int32_t>());
    EXPECT_EQ(*static_cast<int32_t*>(SR::ObjectUnbox(sum)), 42);

    // Scale uses the speed set above: 4.0 * 2.5 = 10.0.
    float value = 4.0f;
    void* scaleArgs[] = {&value};
    EXPECT_FLOAT_EQ(*static_cast<float*>(SR::ObjectUnbox(SR::Invoke(Method(klass, "Scale"), hero, scaleArgs, nullptr))),
                    10.0f);

    // Reference types as the object itself.
    void* greetArgs[] = {SR::StringNewUTF8("Tobbin")};
    // The string pointer sits in the array directly. Passing its address, as for a value, would
    // make the invoker take the slot for the object.
    ScriptObject* greeting = SR::Invoke(Method(klass, "Greet"), hero, greetArgs, &exception);
    EXPECT_EQ(SR::StringToUTF8(static_cast<ScriptString*>(greeting)), "Hello, Tobbin");

    // Structs by value through their data, by-reference parameters through the slot.
    RevazErevav::Vector3 v{1, 1, 1};
    void* offsetArgs[] = {&v};
    // The result points into the boxed struct, not at v. From 1, 1, 1 the call gives x = 2 and z =
    // 4.
    auto* moved = static_cast<RevazErevav::Vector3*>(
        SR::ObjectUnbox(SR::Invoke(Method(klass, "Offset"), hero, offsetArgs, nullptr)));
    EXPECT_EQ(moved->x, 2);
    EXPECT_EQ(moved->z, 4);
    // Starts at 0 so that the 42 read afterwards must have been written through the slot by
    // TryGet.
    int32_t out = 0;
    void* outArgs[] = {&out};
    EXPECT_EQ(*static_cast<bool*>(SR::ObjectUnbox(SR::Invoke(Method(klass, "TryGet"), hero, outArgs, nullptr))), true);
    EXPECT_EQ(out, 42);

    // The middle element is never set and has to be zero for the sum to be 1 + 0 + 5 = 6.
    ScriptArrayOf<int32_t>* scores = ScriptNewArray<int32_t>(3);
    (*scores)[0] = 1;
    (*scores)[2] = 5;
    // A void* slot keeps no static type, so the typed array is turned into the runtime's array
    // pointer first.
    void* sumArgs[] = {scores->AsArray()};
    EXPECT_EQ(*static_cast<int32_t*>(SR::ObjectUnbox(SR::Invoke(Method(klass, "Sum"), hero, sumArgs, nullptr))), 6);
    EXPECT_EQ(SR::TypeGetKind(SR::MethodGetParamType(Method(klass, "Sum"), 0)), kScriptTypeArray);

    // Static methods take no target; void results are null.
    int32_t twice = 21;
    void* twiceArgs[] = {&twice};
    EXPECT_EQ(*static_cast<int32_t*>(SR::ObjectUnbox(SR::Invoke(Method(klass, "Twice"), nullptr, twiceArgs, nullptr))),
              42);
}

TEST_F(ScriptInvokeTest, VirtualAndInterfaceMethodsRunTheTargetsImplementation)
{
    // The method is looked up on Hero although the target will be a SuperHero; Hero's own Update
    // returns 1, so 100 proves the override ran.
    ScriptMethod* update = Method(ScriptClassOf<Hero>(), "Update");
    SuperHero* super = ScriptNew<SuperHero>();
    EXPECT_EQ(*static_cast<int32_t*>(SR::ObjectUnbox(SR::Invoke(update, super, nullptr, nullptr))), 100);

    ScriptMethod* moveNext = Method(ScriptClassOf<System::Collections::IEnumerator>(), "MoveNext");
    ASSERT_NE(moveNext, nullptr);
    Counter* counter = ScriptNew<Counter>();
    ScriptObject* exception = nullptr;
    // Counter answers true twice and then false. The third call still raises m_Count, which is why
    // it ends at 3 and not 2.
    EXPECT_TRUE(*static_cast<bool*>(SR::ObjectUnbox(SR::Invoke(moveNext, counter, nullptr, &exception))));
    EXPECT_TRUE(*static_cast<bool*>(SR::ObjectUnbox(SR::Invoke(moveNext, counter, nullptr, &exception))));
    EXPECT_FALSE(*static_cast<bool*>(SR::ObjectUnbox(SR::Invoke(moveNext, counter, nullptr, &exception))));
    EXPECT_EQ(counter->m_Count, 3);

    // An interface method the target does not implement.
    ScriptMethod* dispose = Method(ScriptClassOf<System::IDisposable>(), "Dispose");
    // Counter has no Dispose, so the runtime answers with a script exception and a null result.
    EXPECT_EQ(SR::Invoke(dispose, counter, nullptr, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::MissingMethodException>());
}

TEST_F(ScriptInvokeTest, ThrownExceptionIsReturnedWithItsStackTrace)
{
    ScriptClass* klass = ScriptClassOf<Hero>();
    Hero* hero = ScriptNew<Hero>();
    // Every check in the body runs once per entry. Objects whose state changes are made inside the
    // loop, so the second pass starts like the first.
    for (const auto& entry : ScriptInvokeTestClasses::kInvokeEntries)
    {
        SCOPED_TRACE(entry.name);
        void* args[] = {SR::StringNewUTF8("no jumping")};
        ScriptObject* exception = nullptr;
        EXPECT_EQ(entry.invoke(Method(klass, "Fail"), hero, args, &exception), nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::InvalidOperationException>());
        EXPECT_EQ(Message(exception), "no jumping");
        // The cast is valid because the class check above found a type derived from
        // System.Exception.
        auto* typed = static_cast<System::Exception*>(exception);
        // One line per frame: namespace and class, a colon, the method, then the short parameter
        // type names. Only one frame was active when the exception was thrown.
        EXPECT_EQ(SR::StringToUTF8(typed->get_StackTrace()), "Tests.Hero:Fail(String)\n");
        // The frame is gone once the call returned.
        EXPECT_EQ(SR::GetStackTrace(), "");

        // A native exception comes back as a System.Exception with its message.
        ScriptMethod* broken = Method(ScriptClassOf<ScriptInvokeTestClasses::NativeFailure>(), "Break");
        ScriptObject* failure = ScriptNew<ScriptInvokeTestClasses::NativeFailure>();
        // The slot still holds the previous exception here. Each failing call must overwrite it,
        // and the differing classes checked after each call show that it does.
        EXPECT_EQ(entry.invoke(broken, failure, nullptr, &exception), nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::Exception>());
        EXPECT_EQ(Message(exception), "native trouble");
        EXPECT_EQ(SR::GetStackTrace(), "");

        // An instance method without a target.
        EXPECT_EQ(entry.invoke(Method(klass, "Update"), nullptr, nullptr, &exception), nullptr);
        ASSERT_NE(exception, nullptr);
        // A missing target is reported as a script exception before the method's native code could
        // use a null object.
        EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::NullReferenceException>());

        // An interface method runs the target's implementation; one it lacks is missing.
        ScriptMethod* moveNext = Method(ScriptClassOf<System::Collections::IEnumerator>(), "MoveNext");
        ASSERT_NE(moveNext, nullptr);
        // Made afresh in each pass; a shared counter would hold 2 after the second entry and break
        // the check for 1.
        Counter* counter = ScriptNew<Counter>();
        EXPECT_TRUE(*static_cast<bool*>(SR::ObjectUnbox(entry.invoke(moveNext, counter, nullptr, &exception))));
        // The slot held the NullReferenceException from the call above, so null means that this
        // success cleared it.
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(counter->m_Count, 1);
        ScriptMethod* dispose = Method(ScriptClassOf<System::IDisposable>(), "Dispose");
        EXPECT_EQ(entry.invoke(dispose, counter, nullptr, &exception), nullptr);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(SR::ObjectGetClass(exception), ScriptClassOf<System::MissingMethodException>());

        // A successful call clears the slot.
        entry.invoke(Method(klass, "Update"), hero, nullptr, &exception);
        // Before this call the slot held the MissingMethodException, so a call that merely left it
        // alone would fail here.
        EXPECT_EQ(exception, nullptr);
    }
}

TEST_F(ScriptInvokeTest, ExceptionsAreMadeByNameAndRaisedAsScriptExceptions)
{
    ScriptObject* made = SR::ExceptionFromName(SR::GetCoreLibraryImage(), "System.Security", "SecurityException",
                                               "not allowed");
    EXPECT_EQ(SR::ObjectGetClass(made), ScriptClassOf<System::Security::SecurityException>());
    EXPECT_EQ(Message(made), "not allowed");

    // The engine's own exception comes from its assembly.
    ScriptObject* engine = SR::ExceptionFromName(SR::GetAssemblyImage(SR::OpenAssembly(SR::GetDomain(), kEngineAssemblyName)),
                                                 "RevazErevav", "DarevException", "engine");
    EXPECT_EQ(SR::ObjectGetClass(engine), ScriptClassOf<RevazErevav::DarevException>());

    // Caught by hand instead of with EXPECT_THROW, because the test has to look at the object the
    // C++ exception carries. FAIL leaves the test if Raise comes back.
    try
    {
        SR::Raise(made);
        FAIL() << "Raise returned";
    }
    catch (const ScriptThrownException& thrown)
    {
        // Compares pointers: the very object passed to Raise must arrive, not one with the same
        // class and message.
        EXPECT_EQ(thrown.GetException(), made);
    }
}
