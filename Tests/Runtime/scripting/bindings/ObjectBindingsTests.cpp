// The internal calls of RevazErevav.Object, GameObject and Component, called the way script
// code calls them: through call sites resolved by name.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "Platform/ScriptRuntime/InternalCalls/ComponentCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GameObjectCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ObjectCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/ObjectBindings.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
using RevazErevav::Quaternion;
using RevazErevav::Vector3;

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
        // Puts the tag table in a known state, so the numbers expected below, such as 6 for
        // "Player", do not depend on tests that ran earlier.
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
        // The wrapper is taken while the game object is alive, as it is looked up through the
        // engine object.
        ScriptObject* wrapper = GetScriptingWrapper(doomed);
        // Each round takes the component at index 0 off the game object and then destroys it, so
        // the count falls until the loop ends. The pointer is read before the removal, because
        // afterwards index 0 no longer refers to that component.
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
    // The script object comes first and has no engine object yet; the call creates the game object
    // and links it to the `self` it was given.
    ScriptObject* self = ScriptRuntime::ObjectNew(ScriptingFindClass("", "RevazErevav", "GameObject"));
    RevazErevav::CallEngine<InternalCalls::GameObject::Internal_CreateGameObject>(self, Text("Hero"));
    auto* gameObject = static_cast<GameObject*>(GetScriptingObjectCachedPtr(self));
    ASSERT_NE(gameObject, nullptr);
    Track(gameObject);
    EXPECT_STREQ(gameObject->GetName(), "Hero");
    EXPECT_NE(gameObject->GetTransformComponent(), nullptr);
    EXPECT_TRUE(gameObject->IsActive());
    // The link is checked in both directions: the engine object leads back to the same script
    // object, and the script object holds the engine object's id as well as its pointer.
    EXPECT_EQ(GetScriptingWrapper(gameObject), self);
    EXPECT_EQ(GetScriptingObjectInstanceID(self), gameObject->GetInstanceID());

    ScriptObject* unnamed = ScriptRuntime::ObjectNew(ScriptingFindClass("", "RevazErevav", "GameObject"));
    // A null name is accepted and gives the default name instead of raising.
    RevazErevav::CallEngine<InternalCalls::GameObject::Internal_CreateGameObject>(unnamed, nullptr);
    auto* defaultNamed = static_cast<GameObject*>(GetScriptingObjectCachedPtr(unnamed));
    ASSERT_NE(defaultNamed, nullptr);
    Track(defaultNamed);
    EXPECT_STREQ(defaultNamed->GetName(), "New Game Object");
}

TEST_F(ObjectBindingsTest, ActivationLayerAndTag)
{
    GameObject& gameObject = MakeWithTransform("target");
    ScriptObject* self = GetScriptingWrapper(&gameObject);
    // IsSelfActive reads the object's own flag, which is what SetActive changes.
    RevazErevav::CallEngine<InternalCalls::GameObject::SetActive>(self, false);
    EXPECT_FALSE(gameObject.IsSelfActive());
    RevazErevav::CallEngine<InternalCalls::GameObject::SetActive>(self, true);
    EXPECT_TRUE(gameObject.IsSelfActive());

    RevazErevav::CallEngine<InternalCalls::GameObject::set_layer>(self, 9);
    EXPECT_EQ(gameObject.GetLayer(), 9u);
    // 32 is the first value past the range 0 to 31. The call logs the error and returns without
    // raising, and the layer keeps the 9 set before.
    RevazErevav::CallEngine<InternalCalls::GameObject::set_layer>(self, 32);
    EXPECT_EQ(gameObject.GetLayer(), 9u);
    EXPECT_TRUE(Logged("The layer needs to be in the range [0...31]"));

    RevazErevav::CallEngine<InternalCalls::GameObject::set_tag>(self, Text("Player"));
    EXPECT_EQ(gameObject.GetTag(), 6u);
    // Setting the tag through a component changes the game object it belongs to: the tag goes from
    // 6 to 2 although `self` is not passed.
    RevazErevav::CallEngine<InternalCalls::Component::set_tag>(GetScriptingWrapper(gameObject.GetTransformComponent()), Text("Finish"));
    EXPECT_EQ(gameObject.GetTag(), 2u);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::GameObject::set_tag>(self, Text("Nobody")); }),
              "RevazErevav.DarevException: Tag: Nobody is not defined!");
    // The unknown name raised before anything was stored, so the tag is still the 2 set through
    // the component.
    EXPECT_EQ(gameObject.GetTag(), 2u);
}

TEST_F(ObjectBindingsTest, CallsOnMissingObjectsRaiseNullReference)
{
    ScriptObject* dead = DeadWrapper();
    // The exception carries no message, so the text ends right after the colon and space. Null and
    // destroyed objects are expected to give the same text.
    const std::string kNullReference = "System.NullReferenceException: ";
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::GameObject::SetActive>(dead, true); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::GameObject::set_layer>(nullptr, 1); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::GameObject::set_tag>(dead, Text("Player")); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::Object::Internal_CloneSingle>(nullptr); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::Object::Internal_CloneSingle>(dead); }), kNullReference);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::Object::INTERNAL_CALL_Internal_InstantiateSingle>(dead, Vector3{}, Quaternion{0, 0, 0, 1}); }), kNullReference);

    // A game object's wrapper is not a component.
    GameObject& gameObject = MakeWithTransform("not a component");
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::Component::set_tag>(GetScriptingWrapper(&gameObject), Text("Player")); }),
              kNullReference);

    // A component that belongs to no game object has no tag to set: an engine rule, not a
    // missing object.
    Object* loose = CreateObjectOfClass(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(RaisedMessage([&] { RevazErevav::CallEngine<InternalCalls::Component::set_tag>(GetScriptingWrapper(loose), Text("Player")); }),
              "RevazErevav.DarevException: The component is not attached to any game object!");
    // This component was made directly and belongs to no game object, so the test destroys it
    // itself.
    DestroySingleObject(loose);
}

TEST_F(ObjectBindingsTest, CompareSeesDestroyedObjectsAsNull)
{
    GameObject& gameObject = MakeWithTransform("compared");
    ScriptObject* live = GetScriptingWrapper(&gameObject);
    ScriptObject* dead = DeadWrapper();
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Object::CompareBaseObjectsInternal>(live, live));
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Object::CompareBaseObjectsInternal>(live, nullptr));
    // The destroyed object's wrapper is itself a non-null script object, yet it compares equal to
    // null. That is why the comparison has to look at the engine object and not just at the two
    // script references.
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Object::CompareBaseObjectsInternal>(dead, nullptr));
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Object::CompareBaseObjectsInternal>(live, dead));
}

TEST_F(ObjectBindingsTest, CloneAndInstantiateReturnTheCopysScriptObject)
{
    GameObject& original = MakeWithTransform("Hero");
    ScriptObject* source = GetScriptingWrapper(&original);

    // The call returns the copy's script object, and the engine object is then reached through its
    // cached pointer, as script code's later calls would need it to be.
    ScriptObject* clone = RevazErevav::CallEngine<InternalCalls::Object::Internal_CloneSingle>(source);
    auto* cloned = static_cast<GameObject*>(GetScriptingObjectCachedPtr(clone));
    ASSERT_NE(cloned, nullptr);
    Track(cloned);
    EXPECT_NE(cloned, &original);
    EXPECT_STREQ(cloned->GetName(), "Hero(Clone)");
    // The copy's script object has the same script class as the source's.
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(clone), ScriptRuntime::ObjectGetClass(source));

    // The quaternion 0, 0, 0, 1 is the identity rotation, so this placement moves the copy to 1,
    // 2, 3 without turning it.
    ScriptObject* placed = RevazErevav::CallEngine<InternalCalls::Object::INTERNAL_CALL_Internal_InstantiateSingle>(source, Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1});
    auto* instantiated = static_cast<GameObject*>(GetScriptingObjectCachedPtr(placed));
    ASSERT_NE(instantiated, nullptr);
    Track(instantiated);
    auto* transform = static_cast<Transform*>(instantiated->GetTransformComponent());
    EXPECT_EQ(transform->GetPosition(), Vector3f(1, 2, 3));

    // A placement that is not finite makes nothing, and says so.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Each row spoils one argument and keeps the other valid, so the position and the rotation are
    // both shown to be checked: NaN in the first, infinity in the second.
    const struct
    {
        Vector3 position;
        Quaternion rotation;
    } refused[] = {{{nan, 0, 0}, {0, 0, 0, 1}}, {{0, 0, 0}, {0, infinity, 0, 1}}};
    for (const auto& placement : refused)
    {
        // Counting game objects before and after shows that a refused call leaves no copy behind,
        // which the null result alone would not prove.
        const int before = FindObjectsOfClassID(GameObject::kClassID, nullptr, false);
        // A new capture for each round keeps the first refusal's message from satisfying the check
        // of the second.
        ConsoleCapture console;
        EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Object::INTERNAL_CALL_Internal_InstantiateSingle>(
                      source, placement.position, placement.rotation),
                  nullptr);
        EXPECT_NE(console.Text().find("Object.Instantiate cannot place a copy of 'Hero'"), std::string::npos)
            << console.Text();
        EXPECT_EQ(FindObjectsOfClassID(GameObject::kClassID, nullptr, false), before);
    }
}
