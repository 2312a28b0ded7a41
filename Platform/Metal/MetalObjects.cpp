// The stand-in's objects: reference counts and ended objects, the counters and the validation
// log, formats, textures and the other resources, the device, the framework bundle and the layer.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/Metal.h"
#include "Platform/Metal/MetalWork.h"

namespace
{
// Written from many places without a lock, so each counter is atomic on its own; a reader may
// still see one counter raised before another.
MetalStandInCounters gCounters;
std::atomic<MetalLogFunction> gLogFunction{nullptr};
// Raised and lowered by MTLObject for objects built with ownedByDevice set; MTLDevice::Dealloc
// reads it to report what was not released.
std::atomic<int> gLiveObjects{0};
// Starts false, so LoadMetalFrameworkBundle and MTLCreateSystemDefaultDevice return null until
// SetMetalFrameworkAvailable(true) is called.
std::atomic<bool> gFrameworkAvailable{false};

// Ended objects stay addressable for a while, so that a late message is reported instead of
// reading freed memory; the oldest go once there are many, the rest with the process (after
// which an ended object goes at once).
constexpr size_t kMaxZombies = 4096;
struct ZombieList
{
    std::mutex mutex;
    std::deque<MTLObject*> objects;
    // Guarded by mutex. Once true, release() deletes an ended object itself instead of queueing
    // it.
    bool closed = false;
    ~ZombieList();
};
ZombieList gZombies;

void DefaultLog(const char* line)
{
    std::fputs(line, stdout);
    // Flushed after each line, so the log is already out if the process stops abruptly.
    std::fflush(stdout);
}

void Log(const char* line)
{
    // Loaded once into a local, so the null test and the call see the same function even if
    // another thread swaps it in between. Null selects DefaultLog.
    MetalLogFunction function = gLogFunction.load();
    (function != nullptr ? function : DefaultLog)(line);
}
} // namespace

MetalStandInCounters& GetMetalStandInCounters()
{
    return gCounters;
}

// The live object count is not among these, since it tracks real objects and must stay in step
// with later releases. The counters are cleared one after another, so a draw on another thread can
// land between two of them.
void ResetMetalStandInCounters()
{
    for (std::atomic<int>* counter :
         {&gCounters.draws, &gCounters.validationErrors, &gCounters.renderPasses, &gCounters.commits, &gCounters.waits,
          &gCounters.blitPasses, &gCounters.textureBinds, &gCounters.samplerBinds, &gCounters.replaceRegions, &gCounters.libraries})
        counter->store(0);
    ClearMetalDrawLog();
}

void SetMetalLogFunction(MetalLogFunction function)
{
    gLogFunction.store(function);
}

MetalLogFunction GetMetalLogFunction()
{
    return gLogFunction.load();
}

void MetalValidationError(const char* format, ...)
{
    // vsnprintf cuts a longer message to 511 characters. With the 18 characters of the prefix and
    // the newline that makes 530, which fits the 600 of line.
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    char line[600];
    std::snprintf(line, sizeof(line), "Metal validation: %s\n", message);
    // Counted before logging, so a log function that reads the counters already finds this error
    // included.
    gCounters.validationErrors.fetch_add(1);
    Log(line);
}

int GetMetalLiveObjectCount()
{
    return gLiveObjects.load();
}

// ---- objects -------------------------------------------------------------------------------

MTLObject::MTLObject(const char* className, bool ownedByDevice) : m_ClassName(className), m_OwnedByDevice(ownedByDevice)
{
    // The matching decrement in release() tests the same flag, so the count stays balanced. The
    // device passes false and does not count itself.
    if (m_OwnedByDevice)
        gLiveObjects.fetch_add(1);
}

MTLObject::~MTLObject() = default;

// Returns this even for an ended object, so chained calls go on; the message is reported and the
// count stays as it was.
MTLObject* MTLObject::retain()
{
    if (CheckAlive("retain"))
        m_RefCount.fetch_add(1);
    return this;
}

void MTLObject::release()
{
    if (!CheckAlive("release"))
        return;
    // fetch_sub returns the count before the subtraction, so exactly one caller sees 1 and ends
    // the object, even when several threads release at once.
    if (m_RefCount.fetch_sub(1) != 1)
        return;
    // Set before Dealloc, so a message that arrives while the object gives up its resources is
    // already reported. The memory itself stays valid until the delete below or a later one.
    m_Ended.store(true);
    Dealloc();
    if (m_OwnedByDevice)
        gLiveObjects.fetch_sub(1);
    // Holds what to delete at the end: this object if the list is closed, null while the list has
    // room, or the front of a full list. With 4096 objects queued, the push makes 4097 and the
    // front one goes.
    MTLObject* oldest = this;
    {
        std::lock_guard<std::mutex> lock(gZombies.mutex);
        if (!gZombies.closed)
        {
            gZombies.objects.push_back(this);
            oldest = nullptr;
            if (gZombies.objects.size() > kMaxZombies)
            {
                oldest = gZombies.objects.front();
                gZombies.objects.pop_front();
            }
        }
    }
    // Outside the lock, so no destructor runs while the mutex is held. Deleting null does nothing.
    delete oldest;
}

void MTLObject::setLabel(const std::string& label)
{
    if (CheckAlive("setLabel:"))
        m_Label = label;
}

// Methods call this first and give up on false. It reads m_Ended of an object that may have ended,
// which works only as long as the list of ended objects still keeps it.
bool MTLObject::CheckAlive(const char* method) const
{
    if (!m_Ended.load())
        return true;
    MetalValidationError("-[%s %s] sent to a released object", m_ClassName, method);
    return false;
}

void DestroyMetalZombies()
{
    // The list is swapped out under the lock and deleted after it, so destructors run without the
    // mutex. The list stays open, and objects that end later are queued as before.
    std::deque<MTLObject*> zombies;
    {
        std::lock_guard<std::mutex> lock(gZombies.mutex);
        zombies.swap(gZombies.objects);
    }
    for (MTLObject* object : zombies)
        delete object;
}

namespace
{
// The inner block drops the mutex before DestroyMetalZombies takes it again; std::mutex is not
// recursive, so holding it across the call would deadlock. closed is set first, so nothing is
// queued behind the final sweep.
ZombieList::~ZombieList()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
    }
    DestroyMetalZombies();
}
} // namespace

// ---- formats -------------------------------------------------------------------------------

MTLVaderFormatInfo GetMTLVaderFormatInfo(MTLVaderFormat format)
{
    MTLVaderFormatInfo info;
    // Sets no block size, so uncompressed formats keep the initial block width, height and minimum
    // of the struct.
    auto plain = [&info](uint32_t bytes)
    {
        info.valid = true;
        info.bytesPerBlock = bytes;
    };
    // minimum is the least number of blocks a level has in each direction, however small the level
    // is. It is 2 for PVRTC and 1 for ETC2 and EAC.
    auto blocks = [&info](uint32_t bytes, uint32_t width, uint32_t height, uint32_t minimum)
    {
        info.valid = true;
        info.compressed = true;
        info.bytesPerBlock = bytes;
        info.blockWidth = width;
        info.blockHeight = height;
        info.minimumBlocks = minimum;
    };
    switch (format)
    {
    case MTLVaderFormatA8Unorm:
    case MTLVaderFormatR8Unorm:
    case MTLVaderFormatR8Unorm_sRGB: plain(1); break;
    case MTLVaderFormatR16Unorm:
    case MTLVaderFormatR16Float:
    case MTLVaderFormatB5G6R5Unorm:
    case MTLVaderFormatA1BGR5Unorm:
    case MTLVaderFormatABGR4Unorm: plain(2); break;
    case MTLVaderFormatR32Uint:
    case MTLVaderFormatR32Float:
    case MTLVaderFormatRG16Float:
    case MTLVaderFormatRGBA8Unorm:
    case MTLVaderFormatRGBA8Unorm_sRGB:
    case MTLVaderFormatBGRA8Unorm:
    case MTLVaderFormatBGRA8Unorm_sRGB:
    case MTLVaderFormatRGB10A2Unorm:
    case MTLVaderFormatRG11B10Float: plain(4); break;
    case MTLVaderFormatRG32Uint:
    case MTLVaderFormatRG32Float:
    case MTLVaderFormatRGBA16Float: plain(8); break;
    case MTLVaderFormatRGBA32Uint:
    case MTLVaderFormatRGBA32Float: plain(16); break;
    case MTLVaderFormatDepth32Float:
        plain(4);
        info.depth = true;
        break;
    case MTLVaderFormatStencil8:
        plain(1);
        info.stencil = true;
        break;
    case MTLVaderFormatPVRTC_RGB_2BPP:
    case MTLVaderFormatPVRTC_RGB_2BPP_sRGB:
    case MTLVaderFormatPVRTC_RGBA_2BPP:
    case MTLVaderFormatPVRTC_RGBA_2BPP_sRGB: blocks(8, 8, 4, 2); break;
    case MTLVaderFormatPVRTC_RGB_4BPP:
    case MTLVaderFormatPVRTC_RGB_4BPP_sRGB:
    case MTLVaderFormatPVRTC_RGBA_4BPP:
    case MTLVaderFormatPVRTC_RGBA_4BPP_sRGB: blocks(8, 4, 4, 2); break;
    case MTLVaderFormatEAC_R11Unorm:
    case MTLVaderFormatEAC_R11Snorm:
    case MTLVaderFormatETC2_RGB8:
    case MTLVaderFormatETC2_RGB8_sRGB:
    case MTLVaderFormatETC2_RGB8A1:
    case MTLVaderFormatETC2_RGB8A1_sRGB: blocks(8, 4, 4, 1); break;
    case MTLVaderFormatEAC_RG11Unorm:
    case MTLVaderFormatEAC_RG11Snorm:
    case MTLVaderFormatEAC_RGBA8:
    case MTLVaderFormatEAC_RGBA8_sRGB: blocks(16, 4, 4, 1); break;
    default: break;
    }
    return info;
}

// Rounds up to whole blocks, then applies the minimum. ETC2_RGB8 at width 10 gives (10 + 3) / 4 =
// 3 blocks, so 24 bytes; PVRTC 4BPP at width 4 gives 1 block, raised to 2, so 16 bytes.
uint32_t MTLRowBytes(MTLVaderFormat format, uint32_t width)
{
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(format);
    const uint32_t blocks = std::max((width + info.blockWidth - 1) / info.blockWidth, info.minimumBlocks);
    return blocks * info.bytesPerBlock;
}

// The minimum holds for rows too: a 4x4 PVRTC 4BPP level has 1 row of blocks raised to 2, each 16
// bytes, so 32 bytes. This covers one depth plane; callers multiply by the depth.
uint32_t MTLImageBytes(MTLVaderFormat format, uint32_t width, uint32_t height)
{
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(format);
    const uint32_t rows = std::max((height + info.blockHeight - 1) / info.blockHeight, info.minimumBlocks);
    return rows * MTLRowBytes(format, width);
}

// ---- descriptors ---------------------------------------------------------------------------

MTLTextureDescriptor* MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(MTLVaderFormat format, uint32_t width,
                                                                               uint32_t height, bool mipmapped)
{
    MTLTextureDescriptor* descriptor = new MTLTextureDescriptor();
    descriptor->vaderFormat = format;
    descriptor->width = width;
    descriptor->height = height;
    if (mipmapped)
    {
        // Counts the halvings of the larger side down to 1, plus the full size: 256x64 needs 8
        // halvings and gets 9 levels. newTextureWithDescriptor uses the same count as its upper
        // limit.
        uint32_t levels = 1;
        for (uint32_t size = std::max(width, height); size > 1; size >>= 1)
            ++levels;
        descriptor->mipmapLevelCount = levels;
    }
    return descriptor;
}

MTLTextureDescriptor* MTLTextureDescriptor::copy() const
{
    MTLTextureDescriptor* descriptor = new MTLTextureDescriptor();
    // Assigns through the settings base only, so the copy keeps its own reference count and label
    // instead of taking over those of the source.
    static_cast<MTLTextureSettings&>(*descriptor) = *this;
    return descriptor;
}

// Goes through MTLAssign rather than a plain store, because Dealloc later gives the attachment
// back with MTLClear. index is not checked here and must lie within colorAttachments.
void MTLRenderPassDescriptor::setColorTexture(int index, MTLTexture* texture)
{
    MTLAssign(colorAttachments[index].texture, texture);
}

void MTLRenderPassDescriptor::setColorResolveTexture(int index, MTLTexture* texture)
{
    MTLAssign(colorAttachments[index].resolveTexture, texture);
}

void MTLRenderPassDescriptor::setDepthTexture(MTLTexture* texture)
{
    MTLAssign(depthAttachment.texture, texture);
}

void MTLRenderPassDescriptor::setStencilTexture(MTLTexture* texture)
{
    MTLAssign(stencilAttachment.texture, texture);
}

// Runs at the last release, not in the destructor, so the attached textures are let go at once
// although the ended descriptor itself lingers.
void MTLRenderPassDescriptor::Dealloc()
{
    for (MTLRenderPassAttachment& attachment : colorAttachments)
    {
        MTLClear(attachment.texture);
        MTLClear(attachment.resolveTexture);
    }
    MTLClear(depthAttachment.texture);
    MTLClear(stencilAttachment.texture);
}

namespace
{
// Descriptors without fields the stand-in reads: the attachment records of the class table.
class MTLPlainDescriptor : public MTLObject
{
public:
    // name must outlive the object, because CheckAlive still prints it after the object has ended;
    // the static arrays below do.
    explicit MTLPlainDescriptor(const char* name) : MTLObject(name) {}
};

// Gives every class the same plain function signature, so the table below can hold a pointer to
// it.
template <class T>
MTLObject* NewOf()
{
    return new T();
}

template <const char* Name>
MTLObject* NewPlain()
{
    return new MTLPlainDescriptor(Name);
}

// Named arrays rather than literals, since a string literal cannot be a template argument and
// NewPlain takes the name as one.
constexpr char kPassAttachment[] = "MTLRenderPassAttachmentDescriptor";
constexpr char kPassColorAttachment[] = "MTLRenderPassColorAttachmentDescriptor";
constexpr char kPassDepthAttachment[] = "MTLRenderPassDepthAttachmentDescriptor";
constexpr char kPassStencilAttachment[] = "MTLRenderPassStencilAttachmentDescriptor";
constexpr char kVertexAttribute[] = "MTLVertexAttributeDescriptor";
constexpr char kVertexBufferLayout[] = "MTLVertexBufferLayoutDescriptor";

// The classes that classNamed can find. A class missing here is simply not found, with no
// validation error.
const MTLClass kMetalClasses[] = {
    {MTLDepthStencilDescriptor::kClassName, NewOf<MTLDepthStencilDescriptor>},
    {MTLStencilDescriptor::kClassName, NewOf<MTLStencilDescriptor>},
    {MTLRenderPipelineDescriptor::kClassName, NewOf<MTLRenderPipelineDescriptor>},
    {MTLRenderPipelineColorAttachmentDescriptor::kClassName, NewOf<MTLRenderPipelineColorAttachmentDescriptor>},
    {MTLRenderPassDescriptor::kClassName, NewOf<MTLRenderPassDescriptor>},
    {kPassAttachment, NewPlain<kPassAttachment>},
    {kPassColorAttachment, NewPlain<kPassColorAttachment>},
    {kPassDepthAttachment, NewPlain<kPassDepthAttachment>},
    {kPassStencilAttachment, NewPlain<kPassStencilAttachment>},
    {MTLSamplerDescriptor::kClassName, NewOf<MTLSamplerDescriptor>},
    {MTLVertexDescriptor::kClassName, NewOf<MTLVertexDescriptor>},
    {kVertexAttribute, NewPlain<kVertexAttribute>},
    {kVertexBufferLayout, NewPlain<kVertexBufferLayout>},
    {MTLTextureDescriptor::kClassName, NewOf<MTLTextureDescriptor>},
};
} // namespace

// Returns a pointer into the static table, so there is nothing to release and it stays valid after
// the bundle has ended. Names are compared by content, and case matters.
const MTLClass* MTLBundle::classNamed(const char* name) const
{
    if (!CheckAlive("classNamed:") || name == nullptr)
        return nullptr;
    for (const MTLClass& cls : kMetalClasses)
        if (std::strcmp(cls.name, name) == 0)
            return &cls;
    return nullptr;
}

// ---- resources -----------------------------------------------------------------------------

MTLTexture::MTLTexture(const MTLTextureSettings& desc) : MTLObject("MTLTexture"), m_Desc(desc)
{
    // One zeroed image for each slice and level. Depth planes of a 3D level lie one after another
    // inside the same image, which is why the size is multiplied by levelDepth.
    m_Images.resize(static_cast<size_t>(sliceCount()) * m_Desc.mipmapLevelCount);
    for (uint32_t slice = 0; slice < sliceCount(); ++slice)
        for (uint32_t level = 0; level < m_Desc.mipmapLevelCount; ++level)
            Storage(slice, level).assign(static_cast<size_t>(MTLImageBytes(m_Desc.vaderFormat, levelWidth(level),
                                                                           levelHeight(level))) *
                                             levelDepth(level),
                                         0);
}

void MTLTexture::Dealloc()
{
    // Swapping with an empty vector frees the memory, which clear() need not do. The ended texture
    // stays in the list of ended objects, so its pixels would otherwise linger with it.
    std::vector<std::vector<uint8_t>>().swap(m_Images);
}

// A cube has 6 faces per array element, so a cube with arrayLength 2 has 12 slices. An arrayLength
// of 0 counts as 1.
uint32_t MTLTexture::sliceCount() const
{
    return (m_Desc.textureType == MTLTextureTypeCube ? 6u : 1u) * std::max(m_Desc.arrayLength, 1u);
}

// Halves per level and never falls below 1: width 10 gives 5, 2, 1 and stays at 1. level must
// already be within the mip count, as CheckRegion ensures for its callers.
uint32_t MTLTexture::levelWidth(uint32_t level) const
{
    return std::max(m_Desc.width >> level, 1u);
}

uint32_t MTLTexture::levelHeight(uint32_t level) const
{
    return std::max(m_Desc.height >> level, 1u);
}

// Only 3D textures have depth; the layers of arrays and cubes are slices instead, so their levels
// have one plane.
uint32_t MTLTexture::levelDepth(uint32_t level) const
{
    return m_Desc.textureType == MTLTextureType3D ? std::max(m_Desc.depth >> level, 1u) : 1u;
}

std::vector<uint8_t>& MTLTexture::Storage(uint32_t slice, uint32_t level)
{
    // All levels of a slice lie together. In a cube with 3 levels, slice 2 level 1 is image 2 * 3
    // + 1 = 7.
    return m_Images[static_cast<size_t>(slice) * m_Desc.mipmapLevelCount + level];
}

bool MTLTexture::CheckRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const char* method) const
{
    // Must come first, since the level sizes used below only make sense for a level that exists.
    if (level >= m_Desc.mipmapLevelCount || slice >= sliceCount())
    {
        MetalValidationError("-[MTLTexture %s] level %u slice %u outside a texture of %u levels and %u slices",
                             method, level, slice, m_Desc.mipmapLevelCount, sliceCount());
        return false;
    }
    // Summed in 64 bits, because a large origin plus a size could wrap in 32 bits: 4294967295 + 2
    // would become 1 and pass the test.
    const uint64_t right = uint64_t(region.origin.x) + region.size.width;
    const uint64_t bottom = uint64_t(region.origin.y) + region.size.height;
    const uint64_t back = uint64_t(region.origin.z) + region.size.depth;
    if (region.size.width == 0 || region.size.height == 0 || region.size.depth == 0 || right > levelWidth(level) ||
        bottom > levelHeight(level) || back > levelDepth(level))
    {
        MetalValidationError("-[MTLTexture %s] region (%u, %u, %u) %ux%ux%u outside level %u of %ux%ux%u", method,
                             region.origin.x, region.origin.y, region.origin.z, region.size.width, region.size.height,
                             region.size.depth, level, levelWidth(level), levelHeight(level), levelDepth(level));
        return false;
    }
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(m_Desc.vaderFormat);
    // Only the origin has to sit on a block; a size that ends inside one is rounded up by RowsOf.
    if (region.origin.x % info.blockWidth != 0 || region.origin.y % info.blockHeight != 0)
    {
        MetalValidationError("-[MTLTexture %s] region origin not on a block of the compressed format", method);
        return false;
    }
    return true;
}

namespace
{
// Rows of blocks inside region and their bytes.
struct RegionRows
{
    uint32_t rows;
    uint32_t rowBytes;
    uint32_t firstRow;
    uint32_t firstByte;
};

// Expects a region that CheckRegion has accepted: the sums below then stay inside the level, and
// the origin divides evenly into blocks.
RegionRows RowsOf(MTLVaderFormat format, const MTLRegion& region, uint32_t levelWidth, uint32_t levelHeight)
{
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(format);
    RegionRows rows{};
    // A compressed region that reaches the level's edge covers the padded blocks too.
    const bool toRight = region.origin.x + region.size.width >= levelWidth;
    const bool toBottom = region.origin.y + region.size.height >= levelHeight;
    // At the edge the count comes from the whole row, so the minimum blocks are included. A full
    // PVRTC 4BPP level of width 4 has 16 / 8 - 0 = 2 blocks, where rounding the width would give
    // 1.
    const uint32_t blocksWide = toRight ? MTLRowBytes(format, levelWidth) / info.bytesPerBlock -
                                              region.origin.x / info.blockWidth
                                        : (region.size.width + info.blockWidth - 1) / info.blockWidth;
    // Dividing the image by its row gets back the number of block rows with the minimum applied,
    // without repeating that rule here.
    const uint32_t totalRows = MTLImageBytes(format, levelWidth, levelHeight) / MTLRowBytes(format, levelWidth);
    rows.rows = toBottom ? totalRows - region.origin.y / info.blockHeight
                         : (region.size.height + info.blockHeight - 1) / info.blockHeight;
    rows.rowBytes = blocksWide * info.bytesPerBlock;
    rows.firstRow = region.origin.y / info.blockHeight;
    // Divides before multiplying, to step in whole blocks: x = 8 in ETC2_RGB8 is block 2, byte 16.
    rows.firstByte = region.origin.x / info.blockWidth * info.bytesPerBlock;
    return rows;
}

// A range test on the enum values, so it holds only while the PVRTC formats, and no others, are
// numbered between these two.
bool IsPVRTC(MTLVaderFormat format)
{
    return format >= MTLVaderFormatPVRTC_RGB_2BPP && format <= MTLVaderFormatPVRTC_RGBA_4BPP_sRGB;
}
} // namespace

// All checks run before the lock and before the first byte is written, so a refused call leaves
// the texture and the counter unchanged.
void MTLTexture::replaceRegion(const MTLRegion& region, uint32_t level, uint32_t slice, const void* bytes,
                               uint32_t bytesPerRow, uint32_t bytesPerImage)
{
    if (!CheckAlive("replaceRegion:") || !CheckRegion(region, level, slice, "replaceRegion:"))
        return;
    if (m_Desc.sampleCount > 1)
    {
        MetalValidationError("-[MTLTexture replaceRegion:] on a multisample texture");
        return;
    }
    if (bytes == nullptr)
    {
        MetalValidationError("-[MTLTexture replaceRegion:] without bytes");
        return;
    }
    const RegionRows rows = RowsOf(m_Desc.vaderFormat, region, levelWidth(level), levelHeight(level));
    if (IsPVRTC(m_Desc.vaderFormat))
    {
        if (bytesPerRow != 0 || bytesPerImage != 0)
        {
            MetalValidationError("-[MTLTexture replaceRegion:] PVRTC takes 0 bytes per row and per image");
            return;
        }
        // PVRTC data has no row padding, so the source rows are taken as tightly packed.
        bytesPerRow = rows.rowBytes;
    }
    else if (bytesPerRow < rows.rowBytes)
    {
        MetalValidationError("-[MTLTexture replaceRegion:] %u bytes per row, %u needed", bytesPerRow, rows.rowBytes);
        return;
    }
    // 0 bytes per image means the planes follow each other directly: 8 rows at 32 bytes per row
    // put the next plane 256 bytes on.
    const uint32_t imageStride = bytesPerImage != 0 ? bytesPerImage : bytesPerRow * rows.rows;
    const uint32_t levelRowBytes = MTLRowBytes(m_Desc.vaderFormat, levelWidth(level));
    const uint32_t levelImageBytes = MTLImageBytes(m_Desc.vaderFormat, levelWidth(level), levelHeight(level));
    // getBytes takes the same mutex, so it never reads an image that is half replaced.
    std::lock_guard<std::mutex> lock(MetalWorkMutex());
    std::vector<uint8_t>& image = Storage(slice, level);
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    // Source and level have different strides, so rows are copied one by one and source padding is
    // skipped. For RGBA8 in a level 16 wide, a region at x = 4, y = 2 starts at byte 2 * 64 + 16 =
    // 144.
    for (uint32_t z = 0; z < region.size.depth; ++z)
        for (uint32_t row = 0; row < rows.rows; ++row)
            std::memcpy(image.data() + static_cast<size_t>(region.origin.z + z) * levelImageBytes +
                            static_cast<size_t>(rows.firstRow + row) * levelRowBytes + rows.firstByte,
                        source + static_cast<size_t>(z) * imageStride + static_cast<size_t>(row) * bytesPerRow,
                        rows.rowBytes);
    gCounters.replaceRegions.fetch_add(1);
}

// Unlike replaceRegion, this makes no exception for PVRTC: the caller must give a real row stride,
// and 0 is refused as too small.
void MTLTexture::getBytes(void* bytes, uint32_t bytesPerRow, const MTLRegion& region, uint32_t level) const
{
    if (!CheckAlive("getBytes:") || !CheckRegion(region, level, 0, "getBytes:"))
        return;
    if (m_Desc.sampleCount > 1)
    {
        MetalValidationError("-[MTLTexture getBytes:] on a multisample texture");
        return;
    }
    // Textures made by CAMetalLayer carry the layer's own framebufferOnly setting, so a drawable
    // can be read back only if the layer has it off.
    if (m_Desc.framebufferOnly)
    {
        MetalValidationError("-[MTLTexture getBytes:] on a framebuffer-only texture");
        return;
    }
    const RegionRows rows = RowsOf(m_Desc.vaderFormat, region, levelWidth(level), levelHeight(level));
    if (bytesPerRow < rows.rowBytes)
    {
        MetalValidationError("-[MTLTexture getBytes:] %u bytes per row, %u needed", bytesPerRow, rows.rowBytes);
        return;
    }
    const uint32_t levelRowBytes = MTLRowBytes(m_Desc.vaderFormat, levelWidth(level));
    std::lock_guard<std::mutex> lock(MetalWorkMutex());
    // The first images belong to slice 0, so the level alone is the index; CheckRegion was asked
    // about slice 0 for the same reason.
    const std::vector<uint8_t>& image = m_Images[level];
    for (uint32_t row = 0; row < rows.rows; ++row)
        std::memcpy(static_cast<uint8_t*>(bytes) + static_cast<size_t>(row) * bytesPerRow,
                    image.data() + static_cast<size_t>(rows.firstRow + row) * levelRowBytes + rows.firstByte,
                    rows.rowBytes);
}

// ---- the device ----------------------------------------------------------------------------

MTLDevice::MTLDevice() : MTLObject("MTLDevice", false), m_Name("Metal stand-in (CPU)") {}

void MTLDevice::Dealloc()
{
    // Reported before the summary line is built, so the error for unreleased objects is part of
    // the total printed there.
    const int live = GetMetalLiveObjectCount();
    if (live > 0)
        MetalValidationError("%d objects of the device were never released", live);
    char line[128];
    std::snprintf(line, sizeof(line), "Metal stand-in: %d draws, %d validation errors\n", gCounters.draws.load(),
                  gCounters.validationErrors.load());
    Log(line);
}

MTLCommandQueue* MTLDevice::newCommandQueue()
{
    return CheckAlive("newCommandQueue") ? new MTLCommandQueue() : nullptr;
}

// A null or ended descriptor, an unknown format or bad settings give null; a null descriptor does
// so without a validation error. The MTLTexture constructor does no checks of its own and relies
// on these.
MTLTexture* MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor* descriptor)
{
    if (!CheckAlive("newTextureWithDescriptor:") || descriptor == nullptr ||
        !descriptor->CheckAlive("newTextureWithDescriptor:"))
        return nullptr;
    const MTLTextureSettings& desc = *descriptor;
    const MTLVaderFormatInfo info = GetMTLVaderFormatInfo(desc.vaderFormat);
    if (!info.valid)
    {
        MetalValidationError("-[MTLDevice newTextureWithDescriptor:] invalid vader format %u", desc.vaderFormat);
        return nullptr;
    }
    if (desc.width == 0 || desc.height == 0 || desc.depth == 0 || desc.mipmapLevelCount == 0 ||
        desc.width > 16384 || desc.height > 16384)
    {
        MetalValidationError("-[MTLDevice newTextureWithDescriptor:] size %ux%ux%u with %u levels", desc.width,
                             desc.height, desc.depth, desc.mipmapLevelCount);
        return nullptr;
    }
    // Depth counts only for 3D textures: 16x16x64 allows 7 levels as 3D but 5 as 2D.
    uint32_t maxLevels = 1;
    for (uint32_t size = std::max({desc.width, desc.height, desc.textureType == MTLTextureType3D ? desc.depth : 1u});
         size > 1; size >>= 1)
        ++maxLevels;
    const bool multisample = desc.textureType == MTLTextureType2DMultisample;
    // The multisample type and a sample count above 1 must go together. A count of 0 would pass
    // that comparison for the other types, so it has a test of its own. Multisample textures also
    // have a single level and no compressed format, and cube faces must be square.
    if (desc.mipmapLevelCount > maxLevels || (multisample != (desc.sampleCount > 1)) ||
        (multisample && desc.mipmapLevelCount != 1) || desc.sampleCount == 0 || desc.sampleCount > 4 ||
        (info.compressed && multisample) || (desc.textureType == MTLTextureTypeCube && desc.width != desc.height))
    {
        MetalValidationError("-[MTLDevice newTextureWithDescriptor:] type %u with %u levels and %u samples",
                             desc.textureType, desc.mipmapLevelCount, desc.sampleCount);
        return nullptr;
    }
    return new MTLTexture(desc);
}

MTLSamplerState* MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor* descriptor)
{
    if (!CheckAlive("newSamplerStateWithDescriptor:") || descriptor == nullptr ||
        !descriptor->CheckAlive("newSamplerStateWithDescriptor:"))
        return nullptr;
    if (descriptor->maxAnisotropy < 1 || descriptor->maxAnisotropy > 16)
    {
        MetalValidationError("-[MTLDevice newSamplerStateWithDescriptor:] maxAnisotropy %u",
                             descriptor->maxAnisotropy);
        return nullptr;
    }
    MTLSamplerState* sampler = new MTLSamplerState(*descriptor);
    sampler->setLabel(descriptor->label());
    return sampler;
}

MTLBuffer* MTLDevice::newBufferWithLength(size_t length)
{
    if (!CheckAlive("newBufferWithLength:"))
        return nullptr;
    if (length == 0)
    {
        MetalValidationError("-[MTLDevice newBufferWithLength:] length 0");
        return nullptr;
    }
    return new MTLBuffer(length);
}

// Leaves the checks to newBufferWithLength, so length 0 is reported there and gives null. With
// null bytes the buffer is still made and nothing is copied.
MTLBuffer* MTLDevice::newBufferWithBytes(const void* bytes, size_t length)
{
    MTLBuffer* buffer = newBufferWithLength(length);
    if (buffer != nullptr && bytes != nullptr)
        std::memcpy(buffer->contents(), bytes, length);
    return buffer;
}

// ---- the layer -----------------------------------------------------------------------------

CAMetalDrawable::CAMetalDrawable(MTLTexture* texture, CAMetalLayer& layer, int index)
    : MTLObject("CAMetalDrawable"), m_Texture(texture), m_Layer(&layer), m_Index(index)
{
    // The drawable holds its own references, so its texture survives setDrawableSize dropping the
    // layer's, and the layer outlives its drawables.
    m_Texture->retain();
    m_Layer->retain();
    m_Layer->m_InUse[m_Index].store(true);
}

void CAMetalDrawable::Dealloc()
{
    // The slot is freed while m_Layer is still held; after MTLClear the layer may have ended and
    // the pointer can no longer be used.
    m_Layer->m_InUse[m_Index].store(false);
    MTLClear(m_Texture);
    MTLClear(m_Layer);
}

// An unchanged size keeps the textures. Otherwise they are dropped, and nextDrawable makes new
// ones at the new size when their turn comes. m_InUse is left alone, so a slot held by an older
// drawable stays taken until that drawable ends.
void CAMetalLayer::setDrawableSize(uint32_t width, uint32_t height)
{
    if (width == m_Width && height == m_Height)
        return;
    m_Width = width;
    m_Height = height;
    for (MTLTexture*& texture : m_Textures)
        MTLClear(texture);
}

CAMetalDrawable* CAMetalLayer::nextDrawable()
{
    if (!CheckAlive("nextDrawable") || m_Device == nullptr || m_Width == 0 || m_Height == 0)
        return nullptr;
    // Drawables come in turn; a texture still held by an earlier drawable is passed over.
    for (int tries = 0; tries < 3; ++tries)
    {
        const int index = m_Next;
        // A reference to the slot, so a texture made below stays in the layer and is used again on
        // later turns.
        MTLTexture*& texture = m_Textures[index];
        // Moves on before the test, so a busy slot is not tried twice in one call. With m_Next at
        // 2 and slot 2 held, slot 0 is next.
        m_Next = (m_Next + 1) % 3;
        if (m_InUse[index].load())
            continue;
        if (texture == nullptr)
        {
            MTLRef<MTLTextureDescriptor> desc =
                MTLRef<MTLTextureDescriptor>::Adopt(MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(
                    m_Format, m_Width, m_Height, false));
            desc->framebufferOnly = m_FramebufferOnly;
            texture = m_Device->newTextureWithDescriptor(desc.get());
            // The slot stays empty, so a later turn tries to create its texture again.
            if (texture == nullptr)
                return nullptr;
            texture->setLabel("CAMetalLayerDrawable");
        }
        return new CAMetalDrawable(texture, *this, index);
    }
    // All three textures are held. The call returns null at once rather than waiting, so callers
    // must be ready for a frame without a drawable.
    return nullptr;
}

// The lock covers only the read of the pointer, and no reference is added; a caller that keeps the
// texture must retain it, since the next Presented replaces it.
MTLTexture* CAMetalLayer::lastPresentedTexture() const
{
    std::lock_guard<std::mutex> lock(m_PresentMutex);
    return m_LastPresented;
}

void CAMetalLayer::Presented(MTLTexture* texture)
{
    {
        std::lock_guard<std::mutex> lock(m_PresentMutex);
        MTLAssign(m_LastPresented, texture);
    }
    // Raised after the texture is stored, so whoever sees the new count also finds this texture or
    // a later one.
    m_PresentedCount.fetch_add(1);
}

// The device goes last: if this is its final reference, its Dealloc counts live objects and would
// report textures the layer still held.
void CAMetalLayer::Dealloc()
{
    for (MTLTexture*& texture : m_Textures)
        MTLClear(texture);
    MTLClear(m_LastPresented);
    MTLClear(m_Device);
}

// ---- the framework -------------------------------------------------------------------------

void SetMetalFrameworkAvailable(bool available)
{
    gFrameworkAvailable.store(available);
}

bool IsMetalFrameworkAvailable()
{
    return gFrameworkAvailable.load();
}

MTLBundle* LoadMetalFrameworkBundle(const char* path)
{
    if (!IsMetalFrameworkAvailable() || path == nullptr)
        return nullptr;
    // Only these two exact paths are accepted, and either one gives a bundle with the same class
    // table.
    const std::string name(path);
    if (name != "/System/Library/Frameworks/Metal.framework" &&
        name != "/System/Library/Frameworks/QuartzCore.framework")
        return nullptr;
    return new MTLBundle();
}

MTLDevice* MTLCreateSystemDefaultDevice()
{
    return IsMetalFrameworkAvailable() ? new MTLDevice() : nullptr;
}
