// SkinnedMeshRenderer (class 137): draws a mesh deformed by bones and blend shapes. Bone
// matrices come from the transforms in m_Bones or, with none listed, from the skeleton of an
// Animator above it (IAnimation); its bounds follow the root bone; renderers that cameras saw
// are skinned once a frame by the skinning pass (SkinningPass.cpp) into their own vertex
// buffer, on the GPU where the device can or as jobs on the workers. Uses meshes, transforms,
// the device's skinning entry points and the animator and physics module interfaces.
#pragma once

#include <cstdint>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinningRequest.h"
#include "Runtime/core/modules/IAnimation.h"

class Transform;
class VBO;
struct GPUSkinningInfo;

// The quality and player settings the pass reads live above the renderers, so the player
// installs these; without them GPU skinning is off and vertices take one bone.
struct SkinnedMeshSettingsFunctions
{
    bool (*gpuSkinning)() = nullptr;
    // The current quality level's bones per vertex (1, 2 or 4).
    int (*blendWeights)() = nullptr;
};
void SetSkinnedMeshSettingsFunctions(const SkinnedMeshSettingsFunctions& functions);
const SkinnedMeshSettingsFunctions& GetSkinnedMeshSettingsFunctions();

// Preparation flags of one skinning request.
enum SkinPreparationFlags : uint32_t
{
    kSkinPrepareOnly = 1,
    kSkinIntoCPUOutput = 2,
    kSkinRootTranslationOnly = 4,
    kSkinAllowGPU = 8,
};

// Which renderers a pass of UpdateAllSkinnedMeshes takes.
enum class SkinnedMeshPass
{
    kWithoutCloth,
    kWithCloth,
};

class SkinnedMeshRenderer;

// A link of the visible-skinned list.
struct SkinnedRendererListNode
{
    SkinnedRendererListNode* previous = nullptr;
    SkinnedRendererListNode* next = nullptr;
    SkinnedMeshRenderer* owner = nullptr;

    bool IsInList() const { return previous != nullptr; }
};

class SkinnedMeshRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SkinnedMeshRenderer(MemLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void SyncSceneNode() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    uint32_t GetMeshIDSmall() const override { return m_CachedMesh != nullptr ? m_CachedMesh->GetMeshID() : 0; }

    // The mesh.
    void SetMesh(Mesh* mesh);
    Mesh* GetMesh() const;
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();

    // Bones: one transform per bind pose; the root bone places the renderer.
    void SetBones(const InstanceID* transforms, size_t count);
    const DynamicArray<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(InstanceID transform) { m_RootBone.SetInstanceID(transform); }
    InstanceID GetRootBoneInstanceID() const { return m_RootBone.GetInstanceID(); }
    Transform* GetActualRootBone();

    // Blend shapes: one weight per channel of the mesh.
    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float weight);
    uint32_t GetBlendShapeCount() const { return m_BlendShapeCount; }

    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    // The bones per vertex drawn: m_Quality, or the quality level's when it is 0.
    int GetBonesPerVertex() const;
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool value) { m_UpdateWhenOffscreen = value; }
    const AABB& GetLocalAABB() const { return m_AABB; }
    void SetLocalAABB(const AABB& bounds);
    bool IsAABBDirty() const { return m_DirtyAABB; }

    // The cloth component that reads this renderer's skinned vertices (not owned).
    void SetSkinnedCloth(void* cloth) { m_SkinnedCloth = cloth; }
    void* GetSkinnedCloth() const { return m_SkinnedCloth; }
    const DynamicArray<uint8_t>& GetCPUOutput() const { return m_CPUOutput; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinningInfo; }
    bool GetNeedsSkinning() const { return m_NeedsSkinning; }
    bool IsInVisibleList() const { return m_VisibleNode.IsInList(); }

    // Visibility to the skinning pass.
    void BecameVisible();
    void BecameInvisible();
    void UpdateVisibleList(bool active);
    void ClearAnimatorBinding();

    // Bone matrices and bounds.
    bool GetBoneWorldMatrices(int count, Matrix4x4f* out);
    bool CalculateSkinMatrices(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int count);
    bool CalculateBoneBounds(const Matrix4x4f* boneMatrices, int count, MinMaxAABB& out);
    bool CalculateRootLocalSpaceBounds(MinMaxAABB& out);

    // The skinning pass (SkinningPass.cpp).
    bool PrepareSkinCommon(uint32_t channels, uint32_t flags, SkinningRequest& request,
                           AnimatorBonesJobData* animatorJob);
    bool PrepareVertexBuffer(bool skinWithBones, bool blend, bool useGPU, uint32_t flags);
    bool PrepareSkin(uint32_t channels, uint32_t flags, SkinningRequest& request, AnimatorBonesJobData* animatorJob);
    void Skin(SkinningRequest& request, bool lastGPURequest, uint32_t fence, uint32_t flags);
    bool SkinMeshImmediate(uint32_t channels);
    // Skins the visible renderers of one pass; the cloth pass lists its renderers in out.
    static void UpdateAllSkinnedMeshes(SkinnedMeshPass pass, DynamicArray<SkinnedMeshRenderer*>* out);
    static void UploadClothVertices(const DynamicArray<SkinnedMeshRenderer*>& renderers);

private:
    static void InitializeClass();
    static void CleanupClass();
    bool BindAnimator();
    Component* FindAnimator();
    bool IsBoneSkinned() const { return m_CachedMesh == nullptr || !m_CachedMesh->GetSkin().empty(); }
    void CheckBlendShapeIndices();
    static void AnimatorEvent(void* userData, Object* object, int eventKind);

    ObjectUserNode m_MeshNode;
    SkinnedRendererListNode m_VisibleNode;
    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    DynamicArray<PPtr<Transform>> m_Bones{kMemDynamicArray};
    PPtr<Transform> m_RootBone;
    DynamicArray<uint16_t> m_BoneMapping{kMemDynamicArray};
    Component* m_BoundAnimator = nullptr;
    uint32_t m_BlendShapeCount = 0;
    DynamicArray<float> m_BlendShapeWeights;
    AABB m_AABB{};
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_SkinningVisible = false;
    bool m_MeshModified = false;
    bool m_NeedsSkinning = false;
    VBO* m_VertexBuffer = nullptr;
    DynamicArray<uint8_t> m_CPUOutput{kMemDynamicArray};
    uint32_t m_ChannelMask = 0;
    void* m_SkinnedCloth = nullptr;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
};
