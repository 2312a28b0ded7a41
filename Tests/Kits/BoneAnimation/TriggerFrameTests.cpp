// Trigger frames: records kept one per frame and per bone in order, event lists, the quad
// corners computed from an atlas, swapping and restoring a bone's texture, and copies.
#include <vector>

#include "Kits/BoneAnimation/TriggerFrames.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"

using namespace ZiruvoZedez;
using BoneAnimationTests::Text;
using BoneAnimationTests::UTF8;
using RevazErevav::Rect;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
class BoneTriggerFrameTest : public BoneAnimationTests::BoneAnimationTest
{
protected:
    // Copied into a vector so that one comparison covers the events, their number and their order.
    static std::vector<TRIGGER_EVENT_TYPE> Events(TriggerFrameBone* bone)
    {
        std::vector<TRIGGER_EVENT_TYPE> events;
        for (int32_t i = 0; i < bone->triggerEventTypes->Count(); ++i)
            events.push_back((*bone->triggerEventTypes)[i]);
        return events;
    }

    // Runs counter-clockwise from the upper left; the expected corner lists in the tests use the
    // same order.
    static std::vector<Vector3> Corners(const TriggerFrameBone* bone)
    {
        return {bone->upperLeft, bone->bottomLeft, bone->bottomRight, bone->upperRight};
    }

    // The sizes, 40 by 20 and 10 by 30, set the corners, while the rectangles are only passed
    // through as uv. They differ between the textures, so a mix-up shows in either.
    TextureAtlas* TwoTextureAtlas()
    {
        return NewAtlas({{"hat", Vector2(40, 20), Rect(0.0f, 0.5f, 0.25f, 0.125f)},
                         {"New", Vector2(10, 30), Rect(0.5f, 0.0f, 0.5f, 0.5f)}});
    }
};
}

TEST_F(BoneTriggerFrameTest, FramesAndBonesStayOnePerKeyInOrder)
{
    auto* clip = ScriptNew<AnimationClipTriggerFrames>(1);
    TriggerFrame* three = clip->AddTriggerFrame(3);
    clip->AddTriggerFrame(20);
    // Added last but belongs between 3 and 20, so it checks sorted insertion rather than
    // appending. The frame also takes over the clip index 1.
    TriggerFrame* twelve = clip->AddTriggerFrame(12);
    EXPECT_NE(twelve, three);
    EXPECT_EQ(twelve->clipIndex, 1);
    // A frame number that is already present returns the existing record, so the count stays 3.
    EXPECT_EQ(clip->AddTriggerFrame(12), twelve);
    ASSERT_EQ(clip->triggerFrames->Count(), 3);
    EXPECT_EQ((*clip->triggerFrames)[1], twelve);
    EXPECT_EQ((*clip->triggerFrames)[2]->frame, 20);
    EXPECT_EQ(clip->GetTriggerFrame(12), twelve);
    // Looking up a frame does not create it; a missing one gives null.
    EXPECT_EQ(clip->GetTriggerFrame(4), nullptr);

    // Added out of order on purpose; the records must come out as 2, 5, 7.
    for (int32_t bone : {7, 2, 5})
        twelve->AddTriggerFrameBone(bone);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < twelve->triggerFrameBones->Count(); ++i)
        order.push_back((*twelve->triggerFrameBones)[i]->boneNodeIndex);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 5, 7}));
    EXPECT_EQ(twelve->AddTriggerFrameBone(5), twelve->GetTriggerFrameBone(5));

    auto* current = ScriptNew<TriggerFrameBoneCurrent>(3);
    // A new current record names no animation: the name is empty and the layer is -1.
    EXPECT_EQ(UTF8(current->animationName), "");
    EXPECT_EQ(current->animationLayer, -1);
}

TEST_F(BoneTriggerFrameTest, EventsAreAddedOnceAndHidingClearsTheOthers)
{
    // The arguments are the clip index, then the frame.
    auto* frame = ScriptNew<TriggerFrame>(0, 4);
    frame->AddTriggerFrameBoneDepthChange(1, 9);
    frame->AddTriggerFrameBoneUserTrigger(1, Text("step"));
    // The second depth change overwrites 9 with 12 but adds no second event, and ChangeDepth keeps
    // its place ahead of UserTrigger.
    frame->AddTriggerFrameBoneDepthChange(1, 12);
    TriggerFrameBone* bone = frame->GetTriggerFrameBone(1);
    EXPECT_EQ(Events(bone), (std::vector<TRIGGER_EVENT_TYPE>{TRIGGER_EVENT_TYPE::ChangeDepth,
                                                              TRIGGER_EVENT_TYPE::UserTrigger}));
    EXPECT_EQ(bone->depth, 12);
    EXPECT_EQ(UTF8(bone->userTriggerTag), "step");

    TextureAtlas* atlas = TwoTextureAtlas();
    frame->AddTriggerFrameBoneTextureChangeOriginal(2, atlas, Text("hat"), Vector2(0, 0), 1);
    frame->AddTriggerFrameBoneMaterialChangeOriginal(2, 3);
    TriggerFrameBone* hidden = frame->GetTriggerFrameBone(2);
    EXPECT_TRUE(hidden->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeTexture));
    // Hiding replaces the texture and material events already listed, leaving HideTexture alone.
    // Events added afterwards are appended as usual, as the depth change below shows.
    frame->AddTriggerFrameBoneHideTexture(2);
    EXPECT_EQ(Events(hidden), std::vector<TRIGGER_EVENT_TYPE>{TRIGGER_EVENT_TYPE::HideTexture});
    frame->AddTriggerFrameBoneDepthChange(2, 5);
    EXPECT_EQ(Events(hidden), (std::vector<TRIGGER_EVENT_TYPE>{TRIGGER_EVENT_TYPE::HideTexture,
                                                                TRIGGER_EVENT_TYPE::ChangeDepth}));
    // The hashed lookup has to follow the list: an event cleared by hiding must be gone from it
    // too, and the count must match the two events left.
    EXPECT_FALSE(hidden->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeTexture));
    EXPECT_EQ(hidden->TriggerEventTypesHashedCount(), 2);
}

TEST_F(BoneTriggerFrameTest, CornersFollowTheTextureSizeAndPivot)
{
    TextureAtlas* atlas = TwoTextureAtlas();
    // Each corner is (plus or minus 0.5 - pivot) times the texture size. For the 40 by 20 hat,
    // pivot (0, 0) centres the quad at x -20 to 20 and y -10 to 10; pivot (0.5, 0.5) moves it by
    // (-20, -10), which puts the upper right corner at the origin.
    struct Case
    {
        Vector2 pivot;
        std::vector<Vector3> corners;
    } const cases[] = {
        {Vector2(0, 0), {Vector3(-20, 10, 0), Vector3(-20, -10, 0), Vector3(20, -10, 0), Vector3(20, 10, 0)}},
        {Vector2(0.5f, 0.5f), {Vector3(-40, 0, 0), Vector3(-40, -20, 0), Vector3(0, -20, 0), Vector3(0, 0, 0)}},
    };
    for (const Case& c : cases)
    {
        auto* bone = ScriptNew<TriggerFrameBone>(0);
        bone->CalculateVertices(atlas, Text("hat"), c.pivot);
        EXPECT_EQ(Corners(bone), c.corners) << c.pivot.x;
        EXPECT_EQ(bone->uv, Rect(0.0f, 0.5f, 0.25f, 0.125f));
        EXPECT_EQ(bone->pivotOffset, c.pivot);
    }

    // An unknown GUID is stored with the pivot, the corners and rectangle stay; without an
    // atlas only atlas and GUID are stored.
    auto* bone = ScriptNew<TriggerFrameBone>(0);
    bone->CalculateVertices(atlas, Text("hat"), Vector2(0, 0));
    // GUIDs are matched with regard to case, so HAT is unknown to the atlas although hat is in it.
    bone->CalculateVertices(atlas, Text("HAT"), Vector2(0.5f, 0.5f));
    EXPECT_EQ(UTF8(bone->textureGUID), "HAT");
    EXPECT_EQ(bone->pivotOffset, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Corners(bone), cases[0].corners);
    EXPECT_EQ(bone->uv, Rect(0.0f, 0.5f, 0.25f, 0.125f));
    // The pivot (1, 1) passed here is not stored, so the 0.5 from the call before remains.
    bone->CalculateVertices(nullptr, Text("New"), Vector2(1, 1));
    EXPECT_FALSE(bone->atlas);
    EXPECT_EQ(UTF8(bone->textureGUID), "New");
    EXPECT_EQ(bone->pivotOffset, Vector2(0.5f, 0.5f));

    // A destroyed atlas counts as none.
    auto* doomed = RevazErevav::ScriptableObject::CreateInstance<TextureAtlas>();
    // The atlas gets valid tables that contain hat, so a lookup in it would succeed. Corners and
    // pivot that do not change can then only be due to its having been destroyed.
    doomed->textureGUIDs = (*atlas).textureGUIDs;
    doomed->textureSizes = (*atlas).textureSizes;
    doomed->uvs = (*atlas).uvs;
    RevazErevav::Object::DestroyImmediate(doomed);
    bone->CalculateVertices(doomed, Text("hat"), Vector2(0.25f, 0.25f));
    // The stored reference compares equal to null.
    EXPECT_EQ(bone->atlas, RevazErevav::ObjectRef<TextureAtlas>(nullptr));
    EXPECT_EQ(bone->pivotOffset, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Corners(bone), cases[0].corners);
}

TEST_F(BoneTriggerFrameTest, ASwappedTextureRestoresTheOriginal)
{
    TextureAtlas* atlas = TwoTextureAtlas();
    auto* frame = ScriptNew<TriggerFrame>(0, 0);
    // The Original call records the values to return to, and the New call replaces the current
    // ones while leaving that record intact.
    frame->AddTriggerFrameBoneTextureChangeOriginal(4, atlas, Text("hat"), Vector2(0, 0), 1);
    frame->AddTriggerFrameBoneTextureChangeNew(4, atlas, Text("New"), Vector2(0.5f, 0.5f), 2);
    TriggerFrameBone* bone = frame->GetTriggerFrameBone(4);
    EXPECT_EQ(UTF8(bone->textureGUID), "New");
    EXPECT_EQ(bone->materialIndex, 2);
    // New is 10 by 30, so with pivot 0.5 the upper left corner is x = -5 - 5 = -10 and y = 15 - 15
    // = 0.
    EXPECT_EQ(bone->upperLeft, Vector3(-10, 0, 0));

    frame->RestoreTriggerFrameBone(4);
    // Bone 6 has no record. Restoring it does nothing and, as the count at the end shows, does not
    // create one.
    frame->RestoreTriggerFrameBone(6);
    EXPECT_EQ(bone->atlas, RevazErevav::ObjectRef<TextureAtlas>(atlas));
    EXPECT_EQ(UTF8(bone->textureGUID), "hat");
    EXPECT_EQ(bone->materialIndex, 1);
    EXPECT_EQ(bone->uv, Rect(0.0f, 0.5f, 0.25f, 0.125f));
    EXPECT_EQ(bone->pivotOffset, Vector2(0, 0));
    // The corners return with the texture: these are again those of the 40 by 20 hat at pivot 0.
    EXPECT_EQ(Corners(bone), (std::vector<Vector3>{Vector3(-20, 10, 0), Vector3(-20, -10, 0), Vector3(20, -10, 0),
                                                   Vector3(20, 10, 0)}));
    EXPECT_EQ(frame->triggerFrameBones->Count(), 1);
}

TEST_F(BoneTriggerFrameTest, CopyingAFrameCopiesEveryBoneRecordWithItsOwnCollider)
{
    auto* frame = ScriptNew<TriggerFrame>(2, 8);
    auto* collider = ScriptNew<ColliderSM>();
    collider->type = COLLIDER_TYPE::Box;
    collider->tag = Text("hit");
    frame->AddTriggerFrameBoneColliderChange(1, collider);
    frame->AddTriggerFrameBoneUserTrigger(3, Text("land"));
    // The frame keeps the very collider it was given, not a copy, so sharing ends only when the
    // frame is copied.
    EXPECT_EQ(frame->GetTriggerFrameBone(1)->collider, collider);

    auto* copy = ScriptNew<TriggerFrame>(frame);
    // Copying this frame with its two bone records logs two warnings, and the text must match the
    // logged line letter by letter, spelling included.
    const std::vector<BoneAnimationTests::ConsoleLine> warnings = Console('W');
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& line : warnings)
        EXPECT_EQ(line.text, "Copy Contrustor Running.");
    EXPECT_EQ(copy->frame, 8);
    EXPECT_EQ(copy->clipIndex, 2);
    ASSERT_EQ(copy->triggerFrameBones->Count(), 2);
    TriggerFrameBone* copied = copy->GetTriggerFrameBone(1);
    EXPECT_NE(copied, frame->GetTriggerFrameBone(1));
    // A new collider with equal contents, so changing the copy's collider leaves the source frame
    // as it was.
    EXPECT_NE(copied->collider, collider);
    EXPECT_EQ(copied->collider->type, COLLIDER_TYPE::Box);
    EXPECT_EQ(UTF8(copied->collider->tag), "hit");
    // The event list is separate as well; a shared one would let an event added to the copy appear
    // in the source.
    EXPECT_NE(copied->triggerEventTypes, frame->GetTriggerFrameBone(1)->triggerEventTypes);
    // A record without a collider gets one with the reset values.
    TriggerFrameBone* plain = copy->GetTriggerFrameBone(3);
    // A null collider therefore does not survive copying, and code that tells the two apart must
    // check for type None on a copied record.
    ASSERT_NE(plain->collider, nullptr);
    EXPECT_EQ(plain->collider->type, COLLIDER_TYPE::None);
    EXPECT_TRUE(plain->collider->isTrigger);
    EXPECT_EQ(UTF8(plain->userTriggerTag), "land");
}
