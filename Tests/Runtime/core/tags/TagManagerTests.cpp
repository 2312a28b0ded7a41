#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/tags/TagManager.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
class TagManagerTest : public testing::Test
{
protected:
    ~TagManagerTest() override { TagManager::ResetDefaults(); }

    // What a data file holds: the tag list, 32 layer names and the sorting layers.
    void Read(std::vector<std::string> tags, std::vector<std::pair<int, std::string>> layerNames,
              std::vector<SortingLayerEntry> sortingLayers)
    {
        std::string layers[kLayerCount];
        for (const auto& [layer, name] : layerNames)
            layers[layer] = name;
        m_Tags->ApplyReadData(tags, layers, std::move(sortingLayers));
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
    EXPECT_EQ(LayerToString(32), "");
    EXPECT_NE(console.Text().find("Layer index out of bounds"), std::string::npos);
}

TEST_F(TagManagerTest, ProjectTagsAndLayersFromTheData)
{
    ConsoleCapture console;
    Read({"Enemy", "Pickup", ""}, {{3, "Ignored"}, {9, "Ground"}, {10, "Water"}}, {});
    EXPECT_EQ(StringToTag("Enemy"), 20000u);
    EXPECT_EQ(StringToTag("Pickup"), 20001u);
    EXPECT_EQ(StringToTag(""), 20002u);
    EXPECT_EQ(m_Tags->GetTagsForWriting(), (std::vector<std::string>{"Enemy", "Pickup", ""}));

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
    EXPECT_EQ(StringToTag("Pickup"), kInvalidTag);
}

TEST_F(TagManagerTest, DuplicateTagNamesKeepTheFirst)
{
    ConsoleCapture console;
    Read({"Player", "Enemy", "Enemy"}, {}, {});
    EXPECT_EQ(StringToTag("Player"), 6u);
    EXPECT_EQ(StringToTag("Enemy"), 20001u);
    EXPECT_EQ(TagToString(20000), "Player");
    EXPECT_NE(console.Text().find("Default GameObject Tag: Player already registered"), std::string::npos);
    EXPECT_NE(console.Text().find("Default GameObject Tag: Enemy already registered"), std::string::npos);
}

TEST_F(TagManagerTest, SortingLayersRelativeToDefault)
{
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
    EXPECT_EQ(SortingLayerIndexToUserID(2), 0u);
    EXPECT_EQ(SortingLayerIndexToUserID(-2), 0u);
    EXPECT_EQ(SortingLayerUserIDToUniqueID(6), 88u);
    EXPECT_EQ(SortingLayerUserIDToUniqueID(9), 0u);

    // Without a userID-0 entry, "Default" goes in front.
    Read({}, {}, {{"Back", 5, 77}, {"Front", 6, 88}});
    ASSERT_EQ(m_Tags->GetSortingLayers().size(), 3u);
    EXPECT_EQ(m_Tags->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(m_Tags->GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(SortingLayerIDToIndex(88), 2);
}
