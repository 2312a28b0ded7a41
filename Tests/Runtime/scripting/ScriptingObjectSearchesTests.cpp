// Components found by class name and loaded objects found by script type: which objects each
// search mode keeps, the order, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptableObjectCreation.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingObjectSearches.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Runtime/scripting/WrapperTestClasses.h"

using namespace BehaviourTests;

namespace
{
// The tests fill the scene with objects that differ in one property, run a search and compare the
// instance ids behind the returned wrappers. Found turns a result array into ids and checks their
// order on the way, and Holds looks for one object among them. Most checks ask only whether an
// object is present, so other loaded objects do not disturb them. Objects made without the
// fixture's helpers have their ids added to m_Made by hand.
class ScriptingObjectSearchesTest : public ScriptBehaviourTest
{
protected:
    ScriptingObjectPtr TypeOf(ScriptingClassPtr klass) { return ScriptingClassGetSystemType(klass); }
    // If the class came back null, its type would be null too, the search would refuse it and
    // Found would return an empty list. The EXPECT_TRUE checks beside each EXPECT_FALSE keep such
    // a result from passing.
    ScriptingObjectPtr EngineType(const char* name)
    {
        return TypeOf(GetScriptingManager().FindClass("RevazErevav", name));
    }

    // The instance ids behind the found wrappers, checking they come in ascending order.
    std::vector<InstanceID> Found(ScriptArray* array)
    {
        // A null array has length 0, so a refused search gives an empty list here and not a crash.
        std::vector<InstanceID> ids;
        for (int i = 0; i < GetScriptingArrayLength(array); ++i)
            ids.push_back(GetScriptingObjectInstanceID(GetScriptingArrayElement(array, i)));
        // This is an EXPECT because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        return ids;
    }

    // Ids are compared because the search returns script wrappers, whose addresses are not those
    // of the engine objects.
    static bool Holds(const std::vector<InstanceID>& ids, const Object& object)
    {
        return std::find(ids.begin(), ids.end(), object.GetInstanceID()) != ids.end();
    }
};
}

TEST_F(ScriptingObjectSearchesTest, ComponentByEngineOrScriptClassName)
{
    GameObject& gameObject = MakeGameObject();
    ::ScriptBehaviour* probe = AddScript(gameObject, ScriptClassOf<BehaviourMessageProbe>());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(FindComponentByName(gameObject, "Transform"), GetScriptingWrapper(gameObject.GetComponentAtIndex(0)));
    // A base class name matches as well: the Transform is a Component and comes first, so it is
    // the one returned.
    EXPECT_EQ(FindComponentByName(gameObject, "Component"), GetScriptingWrapper(gameObject.GetComponentAtIndex(0)));
    EXPECT_EQ(FindComponentByName(gameObject, "Camera"), nullptr);
    // Without a script of that name the component's own qualified class name must match.
    EXPECT_EQ(FindComponentByName(gameObject, "BehaviourTests.BehaviourMessageProbe"), probe->GetInstance());
    EXPECT_EQ(FindComponentByName(gameObject, "BehaviourMessageProbe"), nullptr);
    EXPECT_EQ(FindComponentByName(gameObject, ""), nullptr);
    // GameObject is an engine class but not a component, so no component can match it.
    EXPECT_EQ(FindComponentByName(gameObject, "GameObject"), nullptr);

    // This must follow the checks above. The short name found nothing while no script carried it;
    // now the script leads from the name to its class and so to the probe.
    MakeScript(ScriptClassOf<BehaviourMessageProbe>());
    EXPECT_EQ(FindComponentByName(gameObject, "BehaviourMessageProbe"), probe->GetInstance());
}

TEST_F(ScriptingObjectSearchesTest, SceneModeSkipsAssetsDontSaveAndInactiveObjects)
{
    GameObject& active = MakeGameObject("Active");
    GameObject& inactive = MakeGameObject("Inactive", false);
    // It is active like the first object and differs only in its hide flags, so these alone
    // account for its absence from the scene search.
    GameObject& dontSave = MakeGameObject("DontSave");
    dontSave.SetHideFlags(4);
    // Two assets of one class, told apart only by the persistent flag set below. The scene search
    // keeps the first and drops the second.
    auto* asset = CreateObjectOfType<WrapperTests::WrapperTestAsset>();
    auto* persistent = CreateObjectOfType<WrapperTests::WrapperTestAsset>();
    m_Made.push_back(asset->GetInstanceID());
    m_Made.push_back(persistent->GetInstanceID());
    persistent->SetIsPersistent(true);

    const std::vector<InstanceID> sceneObjects =
        Found(FindAllObjectsOfType(EngineType("GameObject"), kFindObjectsInScene));
    EXPECT_TRUE(Holds(sceneObjects, active));
    EXPECT_FALSE(Holds(sceneObjects, inactive));
    EXPECT_FALSE(Holds(sceneObjects, dontSave));
    const std::vector<InstanceID> everyObject =
        Found(FindAllObjectsOfType(EngineType("GameObject"), kFindAllLoadedObjects));
    EXPECT_TRUE(Holds(everyObject, active) && Holds(everyObject, inactive) && Holds(everyObject, dontSave));

    // A component is judged by its game object: the Transform of the inactive object is left out
    // although only the object itself was switched off.
    const std::vector<InstanceID> sceneTransforms =
        Found(FindAllObjectsOfType(EngineType("Transform"), kFindObjectsInScene));
    EXPECT_TRUE(Holds(sceneTransforms, *active.GetComponentAtIndex(0)));
    EXPECT_FALSE(Holds(sceneTransforms, *inactive.GetComponentAtIndex(0)));

    const std::vector<InstanceID> sceneAssets =
        Found(FindAllObjectsOfType(EngineType("WrapperTestAsset"), kFindObjectsInScene));
    EXPECT_TRUE(Holds(sceneAssets, *asset));
    EXPECT_FALSE(Holds(sceneAssets, *persistent));
    EXPECT_TRUE(Holds(Found(FindAllObjectsOfType(EngineType("WrapperTestAsset"), kFindAllLoadedObjects)), *persistent));
    // The flag is taken back before the test ends, so the fixture is left with an ordinary object
    // among those it tracks.
    persistent->SetIsPersistent(false);
}

TEST_F(ScriptingObjectSearchesTest, ScriptTypesFindTheirBehavioursAndScriptableObjects)
{
    GameObject& gameObject = MakeGameObject();
    ::ScriptBehaviour* probe = AddScript(gameObject, ScriptClassOf<BehaviourMessageProbe>());
    ASSERT_NE(probe, nullptr);
    ScriptingObjectPtr settings = CreateScriptableObjectFromType(ScriptClassOf<BehaviourSettingsProbe>());
    ASSERT_NE(settings, nullptr);
    // The id is read from the script side and recorded directly, since this test never needs the
    // engine pointer.
    m_Made.push_back(GetScriptingObjectInstanceID(settings));

    ScriptArray* probes = FindAllObjectsOfType(TypeOf(ScriptClassOf<BehaviourMessageProbe>()), kFindObjectsInScene);
    ASSERT_NE(probes, nullptr);
    // The array is typed by the class searched for, as a one-dimensional array of
    // BehaviourMessageProbe, and not as an array of a common base.
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(probes), ScriptingArrayClassOf(ScriptClassOf<BehaviourMessageProbe>(), 1));
    EXPECT_TRUE(Holds(Found(probes), *probe));
    // A scriptable object has no game object and still belongs to the scene.
    const std::vector<InstanceID> found =
        Found(FindAllObjectsOfType(TypeOf(ScriptClassOf<BehaviourSettingsProbe>()), kFindObjectsInScene));
    // The full list is compared here, so a settings object left alive by another test would make
    // this fail.
    EXPECT_EQ(found, (std::vector<InstanceID>{GetScriptingObjectInstanceID(settings)}));
}

TEST_F(ScriptingObjectSearchesTest, TypesOutsideEngineObjectsAreRefused)
{
    // Both refusals return null and log a text of their own: a null type is called invalid, while
    // a script class outside the engine's Object hierarchy is named in the message.
    EXPECT_EQ(FindAllObjectsOfType(nullptr, kFindAllLoadedObjects), nullptr);
    EXPECT_EQ(FindAllObjectsOfType(TypeOf(ScriptClassOf<BridgeTests::PlainClass>()), kFindObjectsInScene), nullptr);
    EXPECT_EQ(CountInConsole("FindAllObjectsOfType: Invalid Type"), 1);
    EXPECT_EQ(CountInConsole("FindAllObjectsOfType: The type has to be derived from RevazErevav.Object. Type is "
                             "PlainClass."),
              1);
}

TEST_F(ScriptingObjectSearchesTest, ArrayFromObjectsKeepsTheOrder)
{
    // The null in the middle must keep its slot. Were it dropped, the length would be 2 and the
    // third object would move to index 1.
    ScriptingObjectPtr objects[] = {ScriptRuntime::ObjectNew(ScriptClassOf<BridgeTests::PlainClass>()), nullptr,
                                    ScriptRuntime::ObjectNew(ScriptClassOf<BridgeTests::PlainClass>())};
    ScriptArray* array = ScriptingArrayFromObjects(objects, 3, ScriptClassOf<BridgeTests::PlainClass>());
    ASSERT_EQ(GetScriptingArrayLength(array), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetScriptingArrayElement(array, i), objects[i]);
    // With a count of 0 the source pointer may be null.
    ScriptArray* empty = ScriptingArrayFromObjects(nullptr, 0, ScriptClassOf<BridgeTests::PlainClass>());
    EXPECT_EQ(GetScriptingArrayLength(empty), 0);
}
