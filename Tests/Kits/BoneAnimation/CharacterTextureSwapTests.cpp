// Texture swaps written into the trigger frames and undone from their authored values, the
// current picture re-applied, the replacement's material added once, and the name forms' messages.
#include <gtest/gtest.h>

#include "Kits/BoneAnimation/TextureSelection.h"
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace BoneAnimationTests;
namespace ZZ = ZiruvoZedez;
namespace SE = RevazErevav;

namespace
{
// The trigger frames stand in the order idle 0, idle 5, walk 0, which is the order of the three
// names in each FrameTextures expectation: red, blue, red as authored.
class CharacterTextureSwapTest : public CharacterTest
{
protected:
    // Bone A shows "red" in frame 0 of both clips and "blue" in frame 5 of the first.
    ZZ::BoneAnimation* CharacterWithAtlas()
    {
        CharacterSpec spec = RootACBSpec();
        spec.clips = {{"idle", 12.0f, 0, 24.0f}, {"walk", 12.0f, 0, 24.0f}};
        ZZ::BoneAnimation* character = BuildCharacter(spec);
        // Each entry gives a name, a size and a UV rectangle as x, y, width, height. Red takes the
        // left half of the atlas and blue the right half, so their upper left corners are (0, 1)
        // and (0.5, 1).
        m_Body = NewAtlas({{"red", {32.0f, 32.0f}, {0.0f, 0.0f, 0.5f, 1.0f}},
                           {"blue", {32.0f, 32.0f}, {0.5f, 0.0f, 0.5f, 1.0f}}});
        m_Body->set_name(Text("Body"));
        m_Body->material = MaterialAt(0);
        m_Extra = NewAtlas({{"gold", {16.0f, 16.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}});
        m_Extra->set_name(Text("Extra"));
        // This material is not among the character's own, so replacing a texture with gold has to
        // add it to mMaterialSource.
        m_Extra->material = NewMaterial("Gold");
        character->textureAtlases = ScriptNewArray<ZZ::TextureAtlas*>(2);
        (*character->textureAtlases)[0] = m_Body;
        (*character->textureAtlases)[1] = m_Extra;
        const SE::Vector2 zero(0.0f, 0.0f);
        for (auto [clip, frame, texture] : {std::tuple{0, 0, "red"}, {0, 5, "blue"}, {1, 0, "red"}})
        {
            ZZ::TriggerFrame* triggerFrame = AddTriggerFrame(clip, frame);
            // Node 1 is bone A. The Original calls set the authored values that the restore
            // methods later bring back.
            triggerFrame->AddTriggerFrameBoneMaterialChangeOriginal(1, 0);
            triggerFrame->AddTriggerFrameBoneTextureChangeOriginal(1, m_Body, Text(texture), zero, 0);
        }
        Activate();
        // Fires idle's frame 0 so that red becomes A's current texture; the tests can then see in
        // mUVs whether a swap is re-applied at once.
        character->ForceAnimationEvent(0, 0);
        return character;
    }

    // Reads bone A's texture from each stored frame. It dereferences every entry, so triggerFrames
    // must have no holes and each frame must have an entry for node 1.
    std::vector<std::string> FrameTextures()
    {
        std::vector<std::string> textures;
        for (ZZ::TriggerFrame* frame : *m_Character->triggerFrames)
            textures.push_back(ZZ::BoneText(frame->GetTriggerFrameBone(1)->textureGUID));
        return textures;
    }

    ZZ::TextureAtlas* m_Body = nullptr;
    ZZ::TextureAtlas* m_Extra = nullptr;
};
}

TEST_F(CharacterTextureSwapTest, ASwapChangesEveryFrameShowingTheTextureAndRestoringUndoesIt)
{
    ZZ::BoneAnimation* character = CharacterWithAtlas();
    // Entry 4 is the upper left corner of node 1's quad (4 * 1 + 0), here at red's left edge and
    // top.
    EXPECT_EQ((*character->mUVs)[4], SE::Vector2(0.0f, 1.0f));

    character->SwapTexture(Text("Body"), Text("red"), Text("Body"), Text("blue"));
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"blue", "blue", "blue"}));
    // The bone's current texture shows the change at once.
    EXPECT_EQ((*character->mUVs)[4], SE::Vector2(0.5f, 1.0f));

    character->RestoreTextures();
    // The restore goes back to authored values instead of swapping blue to red, which would have
    // turned the middle frame red as well.
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"red", "blue", "red"}));
    EXPECT_EQ((*character->mUVs)[4], SE::Vector2(0.0f, 1.0f));
    // Both textures lie in the Body atlas, so the material index has to be 0 again in all three
    // frames.
    for (ZZ::TriggerFrame* frame : *character->triggerFrames)
        EXPECT_EQ(frame->GetTriggerFrameBone(1)->materialIndex, 0);
    EXPECT_TRUE(Console('E').empty());
}

// A hole in the stored trigger frames is passed over by the swaps and the restores, which still
// change and undo every frame around it.
TEST_F(CharacterTextureSwapTest, SwapsAndRestoresPassOverAMissingTriggerFrame)
{
    ZZ::BoneAnimation* character = CharacterWithAtlas();
    ScriptArrayOf<ZZ::TriggerFrame*>* frames = character->triggerFrames;
    // Slot 1 is left null; the three real frames move to slots 0, 2 and 3.
    auto* holed = ScriptNewArray<ZZ::TriggerFrame*>(4);
    (*holed)[0] = (*frames)[0];
    (*holed)[2] = (*frames)[1];
    (*holed)[3] = (*frames)[2];
    character->triggerFrames = holed;
    // Reads through the original array, which has no hole but shares its frame objects with the
    // new one. FrameTextures would dereference the null slot.
    const auto textures = [frames] {
        std::vector<std::string> names;
        for (ZZ::TriggerFrame* frame : *frames)
            names.push_back(ZZ::BoneText(frame->GetTriggerFrameBone(1)->textureGUID));
        return names;
    };

    character->SwapTexture(Text("Body"), Text("red"), Text("Body"), Text("blue"));
    EXPECT_EQ(textures(), (std::vector<std::string>{"blue", "blue", "blue"}));
    character->RestoreBoneTexture(Text("A"));
    EXPECT_EQ(textures(), (std::vector<std::string>{"red", "blue", "red"}));
    // The opposite direction this time: only idle's frame 5 shows blue, so it alone changes and
    // all three end up red.
    character->ReplaceBoneTexture(Text("A"), m_Body, Text("blue"), m_Body, Text("red"));
    EXPECT_EQ(textures(), (std::vector<std::string>{"red", "red", "red"}));
    character->RestoreTextures();
    EXPECT_EQ(textures(), (std::vector<std::string>{"red", "blue", "red"}));
    EXPECT_TRUE(Console('E').empty());
}

TEST_F(CharacterTextureSwapTest, AnUnknownTextureNameLogsTwiceAndChangesNothing)
{
    ZZ::BoneAnimation* character = CharacterWithAtlas();
    character->SwapBoneTexture(Text("A"), Text("Body"), Text("green"), Text("Body"), Text("blue"));
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"red", "blue", "red"}));
    const std::vector<ConsoleLine> errors = Console('E');
    // One bad name costs two errors: the lookup by name reports it, then the search for the
    // texture to replace fails in turn.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "Could not find texture [green] in atlas [Body]");
    EXPECT_EQ(errors[1].text, "Texture [] could not be found in atlas [Body]");

    character->SwapTexture(Text("Head"), Text("red"), Text("Body"), Text("blue"));
    // The console keeps the earlier errors, so the newest one is read from the end.
    EXPECT_EQ(Console('E').back().text, "Atlas [Head] not found");
    character->SwapAnimationTexture(Text("run"), Text("Body"), Text("red"), Text("Body"), Text("blue"));
    EXPECT_EQ(Console('E').back().text, "Animation [run] not found");
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"red", "blue", "red"}));
}

TEST_F(CharacterTextureSwapTest, AReplacementMaterialIsAddedOnceAndOnlyAfterBothTexturesAreFound)
{
    ZZ::BoneAnimation* character = CharacterWithAtlas();
    // The starting point is the single material that BuildCharacter made.
    ASSERT_EQ(character->mMaterialSource->GetLength(), 1);
    // A replacement texture the atlas lacks fails before any material is added.
    character->ReplaceBoneTexture(Text("A"), m_Body, Text("red"), m_Extra, Text("silver"));
    // Extra holds only gold, so the search for silver fails while the material list is still
    // untouched.
    EXPECT_EQ(character->mMaterialSource->GetLength(), 1);
    EXPECT_EQ(Console('E').back().text, "Texture [silver] could not be found in atlas [Extra]");

    // Clip index 0 limits the change to idle, where only frame 0 shows red.
    character->ReplaceAnimationBoneTexture(0, Text("A"), m_Body, Text("red"), m_Extra, Text("gold"));
    ASSERT_EQ(character->mMaterialSource->GetLength(), 2);
    EXPECT_EQ((*character->mMaterialSource)[1], m_Extra->material.Get());
    // The bone's submesh draws the new material after the re-application.
    bool drawn = false;
    // Scans the whole list, since the test does not depend on which submesh gets the material.
    for (SE::Material* material : *character->mMaterials)
        drawn |= material == m_Extra->material.Get();
    EXPECT_TRUE(drawn);
    // The same replacement in walk must find the entry added before, so the length stays at 2
    // instead of growing to 3.
    character->ReplaceAnimationBoneTexture(1, Text("A"), m_Body, Text("red"), m_Extra, Text("gold"));
    EXPECT_EQ(character->mMaterialSource->GetLength(), 2);
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"gold", "blue", "gold"}));

    character->RestoreAnimationBoneTexture(Text("idle"), Text("A"));
    // Only idle goes back to red; walk keeps its gold because the restore was limited to one clip.
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"red", "blue", "gold"}));
}

TEST_F(CharacterTextureSwapTest, ATextureTheBoneNeverShowsInTheClipIsNotReplaced)
{
    ZZ::BoneAnimation* character = CharacterWithAtlas();
    // Walk has a single frame and it shows red, so there is no blue to replace and the call
    // returns false.
    EXPECT_FALSE(character->ReplaceAnimationBoneTexture(1, Text("A"), m_Body, Text("blue"), m_Body, Text("red"),
                                                        SE::Vector2(0.0f, 0.0f), true));
    // B has no entry in any trigger frame, which also gives false.
    EXPECT_FALSE(character->ReplaceAnimationBoneTexture(0, Text("B"), m_Body, Text("red"), m_Body, Text("blue"),
                                                        SE::Vector2(0.0f, 0.0f), true));
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"red", "blue", "red"}));
    // A bone name that does not exist returns false too, but logs an error as well.
    EXPECT_FALSE(character->ReplaceAnimationBoneTexture(0, Text("Tail"), m_Body, Text("red"), m_Body, Text("blue"),
                                                        SE::Vector2(0.0f, 0.0f), true));
    EXPECT_EQ(Console('E').back().text, "Cannot find bone [Tail] in the animation data");
}

// The packaged arguments fill the replacement's parameters of the same names; without a record the
// caller gets the null reference it would from reading one.
TEST_F(CharacterTextureSwapTest, ASearchAndReplaceRecordReplacesAsItsFieldsWould)
{
    ZZ::BoneAnimation* character = CharacterWithAtlas();
    auto* record = ScriptNew<ZZ::TextureSearchReplace>();
    record->searchAtlas = m_Body;
    record->searchTextureGUID = Text("red");
    record->replaceAtlas = m_Extra;
    record->replaceTextureGUID = Text("gold");
    // With the default pivot chosen, the record needs no pivot of its own.
    record->replaceUseDefaultPivot = true;
    // Limited to walk, so only the third frame turns gold.
    character->ReplaceAnimationBoneTexture(Text("walk"), Text("A"), record);
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"red", "blue", "gold"}));
    // Without a clip the same record reaches all clips, and idle's red frame follows. The blue
    // frame does not match the search.
    character->ReplaceBoneTexture(Text("A"), record);
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"gold", "blue", "gold"}));

    EXPECT_EQ(RaisedBy([&] { character->ReplaceBoneTexture(Text("A"), nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    // The exception comes before any frame has been changed.
    EXPECT_EQ(FrameTextures(), (std::vector<std::string>{"gold", "blue", "gold"}));
}
