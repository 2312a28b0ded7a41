// The script side of Object, Component and GameObject over the running engine: script code
// makes, finds, messages, copies and destroys game objects through its own classes, and every
// internal call the script side declares is bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/CoreTestClasses.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Component;
using RevazErevav::GameObject;
using RevazErevav::Object;

template <class T>
System::Type* TypeOf()
{
    // Goes from the class to its runtime type and on to the System.Type object, which is what
    // AddComponent and GetComponent take.
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<T>())));
}

::GameObject& EngineGameObject(GameObject* gameObject)
{
    // Leads from the script object to the engine object behind it. The result is dereferenced at
    // once, so the game object must not be null or already destroyed; TearDown checks that first.
    return *static_cast<::GameObject*>(GetScriptingObjectCachedPtr(gameObject));
}

ScriptObject* BoxedInt(int32_t value)
{
    // Boxing reads the value through its address, which the parameter provides even when the
    // caller passes a literal.
    return ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &value);
}

// "Hero" (tag Player) with a CoreProbe and a disabled TestMover; its child "Sword" with a
// TestMover. Destroyed again by the fixture.
class CoreSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // MakeScene sets the tag "Player", so the default tags have to be in place before it runs.
        TagManager::ResetDefaults();
        // The scene is built inside RaisedBy, so a script exception fails this assertion with its
        // text instead of leaving SetUp.
        ASSERT_EQ(RaisedBy([&] { MakeScene(); }), "");
    }

    void MakeScene()
    {
        // The log is a global shared by the tests, so entries from an earlier one are dropped
        // here.
        Tests::g_CoreMessageLog.clear();
        hero = ScriptNew<GameObject>(Text("Hero"));
        hero->set_tag(Text("Player"));
        // The probe is added before the mover, and the expected message logs rely on that order.
        probe = static_cast<Tests::CoreProbe*>(hero->AddComponent(TypeOf<Tests::CoreProbe>()));
        heroMover = static_cast<Tests::TestMover*>(hero->AddComponent(TypeOf<Tests::TestMover>()));
        // The mover is disabled through its engine object, after AddComponent has made it.
        static_cast<Behaviour*>(GetScriptingObjectCachedPtr(heroMover))->SetEnabled(false);

        sword = ScriptNew<GameObject>(Text("Sword"));
        swordMover = static_cast<Tests::TestMover*>(sword->AddComponent(TypeOf<Tests::TestMover>()));
        // The parent is set on the engine's transforms. The path "Hero/Sword" and the broadcast
        // and upwards tests depend on this link.
        EngineGameObject(sword).QueryComponent<Transform>()->SetParent(
            EngineGameObject(hero).QueryComponent<Transform>());
    }

    void TearDown() override
    {
        // op_Implicit is false both for a pointer still null after a failed SetUp and for a game
        // object a test has already destroyed, so neither reaches EngineGameObject.
        for (GameObject* gameObject : {sword, hero})
            if (Object::op_Implicit(gameObject))
                DestroyObjectImmediate(&EngineGameObject(gameObject), false);
    }

    // Members are constructed in this order before SetUp and destroyed in reverse after TearDown,
    // so the clock and both managers exist for as long as the scene does.
    ManualClock clock;
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> delayedCalls{kDelayedCallManagerSlot};
    // These stay null until MakeScene fills them; TearDown relies on that when the scene was built
    // only in part.
    GameObject* hero = nullptr;
    GameObject* sword = nullptr;
    Tests::CoreProbe* probe = nullptr;
    Tests::TestMover* heroMover = nullptr;
    Tests::TestMover* swordMover = nullptr;
};
}

// Every internal call the program declares is registered once the engine started, and what its
// lookup name resolves to is the function bound to that very declaration.
TEST(ScriptSideInternalCallsTest, EveryDeclaredCallIsBoundToItsDeclaration)
{
    const std::vector<ScriptRuntime::DeclaredInternalCall>& declared = ScriptRuntime::GetDeclaredInternalCalls();
    // With an empty list the loop would check nothing and the test would pass, so that case fails
    // here.
    ASSERT_FALSE(declared.empty());
    // Names are collected instead of failing at the first one, so a single run lists all the calls
    // concerned.
    std::vector<std::string> unbound;
    std::vector<std::string> boundElsewhere;
    for (const ScriptRuntime::DeclaredInternalCall& call : declared)
    {
        // A name that resolves to nothing counts as unbound only. The identity is compared for
        // names that do resolve, which catches two declarations mixed up under one name.
        if (ScriptRuntime::ResolveInternalCall(call.lookupName) == nullptr)
            unbound.push_back(call.lookupName);
        else if (ScriptRuntime::ResolveInternalCallDeclaration(call.lookupName) != call.identity)
            boundElsewhere.push_back(call.lookupName);
    }
    EXPECT_EQ(unbound, std::vector<std::string>());
    EXPECT_EQ(boundElsewhere, std::vector<std::string>());
}

TEST_F(CoreSceneTest, FindsNamesAndTags)
{
    ASSERT_NE(probe, nullptr);
    // The slash walks from parent to child, so the sword is found by its place under the hero.
    GameObject* found = GameObject::Find(Text("Hero/Sword"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(UTF8(found->get_name()), "Sword");
    EXPECT_TRUE(Object::op_Equality(found, sword));
    EXPECT_TRUE(hero->CompareTag(Text("Player")));
    EXPECT_EQ(RaisedBy([&] { hero->CompareTag(Text("Nobody")); }),
              "RevazErevav.DarevException: Tag: Nobody is not defined!");

    EXPECT_EQ(UTF8(hero->ToString()), "Hero (RevazErevav.GameObject)");
    // The component prints the name of its game object, followed by its own class in parentheses.
    EXPECT_EQ(UTF8(probe->ToString()), "Hero (Tests.CoreProbe)");
    EXPECT_TRUE(Object::op_Equality(probe->get_gameObject(), hero));
}

TEST_F(CoreSceneTest, MessagesReachDisabledReceiversInTreeOrder)
{
    // SendMessage stays on the hero's own components, so the sword's mover is missing from the
    // log.
    hero->SendMessage(Text("OnHit"), BoxedInt(5), RevazErevav::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(heroMover->lastHit, 5);
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Hero:probe", "Hero:mover"}));

    Tests::g_CoreMessageLog.clear();
    // Each call sends a different number, so lastHit tells them apart: the sword's mover gets 6
    // here and 7 from the upwards message below.
    hero->BroadcastMessage(Text("OnHit"), BoxedInt(6), RevazErevav::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Hero:probe", "Hero:mover", "Sword:mover"}));

    Tests::g_CoreMessageLog.clear();
    sword->SendMessageUpwards(Text("OnHit"), BoxedInt(7), RevazErevav::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Sword:mover", "Hero:probe", "Hero:mover"}));
    EXPECT_EQ(swordMover->lastHit, 7);

    // A message nobody receives is dropped without a word, whatever the options ask.
    {
        // The block ends this capture before the next one starts further down.
        ConsoleCapture quiet;
        hero->SendMessage(Text("Missing"), nullptr, RevazErevav::SendMessageOptions::RequireReceiver);
        // The same holds when the message is sent through a component instead of the game object.
        heroMover->SendMessage(Text("Missing"), BoxedInt(1), RevazErevav::SendMessageOptions::RequireReceiver);
        sword->SendMessageUpwards(Text("Missing"), nullptr, RevazErevav::SendMessageOptions::RequireReceiver);
        hero->BroadcastMessage(Text("Missing"), nullptr, RevazErevav::SendMessageOptions::RequireReceiver);
        EXPECT_EQ(quiet.Text(), "");
    }

    // A receiver whose method takes two arguments is reported and skipped.
    Tests::g_CoreMessageLog.clear();
    // The sword now holds a one-argument and a two-argument OnHit. One message has to report the
    // second and still reach the first.
    sword->AddComponent(TypeOf<Tests::TestMover2>());
    ConsoleCapture console;
    // DontRequireReceiver does not silence the report about the wrong number of parameters.
    sword->SendMessage(Text("OnHit"), BoxedInt(1), RevazErevav::SendMessageOptions::DontRequireReceiver);
    EXPECT_NE(console.Text().find("Failed to call function OnHit of class TestMover2\n"
                                  "Calling function OnHit with 1 parameter but the function requires 2."),
              std::string::npos)
        << console.Text();
    // "mover2" is absent, so the two-argument method was never entered.
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Sword:mover"}));
}

TEST_F(CoreSceneTest, DestroyedGameObjectsLiveUntilTheDelayedPassThenEqualNull)
{
    GameObject* spawned = ScriptNew<GameObject>(Text("Spawned"));
    const int32_t id = spawned->GetInstanceID();
    // An object made at run time, not loaded from a file, is expected to have a negative ID.
    EXPECT_LT(id, 0);
    // Destroy only queues the object, so it still counts as alive on the next line.
    Object::Destroy(spawned);
    EXPECT_TRUE(Object::op_Implicit(spawned));

    // This runs the queued destruction; both flags are passed so that the pass covers calls queued
    // for either kind of frame.
    delayedCalls->Update(kRunFixedFrameRate | kRunDynamicFrameRate);
    EXPECT_FALSE(Object::op_Implicit(spawned));
    // The pointer itself is not null, but script equality looks at the engine object and so treats
    // it as null.
    EXPECT_TRUE(Object::op_Equality(spawned, nullptr));
    EXPECT_TRUE(spawned->Equals(nullptr));
    // The ID outlives the engine object, while get_name needs that object and raises.
    EXPECT_EQ(spawned->GetInstanceID(), id);
    EXPECT_EQ(RaisedBy([&] { spawned->get_name(); }), "System.NullReferenceException: ");
    EXPECT_EQ(UTF8(spawned->ToString()), "null");
}

TEST_F(CoreSceneTest, InstantiationAndComponentRulesRaiseTheirExceptions)
{
    EXPECT_EQ(RaisedBy([] { Object::Instantiate(nullptr); }),
              "System.ArgumentException: The thing you want to instantiate is null.");
    auto* copy = static_cast<GameObject*>(Object::Instantiate(hero));
    ASSERT_NE(copy, nullptr);
    // The copy takes the original's name with "(Clone)" added.
    EXPECT_EQ(UTF8(copy->get_name()), "Hero(Clone)");
    // The fixture does not know the copy, so the test destroys it itself.
    DestroyObjectImmediate(&EngineGameObject(copy), false);

    // A null type raises, whereas the unknown class name below is only reported on the console and
    // gives null.
    EXPECT_EQ(RaisedBy([&] { hero->GetComponent(static_cast<System::Type*>(nullptr)); }),
              "System.ArgumentException: Type cannot be null.");
    ConsoleCapture console;
    EXPECT_EQ(hero->AddComponent(Text("Nothing")), nullptr);
    EXPECT_NE(console.Text().find("Can't add component because class 'Nothing' doesn't exist!"), std::string::npos);

    // The search finds the mover although it is disabled, and asking through the probe searches
    // the same game object.
    EXPECT_TRUE(Object::op_Equality(hero->GetComponent(TypeOf<Tests::TestMover>()), heroMover));
    EXPECT_TRUE(Object::op_Equality(probe->GetComponent(TypeOf<Tests::TestMover>()), heroMover));
    // The hero has no camera. op_Implicit covers a null pointer as well as a script object with no
    // engine object behind it.
    EXPECT_FALSE(Object::op_Implicit(hero->get_camera()));
}

TEST_F(CoreSceneTest, ConstructingWithComponentsAddsThemInOrderAndANullListRaisesAfterTheGameObject)
{
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(2);
    (*types)[0] = TypeOf<Tests::TestMover>();
    (*types)[1] = TypeOf<Tests::CoreProbe>();
    auto* crate = ScriptNew<GameObject>(Text("Crate"), types);
    std::vector<std::string> classes;
    ::GameObject& engineCrate = EngineGameObject(crate);
    // The components are read from the engine side, whose index order is the order in which they
    // were added.
    for (int i = 0; i < engineCrate.GetComponentCount(); ++i)
    {
        ::Component* component = engineCrate.GetComponentAtIndex(i);
        // Script components share one engine class, so their script class name is taken instead;
        // otherwise the mover and the probe would look alike.
        classes.push_back(component->IsDerivedFromClass(::ScriptBehaviour::kClassID)
                              ? static_cast<::ScriptBehaviour*>(component)->GetScriptClassName()
                              : std::string(component->GetClassName()));
    }
    // The transform is there before the listed types, which follow in array order.
    EXPECT_EQ(classes, (std::vector<std::string>{"Transform", "TestMover", "CoreProbe"}));
    DestroyObjectImmediate(&engineCrate, false);

    // rfind from position 0 returns 0 only if the text starts with the class name, so the
    // exception's message is left open.
    EXPECT_EQ(RaisedBy([] { ScriptNew<GameObject>(Text("Named"), static_cast<ScriptArrayOf<System::Type*>*>(nullptr)); })
                  .rfind("System.NullReferenceException", 0),
              0u);
    // The constructor raised and returned no pointer, so the game object it left behind has to be
    // looked up by name before it can be destroyed.
    GameObject* found = GameObject::Find(Text("Named"));
    ASSERT_TRUE(Object::op_Implicit(found)) << "the game object exists before the list is read";
    DestroyObjectImmediate(&EngineGameObject(found), false);
}

TEST_F(CoreSceneTest, SearchesInChildrenAndParentsSkipInactiveGameObjects)
{
    // The search starts on the game object itself, so the hero's own mover wins over the sword's,
    // disabled or not. The upward search begins the same way.
    EXPECT_TRUE(Object::op_Equality(hero->GetComponentInChildren(TypeOf<Tests::TestMover>()), heroMover));
    EXPECT_TRUE(Object::op_Equality(sword->GetComponentInParent(TypeOf<Tests::CoreProbe>()), probe));
    EXPECT_TRUE(Object::op_Equality(swordMover->GetComponentInParent(TypeOf<Tests::TestMover>()), swordMover));
    // The only probe is on the hero, above the sword, and a search in children does not look up.
    EXPECT_FALSE(Object::op_Implicit(sword->GetComponentInChildren(TypeOf<Tests::CoreProbe>())));

    // An inactive game object finds nothing on itself, and its inactive children nothing
    // either; an inactive ancestor is skipped on the way up.
    hero->SetActive(false);
    EXPECT_FALSE(Object::op_Implicit(hero->GetComponentInChildren(TypeOf<Tests::TestMover>())));
    hero->SetActive(true);
    GameObject* middle = ScriptNew<GameObject>(Text("Middle"));
    EngineGameObject(middle).QueryComponent<Transform>()->SetParent(EngineGameObject(hero).QueryComponent<Transform>());
    // The chain is now Hero, Middle, Sword with a probe on each of the first two, so the nearest
    // one is expected while Middle is active and the hero's afterwards.
    EngineGameObject(sword).QueryComponent<Transform>()->SetParent(EngineGameObject(middle).QueryComponent<Transform>());
    Component* middleProbe = middle->AddComponent(TypeOf<Tests::CoreProbe>());
    EXPECT_TRUE(Object::op_Equality(sword->GetComponentInParent(TypeOf<Tests::CoreProbe>()), middleProbe));
    middle->SetActive(false);
    EXPECT_TRUE(Object::op_Equality(sword->GetComponentInParent(TypeOf<Tests::CoreProbe>()), probe));
}

TEST(LooseComponentTest, GameObjectIsNullButTransformRaises)
{
    // A transform made directly from its class has no game object, a state that AddComponent does
    // not produce.
    Object* loose = static_cast<Object*>(
        GetScriptingWrapper(CreateObjectOfClass(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    ASSERT_NE(loose, nullptr);
    auto* component = static_cast<Component*>(loose);
    // get_gameObject answers null here, while the calls below need the game object and raise.
    EXPECT_EQ(component->get_gameObject(), nullptr);
    EXPECT_EQ(RaisedBy([&] { component->get_transform(); }),
              "RevazErevav.DarevException: The component is not attached to any game object!");
    EXPECT_EQ(RaisedBy([&] { component->set_tag(Text("Player")); }),
              "RevazErevav.DarevException: The component is not attached to any game object!");
    // No game object owns the transform, so it is destroyed on its own.
    DestroySingleObject(static_cast<::Object*>(GetScriptingObjectCachedPtr(loose)));
}

TEST(UnboundObjectTest, AScriptMadeObjectIsNullWithIdZero)
{
    // ObjectNew makes only the script object. No engine object is bound to it, so it equals null
    // like a destroyed one, but its ID is 0 instead of a kept one.
    auto* unbound = static_cast<Object*>(ScriptRuntime::ObjectNew(ScriptClassOf<Object>()));
    EXPECT_TRUE(Object::op_Equality(unbound, nullptr));
    EXPECT_EQ(unbound->GetInstanceID(), 0);
    EXPECT_FALSE(RevazErevav::ObjectRef<Object>(unbound));
    EXPECT_EQ(RaisedBy([&] { unbound->get_name(); }), "System.NullReferenceException: ");
}
}
