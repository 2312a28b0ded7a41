// The persistent manager over real serialized files made by the writer library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

using PersistentTests::PersistentFileAsset;
using SerializedTools::Json;

namespace
{
// Writes serialized files into a temporary folder and remembers their paths, so that tear-down can
// remove what the process-wide manager loaded from them.
class PersistentManagerFiles : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const std::string& path : m_Paths)
            PersistentTests::ReleaseTestFile(path);
        // Scene objects are not persistent and so are not collected through their file's path.
        // Tests list them here to have them destroyed.
        for (Object* object : m_SceneObjects)
            DestroySingleObject(object);
    }

    // objects: [localID, value, other file id, other path id]...
    Json Description(std::vector<std::array<int, 4>> objects, std::vector<std::string> externals = {},
                     bool bigEndian = false)
    {
        // File id 0 means the file itself, and n means the n-th path in externals. {1, 5, 1, 2} is
        // object 1 with value 5, pointing at object 2 of the first external file. A path id of 0
        // refers to nothing.
        Json description = Json::object();
        description["bigEndian"] = bigEndian;
        description["types"] = Json::parse(PersistentTests::kFileAssetTypesJson);
        description["externals"] = Json::array();
        for (const std::string& path : externals)
            description["externals"].push_back({{"path", path}});
        description["objects"] = Json::array();
        for (const auto& object : objects)
        {
            Json fields = {{"m_Name", "object " + std::to_string(object[0])},
                           {"m_Value", object[1]},
                           {"m_Other", {{"m_FileID", object[2]}, {"m_PathID", object[3]}}},
                           {"m_Dependency", {{"m_FileID", 0}, {"m_PathID", 0}}}};
            description["objects"].push_back({{"localID", object[0]}, {"class", "PersistentFileAsset"}, {"fields", fields}});
        }
        return description;
    }

    std::string Write(const std::string& name, const Json& description)
    {
        const std::string path = m_Folder / name;
        std::string error;
        EXPECT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
        // A failed write is reported without stopping, and the path is still recorded for
        // tear-down.
        m_Paths.push_back(path);
        return path;
    }

    // Gives null both for no object and for one of another class, so a single ASSERT_NE in the
    // test covers a failed load and a wrong type.
    static PersistentFileAsset* Asset(Object* object)
    {
        if (object == nullptr || !object->IsDerivedFromClass(PersistentFileAsset::kClassID))
            return nullptr;
        return static_cast<PersistentFileAsset*>(object);
    }

    static size_t LoadedCount(const std::string& path)
    {
        std::set<InstanceID> loaded;
        GetPersistentManager().CollectLoadedObjectsOfFile(path, loaded);
        return loaded.size();
    }

    TemporaryFolder m_Folder;
    std::vector<std::string> m_Paths;
    std::vector<Object*> m_SceneObjects;
};
}

TEST_F(PersistentManagerFiles, ReadObjectThenItsReferenceLoadsExactlyOneObjectOfTheOtherFile)
{
    const std::string pathB = Write("b.assets", Description({{1, 10, 0, 0}, {2, 42, 0, 1}, {3, 30, 0, 0}}));
    const std::string pathA = Write("a.assets", Description({{1, 5, 1, 2}, {2, 7, 0, 1}}, {pathB}));
    PersistentManager& manager = GetPersistentManager();

    PersistentFileAsset* first = Asset(manager.ReadObject(manager.InstanceIDForPathAndLocalID(pathA, 1)));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "object 1");
    EXPECT_EQ(first->m_Value, 5);
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_EQ(first->m_AwakeModes, std::vector<int>{kAwakeLoadedFromDisk});
    EXPECT_EQ(first->m_Other.GetInstanceID(), manager.InstanceIDForPathAndLocalID(pathB, 2));
    EXPECT_EQ(LoadedCount(pathA), 1u);
    // Reading the first object turned its reference into an id of b without loading anything from
    // b.
    EXPECT_EQ(LoadedCount(pathB), 0u);

    // Following the reference is what triggers the load, and of b's three objects just the one
    // asked for comes in.
    PersistentFileAsset* target = Asset(first->m_Other.Get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Value, 42);
    EXPECT_EQ(LoadedCount(pathB), 1u);
    // b's object 2 refers back into its own file; nothing follows it until asked.
    EXPECT_EQ(target->m_Other.GetInstanceID(), manager.InstanceIDForPathAndLocalID(pathB, 1));
    EXPECT_EQ(LoadedCount(pathB), 1u);
    // The class comes from the file's own table, so object 3 need not be loaded. Local id 4 is not
    // in the file and yields kNoClassID.
    EXPECT_EQ(manager.ClassIDForPathAndLocalID(pathB, 3), PersistentFileAsset::kClassID);
    EXPECT_EQ(manager.ClassIDForPathAndLocalID(pathB, 4), kNoClassID);

    // Closing unused files keeps the mappings: a closed file reopens on the next read.
    ConsoleCapture console;
    manager.UnloadUnusedSerializedFiles();
    EXPECT_NE(console.Text().find("Unloading "), std::string::npos);
    EXPECT_NE(console.Text().find(" / Dirty serialized files: 0)\n"), std::string::npos);
    EXPECT_FALSE(manager.IsFileOpen(pathA));
    EXPECT_FALSE(manager.IsFileOpen(pathB));
    // Object 3 has not been loaded before, so this cannot be answered from memory and has to
    // reopen b.
    PersistentFileAsset* third = Asset(DereferencePPtr(manager.InstanceIDForPathAndLocalID(pathB, 3)));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_Value, 30);
    EXPECT_TRUE(manager.IsFileOpen(pathB));

    // The value is spoiled first, so that 30 can come back only through a real read.
    third->m_Value = 0;
    EXPECT_TRUE(manager.ReloadFromDisk(third));
    EXPECT_EQ(third->m_Value, 30);
}

TEST_F(PersistentManagerFiles, LoadingThreadReadsASceneWithPreallocatedIds)
{
    const std::string path = Write("level0", Description({{1, 100, 0, 4}, {2, 200, 0, 1}, {4, 400, 0, 0}}));
    PersistentManager& manager = GetPersistentManager();
    InstanceID firstID = 0;
    std::thread loadingThread([&] {
        // Scene ids are laid out as firstID + 2 * localID, where firstID is the next free id.
        // Local ids 1, 2 and 4 become firstID + 2, + 4 and + 8. It is taken on the loading thread
        // just before the read, since any id handed out in between would shift the range.
        firstID = manager.GetHighestPersistentID() + 2;
        // False means success here; a refused file returns true.
        EXPECT_FALSE(manager.ReadFileThreaded(path, nullptr, nullptr, -1, true, nullptr));
    });
    loadingThread.join();
    // The read has finished, but its objects stay out of the object map until the main thread
    // integrates them.
    EXPECT_EQ(FindObjectInMap(firstID + 2), nullptr);

    manager.IntegrateAllPending();
    // Indexed by localID - 1. The 0 fills the place of local id 3, which the file does not
    // contain.
    const int values[] = {100, 200, 0, 400};
    for (LocalIdentifierInFile localID : {1, 2, 4})
    {
        PersistentFileAsset* asset = Asset(FindObjectInMap(firstID + 2 * localID));
        ASSERT_NE(asset, nullptr) << localID;
        m_SceneObjects.push_back(asset);
        EXPECT_EQ(asset->m_Value, values[localID - 1]);
        EXPECT_FALSE(asset->IsPersistent());
        EXPECT_EQ(asset->m_AwakeModes, std::vector<int>{kAwakeLoadedThreaded});
    }
    // References inside the scene resolve to the preallocated ids of their targets.
    EXPECT_EQ(Asset(FindObjectInMap(firstID + 2))->m_Other.GetInstanceID(), firstID + 8);
    EXPECT_EQ(Asset(FindObjectInMap(firstID + 4))->m_Other.GetInstanceID(), firstID + 2);
    EXPECT_EQ(Asset(FindObjectInMap(firstID + 8))->m_Other.GetInstanceID(), 0);
    // The range reaches the highest local id and not the object count, so the gap at 3 uses up an
    // id too: 4 * 2 = 8.
    EXPECT_EQ(manager.GetHighestPersistentID(), firstID + 8);
}

TEST_F(PersistentManagerFiles, BigEndianFileIsRefusedAndNothingIsRegistered)
{
    const std::string path = Write("big.assets", Description({{1, 1, 0, 0}, {2, 2, 0, 0}}, {}, true));
    PersistentManager& manager = GetPersistentManager();
    ConsoleCapture console;
    // True reports the refusal. The temporary thread is joined at once, so the checks below see
    // its finished result.
    std::thread([&] { EXPECT_TRUE(manager.ReadFileThreaded(path, nullptr, nullptr, -1, true, nullptr)); }).join();
    EXPECT_NE(console.Text().find("big-endian"), std::string::npos);
    EXPECT_FALSE(manager.HasPendingObjects());
    // Asking for an id works for a file that was refused, because it maps a path and a local id
    // without reading. The failure shows when the id is dereferenced.
    const InstanceID id = manager.InstanceIDForPathAndLocalID(path, 1);
    EXPECT_EQ(DereferencePPtr(id), nullptr);
    EXPECT_FALSE(manager.IsInstanceIDLoadable(id));
    EXPECT_FALSE(manager.IsFileOpen(path));
    EXPECT_EQ(LoadedCount(path), 0u);
}

TEST_F(PersistentManagerFiles, FilesOpenedFromMemoryStayOpenWhenUnusedFilesClose)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(Description({{1, 11, 0, 0}}), bytes, error)) << error;
    // The file sits 16 bytes into the block, as inside an archive.
    std::vector<uint8_t> block(16 + bytes.size(), 0xEE);
    std::copy(bytes.begin(), bytes.end(), block.begin() + 16);
    // The list holds a bare pointer into block, a local that is gone before TearDown runs. The
    // test therefore closes the file itself while the block is still alive.
    std::vector<uint8_t*> blocks = {block.data()};

    PersistentManager& manager = GetPersistentManager();
    const std::string path = "archive:/CAB-persistent/memory.assets";
    m_Paths.push_back(path);
    // The file starts at offset 16, and the size given is that of the whole block, filler
    // included.
    ASSERT_TRUE(manager.OpenFileFromMemory(path, blocks, 16, static_cast<uint32_t>(block.size())));
    EXPECT_TRUE(manager.IsMemoryFile(path));
    // This lookup compares case exactly: the same path with its scheme in capitals is not
    // recognised as a memory file.
    EXPECT_FALSE(manager.IsMemoryFile("ARCHIVE:/CAB-persistent/memory.assets"));

    PersistentFileAsset* asset = Asset(DereferencePPtr(manager.InstanceIDForPathAndLocalID(path, 1)));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 11);
    {
        ConsoleCapture console;
        manager.UnloadUnusedSerializedFiles();
    }
    // The same call closes files opened from disk, which can be reopened by path. This one stays
    // until CloseFile names it.
    EXPECT_TRUE(manager.IsFileOpen(path));
    manager.CloseFile(path);
    EXPECT_FALSE(manager.IsFileOpen(path));
    EXPECT_FALSE(manager.IsMemoryFile(path));
}
