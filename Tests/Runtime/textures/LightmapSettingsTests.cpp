// Lightmap settings: the stored form read from a written data file (its texture-id table, with
// 0 for a missing texture), the 254-lightmap limit of appends, and the dual-lightmap switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace lightmap_settings_tests
{
using SerializedTools::Json;

// Builds a stored object reference within the same file. Path 0 stands for no object, and an id
// that no object in the file has gives a dangling reference.
Json Reference(int pathID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", pathID}};
}

TEST(LightmapSettings, StoredListsGiveATextureIDTableWithZeroForMissingTextures)
{
    ScopedRecordingGfxDevice device;
    // The first lightmap pairs the real texture with an empty reference; the second pairs a
    // reference to object 99, which is not in the file, with the real texture. Both kinds of
    // missing texture are thus covered, in different positions.
    Json description = {
        {"objects",
         Json::array(
             {Json{{"localID", 1}, {"class", "Texture2D"}, {"fields", {{"m_Name", "far"}}}},
              Json{{"localID", 2},
                   {"class", "LightmapSettings"},
                   {"fields",
                    {{"m_Lightmaps",
                      Json::array({Json{{"m_Lightmap", Reference(1)}, {"m_IndirectLightmap", Reference(0)}},
                                   Json{{"m_Lightmap", Reference(99)}, {"m_IndirectLightmap", Reference(1)}}})},
                     {"m_LightmapsMode", 2},
                     {"m_UseDualLightmapsInForward", true}}}}})}};
    std::string error;
    // Changes the description in place, so it has to run before the file is written from it.
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    WrittenDataFile file(description, "level.assets");
    ConsoleCapture console;
    LightmapSettings* settings = file.Load<LightmapSettings>(2);
    ASSERT_NE(settings, nullptr);
    Texture2D* far = file.Load<Texture2D>(1);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(far->GetTextureID(), 0u);
    ASSERT_EQ(settings->GetLightmapCount(), 2);
    settings->RebuildTextureIDTable();
    // Each lightmap takes three slots, in the order lightmap, indirect lightmap and a third that
    // is not set here. The first gives (far, 0, 0) and the second (0, far, 0).
    EXPECT_EQ(settings->GetTextureIDTable(),
              (std::vector<TextureID>{far->GetTextureID(), 0, 0, 0, far->GetTextureID(), 0}));
    EXPECT_EQ(settings->GetLightmapsMode(), 2);
    EXPECT_EQ(settings->GetLightProbes(), nullptr);
    // Directional lightmaps never use both maps in forward rendering, whatever the flag.
    EXPECT_FALSE(settings->UseDualLightmapsInForward());
    // Changing just the mode turns the answer to true, so the stored flag was kept while mode 2
    // overruled it.
    settings->SetLightmapsMode(kDualLightmapsMode);
    EXPECT_TRUE(settings->UseDualLightmapsInForward());
}

TEST(LightmapSettings, AppendsStopAtTheLimitWithAnErrorAndRebuildTheTable)
{
    LightmapSettings* settings = CreateObjectOfType<LightmapSettings>();
    // Empty entries are enough, since the limit concerns the count. 250 leaves room for 254 - 250
    // = 4 more.
    settings->SetLightmaps(std::vector<LightmapData>(250));
    struct Case
    {
        int appended;
        int countAfter;
        const char* message;
    };
    // The cases build on each other: the first fills the list from 250 to 254, and the second then
    // finds no room, so their order matters.
    const Case cases[] = {
        {10, 254,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps."},
        {3, 254,
         "Can't append 3 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 lightmaps."},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        settings->AppendLightmaps(std::vector<LightmapData>(static_cast<size_t>(c.appended)));
        EXPECT_EQ(settings->GetLightmapCount(), c.countAfter);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        // Three ids per lightmap, 762 in all, also after an append that added nothing. The table
        // is current without an explicit rebuild.
        EXPECT_EQ(settings->GetTextureIDTable().size(), 254u * 3);
    }
    DestroySingleObject(settings);
}
}
