// "core.assets" end to end: the writer builds a file with a hero (tag Player) holding a probe
// whose notes are a text asset and a disabled mover, and a sword child with a mover; loaded,
// the probe's script code reads its notes and finds its scene, messages reach the movers, and
// the text asset writes back with its strings padded.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <string>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/ScriptEngine/CoreTestClasses.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace ScriptEngineTests
{
namespace
{
using SerializedTools::Json;

constexpr LocalIdentifierInFile kCoreHeroID = 1;
constexpr LocalIdentifierInFile kCoreProbeID = 3;
constexpr LocalIdentifierInFile kCoreHeroMoverID = 4;
constexpr LocalIdentifierInFile kCoreSwordID = 5;
constexpr LocalIdentifierInFile kCoreSwordMoverID = 7;
constexpr LocalIdentifierInFile kCoreNotesID = 10;
constexpr LocalIdentifierInFile kCoreLastID = 11;

// Script components of two classes share class 114; each has its own layout.
const char* const kCoreAssetsTypes = R"({"types": [
  {"class": "GameObject", "classID": 1, "fields": [
    {"name": "m_Component", "type": "vector", "element": {"type": "pair", "fields": [
      {"name": "first", "type": "int"}, {"name": "second", "type": "PPtr<Component>"}]}},
    {"name": "m_Layer", "type": "unsigned int"}, {"name": "m_Name", "type": "string"},
    {"name": "m_Tag", "type": "UInt16"}, {"name": "m_IsActive", "type": "bool"}]},
  {"class": "Transform", "classID": 4, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"},
    {"name": "m_LocalRotation", "type": "Quaternionf", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}, {"name": "w", "type": "float"}]},
    {"name": "m_LocalPosition", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
    {"name": "m_LocalScale", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
    {"name": "m_Children", "type": "vector", "element": {"type": "PPtr<Transform>"}},
    {"name": "m_Father", "type": "PPtr<Transform>"}]},
  {"class": "ScriptAsset", "classID": 115, "fields": [
    {"name": "m_Name", "type": "string"}, {"name": "m_ExecutionOrder", "type": "int"},
    {"name": "m_PropertiesHash", "type": "unsigned int"}, {"name": "m_ClassName", "type": "string"},
    {"name": "m_Namespace", "type": "string"}, {"name": "m_AssemblyName", "type": "string"},
    {"name": "m_IsEditorScript", "type": "bool"}]},
  {"class": "TextAsset", "classID": 49, "fields": [
    {"name": "m_Name", "type": "string"}, {"name": "m_Script", "type": "string"},
    {"name": "m_PathName", "type": "string"}]},
  {"class": "CoreProbe", "classID": 114, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"}, {"name": "m_Enabled", "type": "UInt8", "align": true},
    {"name": "m_Script", "type": "PPtr<ScriptAsset>"}, {"name": "m_Name", "type": "string", "align": true},
    {"name": "notes", "type": "PPtr<TextAsset>"}]},
  {"class": "TestMover", "classID": 114, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"}, {"name": "m_Enabled", "type": "UInt8", "align": true},
    {"name": "m_Script", "type": "PPtr<ScriptAsset>"}, {"name": "m_Name", "type": "string", "align": true},
    {"name": "lastHit", "type": "int"}]}
]})";

Json Reference(LocalIdentifierInFile localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

Json TransformObject(LocalIdentifierInFile localID, LocalIdentifierInFile gameObject, std::vector<int> children,
                     LocalIdentifierInFile father)
{
    Json childList = Json::array();
    for (int child : children)
        childList.push_back(Reference(child));
    return Json{{"localID", localID},
                {"class", "Transform"},
                {"fields",
                 {{"m_GameObject", Reference(gameObject)},
                  {"m_LocalRotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                  {"m_LocalPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                  {"m_LocalScale", {{"x", 1}, {"y", 1}, {"z", 1}}},
                  {"m_Children", childList},
                  {"m_Father", Reference(father)}}}};
}

Json ComponentEntry(int classID, LocalIdentifierInFile localID)
{
    return Json{{"first", classID}, {"second", Reference(localID)}};
}

Json BehaviourObject(LocalIdentifierInFile localID, const char* layout, LocalIdentifierInFile gameObject, int enabled,
               LocalIdentifierInFile script, const char* field, Json value)
{
    return Json{{"localID", localID},
                {"class", layout},
                {"fields",
                 {{"m_GameObject", Reference(gameObject)},
                  {"m_Enabled", enabled},
                  {"m_Script", Reference(script)},
                  {"m_Name", ""},
                  {field, value}}}};
}

Json ScriptAssetObject(LocalIdentifierInFile localID, const char* className)
{
    return Json{{"localID", localID},
                {"class", "ScriptAsset"},
                {"fields",
                 {{"m_Name", className},
                  {"m_ExecutionOrder", 0},
                  {"m_PropertiesHash", 0},
                  {"m_ClassName", className},
                  {"m_Namespace", "Tests"},
                  {"m_AssemblyName", kGameAssemblyName},
                  {"m_IsEditorScript", false}}}};
}

Json CoreAssetsDescription(uint32_t playerTag)
{
    Json description = Json::parse(kCoreAssetsTypes);
    Json& objects = description["objects"];
    objects.push_back({{"localID", kCoreHeroID},
                       {"class", "GameObject"},
                       {"fields",
                        {{"m_Component", {ComponentEntry(4, 2), ComponentEntry(114, kCoreProbeID),
                                          ComponentEntry(114, kCoreHeroMoverID)}},
                         {"m_Layer", 0},
                         {"m_Name", "Hero"},
                         {"m_Tag", playerTag},
                         {"m_IsActive", true}}}});
    objects.push_back(TransformObject(2, kCoreHeroID, {6}, 0));
    objects.push_back(BehaviourObject(kCoreProbeID, "CoreProbe", kCoreHeroID, 1, 9, "notes", Reference(kCoreNotesID)));
    objects.push_back(BehaviourObject(kCoreHeroMoverID, "TestMover", kCoreHeroID, 0, 11, "lastHit", 0));
    objects.push_back({{"localID", kCoreSwordID},
                       {"class", "GameObject"},
                       {"fields",
                        {{"m_Component", {ComponentEntry(4, 6), ComponentEntry(114, kCoreSwordMoverID)}},
                         {"m_Layer", 0},
                         {"m_Name", "Sword"},
                         {"m_Tag", 0},
                         {"m_IsActive", true}}}});
    objects.push_back(TransformObject(6, kCoreSwordID, {}, 2));
    objects.push_back(BehaviourObject(kCoreSwordMoverID, "TestMover", kCoreSwordID, 1, 11, "lastHit", 0));
    objects.push_back(ScriptAssetObject(9, "CoreProbe"));
    objects.push_back({{"localID", kCoreNotesID},
                       {"class", "TextAsset"},
                       {"fields", {{"m_Name", "notes"}, {"m_Script", std::string("ab\0cd", 5)}, {"m_PathName", ""}}}});
    objects.push_back(ScriptAssetObject(kCoreLastID, "TestMover"));
    return description;
}

std::vector<uint8_t> WrittenBytes(Object& object)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    object.VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    return std::vector<uint8_t>(array.begin(), array.end());
}

// Loaded the way a level is: read on a loading thread with preallocated ids (scene objects,
// not persistent ones), then integrated and awoken on the main thread.
class CoreAssetsEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        TagManager::ResetDefaults();
        m_Path = m_Folder / "core.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(CoreAssetsDescription(StringToTag("Player")), m_Path, error))
            << error;
        PersistentManager& manager = GetPersistentManager();
        std::thread loadingThread([&] {
            ScriptThread* thread = ScriptRuntime::ThreadAttach();
            m_FirstID = manager.GetHighestPersistentID() + 2;
            EXPECT_FALSE(manager.ReadFileThreaded(m_Path, nullptr, nullptr, -1, true, nullptr));
            ScriptRuntime::ThreadDetach(thread);
        });
        loadingThread.join();
        manager.IntegrateAllPending();
    }

    void TearDown() override
    {
        if (Object* hero = Loaded(kCoreHeroID))
            DestroyObjectImmediate(hero, true);
        for (LocalIdentifierInFile localID = 1; localID <= kCoreLastID; ++localID)
            if (Object* object = Loaded(localID))
                DestroySingleObject(object);
        PersistentManager& manager = GetPersistentManager();
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);
    }

    Object* Loaded(LocalIdentifierInFile localID) { return FindObjectInMap(m_FirstID + 2 * localID); }

    template <class T>
    T* ScriptObjectOf(LocalIdentifierInFile localID)
    {
        return static_cast<T*>(GetScriptingWrapper(Loaded(localID)));
    }

    template <class T>
    T* ScriptInstanceOf(LocalIdentifierInFile localID)
    {
        return static_cast<T*>(static_cast<ScriptBehaviour*>(Loaded(localID))->GetInstance());
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
    InstanceID m_FirstID = 0;
};
}

TEST_F(CoreAssetsEndToEnd, TheProbeReadsItsNotesAndFindsItsScene)
{
    for (LocalIdentifierInFile localID : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11})
        ASSERT_NE(Loaded(localID), nullptr) << localID;
    auto* probe = ScriptInstanceOf<Tests::CoreProbe>(kCoreProbeID);
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(RaisedBy([&] { probe->Run(); }), "");
    EXPECT_EQ(Tests::g_CoreProbeReport, (std::vector<std::string>{"text ab", "bytes 97 98 0 99 100 ", "ToString ab",
                                                                  "found Sword", "self Hero (Tests.CoreProbe)"}));

    auto* hero = ScriptObjectOf<RevazErevav::GameObject>(kCoreHeroID);
    EXPECT_EQ(UTF8(hero->ToString()), "Hero (RevazErevav.GameObject)");
    EXPECT_EQ(RaisedBy([&] { hero->CompareTag(Text("Nobody")); }),
              "RevazErevav.DarevException: Tag: Nobody is not defined!");

    // The hero's mover is stored disabled and still receives the message.
    Tests::g_CoreMessageLog.clear();
    const int32_t five = 5;
    hero->SendMessage(Text("OnHit"), ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five),
                      RevazErevav::SendMessageOptions::RequireReceiver);
    auto* heroMover = ScriptInstanceOf<Tests::TestMover>(kCoreHeroMoverID);
    EXPECT_FALSE(static_cast<Behaviour*>(Loaded(kCoreHeroMoverID))->GetEnabled());
    EXPECT_EQ(heroMover->lastHit, 5);

    Tests::g_CoreMessageLog.clear();
    hero->BroadcastMessage(Text("OnHit"), ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five),
                           RevazErevav::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Hero:probe", "Hero:mover", "Sword:mover"}));
    Tests::g_CoreMessageLog.clear();
    ScriptObjectOf<RevazErevav::GameObject>(kCoreSwordID)
        ->SendMessageUpwards(Text("OnHit"), ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five),
                             RevazErevav::SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Sword:mover", "Hero:probe", "Hero:mover"}));
}

TEST_F(CoreAssetsEndToEnd, TheNotesWriteBackWithTheirStringsPadded)
{
    auto* notes = static_cast<TextAsset*>(Loaded(kCoreNotesID));
    ASSERT_NE(notes, nullptr);
    const std::vector<uint8_t> bytes = WrittenBytes(*notes);
    // "notes" (4 + 5 + 3), then m_Script (4 + 5 + 3), then the empty m_PathName (4).
    ASSERT_EQ(bytes.size(), 12u + 12u + 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 24),
              (std::vector<uint8_t>{5, 0, 0, 0, 0x61, 0x62, 0x00, 0x63, 0x64, 0, 0, 0}));
}
}
