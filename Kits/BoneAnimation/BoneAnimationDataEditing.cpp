// The editing side of the data asset: the in-memory bone tree, the hierarchy edits over it, the
// transform paths, clip management and the keyframe edits forwarded to one clip.
#include "Kits/BoneAnimation/BoneAnimationData.h"

namespace ZiruvoZedez
{
// ---------------------------------------------------------------------------------------
// BoneTree

BoneTree::BoneTree()
{
    // A default node stands as a root: no parent, bone data index 0 and depth 0, the same state
    // GenerateBoneTree gives its root.
    Initialize(nullptr, 0, 0);
}

BoneTree::BoneTree(BoneTree* p, int32_t bdIndex, int32_t d)
{
    Initialize(p, bdIndex, d);
}

// Only the upward link is set; p's child list is left alone, so the caller must add the node
// there, as AddNewChild does. The child list is replaced by a new one, so calling this on a node
// already in use drops its children without clearing their parent pointers.
void BoneTree::Initialize(BoneTree* p, int32_t bdIndex, int32_t d)
{
    parent = p;
    children = NewBoneList<BoneTree*>();
    boneDataIndex = bdIndex;
    depth = d;
}

// The count includes the node itself: a leaf gives 1, and a node with two leaf children gives 3.
int32_t BoneTree::get_Count()
{
    int32_t count = 1;
    for (int32_t i = 0; i < children->Count(); ++i)
        count += (*children)[i]->get_Count();
    return count;
}

// The constructor sets the child's parent and depth, and the Add makes the downward link. Both
// directions must agree, since Clear and Orphan reach the child list through the parent pointer.
BoneTree* BoneTree::AddNewChild(int32_t bdIndex)
{
    auto* child = ScriptNew<BoneTree>(this, bdIndex, depth + 1);
    children->Add(child);
    return child;
}

// SetParent has to run before the Add. It takes the child out of its old parent's list, so a child
// already under this node is moved to the end and not listed twice. There is no check for cycles:
// callers test HasDescendant first, because a node hung below itself would make the recursive
// walks endless.
void BoneTree::AddExistingChild(BoneTree* child)
{
    child->SetParent(this);
    children->Add(child);
}

// Orphan must come before the assignment, as it uses the old parent pointer to leave the old list.
// The new parent's child list is not touched. Under a parent at depth 2 this node gets depth 3 and
// its children 4.
void BoneTree::SetParent(BoneTree* p)
{
    Orphan();
    parent = p;
    SetDepth(p != nullptr ? p->depth + 1 : 0);
}

// Cuts the node from its parent but keeps its own children, so a whole subtree comes away in one
// piece. Depths are renumbered from 0 at this node.
void BoneTree::Orphan()
{
    if (parent != nullptr)
        parent->RemoveChild(this);
    parent = nullptr;
    SetDepth(0);
}

// Matches by pointer, not by bone data index, and does nothing when the child is absent. The
// child's parent pointer stays set, so Orphan and Clear reset it themselves.
void BoneTree::RemoveChild(BoneTree* child)
{
    for (int32_t i = 0; i < children->Count(); ++i)
        if ((*children)[i] == child)
        {
            BoneListRemoveAt(children, i);
            return;
        }
}

// Depth is stored in each node and not worked out on demand, so a change has to be carried down
// the whole subtree.
void BoneTree::SetDepth(int32_t d)
{
    depth = d;
    for (int32_t i = 0; i < children->Count(); ++i)
        (*children)[i]->SetDepth(d + 1);
}

BoneTree* BoneTree::GetChild(int32_t i)
{
    return i >= 0 && i < children->Count() ? (*children)[i] : nullptr;
}

// Takes the subtree apart from the leaves up, and finally removes this node from its own parent.
// The bone data index and depth keep their values, so GenerateBoneTree resets them on the root it
// uses again.
void BoneTree::Clear()
{
    // Each cleared child leaves this node's list itself.
    while (children->Count() > 0)
    {
        // Index 0 is read again on each pass because the child's Clear normally removes it from
        // this list through its parent pointer. If that pointer led elsewhere, the check below
        // removes the entry by hand, so the loop still makes progress.
        BoneTree* child = (*children)[0];
        child->Clear();
        if (children->Count() > 0 && (*children)[0] == child)
            BoneListRemoveAt(children, 0);
    }
    children->Clear();
    if (parent != nullptr)
        parent->RemoveChild(this);
    parent = nullptr;
}

// Searches depth first and returns the first match. An index of -1 stands for no bone and gives
// null straight away, without comparing it to any node.
BoneTree* BoneTree::GetBoneTreeWithDataIndex(int32_t bdIndex)
{
    if (bdIndex == -1)
        return nullptr;
    if (boneDataIndex == bdIndex)
        return this;
    for (int32_t i = 0; i < children->Count(); ++i)
        if (BoneTree* found = (*children)[i]->GetBoneTreeWithDataIndex(bdIndex))
            return found;
    return nullptr;
}

// A node counts as its own descendant. MoveBoneToParent needs this to refuse moving a bone under
// itself, and MakeBonesChildrenOfBone needs it to leave the target in place when it sits directly
// below the root.
bool BoneTree::HasDescendant(BoneTree* descendant)
{
    if (descendant == nullptr)
        return false;
    if (descendant == this)
        return true;
    for (int32_t i = 0; i < children->Count(); ++i)
        if ((*children)[i]->HasDescendant(descendant))
            return true;
    return false;
}

// Flattens the subtree in preorder. dfsIndex is shared by the whole recursion and holds the
// position of the last node added. For a root with children A and B, and C below A, the rows are
// root 0 (parent -1), A 1 (parent 0), C 2 (parent 1), B 3 (parent 0). The positions match the list
// only when the list starts empty and the counter at 0.
void BoneTree::AddDFSChildren(BoneList<DFSBoneNode*>* list, int32_t dfsParentIndex, int32_t& dfsIndex)
{
    list->Add(ScriptNew<DFSBoneNode>(dfsParentIndex, boneDataIndex, depth));
    // The counter moves on while the children are visited, so this node's position is saved first.
    // Otherwise B in the example above would get C as its parent.
    const int32_t ownIndex = dfsIndex;
    for (int32_t i = 0; i < children->Count(); ++i)
    {
        ++dfsIndex;
        (*children)[i]->AddDFSChildren(list, ownIndex, dfsIndex);
    }
}

// ---------------------------------------------------------------------------------------
// Hierarchy

void BoneAnimationData::Initialize()
{
    // Each list is created only when it is null, so calling this again keeps existing bones and
    // clips. The root is made only when there are no bones at all.
    if (boneDataList == nullptr)
        boneDataList = NewBoneList<BoneData*>();
    if (dfsBoneNodeList == nullptr)
        dfsBoneNodeList = NewBoneList<DFSBoneNode*>();
    if (animationClips == nullptr)
        animationClips = NewBoneList<AnimationClipSM*>();
    if (boneDataList->Count() == 0)
    {
        _boneTreeRoot = ScriptNew<BoneTree>();
        CreateRootBone();
    }
}

// The bone list must be empty on entry: the DFS node is written with data index 0, and that
// matches the new bone only if it is the first. Each existing clip also gets a clip bone for it,
// so clips and bones keep the same count.
void BoneAnimationData::CreateRootBone()
{
    boneDataList->Add(ScriptNew<BoneData>(BoneString("Root")));
    dfsBoneNodeList->Add(ScriptNew<DFSBoneNode>(-1, 0, 0));
    for (int32_t i = 0; i < get_AnimationClipCount(); ++i)
        (*animationClips)[i]->AddBone(get_BoneCount() - 1);
}

// The DFS list is the lasting form of the hierarchy. Structural edits rebuild the tree from it,
// change the tree and flatten it again. The result is a node index, not a data index: with Root, A
// and B at nodes 0, 1 and 2, a bone added under A gets data index 3 but node 2, and B moves to
// node 3. Node indices held from before the call may therefore be stale.
int32_t BoneAnimationData::AddBone(int32_t parentBoneNodeIndex, ScriptString* boneName)
{
    GenerateBoneTree();
    BoneTree* parentTree =
        _boneTreeRoot->GetBoneTreeWithDataIndex(BoneListAt(dfsBoneNodeList, parentBoneNodeIndex)->boneDataIndex);
    // Checked before the bone is appended, so a failed lookup leaves the bone list, the DFS list
    // and the clips as they were.
    if (parentTree == nullptr)
        ScriptRuntime::RaiseNullReference();
    boneDataList->Add(ScriptNew<BoneData>(boneName));
    const int32_t newDataIndex = get_BoneCount() - 1;
    parentTree->AddNewChild(newDataIndex);
    GenerateDFSList();
    for (int32_t i = 0; i < get_AnimationClipCount(); ++i)
        (*animationClips)[i]->AddBone(newDataIndex);
    for (int32_t i = 0; i < dfsBoneNodeList->Count(); ++i)
        if ((*dfsBoneNodeList)[i]->boneDataIndex == newDataIndex)
            return i;
    return -1;
}

// Removes a bone together with everything below it. Three structures must stay in step: the DFS
// nodes, the bone data list and the clip bones of every clip, the last two sharing the same data
// index.
void BoneAnimationData::RemoveBone(int32_t boneNodeIndex)
{
    BoneListAt(dfsBoneNodeList, boneNodeIndex);
    if (boneNodeIndex == 0)
    {
        // Removing the root would empty the bones and every clip while its node stayed.
        BoneLogError("RemoveBone: the root bone cannot be removed; ClearBones clears the bones.");
        return;
    }
    GenerateBoneTree();
    BoneTree* removed = GetBoneTreeWithDFSIndex(boneNodeIndex);
    if (removed == nullptr)
        ScriptRuntime::RaiseNullReference();

    // The data indices of the subtree are collected while it is still whole. The parent positions
    // written into these temporary rows are not read.
    BoneList<DFSBoneNode*>* subtree = NewBoneList<DFSBoneNode*>();
    int32_t counter = 0;
    removed->AddDFSChildren(subtree, boneNodeIndex, counter);
    BoneList<int32_t>* removedData = NewBoneList<int32_t>();
    for (int32_t i = 0; i < subtree->Count(); ++i)
        removedData->Add((*subtree)[i]->boneDataIndex);

    // The subtree is detached before the list is regenerated, so its nodes no longer appear there.
    // The surviving nodes still carry their old data indices at this point.
    removed->Orphan();
    removed->Clear();
    GenerateDFSList();

    // The surviving nodes take the data indices of the compacted bone list.
    BoneListSort(removedData, &SortIntAscending::CompareInts);
    for (int32_t n = 0; n < dfsBoneNodeList->Count(); ++n)
    {
        DFSBoneNode* node = (*dfsBoneNodeList)[n];
        int32_t below = 0;
        // With the removed indices ascending, the first one found below the node's index from the
        // top end shows how many are smaller. For removed 2 and 5, a node at 6 stops at r = 1 and
        // drops by 2 to 4, a node at 3 stops at r = 0 and becomes 2, and a node at 1 is unchanged.
        // The tree keeps the old numbers until the next GenerateBoneTree.
        for (int32_t r = removedData->Count() - 1; r >= 0; --r)
            if ((*removedData)[r] < node->boneDataIndex)
            {
                below = r + 1;
                break;
            }
        node->boneDataIndex -= below;
    }

    // From the highest index down, so the lower ones stay valid while the lists shrink.
    BoneListSort(removedData, &SortIntDescending::CompareInts);
    // For removed 2 and 5, index 5 goes first and then 2. In the other order, removing 2 would
    // shift the second bone to 4, and index 5 would hit a different one.
    for (int32_t i = 0; i < removedData->Count(); ++i)
    {
        const int32_t dataIndex = (*removedData)[i];
        BoneListAt(boneDataList, dataIndex)->Clear();
        BoneListRemoveAt(boneDataList, dataIndex);
        for (int32_t c = 0; c < get_AnimationClipCount(); ++c)
            (*animationClips)[c]->RemoveBone(dataIndex);
    }
}

// Only the hierarchy changes: data indices stay the same, so neither the bone list nor the clips
// need an update. The bone becomes the last child of its new parent, and node indices may shift.
// Invalid nodes are ignored, and the root is always refused because every node is its descendant.
void BoneAnimationData::MoveBoneToParent(int32_t boneNodeIndex, int32_t parentBoneNodeIndex)
{
    GenerateBoneTree();
    BoneTree* bone = GetBoneTreeWithDFSIndex(boneNodeIndex);
    BoneTree* newParent = GetBoneTreeWithDFSIndex(parentBoneNodeIndex);
    if (bone == nullptr || newParent == nullptr)
        return;
    if (bone->HasDescendant(newParent))
    {
        // Under itself the subtree would leave the hierarchy and its nodes would be lost.
        BoneLogError("MoveBoneToParent: a bone cannot move under itself or one of its descendants.");
        return;
    }
    newParent->AddExistingChild(bone);
    GenerateDFSList();
}

// Gathers the root's direct children under the given bone, except for the branch that contains it.
// With A, B and C below the root and B as target, the result is B below the root with A and C as
// its children. For the root or a negative index nothing moves.
void BoneAnimationData::MakeBonesChildrenOfBone(int32_t boneNodeIndex)
{
    GenerateBoneTree();
    if (boneNodeIndex < 1 || _boneTreeRoot->children->Count() == 0)
    {
        GenerateDFSList();
        return;
    }
    BoneListAt(dfsBoneNodeList, boneNodeIndex);
    BoneTree* target = GetBoneTreeWithDFSIndex(boneNodeIndex);
    if (target == nullptr)
        ScriptRuntime::RaiseNullReference();
    // This is the root's live child list. Moving a child removes it from here and brings the next
    // one to position i, so i advances only past the branch that is kept. Advancing on every pass
    // would skip children.
    BoneList<BoneTree*>* topLevel = _boneTreeRoot->children;
    int32_t i = 0;
    while (i < topLevel->Count())
    {
        BoneTree* child = (*topLevel)[i];
        if (child->HasDescendant(target))
            ++i;
        else
            target->AddExistingChild(child);
    }
    GenerateDFSList();
}

// Gives true when both indices name the same bone, and false when either is invalid. The tree is
// rebuilt on each call, which matters when this is used in a loop.
bool BoneAnimationData::GetIsBoneDescendant(int32_t boneNodeIndex, int32_t descendentBoneNodeIndex)
{
    GenerateBoneTree();
    BoneTree* ancestor = GetBoneTreeWithDFSIndex(boneNodeIndex);
    BoneTree* descendant = GetBoneTreeWithDFSIndex(descendentBoneNodeIndex);
    return ancestor != nullptr && descendant != nullptr && ancestor->HasDescendant(descendant);
}

// The clips themselves stay in the list, but their contents are cleared. CreateRootBone has to
// come last, since it needs the emptied bone list and then gives each clip its clip bone for the
// new root.
void BoneAnimationData::ClearBones()
{
    if (_boneTreeRoot != nullptr)
        _boneTreeRoot->Clear();
    else
        _boneTreeRoot = ScriptNew<BoneTree>();
    dfsBoneNodeList->Clear();
    boneDataList->Clear();
    for (int32_t i = 0; i < get_AnimationClipCount(); ++i)
        (*animationClips)[i]->Clear();
    CreateRootBone();
}

// Rebuilds the tree from the DFS list, keeping the root object and replacing all nodes below it,
// so BoneTree pointers taken earlier no longer belong to the hierarchy. The row with parent -1 is
// mapped onto the existing root and adds no node.
void BoneAnimationData::GenerateBoneTree()
{
    if (_boneTreeRoot != nullptr)
        _boneTreeRoot->Clear();
    else
        _boneTreeRoot = ScriptNew<BoneTree>(nullptr, 0, 0);
    for (int32_t i = 0; i < BoneListCount(dfsBoneNodeList); ++i)
    {
        DFSBoneNode* node = (*dfsBoneNodeList)[i];
        if (node->parentBoneIndex == -1)
        {
            _boneTreeRoot->boneDataIndex = 0;
            _boneTreeRoot->depth = 0;
        }
        else if (BoneTree* parentTree = GetBoneTreeWithDFSIndex(node->parentBoneIndex))
            parentTree->AddNewChild(node->boneDataIndex);
    }
}

// Writes the tree back to the list and needs an existing root. The cleared list and the counter at
// 0 together make each stored parent index a valid position in the list.
void BoneAnimationData::GenerateDFSList()
{
    dfsBoneNodeList->Clear();
    int32_t counter = 0;
    _boneTreeRoot->AddDFSChildren(dfsBoneNodeList, -1, counter);
}

// Goes from node index to data index through the list, then searches the tree for that data index.
// The two must describe the same hierarchy, so callers run GenerateBoneTree first. An invalid
// index or a tree not yet built gives null.
BoneTree* BoneAnimationData::GetBoneTreeWithDFSIndex(int32_t boneNodeIndex)
{
    if (!GetIsValidBoneNode(boneNodeIndex) || _boneTreeRoot == nullptr)
        return nullptr;
    return _boneTreeRoot->GetBoneTreeWithDataIndex((*dfsBoneNodeList)[boneNodeIndex]->boneDataIndex);
}

// Both path lists run parallel to the DFS nodes, with entry i belonging to node i. They are not
// updated by the hierarchy edits above, so they have to be generated again after one.
void BoneAnimationData::GenerateBoneTransformPaths()
{
    GenerateBoneTree();
    if (boneTransformPaths == nullptr)
        boneTransformPaths = NewBoneList<ScriptString*>();
    else
        boneTransformPaths->Clear();
    if (spriteTransformPaths == nullptr)
        spriteTransformPaths = NewBoneList<ScriptString*>();
    else
        spriteTransformPaths->Clear();
    for (int32_t i = 0; i < BoneListCount(dfsBoneNodeList); ++i)
    {
        ScriptString* bonePath = nullptr;
        ScriptString* spritePath = nullptr;
        CalculateBoneTransformPath(i, bonePath, spritePath);
        boneTransformPaths->Add(bonePath);
        spriteTransformPaths->Add(spritePath);
    }
}

// Walks from the bone up to the root and puts each name in front. For Hand below Arm below Root
// the results are "Root/Arm/Hand" and "Root/Arm/Hand/Hand_Sprite". Unnamed bones are skipped
// without leaving a double slash, and if the bone itself is unnamed, its nearest named ancestor
// supplies the leaf.
void BoneAnimationData::CalculateBoneTransformPath(int32_t boneNodeIndex, ScriptString*& boneTransformPath,
                                                   ScriptString*& spriteTransformPath)
{
    std::string path;
    std::string leaf;
    for (BoneTree* tree = GetBoneTreeWithDFSIndex(boneNodeIndex); tree != nullptr; tree = tree->parent)
    {
        const std::string name = BoneText(BoneListAt(boneDataList, tree->boneDataIndex)->boneName);
        if (name.empty())
            continue;
        if (leaf.empty())
            leaf = name;
        path = path.empty() ? name : name + "/" + path;
    }
    boneTransformPath = BoneString(path);
    spriteTransformPath = leaf.empty() ? BoneEmptyString() : BoneString(path + "/" + leaf + "_Sprite");
}

// ---------------------------------------------------------------------------------------
// Clips

void BoneAnimationData::AddAnimationClip(ScriptString* animationName)
{
    auto* clip = ScriptNew<AnimationClipSM>(animationName);
    for (int32_t i = 0; i < get_BoneCount(); ++i)
        clip->AddBone(i);
    animationClips->Add(clip);
}

void BoneAnimationData::DuplicateAnimationClip(int32_t clipIndex, DUPLICATE_MODE duplicateMode, ScriptString* clipName)
{
    auto* clip = ScriptNew<AnimationClipSM>(clipName);
    if (GetIsValidClip(clipIndex))
        clip->DuplicateClip(BoneListAt(animationClips, clipIndex), duplicateMode);
    else
    {
        // Without a source the clip still needs one clip bone per bone, as a new clip has.
        for (int32_t i = 0; i < get_BoneCount(); ++i)
            clip->AddBone(i);
    }
    animationClips->Add(clip);
}

// The clip is cleared while clipIndex still refers to it. After the removal, later clips move down
// by one, so clip indices held elsewhere must be refreshed.
void BoneAnimationData::RemoveAnimationClip(int32_t clipIndex)
{
    if (!GetIsValidClip(clipIndex))
        return;
    BoneListAt(animationClips, clipIndex)->Clear();
    BoneListRemoveAt(animationClips, clipIndex);
}

void BoneAnimationData::ClearAnimations()
{
    animationClips->Clear();
}

// ---------------------------------------------------------------------------------------
// Keyframe edits

KeyframeSM* BoneAnimationData::AddKeyframe(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame,
                                           KEYFRAME_COPY_MODE copyMode, DEFAULT_SETTING defaultSetting)
{
    if (!GetIsValidClip(clipIndex))
        return nullptr;
    return BoneListAt(animationClips, clipIndex)
        ->AddKeyframe(GetBoneDataIndex(boneNodeIndex), frame, copyMode, defaultSetting);
}

void BoneAnimationData::RemoveKeyframe(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->RemoveKeyframe(GetBoneDataIndex(boneNodeIndex), frame);
}

void BoneAnimationData::AddSelectedKeyframes(int32_t clipIndex, BoneList<BoneFrame*>* boneFrames,
                                             KEYFRAME_COPY_MODE copyMode, DEFAULT_SETTING defaultSetting)
{
    // The selection is translated only when the clip is valid; with an invalid clip the list is
    // not looked at.
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)
            ->AddSelectedKeyframes(TranslateSelectedFramesToBoneData(boneFrames), copyMode, defaultSetting);
}

void BoneAnimationData::RemoveSelectedKeyframes(int32_t clipIndex, BoneList<BoneFrame*>* boneFrames)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->RemoveSelectedKeyframes(TranslateSelectedFramesToBoneData(boneFrames));
}

bool BoneAnimationData::GetKeyframeIsSet(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame)
{
    if (!GetIsValidClip(clipIndex))
        return false;
    return BoneListAt(animationClips, clipIndex)->GetKeyframeExists(GetBoneDataIndex(boneNodeIndex), frame);
}

// This overload takes a node index and hands back the data index it stands for. That output is set
// before the clip check, so it is filled in even when the result is null.
KeyframeSM* BoneAnimationData::GetKeyframe(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame,
                                           int32_t& boneDataIndex)
{
    boneDataIndex = GetBoneDataIndex(boneNodeIndex);
    if (!GetIsValidClip(clipIndex))
        return nullptr;
    return BoneListAt(animationClips, clipIndex)->GetKeyframe(frame, boneDataIndex);
}

// The bone is already a data index in this overload. All parameters are plain integers, so passing
// a node index compiles and would read another bone wherever the two orders differ. The clip's own
// method takes the frame first.
KeyframeSM* BoneAnimationData::GetKeyframe(int32_t clipIndex, int32_t boneDataIndex, int32_t frame)
{
    if (!GetIsValidClip(clipIndex))
        return nullptr;
    return BoneListAt(animationClips, clipIndex)->GetKeyframe(frame, boneDataIndex);
}

KeyframeSM* BoneAnimationData::GetPreviousKeyframeFromBoneDataIndex(int32_t clipIndex, int32_t frame,
                                                                    int32_t boneDataIndex, int32_t direction)
{
    if (!GetIsValidClip(clipIndex))
        return nullptr;
    return BoneListAt(animationClips, clipIndex)->GetPreviousKeyframe(frame, boneDataIndex, direction);
}

AnimationClipBone* BoneAnimationData::GetAnimationClipBoneFromBoneDataIndex(int32_t clipIndex, int32_t boneDataIndex)
{
    if (!GetIsValidClip(clipIndex))
        return nullptr;
    return BoneListAt(animationClips, clipIndex)->GetAnimationClipBone(boneDataIndex);
}

void BoneAnimationData::ResetKeyframes(int32_t clipIndex)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->ResetKeyframes();
}

void BoneAnimationData::RemoveBlankKeyframes(int32_t clipIndex)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->RemoveBlankKeyframes();
}

// Shifts one bone's frames; the InsertFrames overload below passes no bone to the clip. The
// DeleteFrames pair is split in the same way.
void BoneAnimationData::InsertFramesForBoneDataIndex(int32_t clipIndex, int32_t boneDataIndex, int32_t atFrame,
                                                     int32_t frameCount)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->InsertFrames(boneDataIndex, atFrame, frameCount);
}

void BoneAnimationData::InsertFrames(int32_t clipIndex, int32_t atFrame, int32_t frameCount)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->InsertFrames(atFrame, frameCount);
}

void BoneAnimationData::DeleteFramesForBoneDataIndex(int32_t clipIndex, int32_t boneDataIndex, int32_t atFrame,
                                                     int32_t frameCount)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->DeleteFrames(boneDataIndex, atFrame, frameCount);
}

void BoneAnimationData::DeleteFrames(int32_t clipIndex, int32_t atFrame, int32_t frameCount)
{
    if (GetIsValidClip(clipIndex))
        BoneListAt(animationClips, clipIndex)->DeleteFrames(atFrame, frameCount);
}

// Builds new entries and leaves the caller's selection unchanged. Each copy holds the data index
// the clip needs and keeps the original node index and frame.
BoneList<BoneFrame*>* BoneAnimationData::TranslateSelectedFramesToBoneData(BoneList<BoneFrame*>* boneFrames)
{
    BoneList<BoneFrame*>* translated = NewBoneList<BoneFrame*>();
    for (int32_t i = 0; i < BoneListCount(boneFrames); ++i)
    {
        BoneFrame* entry = (*boneFrames)[i];
        // A selection holding no frame is the caller's error, raised before any clip is edited.
        if (entry == nullptr)
            ScriptRuntime::RaiseNullReference();
        translated->Add(
            ScriptNew<BoneFrame>(GetBoneDataIndex(entry->boneNodeIndex), entry->boneNodeIndex, entry->frame));
    }
    return translated;
}

SCRIPT_MEMBERS(BoneTree)
{
    SCRIPT_FIELD(parent);
    SCRIPT_FIELD(children);
    SCRIPT_FIELD(boneDataIndex);
    SCRIPT_FIELD(depth);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(get_IsLeaf);
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(AddNewChild);
    SCRIPT_METHOD(AddExistingChild);
    SCRIPT_METHOD(SetParent);
    SCRIPT_METHOD(Orphan);
    SCRIPT_METHOD(RemoveChild);
    SCRIPT_METHOD(SetDepth);
    SCRIPT_METHOD(GetChild);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(GetBoneTreeWithDataIndex);
    SCRIPT_METHOD(HasDescendant);
}

// Only the member Compare is listed for scripts; RemoveBone sorts through CompareInts of the same
// type.
SCRIPT_MEMBERS(BoneAnimationData::SortIntAscending)
{
    SCRIPT_METHOD(Compare);
}

SCRIPT_MEMBERS(BoneAnimationData::SortIntDescending)
{
    SCRIPT_METHOD(Compare);
}

SCRIPT_MEMBERS(BoneAnimationData)
{
    BONE_STORED_FIELD(buildID);
    BONE_STORED_FIELD(needsRebuilt);
    BONE_STORED_FIELD(boneDataList);
    BONE_STORED_FIELD(dfsBoneNodeList);
    BONE_STORED_FIELD(animationClips);
    BONE_STORED_FIELD(boneTransformPaths);
    BONE_STORED_FIELD(spriteTransformPaths);
    BONE_STORED_FIELD(meshColor);
    BONE_STORED_FIELD(importScale);
    BONE_STORED_FIELD(dataVersion);
    BONE_STORED_FIELD(textureAtlasDictionary);
    BONE_STORED_FIELD(materialSource);
    BONE_STORED_FIELD(animationClipSourceAssets);
    BONE_STORED_FIELD(animationClipTriggerFrames);
    BONE_STORED_FIELD(triggerFrames);
    BONE_STORED_FIELD(vertices);
    BONE_STORED_FIELD(uvs);
    BONE_STORED_FIELD(colors);
    BONE_STORED_FIELD(normals);
    BONE_STORED_FIELD(bindPoses);
    // The tree is marked as not serialized because it can always be rebuilt from dfsBoneNodeList.
    SCRIPT_FIELD(_boneTreeRoot).Private().NotSerialized();
    SCRIPT_METHOD(get_BoneCount);
    SCRIPT_METHOD(get_AnimationClipCount);
    SCRIPT_METHOD(GetIsValidBoneNode);
    SCRIPT_METHOD(GetIsValidBoneData);
    SCRIPT_METHOD(GetIsValidClip);
    SCRIPT_METHOD(GetBoneDataIndexFromName);
    SCRIPT_METHOD(GetBoneNodeIndexFromName);
    SCRIPT_METHOD(BoneNameExists);
    SCRIPT_METHOD(GetBoneNodeIndex);
    SCRIPT_METHOD(GetBoneDataIndex);
    SCRIPT_METHOD(GetBoneData);
    SCRIPT_METHOD(GetClipIndexFromName);
    SCRIPT_METHOD(AnimationClipNameExists);
    SCRIPT_METHOD(GetClipIndex);
    SCRIPT_METHOD(RecalculateTextureIndices);
    SCRIPT_METHOD(ContainsAtlas);
    // The cast picks the overload without parameters, and the script name is then given by hand.
    builder.Method<static_cast<void (BoneAnimationData::*)()>(&BoneAnimationData::GenerateBuildID)>("GenerateBuildID");
    SCRIPT_METHOD(UpdateDataVersion);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(CreateRootBone);
    SCRIPT_METHOD(AddBone);
    SCRIPT_METHOD(RemoveBone);
    SCRIPT_METHOD(MoveBoneToParent);
    SCRIPT_METHOD(MakeBonesChildrenOfBone);
    SCRIPT_METHOD(GetIsBoneDescendant);
    SCRIPT_METHOD(ClearBones);
    SCRIPT_METHOD(GenerateBoneTree);
    SCRIPT_METHOD(GenerateDFSList);
    SCRIPT_METHOD(GetBoneTreeWithDFSIndex);
    SCRIPT_METHOD(GenerateBoneTransformPaths);
    SCRIPT_METHOD(AddAnimationClip);
    SCRIPT_METHOD(DuplicateAnimationClip);
    SCRIPT_METHOD(RemoveAnimationClip);
    SCRIPT_METHOD(ClearAnimations);
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(RemoveKeyframe);
    SCRIPT_METHOD(AddSelectedKeyframes);
    SCRIPT_METHOD(RemoveSelectedKeyframes);
    SCRIPT_METHOD(GetKeyframeIsSet);
    // Of the two GetKeyframe overloads, scripts get the one that takes a data index. The one with
    // the reference output is not listed.
    builder.Method<static_cast<KeyframeSM* (BoneAnimationData::*)(int32_t, int32_t, int32_t)>(
        &BoneAnimationData::GetKeyframe)>("GetKeyframe");
    SCRIPT_METHOD(GetPreviousKeyframeFromBoneDataIndex);
    SCRIPT_METHOD(GetAnimationClipBoneFromBoneDataIndex);
    SCRIPT_METHOD(ResetKeyframes);
    SCRIPT_METHOD(RemoveBlankKeyframes);
    SCRIPT_METHOD(InsertFramesForBoneDataIndex);
    SCRIPT_METHOD(InsertFrames);
    SCRIPT_METHOD(DeleteFramesForBoneDataIndex);
    SCRIPT_METHOD(DeleteFrames);
    SCRIPT_METHOD(TranslateSelectedFramesToBoneData);
}
}
