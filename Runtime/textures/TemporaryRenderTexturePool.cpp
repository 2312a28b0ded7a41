/*
 * Lends render textures and takes them back, matching each request against a free list before
 * creating a new one. A texture's id is either in the in-use set or in one entry of a doubly
 * linked free list: GetTemporary moves it to the set, Release moves it back to the list's tail
 * with the current frame stamp. GarbageCollect advances the frame counter and destroys entries
 * that have waited too long. The list entries come from a separate block pool that is made on
 * first use and shared through GetTempBufferNodePool.
 */
#include "Runtime/textures/TemporaryRenderTexturePool.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/pools/MemoryPool.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/textures/CurrentCamera.h"
#include "Runtime/textures/RenderTexture.h"

namespace temporary_render_textures
{
TemporaryRenderTexturePool* gPool = nullptr;
std::unique_ptr<MemoryPool> gNodePool;

constexpr uint32_t kHideFlagsNeverSaved = 4;
constexpr int kDefaultColorFormat = 7;
constexpr int kDefaultHDRColorFormat = 9;

bool IsPowerOfTwoSide(int value)
{
    // Clearing the lowest set bit leaves nothing for a power of two: 64 & 63 is 0, while 96 & 95
    // is 64. Zero would pass that test, hence the first condition.
    return value > 0 && (value & (value - 1)) == 0;
}

// A relative side: 0 or positive takes the camera's, -n its n-th part.
int CameraRelativeSide(int requested, int cameraSide)
{
    // Integer division drops the remainder: -3 with a camera side of 1000 gives 333.
    return requested < 0 ? cameraSide / -requested : cameraSide;
}
} // namespace temporary_render_textures

MemoryPool& GetTempBufferNodePool()
{
    using namespace temporary_render_textures;
    if (gNodePool == nullptr)
        gNodePool = std::make_unique<MemoryPool>(false, "mempoolalloc", 24, 32768, kMemTexture);
    return *gNodePool;
}

TemporaryRenderTexturePool::~TemporaryRenderTexturePool()
{
    while (m_FreeHead != nullptr)
    {
        TempBufferEntry* entry = m_FreeHead;
        Unlink(entry);
        GetTempBufferNodePool().Deallocate(entry);
    }
}

// Takes the entry out without freeing it. At either end of the list the head or tail is written in
// place of the missing neighbour, so a single entry leaves both null. The entry's own links are
// cleared, so a caller that walks on must read next first.
void TemporaryRenderTexturePool::Unlink(TempBufferEntry* entry)
{
    (entry->previous != nullptr ? entry->previous->next : m_FreeHead) = entry->next;
    (entry->next != nullptr ? entry->next->previous : m_FreeTail) = entry->previous;
    entry->previous = entry->next = nullptr;
}

size_t TemporaryRenderTexturePool::GetFreeCount() const
{
    size_t count = 0;
    for (const TempBufferEntry* entry = m_FreeHead; entry != nullptr; entry = entry->next)
        ++count;
    return count;
}

RenderTexture* TemporaryRenderTexturePool::GetTemporary(int width, int height, int depthFormat, int colorFormat,
                                                        uint32_t flags, int readWrite, int antiAliasing)
{
    using namespace temporary_render_textures;
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    // The generic formats are resolved to the device's own before the search, because free
    // textures are compared by their actual format.
    if (colorFormat == kDefaultColorFormat && device != nullptr)
        colorFormat = device->GetDefaultRTFormat();
    const int hdrFormat = device != nullptr ? device->GetDefaultHDRRTFormat() : kDefaultHDRColorFormat;
    if (colorFormat == kDefaultHDRColorFormat)
        colorFormat = hdrFormat;
    const bool cube = (flags & kFlagCubemap) != 0;
    const int dimension = cube ? 4 : 2;
    // A request for sRGB in gamma space matches what a new texture stores there (off), so
    // such requests reuse free textures instead of creating one each time.
    const bool wantsSRGB = readWrite == kReadWriteSRGB ||
                           (readWrite == kReadWriteDefault && GetActiveColorSpace() == kLinearColorSpace);
    // On only in linear colour space and never for the HDR format. This value serves the search; a
    // new texture is given the plain request, wantsSRGB.
    const bool srgb = wantsSRGB && colorFormat != hdrFormat && GetActiveColorSpace() == kLinearColorSpace;

    // One side below 1 makes both relative: 256 by -2 with a 1920 by 1080 camera gives 1920 by
    // 540, since a positive side is then replaced by the camera's.
    if (width < 1 || height < 1)
    {
        CurrentCameraInfo camera;
        if (cube || !GetCurrentCameraInfo(camera))
            return nullptr;
        const int cameraWidth = static_cast<int>(std::lround(camera.vaderRect.width));
        const int cameraHeight = static_cast<int>(std::lround(camera.vaderRect.height));
        width = CameraRelativeSide(width, cameraWidth);
        height = CameraRelativeSide(height, cameraHeight);
    }
    if (cube && (width != height || !IsPowerOfTwoSide(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const bool depthSurface = (flags & kFlagDepthSurface) != 0;
    const bool discard = (flags & kFlagDiscardOnReuse) != 0;

    // Takes the first match from the head, which is the one released longest ago. An entry whose
    // object is gone fails the cast and stays in the list until it is collected.
    for (TempBufferEntry* entry = m_FreeHead; entry != nullptr; entry = entry->next)
    {
        RenderTexture* texture = dynamic_cast<RenderTexture*>(InstanceIDToObject(entry->instanceID));
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat ||
            texture->GetColorFormat() != colorFormat || texture->GetDimension() != dimension ||
            texture->GetSRGBReadWrite() != srgb || texture->GetAntiAliasing() != antiAliasing ||
            texture->GetDepthSurfaceFlag() != depthSurface || texture->GetDataWidth() != width ||
            texture->GetDataHeight() != height)
            continue;
        // The id is read before the entry goes back to the block pool.
        m_InUse.insert(entry->instanceID);
        Unlink(entry);
        GetTempBufferNodePool().Deallocate(entry);
        // The last borrower may have changed the sampler, so a reused texture starts again from
        // fixed settings. The discard flag is set anew for each borrower as well, which is why the
        // search does not compare it.
        GLTextureSettings& settings = texture->GetSettings();
        settings.m_FilterMode = kTexFilterBilinear;
        settings.m_Aniso = 0;
        settings.m_MipBias = 0.0f;
        settings.m_WrapMode = kTexWrapClamp;
        texture->ApplySettings();
        texture->SetDiscardOnReuse(discard);
        if (discard)
            texture->DiscardContents();
        return texture;
    }

    // Counts creations and numbers the names; reuse leaves it alone. The 32 bytes hold the 11
    // characters of the prefix plus any int.
    ++m_CreatedCount;
    RenderTexture* texture = CreateObjectOfType<RenderTexture>(kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kHideFlagsNeverSaved);
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    texture->SetName(name);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(wantsSRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceFlag(depthSurface);
    texture->AwakeFromLoad(kAwakeInstantiated);
    // From here on Release accepts the texture, and ReleaseAll will destroy it if it is never
    // given back.
    m_InUse.insert(texture->GetInstanceID());
    return texture;
}

void TemporaryRenderTexturePool::Release(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const InstanceID id = texture->GetInstanceID();
    // Erasing doubles as the check: a foreign texture or a second release finds no id. A second
    // list entry for one texture would let two borrowers get it at once.
    if (m_InUse.erase(id) == 0)
    {
        LogError("Attempting to release RenderTexture that were not gotten as a temp buffer", id);
        return;
    }
    // Appended at the tail, so the list stays in order of release. The frame stamp is what
    // GarbageCollect measures age from.
    auto* entry = static_cast<TempBufferEntry*>(GetTempBufferNodePool().Allocate());
    entry->previous = m_FreeTail;
    entry->next = nullptr;
    entry->frame = m_Frame;
    entry->instanceID = id;
    (m_FreeTail != nullptr ? m_FreeTail->next : m_FreeHead) = entry;
    m_FreeTail = entry;
}

void TemporaryRenderTexturePool::GarbageCollect(int maxAge)
{
    // The counter moves before ages are taken: a texture released at frame 10 has age 1 in the
    // next collection. With maxAge 1 it survives that one and is destroyed in the following one;
    // with maxAge 0 it goes at once. Textures in use are not looked at.
    ++m_Frame;
    TempBufferEntry* entry = m_FreeHead;
    while (entry != nullptr)
    {
        // Read now, because Unlink clears the link and Deallocate gives the entry away.
        TempBufferEntry* next = entry->next;
        const int32_t age = m_Frame - entry->frame;
        // A stamp ahead of the counter gives a negative age and counts as too old.
        if (age > maxAge || age < 0)
        {
            DestroySingleObject(InstanceIDToObject(entry->instanceID));
            Unlink(entry);
            GetTempBufferNodePool().Deallocate(entry);
        }
        entry = next;
    }
}

void TemporaryRenderTexturePool::ReleaseAll()
{
    // Borrowed textures are destroyed too, so pointers that borrowers still hold must not be used
    // afterwards.
    for (InstanceID id : m_InUse)
        DestroySingleObject(InstanceIDToObject(id));
    m_InUse.clear();
    // Unlink moves the head on, so the loop ends when the list is empty.
    while (m_FreeHead != nullptr)
    {
        TempBufferEntry* entry = m_FreeHead;
        DestroySingleObject(InstanceIDToObject(entry->instanceID));
        Unlink(entry);
        GetTempBufferNodePool().Deallocate(entry);
    }
}

void CreateTemporaryRenderTexturePool()
{
    // A second call keeps the existing pool and its textures.
    if (temporary_render_textures::gPool == nullptr)
        temporary_render_textures::gPool = new TemporaryRenderTexturePool();
}

void DestroyTemporaryRenderTexturePool()
{
    // Deleting null does nothing, so this may run without a pool. The textures need a ReleaseAll
    // beforehand, as the destructor frees list entries only.
    delete temporary_render_textures::gPool;
    temporary_render_textures::gPool = nullptr;
}

TemporaryRenderTexturePool* GetTemporaryRenderTexturePool()
{
    // Null before creation and after destruction.
    return temporary_render_textures::gPool;
}
