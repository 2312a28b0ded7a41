// The link between engine objects and their script objects: wrappers made once and bound,
// the class-id fallback, destroyed objects seen as null, the script-side equality and
// references resolved on a loading thread from a real serialized file.
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/ObjectBindings.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Runtime/scripting/ObjectOwningTest.h"
#include "Tests/Runtime/scripting/WrapperTestClasses.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

using namespace WrapperTests;

namespace
{
// Supplies the tests below with the scripting manager and two helpers: a class lookup by name, and
// a script object whose id and pointer are written by hand. The second makes states that the
// ordinary wrapper path would not produce, such as two script objects for one engine object or an
// id without a pointer.
class ScriptingWrapperTest : public ObjectOwningTest
{
protected:
    // Keeps the address of a manager that is returned by reference, so the fixture does not own it
    // and must not delete it.
    void SetUp() override { m_Scripting = &BridgeTests::SetUpScripting(); }

    // Looks in the engine namespace alone; game-side classes are reached with ScriptClassOf
    // instead. It dereferences m_Scripting, so it needs SetUp to have run.
    ScriptingClassPtr EngineClass(const char* name) { return m_Scripting->FindClass("RevazErevav", name); }

    // A script object of the class claiming to stand for the engine object, as a second
    // wrapper would (not bound: the engine object does not know it).
    ScriptingObjectPtr UnboundWrapper(InstanceID instanceID, Object* cachedPtr)
    {
        // The class is the base Object whatever engine object is passed, so a comparison that
        // succeeds on this wrapper rests on the id or the pointer, not on matching script classes.
        ScriptingObjectPtr object = ScriptRuntime::ObjectNew(EngineClass("Object"));
        SetScriptingObjectInstanceID(object, instanceID);
        SetScriptingObjectCachedPtr(object, cachedPtr);
        return object;
    }

    ScriptingManager* m_Scripting = nullptr;
};
}

TEST_F(ScriptingWrapperTest, WrapperIsMadeOnceBoundAndCached)
{
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    // The first request creates the script object and links both sides: the script object gets the
    // id and the pointer, the asset caches the script object. The checks that follow cover each
    // direction separately.
    ScriptingObjectPtr wrapper = GetScriptingWrapper(asset);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(wrapper), EngineClass("WrapperTestAsset"));
    EXPECT_EQ(GetScriptingObjectInstanceID(wrapper), asset->GetInstanceID());
    EXPECT_EQ(GetScriptingObjectCachedPtr(wrapper), asset);
    EXPECT_EQ(asset->GetCachedScriptingObject(), wrapper);
    // A repeated request has to return the cached object, because a second one would give scripts
    // two identities for one asset.
    EXPECT_EQ(GetScriptingWrapper(asset), wrapper);
    EXPECT_EQ(GetScriptingWrapper(nullptr), nullptr);

    // The pinned handle keeps the wrapper alive although only engine memory refers to it.
    ScriptRuntime::CollectGarbage();
    EXPECT_EQ(GetScriptingObjectCachedPtr(asset->GetCachedScriptingObject()), asset);
}

TEST_F(ScriptingWrapperTest, BindingKeepsTheFirstScriptObject)
{
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    ScriptingObjectPtr first = ScriptRuntime::ObjectNew(EngineClass("WrapperTestAsset"));
    ScriptingObjectPtr second = ScriptRuntime::ObjectNew(EngineClass("WrapperTestAsset"));
    // The return value is the script object the asset ends up with, which need not be the one
    // passed in. Callers must go on with the result, as the next call shows by passing second and
    // getting first.
    EXPECT_EQ(BindScriptingWrapper(first, asset), first);
    EXPECT_EQ(BindScriptingWrapper(second, asset), first);
    // The rejected script object is left untouched, with neither pointer nor id, so it cannot pass
    // for a wrapper of the asset.
    EXPECT_EQ(GetScriptingObjectCachedPtr(second), nullptr);
    EXPECT_EQ(GetScriptingObjectInstanceID(second), 0);
    EXPECT_EQ(GetScriptingWrapper(asset), first);
    EXPECT_EQ(BindScriptingWrapper(first, nullptr), nullptr);
}

TEST_F(ScriptingWrapperTest, ReplacingTheScriptObjectReleasesTheFormerOne)
{
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    ScriptingObjectPtr first = GetScriptingWrapper(asset);
    // Storing the object that is already held must change nothing. A setter that first cleared the
    // former object would wipe the pointer of the very object it is about to keep.
    asset->SetCachedScriptingObject(first);
    EXPECT_EQ(GetScriptingObjectCachedPtr(first), asset);

    ScriptingObjectPtr second = ScriptRuntime::ObjectNew(EngineClass("WrapperTestAsset"));
    // Written by hand before the swap, so that the null found after the final step shows a pointer
    // that was cleared and not one that was never set.
    SetScriptingObjectCachedPtr(second, asset);
    asset->SetCachedScriptingObject(second);
    EXPECT_EQ(asset->GetCachedScriptingObject(), second);
    EXPECT_EQ(GetScriptingObjectCachedPtr(first), nullptr);
    // Null is a valid argument: it detaches the present script object, clearing its back pointer
    // just as a replacement does, and leaves the cache empty.
    asset->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(GetScriptingObjectCachedPtr(second), nullptr);
    EXPECT_EQ(asset->GetCachedScriptingObject(), nullptr);
}

TEST_F(ScriptingWrapperTest, ClassIDFallsBackToTheNearestRegisteredAncestor)
{
    struct Case
    {
        ClassID classID;
        const char* scriptClass;
    };
    // The first row is a direct hit, the second climbs past ancestors without a script class until
    // it reaches Object, and id 0 is Object's own, where the climb ends.
    const Case cases[] = {
        {WrapperTestAsset::kClassID, "WrapperTestAsset"},
        {WrapperTestPlainAsset::kClassID, "Object"}, // NamedObject and EditorExtension have none
        {0, "Object"},
    };
    for (const Case& c : cases)
    {
        ScriptingObjectPtr object = InstantiateScriptingObjectForClassID(c.classID);
        ASSERT_NE(object, nullptr) << c.classID;
        EXPECT_EQ(ScriptRuntime::ObjectGetClass(object), EngineClass(c.scriptClass)) << c.classID;
        // Instantiating by class id chooses a class and makes an object, but ties it to no engine
        // object; the id stays 0 until something binds it.
        EXPECT_EQ(GetScriptingObjectInstanceID(object), 0);
    }
    // The same fallback has to work through the wrapper request, so an engine class without a
    // script counterpart still gets a usable wrapper.
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(GetScriptingWrapper(Make<WrapperTestPlainAsset>())),
              EngineClass("Object"));
}

TEST_F(ScriptingWrapperTest, NoScriptObjectWithoutAnyRegisteredAncestor)
{
    // A manager without assemblies has no RevazErevav.Object, so no class id finds a class.
    ScopedManager<ScriptClassManager> bare(kScriptClassManagerSlot);
    // Rebuilt from no classes at all, the table has no entry even for id 0, so the climb that
    // normally ends at Object ends with nothing.
    bare->RebuildClassIDToScriptingClass();
    EXPECT_EQ(InstantiateScriptingObjectForClassID(WrapperTestAsset::kClassID), nullptr);
    EXPECT_EQ(InstantiateScriptingObjectForClassID(0), nullptr);
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    EXPECT_EQ(GetScriptingWrapper(asset), nullptr);
    // A failed request must leave the cache empty, so that no half-made wrapper is found later.
    EXPECT_EQ(asset->GetCachedScriptingObject(), nullptr);
}

TEST_F(ScriptingWrapperTest, ScriptClassesLeadBackToTheirEngineClass)
{
    EXPECT_EQ(ScriptingClassToClassID(EngineClass("WrapperTestAsset")), WrapperTestAsset::kClassID);
    // Zero is a real answer here, the id of Object. The result for a class with no engine
    // counterpart is -1, so a test against zero would not detect failure.
    EXPECT_EQ(ScriptingClassToClassID(EngineClass("Object")), 0);
    EXPECT_EQ(ScriptingClassToClassID(EngineClass("Transform")), ClassIDs::kTransform);
    // Script components and scriptable objects, engine-side or game-side, are ScriptBehaviours.
    EXPECT_EQ(ScriptingClassToClassID(EngineClass("ScriptBehaviour")), ScriptBehaviour::kClassID);
    EXPECT_EQ(ScriptingClassToClassID(EngineClass("ScriptableObject")), ScriptBehaviour::kClassID);
    EXPECT_EQ(ScriptingClassToClassID(ScriptClassOf<BridgeTests::MessageBehaviour>()), ScriptBehaviour::kClassID);
    EXPECT_EQ(ScriptingClassToClassID(ScriptClassOf<GameScriptNamedTransform>()), ScriptBehaviour::kClassID);
    // A script class that does not lead to an engine class gives -1, and so does a null class.
    EXPECT_EQ(ScriptingClassToClassID(ScriptClassOf<BridgeTests::PlainClass>()), -1);
    EXPECT_EQ(ScriptingClassToClassID(nullptr), -1);
}

TEST_F(ScriptingWrapperTest, WrapperByInstanceID)
{
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    // Copied while the asset exists, since its pointer may not be used after Destroy.
    const InstanceID id = asset->GetInstanceID();
    EXPECT_EQ(GetScriptingWrapperByInstanceID(id), GetScriptingWrapper(asset));
    EXPECT_EQ(GetScriptingWrapperByInstanceID(0), nullptr);
    Destroy(asset);
    // The id no longer leads to an object, so the lookup gives null and not the wrapper that was
    // handed out before.
    EXPECT_EQ(GetScriptingWrapperByInstanceID(id), nullptr);
}

TEST_F(ScriptingWrapperTest, HolderKeepsOneScriptObjectPointingBackAtIt)
{
    ScriptingClassPtr klass = ScriptClassOf<RevazErevav::Coroutine>();
    ScriptingObjectHolder holder;
    ScriptingObjectPtr first = GetOrCreateBoundScriptingObject(&holder, klass);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(first), klass);
    EXPECT_EQ(static_cast<RevazErevav::Coroutine*>(first)->m_Ptr, &holder);
    // A non-zero handle shows that the holder now has a script object, and asking again with the
    // same holder returns that one instead of making another.
    EXPECT_NE(holder.handle, 0u);
    EXPECT_EQ(GetOrCreateBoundScriptingObject(&holder, klass), first);
    EXPECT_EQ(GetOrCreateBoundScriptingObject(nullptr, klass), nullptr);

    // The script object outlives a holder that goes, and no longer points at it.
    ScriptingObjectPtr kept = nullptr;
    {
        // The inner scope ends this holder's life while kept still refers to the script object. If
        // m_Ptr were not cleared on destruction, it would point at a stack object that no longer
        // exists.
        ScriptingObjectHolder brief;
        kept = GetOrCreateBoundScriptingObject(&brief, klass);
        ASSERT_EQ(static_cast<RevazErevav::Coroutine*>(kept)->m_Ptr, &brief);
    }
    EXPECT_EQ(static_cast<RevazErevav::Coroutine*>(kept)->m_Ptr, nullptr);
}

TEST_F(ScriptingWrapperTest, DestroyedObjectLeavesADeadWrapperThatEqualsNull)
{
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    const InstanceID id = asset->GetInstanceID();
    ScriptingObjectPtr wrapper = GetScriptingWrapper(asset);
    ASSERT_TRUE(IsScriptObjectAlive(wrapper));
    Destroy(asset);

    EXPECT_EQ(GetScriptingObjectCachedPtr(wrapper), nullptr);
    // Destruction clears the pointer but keeps the id, so a dead wrapper can still tell which
    // object it stood for.
    EXPECT_EQ(GetScriptingObjectInstanceID(wrapper), id);
    EXPECT_FALSE(IsScriptObjectAlive(wrapper));
    EXPECT_TRUE(CompareBaseObjects(wrapper, nullptr));
    // A script reference with a cleared pointer asks the engine's equality binding.
    RegisterObjectBindings();
    EXPECT_TRUE(RevazErevav::ObjectRef<RevazErevav::Object>(static_cast<RevazErevav::Object*>(wrapper)) == nullptr);
}

TEST_F(ScriptingWrapperTest, AWrapperWithoutPointerLivesWhileItsIdResolves)
{
    WrapperTestAsset* asset = Make<WrapperTestAsset>();
    // Three null-pointer cases: an id that resolves counts as alive, id 0 resolves to nothing and
    // is dead, and a null script object is dead as well.
    EXPECT_TRUE(IsScriptObjectAlive(UnboundWrapper(asset->GetInstanceID(), nullptr)));
    EXPECT_FALSE(IsScriptObjectAlive(UnboundWrapper(0, nullptr)));
    EXPECT_FALSE(IsScriptObjectAlive(nullptr));

    // Script components are dead once their pointer is cleared, even while their id resolves;
    // none is made for them here either.
    Object* behaviour = CreateObjectOfClass(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(behaviour, nullptr);
    Own(behaviour);
    // The same kind of wrapper as the living one at the top of the test, with a resolving id and
    // no pointer, yet the answer is reversed. Liveness therefore depends on the class of the
    // object found by the id.
    EXPECT_FALSE(IsScriptObjectAlive(UnboundWrapper(behaviour->GetInstanceID(), nullptr)));
    EXPECT_EQ(GetScriptingWrapper(behaviour), nullptr);
}

TEST_F(ScriptingWrapperTest, CompareBaseObjectsTreatsDeadOperandsAsNull)
{
    WrapperTestAsset* first = Make<WrapperTestAsset>();
    WrapperTestAsset* second = Make<WrapperTestAsset>();
    ScriptingObjectPtr live = GetScriptingWrapper(first);
    // A different script object with the same id and pointer as live, to show that equality
    // follows the engine object and not the script object's address.
    ScriptingObjectPtr sameObject = UnboundWrapper(first->GetInstanceID(), first);
    ScriptingObjectPtr other = GetScriptingWrapper(second);
    WrapperTestAsset* doomed = Make<WrapperTestAsset>();
    ScriptingObjectPtr dead = GetScriptingWrapper(doomed);
    Destroy(doomed);
    ScriptingObjectPtr neverBound = UnboundWrapper(0, nullptr);

    struct Case
    {
        ScriptingObjectPtr a;
        ScriptingObjectPtr b;
        bool equal;
    };
    // The pair of dead and neverBound carries different ids, the destroyed object's and 0, yet
    // compares equal because both count as null. Mixed pairs appear in both orders, so a check of
    // just one operand would fail.
    const Case cases[] = {
        {nullptr, nullptr, true}, {live, nullptr, false}, {nullptr, live, false},   {live, live, true},
        {live, sameObject, true}, {live, other, false},   {dead, nullptr, true},    {nullptr, dead, true},
        {dead, neverBound, true}, {dead, live, false},    {live, dead, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CompareBaseObjects(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
}

namespace
{
class ScriptingWrapperFileTest : public ScriptingWrapperTest
{
protected:
    void TearDown() override
    {
        // Released while the folder still exists: m_Folder is a member and is destroyed with the
        // fixture, after TearDown.
        PersistentTests::ReleaseTestFile(m_Path);
        ScriptingWrapperTest::TearDown();
    }

    // One WrapperTestAsset at local id 1; its instance id.
    InstanceID WriteAsset()
    {
        SerializedTools::Json description = SerializedTools::Json::object();
        description["types"] = SerializedTools::Json::parse(kWrapperAssetTypesJson);
        description["externals"] = SerializedTools::Json::array();
        // The local id must match the one looked up at the end of this method.
        description["objects"] = {{{"localID", 1}, {"class", "WrapperTestAsset"}, {"fields", {{"m_Name", "asset"}}}}};
        m_Path = m_Folder / "wrapped.assets";
        std::string error;
        // An EXPECT, because an ASSERT macro returns without a value and does not compile in a
        // function that returns an id.
        EXPECT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
        return GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, 1);
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
};
}

TEST_F(ScriptingWrapperFileTest, LoadingThreadReadsThroughThePersistentManager)
{
    const InstanceID id = WriteAsset();
    ASSERT_NE(id, 0);
    // Nothing may be loaded yet, or the thread would merely find an existing object and the read
    // from the file would go untested.
    ASSERT_EQ(FindObjectInMap(id), nullptr);

    ScriptingObjectPtr wrapper = nullptr;
    // Starts as a non-null marker that is never dereferenced, so the later null check proves that
    // the call really returned null.
    ScriptingObjectPtr none = reinterpret_cast<ScriptingObjectPtr>(1);
    std::thread([&] {
        // The thread attaches to the script runtime before it asks for script objects and detaches
        // when done. Results go to captured locals, which are read after the join and so need no
        // lock.
        ScriptThread* thread = ScriptRuntime::ThreadAttach();
        wrapper = InstanceIDToScriptingObjectCallback(id, nullptr, nullptr, kTransferThreadedRead);
        none = InstanceIDToScriptingObject(0, kTransferThreadedRead);
        ScriptRuntime::ThreadDetach(thread);
    }).join();

    EXPECT_EQ(none, nullptr);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(wrapper), EngineClass("WrapperTestAsset"));
    // Class and id are already right before the main thread has integrated the object.
    EXPECT_EQ(GetScriptingObjectInstanceID(wrapper), id);
    // The object waits for the main thread, which integrates it on its first dereference.
    Object* loaded = DereferencePPtr(id);
    ASSERT_NE(loaded, nullptr);
    // Integration has to adopt the wrapper made on the loading thread. A new one would leave the
    // reference already handed out without its object.
    EXPECT_EQ(GetScriptingObjectCachedPtr(wrapper), loaded);
    EXPECT_EQ(loaded->GetCachedScriptingObject(), wrapper);
    EXPECT_EQ(InstanceIDToScriptingObject(id, 0), wrapper);
}

TEST_F(ScriptingWrapperFileTest, MainThreadLoadsAReferenceOnDemand)
{
    const InstanceID id = WriteAsset();
    // With no threaded-read flag the object is loaded within this call, so the wrapper has its
    // pointer at once and no later dereference is needed.
    ScriptingObjectPtr wrapper = InstanceIDToScriptingObject(id, 0);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(FindObjectInMap(id), nullptr);
    EXPECT_EQ(GetScriptingObjectCachedPtr(wrapper), FindObjectInMap(id));
    EXPECT_EQ(InstanceIDToScriptingObject(0, 0), nullptr);

    // Unloaded, the wrapper loses its pointer; its id still names the file's object, which
    // comes back when asked whether the wrapper lives.
    DestroyLoadedObject(FindObjectInMap(id));
    EXPECT_EQ(GetScriptingObjectCachedPtr(wrapper), nullptr);
    EXPECT_TRUE(IsScriptObjectAlive(wrapper));
    // Must follow the liveness question, since that call is what brings the object back after it
    // was destroyed.
    EXPECT_NE(FindObjectInMap(id), nullptr);
}
