// "core.assets" end to end: the writer builds a file with a hero (tag Player) holding a probe
// whose notes are a text asset and a disabled mover, and a sword child with a mover; loaded,
// the probe's script code reads its notes and finds its scene, messages reach the movers, and
// the text asset writes back with its strings padded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/tags/TagManager.h"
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
#include "Tests/Support/SceneFileDescription.h"

namespace ScriptEngineTests
{
namespace
{
using namespace SceneFileDescription;

// IDs 2 and 6 belong to the transforms and 9 and 11 to the script assets, while 8 is left unused.
// kCoreLastID also bounds the loop in TearDown, so an object added with a higher ID has to move
// it.
constexpr LocalIdentifierInFile kCoreHeroID = 1;
constexpr LocalIdentifierInFile kCoreProbeID = 3;
constexpr LocalIdentifierInFile kCoreHeroMoverID = 4;
constexpr LocalIdentifierInFile kCoreSwordID = 5;
constexpr LocalIdentifierInFile kCoreSwordMoverID = 7;
constexpr LocalIdentifierInFile kCoreNotesID = 10;
constexpr LocalIdentifierInFile kCoreLastID = 11;

// Script components of two classes share class 114; each has its own layout.
Json CoreAssetsDescription(uint32_t playerTag)
{
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), TextAssetLayout(),
         ScriptComponentLayout("CoreProbe", Json::array({{{"name", "notes"}, {"type", "PPtr<TextAsset>"}}})),
         ScriptComponentLayout("TestMover", Json::array({{{"name", "lastHit"}, {"type", "int"}}}))});
    Json& objects = description["objects"];
    // The component order matters: the probe stands before the mover, and the message tests expect
    // the hero's receivers in that order.
    objects.push_back(GameObjectObject(kCoreHeroID, "Hero",
                                       {ComponentEntry(4, 2), ComponentEntry(114, kCoreProbeID),
                                        ComponentEntry(114, kCoreHeroMoverID)},
                                       playerTag));
    // The parent link is stored at both ends: this transform lists 6 as its child, and transform 6
    // names 2 as its parent. The two have to agree.
    objects.push_back(TransformObject(2, kCoreHeroID, {6}, 0));
    // The 9 is the ID of the CoreProbe script asset. Objects refer to each other by ID, so the
    // script and text assets can be added after the behaviours that use them.
    objects.push_back(BehaviourObject(kCoreProbeID, "CoreProbe", kCoreHeroID, 9, {{"notes", Reference(kCoreNotesID)}}));
    // The last 0 stores this mover disabled. lastHit starts at 0, so a later 5 can only come from
    // a message.
    objects.push_back(BehaviourObject(kCoreHeroMoverID, "TestMover", kCoreHeroID, 11, {{"lastHit", 0}}, 0));
    objects.push_back(
        GameObjectObject(kCoreSwordID, "Sword", {ComponentEntry(4, 6), ComponentEntry(114, kCoreSwordMoverID)}));
    objects.push_back(TransformObject(6, kCoreSwordID, {}, 2));
    objects.push_back(BehaviourObject(kCoreSwordMoverID, "TestMover", kCoreSwordID, 11, {{"lastHit", 0}}));
    objects.push_back(ScriptAssetObject(9, "CoreProbe", "Tests"));
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "ab".
    objects.push_back(TextAssetObject(kCoreNotesID, "notes", std::string("ab\0cd", 5)));
    objects.push_back(ScriptAssetObject(kCoreLastID, "TestMover", "Tests"));
    return description;
}

// Serializes one object into memory through its own write transfer, without the file's header or
// object table, so the result holds nothing but the object's fields.
std::vector<uint8_t> WrittenBytes(Object& object)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    object.VirtualTransferWrite(writer);
    // Finish comes before the array is read, since a cached writer may still hold bytes that have
    // not reached it.
    writer.GetCachedWriter().Finish();
    return std::vector<uint8_t>(array.begin(), array.end());
}

// Loaded the way a level is.
class CoreAssetsEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tags are reset before the description is built, because StringToTag turns "Player"
        // into the number that is stored in the hero.
        TagManager::ResetDefaults();
        m_Path = m_Folder / "core.assets";
        std::string error;
        // The error text is printed only when the write fails. A fatal failure here skips the test
        // body, but TearDown still runs.
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(CoreAssetsDescription(StringToTag("Player")), m_Path, error))
            << error;
        // The returned ID is the base from which SceneObject finds each object by its ID in the
        // file; 0 means the load failed.
        m_FirstID = LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
    }

    void TearDown() override
    {
        // The hero goes first, as the root of the hierarchy. The loop then picks up what is still
        // loaded, such as the text and script assets, and passes over IDs that find nothing: the
        // unused 8 and objects already destroyed.
        if (Object* hero = Loaded(kCoreHeroID))
            DestroyObjectImmediate(hero, true);
        for (LocalIdentifierInFile localID = 1; localID <= kCoreLastID; ++localID)
            if (Object* object = Loaded(localID))
                DestroySingleObject(object);
        // The file is closed last, after its objects have been destroyed.
        CloseSceneFile(m_Path);
    }

    Object* Loaded(LocalIdentifierInFile localID) { return SceneObject(m_FirstID, localID); }

    template <class T>
    T* ScriptObjectOf(LocalIdentifierInFile localID)
    {
        // The cast is unchecked, so T has to be the script class that stands for the object with
        // this ID.
        return static_cast<T*>(GetScriptingWrapper(Loaded(localID)));
    }

    template <class T>
    T* ScriptInstanceOf(LocalIdentifierInFile localID)
    {
        // Unlike ScriptObjectOf, this reaches the instance of the script class itself through the
        // engine's ScriptBehaviour. The ID must name a loaded script component, as neither cast
        // checks and a null object would be dereferenced.
        return static_cast<T*>(static_cast<ScriptBehaviour*>(Loaded(localID))->GetInstance());
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
    InstanceID m_FirstID = 0;
};
}

TEST_F(CoreAssetsEndToEnd, TheProbeReadsItsNotesAndFindsItsScene)
{
    // Every ID the description uses is listed; 8 is absent because no object has it. The check is
    // fatal since the lines below dereference these objects.
    for (LocalIdentifierInFile localID : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11})
        ASSERT_NE(Loaded(localID), nullptr) << localID;
    auto* probe = ScriptInstanceOf<Tests::CoreProbe>(kCoreProbeID);
    ASSERT_NE(probe, nullptr);
    // RaisedBy gives "" when nothing was raised, so this also shows that the report was written to
    // its end.
    ASSERT_EQ(RaisedBy([&] { probe->Run(); }), "");
    // The text stops at the zero byte while the bytes show all five, 0 included. The blank after
    // 100 comes from Run, which adds one after each byte.
    EXPECT_EQ(Tests::g_CoreProbeReport, (std::vector<std::string>{"text ab", "bytes 97 98 0 99 100 ", "ToString ab",
                                                                  "found Sword", "self Hero (Tests.CoreProbe)"}));

    auto* hero = ScriptObjectOf<RevazErevav::GameObject>(kCoreHeroID);
    EXPECT_EQ(UTF8(hero->ToString()), "Hero (RevazErevav.GameObject)");
    // Asking about an undefined tag raises instead of answering false.
    EXPECT_EQ(RaisedBy([&] { hero->CompareTag(Text("Nobody")); }),
              "RevazErevav.DarevException: Tag: Nobody is not defined!");

    // The hero's mover is stored disabled and still receives the message.
    Tests::g_CoreMessageLog.clear();
    const int32_t five = 5;
    hero->SendMessage(Text("OnHit"), ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five),
                      RevazErevav::SendMessageOptions::RequireReceiver);
    auto* heroMover = ScriptInstanceOf<Tests::TestMover>(kCoreHeroMoverID);
    EXPECT_FALSE(static_cast<Behaviour*>(Loaded(kCoreHeroMoverID))->GetEnabled());
    // The file stored 0 here, so the 5 shows that the message arrived although the component is
    // disabled.
    EXPECT_EQ(heroMover->lastHit, 5);

    Tests::g_CoreMessageLog.clear();
    hero->BroadcastMessage(Text("OnHit"), ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five),
                           RevazErevav::SendMessageOptions::RequireReceiver);
    // A broadcast runs from the hero down to its child; within one game object the component order
    // decides.
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Hero:probe", "Hero:mover", "Sword:mover"}));
    Tests::g_CoreMessageLog.clear();
    ScriptObjectOf<RevazErevav::GameObject>(kCoreSwordID)
        ->SendMessageUpwards(Text("OnHit"), ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five),
                             RevazErevav::SendMessageOptions::RequireReceiver);
    // Upwards the sword comes first and the hero after it, yet the hero's own components keep
    // their order: the probe, then the mover.
    EXPECT_EQ(Tests::g_CoreMessageLog, (std::vector<std::string>{"Sword:mover", "Hero:probe", "Hero:mover"}));
}

TEST_F(CoreAssetsEndToEnd, TheNotesWriteBackWithTheirStringsPadded)
{
    auto* notes = static_cast<TextAsset*>(Loaded(kCoreNotesID));
    ASSERT_NE(notes, nullptr);
    const std::vector<uint8_t> bytes = WrittenBytes(*notes);
    // "notes" (4 + 5 + 3), then m_Script (4 + 5 + 3), then the empty m_PathName (4).
    ASSERT_EQ(bytes.size(), 12u + 12u + 4u);
    // The first 12 bytes are the name and are skipped. Next come the length 5 as a little-endian
    // 32-bit number, the five bytes with the zero among them, and three zeros that bring 5 up to
    // 8, a multiple of 4.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 24),
              (std::vector<uint8_t>{5, 0, 0, 0, 0x61, 0x62, 0x00, 0x63, 0x64, 0, 0, 0}));
}
}
