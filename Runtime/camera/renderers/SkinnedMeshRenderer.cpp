/*
 * Ties a mesh to the bones that deform it: finds the bones' world matrices, derives skin matrices
 * and bounds from them, and keeps the renderer in the list of visible skinned renderers while it
 * is visible, enabled and active. Bone matrices come from the renderer's own bone list or, when
 * that is empty, from an animator among the game object's parents through a cached mapping.
 * UpdateCachedMesh must follow a change of mesh, because the bone and bounds code reads the cached
 * pointer. Bounds are lazy: setters mark them dirty and UpdateTransformInfo settles them. The
 * visible list and the settings functions are shared by all instances.
 */
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/camera/mesh/SerializeAABB.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/MatrixKernels.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr ClassID kAnimatorClassID = 95;
// The animator's event when its bindings are going away.
constexpr int kAnimatorBindingsChangedEvent = 3;
// Bone matrices for bounds live on the stack up to this many.
constexpr int kStackBoneMatrices = 31;

// Empty until SetSkinnedMeshSettingsFunctions is called, so its function pointers are tested
// before use.
SkinnedMeshSettingsFunctions gSettings;

// A box whose minimum is +infinity on every axis, or whose maximum is -infinity on every
// axis, holds no vertex.
bool IsValidBoneBox(const MinMaxAABB& box)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const bool emptyMin = box.min.x == inf && box.min.y == inf && box.min.z == inf;
    const bool emptyMax = box.max.x == -inf && box.max.y == -inf && box.max.z == -inf;
    return !emptyMin && !emptyMax;
}

// Matrices for one bounds computation: on the stack while few, else on the heap.
class BoneMatrixScratch
{
public:
    explicit BoneMatrixScratch(int count)
    {
        if (count > kStackBoneMatrices)
            m_Heap.resize(static_cast<size_t>(count));
    }
    Matrix4x4f* Data() { return m_Heap.empty() ? m_Stack : m_Heap.data(); }

private:
    Matrix4x4f m_Stack[kStackBoneMatrices];
    std::vector<Matrix4x4f> m_Heap;
};

// out[i] = base x a[i] x b[i], or base x a[i] without b; out may be a.
void MultiplyBoneMatrices(const Matrix4x4f& base, Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    if (b != nullptr)
    {
        // With bind poses the whole array goes to the kernel in one call; the loop below handles
        // the case without them.
        MultiplyMatrixArrays(base.m_Data, a->m_Data, b->m_Data, out->m_Data, count);
        return;
    }
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4(base, a[i], out[i]);
}
}

void SetSkinnedMeshSettingsFunctions(const SkinnedMeshSettingsFunctions& functions)
{
    gSettings = functions;
}

const SkinnedMeshSettingsFunctions& GetSkinnedMeshSettingsFunctions()
{
    return gSettings;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_BlendShapeWeights(label)
{
    // Both list nodes live inside the renderer and point back at it, so a list walk can get from
    // node to renderer.
    m_MeshNode.SetOwner(this);
    m_VisibleNode.owner = this;
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // Device objects can be deleted only while a device exists; without one the pointers are
    // merely dropped.
    if (GfxDevice* device = GetGfxDevicePointer())
    {
        if (m_GPUSkinningInfo != nullptr)
            device->DeleteGPUSkinningInfo(m_GPUSkinningInfo);
        if (m_VertexBuffer != nullptr)
            device->DeleteVBO(m_VertexBuffer);
    }
    m_GPUSkinningInfo = nullptr;
    m_VertexBuffer = nullptr;
    // The mesh's user list, the visible list and the animator all hold pointers to this object.
    // Each must let go before the memory does, or a later walk or event would reach a dead
    // renderer.
    m_MeshNode.RemoveFromList();
    m_SkinningVisible = false;
    UpdateVisibleList(false);
    ClearAnimatorBinding();
}

void SkinnedMeshRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterMessageHandler(
        kClassID, kOnBecameVisible,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->BecameVisible(); },
        kOnBecameVisible.parameterType);
    RegisterMessageHandler(
        kClassID, kOnBecameInvisible,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->BecameInvisible(); },
        kOnBecameInvisible.parameterType);
    RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) {
            auto* renderer = static_cast<SkinnedMeshRenderer*>(receiver);
            // The mesh is going away, so the pointer is dropped without touching it. The zero
            // count makes GetBlendShapeWeight return 0 from here on.
            renderer->m_CachedMesh = nullptr;
            renderer->m_BlendShapeCount = 0;
        },
        kOnDidModifyMeshDelete.parameterType);
    RegisterMessageHandler(
        kClassID, kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->m_MeshModified = true; },
        kOnDidModifyMesh.parameterType);
    // Transfer knows the mesh as m_Mesh; this entry lets data that names it m_LodMesh still load.
    RegisterRenamedField("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterRenamedField("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    // The job is reached through a function pointer, which CleanupClass takes back.
    SetSkinMeshJobFunction(&DeformSkinnedMeshJob);
}

void SkinnedMeshRenderer::CleanupClass()
{
    SetSkinMeshJobFunction(nullptr);
}

// ---- Life cycle ----

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Made at most once per renderer, since awakening can happen again on the same object. With no
    // device it stays null.
    if (m_GPUSkinningInfo == nullptr)
    {
        if (GfxDevice* device = GetGfxDevicePointer())
            m_GPUSkinningInfo = device->CreateGPUSkinningInfo();
    }
    Renderer::AwakeFromLoad(mode);
    UpdateCachedMesh();
    UpdateVisibleList(IsActive());
    TransformChanged();
    // Needs the count that UpdateCachedMesh has just set. With five channels and three stored
    // weights, two zeros are added; with two channels the third weight is dropped.
    if (m_BlendShapeWeights.size() != m_BlendShapeCount)
        m_BlendShapeWeights.resize_initialized(m_BlendShapeCount, 0.0f);
}

void SkinnedMeshRenderer::Reset()
{
    Renderer::Reset();
    m_AABB = AABB{};
    // Zero hands the number of bones per vertex back to the settings function.
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Renderer::Deactivate(operation);
    UpdateVisibleList(false);
    // The animator holds this object as event data, so the link is cut while the renderer is
    // inactive; the next request for bone matrices binds again.
    ClearAnimatorBinding();
}

void SkinnedMeshRenderer::SyncSceneNode()
{
    const bool active = IsActive();
    // A root bone or the offscreen setting means that the bounds can move without the renderer's
    // own transform changing, so the renderer queues itself again on each synchronisation.
    if (GetEnabled() && active && (m_UpdateWhenOffscreen || !m_RootBone.IsNull()))
    {
        // Bounds that follow the bones are recomputed every frame, seen or not.
        SetPending(true);
        TransformChanged();
    }
    UpdateVisibleList(active);
    Renderer::SyncSceneNode();
}

// ---- The mesh ----

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh.SetInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
    UpdateCachedMesh();
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Get();
}

// Brings everything derived from the mesh reference up to date. The steps in the branch run only
// for a different mesh, but the channel count and the animator binding are renewed on every call,
// as the same mesh may have new contents.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh)
    {
        m_MeshModified = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        m_TransformDirty = true;
        // The node can be in one user list at a time, so it leaves the old mesh's list before
        // joining the new one.
        m_MeshNode.RemoveFromList();
        if (mesh != nullptr)
            mesh->AddObjectUser(m_MeshNode);
    }
    m_BlendShapeCount = mesh != nullptr ? static_cast<uint32_t>(mesh->GetBlendShapeData().channels.size()) : 0;
    ClearAnimatorBinding();
}

// ---- Bones ----

void SkinnedMeshRenderer::SetBones(const InstanceID* transforms, size_t count)
{
    m_Bones.resize_initialized(count, PPtr<Transform>());
    for (size_t i = 0; i < count; ++i)
        m_Bones[i].SetInstanceID(transforms[i]);
    // The stored box was computed for the old bones; the next UpdateTransformInfo recomputes it.
    m_DirtyAABB = true;
    TransformChanged();
}

// The space in which the local bounds are kept: the root bone if it resolves, else the render
// transform. Null is possible, and callers check for it.
Transform* SkinnedMeshRenderer::GetActualRootBone()
{
    if (Transform* root = m_RootBone.Get())
        return root;
    return GetRenderTransform();
}

// A nonzero quality on the renderer wins over the global setting; with no settings function the
// answer is 1.
int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    return gSettings.blendWeights != nullptr ? gSettings.blendWeights() : 1;
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& bounds)
{
    m_AABB = bounds;
    // A box set by hand counts as up to date, otherwise UpdateTransformInfo would overwrite it.
    m_DirtyAABB = false;
    TransformChanged();
}

// ---- Blend-shape weights ----

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const
{
    // Two limits, because a change of mesh updates the count but not the weight list: the list may
    // be shorter or longer than the mesh's channels.
    if (index < m_BlendShapeWeights.size() && index < m_BlendShapeCount)
        return m_BlendShapeWeights[index];
    return 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float weight)
{
    if (index >= m_BlendShapeCount)
    {
        LogError(FormatString("Array index (%d) is out of bounds (size=%d)", static_cast<int>(index),
                              static_cast<int>(m_BlendShapeWeights.size())),
                 GetInstanceID());
        return;
    }
    // Grows to the full channel count at once. With two weights and five channels, setting index 3
    // makes five weights, and indices 2 and 4 become 0.
    if (index >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize_initialized(m_BlendShapeCount, 0.0f);
    m_BlendShapeWeights[index] = weight;
}

// ---- The visible-skinned list ----

namespace
{
// Circular through a sentinel, empty when it points at itself; the pass walks it in order.
SkinnedRendererListNode gVisibleSkinned = [] {
    SkinnedRendererListNode head;
    head.previous = &head;
    head.next = &head;
    return head;
}();

// Adds at the tail, just before the sentinel. The node must not be linked yet; UpdateVisibleList
// checks that.
void AppendVisible(SkinnedRendererListNode& node)
{
    SkinnedRendererListNode& head = gVisibleSkinned;
    node.next = &head;
    node.previous = head.previous;
    head.previous->next = &node;
    head.previous = &node;
}

void UnlinkVisible(SkinnedRendererListNode& node)
{
    // Makes a second removal harmless, so callers may unlink without knowing the state.
    if (!node.IsInList())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    // A null previous pointer is what IsInList reads as unlinked.
    node.previous = nullptr;
    node.next = nullptr;
}
}

SkinnedRendererListNode& GetVisibleSkinnedRenderers()
{
    return gVisibleSkinned;
}

// The one place that decides membership. A renderer that is already listed and should stay keeps
// its position. The active state is a parameter so that Deactivate and the destructor can force
// removal.
void SkinnedMeshRenderer::UpdateVisibleList(bool active)
{
    const bool shouldBeIn = m_SkinningVisible && GetEnabled() && active;
    if (shouldBeIn && !m_VisibleNode.IsInList())
        AppendVisible(m_VisibleNode);
    else if (!shouldBeIn)
        UnlinkVisible(m_VisibleNode);
}

void SkinnedMeshRenderer::BecameVisible()
{
    m_SkinningVisible = true;
    // Bones may have moved while nobody looked, so the cached transform information is not
    // trusted.
    if (m_UpdateWhenOffscreen || !m_RootBone.IsNull())
        m_TransformDirty = true;
    UpdateVisibleList(IsActive());
    m_NeedsSkinning = true;
}

void SkinnedMeshRenderer::BecameInvisible()
{
    m_SkinningVisible = false;
    UpdateVisibleList(IsActive());
}

// ---- The animator's skeleton ----

void SkinnedMeshRenderer::AnimatorEvent(void* userData, Object*, int eventKind)
{
    if (eventKind == kAnimatorBindingsChangedEvent)
        static_cast<SkinnedMeshRenderer*>(userData)->ClearAnimatorBinding();
}

void SkinnedMeshRenderer::ClearAnimatorBinding()
{
    if (m_BoundAnimator == nullptr)
        return;
    // Must name the same function and data pair that BindAnimator registered.
    m_BoundAnimator->RemoveEvent(&AnimatorEvent, this);
    m_BoneMapping.clear();
    m_BoundAnimator = nullptr;
}

Component* SkinnedMeshRenderer::FindAnimator()
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? FindComponentInParents(*gameObject, kAnimatorClassID) : nullptr;
}

// Builds the table from the mesh's bones to the animator's skeleton by bone name hash. It returns
// true only with a filled mapping.
bool SkinnedMeshRenderer::BindAnimator()
{
    ClearAnimatorBinding();
    if (m_CachedMesh == nullptr)
        return false;
    const DynamicArray<uint32_t>& hashes = m_CachedMesh->GetBoneNameHashes();
    // Hashes and bind poses are parallel arrays, one entry per bone, so unequal lengths cannot be
    // matched up.
    if (hashes.size() != m_CachedMesh->GetBindposes().size())
    {
        LogError("Bones do not match bindpose.", m_CachedMesh->GetInstanceID());
        return false;
    }
    Component* animator = FindAnimator();
    IAnimation* animation = GetIAnimation();
    if (animator == nullptr || animation == nullptr)
        return false;
    m_BoneMapping.resize_initialized(hashes.size(), 0);
    if (!animation->BuildBoneMapping(*animator, hashes.data(), static_cast<int>(hashes.size()), m_BoneMapping.data()))
        m_BoneMapping.clear();
    // The animator is remembered and listened to even when the mapping failed, so that
    // ClearAnimatorBinding can undo the registration. The mapping stays empty, and the next
    // request for matrices tries again.
    m_BoundAnimator = animator;
    animator->AddEvent(&AnimatorEvent, this);
    return !m_BoneMapping.empty();
}

// ---- Bone matrices and bounds ----

bool SkinnedMeshRenderer::GetBoneWorldMatrices(int count, Matrix4x4f* out)
{
    if (m_Bones.empty() && m_CachedMesh != nullptr && !m_CachedMesh->GetBindposes().empty())
    {
        if (m_BoneMapping.empty())
            BindAnimator();
        IAnimation* animation = GetIAnimation();
        if (m_BoneMapping.empty() || m_BoundAnimator == nullptr || animation == nullptr)
            return false;
        return animation->GetBoneWorldMatrices(*m_BoundAnimator, m_BoneMapping.data(), count, out);
    }
    // Too few bones fail as a whole: 20 matrices asked of 18 bones gives false.
    if (count == 0 || static_cast<size_t>(count) > m_Bones.size())
        return false;
    bool anyResolved = false;
    for (int i = 0; i < count; ++i)
    {
        if (Transform* bone = m_Bones[i].Get())
        {
            out[i] = bone->GetLocalToWorldMatrix();
            anyResolved = true;
        }
        else
            out[i].SetIdentity();
    }
    return anyResolved;
}

// out serves twice: first it receives the bone-to-world matrices, then each is replaced by root x
// bone x bind pose. It therefore needs room for count matrices, and a mesh must be cached.
bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int count)
{
    if (!GetBoneWorldMatrices(count, out))
        return false;
    const DynamicArray<Matrix4x4f>& poses = m_CachedMesh->GetBindposes();
    // Bind poses are used only if they cover all the bones asked for; otherwise the product leaves
    // them out.
    const Matrix4x4f* bindPoses = poses.size() >= static_cast<size_t>(count) ? poses.data() : nullptr;
    MultiplyBoneMatrices(rootMatrix, out, bindPoses, out, count);
    return true;
}

// The union of the mesh's per-bone boxes, each moved by its bone's matrix, so the result lies in
// whatever space the matrices lead to.
bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* boneMatrices, int count, MinMaxAABB& out)
{
    // The highest bone index must have a matrix: index 20 needs a count of at least 21.
    if (m_CachedMesh == nullptr || m_CachedMesh->GetMaxBoneIndex() >= count)
        return false;
    const DynamicArray<MinMaxAABB>& boxes = m_CachedMesh->GetCachedBonesBounds();
    if (boxes.size() < static_cast<size_t>(count))
        return false;
    out = MinMaxAABB::Empty();
    for (int i = 0; i < count; ++i)
    {
        if (!IsValidBoneBox(boxes[i]))
            continue;
        // From corners to centre and half size: 0 to 4 on an axis becomes centre 2, extent 2.
        // Empty boxes were skipped above because their infinities would spoil this.
        const AABB box{(boxes[i].min + boxes[i].max) * 0.5f, (boxes[i].max - boxes[i].min) * 0.5f};
        const AABB moved = TransformAABB(box, boneMatrices[i]);
        out.Encapsulate(moved.GetMin());
        out.Encapsulate(moved.GetMax());
    }
    return true;
}

bool SkinnedMeshRenderer::CalculateRootLocalSpaceBounds(MinMaxAABB& out)
{
    if (m_CachedMesh == nullptr)
        return false;
    const int count = static_cast<int>(m_CachedMesh->GetBindposes().size());
    if (count == 0)
        return false;
    BoneMatrixScratch scratch(count);
    Matrix4x4f* matrices = scratch.Data();
    if (!GetBoneWorldMatrices(count, matrices))
        return false;
    Transform* root = GetActualRootBone();
    const Matrix4x4f toRoot = root != nullptr ? root->GetWorldToLocalMatrix() : kIdentityMatrix4x4f;
    // Turns bone-to-world into bone-to-root in place. No bind pose takes part, since the per-bone
    // boxes are already in bone space.
    MultiplyBoneMatrices(toRoot, matrices, nullptr, matrices, count);
    return CalculateBoneBounds(matrices, count, out);
}

// ---- Transform information ----

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* root = GetActualRootBone();
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::Identity();
    Matrix4x4f full = kIdentityMatrix4x4f;
    uint32_t rootType = 0;
    if (root != nullptr)
    {
        position = root->GetPosition();
        rotation = root->GetRotation();
        rootType = root->CalculateTransformMatrix(full);
    }
    const bool boneSkinned = IsBoneSkinned();
    // Bone matrices already carry scale, so a bone-skinned mesh gets only the root's position and
    // rotation. Of the root's type just the mirroring bit is kept.
    if (boneSkinned || rootType == 0)
    {
        info.worldMatrix.SetTR(position, rotation);
        info.transformType = rootType & kOddNegativeScaleTransform;
        info.invScale = 1.0f;
    }
    else
    {
        info.worldMatrix = full;
        float uniformScale = 1.0f;
        info.transformType = static_cast<uint32_t>(full.ClassifyScale(1e-5f, uniformScale));
        // A uniform scale of 2 gives 0.5.
        info.invScale = 1.0f / uniformScale;
    }
    // Skinned vertices are not of unit scale once blended by more than one bone.
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleTransform;

    if (m_UpdateWhenOffscreen && boneSkinned && m_CachedMesh != nullptr)
    {
        const int count = static_cast<int>(m_CachedMesh->GetBindposes().size());
        // These matrices stay in world space, so the box built from them is the world box and the
        // local one is derived backwards. If the bones are unavailable, control falls through to
        // the stored box.
        BoneMatrixScratch scratch(std::max(count, 1));
        MinMaxAABB bounds;
        if (count > 0 && GetBoneWorldMatrices(count, scratch.Data()) &&
            CalculateBoneBounds(scratch.Data(), count, bounds))
        {
            info.worldAABB = AABB{(bounds.max + bounds.min) * 0.5f, (bounds.max - bounds.min) * 0.5f};
            info.localAABB = InverseTransformAABB(info.worldAABB, position, rotation);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        bool computed = false;
        if (!boneSkinned)
        {
            m_AABB = m_CachedMesh->GetBounds();
            computed = true;
        }
        else
        {
            MinMaxAABB bounds;
            computed = CalculateRootLocalSpaceBounds(bounds);
            if (computed)
                m_AABB = AABB{(bounds.max + bounds.min) * 0.5f, (bounds.max - bounds.min) * 0.5f};
        }
        if (computed)
            m_DirtyAABB = false;
        else
            m_AABB = AABB{};
    }
    if (rootType != 0)
    {
        // The world box takes the full matrix, but the local box belongs to a space with position
        // and rotation only, so scale has to be baked into it. Removing those two from the full
        // matrix leaves the scale. With the root at x = 10, scale 2, and a box of centre 1 and
        // extent 1, the world box has centre 12 and extent 2, the local one centre 2 and extent 2.
        info.worldAABB = TransformAABB(m_AABB, full);
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(position, rotation);
        Matrix4x4f scaleOnly;
        MultiplyMatrices4x4(inverseTR, full, scaleOnly);
        info.localAABB = TransformAABB(m_AABB, scaleOnly);
    }
    else
    {
        info.localAABB = m_AABB;
        info.worldAABB = TransformAABBByPositionRotation(m_AABB, position, rotation);
    }
}

// ---- Serialized form ----

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the stored fields, base class first, and Align pads
    // after the small ones; moving a line changes the format. Cached values such as the mesh
    // pointer and channel count are not stored, because AwakeFromLoad rebuilds them.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    transfer.Align();
    TRANSFER(m_Mesh);
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Align();
    TRANSFER(m_BlendShapeWeights);
    TRANSFER(m_RootBone);
    TRANSFER(m_AABB);
    // Stored with the box so that loading knows whether m_AABB can be used as it is.
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)
