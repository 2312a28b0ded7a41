// Engine textures on Metal: one pooled record per texture id in the process-wide TextureIdMap
// (its Metal texture and the filtering settings its sampler is made from), the texture-format
// table, the placeholder texture and the registration the surfaces and the host use.
#pragma once

#include <cstdint>

#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"

struct MetalTextureEntry
{
    MTLTexture* texture = nullptr; // retained
    uint8_t filterMode = 0;        // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrapMode = 0;          // 0 repeat, 1 clamp
    uint8_t anisoLevel = 0;
    uint8_t flags = 0;             // bit 0: the texture has mipmaps

    // The sampler cache's key: the four setting bytes.
    uint32_t SamplerKey() const
    {
        return uint32_t(filterMode) | (uint32_t(wrapMode) << 8) | (uint32_t(anisoLevel) << 16) |
               (uint32_t(flags) << 24);
    }
};

// Pages of 4096 bytes with 255 entries each; after the entries a page keeps the next page, the
// first free entry and the count of free ones. Pages stay until the pool goes. Device thread only.
class MetalTextureEntryPool
{
public:
    static constexpr int kEntriesPerPage = 255;
    static constexpr int kPageBytes = 4096;

    MetalTextureEntryPool() = default;
    ~MetalTextureEntryPool();
    MetalTextureEntryPool(const MetalTextureEntryPool&) = delete;
    MetalTextureEntryPool& operator=(const MetalTextureEntryPool&) = delete;

    // A zeroed entry.
    MetalTextureEntry* Allocate();
    void Free(MetalTextureEntry* entry);
    int PageCount() const;

    struct Page;

private:
    Page* PageHolding(const MetalTextureEntry* entry);

    Page* m_First = nullptr;
    Page* m_AllocatePage = nullptr;
    Page* m_FreePage = nullptr;
};
MetalTextureEntryPool& GetMetalTextureEntryPool();

// The entry of an id, null when the id has none.
MetalTextureEntry* FindMetalTextureEntry(TextureID id);
// Empties the lookup cache in front of the map (the device's end, or a map changed behind it).
void ForgetCachedMetalTextureEntries();
// Replaces the texture of an existing entry (retained), or stores a new entry with zero settings.
// The last argument is unused (every caller passes false).
void RegisterMetalTexture(TextureID id, MTLTexture* texture, bool unused);
// Releases the texture, frees the entry and forgets the id.
void UnregisterMetalTexture(TextureID id);
// A process-wide 4x4 BGRA8 texture registered under the id, bilinear, clamp, aniso 1, no mips.
void BindPlaceholderTextureMetal(TextureID id);
// The placeholder's entry (bilinear, clamp, aniso 1, no mips), which no id owns: what a unit set
// to an id without a texture binds. Null while there is no device to make it on.
MetalTextureEntry* PlaceholderEntryMetal();
// Releases the placeholder texture (the device's end).
void ReleasePlaceholderTextureMetal();

// The vader format of a texture format; uploadFormat is what the data is converted to first.
MTLVaderFormat MetalVaderFormatForTexture(int format, bool sRGB, int& uploadFormat);
// The colour vader format of a render-texture format.
MTLVaderFormat MetalVaderFormatForRenderTexture(int format, bool sRGB);
// The texture format a readback of that vader format gives: 17, 4 or 14.
int MetalReadbackFormat(MTLVaderFormat format);
// The class table's texture descriptor (a validation error and null without the table).
MTLTextureDescriptor* NewMetalTextureDescriptor();
