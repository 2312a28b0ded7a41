#include "Runtime/persistence/PersistentManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <thread>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PathNamePersistentManager.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PersistentTests;

namespace
{
// Attaches in-memory files to the process's manager under paths unique to the test, and
// detaches them and destroys what was loaded from them at the end.
class PersistentManagerLoading : public ::testing::Test
{
protected:
    // Any test that wakes a test asset adds to the awake order (the stored-field sweep wakes every
    // class): each test here starts from an empty one.
    void SetUp() override { PersistentTestAsset::sAwakeOrder.clear(); }

    void TearDown() override
    {
        for (const std::string& path : m_Paths)
            PersistentTests::ReleaseTestFile(path);
        PersistentTestAsset::sAwakeOrder.clear();
    }

    static std::string PathOf(const std::string& name)
    {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/" + name;
    }

    // The file lives as long as the fixture, so that tear-down can still reach it.
    TestFile& Attach(const std::string& name, std::vector<StoredObject> objects,
                     std::vector<std::string> externals = {})
    {
        TestFile& file = m_Files.emplace_back(std::move(objects), std::move(externals));
        GetPersistentManager().AddFile(PathOf(name), &file);
        m_Paths.push_back(PathOf(name));
        return file;
    }

    static PersistentTestAsset* Asset(Object* object)
    {
        if (object == nullptr || !object->IsDerivedFromClass(PersistentTestAsset::kClassID))
            return nullptr;
        return static_cast<PersistentTestAsset*>(object);
    }

    std::vector<std::string> m_Paths;
    std::list<TestFile> m_Files;
};

// A manager of its own for tests that count ids from the start; it loads no objects, so the
// object map never sees its ids. The process's manager comes back at the end.
class FreshManager
{
public:
    FreshManager() : m_Previous(GetPersistentManagerPtr()) { m_Manager = new PathNamePersistentManager(); }
    ~FreshManager()
    {
        delete m_Manager;
        SetPersistentManagerPtr(m_Previous);
    }
    PathNamePersistentManager& operator*() { return *m_Manager; }
    PathNamePersistentManager* operator->() { return m_Manager; }

private:
    PersistentManager* m_Previous;
    PathNamePersistentManager* m_Manager;
};
}

TEST(InstanceIDRemapper, HandsOutEvenIdsOncePerPair)
{
    InstanceIDRemapper remapper;
    EXPECT_EQ(remapper.ToInstanceID(-1, 3), 0);
    EXPECT_EQ(remapper.ToInstanceID(0, 3), 2);
    EXPECT_EQ(remapper.ToInstanceID(0, 3), 2);
    EXPECT_EQ(remapper.ToInstanceID(1, 3), 4);
    EXPECT_EQ(remapper.GetHighestPersistentID(), 4);

    int32_t fileIndex = 0;
    LocalIdentifierInFile localID = 0;
    ASSERT_TRUE(remapper.ToFileAndLocalID(4, fileIndex, localID));
    EXPECT_EQ(fileIndex, 1);
    EXPECT_EQ(localID, 3);
    EXPECT_FALSE(remapper.ToFileAndLocalID(6, fileIndex, localID));
    EXPECT_EQ(fileIndex, -1);
    EXPECT_EQ(localID, 0);

    remapper.Remove(2);
    EXPECT_FALSE(remapper.ToFileAndLocalID(2, fileIndex, localID));
    EXPECT_EQ(remapper.ToInstanceID(0, 3), 6);

    std::vector<InstanceID> removed;
    remapper.ToInstanceID(1, 9);
    remapper.RemoveFile(1, removed);
    EXPECT_EQ(removed, (std::vector<InstanceID>{4, 8}));
    EXPECT_EQ(remapper.GetMappingCount(), 1u);
}

TEST(InstanceIDRemapper, PreallocatedRangeIsComputedNotStored)
{
    InstanceIDRemapper remapper;
    remapper.SetHighestPersistentID(100);
    InstanceID first = 0;
    ASSERT_TRUE(remapper.PreallocateRange(5, 4, first));
    EXPECT_EQ(first, 102);
    EXPECT_EQ(remapper.GetHighestPersistentID(), 110);

    int32_t fileIndex = 0;
    LocalIdentifierInFile localID = 0;
    ASSERT_TRUE(remapper.ToFileAndLocalID(110, fileIndex, localID));
    EXPECT_EQ(fileIndex, 5);
    EXPECT_EQ(localID, 4);
    EXPECT_EQ(remapper.ToInstanceID(5, 4), 110);
    EXPECT_EQ(remapper.GetMappingCount(), 0u);

    // A reference to a local id the range was not made for gets an id of its own beyond the
    // range, so no later id can alias it.
    EXPECT_EQ(remapper.ToInstanceID(5, 40), 112);
    EXPECT_EQ(remapper.ToInstanceID(5, -3), 114);

    remapper.ClearPreallocatedRange();
    EXPECT_FALSE(remapper.ToFileAndLocalID(110, fileIndex, localID));
    EXPECT_EQ(remapper.ToInstanceID(5, 6), 116);
}

TEST(InstanceIDRemapper, RangeThatWouldOverflowIsRefused)
{
    InstanceIDRemapper remapper;
    remapper.SetHighestPersistentID(1000);
    InstanceID first = 0;
    EXPECT_FALSE(remapper.PreallocateRange(0, 0x7FFFFFFF, first));
    EXPECT_FALSE(remapper.PreallocateRange(0, (0x7FFFFFFF - 1000) / 2, first));
    EXPECT_EQ(remapper.GetHighestPersistentID(), 1000);
    EXPECT_FALSE(remapper.IsInPreallocatedRange(1002));
    EXPECT_TRUE(remapper.PreallocateRange(0, 1000, first));
    EXPECT_EQ(first, 1002);
}

// A scene whose ids reach the top of the id space leaves no id for the next new pair: it gets
// none, with a message, instead of a wrapped negative id that a run-time object may own.
TEST(InstanceIDRemapper, NoIdIsHandedOutPastTheTopOfTheIdSpace)
{
    InstanceIDRemapper remapper;
    remapper.SetHighestPersistentID(1000);
    EXPECT_EQ(remapper.ToInstanceID(1, 7), 1002);
    InstanceID first = 0;
    ASSERT_TRUE(remapper.PreallocateRange(0, (INT32_MAX - 1 - 1004) / 2, first));
    remapper.ClearPreallocatedRange();
    EXPECT_EQ(remapper.GetHighestPersistentID(), INT32_MAX - 1);

    ConsoleCapture console;
    EXPECT_EQ(remapper.ToInstanceID(1, 8), 0);
    EXPECT_NE(console.Text().find("No persistent instance id is left for the object with local id 8 of file index 1."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(remapper.GetHighestPersistentID(), INT32_MAX - 1);
    EXPECT_EQ(remapper.ToInstanceID(1, 7), 1002);
    EXPECT_EQ(remapper.GetMappingCount(), 1u);
}

TEST(PathNamePersistentManager, PathsShareAnIndexAcrossAsciiCase)
{
    FreshManager manager;
    EXPECT_EQ(manager->InsertPathName("Assets/Level.assets", false), -1);
    EXPECT_EQ(manager->GetPathCount(), 0u);
    EXPECT_EQ(manager->InsertPathName("Assets/Level.assets", true), 0);
    EXPECT_EQ(manager->InsertPathName("assets/LEVEL.assets", true), 0);
    EXPECT_EQ(manager->GetPathName(0), "Assets/Level.assets");
    // Only A-Z fold: differently cased non-ASCII letters are different paths.
    EXPECT_EQ(manager->InsertPathName("\xC3\x89t\xC3\xA9", true), 1);
    EXPECT_EQ(manager->InsertPathName("\xC3\xA9t\xC3\xA9", true), 2);
    FileReference reference;
    reference.pathName = "ASSETS/level.assets";
    EXPECT_EQ(manager->InsertFileReference(reference, false), 0);
    EXPECT_EQ(manager->GetPathCount(), 3u);
}

TEST(PathNamePersistentManager, ReservedLowIdsStartPersistentIdsAt10002)
{
    FreshManager manager;
    EXPECT_EQ(manager->InstanceIDForPathAndLocalID("first", 1), 2);
    manager->ReserveLowInstanceIDs();
    EXPECT_EQ(manager->InstanceIDForPathAndLocalID("first", 2), 10002);
    EXPECT_EQ(manager->InstanceIDForPathAndLocalID("first", 1), 2);
}

TEST(PathNamePersistentManager, PathRemapKeepsTheFirstRealPath)
{
    FreshManager manager;
    manager->SetPathRemap("Library/Darev Default Resources", "/data/default");
    manager->SetPathRemap("library/darev default resources", "/data/other");
    EXPECT_EQ(manager->ResolveFilePath("LIBRARY/darev default resources"), "/data/default");
    manager->SetPathRemap("library/DAREV default resources", "");
    EXPECT_EQ(manager->ResolveFilePath("/abs/library/darev default resources"), "/abs/library/darev default resources");
    EXPECT_TRUE(IsBuiltinResourceFilePath("Library/darev_web_old"));
    EXPECT_FALSE(IsBuiltinResourceFilePath("library/darev_web_old2"));
}

TEST_F(PersistentManagerLoading, ReadObjectFillsFieldsAndFollowsReferencesOneObjectAtATime)
{
    const std::string pathB = PathOf("b.assets");
    const std::string pathA = PathOf("a.assets");
    TestFile& b = Attach("b.assets", {{1, 70}, {2, 80}});
    TestFile& a = Attach("a.assets", {{1, 42, 1, 2}, {2, 7, 0, 1}}, {pathB});
    PersistentManager& manager = GetPersistentManager();

    const InstanceID id = manager.InstanceIDForPathAndLocalID(pathA, 1);
    PersistentTestAsset* asset = Asset(manager.ReadObject(id));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 42);
    EXPECT_TRUE(asset->IsPersistent());
    EXPECT_EQ(asset->m_AwakeModes, std::vector<int>{kAwakeLoadedFromDisk});
    EXPECT_EQ(asset->m_Steps, "ca") << "its stored fields are checked before it wakes";
    EXPECT_EQ(FindObjectInMap(id), asset);
    EXPECT_EQ(a.Reads(), 1);

    // The reference into b names b's object 2; following it reads exactly that one.
    EXPECT_EQ(manager.InstanceIDForPathAndLocalID(pathB, 2), asset->m_Reference);
    EXPECT_EQ(b.Reads(), 0);
    PersistentTestAsset* target = Asset(DereferencePPtr(asset->m_Reference));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Value, 80);
    EXPECT_EQ(b.Reads(), 1);
    EXPECT_EQ(DereferencePPtr(asset->m_Reference), target);
    EXPECT_EQ(b.Reads(), 1);

    // Writing a reference back: own file id 0, b keeps external 1, a new file gets external 2.
    const std::string pathC = PathOf("c.assets");
    Attach("c.assets", {{9, 1}});
    const InstanceID inC = manager.InstanceIDForPathAndLocalID(pathC, 9);
    manager.BeginFileTransfer(pathA, nullptr);
    const FileAndPathID own = manager.InstanceIDToLocalRef(id);
    const FileAndPathID toB = manager.InstanceIDToLocalRef(target->GetInstanceID());
    const FileAndPathID toC = manager.InstanceIDToLocalRef(inC);
    const FileAndPathID toCAgain = manager.InstanceIDToLocalRef(inC);
    EXPECT_EQ(manager.LocalRefToInstanceID(2, 9), inC);
    EXPECT_EQ(manager.LocalRefToInstanceID(7, 9), 0);
    EXPECT_EQ(manager.LocalRefToInstanceID(1, 0), 0);
    manager.EndFileTransfer();
    EXPECT_EQ(own.fileID, 0);
    EXPECT_EQ(own.pathID, 1);
    EXPECT_EQ(toB.fileID, 1);
    EXPECT_EQ(toB.pathID, 2);
    EXPECT_EQ(toC.fileID, 2);
    EXPECT_EQ(toCAgain.fileID, 2);
    EXPECT_EQ(a.GetExternalReferenceCount(), 2);
    EXPECT_EQ(a.GetExternalReference(1).pathName, pathC);
    EXPECT_EQ(manager.InstanceIDToLocalRef(id).fileID, 0); // no active file: no reference
}

TEST_F(PersistentManagerLoading, UnknownIdsAndMissingFilesLoadNothingQuietly)
{
    PersistentManager& manager = GetPersistentManager();
    ConsoleCapture console;
    const std::string missing = "PersistentManagerLoading/no such folder/missing.assets";
    m_Paths.push_back(missing);
    const InstanceID id = manager.InstanceIDForPathAndLocalID(missing, 1);
    EXPECT_NE(id, 0);
    EXPECT_EQ(manager.ReadObject(id), nullptr);
    EXPECT_FALSE(manager.IsInstanceIDLoadable(id));
    EXPECT_EQ(manager.ClassIDForPathAndLocalID(missing, 1), kNoClassID);
    EXPECT_FALSE(manager.IsFileOpen(missing));
    EXPECT_EQ(manager.ReadObject(manager.GetHighestPersistentID() + 2), nullptr);
    EXPECT_TRUE(manager.ReadFileThreaded(missing, nullptr, nullptr, -1, true, nullptr));
    EXPECT_EQ(console.Text(), "");
}

TEST_F(PersistentManagerLoading, AWholeFileReadWithACountItsIdsDoNotBackIsRefused)
{
    const std::string path = PathOf("counted");
    TestFile& file = Attach("counted", {{1, 1}, {2, 2}});
    PersistentManager& manager = GetPersistentManager();
    const LocalIdentifierInFile localIDs[] = {1, 2};
    InstanceID instanceIDs[2] = {};
    const struct
    {
        int count;
        const LocalIdentifierInFile* localIDs;
        InstanceID* instanceIDs;
    } cases[] = {{-2, localIDs, instanceIDs}, {2, nullptr, nullptr}};
    for (const auto& entry : cases)
    {
        ConsoleCapture console;
        EXPECT_TRUE(manager.ReadFileThreaded(path, entry.localIDs, entry.instanceIDs, entry.count, false, nullptr))
            << entry.count;
        EXPECT_NE(console.Text().find("Failed to read file '" + path + "' because the count of objects to read (" +
                                      std::to_string(entry.count) + ") does not match the ids given."),
                  std::string::npos)
            << console.Text();
    }
    EXPECT_FALSE(manager.HasPendingObjects());
    EXPECT_EQ(file.Reads(), 0);
}

TEST_F(PersistentManagerLoading, ReloadAndUnregister)
{
    const std::string path = PathOf("assets");
    TestFile& file = Attach("assets", {{3, 30}, {4, 40}});
    PersistentManager& manager = GetPersistentManager();
    const InstanceID id = manager.InstanceIDForPathAndLocalID(path, 3);
    PersistentTestAsset* asset = Asset(DereferencePPtr(id));
    ASSERT_NE(asset, nullptr);
    asset->m_Value = 0;
    EXPECT_TRUE(manager.ReloadFromDisk(asset));
    EXPECT_EQ(asset->m_Value, 30);
    EXPECT_EQ(asset->m_AwakeModes, (std::vector<int>{kAwakeLoadedFromDisk, kAwakeLoadedFromDisk}));
    EXPECT_EQ(asset->m_Steps, "caca") << "a reload is checked again";
    EXPECT_EQ(FindObjectInMap(id), asset);

    PersistentTestAsset* runtime = CreateObjectOfType<PersistentTestAsset>();
    {
        ConsoleCapture console;
        EXPECT_FALSE(manager.ReloadFromDisk(runtime));
        EXPECT_NE(console.Text().find("Trying to reload asset from disk that is not stored on disk"), std::string::npos);
    }
    // A run-time object is never in the tables: unregistering it changes nothing.
    const size_t before = file.Reads();
    manager.UnregisterObject(runtime->GetInstanceID(), 1);
    DestroySingleObject(runtime);

    // Destroying a persistent object marks it destroyed in its file and forgets its mapping.
    DestroySingleObject(asset);
    EXPECT_TRUE(file.Find(3)->destroyed);
    int32_t fileIndex = 0;
    LocalIdentifierInFile localID = 0;
    EXPECT_FALSE(manager.InstanceIDToFileAndLocalID(id, fileIndex, localID));
    EXPECT_EQ(DereferencePPtr(id), nullptr);
    EXPECT_EQ(static_cast<size_t>(file.Reads()), before);

    // Mode 0 forgets without marking.
    const InstanceID other = manager.InstanceIDForPathAndLocalID(path, 4);
    DestroyObjectByInstanceID(other);
    EXPECT_FALSE(file.Find(4)->destroyed);
    EXPECT_FALSE(manager.InstanceIDToFileAndLocalID(other, fileIndex, localID));
}

// A reload that finds nothing to read fails with its message and leaves the object unwoken,
// instead of telling the texture or clip that asked that its data came back.
TEST_F(PersistentManagerLoading, AReloadThatFindsNothingToReadFails)
{
    const std::string path = PathOf("assets");
    TestFile& file = Attach("assets", {{3, 30}});
    PersistentManager& manager = GetPersistentManager();
    PersistentTestAsset* asset = Asset(DereferencePPtr(manager.InstanceIDForPathAndLocalID(path, 3)));
    ASSERT_NE(asset, nullptr);
    file.MarkDestroyed(3); // the file on disk no longer holds it
    asset->m_Value = 0;

    const struct
    {
        const char* name;
        Object* object;
        const char* message;
    } cases[] = {
        {"gone from its file", asset, "Trying to reload asset but can't find object on disk"},
        {"no object", nullptr, "Trying to reload asset from disk that is not stored on disk"},
    };
    for (const auto& entry : cases)
    {
        ConsoleCapture console;
        EXPECT_FALSE(manager.ReloadFromDisk(entry.object)) << entry.name;
        EXPECT_NE(console.Text().find(entry.message), std::string::npos) << entry.name << ": " << console.Text();
    }
    EXPECT_EQ(asset->m_Value, 0);
    EXPECT_EQ(asset->m_AwakeModes, std::vector<int>{kAwakeLoadedFromDisk});
}

TEST_F(PersistentManagerLoading, ThreadedSceneReadIsIntegratedOneRecordPerZeroBudgetCall)
{
    // A scene-like file: objects referring to each other inside the file and one gap in the ids.
    const std::string path = PathOf("level0");
    Attach("level0", {{1, 10, 0, 3}, {2, 20, 0, 1}, {3, 30, 0, 2}, {5, 50}});
    PersistentManager& manager = GetPersistentManager();

    float progressValue = 0.0f;
    LoadProgress progress;
    progress.target = &progressValue;
    InstanceID firstID = 0;
    std::vector<PersistentTestAsset*> threadedObjects;
    std::thread loadingThread([&] {
        firstID = manager.GetHighestPersistentID() + 2;
        EXPECT_FALSE(manager.ReadFileThreaded(path, nullptr, nullptr, -1, true, &progress));
        manager.WaitUntilIntegrated();
    });

    while (!manager.IsIntegrationAllowed())
        std::this_thread::yield();
    EXPECT_EQ(progressValue, 1.0f);
    ASSERT_TRUE(manager.HasPendingObjects());
    // Nothing is registered until the main thread integrates it, then one object per call.
    const LocalIdentifierInFile localIDs[] = {1, 2, 3, 5};
    for (int finished = 0; finished < 4; ++finished)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(FindObjectInMap(firstID + 2 * localIDs[i]) != nullptr, i < finished) << finished << " " << i;
        manager.IntegrateWithBudget(0.0);
    }
    EXPECT_FALSE(manager.HasPendingObjects());
    loadingThread.join();

    for (LocalIdentifierInFile localID : localIDs)
    {
        const InstanceID id = firstID + 2 * localID;
        PersistentTestAsset* asset = Asset(FindObjectInMap(id));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->m_Value, localID * 10);
        EXPECT_FALSE(asset->IsPersistent());
        EXPECT_EQ(asset->m_ThreadedAwakes, 1);
        EXPECT_FALSE(asset->m_ThreadedAwakeOnMainThread);
        EXPECT_EQ(asset->m_AwakeModes, std::vector<int>{kAwakeLoadedThreaded});
        // Scene objects are not found again through their file once the load ended.
        int32_t fileIndex = 0;
        LocalIdentifierInFile found = 0;
        EXPECT_FALSE(manager.InstanceIDToFileAndLocalID(id, fileIndex, found));
        threadedObjects.push_back(asset);
    }
    EXPECT_EQ(threadedObjects[0]->m_Reference, firstID + 6);
    EXPECT_EQ(threadedObjects[2]->m_Reference, firstID + 4);
    EXPECT_EQ(PersistentTestAsset::sAwakeOrder,
              (std::vector<InstanceID>{firstID + 2, firstID + 4, firstID + 6, firstID + 10}));
    EXPECT_EQ(manager.GetHighestPersistentID(), firstID + 10);
    for (PersistentTestAsset* asset : threadedObjects)
        DestroySingleObject(asset);
}

TEST_F(PersistentManagerLoading, BatchReadSkipsKnownIdsButCountsThem)
{
    const std::string path = PathOf("batch");
    TestFile& file = Attach("batch", {{1, 1}, {2, 2}, {3, 3}});
    PersistentManager& manager = GetPersistentManager();
    const InstanceID ids[] = {manager.InstanceIDForPathAndLocalID(path, 1), manager.InstanceIDForPathAndLocalID(path, 2),
                              manager.InstanceIDForPathAndLocalID(path, 3), 0};
    manager.ReadObjectsThreaded(ids, 0, nullptr);
    EXPECT_FALSE(manager.HasPendingObjects());

    Object* loaded = DereferencePPtr(ids[0]);
    ASSERT_NE(loaded, nullptr);
    float progressValue = 0.0f;
    LoadProgress progress;
    progress.target = &progressValue;
    progress.total = 4.0f;
    std::thread([&] { manager.ReadObjectsThreaded(ids, 4, &progress); }).join();
    EXPECT_EQ(progress.done, 4.0f);
    EXPECT_EQ(progressValue, 1.0f);
    EXPECT_EQ(file.Reads(), 3);
    EXPECT_TRUE(manager.IsPending(ids[1]));
    EXPECT_FALSE(manager.IsPending(ids[0]));

    // A pending object is handed back to the loading thread without a second read, and the main
    // thread's first dereference integrates it.
    Object* pending = nullptr;
    std::thread([&] { pending = manager.ReadObjectThreaded(ids[2]); }).join();
    EXPECT_EQ(file.Reads(), 3);
    EXPECT_TRUE(manager.IsInstanceIDLoadable(ids[2]));
    EXPECT_EQ(DereferencePPtr(ids[2]), pending);
    EXPECT_EQ(Asset(pending)->m_AwakeModes, std::vector<int>{kAwakeLoadedThreaded});
    EXPECT_TRUE(pending->IsPersistent());

    std::vector<Object*> moved;
    manager.MovePendingObjects(moved);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]->GetInstanceID(), ids[1]);
    Object::RegisterInstanceIDLocking(moved[0]);
}

// A transfer on the loading thread follows references too (a script component binds its script
// while it is read). What it finds stays the loading thread's: a pending object is handed back as
// it is and a missing one is read into the queue, both awoken later by the main thread.
TEST_F(PersistentManagerLoading, AReferenceFollowedOnTheLoadingThreadLeavesTheAwakeToTheMainThread)
{
    const std::string path = PathOf("followed");
    TestFile& file = Attach("followed", {{1, 1}, {2, 2}});
    PersistentManager& manager = GetPersistentManager();
    const InstanceID pendingID = manager.InstanceIDForPathAndLocalID(path, 1);
    const InstanceID unreadID = manager.InstanceIDForPathAndLocalID(path, 2);
    Object* pending = nullptr;
    Object* unread = nullptr;
    std::thread([&] {
        manager.ReadObjectsThreaded(&pendingID, 1, nullptr);
        pending = DereferencePPtr(pendingID);
        unread = DereferencePPtr(unreadID);
    }).join();
    ASSERT_NE(Asset(pending), nullptr);
    ASSERT_NE(Asset(unread), nullptr);
    EXPECT_EQ(file.Reads(), 2);
    EXPECT_TRUE(manager.IsPending(pendingID));
    EXPECT_TRUE(manager.IsPending(unreadID));
    EXPECT_TRUE(Asset(pending)->m_AwakeModes.empty());
    EXPECT_TRUE(Asset(unread)->m_AwakeModes.empty());

    EXPECT_EQ(DereferencePPtr(pendingID), pending);
    EXPECT_EQ(DereferencePPtr(unreadID), unread);
    EXPECT_EQ(Asset(pending)->m_AwakeModes, std::vector<int>{kAwakeLoadedThreaded});
    EXPECT_EQ(Asset(unread)->m_AwakeModes, std::vector<int>{kAwakeLoadedThreaded});
}

// A file whose object asks the manager for itself while it is read, as a script component whose
// stored field points back at it does.
class SelfReferencingFile : public TestFile
{
public:
    using TestFile::TestFile;
    bool ReadObject(LocalIdentifierInFile localID, Object& object) override
    {
        // A bound instead of a stack overflow if the object were read again.
        if (++m_Depth <= 2)
            m_Seen = GetPersistentManager().ReadObjectThreaded(object.GetInstanceID());
        --m_Depth;
        return TestFile::ReadObject(localID, object);
    }

    Object* m_Seen = nullptr;
    int m_Depth = 0;
};

TEST_F(PersistentManagerLoading, AnObjectAskingForItselfWhileReadIsFoundNotReadAgain)
{
    const std::string path = PathOf("self");
    SelfReferencingFile file({{1, 5}});
    PersistentManager& manager = GetPersistentManager();
    manager.AddFile(path, &file);
    const InstanceID id = manager.InstanceIDForPathAndLocalID(path, 1);
    Object* read = nullptr;
    std::thread([&] { read = manager.ReadObjectThreaded(id); }).join();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(file.m_Seen, read);
    EXPECT_EQ(file.Reads(), 1);
    EXPECT_EQ(DereferencePPtr(id), read);
    ReleaseTestFile(path);
}

TEST_F(PersistentManagerLoading, IntegratingAllAtOnceAwakesByClassThenId)
{
    const std::string path = PathOf("level1");
    Attach("level1", {{1, 0, 0, 0, PersistentTestComponent::kClassID},
                      {2, 20},
                      {3, 0, 0, 0, PersistentTestManager::kClassID},
                      {4, 40}});
    PersistentManager& manager = GetPersistentManager();
    InstanceID ids[4] = {};
    std::thread([&] {
        const LocalIdentifierInFile localIDs[] = {1, 2, 3, 4};
        EXPECT_FALSE(manager.ReadFileThreaded(path, localIDs, ids, 4, false, nullptr));
    }).join();
    EXPECT_EQ(FindObjectInMap(ids[0]), nullptr);

    manager.IntegrateAllPending();
    EXPECT_FALSE(manager.HasPendingObjects());
    // Managers first, then assets, then components; inside a bucket by ascending id.
    EXPECT_EQ(PersistentTestAsset::sAwakeOrder, (std::vector<InstanceID>{ids[2], ids[1], ids[3], ids[0]}));
    for (InstanceID id : ids)
    {
        Object* object = FindObjectInMap(id);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsPersistent());
    }
    EXPECT_EQ(static_cast<PersistentTestAsset*>(FindObjectInMap(ids[1]))->m_AwakeModes,
              std::vector<int>{kAwakeLoadedThreaded});
    // Every object read is checked before the first of them wakes.
    for (InstanceID id : {ids[1], ids[3]})
    {
        const auto* asset = static_cast<PersistentTestAsset*>(FindObjectInMap(id));
        EXPECT_EQ(asset->m_Steps, "ca");
        EXPECT_EQ(asset->m_AwakesBeforeCheck, 0u);
    }
}

TEST_F(PersistentManagerLoading, APendingCopyOfAnObjectRegisteredMeanwhileIsDropped)
{
    const std::string path = PathOf("level1");
    Attach("level1", {{1, 10}, {2, 20}});
    PersistentManager& manager = GetPersistentManager();
    InstanceID ids[2] = {};
    std::thread([&] {
        const LocalIdentifierInFile localIDs[] = {1, 2};
        EXPECT_FALSE(manager.ReadFileThreaded(path, localIDs, ids, 2, false, nullptr));
    }).join();

    // The object of the second id reached the map by another road while the first copy waited.
    Object* registered = CreateObjectOfClass(PersistentTestAsset::kClassID, ids[1], kMemBaseObject, kCreateObjectDefault);

    manager.IntegrateAllPending();
    EXPECT_EQ(FindObjectInMap(ids[1]), registered);
    EXPECT_EQ(PersistentTestAsset::sAwakeOrder, std::vector<InstanceID>{ids[0]});
    EXPECT_FALSE(manager.HasPendingObjects());
}

TEST_F(PersistentManagerLoading, ARepeatedRecordIsMovedOnceAndTheFirstCopyWins)
{
    const std::string path = PathOf("level1");
    Attach("level1", {{1, 10}, {2, 20}});
    PersistentManager& manager = GetPersistentManager();
    InstanceID ids[3] = {};
    std::thread([&] {
        const LocalIdentifierInFile localIDs[] = {1, 1, 2};
        EXPECT_FALSE(manager.ReadFileThreaded(path, localIDs, ids, 3, false, nullptr));
    }).join();
    ASSERT_EQ(ids[0], ids[1]);

    std::vector<Object*> moved;
    manager.MovePendingObjects(moved);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0]->GetInstanceID(), ids[0]);
    EXPECT_EQ(moved[1]->GetInstanceID(), ids[2]);
    EXPECT_FALSE(manager.HasPendingObjects());
    for (Object* object : moved)
        Object::RegisterInstanceIDLocking(object);
}
