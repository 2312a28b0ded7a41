// The scripting manager as a global game manager: its slot, its stored form (golden bytes
// and a hand-written type tree), waking (assemblies, common classes with their messages,
// the class-id table) and the stack-trace hook it installs and removes.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingStackTrace.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/AssetBundle.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/ManagerTestClasses.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
class ScriptClassManagerTest : public testing::Test
{
protected:
    // The shared manager is made before this test's own takes the slot.
    ScriptClassManager& m_Shared = BridgeTests::SetUpScripting();
    // Declared after m_Shared, so it is constructed second and destroyed first. The tests can
    // therefore change this manager freely without touching the shared one.
    ScopedManager<ScriptClassManager> m_Manager{kScriptClassManagerSlot};
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Two references and two assembly names, one of them empty: 0x0A and 0x14 are the
// references' instance ids as in-memory transfers write them (id, 0).
Bytes GoldenBytes(int32_t firstID, int32_t secondID)
{
    // The layout is a reference count, an (id, 0) pair for each reference, a name count, and then
    // each name as a length followed by its characters. In total that is 4 + 16 + 4 + 4 + 15 + 1 +
    // 4 = 48 bytes.
    Bytes bytes;
    AppendValue<int32_t>(bytes, 2);
    AppendValue<int32_t>(bytes, firstID);
    AppendValue<int32_t>(bytes, 0);
    AppendValue<int32_t>(bytes, secondID);
    AppendValue<int32_t>(bytes, 0);
    AppendValue<int32_t>(bytes, 2);
    AppendValue<int32_t>(bytes, 15);
    for (char c : std::string("RevazErevav.dll"))
        bytes.push_back(static_cast<uint8_t>(c));
    // The 15 characters end at offset 43, so one zero byte brings the next length to offset 44.
    bytes.push_back(0); // aligned to 4
    // The empty name is only its zero length, with no characters and no padding.
    AppendValue<int32_t>(bytes, 0);
    return bytes;
}

// Succeeds only if the transfer reports no failure and stops exactly at the end of the buffer.
// Bytes left over count as a failed read, which catches a layout that is too short.
bool ReadManager(ScriptClassManager& manager, const Bytes& bytes)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    manager.VirtualTransferRead(reader);
    return !reader.HasFailed() && reader.GetCachedReader().End() == bytes.size();
}

Bytes WriteManager(ScriptClassManager& manager)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    manager.VirtualTransferWrite(writer);
    // The cached write must be finished before the array is turned into the result.
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

// Appends a child to the father and returns it, so that the caller can hang further nodes below
// it. A byte size of -1 is used for nodes whose size depends on their content, such as strings and
// arrays.
TypeTree& AddNode(TypeTree& father, const char* name, const char* type, int32_t byteSize, uint32_t metaFlags = 0)
{
    TypeTree& node = father.AddChild();
    node.m_Name = name;
    node.m_Type = type;
    node.m_ByteSize = byteSize;
    node.m_MetaFlag = metaFlags;
    return node;
}

// Builds the part that all stored arrays share: a node marked as an array with its "size" child.
// The caller must then add the "data" node that describes one element, which puts it second, where
// the real tree has it.
TypeTree& AddArray(TypeTree& father, uint32_t metaFlags = 0)
{
    TypeTree& array = AddNode(father, "Array", "Array", -1, metaFlags);
    array.m_IsArray = 1;
    AddNode(array, "size", "int", 4, metaFlags);
    return array;
}

class OffsetFunctor : public GenerateIDFunctor
{
public:
    // Shifts every id by the same amount, so the result shows how often remapping was applied: 10
    // becomes 1010 after one pass and 2010 after two.
    InstanceID RemapID(InstanceID instanceID, uint32_t) override { return instanceID + 1000; }
};
}

TEST_F(ScriptClassManagerTest, IsTheSlotFiveGlobalManager)
{
    // Both accessors must return the manager in the slot, which is this test's own and not the
    // shared one.
    EXPECT_EQ(&GetScriptingManager(), m_Manager.Get());
    EXPECT_EQ(&GetScriptClassManager(), m_Manager.Get());
    EXPECT_EQ(GetScriptingManagerIfExists(), m_Manager.Get());
    EXPECT_EQ(m_Manager->GetClassID(), 116);
    EXPECT_STREQ(m_Manager->GetName(), "ScriptClassManager");
    EXPECT_EQ(GetSuperClassID(116), GlobalGameManager::kClassID);
    EXPECT_EQ(GetManagerContext().m_ManagerClassIDs[kScriptClassManagerSlot], 116);
}

TEST_F(ScriptClassManagerTest, AnEmptySlotGetsAManagerMadeOnFirstUse)
{
    // Only the slot is emptied; the fixture's manager stays alive. The IfExists accessor must
    // report the empty slot without filling it, while GetScriptingManager fills it.
    SetManagerInContext(kScriptClassManagerSlot, nullptr);
    EXPECT_EQ(GetScriptingManagerIfExists(), nullptr);
    ScriptingManager& made = GetScriptingManager();
    EXPECT_EQ(GetManagerFromContext(kScriptClassManagerSlot), &made);
    EXPECT_TRUE(made.IsDerivedFromClass(116));
    // Destroying the manager must also clear the slot, or the next lookup would return a dangling
    // pointer.
    DestroySingleObject(&made);
    EXPECT_EQ(GetScriptingManagerIfExists(), nullptr);
    // Puts the fixture's manager back, so that the slot and m_Manager agree again when the fixture
    // is torn down.
    SetManagerInContext(kScriptClassManagerSlot, m_Manager.Get());
}

TEST_F(ScriptClassManagerTest, StoredFormReadsAndWritesTheGoldenBytes)
{
    // A name that is not in the golden bytes, to show that reading replaces the list instead of
    // appending to it.
    m_Manager->SetAssemblyNames({"Stale.dll"});
    // Read in any order, kept and written as an ordered set.
    ASSERT_TRUE(ReadManager(*m_Manager, GoldenBytes(0x14, 0x0A)));
    EXPECT_EQ(m_Manager->GetScripts(), (std::set<int32_t>{0x0A, 0x14}));
    EXPECT_EQ(m_Manager->GetAssemblyNames(), (std::vector<std::string>{"RevazErevav.dll", ""}));
    // The ids were read as 0x14, 0x0A and come out as 0x0A, 0x14, because the set is written in
    // ascending order.
    EXPECT_EQ(WriteManager(*m_Manager), GoldenBytes(0x0A, 0x14));

    // Reading again replaces the set rather than adding to it.
    Bytes one;
    // One reference (0x30, 0) followed by a name count of zero, so both the old references and the
    // old names have to disappear.
    AppendValue<int32_t>(one, 1);
    AppendValue<int32_t>(one, 0x30);
    AppendValue<int32_t>(one, 0);
    AppendValue<int32_t>(one, 0);
    ASSERT_TRUE(ReadManager(*m_Manager, one));
    EXPECT_EQ(m_Manager->GetScripts(), (std::set<int32_t>{0x30}));
    EXPECT_TRUE(m_Manager->GetAssemblyNames().empty());

    // A count larger than the data fails the read instead of reserving for it.
    Bytes truncated;
    // The buffer holds just these four bytes, a count of one million with no element behind it.
    AppendValue<int32_t>(truncated, 1000000);
    EXPECT_FALSE(ReadManager(*m_Manager, truncated));
}

TEST_F(ScriptClassManagerTest, TypeTreeIsTheStoredLayoutAtVersionTwo)
{
    // The expected tree is built by hand, so a change to a name, type, size, flag or the order of
    // nodes in the stored layout fails here even if reading and writing still agree with each
    // other.
    TypeTree expected;
    expected.m_Name = "Base";
    expected.m_Type = "ScriptClassManager";
    expected.m_Version = 2;
    TypeTree& scripts = AddNode(expected, "m_Scripts", "set", -1);
    TypeTree& scriptArray = AddArray(scripts);
    // The 8 bytes are the two 4-byte ids added below. In the golden bytes they are the (id, 0)
    // pair.
    TypeTree& reference = AddNode(scriptArray, "data", "PPtr<ScriptAsset>", 8);
    AddNode(reference, "m_FileID", "int", 4, kHideInEditorMetaFlag);
    AddNode(reference, "m_PathID", "int", 4, kHideInEditorMetaFlag);
    TypeTree& names = AddNode(expected, "m_AssemblyNames", "vector", -1);
    TypeTree& nameArray = AddArray(names);
    TypeTree& name = AddNode(nameArray, "data", "string", -1);
    TypeTree& characters = AddArray(name, kHideInEditorMetaFlag);
    // The alignment flag belongs to the character array, not to the string node. It describes the
    // padding byte after "RevazErevav.dll" in the golden bytes.
    characters.m_MetaFlag |= kAlignAfterMetaFlag;
    AddNode(characters, "data", "char", 1, kHideInEditorMetaFlag);

    TypeTree actual;
    TypeTreeTransfer transfer(actual, 0);
    m_Manager->VirtualTransferTypeTree(transfer);
    EXPECT_TRUE(TypeTree::Equals(expected, actual));
    EXPECT_EQ(actual.m_Version, 2);

    // Only the reference's two ids carry a meta flag in the script list.
    const TypeTree* scriptNode = TypeTree::FindChildByPath(actual, "m_Scripts");
    ASSERT_NE(scriptNode, nullptr);
    const TypeTree* data = TypeTree::FindChildByPath(*scriptNode, "Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(scriptNode->m_MetaFlag, 0u);
    EXPECT_EQ(data->m_MetaFlag, 0u);
    for (const TypeTree& id : data->m_Children)
        EXPECT_EQ(id.m_MetaFlag, 1u) << id.m_Name;
}

TEST_F(ScriptClassManagerTest, RemappingRewritesTheReferencesOnlyWhenWritingBack)
{
    ASSERT_TRUE(ReadManager(*m_Manager, GoldenBytes(0x0A, 0x14)));
    OffsetFunctor offset;
    // The pass without write-back comes first and must leave the ids alone. Had it stored its
    // result, the second pass would shift the ids again and the set would hold 2010 and 2020
    // instead of 1010 and 1020.
    for (bool writeBack : {false, true})
    {
        RemapPPtrTransfer remap(0, writeBack);
        remap.SetGenerateIDFunctor(&offset);
        m_Manager->VirtualTransferRemapPPtrs(remap);
    }
    EXPECT_EQ(m_Manager->GetScripts(), (std::set<int32_t>{0x0A + 1000, 0x14 + 1000}));
}

TEST_F(ScriptClassManagerTest, WakingWithoutAssembliesFindsOnlyTheCoreLibrary)
{
    // The capture has to exist before waking, since the messages checked below are logged during
    // AwakeFromLoad.
    ConsoleCapture console;
    // No assembly names were set, so engine classes cannot be found and their slots stay null.
    // Classes of the core library, such as the object and float array classes, are still resolved.
    m_Manager->AwakeFromLoad(kAwakeDefault);
    const CommonScriptingClasses& common = m_Manager->GetCommonClasses();
    EXPECT_EQ(common.scriptBehaviour, nullptr);
    EXPECT_EQ(common.revazErevavObject, nullptr);
    EXPECT_NE(common.systemObject, nullptr);
    EXPECT_NE(common.floatSingleArray, nullptr);
    // The two kinds of method handle differ in the same way: invokeMember belongs to an engine
    // class and stays empty, while the enumerator's MoveNext comes from the core library.
    EXPECT_TRUE(common.invokeMember.IsEmpty());
    EXPECT_FALSE(common.enumeratorMoveNext.IsEmpty());

    const std::string& text = console.Text();
    EXPECT_TRUE(Contains(text, "Unable to find type [RevazErevav.dll]RevazErevav.ScriptBehaviour"));
    EXPECT_TRUE(Contains(text, "Unable to find type [RevazErevav.dll]RevazErevav.SocialPlatforms.GameCenter.GcScoreData"));
    EXPECT_TRUE(Contains(text, "Unable to find method InvokeMember in [RevazErevav.dll]RevazErevav.SetupCoroutine"));
    EXPECT_TRUE(Contains(text, "Script class SerializePrivateVariables couldn't be found! This might lead to random "
                               "crashes later on!"));
    // Silent lookups and the optional attribute say nothing.
    for (const char* silent : {"RaycastHit", "Collision2D", "FormerlySerializedAsAttribute", "ADBannerView",
                               "RemoteNotification", "FireBannerWasLoaded"})
        EXPECT_FALSE(Contains(text, silent)) << silent;
    EXPECT_FALSE(Contains(text, "[mscorlib.dll]"));
}

TEST_F(ScriptClassManagerTest, WakingResolvesTheEngineAssemblysClassesAndEntryPoints)
{
    // A mix of names that load and names that do not: the engine, an empty name, an assembly that
    // does not exist, and the test image.
    m_Manager->SetAssemblyNames({kEngineAssemblyName, "", "Missing.dll", kBridgeTestsImageName});
    ConsoleCapture console;
    m_Manager->AwakeFromLoad(kAwakeDefault);
    // All four entries keep their place. A name that cannot be loaded leaves a null image at its
    // index, so the test image is still found at index 3 and not moved up to 1.
    ASSERT_EQ(m_Manager->GetAssemblyCount(), 4);
    EXPECT_NE(m_Manager->GetAssemblyImage(0), nullptr);
    EXPECT_EQ(m_Manager->GetAssemblyImage(1), nullptr);
    EXPECT_EQ(m_Manager->GetAssemblyImage(2), nullptr);
    EXPECT_EQ(m_Manager->GetAssemblyIndexOfImage(m_Manager->GetAssemblyImage(3)), 3);

    const CommonScriptingClasses& common = m_Manager->GetCommonClasses();
    EXPECT_EQ(common.scriptBehaviour, ScriptClassOf<RevazErevav::ScriptBehaviour>());
    EXPECT_EQ(common.coroutine, ScriptClassOf<RevazErevav::Coroutine>());
    EXPECT_EQ(common.waitForSeconds, ScriptClassOf<RevazErevav::WaitForSeconds>());
    EXPECT_EQ(common.asyncOperation, ScriptClassOf<RevazErevav::AsyncOperation>());
    EXPECT_EQ(common.serializePrivateVariables, ScriptClassOf<RevazErevav::SerializePrivateVariables>());
    EXPECT_EQ(common.formerlySerializedAs, ScriptClassOf<RevazErevav::FormerlySerializedAsAttribute>());
    EXPECT_EQ(common.collision, ScriptClassOf<BridgeTests::ScriptCollision>());
    // Compared by pointer: the array class kept by the manager must be the very one the runtime
    // returns for a one-dimensional float array.
    EXPECT_EQ(common.floatSingleArray, ScriptRuntime::ArrayClassOf(common.floatSingle, 1));
    // These handles are checked only for being found; their names are not compared, except for
    // onBeforeSerialize below.
    for (ScriptingMethodHandle entry :
         {common.invokeMember, common.invokeStatic, common.extractStackTrace, common.postprocessStacktrace,
          common.extractStringFromExceptionInternal, common.setProjectFolder, common.getRequiredComponents,
          common.getParentTypeDisallowingMultipleInclusion, common.checkIsEditorScript, common.onAfterDeserialize})
        EXPECT_FALSE(entry.IsEmpty());
    EXPECT_STREQ(ScriptingMethodGetName(common.onBeforeSerialize), "OnBeforeSerialize");

    // The engine's assembly answers every logged slot, so a start reports none missing.
    EXPECT_EQ(common.cacheIndex, ScriptClassOf<RevazErevav::CacheIndex>());
    EXPECT_EQ(common.skeletonBone, ScriptClassOf<RevazErevav::SkeletonBone>());
    const std::string& text = console.Text();
    // Holds although Missing.dll is in the list, so an assembly that cannot be loaded is not
    // reported with this wording.
    EXPECT_FALSE(Contains(text, "Unable to find")) << text;
    // The newline marks the end of the name, so a message about a class whose longer name merely
    // starts the same way does not match.
    EXPECT_FALSE(Contains(text, "RevazErevav.Event\n"));
    EXPECT_FALSE(Contains(text, "RevazErevav.Resolution\n"));
    EXPECT_FALSE(Contains(text, "RevazErevav.Display"));
    EXPECT_FALSE(Contains(text, "RevazErevav.Coroutine\n"));
    EXPECT_FALSE(Contains(text, "couldn't be found"));
}

TEST_F(ScriptClassManagerTest, ClassIDTableMapsEngineClassesToTheirOwnOrNearestScriptClass)
{
    m_Manager->SetAssemblyNames({kEngineAssemblyName, kBridgeTestsImageName});
    m_Manager->AwakeFromLoad(kAwakeDefault);
    const ScriptClass* object = ScriptClassOf<RevazErevav::Object>();
    // The table is indexed by class id, so it must reach beyond the id of TimeManager for the
    // lookup below to be inside it.
    ASSERT_GT(m_Manager->GetClassIDTableSize(), TimeManager::kClassID);
    EXPECT_EQ(m_Manager->ClassIDToScriptingClass(Transform::kClassID), ScriptClassOf<RevazErevav::Transform>());
    // No script class of its own nor of its managers' bases: the root's.
    EXPECT_EQ(m_Manager->ClassIDToScriptingClass(TimeManager::kClassID), object);

    // The reverse lookup is exact. A script class that is not in the table gives -1, as null does,
    // and is not traced back to the id of its nearest base.
    EXPECT_EQ(m_Manager->FindClassIDOfClass(ScriptClassOf<RevazErevav::Transform>()), Transform::kClassID);
    EXPECT_EQ(m_Manager->FindClassIDOfClass(ScriptClassOf<BridgeTests::MessageBehaviour>()), -1);
    EXPECT_EQ(m_Manager->FindClassIDOfClass(nullptr), -1);
    EXPECT_EQ(m_Manager->InstantiateClass(nullptr), nullptr);
    ScriptObject* made = m_Manager->InstantiateClass(ScriptClassOf<RevazErevav::Transform>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(made), ScriptClassOf<RevazErevav::Transform>());
}

TEST_F(ScriptClassManagerTest, WakingInstallsTheStackTraceHookAndDestructionRemovesIt)
{
    // Clears any hook installed earlier, so that a script stack seen below can only come from the
    // manager made here.
    SetStackTraceHook(nullptr);
    // Made by hand instead of using the fixture's manager, because the test has to destroy it
    // halfway through. It must sit in the slot while it wakes and while script code logs.
    ScriptClassManager* manager = CreateObjectOfType<ScriptClassManager>(kMemManager);
    SetManagerInContext(kScriptClassManagerSlot, manager);
    manager->SetAssemblyNames({kEngineAssemblyName});
    manager->AwakeFromLoad(kAwakeDefault);

    // The hook runs the script side's trace extraction: a log entry raised from script code
    // comes with the script stack.
    auto logFromScript = [] {
        ConsoleCapture console;
        // A null result means the script code ran without an exception, so a missing trace cannot
        // be blamed on a call that failed.
        EXPECT_EQ(ManagerTests::RunAsScript([] { LogError("from a script"); }), nullptr);
        return Contains(console.Text(), "ManagerTests.ManagerTestLogger:Run()");
    };
    EXPECT_TRUE(logFromScript());
    DestroySingleObject(manager);
    // The same logging code runs again after the manager is gone. The message is still logged, but
    // without the script stack, which shows that the destructor removed the hook.
    EXPECT_FALSE(logFromScript());
    // Gives the slot back to the fixture's manager, as the one made here no longer exists.
    SetManagerInContext(kScriptClassManagerSlot, m_Manager.Get());
}
