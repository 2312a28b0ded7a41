// The internal calls of RevazErevav.Object, GameObject and Component, called the way script
// code calls them: through call sites resolved by name.
#include <gtest/gtest.h>

#include <functional>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/ObjectBindings.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{
using RevazErevav::Quaternion;
using RevazErevav::Vector3;

ScriptInternalCall<bool(ScriptObject*, ScriptObject*)> s_Compare(
    "RevazErevav.Object::CompareBaseObjectsInternal(RevazErevav.Object,RevazErevav.Object)");
ScriptInternalCall<ScriptObject*(ScriptObject*)> s_Clone(
    "RevazErevav.Object::Internal_CloneSingle(RevazErevav.Object)");
ScriptInternalCall<ScriptObject*(ScriptObject*, const Vector3&, const Quaternion&)> s_Instantiate(
    "RevazErevav.Object::INTERNAL_CALL_Internal_InstantiateSingle(RevazErevav.Object,RevazErevav.Vector3&,"
    "RevazErevav.Quaternion&)");
ScriptInternalCall<void(ScriptObject*, ScriptString*)> s_CreateGameObject(
    "RevazErevav.GameObject::Internal_CreateGameObject(RevazErevav.GameObject,System.String)");
ScriptInternalCall<void(ScriptObject*, bool)> s_SetActive("RevazErevav.GameObject::SetActive(System.Boolean)");
ScriptInternalCall<void(ScriptObject*, int32_t)> s_SetLayer("RevazErevav.GameObject::set_layer(System.Int32)");
ScriptInternalCall<void(ScriptObject*, ScriptString*)> s_SetTag("RevazErevav.GameObject::set_tag(System.String)");
ScriptInternalCall<void(ScriptObject*, ScriptString*)> s_SetComponentTag(
    "RevazErevav.Component::set_tag(System.String)");

// "Namespace.Name: message" of what the call raised.
std::string RaisedMessage(const std::function<void()>& call)
{
    return CatchScriptException(call).ToString();
}

class ObjectBindingsTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterObjectBindings();
        TagManager::ResetDefaults();
    }

    GameObject& MakeWithTransform(const char* name)
    {
        return Track(CreateGameObjectWithTransform(name));
    }

    // A game object wrapper whose game object is gone.
    ScriptObject* DeadWrapper()
    {
        GameObject* doomed = CreateGameObjectWithTransform("doomed");
        ScriptObject* wrapper = GetScriptingWrapper(doomed);
        while (doomed->GetComponentCount() > 0)
        {
            Component* component = doomed->GetComponentAtIndex(0);
            doomed->RemoveComponentAtIndex(0);
            DestroySingleObject(component);
        }
        DestroySingleObject(doomed);
        return wrapper;
    }

    static ScriptString* Text(const char* text) { return ScriptingStringNewUTF8(text); }
};
}

TEST_F(ObjectBindingsTest, CreateGameObjectBindsTheCallingScriptObject)
{
    ScriptObject* self = ScriptRuntime::ObjectNew(ScriptingFindClass("", "RevazErevav", "GameObject"));
    s_CreateGameObject(self, Text("Hero"));
    auto* gameObject = static_cast<GameObject*>(GetScriptingObjectCachedPtr(self));
    ASSERT_NE(gameObject, nullptr);
    Track(gameObject);
    EXPECT_STREQ(gameObject->GetName(), "Hero");
    EXPECT_NE(gameObject->GetTransformComponent(), nullptr);
    EXPECT_TRUE(gameObject->IsActive());
    EXPECT_EQ(GetScriptingWrapper(gameObject), self);
    EXPECT_EQ(GetScriptingObjectInstanceID(self), gameObject->GetInstanceID());

    ScriptObject* unnamed = ScriptRuntime::ObjectNew(ScriptingFindClass("", "RevazErevav", "GameObject"));
    s_CreateGameObject(unnamed, nullptr);
    auto* defaultNamed = static_cast<GameObject*>(GetScriptingObjectCachedPtr(unnamed));
    ASSERT_NE(defaultNamed, nullptr);
    Track(defaultNamed);
    EXPECT_STREQ(defaultNamed->GetName(), "New Game Object");
}

TEST_F(ObjectBindingsTest, ActivationLayerAndTag)
{
    GameObject& gameObject = MakeWithTransform("target");
    ScriptObject* self = GetScriptingWrapper(&gameObject);
    s_SetActive(self, false);
    EXPECT_FALSE(gameObject.IsSelfActive());
    s_SetActive(self, true);
    EXPECT_TRUE(gameObject.IsSelfActive());

    s_SetLayer(self, 9);
    EXPECT_EQ(gameObject.GetLayer(), 9u);
    s_SetLayer(self, 32);
    EXPECT_EQ(gameObject.GetLayer(), 9u);
    EXPECT_TRUE(Logged("The layer needs to be in the range [0...31]"));

    s_SetTag(self, Text("Player"));
    EXPECT_EQ(gameObject.GetTag(), 6u);
    s_SetComponentTag(GetScriptingWrapper(gameObject.GetTransformComponent()), Text("Finish"));
    EXPECT_EQ(gameObject.GetTag(), 2u);
    EXPECT_EQ(RaisedMessage([&] { s_SetTag(self, Text("Nobody")); }),
              "RevazErevav.DarevException: Tag: Nobody is not defined!");
    EXPECT_EQ(gameObject.GetTag(), 2u);
}

TEST_F(ObjectBindingsTest, CallsOnMissingObjectsRaiseNullReference)
{
    ScriptObject* dead = DeadWrapper();
    const std::string kNullReference = "System.NullReferenceException: ";
    EXPECT_EQ(RaisedMessage([&] { s_SetActive(dead, true); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { s_SetLayer(nullptr, 1); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { s_SetTag(dead, Text("Player")); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { s_Clone(nullptr); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { s_Clone(dead); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { s_Instantiate(dead, Vector3{}, Quaternion{0, 0, 0, 1}); }), kNullReference);

    // A game object's wrapper is not a component.
    GameObject& gameObject = MakeWithTransform("not a component");
    EXPECT_EQ(RaisedMessage([&] { s_SetComponentTag(GetScriptingWrapper(&gameObject), Text("Player")); }),
              kNullReference);

    // A component that belongs to no game object has no tag to set: an engine rule, not a
    // missing object.
    Object* loose = CreateObjectOfClass(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(RaisedMessage([&] { s_SetComponentTag(GetScriptingWrapper(loose), Text("Player")); }),
              "RevazErevav.DarevException: The component is not attached to any game object!");
    DestroySingleObject(loose);
}

TEST_F(ObjectBindingsTest, CompareSeesDestroyedObjectsAsNull)
{
    GameObject& gameObject = MakeWithTransform("compared");
    ScriptObject* live = GetScriptingWrapper(&gameObject);
    ScriptObject* dead = DeadWrapper();
    EXPECT_TRUE(s_Compare(live, live));
    EXPECT_FALSE(s_Compare(live, nullptr));
    EXPECT_TRUE(s_Compare(dead, nullptr));
    EXPECT_FALSE(s_Compare(live, dead));
}

TEST_F(ObjectBindingsTest, CloneAndInstantiateReturnTheCopysScriptObject)
{
    GameObject& original = MakeWithTransform("Hero");
    ScriptObject* source = GetScriptingWrapper(&original);

    ScriptObject* clone = s_Clone(source);
    auto* cloned = static_cast<GameObject*>(GetScriptingObjectCachedPtr(clone));
    ASSERT_NE(cloned, nullptr);
    Track(cloned);
    EXPECT_NE(cloned, &original);
    EXPECT_STREQ(cloned->GetName(), "Hero(Clone)");
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(clone), ScriptRuntime::ObjectGetClass(source));

    ScriptObject* placed = s_Instantiate(source, Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1});
    auto* instantiated = static_cast<GameObject*>(GetScriptingObjectCachedPtr(placed));
    ASSERT_NE(instantiated, nullptr);
    Track(instantiated);
    auto* transform = static_cast<Transform*>(instantiated->GetTransformComponent());
    EXPECT_EQ(transform->GetPosition(), Vector3f(1, 2, 3));
}
