/*
 * Checks the lookups of tags, layers and sorting layers, first with the built-in names and then
 * with names read from serialized data. A StoredTags value is turned into bytes, the fixture's
 * Read feeds them to the manager, and the tests query the outcome through free functions such as
 * StringToTag. Those functions take no manager, so what a test reads in is shared state, which the
 * fixture resets when the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/tags/TagManager.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// The stored form of a TagManager, written field by field with the binary writer.
struct StoredTags
{
    std::vector<std::string> tags;
    std::string layers[kLayerCount];
    std::vector<SortingLayerEntry> sortingLayers;

    // The order of these calls is the binary layout: tags, layer names, sorting layers. It has to
    // match what TagManager reads and writes, or the read goes wrong and the byte comparison in
    // ProjectTagsAndLayersFromTheData fails.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(tags, "tags");
        // The layers are a fixed number of single strings, so they go out one by one with no array
        // around them.
        for (std::string& layer : layers)
            transfer.Transfer(layer, "layer");
        transfer.Transfer(sortingLayers, "m_SortingLayers");
    }
    static const char* GetTypeString() { return "StoredTags"; }
};

// Runs the object's virtual write into an array in memory, so that the bytes can be compared with
// those of a StoredTags. The writer is finished before the array is copied out.
Bytes WriteTagManagerBytes(Object& object)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    object.VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

// True only if the reader reports no failure and also stopped exactly at the last byte. Without
// the second check a read that leaves data over would pass.
bool ReadTagManagerBytes(Object& object, const Bytes& bytes)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    object.VirtualTransferRead(reader);
    const size_t end = reader.GetCachedReader().End();
    return !reader.HasFailed() && end == bytes.size();
}

class TagManagerTest : public testing::Test
{
protected:
    ~TagManagerTest() override { TagManager::ResetDefaults(); }

    // What a data file holds: the tag list, 32 layer names and the sorting layers.
    Bytes Read(std::vector<std::string> tags, std::vector<std::pair<int, std::string>> layerNames,
               std::vector<SortingLayerEntry> sortingLayers)
    {
        StoredTags stored{std::move(tags), {}, std::move(sortingLayers)};
        // Layers that are not listed stay empty in the data. The number indexes the array
        // directly, so it must lie between 0 and kLayerCount - 1.
        for (const auto& [layer, name] : layerNames)
            stored.layers[layer] = name;
        const Bytes bytes = WriteValue(stored);
        EXPECT_TRUE(ReadTagManagerBytes(*m_Tags, bytes));
        return bytes;
    }

    ScopedManager<TagManager> m_Tags{kTagManagerSlot};
};
}

TEST_F(TagManagerTest, BuiltInTagsAndLayers)
{
    TagManager::ResetDefaults();
    const std::pair<uint32_t, const char*> tags[] = {{0, "Untagged"}, {1, "Respawn"},    {2, "Finish"},
                                                     {3, "EditorOnly"}, {5, "MainCamera"}, {6, "Player"},
                                                     {7, "GameController"}};
    for (const auto& [number, name] : tags)
    {
        EXPECT_EQ(StringToTag(name), number);
        EXPECT_EQ(TagToString(number), name);
    }
    // Number 4 is a gap between the built-in tags 3 and 5 and gives an empty name. The lookup by
    // name minds case, so "player" is not "Player".
    EXPECT_EQ(TagToString(4), "");
    EXPECT_EQ(StringToTag("player"), kInvalidTag);

    const std::pair<int, const char*> layers[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& [number, name] : layers)
    {
        EXPECT_EQ(StringToLayer(name), number);
        EXPECT_EQ(LayerToString(number), name);
    }
    EXPECT_EQ(LayerToString(3), "");
    EXPECT_EQ(StringToLayer("Ground"), -1);

    ConsoleCapture console;
    // Layer 32 is one past the last and is logged, unlike the unnamed but valid layer 3 above.
    // Both give an empty name.
    EXPECT_EQ(LayerToString(32), "");
    EXPECT_NE(console.Text().find("Layer index out of bounds"), std::string::npos);
}

TEST_F(TagManagerTest, ProjectTagsAndLayersFromTheData)
{
    ConsoleCapture console;
    // Tags from the data are numbered from 20000 by their place in the list, so the empty third
    // entry becomes 20002. The name for layer 3 is dropped although that layer has no built-in
    // name, while layers 9 and 10 take theirs.
    Read({"Enemy", "Pickup", ""}, {{3, "Ignored"}, {9, "Ground"}, {10, "Water"}}, {});
    EXPECT_EQ(StringToTag("Enemy"), 20000u);
    EXPECT_EQ(StringToTag("Pickup"), 20001u);
    EXPECT_EQ(StringToTag(""), 20002u);
    EXPECT_EQ(m_Tags->GetTagsForWriting(), (std::vector<std::string>{"Enemy", "Pickup", ""}));

    // Written back: the same tags, every layer name as it now stands (built-in ones included),
    // and the default sorting layer.
    StoredTags expected{{"Enemy", "Pickup", ""}, {}, {{"Default", 0, 0}}};
    for (int layer = 0; layer < kLayerCount; ++layer)
        expected.layers[layer] = LayerToString(layer);
    EXPECT_EQ(expected.layers[9], "Ground");
    EXPECT_EQ(expected.layers[3], "");
    EXPECT_EQ(expected.layers[4], "Water");
    EXPECT_EQ(WriteTagManagerBytes(*m_Tags), WriteValue(expected));

    EXPECT_EQ(LayerToString(3), "");
    EXPECT_EQ(StringToLayer("Ignored"), -1);
    EXPECT_EQ(StringToLayer("Ground"), 9);
    // A user layer named like a built-in one takes the name but not the lookup.
    EXPECT_EQ(LayerToString(10), "Water");
    EXPECT_EQ(StringToLayer("Water"), 4);
    EXPECT_NE(console.Text().find("Default GameObject BitMask: Water already registered"), std::string::npos)
        << console.Text();

    // Without a trailing empty name, writing adds one.
    Read({"Enemy"}, {}, {});
    EXPECT_EQ(m_Tags->GetTagsForWriting(), (std::vector<std::string>{"Enemy", ""}));
    // A second read replaces the tags of the first, so a name that only the first one held is
    // gone.
    EXPECT_EQ(StringToTag("Pickup"), kInvalidTag);
}

TEST_F(TagManagerTest, DuplicateTagNamesKeepTheFirst)
{
    ConsoleCapture console;
    // A duplicate still uses up its number: the second "Player" is 20000, which puts the first
    // "Enemy" at 20001. TagToString knows the duplicate's number, but the lookup by name stays
    // with the earlier tag.
    Read({"Player", "Enemy", "Enemy"}, {}, {});
    EXPECT_EQ(StringToTag("Player"), 6u);
    EXPECT_EQ(StringToTag("Enemy"), 20001u);
    EXPECT_EQ(TagToString(20000), "Player");
    EXPECT_NE(console.Text().find("Default GameObject Tag: Player already registered"), std::string::npos);
    EXPECT_NE(console.Text().find("Default GameObject Tag: Enemy already registered"), std::string::npos);
}

TEST_F(TagManagerTest, SortingLayersRelativeToDefault)
{
    // Indices are counted from the place of "Default", here 1: "Back" is 0 - 1 = -1 and "Front" is
    // 2 - 1 = 1. Unknown IDs and names give 0, the same answer as "Default" itself.
    Read({}, {}, {{"Back", 5, 77}, {"Default", 0, 0}, {"Front", 6, 88}});
    EXPECT_EQ(m_Tags->GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(SortingLayerIDToIndex(77), -1);
    EXPECT_EQ(SortingLayerIDToIndex(88), 1);
    EXPECT_EQ(SortingLayerIDToIndex(0), 0);
    EXPECT_EQ(SortingLayerIDToIndex(99), 0);
    EXPECT_EQ(SortingLayerNameToIndex("Front"), 1);
    EXPECT_EQ(SortingLayerNameToIndex("Fron"), 0);
    EXPECT_EQ(SortingLayerNameToIndex(""), 0);
    EXPECT_EQ(SortingLayerIndexToUserID(-1), 5u);
    // Index 2 would be place 3 and index -2 place -1, both outside the three entries, so the
    // answer falls back to user ID 0.
    EXPECT_EQ(SortingLayerIndexToUserID(2), 0u);
    EXPECT_EQ(SortingLayerIndexToUserID(-2), 0u);
    EXPECT_EQ(SortingLayerUserIDToUniqueID(6), 88u);
    EXPECT_EQ(SortingLayerUserIDToUniqueID(9), 0u);

    // Without a userID-0 entry, "Default" goes in front.
    Read({}, {}, {{"Back", 5, 77}, {"Front", 6, 88}});
    ASSERT_EQ(m_Tags->GetSortingLayers().size(), 3u);
    EXPECT_EQ(m_Tags->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(m_Tags->GetDefaultSortingLayerIndex(), 0);
    // With "Default" inserted at place 0, "Front" moves to place 2 and its index is 2 - 0 = 2.
    EXPECT_EQ(SortingLayerIDToIndex(88), 2);
}
