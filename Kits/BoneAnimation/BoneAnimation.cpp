// The character's set-up, bone look-ups and mesh building.
#include "Kits/BoneAnimation/BoneAnimation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gc/gc_allocator.h>

#include "ScriptEngine/Application.h"
#include "ScriptEngine/TypedLookups.h"

namespace ZiruvoZedez
{
using RevazErevav::Color;
using RevazErevav::Material;
using RevazErevav::Matrix4x4;
using RevazErevav::Object;
using RevazErevav::Quaternion;
using RevazErevav::Rect;
using RevazErevav::Transform;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

BoneAnimation::TriangleArrayMap BoneAnimation::mCachedTriangleArrays;

BoneAnimation::BoneAnimation()
    : mFinalImportScale(0.0f), mMeshColor(0.0f, 0.0f, 0.0f, 0.0f), updateColors(false), updatePrefabs(true),
      clearColors(false), _lastUserTriggerEvent(nullptr), _lastColliderTriggerEvent(nullptr),
      _lastCollisionEvent(nullptr), _boneDataIndexToBoneNodeIndexArray(nullptr), _originalMaterialArray(nullptr),
      _lastTriggerFrameBoneArray(nullptr), _uvPoint(0.0f, 0.0f), _refireList(nullptr),
      _lastVisitedUVDefault(0.0f, 0.0f, 0.0f, 0.0f), _animationClipIndex_internal(0), _animationClipIndex(0),
      _boneIndex_internal(0), _materialIndex_internal(0), _textureAtlasIndex_internal(0), _meshQuads(nullptr),
      _meshQuad(nullptr), _meshQuadIndex(0), _meshQuadCount(0), _generateBoneIndex(0),
      _sortMeshQuadDepthDescending(nullptr), _subMeshes(nullptr), _subMesh(nullptr), _subMeshIndex(0),
      _subMeshCount(0), _lastMaterialIndex(0), _triangleIndex(0), _colorBlendMeshBoneColor(0.0f, 0.0f, 0.0f, 0.0f),
      _colorBlendBoneAnimationColorBlendWeight(0.0f), _colorBlendFoundBoneAnimationColor(false),
      _colorBlendAnimationName(nullptr), _colorBlendBoneAnimationColor(0.0f, 0.0f, 0.0f, 1.0f),
      _colorBlendFinalColor(0.0f, 0.0f, 0.0f, 0.0f), _colorBlendClipIndex(0), _colorBlendHighestLayer(-1),
      _colorBlendHighestClipIndex(-1), _colorBlendHighestTime(-1.0f), _colorBlendAnimationState(nullptr),
      _colorBlendStateIndex(0), _userTriggerDelegates(NewBoneList<UserTriggerDelegate*>()),
      _colliderTriggerDelegates(NewBoneList<ColliderTriggerDelegate*>()),
      _collisionDelegates(NewBoneList<CollisionDelegate*>())
{
}

// GenerateMesh calls this first, so HideBone works on a character whose Awake has not run. An
// empty pool gets one entry per bone; a pool that has entries keeps its size, so the bone count
// must not grow once the pools are filled.
void BoneAnimation::FillPools()
{
    if (_meshQuads == nullptr)
        _meshQuads = NewBoneList<MeshQuad*>();
    if (_subMeshes == nullptr)
        _subMeshes = NewBoneList<SubMesh*>();
    const bool fillQuads = _meshQuads->Count() == 0;
    const bool fillSubMeshes = _subMeshes->Count() == 0;
    if (!fillQuads && !fillSubMeshes)
        return;
    for (int32_t i = 0; i < BoneCount(); ++i)
    {
        if (fillQuads)
            _meshQuads->Add(ScriptNew<MeshQuad>(nullptr, -1, -1));
        // One submesh per bone is the upper bound: in the worst case every drawn quad starts a
        // material run of its own.
        if (fillSubMeshes)
            _subMeshes->Add(ScriptNew<SubMesh>(-1));
    }
}

// Order matters here: clips and trigger frames are settled first, then the bones and the index
// table, then the animation states that look bones up through that table, and the mesh last.
void BoneAnimation::Awake()
{
    if (RevazErevav::Application::get_isPlaying() && animationData)
        BoneLogError(("Bone animation source assets are attached to BoneAnimation '" + BoneText(get_name()) +
                      "'. Including animation data in builds can add significantly to file size, memory consuption "
                      "and load times. To fix this issue, find the prefab (or all instances) of this BoneAnimation "
                      "and disassign the 'Data' field.")
                         .c_str());
    mLocalTransform = get_transform();
    if (mBoneAnimationRuntimeAssets)
    {
        // Arrays stored on the component win, and the shared asset fills in just those that are
        // null or empty. The pointer is taken over, not the contents, so characters using the same
        // asset then work on one array.
        if (triggerFrames == nullptr || triggerFrames->GetLength() == 0)
            triggerFrames = mBoneAnimationRuntimeAssets->mTriggerFrames;
        if (mAnimationClips == nullptr || mAnimationClips->GetLength() == 0)
            mAnimationClips = mBoneAnimationRuntimeAssets->mAnimationClips;
    }

    const int32_t bones = BoneCount();
    _boneDataIndexToBoneNodeIndexArray = ScriptNewArray<int32_t>(bones);
    _refireList = ScriptNewArray<bool>(bones);
    _lastTriggerFrameBoneArray = ScriptNewArray<TriggerFrameBone*>(bones);
    _meshQuads = NewBoneList<MeshQuad*>();
    _subMeshes = NewBoneList<SubMesh*>();
    for (int32_t i = 0; i < bones; ++i)
    {
        AnimationBone* bone = BoneAt(i);
        bone->Awake(this);
        // The table turns a data index into a node index: a bone at node 3 with data index 7 puts
        // 3 in entry 7. Out-of-range data indices are skipped, and if two bones carry the same one
        // the later node wins.
        if (bone->boneDataIndex >= 0 && bone->boneDataIndex < bones)
            (*_boneDataIndexToBoneNodeIndexArray)[bone->boneDataIndex] = i;
        (*_refireList)[i] = false;
        (*_lastTriggerFrameBoneArray)[i] = nullptr;
        _meshQuads->Add(ScriptNew<MeshQuad>(nullptr, -1, -1));
        _subMeshes->Add(ScriptNew<SubMesh>(-1));
    }
    _sortMeshQuadDepthDescending = ScriptNew<SortMeshQuadDepthDescending>();

    const int32_t materials = mMaterialSource != nullptr ? mMaterialSource->GetLength() : 0;
    // A separate copy of the references, so a later change of an entry in mMaterialSource leaves
    // the originals findable by GetOriginalMaterialIndex.
    _originalMaterialArray = ScriptNewArray<Material*>(materials);
    for (int32_t i = 0; i < materials; ++i)
        (*_originalMaterialArray)[i] = (*mMaterialSource)[i];

    _lastUserTriggerEvent = ScriptNew<UserTriggerEvent>();
    _lastColliderTriggerEvent = ScriptNew<ColliderTriggerEvent>();
    _lastCollisionEvent = ScriptNew<CollisionEvent>();

    const int32_t clips = ClipCount();
    mAnimationStates = ScriptNewArray<AnimationStateSM*>(clips);
    for (int32_t i = 0; i < clips; ++i)
    {
        AnimationClipSM_Lite* clip = (*mAnimationClips)[i];
        RevazErevav::AnimationState* state = mAnimation ? mAnimation->GetState(clip->animationName) : nullptr;
        if (state == nullptr)
        {
            BoneLogError(("Could not find an animation state for the animation [" + BoneText(clip->animationName) +
                          "]")
                             .c_str());
            // Skips the slot without closing the gap, so mAnimationStates keeps the same indices
            // as mAnimationClips.
            continue;
        }
        // The frame rate serves as the playback speed, so a clip with fps 24 moves through 24
        // units of its own time per second.
        state->set_speed(clip->fps);
        state->set_blendMode(clip->blendMode);
        state->set_layer(clip->layer);
        state->set_weight(clip->blendWeight);
        for (int32_t b = 0; b < BoneListCount(clip->bones); ++b)
        {
            AnimationClipBone_Lite* clipBone = (*clip->bones)[b];
            clipBone->InitializeColorCurves();
            if (clip->mix && clipBone->mixTransform && clipBone->boneDataIndex >= 0 && clipBone->boneDataIndex < bones)
            {
                // This relies on the index table filled above. Both transforms of the bone are
                // registered, without their children, which limits a mixing clip to the bones
                // marked for it.
                AnimationBone* bone = BoneAt((*_boneDataIndexToBoneNodeIndexArray)[clipBone->boneDataIndex]);
                state->AddMixingTransform(bone->boneTransform.Get(), false);
                state->AddMixingTransform(bone->spriteTransform.Get(), false);
            }
        }
        (*mAnimationStates)[i] = ScriptNew<AnimationStateSM>(state, clip->fps);
    }
    CreateMeshFromStructures();
}

void BoneAnimation::Start()
{
    // The literal 0 selects the int32_t overload of Play, an exact match, rather than a null clip
    // name, so clip index 0 is meant.
    if (mAnimation && mAnimation->get_playAutomatically())
        Play(0);
}

void BoneAnimation::OnEnable()
{
    AnimationManager::get_Instance()->AddBoneAnimation(this);
}

void BoneAnimation::OnDisable()
{
    if (AnimationManager::get_Exists())
        AnimationManager::get_Instance()->RemoveBoneAnimation(this);
}

// boneOffset counts vertices, not bones: bone 3 starts at 12 and covers entries 12 to 15. There is
// no range check here, so the caller must size the array.
void BoneAnimation::SetNormalData(ScriptArrayOf<Vector3>* normals, int32_t boneOffset, Vector3 normal)
{
    for (int32_t k = 0; k < 4; ++k)
        (*normals)[boneOffset + k] = normal;
}

bool BoneAnimation::QuadInArray(int32_t length, int32_t boneOffset, const char* arrayName)
{
    // For a length of 8, offsets 0 to 4 pass and 5 fails, since its fourth vertex would be entry
    // 8. An absent array arrives as length 0, which makes the limit -4 and rejects any offset.
    if (boneOffset >= 0 && boneOffset <= length - 4)
        return true;
    BoneLogError(("Vertex [" + std::to_string(boneOffset) + "] is outside the range [0.." + std::to_string(length) +
                  "] of " + arrayName)
                     .c_str());
    return false;
}

// The corners go round the quad from the upper left: upper left, bottom left, bottom right, upper
// right. SetBoneUV uses the same order, and the two must stay matched or textures appear turned.
// The stored array alone changes; the mesh is not told here.
void BoneAnimation::SetVertexData(int32_t boneOffset, Vector3 upperLeft, Vector3 bottomLeft, Vector3 bottomRight,
                                  Vector3 upperRight)
{
    if (!QuadInArray(mVertices != nullptr ? mVertices->GetLength() : 0, boneOffset, "mVertices"))
        return;
    (*mVertices)[boneOffset] = upperLeft;
    (*mVertices)[boneOffset + 1] = bottomLeft;
    (*mVertices)[boneOffset + 2] = bottomRight;
    (*mVertices)[boneOffset + 3] = upperRight;
}

void BoneAnimation::SetBoneUV(int32_t boneOffset, Rect uv)
{
    if (!QuadInArray(mUVs != nullptr ? mUVs->GetLength() : 0, boneOffset, "mUVs"))
        return;
    // The upper edge is yMax. A rectangle spanning x 0 to 0.5 and y 0.5 to 1 gives (0, 1), (0,
    // 0.5), (0.5, 0.5) and (0.5, 1), in vertex order.
    _uvPoint = Vector2(uv.get_xMin(), uv.get_yMax());
    (*mUVs)[boneOffset] = _uvPoint;
    _uvPoint = Vector2(uv.get_xMin(), uv.get_yMin());
    (*mUVs)[boneOffset + 1] = _uvPoint;
    _uvPoint = Vector2(uv.get_xMax(), uv.get_yMin());
    (*mUVs)[boneOffset + 2] = _uvPoint;
    _uvPoint = Vector2(uv.get_xMax(), uv.get_yMax());
    (*mUVs)[boneOffset + 3] = _uvPoint;
}

// Calls with equal lengths get the same array, still holding what the last user wrote. A caller
// must fill it completely and be done with it before the next request; two submeshes of 2 quads
// both receive the one array of length 12.
ScriptArrayOf<int32_t>* BoneAnimation::GetTempArray(int32_t length)
{
    auto found = mCachedTriangleArrays.find(length);
    if (found != mCachedTriangleArrays.end())
        return found->second;
    ScriptArrayOf<int32_t>* made = ScriptNewArray<int32_t>(length);
    mCachedTriangleArrays.emplace(length, made);
    return made;
}

bool BoneAnimation::CreateMeshFromStructures()
{
    // With mesh, renderer and arrays all present there is nothing to build, and GenerateMesh is
    // not run either. Both paths return true, so the result does not tell them apart.
    if (mMesh && mRenderer && Object::op_Implicit(mRenderer->get_sharedMesh()) && mVertices != nullptr &&
        mUVs != nullptr && mColors != nullptr)
        return true;
    const int32_t bones = BoneCount();
    auto* normals = ScriptNewArray<Vector3>(4 * bones);
    auto* weights = ScriptNewArray<RevazErevav::BoneWeight>(4 * bones);
    auto* bindPoses = ScriptNewArray<Matrix4x4>(2 * bones);
    for (int32_t i = 0; i < bones; ++i)
    {
        SetNormalData(normals, 4 * i, Vector3(0.0f, 0.0f, -1.0f));
        for (int32_t k = 0; k < 4; ++k)
        {
            RevazErevav::BoneWeight weight{};
            // Each bone owns two bind pose slots, 2i and 2i + 1, and its four vertices follow the
            // odd one with full weight: bone 3 is skinned by slot 7 alone.
            weight.set_boneIndex0(2 * i + 1);
            weight.set_weight0(1.0f);
            (*weights)[4 * i + k] = weight;
        }
    }
    for (int32_t i = 0; i < 2 * bones; ++i)
        (*bindPoses)[i] = Matrix4x4::get_identity();

    mMesh = ScriptNew<RevazErevav::Mesh>();
    if (mRenderer)
        mRenderer->set_sharedMesh(mMesh.Get());
    mMesh->set_subMeshCount(1);
    // Vertices go in before the UVs, normals, colours and weights, because the mesh measures those
    // per-vertex arrays against its vertex count.
    mMesh->set_vertices(mVertices);
    mMesh->set_uv(mUVs);
    mMesh->set_normals(normals);
    mMesh->set_colors(mColors);
    mMesh->set_bindposes(bindPoses);
    mMesh->set_boneWeights(weights);
    GenerateMesh();
    mMesh->RecalculateBounds();
    mMesh->Optimize();
    return true;
}

namespace
{
// A pool entry with its depth beside it, so that sorting compares without reading the quads.
struct MeshQuadDepth
{
    int32_t depth;
    MeshQuad* quad;
};

// Pools up to this size sort on the stack, which the collector scans.
constexpr int32_t kStackSortedQuads = 256;
// Depth ranges up to this width sort by counting.
constexpr int64_t kCountedDepths = 1024;

// What a submesh's Reset and one AddBoneQuad per quad leave in its list: the quads' bone quads
// in order, the entries after them cleared, the version moved on once per call.
void RefillBoneQuads(BoneList<BoneQuad*>* list, MeshQuad* const* quads, int32_t count)
{
    const int32_t oldSize = list->_size;
    if (list->_items == nullptr || list->_items->GetLength() < count)
    {
        list->Clear();
        for (int32_t i = 0; i < count; ++i)
            list->Add(quads[i]->boneQuad);
        return;
    }
    BoneQuad** items = list->_items->begin();
    for (int32_t i = 0; i < count; ++i)
        items[i] = quads[i]->boneQuad;
    // With 5 old entries and 3 new ones, slots 3 and 4 are cleared, so the unused tail does not
    // keep quads alive for the collector.
    for (int32_t i = count; i < oldSize; ++i)
        items[i] = nullptr;
    list->_size = count;
    list->_version += count + 1;
}
}

// The loops run on locals and leave the member cursors as stepping them would have: every store
// into script memory may alias a member, so member cursors would be reloaded at every step.
void BoneAnimation::GenerateMesh()
{
    // The rebuild has four stages: copy the state of the drawn bones into the pool, sort the pool
    // by depth, cut it into runs of one material, and hand the triangles of each run to the mesh
    // as a submesh.
    FillPools();

    const int32_t bones = BoneCount();
    AnimationBone** boneSource = bones > 0 ? mBoneSource->begin() : nullptr;
    MeshQuad** pool = _meshQuads->_items->begin();
    int32_t drawn = 0;
    for (int32_t i = 0; i < bones; ++i)
    {
        AnimationBone* bone = boneSource[i];
        MeshQuad* quad = pool[i];
        if (bone->visible && bone->active)
        {
            // An earlier sort may have left any entry at position i, which does no harm: all three
            // fields are overwritten. An undrawn bone changes the depth alone, so its entry keeps
            // an old quad and material.
            quad->boneQuad = bone->boneQuad;
            quad->materialIndex = bone->materialIndex;
            quad->depth = bone->depth;
            ++drawn;
        }
        else
            quad->depth = -1;
    }
    _generateBoneIndex = bones;
    _meshQuadCount = drawn;
    if (bones > 0)
        _meshQuad = pool[bones - 1];

    // The list's unstable sort: equal depths keep no particular order. The usual character has
    // a few hundred depths at most, sorted by counting (no comparisons to mispredict, equal
    // depths in pool order); wider ranges sort the pairs by comparison. Only the drawn quads are
    // sorted, the others put after them: a drawn bone's depth from stored data or a trigger frame
    // may be negative, and sorting it behind the entries of undrawn bones (depth -1) would hand
    // their stale quads to the submeshes.
    const int32_t poolSize = _meshQuads->_size;
    MeshQuadDepth onStack[kStackSortedQuads];
    // While the sorted order is written back over the pool, these keys can hold the sole reference
    // to a quad, so their memory must be visible to the collector.
    std::vector<MeshQuadDepth, traceable_allocator<MeshQuadDepth>> onHeap;
    MeshQuadDepth* keys = onStack;
    if (poolSize > kStackSortedQuads)
    {
        onHeap.resize(static_cast<size_t>(poolSize));
        keys = onHeap.data();
    }
    int32_t lowest = 0;
    int32_t highest = 0;
    int32_t sortedCount = 0;
    // Drawn quads fill keys from 0 and undrawn ones from this position: with 5 entries and 3
    // drawn, the undrawn land in 3 and 4.
    int32_t undrawnAt = drawn;
    for (int32_t i = 0; i < poolSize; ++i)
    {
        // The index test comes first because the pool may be longer than the bone array. The rest
        // must match the test in the first loop, or the two parts of keys would no longer meet at
        // the drawn count.
        const bool isDrawn = i < bones && boneSource[i]->visible && boneSource[i]->active;
        const int32_t depth = pool[i]->depth;
        if (!isDrawn)
        {
            keys[undrawnAt++] = MeshQuadDepth{depth, pool[i]};
            continue;
        }
        // The first drawn quad sets both limits, so the initial zeros do not widen a range such as
        // 40 to 60.
        lowest = sortedCount == 0 || depth < lowest ? depth : lowest;
        highest = sortedCount == 0 || depth > highest ? depth : highest;
        keys[sortedCount++] = MeshQuadDepth{depth, pool[i]};
    }
    // Widened before subtracting, since two int32_t depths far apart would overflow. With nothing
    // drawn the span is 1.
    const int64_t span = static_cast<int64_t>(highest) - lowest + 1;
    if (drawn > 1 && span <= kCountedDepths)
    {
        // Slot k counts depth highest - k; its prefix sum is where that depth's run starts.
        int32_t starts[kCountedDepths];
        std::fill(starts, starts + span, 0);
        for (int32_t i = 0; i < drawn; ++i)
            ++starts[highest - keys[i].depth];
        int32_t at = 0;
        // Depths 5, 3, 5 give counts 2, 0, 1 for depths 5, 4, 3, which become starts 0, 2, 2. The
        // two quads of depth 5 go to positions 0 and 1 and the one of depth 3 to position 2.
        for (int64_t k = 0; k < span; ++k)
        {
            const int32_t count = starts[k];
            starts[k] = at;
            at += count;
        }
        for (int32_t i = 0; i < drawn; ++i)
            pool[starts[highest - keys[i].depth]++] = keys[i].quad;
    }
    else
    {
        std::sort(keys, keys + drawn, [](const MeshQuadDepth& a, const MeshQuadDepth& b) { return a.depth > b.depth; });
        for (int32_t i = 0; i < drawn; ++i)
            pool[i] = keys[i].quad;
    }
    // The undrawn entries go back behind the drawn ones, so the pool still holds each of its
    // objects once for the next rebuild.
    for (int32_t i = drawn; i < poolSize; ++i)
        pool[i] = keys[i].quad;
    ++_meshQuads->_version;

    // Each submesh takes a run of consecutive quads: its list is refilled once per run.
    int32_t subMeshCount = 0;
    int32_t lastMaterialIndex = -1;
    SubMesh* subMesh = nullptr;
    SubMesh** subMeshes = _subMeshes->_items->begin();
    int32_t runStart = 0;
    for (int32_t q = 0; q < drawn; ++q)
    {
        const int32_t materialIndex = pool[q]->materialIndex;
        // Quads with materials 0, 0, 1, -1, 1 make three submeshes: the -1 joins the run before
        // it, but it also becomes the last index, so the following 1 opens a new run. Equal
        // materials apart in depth order are not merged, since that would break the drawing order.
        if (materialIndex != lastMaterialIndex && materialIndex != -1)
        {
            if (subMesh != nullptr)
                RefillBoneQuads(subMesh->boneQuads, pool + runStart, q - runStart);
            subMesh = subMeshes[subMeshCount++];
            subMesh->materialIndex = materialIndex;
            runStart = q;
        }
        lastMaterialIndex = materialIndex;
    }
    if (subMesh != nullptr)
        RefillBoneQuads(subMesh->boneQuads, pool + runStart, drawn - runStart);
    if (drawn > 0)
        _meshQuad = pool[drawn - 1];
    _meshQuadIndex = drawn;
    _subMeshCount = subMeshCount;
    _lastMaterialIndex = lastMaterialIndex;
    _subMesh = subMesh;

    ScriptArrayOf<Material*>* materials = ScriptNewArray<Material*>(subMeshCount);
    mMaterials = materials;
    // The count must be in place before SetTriangles addresses submesh k.
    if (mMesh)
        mMesh->set_subMeshCount(subMeshCount);
    ScriptArrayOf<Material*>* materialSource = mMaterialSource;
    for (int32_t k = 0; k < subMeshCount; ++k)
    {
        subMesh = subMeshes[k];
        const int32_t quads = subMesh->boneQuads->Count();
        ScriptArrayOf<int32_t>* triangles = GetTempArray(6 * quads);
        const int32_t materialIndex = subMesh->materialIndex;
        // A material index from a trigger frame that names no material leaves the submesh
        // without one, said once per rebuild.
        const int32_t materialCount = materialSource != nullptr ? materialSource->GetLength() : 0;
        if (materialIndex >= 0 && materialIndex < materialCount)
            (*materials)[k] = (*materialSource)[materialIndex];
        else
            BoneLogError(("Material index [" + std::to_string(materialIndex) + "] is outside the range [0.." +
                          std::to_string(materialCount) + "]")
                             .c_str());
        int32_t* out = triangles->begin();
        BoneQuad** boneQuads = subMesh->boneQuads->_items->begin();
        // Every bone quad needs at least six vertex indices, as the copy does not check the
        // length.
        for (int32_t q = 0; q < quads; ++q, out += 6)
            std::memcpy(out, boneQuads[q]->vertexIndices->begin(), 6 * sizeof(int32_t));
        _subMesh = subMesh;
        _subMeshIndex = k;
        _triangleIndex = 6 * quads;
        if (mMesh)
            mMesh->SetTriangles(triangles, k);
    }
    _subMeshIndex = subMeshCount;
    if (mRenderer)
        mRenderer->set_materials(mMaterials);
}

int32_t BoneAnimation::GetBoneDataIndexFromBoneName(ScriptString* boneName)
{
    const int32_t node = GetBoneNodeIndexFromBoneName(boneName);
    return node != -1 ? BoneAt(node)->boneDataIndex : -1;
}

// A linear search where the first match wins. The member cursor is left at the match, or at the
// bone count after a failure.
int32_t BoneAnimation::GetBoneNodeIndexFromBoneName(ScriptString* boneName)
{
    for (_boneIndex_internal = 0; _boneIndex_internal < BoneCount(); ++_boneIndex_internal)
        if (BoneStringEquals(BoneAt(_boneIndex_internal)->boneName, boneName))
            return _boneIndex_internal;
    return -1;
}

Transform* BoneAnimation::GetBoneTransform(ScriptString* boneName)
{
    const int32_t node = GetBoneNodeIndexFromBoneName(boneName);
    return node != -1 ? BoneAt(node)->boneTransform.Get() : nullptr;
}

Transform* BoneAnimation::GetSpriteTransform(ScriptString* boneName)
{
    const int32_t node = GetBoneNodeIndexFromBoneName(boneName);
    return node != -1 ? BoneAt(node)->spriteTransform.Get() : nullptr;
}

// Changes active and leaves visible alone; GenerateMesh draws a bone when both are set, so showing
// one again does not force it onto the screen. Each successful call rebuilds the whole mesh, even
// if the flag was already right.
void BoneAnimation::HideBone(ScriptString* boneName, bool hide)
{
    const int32_t node = GetBoneNodeIndexFromBoneName(boneName);
    if (node == -1)
    {
        BoneLogError(("Cannot find bone [" + BoneText(boneName) + "] in the animation data").c_str());
        return;
    }
    BoneAt(node)->active = !hide;
    GenerateMesh();
}

bool BoneAnimation::IsBoneHidden(ScriptString* boneName)
{
    const int32_t node = GetBoneNodeIndexFromBoneName(boneName);
    if (node == -1)
    {
        BoneLogError(("Cannot find bone [" + BoneText(boneName) + "] in the animation data").c_str());
        return false;
    }
    // Looks at active alone, so a bone that is undrawn because visible is off still counts as not
    // hidden.
    return !BoneAt(node)->active;
}

void BoneAnimation::AttachTransform(Transform* transform, ScriptString* boneName, Vector3 localPosition,
                                    Quaternion localRotation, Vector3 localScale)
{
    if (!Object::op_Implicit(transform))
    {
        BoneLogError(("No transform to attach to [" + BoneText(boneName) + "]").c_str());
        return;
    }
    Transform* bone = GetBoneTransform(boneName);
    if (!Object::op_Implicit(bone))
    {
        BoneLogError(("Bone name [" + BoneText(boneName) + "] not found").c_str());
        return;
    }
    // The parent comes first: the local values are measured against it, and reparenting by itself
    // keeps the world placement by recomputing them.
    transform->set_parent(bone);
    transform->set_localPosition(localPosition);
    transform->set_localRotation(localRotation);
    transform->set_localScale(localScale);
}

void BoneAnimation::AttachTransform(Transform* transform, ScriptString* boneName)
{
    AttachTransform(transform, boneName, Vector3(0.0f, 0.0f, 0.0f), Quaternion::get_identity(),
                    Vector3(1.0f, 1.0f, 1.0f));
}

// The result is the slot the material had in mMaterialSource when Awake ran; before Awake there is
// no copy and the answer is -1.
int32_t BoneAnimation::GetOriginalMaterialIndex(Material* material)
{
    const int32_t count = _originalMaterialArray != nullptr ? _originalMaterialArray->GetLength() : 0;
    for (_materialIndex_internal = 0; _materialIndex_internal < count; ++_materialIndex_internal)
        if (Object::op_Equality((*_originalMaterialArray)[_materialIndex_internal], material))
            return _materialIndex_internal;
    return -1;
}

TextureAtlas* BoneAnimation::GetTextureAtlasFromName(ScriptString* textureAtlasName)
{
    const int32_t count = textureAtlases != nullptr ? textureAtlases->GetLength() : 0;
    for (_textureAtlasIndex_internal = 0; _textureAtlasIndex_internal < count; ++_textureAtlasIndex_internal)
    {
        TextureAtlas* atlas = (*textureAtlases)[_textureAtlasIndex_internal];
        // Empty or destroyed slots are passed over before the name is read; with duplicate names
        // the first atlas wins.
        if (Object::op_Implicit(atlas) && BoneStringEquals(atlas->get_name(), textureAtlasName))
            return atlas;
    }
    return nullptr;
}
}
