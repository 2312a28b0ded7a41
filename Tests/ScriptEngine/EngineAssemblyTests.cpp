// The script-side helpers of the engine assembly that the engine calls by name: reflective
// calls with their argument conversions and the component attribute queries.
#include <gtest/gtest.h>

#include <string>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/player/ScriptingStartup.h"

namespace ManagerTests
{
// Each Take method stores its argument in a field of its own, so the tests can see which calls
// arrived and what the argument had become.
class ManagerReceiver : public ScriptObject
{
    SCRIPT_CLASS(ManagerReceiver, ScriptObject, kGameAssemblyName, "ManagerTests", "ManagerReceiver")
public:
    int32_t m_Int;
    float m_Float;
    double m_Double;
    int64_t m_Long;
    int32_t m_Calls;

    void TakeInt(int32_t value) { m_Int = value; }
    void TakeFloat(float value) { m_Float = value; }
    void TakeDouble(double value) { m_Double = value; }
    void TakeLong(int64_t value) { m_Long = value; }
    // The argument is not used; its type alone decides whether a call gets this far, and the
    // counter shows that it did.
    void TakeComponent(RevazErevav::Component*) { ++m_Calls; }
    void NoArguments() { ++m_Calls; }
    void Fail() { ScriptRuntime::RaiseNew("System", "InvalidOperationException", "receiver failed"); }
    // Static, so InvokeStatic finds it and InvokeMember does not.
    static int32_t StaticTwice(int32_t value) { return value * 2; }
};

// Has no members of its own, so a call by name on it has to find the inherited methods.
class ManagerDerivedReceiver : public ManagerReceiver
{
    SCRIPT_CLASS(ManagerDerivedReceiver, ManagerReceiver, kGameAssemblyName, "ManagerTests", "ManagerDerivedReceiver")
};

class ManagerSingleBase : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ManagerSingleBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ManagerTests",
                 "ManagerSingleBase")
};

// Carries no attribute itself; the query has to climb to its base to find one.
class ManagerSingleDerived : public ManagerSingleBase
{
    SCRIPT_CLASS(ManagerSingleDerived, ManagerSingleBase, kGameAssemblyName, "ManagerTests", "ManagerSingleDerived")
};

class ManagerPlainBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ManagerPlainBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ManagerTests",
                 "ManagerPlainBehaviour")
};
}

using namespace ManagerTests;
using RevazErevav::AttributeHelperEngine;
using RevazErevav::SetupCoroutine;

SCRIPT_MEMBERS(ManagerReceiver)
{
    SCRIPT_FIELD(m_Int);
    SCRIPT_FIELD(m_Float);
    SCRIPT_FIELD(m_Double);
    SCRIPT_FIELD(m_Long);
    SCRIPT_FIELD(m_Calls);
    SCRIPT_METHOD(TakeInt);
    SCRIPT_METHOD(TakeFloat);
    SCRIPT_METHOD(TakeDouble);
    SCRIPT_METHOD(TakeLong);
    SCRIPT_METHOD(TakeComponent);
    SCRIPT_METHOD(NoArguments);
    SCRIPT_METHOD(Fail);
    SCRIPT_METHOD(StaticTwice);
}

SCRIPT_MEMBERS(ManagerDerivedReceiver) {}

SCRIPT_MEMBERS(ManagerSingleBase)
{
    // Only the base is marked. The derived class and the plain one register nothing, which gives
    // the attribute queries their three cases.
    builder.Attribute<RevazErevav::DisallowMultipleComponent>();
}

SCRIPT_MEMBERS(ManagerSingleDerived) {}
SCRIPT_MEMBERS(ManagerPlainBehaviour) {}

namespace
{
namespace SR = ScriptRuntime;

class EngineAssemblyTest : public testing::Test
{
protected:
    // The runtime is started once before the first test, since boxing and object creation need it.
    static void SetUpTestSuite() { SR::Start(kScriptingRootDomainName); }

    template <class T>
    static ScriptObject* Box(T value)
    {
        return SR::BoxValue(ScriptClassOf<T>(), &value);
    }

    static System::Type* TypeOf(ScriptClass* klass)
    {
        return static_cast<System::Type*>(SR::TypeGetSystemType(SR::ClassGetType(klass)));
    }

    // Calls the helper through the runtime, as the engine does: the result, and the class
    // name of what it threw in `thrown` ("" when nothing).
    static ScriptObject* Call(const char* methodName, void** arguments, std::string& thrown)
    {
        ScriptClass* klass = ScriptClassOf<SetupCoroutine>();
        ScriptMethod* method = nullptr;
        // The helper is looked up by name alone, without its parameters. The name must exist,
        // because the method found is passed to Invoke as it is.
        for (int i = 0; i < SR::ClassGetMethodCount(klass); ++i)
            if (std::string(SR::MethodGetName(SR::ClassGetMethod(klass, i))) == methodName)
                method = SR::ClassGetMethod(klass, i);
        ScriptObject* exception = nullptr;
        // The instance is null because the helpers are static. An exception comes back through the
        // last argument instead of leaving the call.
        ScriptObject* result = SR::Invoke(method, nullptr, arguments, &exception);
        thrown = exception != nullptr ? SR::ClassGetName(SR::ObjectGetClass(exception)) : "";
        return result;
    }

    static std::string InvokeMember(ScriptObject* target, const char* name, ScriptObject* variable)
    {
        // Objects go into the array as the pointers themselves, in the helper's parameter order:
        // target, method name, argument.
        void* arguments[3] = {target, SR::StringNewUTF8(name), variable};
        std::string thrown;
        Call("InvokeMember", arguments, thrown);
        return thrown;
    }
};
}

TEST_F(EngineAssemblyTest, InvokeMemberConvertsTheArgumentTheWayReflectionDoes)
{
    // Created as the derived class but viewed through the base, so the fields can be read while
    // the call by name starts at the derived one.
    auto* receiver = static_cast<ManagerReceiver*>(SR::ObjectNew(ScriptClassOf<ManagerDerivedReceiver>()));
    struct Case
    {
        const char* method;
        ScriptObject* argument;
        const char* thrown;
    };
    // Widening is accepted: int to float, float to double, byte to long. Other numeric conversions
    // raise by type, not by value, so a long or an unsigned 1 is refused for an int although it
    // would fit. A method that exists but is called without its argument, or is static, counts as
    // missing, and an exception raised inside the method comes out under its own class.
    const Case cases[] = {
        {"TakeInt", Box<int32_t>(7), ""},
        {"TakeFloat", Box<int32_t>(3), ""},
        {"TakeDouble", Box<float>(2.5f), ""},
        {"TakeLong", Box<uint8_t>(200), ""},
        {"TakeInt", Box<double>(2.7), "ArgumentException"},
        {"TakeInt", Box<int64_t>(1), "ArgumentException"},
        {"TakeInt", Box<uint32_t>(1), "ArgumentException"},
        {"TakeComponent", SR::ObjectNew(ScriptClassOf<RevazErevav::Transform>()), ""},
        {"TakeComponent", receiver, "ArgumentException"},
        {"NoArguments", nullptr, ""},
        {"TakeInt", nullptr, "MissingMethodException"},
        {"Nowhere", Box<int32_t>(1), "MissingMethodException"},
        {"StaticTwice", Box<int32_t>(1), "MissingMethodException"},
        {"Fail", nullptr, "InvalidOperationException"},
    };
    // The method name is added to the message because several cases expect the same exception.
    for (const Case& c : cases)
        EXPECT_EQ(InvokeMember(receiver, c.method, c.argument), c.thrown) << c.method;
    // Still 7 from the first case: the refused TakeInt calls left the field alone.
    EXPECT_EQ(receiver->m_Int, 7);
    EXPECT_EQ(receiver->m_Float, 3.0f);
    EXPECT_EQ(receiver->m_Double, 2.5);
    // The byte 200 arrives as 200 and not as -56, so it was widened as unsigned.
    EXPECT_EQ(receiver->m_Long, 200);
    // One call with the transform and one to NoArguments; the receiver passed as a component was
    // refused before the method ran.
    EXPECT_EQ(receiver->m_Calls, 2);
    EXPECT_EQ(InvokeMember(nullptr, "TakeInt", Box<int32_t>(1)), "NullReferenceException");
}

TEST_F(EngineAssemblyTest, InvokeStaticCallsAClassMethodAndReturnsItsResult)
{
    std::string thrown;
    // The boxed 16-bit 21 is widened to the int parameter, and 21 * 2 = 42 comes back boxed.
    void* arguments[3] = {TypeOf(ScriptClassOf<ManagerReceiver>()), SR::StringNewUTF8("StaticTwice"), Box<int16_t>(21)};
    ScriptObject* result = Call("InvokeStatic", arguments, thrown);
    EXPECT_EQ(thrown, "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(SR::ObjectUnbox(result)), 42);

    // The reverse of the StaticTwice case above: an instance method is missing for the static
    // helper.
    void* instanceMethod[3] = {TypeOf(ScriptClassOf<ManagerReceiver>()), SR::StringNewUTF8("TakeInt"), Box<int32_t>(1)};
    Call("InvokeStatic", instanceMethod, thrown);
    EXPECT_EQ(thrown, "MissingMethodException");

    // Without a class there is nothing to search, so a null reference is raised instead of a
    // missing method.
    void* noClass[3] = {nullptr, SR::StringNewUTF8("StaticTwice"), Box<int16_t>(21)};
    Call("InvokeStatic", noClass, thrown);
    EXPECT_EQ(thrown, "NullReferenceException");
}

TEST_F(EngineAssemblyTest, AttributeHelperFindsTheMostBasicSingleInclusionClass)
{
    System::Type* base = TypeOf(ScriptClassOf<ManagerSingleBase>());
    // The query starts at the derived class and returns the class that carries the attribute, not
    // the one asked about.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(
                  TypeOf(ScriptClassOf<ManagerSingleDerived>())),
              base);
    // A class that is marked itself is its own answer.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(base), base);
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(
                  TypeOf(ScriptClassOf<ManagerPlainBehaviour>())),
              nullptr);
    // Null in gives null out, without an exception.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr), nullptr);
    // The base carries a different attribute, so it requires no components and the answer is null.
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(base), nullptr);
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(base));
}
