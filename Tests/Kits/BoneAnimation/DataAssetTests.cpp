// The data asset in memory: its hierarchy edits over the two index spaces, transform paths,
// clip management and forwarded keyframe edits, name look-ups, short names and build ids.
#include <string>
#include <vector>

#include "Kits/BoneAnimation/BoneAnimationData.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"

using namespace ZiruvoZedez;
using BoneAnimationTests::Text;
using BoneAnimationTests::UTF8;

namespace
{
// One row of the depth-first list in comparable form. The parent is a node index, -1 for the root,
// and the depth counts from 0 at the root.
struct Node
{
    std::string name;
    int32_t parent;
    int32_t depth;
    bool operator==(const Node&) const = default;
};

// GoogleTest uses this to print readable rows when a comparison fails. It sits in Node's own
// namespace so that argument-dependent look-up finds it.
std::ostream& operator<<(std::ostream& out, const Node& node)
{
    return out << "(" << node.name << ", " << node.parent << ", " << node.depth << ")";
}

class BoneDataAssetTest : public BoneAnimationTests::BoneAnimationTest
{
protected:
    // Root with A and B under it, then C under A; two clips.
    BoneAnimationData* RootABC()
    {
        // The clips are added before the bones, so each AddBone also has to give every existing
        // clip a matching clip bone.
        auto* data = NewAsset<BoneAnimationData>();
        data->Initialize();
        data->AddAnimationClip(Text("Idle"));
        data->AddAnimationClip(Text("Walk"));
        EXPECT_EQ(data->AddBone(0, Text("A")), 1);
        EXPECT_EQ(data->AddBone(0, Text("B")), 2);
        // C goes in straight after its parent A and pushes B from node 2 to node 3. Data indices
        // follow the order of adding instead: Root 0, A 1, B 2, C 3, against the node order Root
        // 0, A 1, C 2, B 3. Most index checks below rest on this difference.
        EXPECT_EQ(data->AddBone(1, Text("C")), 2);
        return data;
    }

    // Names are resolved through each node's boneDataIndex, so a broken link between the two lists
    // shows up as a wrong name.
    static std::vector<Node> Nodes(BoneAnimationData* data)
    {
        std::vector<Node> nodes;
        for (int32_t i = 0; i < data->dfsBoneNodeList->Count(); ++i)
        {
            DFSBoneNode* node = (*data->dfsBoneNodeList)[i];
            nodes.push_back({UTF8((*data->boneDataList)[node->boneDataIndex]->boneName), node->parentBoneIndex,
                             node->depth});
        }
        return nodes;
    }

    static std::vector<std::string> Texts(BoneList<ScriptString*>* list)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list->Count(); ++i)
            texts.push_back(UTF8((*list)[i]));
        return texts;
    }
};
}

TEST_F(BoneDataAssetTest, ANewAssetHasTheRootBoneAndItsPaths)
{
    auto* data = NewAsset<BoneAnimationData>();
    EXPECT_EQ(data->get_BoneCount(), 0);
    EXPECT_EQ(data->importScale, 1.0f);
    EXPECT_EQ(data->dataVersion, 0);
    // The asset has no bones until Initialize creates the root, which is node 0 and data entry 0.
    data->Initialize();
    EXPECT_EQ(Nodes(data), (std::vector<Node>{{"Root", -1, 0}}));
    EXPECT_EQ((*data->dfsBoneNodeList)[0]->boneDataIndex, 0);
    EXPECT_EQ(data->get_BoneCount(), 1);
    EXPECT_EQ(data->get_AnimationClipCount(), 0);
    data->GenerateBoneTransformPaths();
    EXPECT_EQ(Texts(data->boneTransformPaths), std::vector<std::string>{"Root"});
    EXPECT_EQ(Texts(data->spriteTransformPaths), std::vector<std::string>{"Root/Root_Sprite"});
}

TEST_F(BoneDataAssetTest, AddedBonesTakeTheirPlaceInTheDepthFirstOrder)
{
    BoneAnimationData* data = RootABC();
    EXPECT_EQ(Nodes(data), (std::vector<Node>{{"Root", -1, 0}, {"A", 0, 1}, {"C", 1, 2}, {"B", 0, 1}}));
    for (int32_t clip = 0; clip < 2; ++clip)
        EXPECT_EQ((*data->animationClips)[clip]->bones->Count(), 4);
    // The two calls map in opposite directions, though the numbers match: node 2 is C with data
    // index 3, while data index 2 is B at node 3.
    EXPECT_EQ(data->GetBoneDataIndex(2), 3);
    EXPECT_EQ(data->GetBoneNodeIndex(2), 3);

    ScriptString* bonePath = nullptr;
    ScriptString* spritePath = nullptr;
    data->GenerateBoneTree();
    data->CalculateBoneTransformPath(2, bonePath, spritePath);
    EXPECT_EQ(UTF8(bonePath), "Root/A/C");
    EXPECT_EQ(UTF8(spritePath), "Root/A/C/C_Sprite");
    // No node 9 exists, and the call overwrites both outputs with empty text, so the paths from
    // the previous call do not linger.
    data->CalculateBoneTransformPath(9, bonePath, spritePath);
    EXPECT_EQ(UTF8(bonePath), "");
    EXPECT_EQ(UTF8(spritePath), "");

    // An unnamed bone adds no segment; the sprite takes the nearest named ancestor's name.
    (*data->boneDataList)[3]->boneName = Text("");
    data->GenerateBoneTransformPaths();
    // The unnamed bone keeps its slot and repeats its parent's path, so the list still has one
    // entry per node. C was renamed at data index 3 but appears here at node 2.
    EXPECT_EQ(Texts(data->boneTransformPaths), (std::vector<std::string>{"Root", "Root/A", "Root/A", "Root/B"}));
    EXPECT_EQ(UTF8((*data->spriteTransformPaths)[2]), "Root/A/A_Sprite");
}

TEST_F(BoneDataAssetTest, RemovingABoneTakesItsSubtreeAndCompactsTheDataIndices)
{
    BoneAnimationData* data = RootABC();
    // B's clip bone survives as entry 1 only when 3 went before 1.
    AnimationClipBone* bClipBone = (*(*data->animationClips)[0]->bones)[2];

    // Node 1 is A, and its child C goes with it, which removes data entries 1 and 3. Taking 1
    // first would move C down to 2, and index 3 would no longer name it. B drops from data index 2
    // to 1.
    data->RemoveBone(1);
    EXPECT_EQ(Nodes(data), (std::vector<Node>{{"Root", -1, 0}, {"B", 0, 1}}));
    EXPECT_EQ((*data->dfsBoneNodeList)[1]->boneDataIndex, 1);
    EXPECT_EQ(data->get_BoneCount(), 2);
    for (int32_t clip = 0; clip < 2; ++clip)
    {
        AnimationClipSM* animation = (*data->animationClips)[clip];
        ASSERT_EQ(animation->bones->Count(), 2);
        EXPECT_EQ((*animation->bones)[1]->boneDataIndex, 1);
        // The data index is stored on the node, the clip bone and each keyframe, so all three must
        // be renumbered together.
        EXPECT_EQ((*(*animation->bones)[1]->keyframes)[0]->boneDataIndex, 1);
    }
    // Comparing pointers shows that B's clip bone was moved within the list, with its keyframes,
    // and not rebuilt.
    EXPECT_EQ((*(*data->animationClips)[0]->bones)[1], bClipBone);
}

TEST_F(BoneDataAssetTest, TopLevelBonesGatherUnderABone)
{
    BoneAnimationData* data = RootABC();
    // Node 2 is C. B moves under it, but A stays at the top level because it is C's own ancestor
    // and the move would close a loop.
    data->MakeBonesChildrenOfBone(2);
    EXPECT_EQ(Nodes(data), (std::vector<Node>{{"Root", -1, 0}, {"A", 0, 1}, {"C", 1, 2}, {"B", 2, 3}}));

    BoneAnimationData* other = RootABC();
    other->MakeBonesChildrenOfBone(0);
    EXPECT_EQ(Nodes(other), (std::vector<Node>{{"Root", -1, 0}, {"A", 0, 1}, {"C", 1, 2}, {"B", 0, 1}}));
    // B keeps node index 3, as it already followed C in the order; just its parent and depth
    // change, from 1 to 3.
    other->MoveBoneToParent(3, 2);
    EXPECT_EQ(Nodes(other), (std::vector<Node>{{"Root", -1, 0}, {"A", 0, 1}, {"C", 1, 2}, {"B", 2, 3}}));
    // The first argument is the possible ancestor and the second the bone. A bone counts as its
    // own descendant, and node 7, which does not exist, answers false.
    EXPECT_TRUE(other->GetIsBoneDescendant(1, 3));
    EXPECT_TRUE(other->GetIsBoneDescendant(2, 2));
    EXPECT_FALSE(other->GetIsBoneDescendant(3, 1));
    EXPECT_FALSE(other->GetIsBoneDescendant(3, 7));
}

TEST_F(BoneDataAssetTest, EditsThatWouldLoseBonesAreRefused)
{
    BoneAnimationData* data = RootABC();
    const std::vector<Node> before = Nodes(data);

    // C is a child of A, so this move would cut both off from the root. The next two fail for the
    // same reason: a bone under itself, and the root under B.
    data->MoveBoneToParent(1, 2);
    data->MoveBoneToParent(1, 1);
    data->MoveBoneToParent(0, 3);
    data->RemoveBone(0);
    EXPECT_EQ(Nodes(data), before);
    EXPECT_EQ(data->get_BoneCount(), 4);
    EXPECT_EQ((*data->animationClips)[0]->bones->Count(), 4);
    const std::vector<BoneAnimationTests::ConsoleLine> errors = Console('E');
    // Each refused edit logs one error, in call order, so entry 0 belongs to the first move and
    // entry 3 to RemoveBone.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].text, "MoveBoneToParent: a bone cannot move under itself or one of its descendants.");
    EXPECT_EQ(errors[3].text, "RemoveBone: the root bone cannot be removed; ClearBones clears the bones.");

    data->ClearBones();
    EXPECT_EQ(Nodes(data), (std::vector<Node>{{"Root", -1, 0}}));
    // ClearBones trims the clips as well, leaving each with one clip bone for the root.
    EXPECT_EQ((*data->animationClips)[1]->bones->Count(), 1);
}

TEST_F(BoneDataAssetTest, ClipsAreAddedDuplicatedAndRemovedWithOneClipBonePerBone)
{
    BoneAnimationData* data = RootABC();
    AnimationClipSM* walk = (*data->animationClips)[1];
    walk->fps = 9.0f;
    data->DuplicateAnimationClip(1, DUPLICATE_MODE::EntireClip, Text("Walk copy"));
    // No clip has index 7, so there is nothing to copy, yet a clip with the given name is still
    // added. It gets one clip bone for each of the asset's four bones, as the checks below show.
    data->DuplicateAnimationClip(7, DUPLICATE_MODE::EntireClip, Text("Fresh"));
    ASSERT_EQ(data->get_AnimationClipCount(), 4);
    EXPECT_EQ((*data->animationClips)[2]->fps, 9.0f);
    AnimationClipSM* fresh = (*data->animationClips)[3];
    EXPECT_EQ(UTF8(fresh->animationName), "Fresh");
    ASSERT_EQ(fresh->bones->Count(), 4);
    EXPECT_EQ((*fresh->bones)[3]->boneDataIndex, 3);

    EXPECT_EQ(data->GetClipIndexFromName(Text("walk"), false), -1);
    // Passing true ignores case. AnimationClipNameExists takes no such argument and ignores case
    // by itself.
    EXPECT_EQ(data->GetClipIndexFromName(Text("walk"), true), 1);
    EXPECT_TRUE(data->AnimationClipNameExists(Text("FRESH")));
    EXPECT_EQ(data->GetClipIndex(walk), 1);
    data->RemoveAnimationClip(1);
    // An index of -1 is ignored, so the count goes from 4 to 3 and not to 2.
    data->RemoveAnimationClip(-1);
    EXPECT_EQ(data->GetClipIndex(walk), -1);
    EXPECT_EQ(data->get_AnimationClipCount(), 3);
    data->ClearAnimations();
    EXPECT_EQ(data->get_AnimationClipCount(), 0);
}

TEST_F(BoneDataAssetTest, KeyframeEditsReachTheClipThroughTheNodesDataIndex)
{
    BoneAnimationData* data = RootABC();
    // Node 2 shows C, data index 3.
    KeyframeSM* added = data->AddKeyframe(0, 2, 6, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->boneDataIndex, 3);
    EXPECT_TRUE(data->GetKeyframeIsSet(0, 2, 6));
    EXPECT_FALSE(data->GetKeyframeIsSet(-1, 2, 6));
    // Passing C's data index does not find the keyframe, because GetKeyframeIsSet takes a node
    // index and node 3 is B.
    EXPECT_FALSE(data->GetKeyframeIsSet(0, 3, 6));
    int32_t dataIndex = 0;
    // This overload takes a node index and still reports data index 3 when the clip is invalid.
    // The one without the output argument takes the data index directly, so 3 there means C.
    EXPECT_EQ(data->GetKeyframe(-1, 2, 6, dataIndex), nullptr);
    EXPECT_EQ(dataIndex, 3);
    EXPECT_EQ(data->GetKeyframe(0, 3, 6), added);

    auto* selection = NewBoneList<BoneFrame*>();
    // The arguments are data index, node index and frame. Node 3 is B, whose data index is 2, so
    // the 0 given here is wrong until it is translated.
    selection->Add(ScriptNew<BoneFrame>(0, 3, 4));
    selection->Add(ScriptNew<BoneFrame>(0, 9, 4));
    data->AddSelectedKeyframes(0, selection, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::Blank);
    EXPECT_TRUE(data->GetKeyframeIsSet(0, 3, 4));
    // The add works on a translated copy, so the caller's entry keeps its 0. Node 9 does not exist
    // and becomes -1 in the translation, which the add passes over.
    EXPECT_EQ((*selection)[0]->boneDataIndex, 0);
    BoneList<BoneFrame*>* translated = data->TranslateSelectedFramesToBoneData(selection);
    EXPECT_EQ((*translated)[0]->boneDataIndex, 2);
    EXPECT_EQ((*translated)[1]->boneDataIndex, -1);
    EXPECT_EQ((*translated)[0]->originalFrame, 4);

    // A selection with a hole raises the null-reference error and edits nothing.
    selection->Add(nullptr);
    // This valid entry sits behind the null, so skipping the hole, as the clip's own method does,
    // would give node 1 a keyframe at frame 8. The check after the catch shows that it gets none.
    selection->Add(ScriptNew<BoneFrame>(0, 1, 8));
    std::string raised;
    try
    {
        data->AddSelectedKeyframes(0, selection, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::Blank);
    }
    catch (const ScriptThrownException& thrown)
    {
        raised = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
    }
    EXPECT_EQ(raised, "NullReferenceException");
    EXPECT_FALSE(data->GetKeyframeIsSet(0, 1, 8));

    data->DeleteFrames(0, 5, 3);
    EXPECT_EQ(data->GetKeyframe(0, 3, 6), nullptr);
    // The span of frames 5 to 7 takes the keyframe at 6. B's keyframe at 4 was added as Blank and
    // does not count, so maxFrame falls to 0 and not to 4.
    EXPECT_EQ((*data->animationClips)[0]->maxFrame, 0);
}

TEST_F(BoneDataAssetTest, NamesLookUpCaseSensitivelyOrNot)
{
    BoneAnimationData* data = RootABC();
    (*data->boneDataList)[1]->boneName = Text("Arm");
    EXPECT_EQ(data->GetBoneNodeIndexFromName(Text("arm")), -1);
    EXPECT_TRUE(data->BoneNameExists(Text("arm")));
    EXPECT_EQ(data->GetBoneNodeIndexFromName(Text("C")), 2);
    // GetBoneData takes a node index: node 3 is B, whose data sits at entry 2.
    EXPECT_EQ(data->GetBoneData(3), (*data->boneDataList)[2]);
    EXPECT_EQ(data->GetBoneData(4), nullptr);
    EXPECT_FALSE(data->GetIsValidClip(-1));

    struct Case
    {
        // The result starts with a space and is at most 18 characters long. Seventeen letters plus
        // the space fit exactly; with eighteen, the first 14 are kept and three dots added: 1 + 14
        // + 3 = 18.
        const char* name;
        const char* shortened;
    } const cases[] = {
        {"Seventeen_letters", " Seventeen_letters"},
        {"Eighteen__letters_", " Eighteen__lett..."},
        {"", " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTF8(ScriptNew<BoneData>(Text(c.name))->get_ShortenedBoneName()), c.shortened) << c.name;
}

TEST_F(BoneDataAssetTest, TheBuildIdRunsTheLocalTimeTogether)
{
    // 17 June 2015, 14:05:33.0123: days from 1 January 0001 to 1 January 2015, then to 17 June.
    const int64_t days = 735598 + 31 + 28 + 31 + 30 + 31 + 16;
    // The 17th is not over, so days counts 16 for June, and the time of day is added here in
    // hours, minutes and seconds.
    const int64_t seconds = ((days * 24 + 14) * 60 + 5) * 60 + 33;
    // A tick is 100 nanoseconds, so 123,999 ticks are 0.0123999 seconds. The id ends in 0123, so
    // the fraction is cut to four digits; rounding would give 0124.
    const int64_t ticks = seconds * System::DateTime::kTicksPerSecond + 123 * 1000 + 999;
    auto* data = NewAsset<BoneAnimationData>();
    data->GenerateBuildID(System::DateTime::FromTicks(ticks, System::DateTimeKind::Local));
    EXPECT_EQ(UTF8(data->buildID), "201506171405330123");
    EXPECT_TRUE(data->needsRebuilt);
    data->GenerateBuildID();
    // With no time passed in, just the width can be checked: 4 year digits, 2 each for month, day,
    // hour, minute and second, and 4 for the fraction make 18. This holds only if each part is
    // padded with zeros.
    EXPECT_EQ(UTF8(data->buildID).size(), 18u);
}
