/*
 * Runs a skinning pass and keeps the memory blocks it can reuse. BeginSkinning opens a job group
 * and reserves the records, SkinMesh copies each request into a record and queues or runs its job,
 * and EndSkinning waits, unmaps the destinations and releases the temporary buffers. The pass
 * state is one global, so passes must not nest or overlap. The block pool has its own lock and
 * outlives single passes.
 */
#include "Runtime/gfxdevice/SkinningJobs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SkinningKernels.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

namespace
{
// The skinning pass in progress: one at a time, on the device's thread.
struct SkinningPass
{
    // Reserved at the start of the pass so records never move while their jobs run.
    std::vector<SkinMeshInfo> records;
    // Runs parallel to records: entry i is the buffer mapped for record i, or null when the
    // request brought its own output.
    std::vector<VBO*> destinations;
    size_t reservedCount = 0;
    int group = kNoJobGroup;
};

SkinningPass gSkinningPass;
SkinMeshJobFunction gSkinMeshJobFunction = nullptr;

struct KeptSkinningBlock
{
    void* block = nullptr;
    size_t bytes = 0;
    uint32_t alignment = 0;
    MemLabel label = kMemDefault;
    // A free slot still owns its block; only this flag tells whether a caller is using it.
    bool taken = false;
};

// The kept blocks: a fixed table, so keeping one allocates nothing itself.
struct SkinningBlockPool
{
    Mutex lock;
    KeptSkinningBlock blocks[kKeptSkinningBlocks];
    int count = 0;

    ~SkinningBlockPool()
    {
        // A block still taken is in its caller's hands and is not freed here.
        for (int i = 0; i < count; ++i)
            if (!blocks[i].taken)
                FreeWithLabel(blocks[i].block, blocks[i].label);
    }
};

SkinningBlockPool& BlockPool()
{
    static SkinningBlockPool pool;
    return pool;
}

void* AllocateSkinningBlockUnkept(size_t bytes, uint32_t alignment, MemLabel label)
{
    return AllocateWithLabel(bytes, alignment, label, 0, __FILE__, __LINE__);
}
} // namespace

void* AllocateSkinningBlock(size_t bytes, uint32_t alignment, MemLabel label)
{
    SkinningBlockPool& pool = BlockPool();
    Mutex_AutoLock hold(pool.lock);
    // The smallest free block of the label that fits; else a free slot whose block does not fit
    // is made again for this request, so a grown mesh does not leave its old block behind.
    KeptSkinningBlock* fitting = nullptr;
    // Any free slot that does not fit, including one with another label or one left without a
    // block by a failed allocation.
    KeptSkinningBlock* outgrown = nullptr;
    // For example, with free blocks of 64, 256 and 128 bytes of the right label and alignment, a
    // request for 100 marks the first as outgrown, accepts 256, then prefers 128.
    for (int i = 0; i < pool.count; ++i)
    {
        KeptSkinningBlock& kept = pool.blocks[i];
        if (kept.taken)
            continue;
        if (kept.label == label && kept.bytes >= bytes && kept.alignment >= alignment)
        {
            if (fitting == nullptr || kept.bytes < fitting->bytes)
                fitting = &kept;
        }
        else if (outgrown == nullptr)
            outgrown = &kept;
    }
    if (fitting != nullptr)
    {
        fitting->taken = true;
        return fitting->block;
    }
    // A new slot is opened only when every existing one is taken, so the table does not grow while
    // a free slot can be remade.
    KeptSkinningBlock* slot = outgrown;
    if (slot == nullptr && pool.count < kKeptSkinningBlocks)
        slot = &pool.blocks[pool.count++];
    // Every slot is in use: the block stays out of the table, and ReleaseSkinningBlock will free
    // it directly.
    if (slot == nullptr)
        return AllocateSkinningBlockUnkept(bytes, alignment, label);
    // The old block goes back under its own label, which may differ from the requested one, and
    // before the new allocation, so the two never exist together.
    if (slot->block != nullptr)
        FreeWithLabel(slot->block, slot->label);
    *slot = KeptSkinningBlock{AllocateSkinningBlockUnkept(bytes, alignment, label), bytes, alignment, label, true};
    if (slot->block == nullptr)
    {
        // Nothing to keep: the slot stays free for the next request.
        slot->bytes = 0;
        slot->taken = false;
    }
    return slot->block;
}

void ReleaseSkinningBlock(void* block, MemLabel label)
{
    if (block == nullptr)
        return;
    SkinningBlockPool& pool = BlockPool();
    {
        Mutex_AutoLock hold(pool.lock);
        // A kept block is found by its address alone; the label matters only for the direct free
        // below.
        for (int i = 0; i < pool.count; ++i)
        {
            if (pool.blocks[i].block == block)
            {
                pool.blocks[i].taken = false;
                return;
            }
        }
    }
    // Reached for blocks the table does not hold. The inner scope has already dropped the lock.
    FreeWithLabel(block, label);
}

void SetSkinMeshJobFunction(SkinMeshJobFunction function)
{
    gSkinMeshJobFunction = function;
}

SkinMeshJobFunction GetSkinMeshJobFunction()
{
    return gSkinMeshJobFunction != nullptr ? gSkinMeshJobFunction : &SkinMeshJob;
}

void* SkinMeshJob(void* skinMeshInfo)
{
    const SkinMeshInfo& skin = *static_cast<const SkinMeshInfo*>(skinMeshInfo);
    if (skin.vertexCount <= 0 || skin.outVertices == nullptr)
        return nullptr;
    const SkinChannels channels = static_cast<SkinChannels>(skin.channels);
    const uint8_t* begin = static_cast<const uint8_t*>(skin.inVertices);
    // The count is widened before multiplying, so the byte size of a large mesh does not overflow
    // an int.
    const uint8_t* end = begin + static_cast<size_t>(skin.vertexCount) * SkinVertexStride(channels);
    // The bone count also decides how boneInfluences is read: uint32_t for one, BoneInfluence2 for
    // two, BoneInfluence for four. The two must agree. With another count nothing is written.
    switch (skin.bonesPerVertex)
    {
    case 1:
        SkinVertices1Bone(channels, skin.boneMatrices, begin, end, static_cast<const uint32_t*>(skin.boneInfluences),
                          skin.outVertices);
        break;
    case 2:
        SkinVertices2Bones(channels, skin.boneMatrices, begin, end,
                           static_cast<const BoneInfluence2*>(skin.boneInfluences), skin.outVertices);
        break;
    case 4:
        SkinVertices4Bones(channels, skin.boneMatrices, begin, end,
                           static_cast<const BoneInfluence*>(skin.boneInfluences), skin.outVertices);
        break;
    default:
        break;
    }
    return nullptr;
}

void ReleaseSkinningBuffer(SkinMeshInfo& skin)
{
    ReleaseSkinningBlock(skin.temporaryBuffer, skin.temporaryBufferLabel);
    // Clearing the pointer makes a second release of the same record do nothing.
    skin.temporaryBuffer = nullptr;
}

void GfxDevice::BeginSkinning(int maxSkinCount)
{
    JobScheduler* scheduler = GetJobScheduler();
    gSkinningPass.group = scheduler != nullptr ? scheduler->BeginGroup(maxSkinCount) : kNoJobGroup;
    gSkinningPass.records.clear();
    gSkinningPass.destinations.clear();
    // A negative count becomes zero instead of wrapping to a huge size; SkinMesh then refuses
    // every mesh.
    gSkinningPass.reservedCount = static_cast<size_t>(std::max(maxSkinCount, 0));
    gSkinningPass.records.reserve(gSkinningPass.reservedCount);
    gSkinningPass.destinations.reserve(gSkinningPass.reservedCount);
}

bool GfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* destination)
{
    SkinningPass& pass = gSkinningPass;
    // Growing the table would move records that queued jobs are reading and writing.
    if (pass.records.size() >= pass.reservedCount)
    {
        LogError("SkinMesh: more meshes than BeginSkinning(" + std::to_string(pass.reservedCount) +
                 ") reserved; the mesh is not skinned");
        // The temporary buffer is taken over even when the mesh is refused, so the caller must not
        // release it after a false result. The copy is needed because releasing clears a field and
        // skin is const.
        SkinMeshInfo refused = skin;
        ReleaseSkinningBuffer(refused);
        return false;
    }
    MappedVertexStream mapped;
    // Mapping comes before recording, so a failure leaves both tables the same length and nothing
    // to unmap.
    if (destination != nullptr && !destination->MapVertexStream(mapped, 0))
    {
        SkinMeshInfo refused = skin;
        ReleaseSkinningBuffer(refused);
        return false;
    }
    SkinMeshInfo& record = pass.records.emplace_back(skin);
    pass.destinations.push_back(destination);
    // The mapped memory replaces the caller's output pointer, and must do so before the job can
    // start reading the record.
    if (destination != nullptr)
        record.outVertices = mapped.buffer;
    const SkinMeshJobFunction job = GetSkinMeshJobFunction();
    JobScheduler* scheduler = GetJobScheduler();
    // A mesh with exactly the minimum vertex count goes to the workers; smaller ones, or all
    // without a scheduler, are skinned before this call returns.
    if (scheduler != nullptr && record.vertexCount >= kSkinOnWorkersMinVertexCount)
        scheduler->SubmitJob(pass.group, job, &record, nullptr);
    else
        job(&record);
    return true;
}

void GfxDevice::EndSkinning()
{
    SkinningPass& pass = gSkinningPass;
    JobScheduler* scheduler = GetJobScheduler();
    // The wait must come first: queued jobs may still be writing to mapped streams and using the
    // buffers released below.
    if (scheduler != nullptr)
        scheduler->WaitForGroup(pass.group);
    pass.group = kNoJobGroup;
    for (size_t index = 0; index < pass.records.size(); ++index)
    {
        if (pass.destinations[index] != nullptr)
            pass.destinations[index]->UnmapVertexStream(0);
        ReleaseSkinningBuffer(pass.records[index]);
    }
    pass.records.clear();
    pass.destinations.clear();
}
