/*
 * Keeps the device's textures by id and turns engine image data into Metal textures, samplers and
 * bindings. An id maps to a 16-byte pool entry holding the texture and its sampling settings; a
 * small cache sits in front of the map. Uploads choose a Metal format, make the texture on the
 * first upload of an id, convert pixels where Metal lacks the layout and write level by level.
 * SetTexture skips units that already hold the id, binds at once inside a pass, and otherwise
 * leaves the unit pending for BindPendingTexturesMetal.
 */
#include "Runtime/gfxdevice/metal/MetalTextures.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/graphics/blitter/Blitter.h"
#include "Runtime/graphics/image/TextureFormat.h"

// ---- the entry pool ------------------------------------------------------------------------

struct MetalTextureEntryPool::Page
{
    // The free entries form a list inside the page: the first byte of a free entry holds the
    // number of the next free one, starting at firstFree. Numbers and count are single bytes, so a
    // page cannot hold more than 255 entries.
    MetalTextureEntry entries[kEntriesPerPage];
    Page* next = nullptr;
    uint8_t firstFree = 0;
    uint8_t freeCount = 0;
};
static_assert(sizeof(MetalTextureEntry) == 16);
static_assert(sizeof(MetalTextureEntryPool::Page) <= MetalTextureEntryPool::kPageBytes);

MetalTextureEntryPool::~MetalTextureEntryPool()
{
    for (Page* page = m_First; page != nullptr;)
    {
        // Read before the page is destroyed. The memory came from the aligned operator new, so it
        // must go back through the aligned delete with the same 16.
        Page* next = page->next;
        page->~Page();
        ::operator delete(page, std::align_val_t(16));
        page = next;
    }
}

// Takes the head of a page's free list. The page used last is tried first; only when it is full
// are the pages walked from the start, and a new page is appended when none has room. Pages stay
// until the pool is destroyed, so entry pointers never move.
MetalTextureEntry* MetalTextureEntryPool::Allocate()
{
    if (m_AllocatePage == nullptr || m_AllocatePage->freeCount == 0)
    {
        m_AllocatePage = nullptr;
        Page* last = nullptr;
        for (Page* page = m_First; page != nullptr; page = page->next)
        {
            last = page;
            if (page->freeCount > 0)
            {
                m_AllocatePage = page;
                break;
            }
        }
        if (m_AllocatePage == nullptr)
        {
            // Plain aligned memory: the pool outlives the engine's allocators at process end.
            Page* page = new (::operator new(kPageBytes, std::align_val_t(16))) Page();
            // Links each entry to its neighbour: entry 0 holds 1, entry 1 holds 2. The last one
            // holds a number past the end, which is never followed because freeCount reaches 0
            // first.
            for (int i = 0; i < kEntriesPerPage; ++i)
                *reinterpret_cast<uint8_t*>(&page->entries[i]) = static_cast<uint8_t>(i + 1);
            page->next = nullptr;
            page->firstFree = 0;
            page->freeCount = kEntriesPerPage;
            (last != nullptr ? last->next : m_First) = page;
            m_AllocatePage = page;
        }
    }
    Page* page = m_AllocatePage;
    MetalTextureEntry* entry = &page->entries[page->firstFree];
    // The link has to be read before the entry is reset below, which overwrites that byte.
    page->firstFree = *reinterpret_cast<uint8_t*>(entry);
    --page->freeCount;
    *entry = MetalTextureEntry();
    return entry;
}

// Finds the page by address range, trying the page of the last free first, since entries freed
// together often share one. Null means the pointer lies in no page of this pool.
MetalTextureEntryPool::Page* MetalTextureEntryPool::PageHolding(const MetalTextureEntry* entry)
{
    const auto holds = [entry](const Page* page)
    { return entry >= page->entries && entry < page->entries + kEntriesPerPage; };
    if (m_FreePage != nullptr && holds(m_FreePage))
        return m_FreePage;
    for (Page* page = m_First; page != nullptr; page = page->next)
        if (holds(page))
            return page;
    return nullptr;
}

// Pushes the entry on the front of its page's list, so it is the next one that page gives out. The
// texture reference is not released here and the first byte is overwritten, so callers clear the
// texture beforehand, as UnregisterMetalTexture and DeleteTexture do.
void MetalTextureEntryPool::Free(MetalTextureEntry* entry)
{
    Page* page = PageHolding(entry);
    if (page == nullptr)
    {
        LogError("Metal texture entry freed that the pool never gave out");
        return;
    }
    m_FreePage = page;
    *reinterpret_cast<uint8_t*>(entry) = page->firstFree;
    page->firstFree = static_cast<uint8_t>(entry - page->entries);
    ++page->freeCount;
}

int MetalTextureEntryPool::PageCount() const
{
    int count = 0;
    for (const Page* page = m_First; page != nullptr; page = page->next)
        ++count;
    return count;
}

MetalTextureEntryPool& GetMetalTextureEntryPool()
{
    static MetalTextureEntryPool pool;
    return pool;
}

// ---- registration --------------------------------------------------------------------------

namespace
{
// Binding looks the same few ids up every draw: a direct-mapped cache of the map's answers, kept
// true wherever an id's entry is made or freed.
struct EntryCacheSlot
{
    TextureID id = 0;
    MetalTextureEntry* entry = nullptr;
};
constexpr size_t kEntryCacheSize = 64;
EntryCacheSlot gEntryCache[kEntryCacheSize];

EntryCacheSlot& CacheSlotOf(TextureID id)
{
    // The low six bits choose the slot: ids 5 and 69 both use slot 5, and the later lookup pushes
    // the earlier one out. The mask needs a size that is a power of two.
    return gEntryCache[id & (kEntryCacheSize - 1)];
}

void ForgetCachedEntry(TextureID id)
{
    // The slot may belong to another id by now, in which case it is left alone. Leaving a match
    // would hand out an entry that the pool may already have given to another texture.
    EntryCacheSlot& slot = CacheSlotOf(id);
    if (slot.id == id)
        slot = EntryCacheSlot();
}
} // namespace

// Answers from the cache slot when it holds this id, else from the map, which stores the entry
// pointer as an integer. Only found entries are cached: a remembered miss would hide an entry
// registered later, because RegisterMetalTexture does not write the slot.
MetalTextureEntry* FindMetalTextureEntry(TextureID id)
{
    EntryCacheSlot& slot = CacheSlotOf(id);
    if (slot.entry != nullptr && slot.id == id)
        return slot.entry;
    MetalTextureEntry* entry = reinterpret_cast<MetalTextureEntry*>(static_cast<uintptr_t>(TextureIdMap::Query(id)));
    if (entry != nullptr)
        slot = EntryCacheSlot{id, entry};
    return entry;
}

// Empties every slot, so the next lookup of each id goes back to the map.
void ForgetCachedMetalTextureEntries()
{
    for (EntryCacheSlot& slot : gEntryCache)
        slot = EntryCacheSlot();
}

// Gives the id a texture, which the entry retains. An id that already has an entry keeps it and
// changes only the texture, so cached pointers stay valid and the filter, wrap and aniso settings
// survive. A null texture still makes an entry.
void RegisterMetalTexture(TextureID id, MTLTexture* texture, bool)
{
    if (MetalTextureEntry* entry = FindMetalTextureEntry(id))
    {
        MTLAssign(entry->texture, texture);
        return;
    }
    MetalTextureEntry* entry = GetMetalTextureEntryPool().Allocate();
    MTLAssign(entry->texture, texture);
    TextureIdMap::Register(id, reinterpret_cast<uintptr_t>(entry));
}

void UnregisterMetalTexture(TextureID id)
{
    MetalTextureEntry* entry = FindMetalTextureEntry(id);
    if (entry == nullptr)
        return;
    MTLClear(entry->texture);
    // The slot is cleared before the pool gets the entry back, so no lookup can return a recycled
    // entry. DeleteTexture is the counterpart for uploaded textures and also drops the memory
    // record and the bound units.
    ForgetCachedEntry(id);
    GetMetalTextureEntryPool().Free(entry);
    TextureIdMap::Unregister(id);
}

namespace
{
MTLTexture* gPlaceholderTexture = nullptr;
MetalTextureEntry gPlaceholderEntry;

// Makes the 4x4 placeholder on first use and keeps that one reference until
// ReleasePlaceholderTextureMetal. Null while there is no device, and tried again on the next call.
MTLTexture* PlaceholderTextureMetal()
{
    MetalDeviceState& state = GetMetalDeviceState();
    if (gPlaceholderTexture == nullptr && state.device != nullptr)
    {
        MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(
            MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(MTLVaderFormatBGRA8Unorm, 4, 4, false));
        gPlaceholderTexture = state.device->newTextureWithDescriptor(desc.get());
    }
    return gPlaceholderTexture;
}

// The placeholder's sampling: bilinear, clamp, aniso 1, no mips.
void SamplePlaceholderMetal(MetalTextureEntry& entry)
{
    entry.filterMode = 1;
    entry.wrapMode = 1;
    entry.anisoLevel = 1;
    entry.flags = 0;
}
}

MTLTextureDescriptor* NewMetalTextureDescriptor()
{
    return MTLNewInstance<MTLTextureDescriptor>(GetMetalDeviceState().classes[kMetalClassTextureDescriptor]);
}

// Here the id gets an entry of its own that retains the shared placeholder, so a later
// RegisterMetalTexture can put the real texture in its place.
void BindPlaceholderTextureMetal(TextureID id)
{
    RegisterMetalTexture(id, PlaceholderTextureMetal(), false);
    SamplePlaceholderMetal(*FindMetalTextureEntry(id));
}

MetalTextureEntry* PlaceholderEntryMetal()
{
    // A plain assignment without a retain: gPlaceholderTexture owns the reference and this entry
    // only borrows it.
    gPlaceholderEntry.texture = PlaceholderTextureMetal();
    SamplePlaceholderMetal(gPlaceholderEntry);
    return gPlaceholderEntry.texture != nullptr ? &gPlaceholderEntry : nullptr;
}

void ReleasePlaceholderTextureMetal()
{
    // The borrowed pointer is just forgotten; the single release happens on gPlaceholderTexture
    // below.
    gPlaceholderEntry.texture = nullptr;
    MTLClear(gPlaceholderTexture);
}

// ---- formats -------------------------------------------------------------------------------

MTLVaderFormat MetalVaderFormatForTexture(int format, bool sRGB, int& uploadFormat)
{
    // Tells the caller which layout the bytes must have. It equals the input format unless the
    // case changes it: ARGB4444 is reordered to RGBA4444, while RGB24, BGR24 and ARGB32 become
    // RGBA32. UploadLevelMetal converts whenever the two differ.
    uploadFormat = format;
    const auto pick = [sRGB](MTLVaderFormat linear, MTLVaderFormat srgb) { return sRGB ? srgb : linear; };
    switch (format)
    {
    case kTexFormatAlpha8: return MTLVaderFormatA8Unorm;
    case kTexFormatARGB4444: uploadFormat = kTexFormatRGBA4444; return MTLVaderFormatABGR4Unorm;
    case kTexFormatRGBA4444: return MTLVaderFormatABGR4Unorm;
    case kTexFormatRGB24:
    case kTexFormatARGB32:
    case kTexFormatBGR24:
        uploadFormat = kTexFormatRGBA32;
        return pick(MTLVaderFormatRGBA8Unorm, MTLVaderFormatRGBA8Unorm_sRGB);
    case kTexFormatRGBA32: return pick(MTLVaderFormatRGBA8Unorm, MTLVaderFormatRGBA8Unorm_sRGB);
    case kTexFormatARGBFloat: return MTLVaderFormatRGBA32Float;
    case kTexFormatRGB565: return MTLVaderFormatB5G6R5Unorm;
    case kTexFormatAlpha16: return MTLVaderFormatR16Unorm;
    case kTexFormatBGRA32: return pick(MTLVaderFormatBGRA8Unorm, MTLVaderFormatBGRA8Unorm_sRGB);
    case kTexFormatRGBAHalf: return MTLVaderFormatRGBA16Float;
    case kTexFormatPVRTC_RGB2: return pick(MTLVaderFormatPVRTC_RGB_2BPP, MTLVaderFormatPVRTC_RGB_2BPP_sRGB);
    case kTexFormatPVRTC_RGBA2: return pick(MTLVaderFormatPVRTC_RGBA_2BPP, MTLVaderFormatPVRTC_RGBA_2BPP_sRGB);
    case kTexFormatPVRTC_RGB4: return pick(MTLVaderFormatPVRTC_RGB_4BPP, MTLVaderFormatPVRTC_RGB_4BPP_sRGB);
    case kTexFormatPVRTC_RGBA4: return pick(MTLVaderFormatPVRTC_RGBA_4BPP, MTLVaderFormatPVRTC_RGBA_4BPP_sRGB);
    case kTexFormatEAC_R: return MTLVaderFormatEAC_R11Unorm;
    case kTexFormatEAC_R_SIGNED: return MTLVaderFormatEAC_R11Snorm;
    case kTexFormatEAC_RG: return MTLVaderFormatEAC_RG11Unorm;
    case kTexFormatEAC_RG_SIGNED: return MTLVaderFormatEAC_RG11Snorm;
    case kTexFormatETC2_RGB: return pick(MTLVaderFormatETC2_RGB8, MTLVaderFormatETC2_RGB8_sRGB);
    case kTexFormatETC2_RGBA1: return pick(MTLVaderFormatETC2_RGB8A1, MTLVaderFormatETC2_RGB8A1_sRGB);
    case kTexFormatETC2_RGBA8: return pick(MTLVaderFormatEAC_RGBA8, MTLVaderFormatEAC_RGBA8_sRGB);
    // An unlisted format makes TextureForUpload register the id without a texture, and the upload
    // then stops.
    default: return MTLVaderFormatInvalid;
    }
}

MTLVaderFormat MetalVaderFormatForRenderTexture(int format, bool sRGB)
{
    // The sRGB flag has an effect only for ARGB32, 20, Default and R8; the other formats return
    // the same answer either way.
    switch (format)
    {
    case kRTFormatARGB32:
    case 20: return sRGB ? MTLVaderFormatBGRA8Unorm_sRGB : MTLVaderFormatBGRA8Unorm;
    case kRTFormatARGBHalf: return MTLVaderFormatRGBA16Float;
    case kRTFormatRGB565: return MTLVaderFormatB5G6R5Unorm;
    case kRTFormatARGB4444: return MTLVaderFormatABGR4Unorm;
    case kRTFormatARGB1555: return MTLVaderFormatA1BGR5Unorm;
    case kRTFormatDefault: return sRGB ? MTLVaderFormatRGBA8Unorm_sRGB : MTLVaderFormatRGBA8Unorm;
    case kRTFormatARGB2101010: return MTLVaderFormatRGB10A2Unorm;
    case kRTFormatDefaultHDR: return MTLVaderFormatRG11B10Float;
    case kRTFormatARGBFloat: return MTLVaderFormatRGBA32Float;
    case kRTFormatRGFloat: return MTLVaderFormatRG32Float;
    case kRTFormatRGHalf: return MTLVaderFormatRG16Float;
    case kRTFormatRFloat: return MTLVaderFormatR32Float;
    case kRTFormatRHalf: return MTLVaderFormatR16Float;
    case kRTFormatR8: return sRGB ? MTLVaderFormatR8Unorm_sRGB : MTLVaderFormatR8Unorm;
    case kRTFormatARGBInt: return MTLVaderFormatRGBA32Uint;
    case kRTFormatRGInt: return MTLVaderFormatRG32Uint;
    case kRTFormatRInt: return MTLVaderFormatR32Uint;
    default: return MTLVaderFormatInvalid;
    }
}

int MetalReadbackFormat(MTLVaderFormat format)
{
    switch (format)
    {
    case MTLVaderFormatRGBA16Float: return kTexFormatRGBAHalf;
    case MTLVaderFormatRGBA8Unorm:
    case MTLVaderFormatRGBA8Unorm_sRGB: return kTexFormatRGBA32;
    default: return kTexFormatBGRA32;
    }
}

// ---- uploads -------------------------------------------------------------------------------

namespace
{
bool IsPVRTCFormat(int format)
{
    // A range test, so it holds only while the PVRTC formats keep adjacent values with RGB2 first
    // and RGBA4 last.
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

// Writes one level of one face or depth slice. Cube faces go in through slice, layers of a volume
// through depthSlice as the region's z origin; a 2D texture passes 0 for both. The data is read as
// tightly packed rows in the source format.
void UploadLevelMetal(const uint8_t* data, int format, int width, int height, MTLTexture* texture, int uploadFormat,
                      int level, int slice, int depthSlice)
{
    int rowBytes = CalculateImageSize(width, 1, format);
    int imageBytes = CalculateImageSize(width, height, format);
    // Declared outside the branch because data points into it until replaceRegion has copied the
    // bytes.
    std::vector<uint8_t> converted;
    if (uploadFormat != format)
    {
        // From here on data, rowBytes and imageBytes must all describe the converted copy. An
        // RGB24 level, for instance, goes from 3 to 4 bytes a pixel, so the old row size would
        // shear the image.
        converted.assign(static_cast<size_t>(CalculateImageSize(width, height, uploadFormat)), 0);
        BlitterImage source;
        source.width = width;
        source.height = height;
        source.pitch = rowBytes;
        source.format = GetBlitterVaderFormat(format);
        // The blitter image takes a mutable pointer; the pixels serve as the source here.
        source.pixels = const_cast<uint8_t*>(data);
        BlitterImage destination;
        destination.width = width;
        destination.height = height;
        destination.pitch = CalculateImageSize(width, 1, uploadFormat);
        destination.format = GetBlitterVaderFormat(uploadFormat);
        destination.pixels = converted.data();
        Blit(destination, source, kBlitFilterNone);
        data = converted.data();
        rowBytes = destination.pitch;
        imageBytes = CalculateImageSize(width, height, uploadFormat);
    }
    // Metal requires both sizes to be 0 for PVRTC data, which is not stored in rows.
    if (IsPVRTCFormat(format))
        rowBytes = imageBytes = 0;
    texture->replaceRegion(MTLRegion{MTLOrigin{0, 0, static_cast<uint32_t>(depthSlice)},
                                     MTLSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1}},
                           static_cast<uint32_t>(level), static_cast<uint32_t>(slice), data,
                           static_cast<uint32_t>(rowBytes), static_cast<uint32_t>(imageBytes));
}

// The entry's texture, or a new one from the description stored under the id with its memory
// recorded. Null (an entry without a texture) when Metal does not make it.
MTLTexture* TextureForUpload(TextureID id, MTLTextureType type, int width, int height, int depth,
                             MTLVaderFormat format, int levels, uint64_t bytes)
{
    // An existing entry wins whatever size or format is asked for now, so an id must be deleted
    // before it can be uploaded with another shape. If that entry has no texture, null comes back
    // and the upload is dropped.
    if (MetalTextureEntry* entry = FindMetalTextureEntry(id))
        return entry->texture;
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(NewMetalTextureDescriptor());
    MTLTexture* texture = nullptr;
    if (desc && format != MTLVaderFormatInvalid)
    {
        desc->textureType = type;
        desc->width = static_cast<uint32_t>(width);
        desc->height = static_cast<uint32_t>(height);
        desc->depth = static_cast<uint32_t>(depth);
        desc->vaderFormat = format;
        desc->arrayLength = 1;
        // Metal accepts no texture with zero levels, so at least one is asked for.
        desc->mipmapLevelCount = static_cast<uint32_t>(std::max(levels, 1));
        texture = GetMetalDeviceState().device->newTextureWithDescriptor(desc.get());
    }
    // Done even when no texture was made, so the id has an entry from now on and SetTextureParams
    // can find it.
    RegisterMetalTexture(id, texture, false);
    if (texture != nullptr)
    {
        texture->release(); // the entry holds it now
        // The record is keyed by the texture pointer, and DeleteTexture removes it by the same
        // pointer.
        RegisterExternalAllocation(texture, bytes, reinterpret_cast<const void*>(static_cast<uintptr_t>(id)),
                                   __FILE__, __LINE__);
    }
    return texture;
}

// An estimate for the memory record, not a size Metal is asked for. The factor 1.33 stands for the
// chain 1 + 1/4 + 1/16 and so on: a 262144-byte image with mips counts as 348651 bytes. Count is 6
// for a cube and the depth for a volume, and multiplying in double keeps large products from
// overflowing an int.
uint64_t ChainBytes(int width, int height, int format, int count, bool mipmapped)
{
    return static_cast<uint64_t>(static_cast<double>(CalculateImageSizeExpanded24Bit(width, height, format)) * count *
                                 (mipmapped ? 1.33 : 1.0));
}

// Expects the levels one after another in data, largest first and without gaps. A color space of 1
// selects the sRGB variant where the format has one.
void UploadTexture2DMetal(TextureID id, const uint8_t* data, int width, int height, int format, int levels,
                          int colorSpace)
{
    if (width == 0 || height == 0)
        return;
    int uploadFormat = format;
    const MTLVaderFormat vaderFormat = MetalVaderFormatForTexture(format, colorSpace == 1, uploadFormat);
    MTLTexture* texture = TextureForUpload(id, MTLTextureType2D, width, height, 1, vaderFormat, levels,
                                           ChainBytes(width, height, format, 1, levels > 1));
    if (texture == nullptr)
        return;
    for (int level = 0; level < levels; ++level)
    {
        UploadLevelMetal(data, format, width, height, texture, uploadFormat, level, 0, 0);
        // Steps by the size in the source format even when the level was converted, because data
        // still points into the caller's bytes. Sides stop at 1, so an 8x2 image goes on as 4x1,
        // 2x1 and 1x1.
        data += CalculateImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}
} // namespace

void GfxDeviceMetal::UploadTexture2D(TextureID texture, int, const uint8_t* data, int, int width, int height,
                                     int format, int mipCount, uint32_t, int masterTextureLimit, int, int colorSpace,
                                     int)
{
    // Levels the quality limit drops, as long as the level left is 8 or more on both sides.
    int skip = std::max(std::min(masterTextureLimit, mipCount - 1), 0);
    // With a 32x32 image, 6 levels and a limit of 3, skip starts at 3; 32 >> 3 is 4, so it drops
    // to 2 and the upload starts at 8x8 with 4 levels left. An image already below 8 on a side
    // loses no level here.
    while (skip >= 1 && (std::max(width >> skip, 1) < 8 || std::max(height >> skip, 1) < 8))
        --skip;
    int skipped = 0;
    // Moves data, width and height to the next level together; they must stay in step, since the
    // upload below takes them as its first level.
    const auto skipLevel = [&]
    {
        data += CalculateImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        ++skipped;
    };
    while (skipped < skip)
        skipLevel();
    const int maxSize = GetDeviceCapabilities().maxTextureSize;
    while (skipped < mipCount - 1 && (width > maxSize || height > maxSize))
        skipLevel();
    if (width > maxSize || height > maxSize)
    {
        // Too large at every level: a 1x1 stand-in (A, R, G, B).
        static const uint8_t kTooLarge[4] = {255, 128, 128, 255};
        UploadTexture2DMetal(texture, kTooLarge, 1, 1, kTexFormatARGB32, 1, colorSpace);
        return;
    }
    UploadTexture2DMetal(texture, data, width, height, format, mipCount - skipped, colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                            int width, int height, int format, int)
{
    // Changes only a texture that exists; an unknown id or an entry without a texture is ignored.
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry == nullptr || entry->texture == nullptr)
        return;
    // The row size comes from the region's width, so the data holds just the region's rows, not
    // rows of the whole level.
    entry->texture->replaceRegion(MTLRegionMake2D(static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                                  static_cast<uint32_t>(width), static_cast<uint32_t>(height)),
                                  static_cast<uint32_t>(mipLevel), 0, data,
                                  static_cast<uint32_t>(GetRowBytesFromWidthAndFormat(width, format)), 0);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                       int format, int mipCount, uint32_t, int colorSpace)
{
    const int minimum = format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4
                            ? 16
                            : GetMinimumMipSizeForFormat(format);
    // The tail of the chain below the format's minimum side is left out. For a minimum of 16 the
    // count is 5 (16, 8, 4, 2, 1), so a 256 cube with 9 levels uploads 9 - 5 + 1 = 5 of them, from
    // 256 down to 16. A chain shorter than the minimum count uploads its first level alone.
    const int minimumCount = CountMipLevels(static_cast<uint32_t>(minimum), static_cast<uint32_t>(minimum), 1);
    const int levels = mipCount < minimumCount ? 1 : mipCount - minimumCount + 1;
    int uploadFormat = format;
    const MTLVaderFormat vaderFormat = MetalVaderFormatForTexture(format, colorSpace == 1, uploadFormat);
    MTLTexture* cube = TextureForUpload(texture, MTLTextureTypeCube, size, size, 1, vaderFormat, levels,
                                        ChainBytes(size, size, format, 6, mipCount >= 2));
    if (cube == nullptr)
        return;
    for (int face = 0; face < 6; ++face)
    {
        // Each face is found from the face size, not from where the previous one stopped, because
        // the levels left out above still take up room in the data. The cast keeps the product
        // from overflowing an int.
        const uint8_t* faceData = data + static_cast<size_t>(face) * faceDataSize;
        int side = size;
        for (int level = 0; level < levels; ++level)
        {
            UploadLevelMetal(faceData, format, side, side, cube, uploadFormat, level, face, 0);
            faceData += CalculateImageSize(side, side, format);
            side = std::max(side / 2, 1);
        }
    }
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int, int width, int height, int depth,
                                     int format, int mipCount, uint32_t)
{
    int uploadFormat = format;
    // Volumes are always made linear, as no color space is passed in.
    const MTLVaderFormat vaderFormat = MetalVaderFormatForTexture(format, false, uploadFormat);
    MTLTexture* volume = TextureForUpload(texture, MTLTextureType3D, width, height, depth, vaderFormat, mipCount,
                                          ChainBytes(width, height, format, depth, mipCount >= 2));
    if (volume == nullptr)
        return;
    for (int level = 0; level < mipCount; ++level)
    {
        // Each level stores its depth slices one after another, and the next level follows with
        // width, height and depth halved. A 16x16x4 volume is read as 4 slices of 16x16, then 2 of
        // 8x8, then 1 of 4x4.
        for (int z = 0; z < depth; ++z)
        {
            UploadLevelMetal(data, format, width, height, volume, uploadFormat, level, 0, z);
            data += CalculateImageSize(width, height, format);
        }
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        depth = std::max(depth / 2, 1);
    }
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry == nullptr)
        return;
    if (entry->texture != nullptr)
    {
        // Comes before MTLClear, which nulls the pointer that the memory record is looked up by.
        UnregisterExternalAllocation(entry->texture, __FILE__, __LINE__);
        MTLClear(entry->texture);
    }
    ForgetCachedEntry(texture);
    GetMetalTextureEntryPool().Free(entry);
    TextureIdMap::Unregister(texture);
    // The units that held it hold nothing the cache may skip for: a texture made again under
    // the id (a resize does so, also within a pass) must be bound again.
    for (auto& stage : m_BoundTextures)
        for (TextureID& bound : stage)
            if (bound == texture)
                bound = kNoTexture;
}

// Stores the settings that SamplerKey later draws on; no sampler is made here. An id without an
// entry is ignored, so the call has to follow the upload or registration.
void GfxDeviceMetal::SetTextureParams(TextureID texture, int, int filter, int wrap, int anisoLevel, bool hasMipMap,
                                      int)
{
    if (MetalTextureEntry* entry = FindMetalTextureEntry(texture))
    {
        entry->filterMode = static_cast<uint8_t>(filter);
        entry->wrapMode = static_cast<uint8_t>(wrap);
        entry->anisoLevel = static_cast<uint8_t>(anisoLevel);
        // Replaces bit 0 alone and keeps the other flag bits.
        entry->flags = static_cast<uint8_t>((entry->flags & ~1u) | (hasMipMap ? 1u : 0u));
    }
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry != nullptr && entry->texture != nullptr && name != nullptr)
        entry->texture->setLabel(name);
}

// Makes an entry that retains the texture but has no id: it is in neither the map nor the cache,
// so FindMetalTextureEntry cannot reach it.
void* GfxDeviceMetal::CreateNativeTextureRecord(void* nativeTexture)
{
    MetalTextureEntry* entry = GetMetalTextureEntryPool().Allocate();
    MTLAssign(entry->texture, static_cast<MTLTexture*>(nativeTexture));
    return entry;
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, void* nativeTexture)
{
    RegisterMetalTexture(texture, static_cast<MTLTexture*>(nativeTexture), false);
}

void* GfxDeviceMetal::GetNativeTexture(TextureID texture)
{
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    // The pointer is returned without a retain, so it is good only while the entry or someone else
    // holds the texture.
    return entry != nullptr ? entry->texture : nullptr;
}

// ---- samplers and binding ------------------------------------------------------------------

MTLSamplerState* GfxDeviceMetal::GetSamplerStateMetal(const MetalTextureEntry& entry)
{
    // Entries with equal keys share one sampler, so the number of samplers follows the distinct
    // settings, not the number of textures.
    const uint32_t key = entry.SamplerKey();
    // Most textures share their settings: the last answer is kept in front of the map.
    if (m_LastSampler != nullptr && key == m_LastSamplerKey)
        return m_LastSampler;
    const auto found = m_Samplers.find(key);
    if (found != m_Samplers.end())
    {
        m_LastSamplerKey = key;
        m_LastSampler = found->second;
        return found->second;
    }
    MTLRef<MTLSamplerDescriptor> desc = MTLRef<MTLSamplerDescriptor>::Adopt(
        MTLNewInstance<MTLSamplerDescriptor>(GetMetalDeviceState().classes[kMetalClassSamplerDescriptor]));
    if (!desc)
        return nullptr;
    const MTLSamplerMinMagFilter minMag =
        entry.filterMode == 0 ? MTLSamplerMinMagFilterNearest : MTLSamplerMinMagFilterLinear;
    desc->minFilter = minMag;
    desc->magFilter = minMag;
    // Mode 0 is nearest throughout, mode 1 is linear within a level but picks the nearest level,
    // and mode 2 blends between levels as well.
    desc->mipFilter = entry.filterMode == 2 ? MTLSamplerMipFilterLinear : MTLSamplerMipFilterNearest;
    // Metal takes 1 to 16 here. Larger values are cut to 16, and 0 leaves the descriptor's own
    // default in place.
    if (entry.anisoLevel != 0)
        desc->maxAnisotropy = std::min<uint32_t>(entry.anisoLevel, 16);
    const MTLSamplerAddressMode address =
        entry.wrapMode == 0 ? MTLSamplerAddressModeRepeat : MTLSamplerAddressModeClampToEdge;
    desc->rAddressMode = address;
    desc->sAddressMode = address;
    desc->tAddressMode = address;
    char label[64];
    std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", entry.filterMode, entry.wrapMode);
    desc->setLabel(label);
    MTLSamplerState* sampler = GetMetalDeviceState().device->newSamplerStateWithDescriptor(desc.get());
    // The map keeps the reference that came with the new sampler. A failure is not stored, so the
    // next request for the key tries again.
    if (sampler != nullptr)
    {
        m_Samplers.emplace(key, sampler);
        m_LastSamplerKey = key;
        m_LastSampler = sampler;
    }
    return sampler;
}

// The casts to unsigned turn negative stages and units into huge values, so one comparison rejects
// both ends, and it must come before the array is indexed. The unit is marked as holding the id
// only when BindTextureMetal reports a real bind; a pending unit or a placeholder is tried again
// next time.
void GfxDeviceMetal::SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int, float)
{
    // The common case, a unit that already holds the texture, stays a short leaf.
    if (static_cast<unsigned>(shaderType) >= kTextureStages || static_cast<unsigned>(unit) >= kTextureUnits ||
        m_BoundTextures[shaderType][unit] == texture)
        return;
    if (BindTextureMetal(shaderType, unit, samplerUnit, texture))
        m_BoundTextures[shaderType][unit] = texture;
}

// Returns true when the caller may record the id as bound to the unit. The result is false with
// the placeholder, and also outside a pass, where nothing has reached an encoder yet.
bool GfxDeviceMetal::BindTextureMetal(int shaderType, int unit, int samplerUnit, TextureID texture)
{
    const EntryCacheSlot& slot = CacheSlotOf(texture);
    // The cache slot is checked in place first, which spares the usual draw a function call;
    // FindMetalTextureEntry covers a miss and refills the slot.
    MetalTextureEntry* entry = slot.id == texture && slot.entry != nullptr ? slot.entry : FindMetalTextureEntry(texture);
    // An id the device holds no texture for (none uploaded, its upload refused, or deleted since
    // it was set) binds the placeholder, so that the draw reads no empty unit; the cache holds
    // no id for the unit then, so that the id's texture binds once it is uploaded.
    const bool placeholder = entry == nullptr;
    if (placeholder)
        entry = PlaceholderEntryMetal();
    if (entry == nullptr)
        return false;
    MTLSamplerState* sampler = m_LastSampler != nullptr && entry->SamplerKey() == m_LastSamplerKey
                                   ? m_LastSampler
                                   : GetSamplerStateMetal(*entry);
    if (shaderType != kShaderFragment && shaderType != kShaderVertex)
        return !placeholder; // other stages bind nothing
    // Outside a pass there is no encoder to bind into: the cache stays as it was and the unit
    // is kept pending for the draw that opens the pass, which sends the rest of the state set
    // before the pass too.
    const int pending = shaderType == kShaderFragment ? 1 : 0;
    const uint32_t unitBit = 1u << unit;
    MTLRenderCommandEncoder* encoder = GetMetalDeviceState().encoder;
    if (encoder == nullptr)
    {
        // A later call for the same unit overwrites the id and sampler unit, so the draw sends
        // just the last one set. The id is kept rather than the entry, which may be freed before
        // the pass opens.
        m_PendingTextureUnits[pending] |= unitBit;
        m_PendingTextures[pending][unit] = texture;
        m_PendingSamplerUnits[pending][unit] = samplerUnit;
        return false;
    }
    // This bind is newer than whatever was left pending for the unit, which must not replace it
    // later.
    m_PendingTextureUnits[pending] &= ~unitBit;
    const uint32_t index = static_cast<uint32_t>(unit);
    const uint32_t samplerIndex = static_cast<uint32_t>(samplerUnit);
    if (shaderType == kShaderFragment)
    {
        encoder->setFragmentTexture(entry->texture, index);
        encoder->setFragmentSamplerState(sampler, samplerIndex);
    }
    else
    {
        encoder->setVertexTexture(entry->texture, index);
        encoder->setVertexSamplerState(sampler, samplerIndex);
    }
    // Clears the record of what the unit held before. If the old id stayed, setting it again would
    // be skipped while the placeholder is still bound.
    if (placeholder)
        m_BoundTextures[shaderType][unit] = TextureID();
    return !placeholder;
}

// Sends the units set outside a pass. It must run with the encoder open: without one,
// BindTextureMetal would mark each unit pending again and the reset at the end would lose them.
void GfxDeviceMetal::BindPendingTexturesMetal()
{
    // The order has to match the pending index in BindTextureMetal, where 0 is vertex and 1 is
    // fragment.
    const int stages[2] = {kShaderVertex, kShaderFragment};
    for (int pending = 0; pending < 2; ++pending)
    {
        const int stage = stages[pending];
        // Walks a copy of the mask, since BindTextureMetal clears bits in the member. Each step
        // removes the lowest set bit: 1010 in binary gives unit 1, then 1000 gives unit 3.
        for (uint32_t units = m_PendingTextureUnits[pending]; units != 0; units &= units - 1)
        {
            const int unit = std::countr_zero(units);
            // A texture deleted since it was set binds the placeholder.
            const TextureID texture = m_PendingTextures[pending][unit];
            if (BindTextureMetal(stage, unit, m_PendingSamplerUnits[pending][unit], texture))
                m_BoundTextures[stage][unit] = texture;
        }
        m_PendingTextureUnits[pending] = 0;
    }
}
