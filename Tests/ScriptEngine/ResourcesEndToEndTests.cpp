// Resources, layer masks, asynchronous operations and scriptable objects end to end: the writer
// builds "main.assets" with a resource table listing two objects under "items/sword" (a text
// asset, then the game object "Sword" carrying a Mover), the table is the running resource
// manager, and script code loads by path and type while the player loop runs its frames.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Runtime/assetbundles/AssetBundleCreateOperation.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"
#include "ScriptEngine/EngineAssembly.h"

namespace ResourceTests
{
// Name and namespace must equal those in the script asset written under kMoverScriptID, because
// that asset is what ties the component in the file to this class. The field must likewise match
// the "speed" entry in the component layout, or the 3 stored in the file would not reach it.
class Mover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Mover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ResourceTests", "Mover")
public:
    int32_t speed;
};

// Declared outside any namespace so the engine's warning names it as a script writes it.
class Settings : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(Settings, RevazErevav::ScriptableObject, kGameAssemblyName, "", "Settings")
public:
    int32_t volume;
};

SCRIPT_MEMBERS(Mover)
{
    SCRIPT_FIELD(speed);
}

// Registers volume by name with the script class, as speed is for Mover; no file stores a
// Settings, so the field needs no matching layout.
SCRIPT_MEMBERS(Settings)
{
    SCRIPT_FIELD(volume);
}
}

namespace ResourcesEndToEndTests
{
namespace
{
using namespace SceneFileDescription;
using namespace ScriptEngineTests;
namespace SE = RevazErevav;

// TearDown walks from kTableID to kMoverScriptID, so the ids must stay consecutive with these two
// at the ends. An object added after kMoverScriptID would be left behind unless the loop's bound
// moves too.
constexpr LocalIdentifierInFile kTableID = 1;
constexpr LocalIdentifierInFile kNotesID = 2;
constexpr LocalIdentifierInFile kSwordID = 3;
constexpr LocalIdentifierInFile kSwordTransformID = 4;
constexpr LocalIdentifierInFile kMoverID = 5;
constexpr LocalIdentifierInFile kMoverScriptID = 6;

// Describes the table's fields for the writer. The container is a sequence of path and reference
// pairs rather than a keyed object, which is what lets one path be listed twice.
Json ResourceTableLayout()
{
    return Json::parse(R"({"class": "ResourceManager", "classID": 147, "fields": [
      {"name": "m_Container", "type": "map", "element": {"type": "pair", "fields": [
        {"name": "first", "type": "string"}, {"name": "second", "type": "PPtr<Object>"}]}},
      {"name": "m_DependentAssets", "type": "vector", "element": {"type": "ResourceManager_Dependency", "fields": [
        {"name": "m_Object", "type": "PPtr<Object>"},
        {"name": "m_Dependencies", "type": "vector", "element": {"type": "PPtr<Object>"}}]}}]})");
}

// Builds the whole file in memory: first a layout for each class used, then the objects, which
// refer to each other by local id. The order of the two container entries matters, since an
// untyped load is expected to give the first one.
Json MainAssetsDescription()
{
    // The Mover's layout is the common script component plus one int, so the object written with
    // this layout has to supply "speed".
    Json description = DescriptionWithTypes(
        {ResourceTableLayout(), TextAssetLayout(), GameObjectLayout(), TransformLayout(), ScriptAssetLayout(),
         ScriptComponentLayout("Mover", Json::array({{{"name", "speed"}, {"type", "int"}}}))});
    // A reference into the description, so each push below extends the value that is returned.
    Json& objects = description["objects"];
    // Written with capitals: the table keeps paths as the build gave them, lower-cased.
    objects.push_back({{"localID", kTableID},
                       {"class", "ResourceManager"},
                       {"fields",
                        {{"m_Container",
                          {{{"first", "items/sword"}, {"second", Reference(kNotesID)}},
                           {{"first", "items/sword"}, {"second", Reference(kSwordID)}}}},
                         {"m_DependentAssets", Json::array()}}}});
    objects.push_back(TextAssetObject(kNotesID, "sword", "sharp"));
    // The link runs both ways: the game object lists its components with their class ids, 4 for
    // the transform and 114 for the script component, and each component names kSwordID as its
    // owner.
    objects.push_back(GameObjectObject(kSwordID, "Sword",
                                       {ComponentEntry(4, kSwordTransformID), ComponentEntry(114, kMoverID)}));
    objects.push_back(TransformObject(kSwordTransformID, kSwordID, {}, 0));
    objects.push_back(BehaviourObject(kMoverID, "Mover", kSwordID, kMoverScriptID, {{"speed", 3}}));
    objects.push_back(ScriptAssetObject(kMoverScriptID, "Mover", "ResourceTests"));
    return description;
}

// "main.assets" read through the persistent manager on demand; its resource table is the
// running resource manager while a test runs.
class ResourcesEndToEnd : public testing::Test
{
protected:
    // The file has to be written before IDOf can lead to anything in it, and the old table has to
    // be fetched before the new one takes its slot. A failed assertion here ends the set-up and
    // the test body is skipped.
    void SetUp() override
    {
        // The layer test counts on the default names and their indices, so changes left by another
        // test must be undone first.
        TagManager::ResetDefaults();
        m_Path = m_Folder / "main.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(MainAssetsDescription(), m_Path, error)) << error;
        m_PreviousTable = GetManagerFromContext(kResourceManagerSlot);
        // Nothing has loaded the file yet; following the reference reads the table from disk, and
        // null means the file or its layout could not be read.
        auto* table = DereferencePPtr<ResourceManager>(IDOf(kTableID));
        ASSERT_NE(table, nullptr);
        SetManagerInContext(kResourceManagerSlot, table);
    }

    // The previous table goes back into its slot before the loop destroys the one from the file,
    // so the slot does not point at a destroyed object. The file is closed last, when its objects
    // are gone.
    void TearDown() override
    {
        SetManagerInContext(kResourceManagerSlot, m_PreviousTable);
        if (::Object* sword = FindObjectInMap(IDOf(kSwordID)))
            DestroyObjectImmediate(sword, true);
        // Each id is looked up afresh, so objects that went with the sword, or that the test did
        // not load, are skipped instead of being destroyed twice.
        for (LocalIdentifierInFile localID = kTableID; localID <= kMoverScriptID; ++localID)
            if (::Object* object = FindObjectInMap(IDOf(localID)))
                DestroySingleObject(object);
        CloseSceneFile(m_Path);
    }

    // Gives the instance id for an object of the file whether or not it is in memory, so a test
    // can also use it to show that an object has been unloaded.
    InstanceID IDOf(LocalIdentifierInFile localID)
    {
        return GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID);
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
    ::Object* m_PreviousTable = nullptr;
};
}

TEST_F(ResourcesEndToEnd, LoadsByPathAndTypeWhateverTheCase)
{
    ASSERT_TRUE(PlayerLoop());
    // The requested type decides between the two entries of the path: the text asset comes first
    // but is no GameObject, so the search goes on to the sword.
    SE::Object* sword = SE::Resources::Load(Text("Items/SWORD"), ScriptSystemTypeOf<SE::GameObject>());
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->GetInstanceID(), IDOf(kSwordID));
    EXPECT_EQ(UTF8(sword->get_name()), "Sword");

    // The first entry of the path is the text asset, and an Object is what Load asks for.
    SE::Object* notes = SE::Resources::Load(Text("Items/Sword"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(notes), ScriptClassOf<SE::TextAsset>());
    EXPECT_EQ(UTF8(static_cast<SE::TextAsset*>(notes)->get_text()), "sharp");

    // A component type finds the component of the listed game object.
    ResourceTests::Mover* mover = SE::Resources::Load<ResourceTests::Mover>(Text("items/sword"));
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->GetInstanceID(), IDOf(kMoverID));
    // The 3 comes from the file, which shows that the script fields were read and not just the
    // component created.
    EXPECT_EQ(mover->speed, 3);

    // Two ways to find nothing: the first path is not in the table; the second is, but neither
    // entry is a Camera and the sword carries none. Both give null and raise nothing.
    EXPECT_EQ(SE::Resources::Load<SE::TextAsset>(Text("items/shield")), nullptr);
    EXPECT_EQ(SE::Resources::Load<SE::Camera>(Text("items/sword")), nullptr);
    // Cast, not view: a result of another class raises.
    ScriptObject* asTexture = nullptr;
    EXPECT_EQ(RaisedBy([&] { asTexture = SE::Resources::Load<SE::Texture>(Text("items/sword")); }), "");
    EXPECT_EQ(asTexture, nullptr);
    EXPECT_EQ(RaisedBy([] { SE::Resources::Load(Text("items/sword"), nullptr); }),
              "System.NullReferenceException: (null)");

    // A request loads when its asset is read, every time.
    auto* request = ScriptNew<SE::ResourceRequest>();
    // The request holds just a path and a type, set here by hand. Changing m_Path alone turns the
    // next answer from the sword to null, so no earlier result is kept.
    request->m_Path = Text("ITEMS/sword");
    request->m_Type = ScriptSystemTypeOf<SE::GameObject>();
    EXPECT_EQ(request->get_asset(), sword);
    request->m_Path = Text("nowhere");
    EXPECT_EQ(request->get_asset(), nullptr);
    EXPECT_EQ(request->get_asset(), nullptr);
}

TEST_F(ResourcesEndToEnd, TypedLookupsViewOrCastTheirResults)
{
    // A loaded resource game object is an asset: the searches that skip inactive game objects
    // skip it, so the lookups run on a game object of the scene.
    auto* holder = ScriptNew<SE::GameObject>(Text("Holder"));
    ResourceTests::Mover* mover = holder->AddComponent<ResourceTests::Mover>();
    ASSERT_NE(mover, nullptr);
    // The typed lookup returns the very script object AddComponent gave, so comparing pointers is
    // enough.
    EXPECT_EQ(holder->GetComponent<ResourceTests::Mover>(), mover);
    EXPECT_EQ(mover->GetComponent<SE::Transform>(), holder->get_transform());
    // A component that is not there is null, not an exception.
    EXPECT_EQ(holder->GetComponent<SE::Camera>(), nullptr);
    // The searches through children and parents start at the object itself: the holder has
    // neither, yet both find its Mover.
    EXPECT_EQ(holder->GetComponentInChildren<ResourceTests::Mover>(), mover);
    EXPECT_EQ(mover->GetComponentInParent<ResourceTests::Mover>(), mover);
    EXPECT_EQ(mover->GetComponentInChildren<SE::Camera>(), nullptr);

    ScriptArrayOf<ResourceTests::Mover*>* movers = holder->GetComponents<ResourceTests::Mover>();
    ASSERT_NE(movers, nullptr);
    ASSERT_EQ(movers->GetLength(), 1);
    EXPECT_EQ((*movers)[0], mover);
    ScriptArrayOf<SE::Component*>* components = mover->GetComponents<SE::Component>();
    ASSERT_NE(components, nullptr);
    // The two are the Transform that the game object was made with and the added Mover.
    EXPECT_EQ(components->GetLength(), 2);
    ScriptArrayOf<ResourceTests::Mover*>* inChildren = mover->GetComponentsInChildren<ResourceTests::Mover>();
    ASSERT_NE(inChildren, nullptr);
    EXPECT_EQ(inChildren->GetLength(), 1);

    auto* list = ScriptNew<System::Collections::Generic::List<ResourceTests::Mover*>>();
    mover->GetComponentsInChildren<ResourceTests::Mover>(list);
    EXPECT_EQ(list->Count(), 1);
    // The list already holds the Mover from the search before. The count is still 1 and not 2, so
    // a search replaces the contents instead of appending to them.
    holder->GetComponentsInParent<ResourceTests::Mover>(false, list);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list)[0], mover);

    // The forms through the game object raise for a component without one.
    auto* loose = ScriptNew<ResourceTests::Mover>();
    // Finding the text at position 0 checks the prefix alone, so the message after the exception's
    // class name is left open.
    EXPECT_EQ(RaisedBy([&] { loose->GetComponentsInChildren<ResourceTests::Mover>(); }).rfind(
                  "System.NullReferenceException", 0),
              0u);

    // FindObjectsOfType<T> converts each element; Resources.ConvertObjects raises at the first
    // element of another class and keeps null as null.
    ScriptArrayOf<ResourceTests::Mover*>* found = SE::Object::FindObjectsOfType<ResourceTests::Mover>();
    ASSERT_NE(found, nullptr);
    // The Mover made with ScriptNew sits on no game object and is not counted, so 1 stands for the
    // holder's.
    EXPECT_EQ(found->GetLength(), 1);
    EXPECT_EQ(SE::Object::FindObjectOfType<ResourceTests::Mover>(), mover);
    EXPECT_EQ(SE::Resources::ConvertObjects<SE::Component>(nullptr), nullptr);
    // The first two elements are components and convert; the GameObject in the last place is not
    // one, so the call fails there after two good elements.
    ScriptArrayOf<SE::Object*>* mixed = ScriptNewArray<SE::Object*>(3);
    (*mixed)[0] = mover;
    (*mixed)[1] = holder->get_transform();
    (*mixed)[2] = holder;
    EXPECT_EQ(RaisedBy([&] { SE::Resources::ConvertObjects<SE::Component>(mixed); }),
              "System.InvalidCastException: Specified cast is not valid.");
    // TearDown cleans up just the objects of the file. Left alive, the holder's Mover could turn
    // up in a later test's search by type.
    SE::Object::DestroyImmediate(holder);
}

TEST_F(ResourcesEndToEnd, LayerMasksNameTheTagManagersLayers)
{
    ScriptArrayOf<ScriptString*>* names = ScriptNewArray<ScriptString*>(3);
    (*names)[0] = Text("Default");
    (*names)[1] = Text("Water");
    (*names)[2] = Text("Nope");
    // The mask has one bit for each layer found: Default is layer 0 and Water layer 4, so 1 + 16 =
    // 17. The unknown name adds no bit and raises nothing.
    EXPECT_EQ(SE::LayerMask::GetMask(names), 17);
    EXPECT_EQ(RaisedBy([] { SE::LayerMask::GetMask(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(SE::LayerMask::NameToLayer(Text("Ignore Raycast")), 2);
    // An unknown name gives -1, which cannot be mistaken for layer 0.
    EXPECT_EQ(SE::LayerMask::NameToLayer(Text("Nope")), -1);
    EXPECT_EQ(UTF8(SE::LayerMask::LayerToName(4)), "Water");

    // These are the nearest values outside the range 0 to 31. The call returns a string object and
    // not null, and reports the index on the console instead of raising.
    for (int32_t outside : {32, -1})
    {
        // A fresh capture for each index, so the message for 32 cannot satisfy the check for -1.
        ConsoleCapture console;
        ScriptString* name = SE::LayerMask::LayerToName(outside);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(UTF8(name), "");
        EXPECT_NE(console.Text().find("Layer index out of bounds"), std::string::npos) << outside;
    }

    // The conversion keeps the number as it is in both directions: 5 is the mask with the bits of
    // layers 0 and 2, not layer number 5.
    SE::LayerMask mask = SE::LayerMask::op_Implicit(5);
    EXPECT_EQ(mask.get_value(), 5);
    EXPECT_EQ(SE::LayerMask::op_Implicit(mask), 5);

    // value is a property of the boxed mask as scripts call it.
    ScriptClass* maskClass = ScriptClassOf<SE::LayerMask>();
    ScriptMethod* getValue = nullptr;
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(maskClass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(maskClass, i))) == "get_value")
            getValue = ScriptRuntime::ClassGetMethod(maskClass, i);
    ASSERT_NE(getValue, nullptr);
    ScriptObject* exception = nullptr;
    // The mask is a value type, so it is boxed to serve as the instance. The int comes back boxed
    // as well and must be unboxed, and an error would arrive through the last argument instead of
    // being thrown.
    ScriptObject* value = ScriptRuntime::Invoke(getValue, ScriptRuntime::BoxValue(maskClass, &mask), nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(value)), 5);
}

TEST_F(ResourcesEndToEnd, UnloadingUnusedAssetsFinishesAfterTheLoadingThreadsPass)
{
    SE::AsyncOperation* operation = SE::Resources::UnloadUnusedAssets();
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(operation), ScriptClassOf<SE::AsyncOperation>());
    // Frames run until the loading thread has made its pass and the loop took it in; the
    // pass reports its timings.
    ConsoleCapture console;
    // The bound keeps a pass that does not finish from hanging the test: 2000 frames with at least
    // 2 ms of sleep each allow about four seconds or more. The sleep gives the loading thread time
    // to work between frames.
    for (int frame = 0; frame < 2000 && !operation->get_isDone(); ++frame)
    {
        ASSERT_TRUE(PlayerLoop());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop also ends when its frames run out, so being done has to be checked once more.
    EXPECT_TRUE(operation->get_isDone());
    EXPECT_FLOAT_EQ(operation->get_progress(), 1.0f);
    // Its finalizer gives the handle's reference up once; nothing escapes a second time.
    operation->Finalize();
    operation->Finalize();
}

TEST_F(ResourcesEndToEnd, ScriptableObjectsAreMadeByCreateInstanceAndWarnedAboutWithNew)
{
    {
        ConsoleCapture console;
        auto* made = ScriptNew<ResourceTests::Settings>();
        EXPECT_NE(console.Text().find("Settings must be instantiated using the ScriptableObject.CreateInstance "
                                      "method instead of new Settings."),
                  std::string::npos)
            << console.Text();
        // Using new warns but still makes a full object: it has an instance id and an engine side,
        // and therefore has to be destroyed like any other.
        EXPECT_NE(made->GetInstanceID(), 0);
        EXPECT_TRUE(made->IsBound());
        SE::Object::DestroyImmediate(made);
    }
    {
        // A capture of its own, since this block checks that the warning is absent and the block
        // above has just caused it.
        ConsoleCapture console;
        ResourceTests::Settings* created = SE::ScriptableObject::CreateInstance<ResourceTests::Settings>();
        ASSERT_NE(created, nullptr);
        EXPECT_NE(created->GetInstanceID(), 0);
        EXPECT_EQ(console.Text().find("must be instantiated"), std::string::npos) << console.Text();
        SE::ScriptableObject* byName = SE::ScriptableObject::CreateInstance(Text("Settings"));
        EXPECT_EQ(ScriptViewAs<ResourceTests::Settings>(byName), byName);
        // A null type gives null here, whereas Resources.Load raises for one.
        EXPECT_EQ(SE::ScriptableObject::CreateInstanceFromType(nullptr), nullptr);
        SE::Object::DestroyImmediate(created);
        // The expectation above does not stop the test when it fails, so byName may still be null
        // at this point.
        if (byName != nullptr)
            SE::Object::DestroyImmediate(byName);
    }
}

TEST_F(ResourcesEndToEnd, UnloadedAssetsComeBackFromTheirFileAndGameObjectsAreRefused)
{
    // The cast from Object relies on the text asset being the first entry of the path.
    auto* notes = static_cast<SE::TextAsset*>(SE::Resources::Load(Text("items/sword")));
    ASSERT_NE(notes, nullptr);
    SE::Resources::UnloadAsset(notes);
    // The script object in notes outlives the engine object, so the map is what shows that the
    // asset really left memory.
    EXPECT_EQ(FindObjectInMap(IDOf(kNotesID)), nullptr);
    // Its file gives it back: the script reference is not null, and a new load reads it again.
    EXPECT_TRUE(SE::Object::op_Implicit(notes));
    auto* again = static_cast<SE::TextAsset*>(SE::Resources::Load(Text("items/sword")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UTF8(again->get_text()), "sharp");
    // Called outside RaisedBy on purpose of the check: null is accepted, and an exception here
    // would fail the test.
    SE::Resources::UnloadAsset(nullptr);

    SE::Object* sword = SE::Resources::Load(Text("items/sword"), ScriptSystemTypeOf<SE::GameObject>());
    ASSERT_NE(sword, nullptr);
    {
        ConsoleCapture console;
        SE::Resources::UnloadAsset(sword);
        EXPECT_NE(console.Text().find("Cannot unload 'Sword'"), std::string::npos) << console.Text();
    }
    // The refusal is more than a message: the game object is still in memory afterwards.
    EXPECT_NE(FindObjectInMap(IDOf(kSwordID)), nullptr);

    ScriptArrayOf<SE::Object*>* textAssets = SE::Resources::FindObjectsOfTypeAll(ScriptSystemTypeOf<SE::TextAsset>());
    ASSERT_NE(textAssets, nullptr);
    // Text assets from elsewhere may be loaded too, so the search looks for the id and does not
    // count. It relies on the second load above having brought the notes back.
    bool foundNotes = false;
    for (SE::Object* found : *textAssets)
        foundNotes = foundNotes || found->GetInstanceID() == IDOf(kNotesID);
    EXPECT_TRUE(foundNotes);
    EXPECT_EQ(RaisedBy([] { SE::Resources::GetBuiltinResource(nullptr, Text("Arial.ttf")); }),
              "System.NullReferenceException: (null)");
}

TEST_F(ResourcesEndToEnd, BundleCreateRequestsReadTheirOperation)
{
    // The operation is made directly and not started, so it has no bundle and is not done. The
    // test does not delete it: InternalDestroy gives it up and clears m_Ptr, and operation must
    // not be used after that call.
    auto* operation = new AssetBundleCreateOperation;
    auto* request = ScriptNew<SE::AssetBundleCreateRequest>();
    request->m_Ptr = operation;
    EXPECT_EQ(request->get_assetBundle(), nullptr) << "no bundle made yet";
    EXPECT_FALSE(request->get_isDone());
    request->DisableCompatibilityChecks();
    // Asks the engine's operation itself, which shows that the script call reached it through
    // m_Ptr.
    EXPECT_FALSE(operation->GetCompatibilityChecks());
    request->InternalDestroy();
    EXPECT_EQ(request->m_Ptr, nullptr);
}

TEST_F(ResourcesEndToEnd, BundlesAndRequestsWithoutAnEngineSideRaise)
{
    // m_Ptr is left unset, so each call that needs the operation raises with the same text.
    auto* request = ScriptNew<SE::AssetBundleCreateRequest>();
    EXPECT_EQ(RaisedBy([&] { request->get_isDone(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([&] { request->get_progress(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([&] { request->InternalDestroy(); }), "System.NullReferenceException: GetRef");
    // The finalizer is the exception: it accepts a request without an operation, and being outside
    // RaisedBy it would fail the test if it raised.
    request->Finalize();
    EXPECT_EQ(RaisedBy([&] { request->get_assetBundle(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([&] { request->DisableCompatibilityChecks(); }), "System.NullReferenceException: GetRef");
    // The type is checked before the bundle.
    auto* unbound = ScriptNew<SE::AssetBundle>();
    // Bundle and type are both missing here, and the message tells which check ran first; the next
    // call passes a type and gets the bundle's message instead.
    EXPECT_EQ(RaisedBy([&] { unbound->Load(Text("sword"), nullptr); }), "System.NullReferenceException: (null)");
    EXPECT_EQ(RaisedBy([&] { unbound->Load(Text("sword"), ScriptSystemTypeOf<SE::Object>()); }),
              "System.NullReferenceException: ");
    auto* assetRequest = ScriptNew<SE::AssetBundleRequest>();
    EXPECT_EQ(RaisedBy([&] { assetRequest->get_asset(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}
}
