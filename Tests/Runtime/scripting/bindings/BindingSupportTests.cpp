// The conversions every binding shares: a script object to its engine object (never bound,
// destroyed, of another class), the OrThrow forms, the component's game object rule, m_Ptr
// handles, type arguments and string arguments.
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{
class BindingSupportTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        BridgeTests::SetUpScripting();
    }

    // A script object of the class of `object`'s wrapper, holding the given link.
    static ScriptObject* LinkedLike(Object& object, InstanceID instanceID, void* cachedPtr)
    {
        ScriptObject* script = ScriptingObjectNew(ScriptingObjectGetClass(GetScriptingWrapper(&object)));
        SetScriptingObjectInstanceID(script, instanceID);
        SetScriptingObjectCachedPtr(script, cachedPtr);
        return script;
    }
};
}

TEST_F(BindingSupportTest, ConversionsFollowTheIdThenPointerThenLookupRule)
{
    GameObject& gameObject = Track(CreateGameObjectWithTransform("converted"));
    Transform* transform = gameObject.QueryComponent<Transform>();
    ScriptObject* wrapper = GetScriptingWrapper(&gameObject);

    EXPECT_EQ(ScriptingObjectToGameObject(wrapper), &gameObject);
    EXPECT_EQ(ScriptingObjectToObject(wrapper), &gameObject);
    EXPECT_EQ(ScriptingObjectToGameObject(nullptr), nullptr);
    // Never bound: null whatever the pointer holds.
    EXPECT_EQ(ScriptingObjectToGameObject(LinkedLike(gameObject, 0, &gameObject)), nullptr);
    // Pointer cleared: only a file can give the object back, and run-time ids name no file.
    EXPECT_EQ(ScriptingObjectToGameObject(LinkedLike(gameObject, gameObject.GetInstanceID(), nullptr)), nullptr);
    // A script object of another class is not taken for this one.
    EXPECT_EQ(ScriptingObjectToComponent(wrapper), nullptr);
    EXPECT_EQ(ScriptingObjectToTransform(GetScriptingWrapper(transform)), transform);
    EXPECT_EQ(ScriptingObjectToComponent(GetScriptingWrapper(transform)), transform);
    // An id that names nothing.
    EXPECT_EQ(ScriptingObjectToObject(LinkedLike(gameObject, 0x7ffffff0, nullptr)), nullptr);

    EXPECT_EQ(ScriptingObjectToInstanceID(wrapper), gameObject.GetInstanceID());
    EXPECT_EQ(ScriptingObjectToInstanceID(nullptr), 0);
}

TEST_F(BindingSupportTest, RaisingFormsUseTheirFixedTexts)
{
    GameObject& gameObject = Track(CreateGameObjectWithTransform("raising"));
    ScriptingClassPtr coroutineClass = ScriptingFindEngineClass("Coroutine");
    const int32_t pointerOffset = ScriptingEngineFieldOffset("Coroutine", "m_Ptr");
    const struct
    {
        const char* what;
        std::function<void()> call;
        const char* raised;
    } cases[] = {
        {"null object", [] { ScriptingObjectToGameObjectOrThrow(nullptr); }, "System.NullReferenceException: "},
        {"never bound", [&] { ScriptingObjectToObjectOrThrow(LinkedLike(gameObject, 0, &gameObject)); },
         "System.NullReferenceException: "},
        {"other class", [&] { ScriptingObjectToBehaviourOrThrow(GetScriptingWrapper(&gameObject)); },
         "System.NullReferenceException: "},
        {"zero m_Ptr", [&] { ScriptingRawPointerOrThrow(ScriptingObjectNew(coroutineClass), pointerOffset); },
         "System.NullReferenceException: GetRef"},
        {"null handle", [&] { ScriptingRawPointerOrThrow(nullptr, pointerOffset); },
         "System.NullReferenceException: GetRef"},
        {"null type", [] { ScriptingClassFromTypeOrThrow(nullptr); }, "System.ArgumentException: Type cannot be null."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatchScriptException(c.call).ToString(), c.raised) << c.what;

    Object* loose = CreateObjectOfClass(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(CatchScriptException([&] { GetGameObjectOrThrow(*static_cast<Component*>(loose)); }).ToString(),
              "RevazErevav.DarevException: The component is not attached to any game object!");
    DestroySingleObject(loose);
}

TEST_F(BindingSupportTest, StringArgumentsAndResults)
{
    EXPECT_TRUE(ScriptingStringArg(nullptr).IsNull());
    EXPECT_EQ(ScriptingStringArg(nullptr).ToUTF8(), ScriptingStringArg(ScriptingStringNewUTF8("")).ToUTF8());
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNewUTF8("ab\0cd")), "ab");
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNewWithLength("ab\0cd", 5)), std::string("ab\0cd", 5));
}
