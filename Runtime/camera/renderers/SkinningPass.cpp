// The skinning pass of the skinned mesh renderers: preparing one renderer's request (GPU or
// CPU, its own vertex buffer, its bone matrices), carrying requests out through the device,
// the per-frame pass over the renderers cameras saw, the cloth run's upload and the draw.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Runtime/camera/mesh/BlendShapeApply.h"
#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GPUSkinningInfo.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

SkinnedRendererListNode& GetVisibleSkinnedRenderers();

namespace
{
// Stream 0 of a skinned mesh holds what skinning writes, nothing else.
constexpr uint32_t kSkinnedStreamChannels = kVertexPositionMask | kVertexNormalMask | kVertexTangentMask;

// Meshes whose shapes were found naming vertices past their vertex count: told once each.
std::unordered_set<InstanceID>& MeshesWarnedAboutShapes()
{
    static std::unordered_set<InstanceID> meshes;
    return meshes;
}

// The skinning pass's lists, kept from pass to pass: the pass runs on the main thread, twice a
// frame (with and without cloth), and never inside itself.
struct SkinningPassLists
{
    // The three vectors run in parallel: index i means the same renderer in each of them.
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<SkinningRequest> requests;
    std::vector<AnimatorBonesJobData> jobs;
};

SkinningPassLists& PassLists()
{
    static SkinningPassLists lists;
    return lists;
}

bool IsGPUSkinningAllowed()
{
    const SkinnedMeshSettingsFunctions& settings = GetSkinnedMeshSettingsFunctions();
    return settings.gpuSkinning != nullptr && settings.gpuSkinning();
}
}

void SkinnedMeshRenderer::CheckBlendShapeIndices()
{
    // The shapes were checked when the mesh was loaded, but scripts may have shrunk its vertices
    // since; such deltas are skipped by the workers, and said here once per mesh.
    const int64_t largest = GetLargestBlendShapeVertexIndex(m_CachedMesh->GetBlendShapeData());
    // Indices count from zero: with 100 vertices a largest index of 99 passes and 100 is reported.
    if (largest < static_cast<int64_t>(m_CachedMesh->GetVertexCount()))
        return;
    // insert reports false in second when the ID was already there, which makes this both the test
    // and the record.
    if (!MeshesWarnedAboutShapes().insert(m_CachedMesh->GetInstanceID()).second)
        return;
    LogError(FormatString("Blend shapes of mesh '%s' name vertex %lld, but the mesh has %u vertices; those deltas are "
                          "not applied.",
                          m_CachedMesh->GetName(), static_cast<long long>(largest), m_CachedMesh->GetVertexCount()),
             m_CachedMesh->GetInstanceID());
}

// Fills request for the current mesh, choosing the GPU or worker path on the way. On true the
// request holds an allocated block that Skin must consume; failures after the allocation release
// it here. A null animatorJob makes the bone matrices ready before returning, otherwise they may
// be left to that job.
bool SkinnedMeshRenderer::PrepareSkinCommon(uint32_t channels, uint32_t flags, SkinningRequest& request,
                                            AnimatorBonesJobData* animatorJob)
{
    (void)channels;
    // Cleared before the checks, so a refused request does not leave the flag set for Render.
    m_NeedsSkinning = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0 || !mesh->HasVertexData())
        return false;

    // Weights can be fewer than the mesh's channels, so the smaller count bounds the loop and the
    // later copy.
    const int boneCount = static_cast<int>(mesh->GetBindposes().size());
    const uint32_t weightCount = std::min<uint32_t>(m_BlendShapeCount, static_cast<uint32_t>(m_BlendShapeWeights.size()));
    int activeShapes = 0;
    for (uint32_t i = 0; i < weightCount; ++i)
    {
        // Keeps one past the last active index, not the number of active shapes. With five weights
        // and only 0 and 2 above the epsilon, the result is 3: shape 1 is still passed along, 3
        // and 4 are dropped.
        if (m_BlendShapeWeights[i] > kBlendShapeWeightEpsilon)
            activeShapes = static_cast<int>(i) + 1;
    }
    const bool hasSkin = !mesh->GetSkin().empty();
    const bool skinWithBones = boneCount > 0 && hasSkin;
    // Influences index the bone matrices directly, so with 20 bind poses the highest usable index
    // is 19; 20 would read past the matrix array.
    if (skinWithBones && mesh->GetMaxBoneIndex() >= boneCount)
    {
        LogError("Bone influences do not match bones.", GetInstanceID());
        return false;
    }
    // A mesh without bone weights takes the blend path even when all its weights are zero.
    // Otherwise PrepareVertexBuffer would see neither kind of work and refuse, and the renderer
    // would have no buffer to draw.
    const bool blend = hasSkin ? activeShapes > 0 : m_BlendShapeCount != 0;
    // The GPU path takes bones only, so a shape weight rising above the epsilon moves the renderer
    // to the workers, and PrepareVertexBuffer then replaces its buffer with one of the other kind.
    const bool useGPU = m_SkinnedCloth == nullptr && m_GPUSkinningInfo != nullptr && IsGPUSkinningAllowed() &&
                        (flags & kSkinAllowGPU) != 0 && skinWithBones && !blend;

    // Before the buffer is refilled, which clears mesh modified.
    if (blend && m_MeshModified)
        CheckBlendShapeIndices();
    // The mask comes from the mesh, not from the channels argument, and has to be set before
    // PrepareVertexBuffer, which uploads with it.
    m_ChannelMask = mesh->GetAvailableChannels();
    if (!PrepareVertexBuffer(skinWithBones, blend, useGPU, flags))
        return false;

    // The counts go in before AllocateSkinningBuffer, which is given nothing but the request.
    request.boneCount = skinWithBones ? boneCount : 0;
    request.blendShapeCount = blend ? activeShapes : 0;
    request.vertexCount = static_cast<int32_t>(mesh->GetVertexCount());
    request.useGPU = useGPU;
    AllocateSkinningBuffer(request);

    if (skinWithBones)
    {
        request.bonesPerVertex = GetBonesPerVertex();
        request.influences = mesh->GetBoneWeights(request.bonesPerVertex);
        Transform* root = GetActualRootBone();
        Matrix4x4f rootMatrix = kIdentityMatrix4x4f;
        if (root != nullptr)
        {
            // Translation alone keeps the world's axes: with the root at (5, 0, 2), a point at (6,
            // 0, 2) lands at (1, 0, 0) however the root is turned. The other branch also removes
            // the root's rotation. Without a root the identity leaves the result in world space.
            if ((flags & kSkinRootTranslationOnly) != 0)
                rootMatrix.SetTranslate(-root->GetPosition());
            else
                rootMatrix = root->GetWorldToLocalMatrixNoScale();
        }
        bool matricesLeftToJob = false;
        // Only a renderer with no bone list of its own can take its matrices from the animator's
        // skeleton.
        if (animatorJob != nullptr && m_Bones.empty() && !mesh->GetBindposes().empty())
        {
            if (m_BoneMapping.empty() && !BindAnimator())
            {
                ReleaseSkinningBuffer(request);
                return false;
            }
            IAnimation* animation = GetIAnimation();
            // A missing pose is not a failure: matricesLeftToJob stays false and
            // CalculateSkinMatrices does the work below.
            const void* pose =
                animation != nullptr && m_BoundAnimator != nullptr ? animation->GetSkeletonPose(*m_BoundAnimator) : nullptr;
            if (pose != nullptr)
            {
                animatorJob->skeletonPose = pose;
                animatorJob->boneMapping = m_BoneMapping.data();
                animatorJob->rootMatrix = rootMatrix;
                animatorJob->boneCount = boneCount;
                animatorJob->bindPoses = mesh->GetBindposes().data();
                // The job writes straight into the request's block, so that block must outlive the
                // job. A non-null destination is also how UpdateAllSkinnedMeshes recognises a
                // filled job.
                animatorJob->destination = request.boneMatrices;
                matricesLeftToJob = true;
            }
        }
        if (!matricesLeftToJob && !CalculateSkinMatrices(rootMatrix, request.boneMatrices, boneCount))
        {
            ReleaseSkinningBuffer(request);
            return false;
        }
    }

    if (blend)
    {
        std::copy(m_BlendShapeWeights.data(), m_BlendShapeWeights.data() + request.blendShapeCount, request.blendWeights);
        request.blendShapeData = &mesh->GetBlendShapeData();
    }

    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    // The source points into the mesh's own vertex data and is not a copy, so that data must stay
    // in place until the skinning has read it.
    request.source = vertices.GetDataPtr() + stream.offset;
    request.sourceStride = stream.stride;
    request.destinationStride = stream.stride;
    if ((stream.channelMask & ~kSkinnedStreamChannels) != 0)
    {
        LogError(FormatString("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                              stream.channelMask),
                 GetInstanceID());
    }
    // The member offsets and the CPU destination below serve the workers only.
    if (useGPU)
        return true;

    // A member outside stream 0 is not part of what the kernels deform.
    const ChannelInfo& normal = vertices.GetChannel(kVertexChannelNormal);
    const ChannelInfo& tangent = vertices.GetChannel(kVertexChannelTangent);
    request.hasNormals = normal.dimension != 0 && normal.stream == 0;
    request.normalOffset = request.hasNormals ? normal.offset : 0;
    request.hasTangents = tangent.dimension != 0 && tangent.stream == 0;
    request.tangentOffset = request.hasTangents ? tangent.offset : 0;
    if ((flags & kSkinIntoCPUOutput) != 0)
    {
        // One whole stream 0: 1000 vertices of 40 bytes make 40000 bytes. The contents are
        // indeterminate until the skinning writes them, and resizing the array again can
        // invalidate the destination pointer.
        m_CPUOutput.resize_uninitialized(static_cast<size_t>(stream.stride) * mesh->GetVertexCount());
        request.destination = m_CPUOutput.data();
    }
    return true;
}

// Makes sure the renderer owns a buffer of the kind the chosen path needs, filled from the mesh.
// With kSkinPrepareOnly it creates none, and having no buffer then counts as success.
bool SkinnedMeshRenderer::PrepareVertexBuffer(bool skinWithBones, bool blend, bool useGPU, uint32_t flags)
{
    if (!skinWithBones && !blend)
        return false;
    const bool prepareOnly = (flags & kSkinPrepareOnly) != 0;
    GfxDevice* device = GetGfxDevicePointer();
    if (device == nullptr)
        return false;
    // A buffer of the other path's kind is made again: the GPU writes a static stream 0, the
    // workers a dynamic one they map.
    if (m_VertexBuffer != nullptr)
    {
        const bool dynamic = m_VertexBuffer->streamModes[0] == kStreamModeDynamic;
        // Equal values mean a mismatch: dynamic while the GPU is wanted, or static while the
        // workers are.
        if (dynamic == useGPU)
        {
            device->DeleteVBO(m_VertexBuffer);
            m_VertexBuffer = nullptr;
            // Clearing destVBO stops the info from naming the deleted buffer and makes PrepareSkin
            // fill it in again on the next GPU request.
            if (m_GPUSkinningInfo != nullptr)
                m_GPUSkinningInfo->destVBO = nullptr;
        }
    }
    bool created = false;
    if (m_VertexBuffer == nullptr && !prepareOnly)
    {
        m_VertexBuffer = device->CreateVBO();
        created = m_VertexBuffer != nullptr;
        if (created && !useGPU)
        {
            m_VertexBuffer->SetVertexStreamMode(0, kStreamModeDynamic);
            m_VertexBuffer->SetIndicesDynamic(false);
        }
    }
    if (m_VertexBuffer == nullptr)
        return prepareOnly;
    if (useGPU)
    {
        // m_MeshModified stays set here because PrepareSkin still needs it to decide whether the
        // GPU's source data is refreshed; it clears the flag afterwards.
        if (created || m_MeshModified)
            m_CachedMesh->UploadToVBO(m_ChannelMask, *m_VertexBuffer);
        return true;
    }
    // A new, outdated or lost buffer gets the full mesh, which also supplies the channels that
    // skinning does not write.
    if (created || m_MeshModified || m_VertexBuffer->IsVertexBufferLost())
    {
        // The cloth reads the buffer's copy after its simulation; others need none.
        m_VertexBuffer->SetUnloadSourceAfterUpload(m_SkinnedCloth == nullptr);
        m_CachedMesh->UploadToVBO(m_ChannelMask, *m_VertexBuffer);
        m_MeshModified = false;
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, uint32_t flags, SkinningRequest& request,
                                      AnimatorBonesJobData* animatorJob)
{
    // This must come first: it chooses the path and sets m_VertexBuffer, which the GPU info
    // records below.
    if (!PrepareSkinCommon(channels, flags, request, animatorJob))
        return false;
    if (!request.useGPU)
        return true;
    GPUSkinningInfo& info = *m_GPUSkinningInfo;
    // Source vertices and influences are sent when the destination was reset or the mesh changed;
    // otherwise only the bone poses travel, in Skin.
    if (info.destVBO == nullptr || m_MeshModified)
    {
        const StreamInfo& stream = m_CachedMesh->GetVertexData().GetStream(0);
        info.vertexCount = request.vertexCount;
        info.channelMask = stream.channelMask;
        info.stride = stream.stride;
        info.destVBO = m_VertexBuffer;
        info.bonesPerVertex = request.bonesPerVertex;
        GetGfxDevice().UpdateSkinSourceData(&info, request.source, request.influences, m_MeshModified);
    }
    request.gpuSkinningInfo = &info;
    m_MeshModified = false;
    return true;
}

// Carries out a request that PrepareSkin accepted, between the device's BeginSkinning and
// EndSkinning. Either path gives up the request's block, so a request can be skinned once.
void SkinnedMeshRenderer::Skin(SkinningRequest& request, bool lastGPURequest, uint32_t fence, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    if (request.useGPU)
    {
        // The poses are handed over before the block holding them is released; SkinOnGPU then
        // works from the info alone.
        device.UpdateSkinBonePoses(request.gpuSkinningInfo, request.boneCount,
                                   request.boneMatrices != nullptr ? request.boneMatrices->m_Data : nullptr);
        ReleaseSkinningBuffer(request);
        device.SkinOnGPU(request.gpuSkinningInfo, lastGPURequest);
        return;
    }
    // The job reads the mesh's own vertex data, so the mesh is marked with the fence the caller
    // inserts after EndSkinning.
    m_CachedMesh->SetRenderThreadFence(fence);
    // The device owns the block from here: it frees it after the job, or at once on refusal.
    device.SkinMesh(ToSkinMeshInfo(request), (flags & kSkinIntoCPUOutput) != 0 ? nullptr : m_VertexBuffer);
    // The pointers are dropped so that the request no longer refers to memory it does not own.
    request.allocation = nullptr;
    request.boneMatrices = nullptr;
    request.blendWeights = nullptr;
}

bool SkinnedMeshRenderer::SkinMeshImmediate(uint32_t channels)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinningRequest request;
    // Flags of 0 leave out kSkinAllowGPU, so this goes to the workers, and a static buffer left by
    // the GPU path is replaced. The null job has the bone matrices calculated on the spot.
    const bool prepared = PrepareSkin(channels, 0, request, nullptr);
    if (prepared)
        Skin(request, false, fence, 0);
    // Reached on failure too, which keeps BeginSkinning and EndSkinning paired and puts in the
    // fence number taken above.
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

// Runs in stages: prepare every matching renderer, finish the animator jobs that fill bone
// matrices, then skin the batch under one fence. The cloth pass goes on to hand the CPU output to
// physics.
void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass pass, DynamicArray<SkinnedMeshRenderer*>* out)
{
    GfxDevice* device = GetGfxDevicePointer();
    if (device == nullptr)
        return;
    const bool clothPass = pass == SkinnedMeshPass::kWithCloth;
    const uint32_t flags = clothPass ? (kSkinIntoCPUOutput | kSkinRootTranslationOnly) : kSkinAllowGPU;
    SkinnedRendererListNode& head = GetVisibleSkinnedRenderers();
    size_t listed = 0;
    // The list is circular and head carries no renderer, so reaching head again ends the walk. The
    // count includes both passes' renderers and is therefore an upper bound for this one.
    for (SkinnedRendererListNode* node = head.next; node != &head; node = node->next)
        ++listed;
    if (listed == 0)
        return;
    SkinningPassLists& lists = PassLists();
    std::vector<SkinnedMeshRenderer*>& renderers = lists.renderers;
    std::vector<SkinningRequest>& requests = lists.requests;
    std::vector<AnimatorBonesJobData>& jobs = lists.jobs;
    renderers.clear();
    // Sized up front because jobs are submitted by address; growing the vector later would move
    // them.
    requests.assign(listed, SkinningRequest{});
    jobs.assign(listed, AnimatorBonesJobData{});
    renderers.reserve(listed);
    int lastGPU = -1;
    size_t filledJobs = 0;
    for (SkinnedRendererListNode* node = head.next; node != &head; node = node->next)
    {
        SkinnedMeshRenderer& renderer = *node->owner;
        if ((renderer.m_SkinnedCloth != nullptr) != clothPass)
            continue;
        const size_t slot = renderers.size();
        // The slot advances only on success. If the second of three renderers is refused, the
        // third reuses slot 1, so whatever the failed attempt left there has to be wiped first.
        requests[slot] = SkinningRequest{};
        jobs[slot] = AnimatorBonesJobData{};
        if (!renderer.PrepareSkin(renderer.m_ChannelMask, flags, requests[slot], &jobs[slot]))
            continue;
        renderers.push_back(&renderer);
        // Ends up as the slot of the last GPU request, so one Skin call at most is told it is the
        // last; with none it stays -1 and matches no index.
        if (requests[slot].useGPU)
            lastGPU = static_cast<int>(slot);
        if (jobs[slot].destination != nullptr)
            ++filledJobs;
    }

    IAnimation* animation = GetIAnimation();
    IAnimation::BonesJobFunction bonesJob = animation != nullptr ? animation->GetBonesJobFunction() : nullptr;
    if (filledJobs > 0 && bonesJob != nullptr)
    {
        JobScheduler* scheduler = GetJobScheduler();
        // The group is opened for filledJobs jobs, so the loop below must submit exactly the slots
        // counted above, those with a destination.
        const int group = scheduler != nullptr ? scheduler->BeginGroup(static_cast<int>(filledJobs)) : kNoJobGroup;
        for (size_t i = 0; i < renderers.size(); ++i)
        {
            if (jobs[i].destination == nullptr)
                continue;
            if (scheduler != nullptr)
                scheduler->SubmitJob(group, bonesJob, &jobs[i], nullptr);
            else
                bonesJob(&jobs[i]);
        }
        // Skin reads the matrices these jobs write, so the wait cannot move below the skinning
        // loop.
        if (scheduler != nullptr)
            scheduler->WaitForGroup(group);
    }

    if (!renderers.empty())
    {
        // One fence covers the batch: its number is taken first, stamped on the meshes by Skin on
        // the worker path, and inserted once everything is submitted.
        const uint32_t fence = device->GetNextCPUFence();
        device->BeginSkinning(static_cast<int>(renderers.size()));
        for (size_t i = 0; i < renderers.size(); ++i)
            renderers[i]->Skin(requests[i], static_cast<int>(i) == lastGPU, fence, flags);
        device->EndSkinning();
        device->InsertCPUFence();
    }

    if (!clothPass)
        return;
    IPhysics* physics = GetIPhysics();
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        SkinnedMeshRenderer* renderer = renderers[i];
        const SkinningRequest& request = requests[i];
        if (physics != nullptr && !renderer->m_CPUOutput.empty())
        {
            const uint8_t* vertices = renderer->m_CPUOutput.data();
            // Physics receives pointers into the interleaved m_CPUOutput, with null for an absent
            // member. With a stride of 40 and normals at offset 12, the normal of vertex 2 lies at
            // byte 92.
            physics->SetUpSkinnedClothBuffers(renderer->m_SkinnedCloth, vertices,
                                              request.hasNormals ? vertices + request.normalOffset : nullptr,
                                              request.hasTangents ? vertices + request.tangentOffset : nullptr,
                                              request.destinationStride);
        }
        // Appended whether or not physics took the buffers, and without clearing what the caller
        // already had in the list.
        if (out != nullptr)
            out->push_back(renderer);
    }
}

// Copies each renderer's CPU output into stream 0 of its vertex buffer. In the cloth pass Skin
// gives the device no buffer, so this is the step that brings those vertices into it.
void SkinnedMeshRenderer::UploadClothVertices(const DynamicArray<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        if (renderer->m_CPUOutput.empty() || renderer->m_VertexBuffer == nullptr)
            continue;
        MappedVertexStream mapped;
        // A failed map leaves the buffer as it was and must skip the unmap as well.
        if (!renderer->m_VertexBuffer->MapVertexStream(mapped, 0))
            continue;
        // The whole output is copied as bytes, which relies on the buffer's stream 0 having the
        // mesh's stride and vertex count.
        std::copy(renderer->m_CPUOutput.begin(), renderer->m_CPUOutput.end(), static_cast<uint8_t*>(mapped.buffer));
        renderer->m_VertexBuffer->UnmapVertexStream(0);
    }
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelBindings& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    // With neither bone weights nor blend shapes PrepareVertexBuffer would refuse anyway; this
    // reports the reason.
    if (mesh->GetSkin().empty() && mesh->GetBlendShapeData().channels.empty())
    {
        LogError("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.", GetInstanceID());
        return;
    }
    // Catches renderers whose buffer is missing or out of date at draw time, by skinning them on
    // the spot.
    if (m_NeedsSkinning || m_MeshModified || m_VertexBuffer == nullptr || m_VertexBuffer->IsVertexBufferLost())
    {
        const uint32_t wanted = channels.sourceMask | (m_SkinnedCloth != nullptr ? kVertexNormalMask : 0);
        // When skinning fails nothing is drawn, rather than drawing an old or missing buffer.
        if (!SkinMeshImmediate(wanted) || m_VertexBuffer == nullptr)
            return;
    }
    // The per-renderer properties have to reach the device before the draw that uses them.
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(block->GetView());
    DrawVBOSubMesh(channels, *m_VertexBuffer, *mesh, subsetIndex);
}
