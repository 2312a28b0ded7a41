// Atlases: look-ups by GUID and name, the string-keyed atlas collection, and the layout
// upgrade that fills the packing settings from the player preferences.
#include "Kits/BoneAnimation/TextureAtlas.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"

using namespace ZiruvoZedez;
using BoneAnimationTests::Text;
using BoneAnimationTests::UTF8;
using RevazErevav::Rect;
using RevazErevav::Vector2;

using BoneAtlasTest = BoneAnimationTests::BoneAnimationTest;

TEST_F(BoneAtlasTest, LookUpsCompareExactlyAndAnswerEmptyValuesWhenAbsent)
{
    // NewAtlas uses each GUID as the name and (0, 0) as the pivot, so the next lines overwrite
    // both to tell the look-ups apart.
    TextureAtlas* atlas = NewAtlas({{"a1", Vector2(4, 8), Rect(0, 0, 1, 1)}, {"b2", Vector2(6, 2), Rect(0, 0, 1, 1)}});
    (*atlas->defaultPivotOffsets)[1] = Vector2(0.25f, 0.5f);
    (*atlas->textureNames)[0] = Text("arm");
    (*atlas->textureNames)[1] = Text("arm");
    EXPECT_EQ(atlas->GetTextureIndex(Text("b2")), 1);
    EXPECT_EQ(atlas->GetTextureIndex(Text("B2")), -1);
    EXPECT_EQ(atlas->GetTextureSize(1), Vector2(6, 2));
    EXPECT_EQ(atlas->LookupDefaultPivotOffset(Text("b2")), Vector2(0.25f, 0.5f));
    // Both textures are named "arm"; the look-up by name answers with the first, "a1".
    EXPECT_EQ(UTF8(atlas->GetTextureGUIDFromName(Text("arm"))), "a1");
    EXPECT_EQ(UTF8(atlas->GetNameFromTextureGUID(Text("b2"))), "arm");

    TextureAtlas* empty = NewAtlas({});
    EXPECT_EQ(empty->GetTextureIndex(Text("a1")), -1);
    // Index 0 is already past the end of an atlas without textures; the answer is a zero size, not
    // a range error.
    EXPECT_EQ(empty->GetTextureSize(0), Vector2(0, 0));
    EXPECT_EQ(empty->LookupDefaultPivotOffset(0), Vector2(0, 0));
    EXPECT_EQ(empty->LookupDefaultPivotOffset(Text("a1")), Vector2(0, 0));
    EXPECT_EQ(UTF8(empty->GetTextureGUIDFromName(Text("arm"))), "");
    EXPECT_EQ(UTF8(empty->GetNameFromTextureGUID(Text("a1"))), "");
    // This asset comes straight from NewAsset, without the lists that NewAtlas assigns, and the
    // look-ups must still answer.
    auto* bare = NewAsset<TextureAtlas>();
    EXPECT_EQ(bare->GetTextureIndex(Text("a1")), -1);
    EXPECT_EQ(UTF8(bare->GetNameFromTextureGUID(Text("a1"))), "");
}

TEST_F(BoneAtlasTest, TheCollectionKeepsRepeatedKeysButCannotBecomeADictionaryOfThem)
{
    TextureAtlas* first = NewAtlas({});
    TextureAtlas* second = NewAtlas({});
    auto* atlases = ScriptNew<TextureAtlasDictionary>();
    atlases->Add(Text("body"), first);
    atlases->Add(Text("face"), second);
    TextureAtlasMap map;
    ASSERT_TRUE(atlases->ToDictionary(map));
    EXPECT_EQ(map.at(u"face"), second);
    ASSERT_EQ(atlases->ToArray()->GetLength(), 2);
    // The array keeps the order in which the entries were added.
    EXPECT_EQ((*atlases->ToArray())[0], RevazErevav::ObjectRef<TextureAtlas>(first));

    // Add accepts the second "body"; the clash shows only when the entries are turned into a
    // dictionary.
    atlases->Add(Text("body"), second);
    EXPECT_TRUE(atlases->ContainsKey(Text("body")));
    EXPECT_FALSE(atlases->ContainsKey(Text("Body")));
    bool refused = false;
    try
    {
        atlases->ToDictionary(map);
    }
    catch (const ScriptThrownException& thrown)
    {
        // The class name is compared so that a script exception of another kind does not count as
        // the refusal.
        refused = std::string(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()))) ==
                  "ArgumentException";
    }
    EXPECT_TRUE(refused);

    atlases->Clear();
    EXPECT_FALSE(atlases->ContainsKey(Text("body")));
}

TEST_F(BoneAtlasTest, TheUpgradeFillsThePackingSettingsFromThePreferences)
{
    // One row holds the stored version, the preferences and the values expected afterwards.
    // Versions below 4 are upgraded, negative ones included, and a missing preference gives 1024,
    // 1 and not square. A stored forceSquare of 2 does not count as true. At version 4 the 2048
    // preference is ignored and the fields keep the new asset's zeros.
    struct Case
    {
        const char* name;
        int32_t storedVersion;
        std::vector<std::pair<const char*, int32_t>> prefs;
        bool changed;
        int32_t maxSize, padding;
        bool square;
    } const cases[] = {
        {"no preferences", 0, {}, true, 1024, 1, false},
        {"negative version", -3, {}, true, 1024, 1, false},
        {"stored settings", 3, {{"SMAtlas.maxAtlasSize", 2048}, {"SMAtlas.atlasPadding", 4}, {"SMAtlas.forceSquare", 1}},
         true, 2048, 4, true},
        {"square 2", 2, {{"SMAtlas.forceSquare", 2}}, true, 1024, 1, false},
        {"current", 4, {{"SMAtlas.maxAtlasSize", 2048}}, false, 0, 0, false},
    };
    // Preferences are wiped for each row, so that one row's settings cannot reach the next.
    for (const Case& c : cases)
    {
        ::PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.prefs)
            ::PlayerPrefs::SetInt(key, value);
        auto* atlas = NewAsset<TextureAtlas>();
        atlas->dataVersion = c.storedVersion;
        EXPECT_EQ(atlas->UpdateDataVersion(), c.changed) << c.name;
        EXPECT_EQ(atlas->dataVersion, 4) << c.name;
        EXPECT_EQ(atlas->maxAtlasSize, c.maxSize) << c.name;
        EXPECT_EQ(atlas->padding, c.padding) << c.name;
        EXPECT_EQ(atlas->forceSquare, c.square) << c.name;
        // The first call left the version at 4, so a repeated upgrade finds nothing to do and
        // reports no change.
        EXPECT_FALSE(atlas->UpdateDataVersion()) << c.name;
    }
}
