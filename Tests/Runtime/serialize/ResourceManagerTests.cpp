// The resource manager read from a data file: paths looked up in lower case with equal
// paths in stored order, dependencies sorted after reading and loaded depth first through
// cycles and missing objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Tests/Runtime/settings/ResourcesFixtureIDs.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ResourceManagerTests
{
namespace
{
using namespace ResourcesFixtureIDs;
constexpr LocalIdentifierInFile kMissingLocalID = 99;

// In Fixtures/Resources.json, the key stored with capitals comes first, so its object gets the
// lowest id and the dependency list, stored the other way round, must be sorted when read.
// Grass depends on the key, the stone and a missing object; the key depends on grass again.
std::vector<InstanceID> IDsOf(ResourceManager::Range range)
{
    std::vector<InstanceID> ids;
    for (auto entry = range.first; entry != range.second; ++entry)
        ids.push_back(entry->second.GetInstanceID());
    return ids;
}

class ResourceManagerFile : public testing::Test
{
protected:
    ResourceManagerFile() : m_File(LoadSettingsFixture("Resources.json"), "resources.assets") {}

    WrittenDataFile m_File;
};
}

TEST_F(ResourceManagerFile, PathsAreLookedUpInLowerCase)
{
    ResourceManager* resources = m_File.Load<ResourceManager>(kManagerLocalID);
    ASSERT_NE(resources, nullptr);
    const std::vector<InstanceID> grass = {m_File.IDOf(kGrassLocalID), m_File.IDOf(kGrassTextureLocalID)};
    EXPECT_EQ(IDsOf(resources->GetPathRange("textures/grass")), grass);
    EXPECT_EQ(IDsOf(resources->GetPathRange("Textures/GRASS")), grass);
    EXPECT_EQ(IDsOf(resources->GetPathRange("STONE")), std::vector<InstanceID>{m_File.IDOf(kStoneLocalID)});
    // Only letters are folded; a key stored with capitals is never found.
    EXPECT_TRUE(IDsOf(resources->GetPathRange("textures\\grass")).empty());
    EXPECT_TRUE(IDsOf(resources->GetPathRange("Caps/Key")).empty());
    EXPECT_TRUE(IDsOf(resources->GetPathRange("caps/key")).empty());
    EXPECT_TRUE(IDsOf(resources->GetPathRange("")).empty());
}

TEST_F(ResourceManagerFile, DependenciesLoadOnceThroughCyclesAndMissingObjects)
{
    ResourceManager* resources = m_File.Load<ResourceManager>(kManagerLocalID);
    ASSERT_NE(resources, nullptr);
    const std::vector<ResourceManager_Dependency>& dependent = resources->GetDependentAssets();
    ASSERT_EQ(dependent.size(), 2u);
    EXPECT_EQ(dependent[0].m_Object.GetInstanceID(), m_File.IDOf(kKeyLocalID));
    EXPECT_EQ(dependent[1].m_Object.GetInstanceID(), m_File.IDOf(kGrassLocalID));

    for (LocalIdentifierInFile localID : {kGrassLocalID, kStoneLocalID, kGrassTextureLocalID, kKeyLocalID})
        ASSERT_EQ(FindObjectInMap(m_File.IDOf(localID)), nullptr) << localID;
    ConsoleCapture console;
    resources->PreloadDependencies(m_File.IDOf(kGrassLocalID));
    // Through the cycle (grass -> key -> grass) the asked object itself is loaded too.
    for (LocalIdentifierInFile localID : {kGrassLocalID, kStoneLocalID, kKeyLocalID})
        EXPECT_NE(FindObjectInMap(m_File.IDOf(localID)), nullptr) << localID;
    EXPECT_EQ(FindObjectInMap(m_File.IDOf(kGrassTextureLocalID)), nullptr);
    EXPECT_EQ(FindObjectInMap(m_File.IDOf(kMissingLocalID)), nullptr);
}

// Lists can chain further than a thread's stack holds calls: the walk still reaches the end.
TEST_F(ResourceManagerFile, ALongChainOfDependenciesIsWalkedToItsEnd)
{
    ResourceManager* resources = m_File.Load<ResourceManager>(kManagerLocalID);
    ASSERT_NE(resources, nullptr);
    // Ids far above any this process hands out: none of them resolves.
    constexpr InstanceID kFirst = 1600000000;
    constexpr int kLength = 300000;
    for (int i = 0; i < kLength; ++i)
        resources->SetDependencies(kFirst + 2 * i, {kFirst + 2 * (i + 1)});
    resources->SetDependencies(kFirst + 2 * kLength, {m_File.IDOf(kStoneLocalID)});
    ASSERT_EQ(FindObjectInMap(m_File.IDOf(kStoneLocalID)), nullptr);

    resources->PreloadDependencies(kFirst);
    EXPECT_NE(FindObjectInMap(m_File.IDOf(kStoneLocalID)), nullptr);
}

TEST(ResourceManager, CopiesKeepEqualPathsInOrder)
{
    ResourceManager* source = CreateObjectOfType<ResourceManager>();
    ResourceManager* copy = CreateObjectOfType<ResourceManager>();
    source->AddResource("b", 30);
    source->AddResource("a", 10);
    source->AddResource("b", 20);
    source->SetDependencies(40, {10, 20});
    source->SetDependencies(20, {30});
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToMemory(*source, bytes, 0);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(IDsOf(copy->GetPathRange("b")), (std::vector<InstanceID>{30, 20}));
    EXPECT_EQ(IDsOf(copy->GetPathRange("a")), std::vector<InstanceID>{10});
    ASSERT_EQ(copy->GetDependentAssets().size(), 2u);
    EXPECT_EQ(copy->GetDependentAssets()[0].m_Object.GetInstanceID(), 20);
    EXPECT_EQ(copy->GetDependentAssets()[1].m_Dependencies.size(), 2u);
    DestroySingleObject(source);
    DestroySingleObject(copy);
}
}
