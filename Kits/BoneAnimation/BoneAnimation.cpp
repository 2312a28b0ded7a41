// The character's set-up, bone look-ups and mesh building.
#include "Kits/BoneAnimation/BoneAnimation.h"

#include <algorithm>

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

void BoneAnimation::FillPools()
{
    if (_meshQuads == nullptr)
        _meshQuads = NewBoneList<MeshQuad*>();
    if (_subMeshes == nullptr)
        _subMeshes = NewBoneList<SubMesh*>();
    const bool fillQuads = _meshQuads->Count() == 0;
    const bool fillSubMeshes = _subMeshes->Count() == 0;
    for (int32_t i = 0; i < BoneCount(); ++i)
    {
        if (fillQuads)
            _meshQuads->Add(ScriptNew<MeshQuad>(nullptr, -1, -1));
        if (fillSubMeshes)
            _subMeshes->Add(ScriptNew<SubMesh>(-1));
    }
}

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
        if (bone->boneDataIndex >= 0 && bone->boneDataIndex < bones)
            (*_boneDataIndexToBoneNodeIndexArray)[bone->boneDataIndex] = i;
        (*_refireList)[i] = false;
        (*_lastTriggerFrameBoneArray)[i] = nullptr;
        _meshQuads->Add(ScriptNew<MeshQuad>(nullptr, -1, -1));
        _subMeshes->Add(ScriptNew<SubMesh>(-1));
    }
    _sortMeshQuadDepthDescending = ScriptNew<SortMeshQuadDepthDescending>();

    const int32_t materials = mMaterialSource != nullptr ? mMaterialSource->GetLength() : 0;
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
            continue;
        }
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

void BoneAnimation::SetNormalData(ScriptArrayOf<Vector3>* normals, int32_t boneOffset, Vector3 normal)
{
    for (int32_t k = 0; k < 4; ++k)
        (*normals)[boneOffset + k] = normal;
}

void BoneAnimation::SetVertexData(int32_t boneOffset, Vector3 upperLeft, Vector3 bottomLeft, Vector3 bottomRight,
                                  Vector3 upperRight)
{
    (*mVertices)[boneOffset] = upperLeft;
    (*mVertices)[boneOffset + 1] = bottomLeft;
    (*mVertices)[boneOffset + 2] = bottomRight;
    (*mVertices)[boneOffset + 3] = upperRight;
}

void BoneAnimation::SetBoneUV(int32_t boneOffset, Rect uv)
{
    _uvPoint = Vector2(uv.get_xMin(), uv.get_yMax());
    (*mUVs)[boneOffset] = _uvPoint;
    _uvPoint = Vector2(uv.get_xMin(), uv.get_yMin());
    (*mUVs)[boneOffset + 1] = _uvPoint;
    _uvPoint = Vector2(uv.get_xMax(), uv.get_yMin());
    (*mUVs)[boneOffset + 2] = _uvPoint;
    _uvPoint = Vector2(uv.get_xMax(), uv.get_yMax());
    (*mUVs)[boneOffset + 3] = _uvPoint;
}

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

void BoneAnimation::GenerateMesh()
{
    FillPools();

    _meshQuadCount = 0;
    for (_generateBoneIndex = 0; _generateBoneIndex < BoneCount(); ++_generateBoneIndex)
    {
        AnimationBone* bone = BoneAt(_generateBoneIndex);
        _meshQuad = (*_meshQuads)[_generateBoneIndex];
        if (bone->visible && bone->active)
        {
            _meshQuad->boneQuad = bone->boneQuad;
            _meshQuad->materialIndex = bone->materialIndex;
            _meshQuad->depth = bone->depth;
            ++_meshQuadCount;
        }
        else
            _meshQuad->depth = -1;
    }
    // The list's unstable sort: equal depths keep no particular order.
    MeshQuad** quads = _meshQuads->_items->begin();
    std::sort(quads, quads + _meshQuads->_size,
              [this](MeshQuad* a, MeshQuad* b) { return _sortMeshQuadDepthDescending->Compare(a, b) < 0; });
    ++_meshQuads->_version;

    _subMeshCount = 0;
    _lastMaterialIndex = -1;
    _subMesh = nullptr;
    for (_meshQuadIndex = 0; _meshQuadIndex < _meshQuadCount; ++_meshQuadIndex)
    {
        _meshQuad = (*_meshQuads)[_meshQuadIndex];
        if (_meshQuad->materialIndex != _lastMaterialIndex && _meshQuad->materialIndex != -1)
        {
            _subMesh = (*_subMeshes)[_subMeshCount++];
            _subMesh->Reset(_meshQuad->materialIndex);
        }
        if (_subMesh != nullptr)
            _subMesh->AddBoneQuad(_meshQuad->boneQuad);
        _lastMaterialIndex = _meshQuad->materialIndex;
    }

    mMaterials = ScriptNewArray<Material*>(_subMeshCount);
    if (mMesh)
        mMesh->set_subMeshCount(_subMeshCount);
    for (_subMeshIndex = 0; _subMeshIndex < _subMeshCount; ++_subMeshIndex)
    {
        _subMesh = (*_subMeshes)[_subMeshIndex];
        ScriptArrayOf<int32_t>* triangles = GetTempArray(6 * _subMesh->boneQuads->Count());
        const int32_t materialIndex = _subMesh->materialIndex;
        (*mMaterials)[_subMeshIndex] =
            mMaterialSource != nullptr && materialIndex < mMaterialSource->GetLength() ? (*mMaterialSource)[materialIndex]
                                                                                        : nullptr;
        _triangleIndex = 0;
        for (int32_t q = 0; q < _subMesh->boneQuads->Count(); ++q)
        {
            ScriptArrayOf<int32_t>* indices = (*_subMesh->boneQuads)[q]->vertexIndices;
            for (int32_t k = 0; k < 6; ++k)
                (*triangles)[_triangleIndex++] = (*indices)[k];
        }
        if (mMesh)
            mMesh->SetTriangles(triangles, _subMeshIndex);
    }
    if (mRenderer)
        mRenderer->set_materials(mMaterials);
}

int32_t BoneAnimation::GetBoneDataIndexFromBoneName(ScriptString* boneName)
{
    const int32_t node = GetBoneNodeIndexFromBoneName(boneName);
    return node != -1 ? BoneAt(node)->boneDataIndex : -1;
}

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
        if (Object::op_Implicit(atlas) && BoneStringEquals(atlas->get_name(), textureAtlasName))
            return atlas;
    }
    return nullptr;
}
}
