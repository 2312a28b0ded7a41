// Render textures lent for part of a frame: render loops, effects and grab passes take them
// with GetTemporary and give them back with Release. Given-back textures wait on a free list
// for a later request with the same properties; those nobody asked for during the allowed
// number of collections are destroyed. The pool owns what it creates and knows its textures by
// instance id only, so a texture destroyed behind its back is skipped. Main thread only.
#pragma once

#include <cstdint>
#include <set>

#include "Runtime/core/objects/Object.h"

class RenderTexture;
class MemoryPool;

class TemporaryRenderTexturePool
{
public:
    enum Flags
    {
        kFlagCubemap = 1,
        kFlagDiscardOnReuse = 2,
        kFlagDepthSurface = 4,
    };
    enum ReadWrite
    {
        kReadWriteDefault = 0,
        kReadWriteLinear = 1,
        kReadWriteSRGB = 2,
    };

    TemporaryRenderTexturePool() = default;
    TemporaryRenderTexturePool(const TemporaryRenderTexturePool&) = delete;
    TemporaryRenderTexturePool& operator=(const TemporaryRenderTexturePool&) = delete;
    // Frees the bookkeeping only; ReleaseAll destroys the textures.
    ~TemporaryRenderTexturePool();

    // Width or height below 1: relative to the current camera (-n: its side / n; see
    // CurrentCamera.h). Null for a
    // cube map that is not square and a power of two, a relative cube map, a relative size
    // without a camera, or anti-aliasing other than 1, 2, 4 or 8.
    RenderTexture* GetTemporary(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                int readWrite, int antiAliasing);
    void Release(RenderTexture* texture);
    // Destroys free textures older than maxAge collections.
    void GarbageCollect(int maxAge);
    void ReleaseAll();

    size_t GetFreeCount() const;
    size_t GetInUseCount() const { return m_InUse.size(); }

private:
    struct TempBufferEntry
    {
        TempBufferEntry* previous;
        TempBufferEntry* next;
        int32_t frame;
        InstanceID instanceID;
    };

    void Unlink(TempBufferEntry* entry);

    TempBufferEntry* m_FreeHead = nullptr;
    TempBufferEntry* m_FreeTail = nullptr;
    std::set<InstanceID> m_InUse;
    int32_t m_CreatedCount = 0;
    int32_t m_Frame = 0;
};

// The pool's entries come from one block pool ("mempoolalloc", 24-byte blocks).
MemoryPool& GetTempBufferNodePool();

void CreateTemporaryRenderTexturePool();
void DestroyTemporaryRenderTexturePool();
TemporaryRenderTexturePool* GetTemporaryRenderTexturePool();
