// The layer table: its reset values, the cost lookup and its bounds, and its stored form as the
// serialized-file writer writes it from the class's type tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/navmesh/NavMeshLayers.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace
{
// Owns a layer table for the length of a scope, so it is destroyed even when an ASSERT leaves the
// test early. A copy would destroy the same table twice.
struct LayersObject
{
    NavMeshLayers* layers = CreateObjectOfType<NavMeshLayers>(kMemManager);
    ~LayersObject() { DestroySingleObject(layers); }
};

TEST(NavMeshLayers, AResetTableNamesTheBuiltinLayersAndMakesJumpCostTwice)
{
    LayersObject table;
    table.layers->Reset();
    EXPECT_EQ(table.layers->GetLayer(0).name, "Default");
    EXPECT_EQ(table.layers->GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(table.layers->GetLayer(2).name, "Jump");
    for (uint32_t layer = 0; layer < NavMeshLayers::kLayerCount; ++layer)
        EXPECT_FLOAT_EQ(table.layers->GetLayerCost(layer), layer == 2 ? 2.0f : 1.0f) << layer;
    // 31 is the last valid index; the user layers start without a name.
    EXPECT_EQ(table.layers->GetLayer(31).name, "");

    // The capture has to exist before the bad lookup to hold its message. 32 is one past the end:
    // the lookup logs and returns 0.
    ConsoleCapture console;
    EXPECT_EQ(table.layers->GetLayerCost(32), 0.0f);
    EXPECT_NE(console.Text().find("Index out of bounds"), std::string::npos);
}

TEST(NavMeshLayers, EntriesAreStoredAsBuiltinThenUserLayersWithTheirEditFlags)
{
    LayersObject table;
    table.layers->Reset();
    TypeTree tree;
    BuildTypeTree(*table.layers, tree, kTransferReadWriteFromSerializedFile);
    // The tree has one child per layer, in index order, which is what lets the loop derive the
    // expected names from i.
    ASSERT_EQ(tree.m_Children.size(), static_cast<size_t>(NavMeshLayers::kLayerCount));
    int i = 0;
    for (const TypeTree& entry : tree.m_Children)
    {
        // User layers count from 0 again after the three built-in ones: i = 3 is "User Layer 0"
        // and i = 31 is "User Layer 28".
        const std::string expected = i < 3 ? "Built-in Layer " + std::to_string(i) : "User Layer " + std::to_string(i - 3);
        EXPECT_EQ(std::string(entry.m_Name.begin(), entry.m_Name.end()), expected);
        EXPECT_EQ(std::string(entry.m_Type.begin(), entry.m_Type.end()), "NavMeshLayerData");
        // Fatal, because the iterator below steps through three fields without checking for the
        // end.
        ASSERT_EQ(entry.m_Children.size(), 3u);
        // Layer 0 keeps its name, layer 1 keeps both, the user layers may change both.
        const bool nameLocked = i < 3;
        const bool costLocked = i == 1;
        auto field = entry.m_Children.begin();
        // The fields come as name, then cost, then a third one; bit 0x10 is read as the lock on
        // editing.
        EXPECT_EQ((field->m_MetaFlag & 0x10) != 0, nameLocked) << i;
        ++field;
        EXPECT_EQ((field->m_MetaFlag & 0x10) != 0, costLocked) << i;
        ++field;
        // Both bits of 0x11 must be set. A test for non-zero would pass with just one of them.
        EXPECT_EQ(field->m_MetaFlag & 0x11, 0x11u) << i;
        ++i;
    }
}

TEST(NavMeshLayers, TheWriterStoresTheResetTableAndChangesReadBack)
{
    SerializedTools::Json description;
    // Only one layer is given. The values of the others, such as Jump's cost of 2, must come from
    // the reset table the writer starts from.
    description["objects"] = SerializedTools::Json::array(
        {{{"localID", 1}, {"class", "NavMeshLayers"},
          {"fields", {{"User Layer 0", {{"name", "Mud"}, {"cost", 4.5}}}}}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    WrittenDataFile file(description, "layers");
    NavMeshLayers* layers = file.Load<NavMeshLayers>(1);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetLayer(2).name, "Jump");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 2.0f);
    // "User Layer 0" is index 3, behind the three built-in layers.
    EXPECT_EQ(layers->GetLayer(3).name, "Mud");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(3), 4.5f);
    EXPECT_FLOAT_EQ(layers->GetLayerCost(31), 1.0f);
}

// Path searches add costs and take the cheapest: a stored cost below 0 or that is not a number is
// logged and costs 1, the others stay.
TEST(NavMeshLayers, AStoredCostBelowZeroOrNotANumberCostsOne)
{
    SerializedTools::Json description;
    description["objects"] = SerializedTools::Json::array(
        {{{"localID", 1},
          {"class", "NavMeshLayers"},
          {"fields", {{"User Layer 0", {{"name", "Mud"}, {"cost", -3}}}, {"User Layer 1", {{"name", "Ice"}, {"cost", 7.25}}}}}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    WrittenDataFile file(description, "layers");
    // Created before the load, since the message is logged while the table is read.
    ConsoleCapture console;
    NavMeshLayers* layers = file.Load<NavMeshLayers>(1);
    ASSERT_NE(layers, nullptr);
    EXPECT_NE(console.Text().find("Navigation layer 3 ('Mud') has the cost -3, which is below 0 or not a number; it "
                                  "costs 1"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(layers->GetLayerCost(3), 1.0f);
    EXPECT_EQ(layers->GetLayerCost(2), 2.0f);

    // The same table with Ice's cost turned into NaN.
    DynamicArray<uint8_t> data(kMemTempAlloc);
    // The NaN is put straight into the stored bytes, so it reaches the table by the same reading
    // path as a cost from a file.
    WriteObjectToMemory(*layers, data, 0);
    // 7.25 has an exact float form, and no other layer costs that: Mud was already set to 1. The
    // first match is therefore Ice's cost.
    const float stored = 7.25f;
    const auto at = std::search(data.begin(), data.end(), reinterpret_cast<const uint8_t*>(&stored),
                                reinterpret_cast<const uint8_t*>(&stored) + sizeof(stored));
    // Fatal, because the position found is written through next.
    ASSERT_NE(at, data.end());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Overwrites the same four bytes, so the length and the place of every other field stay as
    // they were.
    std::memcpy(&*at, &nan, sizeof(nan));
    LayersObject read;
    ReadObjectFromMemory(*read.layers, data, 0);
    // "User Layer 1" is index 3 + 1 = 4.
    EXPECT_NE(console.Text().find("Navigation layer 4 ('Ice') has the cost nan"), std::string::npos) << console.Text();
    EXPECT_EQ(read.layers->GetLayerCost(4), 1.0f);
    EXPECT_EQ(read.layers->GetLayerCost(2), 2.0f);
}
}
