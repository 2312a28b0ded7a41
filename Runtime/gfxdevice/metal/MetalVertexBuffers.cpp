/*
 * Draws geometry on Metal from static buffers (MetalVBO) and from per-frame ring memory
 * (DynamicMetalVBO), and caches the vertex descriptors both need. A draw opens the render pass,
 * binds its vertex buffers, gets a descriptor for the channel layout, lets PrepareDrawMetal set
 * the remaining state and then encodes. Transient data goes into rings picked by frame number
 * modulo three: space is reserved, written at ring.used, and claimed by advancing used. The index
 * rings are shared by the static buffers, while the dynamic buffer owns its own. SetIndexRingFrame
 * and SetFrame must run as frames advance, or new data would land in memory the GPU still reads.
 */
#include "Runtime/gfxdevice/metal/MetalVertexBuffers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"

namespace
{
// Must stay a power of two, because RoundUp builds its mask from it.
constexpr uint64_t kRingAlignment = 64;
// At two bytes each this is 128000 bytes, so the largest request fits the 131072-byte buffer
// AllocateIndexSpace starts a ring with.
constexpr int kMaxCustomIndices = 64000;
// The immediate vertex: position 12 bytes, normal 12, colour 4, then four texture coordinates of
// 12 each, 12 + 12 + 4 + 48 = 76. The offsets in GetImmediateVertexDescriptorMetal depend on this
// packing.
constexpr int kImmediateStride = 76;

// One ring per frame slot, used for quad ranges turned into triangles and for indices handed in
// with a draw.
MetalRingBuffer gIndexRings[3];
MetalRingBuffer* gCurrentIndexRing = &gIndexRings[0];

// Gives 128 for 100, and leaves 128 and 0 as they are.
uint64_t RoundUp(uint64_t value)
{
    return (value + kRingAlignment - 1) & ~(kRingAlignment - 1);
}


// Null when no pass is open, so callers test it before encoding.
MTLRenderCommandEncoder* Encoder()
{
    return GetMetalDeviceState().encoder;
}

// Adds one draw call to the live frame statistics; without a real Metal device nothing is counted.
void CountDraw(int primitives, uint32_t vertices)
{
    if (GfxDeviceMetal* device = GetRealGfxDeviceMetal())
    {
        GfxDeviceStats& stats = device->GetLiveFrameStats();
        ++stats.drawCalls;
        stats.triangles += primitives;
        stats.trianglesSent += primitives;
        stats.vertices += static_cast<int32_t>(vertices);
    }
}

// Metal has no quad primitive. Quads fall into the default, which DrawVBO relies on once it has
// rewritten their indices as triangles.
MTLPrimitiveType PrimitiveOf(PrimitiveTopology topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines: return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip: return MTLPrimitiveTypeLineStrip;
    case kPrimitivePoints: return MTLPrimitiveTypePoint;
    default: return MTLPrimitiveTypeTriangle;
    }
}

// Maps a channel's format number and dimension to a Metal vertex format: 0 is float, 1 half, 2
// four normalised bytes whatever the dimension, 3 unnormalised bytes. Combinations without a match
// give Invalid, such as a half of dimension 1 or a float of dimension 0, which is the first table
// element.
uint32_t VertexFormatOf(const ChannelInfo& channel)
{
    switch (channel.format)
    {
    case 0:
    {
        static const uint32_t kFloats[] = {MTLVertexFormatInvalid, MTLVertexFormatFloat, MTLVertexFormatFloat2,
                                           MTLVertexFormatFloat3, MTLVertexFormatFloat4};
        return channel.dimension <= 4 ? kFloats[channel.dimension] : MTLVertexFormatInvalid;
    }
    case 1:
        return channel.dimension == 2   ? MTLVertexFormatHalf2
               : channel.dimension == 3 ? MTLVertexFormatHalf3
               : channel.dimension == 4 ? MTLVertexFormatHalf4
                                        : MTLVertexFormatInvalid;
    case 2: return MTLVertexFormatUChar4Normalized;
    case 3:
        return channel.dimension == 2   ? MTLVertexFormatUChar2
               : channel.dimension == 3 ? MTLVertexFormatUChar3
               : channel.dimension == 4 ? MTLVertexFormatUChar4
                                        : MTLVertexFormatInvalid;
    default: return MTLVertexFormatInvalid;
    }
}

MTLVertexDescriptor* NewVertexDescriptor()
{
    return MTLNewInstance<MTLVertexDescriptor>(GetMetalDeviceState().classes[kMetalClassVertexDescriptor]);
}

// One 16-byte value serves every vertex: the constant step function does not advance through the
// buffer, and Metal requires a step rate of 0 with it.
void SetDefaultLayout(MTLVertexDescriptor& descriptor)
{
    MTLVertexLayoutSettings& layout = descriptor.layouts[kMetalDefaultAttributeBufferIndex];
    layout.stride = 16;
    layout.stepFunction = MTLVertexStepFunctionConstant;
    layout.stepRate = 0;
}
} // namespace

// ---- shared buffer operations --------------------------------------------------------------

MTLBuffer* MetalNewBuffer(const void* bytes, size_t length)
{
    MTLDevice* device = GetMetalDeviceState().device;
    if (device == nullptr || length == 0)
        return nullptr;
    return bytes != nullptr ? device->newBufferWithBytes(bytes, length) : device->newBufferWithLength(length);
}

// The buffer must not be null, and its storage must be visible to the CPU.
uint8_t* MetalBufferContents(MTLBuffer* buffer, size_t offset)
{
    return static_cast<uint8_t*>(buffer->contents()) + offset;
}

// Writes in place when the length is unchanged, otherwise makes a new buffer. With null bytes and
// an equal length the old contents stay. A length of 0 ends with a null result and an outLength of
// 0.
MTLBuffer* MetalUpdateBuffer(MTLBuffer* existing, bool forceNew, const void* bytes, size_t length, size_t* outLength)
{
    MTLBuffer* result = existing;
    if (existing != nullptr && !forceNew && existing->length() == length)
    {
        if (bytes != nullptr)
            std::memcpy(existing->contents(), bytes, length);
    }
    else
    {
        // This drops the caller's reference but clears just the local pointer, so the caller must
        // overwrite its own pointer with the result.
        MTLClear(existing);
        result = MetalNewBuffer(bytes, length);
    }
    if (outLength != nullptr)
        *outLength = result != nullptr ? result->length() : 0;
    return result;
}

// Makes sure length bytes fit at ring.used without claiming them; the caller advances used after
// writing. With used at 128 and a length of 100, needed is 256. If the ring is smaller, a new
// 256-byte buffer replaces it and used returns to 0, so read ring.buffer and ring.used after this
// call, not before. After a failed allocation the buffer is null and the size 0, and the next call
// tries again.
void ReserveRingSpace(MetalRingBuffer& ring, size_t length)
{
    const uint64_t needed = RoundUp(ring.used + length);
    if (needed <= ring.size && ring.buffer != nullptr)
        return;
    MTLClear(ring.buffer);
    ring.buffer = MetalNewBuffer(nullptr, static_cast<size_t>(needed));
    ring.size = ring.buffer != nullptr ? needed : 0;
    ring.used = 0;
}

namespace
{
// Setting the size to 0 keeps the old buffer for now, but makes the next ReserveRingSpace with a
// nonzero length release and replace it. If the slot's last frame has completed, the same buffer
// is written again from its start.
void StartRingFrame(MetalRingBuffer& ring, int frame)
{
    // The GPU may still read a slot whose frame has not completed: its next use takes a new buffer.
    if (ring.frame > GetMetalDeviceState().completedFrame.load())
        ring.size = 0;
    ring.frame = frame;
    ring.used = 0;
}
} // namespace

void SetIndexRingFrame(int frame)
{
    // The second modulo keeps the slot in 0 to 2 for negative frames: -1 % 3 is -1, plus 3 gives
    // slot 2.
    MetalRingBuffer& ring = gIndexRings[((frame % 3) + 3) % 3];
    StartRingFrame(ring, frame);
    gCurrentIndexRing = &ring;
}

MetalRingBuffer& CurrentIndexRing()
{
    return *gCurrentIndexRing;
}

// Returns where to write the indices in the current ring, or null if there is no buffer. The count
// is clamped, so 70000 indices yield 64000 and outBytes says 128000; callers must take their sizes
// from outBytes and not from the count they asked for. Nothing is claimed here: the caller adds to
// ring.used once its draw is encoded, and until then another call returns the same space.
uint8_t* AllocateIndexSpace(int indexCount, int* outBytes)
{
    const int bytes = std::min(std::max(indexCount, 0), kMaxCustomIndices) * 2;
    MetalRingBuffer& ring = *gCurrentIndexRing;
    if (ring.buffer == nullptr)
    {
        ring.buffer = MetalNewBuffer(nullptr, std::max<size_t>(static_cast<size_t>(bytes), 131072));
        ring.size = ring.buffer != nullptr ? ring.buffer->length() : 0;
        ring.used = 0;
    }
    ReserveRingSpace(ring, static_cast<size_t>(bytes));
    if (outBytes != nullptr)
        *outBytes = bytes;
    return ring.buffer != nullptr ? MetalBufferContents(ring.buffer, ring.used) : nullptr;
}

// Also resets each ring's frame, size and used offset, and points the current ring back at slot 0,
// so the rings can be filled again afterwards.
void ReleaseIndexRings()
{
    for (MetalRingBuffer& ring : gIndexRings)
    {
        MTLClear(ring.buffer);
        ring = MetalRingBuffer();
    }
    gCurrentIndexRing = &gIndexRings[0];
}

// ---- the device's binding and descriptor caches --------------------------------------------

void GfxDeviceMetal::SetVertexBufferCached(MTLBuffer* buffer, uint32_t offset, int stream)
{
    MTLRenderCommandEncoder* encoder = Encoder();
    if (encoder == nullptr || stream < 0 || stream >= kMaxVertexStreams)
        return;
    if (m_BoundVertexBuffers[stream] == buffer && m_BoundVertexOffsets[stream] == static_cast<int64_t>(offset))
        return;
    // Stream n sits at buffer index n + 1, the same shift GetVertexDescriptorMetal applies to
    // bufferIndex and layouts; the two must change together.
    encoder->setVertexBuffer(buffer, offset, static_cast<uint32_t>(stream + 1));
    m_BoundVertexBuffers[stream] = buffer;
    m_BoundVertexOffsets[stream] = offset;
}

void GfxDeviceMetal::BindDefaultAttributeBuffer()
{
    if (MTLRenderCommandEncoder* encoder = Encoder())
        encoder->setVertexBuffer(m_DefaultAttributeBuffer, 0, kMetalDefaultAttributeBufferIndex);
}

// Finds or builds the descriptor for a channel layout, first against the last one used, then in
// the map. Strides hold one byte per stream: 0x100C means 12 for stream 0 and 16 for stream 1. The
// result points into m_VertexLayouts and is also kept in m_LastVertexLayout, so the map must not
// move its elements when others are added, and clearing it must clear m_LastVertexLayout too. Null
// means the descriptor could not be made.
const VertexDescriptorEntry* GfxDeviceMetal::GetVertexDescriptorMetal(const ChannelBindings& channels,
                                                                      const ChannelInfo channelDescs[kShaderChannelCount],
                                                                      uint32_t strides)
{
    VertexLayoutKey key;
    // Keys are compared as raw bytes, so padding has to be zero, or equal layouts would look
    // different. The copies into m_LastVertexLayoutKey use memcpy to carry the padding along.
    std::memset(static_cast<void*>(&key), 0, sizeof(key));
    key.strides = strides;
    key.targetMask = channels.targetMask;
    key.sourceMask = channels.sourceMask;
    std::memcpy(key.sourceForTarget, channels.sourceForTarget, sizeof(key.sourceForTarget));
    std::memcpy(key.channels, channelDescs, sizeof(key.channels));
    // The texture-generation masks change which source a texture unit reads, so the same channels
    // can need different descriptors.
    key.texGenPositionMask = m_TexGenPositionMask;
    key.texGenNormalMask = m_TexGenNormalMask;
    if (m_LastVertexLayout != nullptr && SameMetalKeyBytes(key, m_LastVertexLayoutKey))
        return m_LastVertexLayout;
    const auto found = m_VertexLayouts.find(key);
    if (found != m_VertexLayouts.end())
    {
        std::memcpy(static_cast<void*>(&m_LastVertexLayoutKey), &key, sizeof(key));
        m_LastVertexLayout = &found->second;
        return &found->second;
    }

    VertexDescriptorEntry entry;
    entry.descriptor = NewVertexDescriptor();
    if (entry.descriptor == nullptr)
        return nullptr;
    // Stream 4, offset 0, four floats. Its buffer index comes out as 5, which has to equal
    // kMetalDefaultAttributeBufferIndex, and 4 has to equal kMaxVertexStreams, for the default
    // layout set at the end to apply to it.
    const ChannelInfo defaultChannel{4, 0, 0, 4};
    bool streamUsed[kMaxVertexStreams + 1] = {};
    // Mask 0x1FFE covers targets 1 to 12. If one of them is mapped, just that range is walked;
    // otherwise targets 13 to 28 are.
    const bool standard = (channels.targetMask & 0x1FFEu) != 0;
    const int firstTarget = standard ? 1 : 13;
    const int lastTarget = standard ? 12 : 28;
    int attribute = 0;
    for (int target = firstTarget; target <= lastTarget; ++target)
    {
        int source = channels.sourceForTarget[target];
        const bool mapped = (channels.targetMask & (1u << target)) != 0;
        bool process = mapped;
        // Targets from 5 up are texture units 0 and on. A unit that generates its coordinates from
        // position or normal reads that channel instead, and gets an attribute even when the
        // target itself is not mapped.
        if (standard && target >= 5)
        {
            const int unit = target - 5;
            if (IsPositionRequiredForTexGenUnit(unit))
            {
                source = kShaderChannelVertex;
                process = true;
            }
            else if (IsNormalRequiredForTexGenUnit(unit))
            {
                source = kShaderChannelNormal;
                process = true;
            }
        }
        if (!process)
            continue;
        // A target whose source is out of range or has no data still gets an attribute, fed from
        // the default buffer, since the vertex function expects an input there.
        const bool useDefault =
            source < 0 || source >= kShaderChannelCount || channelDescs[source].dimension == 0;
        const ChannelInfo& channel = useDefault ? defaultChannel : channelDescs[source];
        entry.usesDefaultBuffer = entry.usesDefaultBuffer || useDefault;
        // The standard range packs attributes in target order, so targets 1, 3 and 5 become 0, 1
        // and 2. The other range keeps its gaps: targets 13 and 15 become 0 and 2.
        const int index = standard ? attribute++ : target - 13;
        if (index >= kMTLMaxVertexAttributes)
            continue;
        MTLVertexAttributeSettings& out = entry.descriptor->attributes[index];
        out.format = VertexFormatOf(channel);
        out.offset = channel.offset;
        out.bufferIndex = static_cast<uint32_t>(channel.stream) + 1;
        if (channel.stream <= kMaxVertexStreams)
            streamUsed[channel.stream] = true;
    }
    // Only streams that some attribute reads and that have a stride get a per-vertex layout.
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const uint32_t stride = (strides >> (8 * stream)) & 0xFFu;
        if (!streamUsed[stream] || stride == 0)
            continue;
        MTLVertexLayoutSettings& layout = entry.descriptor->layouts[stream + 1];
        layout.stride = stride;
        layout.stepFunction = MTLVertexStepFunctionPerVertex;
        layout.stepRate = 1;
    }
    if (streamUsed[kMaxVertexStreams])
        SetDefaultLayout(*entry.descriptor);
    std::memcpy(static_cast<void*>(&m_LastVertexLayoutKey), &key, sizeof(key));
    m_LastVertexLayout = &m_VertexLayouts.emplace(key, entry).first->second;
    return m_LastVertexLayout;
}

// Describes vertices with the masked channels packed tightly in channel order in stream 0.
// GetChunk adds up the same default sizes for its stride, so the two must agree. The total is
// passed as the strides value, where stream 0 is the low byte, so it has to stay below 256.
const VertexDescriptorEntry* GfxDeviceMetal::GetChannelMaskVertexDescriptorMetal(const ChannelBindings& channels,
                                                                                 uint32_t channelMask)
{
    ChannelInfo descs[kShaderChannelCount] = {};
    uint32_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        descs[channel] = ChannelInfo{0, static_cast<uint8_t>(offset), static_cast<uint8_t>(GetDefaultChannelFormat(channel)),
                                     static_cast<uint8_t>(GetDefaultChannelDimension(channel))};
        offset += static_cast<uint32_t>(GetDefaultChannelByteSize(channel));
    }
    return GetVertexDescriptorMetal(channels, descs, offset);
}

// Builds the descriptor for DrawCustomMetal's fixed 76-byte vertex. Attributes are numbered in the
// order they are added (position, normal, colour, texture coordinates, tangent), and absent ones
// leave no gap. With position, colour and one texture coordinate the indices are 0, 1 and 2, so
// reordering the calls would change what each index means.
const VertexDescriptorEntry* GfxDeviceMetal::GetImmediateVertexDescriptorMetal(int texCoordCount, uint32_t sourceMask)
{
    const ImmediateLayoutKey key{texCoordCount, sourceMask, m_TexGenPositionMask, m_TexGenNormalMask};
    const auto found = m_ImmediateLayouts.find(key);
    if (found != m_ImmediateLayouts.end())
        return &found->second;
    VertexDescriptorEntry entry;
    entry.descriptor = NewVertexDescriptor();
    if (entry.descriptor == nullptr)
        return nullptr;
    MTLVertexDescriptor& descriptor = *entry.descriptor;
    uint32_t attribute = 0;
    const auto add = [&](uint32_t format, uint32_t offset, uint32_t bufferIndex)
    {
        if (attribute < kMTLMaxVertexAttributes)
            descriptor.attributes[attribute] = MTLVertexAttributeSettings{format, offset, bufferIndex};
        ++attribute;
    };
    if ((sourceMask & (1u << kShaderChannelVertex)) != 0)
        add(MTLVertexFormatFloat3, 0, 1);
    if ((sourceMask & (1u << kShaderChannelNormal)) != 0)
        add(MTLVertexFormatFloat3, 12, 1);
    if ((sourceMask & (1u << kShaderChannelColor)) != 0)
        add(MTLVertexFormatUChar4Normalized, 24, 1);
    // Generated coordinates read the position at 0 or the normal at 12, position winning if both
    // bits are set. Otherwise unit 0 reads offset 28, unit 1 reads 40, unit 2 reads 52 and unit 3
    // reads 64.
    const auto texCoord = [&](int unit)
    {
        const uint32_t bit = 1u << unit;
        const uint32_t offset = (m_TexGenPositionMask & bit) != 0   ? 0
                                : (m_TexGenNormalMask & bit) != 0 ? 12
                                                                  : 28 + 12 * static_cast<uint32_t>(unit);
        add(MTLVertexFormatFloat3, offset, 1);
    };
    // Without an explicit count, units 0 and 1 are added if the source mask names them or they
    // generate their coordinates. A positive count adds that many units, four at most, whatever
    // the mask says.
    if (texCoordCount < 1)
    {
        for (int unit = 0; unit < 2; ++unit)
            if ((sourceMask & (1u << (kShaderChannelTexCoord0 + unit))) != 0 ||
                ((m_TexGenPositionMask | m_TexGenNormalMask) & (1u << unit)) != 0)
                texCoord(unit);
    }
    else
        for (int unit = 0; unit < texCoordCount && unit < 4; ++unit)
            texCoord(unit);
    descriptor.layouts[1] = MTLVertexLayoutSettings{kImmediateStride, MTLVertexStepFunctionPerVertex, 1};
    // The immediate vertex has no room for a tangent, so the constant default buffer supplies it.
    if ((sourceMask & (1u << kShaderChannelTangent)) != 0)
    {
        add(MTLVertexFormatFloat4, 0, kMetalDefaultAttributeBufferIndex);
        SetDefaultLayout(descriptor);
        entry.usesDefaultBuffer = true;
    }
    return &m_ImmediateLayouts.emplace(key, entry).first->second;
}

// ---- static buffers ------------------------------------------------------------------------

MetalVBO::~MetalVBO()
{
    for (MTLBuffer*& buffer : m_VertexBuffers)
        MTLClear(buffer);
    MTLClear(m_IndexBuffer);
}

// Gives each stream with data its own buffer and packs the strides one byte per stream: 24 and 8
// become 0x0818. Strides must therefore fit in 8 bits. A stream without stride, vertices or source
// data loses its buffer and leaves 0 in its byte, which keeps it out of the descriptor's layouts.
void MetalVBO::UpdateVertexData(const VertexBufferData& data)
{
    m_Strides = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        m_Streams[stream] = data.streams[stream];
        streams[stream] = data.streams[stream];
        const size_t length = static_cast<size_t>(data.streams[stream].stride) * static_cast<size_t>(data.vertexCount);
        if (length != 0 && data.buffer != nullptr)
        {
            m_VertexBuffers[stream] = MetalUpdateBuffer(m_VertexBuffers[stream], false,
                                                        data.buffer + data.streams[stream].offset, length, nullptr);
            m_Strides |= static_cast<uint32_t>(data.streams[stream].stride) << (8 * stream);
        }
        else
            MTLClear(m_VertexBuffers[stream]);
    }
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));
    m_VertexCount = data.vertexCount;
}

// Indices are 16 bits wide. The stored size is the length of the buffer really made, so a failed
// allocation leaves 0 and DrawVBO returns early.
void MetalVBO::UpdateIndexData(const IndexBufferData& data)
{
    if (data.indices == nullptr || data.count == 0)
    {
        MTLClear(m_IndexBuffer);
        m_IndexBufferSize = 0;
        return;
    }
    size_t length = 0;
    m_IndexBuffer = MetalUpdateBuffer(m_IndexBuffer, false, data.indices, static_cast<size_t>(data.count) * 2, &length);
    m_IndexBufferSize = length;
}

// Shared by both draw paths. A null descriptor entry is handed on to PrepareDrawMetal, whose
// result decides whether the caller may encode. The default buffer is bound just for layouts that
// read from it.
bool MetalVBO::PrepareVBODrawMetal(GfxDeviceMetal& device, const ChannelBindings& channels)
{
    // The pass opens first: bindings need its encoder.
    EnsureRenderPassMetal();
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_VertexBuffers[stream] != nullptr)
            device.SetVertexBufferCached(m_VertexBuffers[stream], 0, stream);
    const VertexDescriptorEntry* entry = device.GetVertexDescriptorMetal(channels, m_Channels, m_Strides);
    if (entry != nullptr && entry->usesDefaultBuffer)
        device.BindDefaultAttributeBuffer();
    return device.PrepareDrawMetal(entry, channels);
}

void MetalVBO::DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       PrimitiveTopology topology, uint32_t, uint32_t vertexCount)
{
    if (m_IndexBufferSize == 0)
        return;
    if (m_VertexBuffers[0] == nullptr || m_IndexBuffer == nullptr)
    {
        PrintConsole("metal: VB or IB is null\n");
        return;
    }
    // A range past the index buffer would have the GPU read indices nobody gave (a quad range
    // would be read past it on the CPU): such a draw is refused before any state is sent.
    if (uint64_t{firstIndexByte} + uint64_t{indexCount} * 2 > m_IndexBufferSize)
    {
        LogError(FormatString("Vertex buffer draw of %u indices from byte %u runs past its %u indices", indexCount,
                              firstIndexByte, static_cast<uint32_t>(m_IndexBufferSize / 2)));
        return;
    }
    GfxDeviceMetal* device = GetRealGfxDeviceMetal();
    if (device == nullptr || !PrepareVBODrawMetal(*device, channels))
        return;
    MTLBuffer* indexBuffer = m_IndexBuffer;
    uint32_t offset = firstIndexByte;
    uint32_t count = indexCount;
    // Each quad becomes two triangles in the shared index ring: 8 indices are 2 quads, so 12 new
    // indices in 24 bytes. The ring's buffer and offset are read after AllocateIndexSpace, which
    // may have replaced the buffer.
    if (topology == kPrimitiveQuads)
    {
        const uint32_t quads = indexCount / 4;
        int reserved = 0;
        uint8_t* out = AllocateIndexSpace(static_cast<int>(quads * 6), &reserved);
        MetalRingBuffer& ring = CurrentIndexRing();
        if (out == nullptr)
            return;
        QuadsToTriangleIndices(reinterpret_cast<uint16_t*>(out), static_cast<uint32_t>(reserved),
                               reinterpret_cast<const uint16_t*>(MetalBufferContents(m_IndexBuffer, firstIndexByte)),
                               quads);
        indexBuffer = ring.buffer;
        offset = static_cast<uint32_t>(ring.used);
        // Taken from the reserved bytes, so the clamp in AllocateIndexSpace also limits the draw.
        count = static_cast<uint32_t>(reserved) / 2;
        ring.used += static_cast<uint64_t>(reserved);
    }
    if (MTLRenderCommandEncoder* encoder = Encoder())
        encoder->drawIndexedPrimitives(PrimitiveOf(topology), count, MTLIndexTypeUInt16, indexBuffer, offset);
    CountDraw(GetPrimitiveCount(static_cast<int32_t>(indexCount), topology), vertexCount);
}

// Draws the static vertices with the caller's indices, which are copied and need not outlive the
// call. Copy size, draw count and statistics all come from the clamped byte count, so at most
// 64000 indices are read and drawn.
void MetalVBO::DrawCustomIndexed(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 PrimitiveTopology topology, uint32_t, uint32_t, uint32_t drawVertexCount)
{
    if (m_VertexBuffers[0] == nullptr)
    {
        PrintConsole("metal: VB is null\n");
        return;
    }
    GfxDeviceMetal* device = GetRealGfxDeviceMetal();
    if (device == nullptr)
        return;
    int bytes = 0;
    uint8_t* out = AllocateIndexSpace(static_cast<int>(indexCount), &bytes);
    if (out == nullptr)
        return;
    std::memcpy(out, indices, static_cast<size_t>(bytes));
    // On failure ring.used has not moved yet, so the next request reuses the space just written.
    if (!PrepareVBODrawMetal(*device, channels))
        return;
    MetalRingBuffer& ring = CurrentIndexRing();
    const uint32_t count = static_cast<uint32_t>(bytes) / 2;
    if (MTLRenderCommandEncoder* encoder = Encoder())
        encoder->drawIndexedPrimitives(PrimitiveOf(topology), count, MTLIndexTypeUInt16, ring.buffer,
                                       static_cast<uint32_t>(ring.used));
    ring.used += RoundUp(static_cast<uint64_t>(bytes));
    CountDraw(GetPrimitiveCount(static_cast<int32_t>(count), topology), drawVertexCount);
}

// Lends the buffer's own memory, not a copy. The pointer stays valid until UpdateVertexData
// replaces or clears that stream's buffer or the object is destroyed.
bool MetalVBO::MapVertexStream(MappedVertexStream& out, unsigned stream)
{
    if (stream >= kMaxVertexStreams || m_VertexBuffers[stream] == nullptr)
    {
        PrintConsole("metal: attempt to map null vertex buffer\n");
        return false;
    }
    out.buffer = static_cast<uint8_t*>(m_VertexBuffers[stream]->contents());
    out.channelMask = m_Streams[stream].channelMask;
    out.stride = m_Streams[stream].stride;
    out.vertexCount = static_cast<uint32_t>(m_VertexCount);
    return true;
}

// Strides of 24 and 8 with 100 vertices and a 600-byte index buffer give 32 * 100 + 600 = 3800.
int MetalVBO::GetRuntimeMemorySize() const
{
    uint32_t strides = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        strides += (m_Strides >> (8 * stream)) & 0xFFu;
    return static_cast<int>(strides * static_cast<uint32_t>(m_VertexCount) + m_IndexBufferSize);
}

// ---- the dynamic buffer --------------------------------------------------------------------

DynamicMetalVBO::DynamicMetalVBO(int frame)
{
    for (MetalRingBuffer& ring : m_IndexRings)
    {
        ring.buffer = MetalNewBuffer(nullptr, kIndexRingBytes);
        ring.size = ring.buffer != nullptr ? kIndexRingBytes : 0;
    }
    for (MetalRingBuffer& ring : m_VertexRings)
    {
        ring.buffer = MetalNewBuffer(nullptr, kVertexRingBytes);
        ring.size = ring.buffer != nullptr ? kVertexRingBytes : 0;
    }
    SetFrame(frame);
}

DynamicMetalVBO::~DynamicMetalVBO()
{
    MTLClear(m_QuadIndexBuffer);
    for (MetalRingBuffer& ring : m_IndexRings)
        MTLClear(ring.buffer);
    for (MetalRingBuffer& ring : m_VertexRings)
        MTLClear(ring.buffer);
}

// Vertex and index rings change slot together, so a chunk's two parts belong to the same frame.
void DynamicMetalVBO::SetFrame(int frame)
{
    const int slot = ((frame % 3) + 3) % 3;
    StartRingFrame(m_IndexRings[slot], frame);
    StartRingFrame(m_VertexRings[slot], frame);
    m_CurrentIndexRing = &m_IndexRings[slot];
    m_CurrentVertexRing = &m_VertexRings[slot];
}

// Lends ring memory for the caller to fill; ReleaseChunk then claims the part really used. Asking
// for 0 vertices reserves 8. Strips and quads get no index memory, so outIndices becomes null for
// them. A chunk must be released and drawn before the next GetChunk or DrawCustomMetal, since
// either may replace the ring's buffer and overwrites the vertex offset. On false nothing was
// lent.
bool DynamicMetalVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DrawMode mode,
                               void** outVertices, void** outIndices)
{
    m_Locked = true;
    m_ChannelMask = channelMask;
    m_DrawMode = mode;
    int32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((channelMask & (1u << channel)) != 0)
            stride += GetDefaultChannelByteSize(channel);
    m_Stride = stride;
    m_LentVertices = maxVertices != 0 ? maxVertices : 8;
    m_LentIndices = 0;
    ReserveRingSpace(*m_CurrentVertexRing, static_cast<size_t>(stride) * m_LentVertices);
    if (m_CurrentVertexRing->buffer == nullptr)
    {
        m_Locked = false;
        return false;
    }
    *outVertices = MetalBufferContents(m_CurrentVertexRing->buffer, m_CurrentVertexRing->used);
    m_VertexOffset = static_cast<int32_t>(m_CurrentVertexRing->used);
    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (maxIndices != 0 && mode != kDrawTriangleStrip && mode != kDrawQuads)
    {
        // Indices have a ring of their own, so growing it here cannot move the vertex memory
        // already lent.
        ReserveRingSpace(*m_CurrentIndexRing, static_cast<size_t>(maxIndices) * 2);
        if (m_CurrentIndexRing->buffer == nullptr)
        {
            m_Locked = false;
            return false;
        }
        if (outIndices != nullptr)
            *outIndices = MetalBufferContents(m_CurrentIndexRing->buffer, m_CurrentIndexRing->used);
        m_IndexOffset = static_cast<int32_t>(m_CurrentIndexRing->used);
        m_LentIndices = maxIndices;
    }
    return true;
}

// Claims what was written and gives the rest back: 10 vertices of 24 bytes take 240, rounded up to
// 256, however many were lent. A channel mask of 0 marks a chunk with nothing to draw, and
// DrawChunk returns on it.
void DynamicMetalVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_Locked = false;
    m_VertexCount = static_cast<int32_t>(vertexCount);
    m_IndexCount = static_cast<int32_t>(indexCount);
    const bool unindexed = m_DrawMode == kDrawTriangleStrip || m_DrawMode == kDrawQuads;
    // Counts past what the chunk lent would have the draw read ring memory nobody wrote (past
    // the ring buffer's end once the ring is full): such a chunk draws nothing.
    if (vertexCount > m_LentVertices || (!unindexed && indexCount > m_LentIndices))
    {
        LogError(FormatString("Dynamic geometry chunk released with %u vertices and %u indices, more than it reserved",
                              vertexCount, indexCount));
        m_VertexCount = m_IndexCount = 0;
        m_ChannelMask = 0;
        return;
    }
    if (vertexCount != 0 && (unindexed || indexCount != 0))
    {
        m_CurrentVertexRing->used += RoundUp(uint64_t(vertexCount) * static_cast<uint64_t>(m_Stride));
        m_CurrentIndexRing->used += RoundUp(uint64_t(indexCount) * 2);
    }
    else
        m_ChannelMask = 0;
}

// Built on first use and then kept, since the pattern is the same for all quads: quad 1 starts at
// vertex 4 and gives 5, 6, 4 and 6, 7, 4. With 16,380 quads the highest index is 65519, which
// still fits in 16 bits.
MTLBuffer* DynamicMetalVBO::QuadIndexBuffer()
{
    if (m_QuadIndexBuffer == nullptr)
    {
        std::vector<uint16_t> indices(static_cast<size_t>(kQuadCount) * 6);
        for (int quad = 0; quad < kQuadCount; ++quad)
        {
            const uint16_t v = static_cast<uint16_t>(quad * 4);
            const uint16_t pattern[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                         static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
            std::copy(pattern, pattern + 6, indices.begin() + quad * 6);
        }
        m_QuadIndexBuffer = MetalUpdateBuffer(nullptr, false, indices.data(), indices.size() * 2, nullptr);
    }
    return m_QuadIndexBuffer;
}

// Draws the chunk last released. The ring is bound at the chunk's own offset, so its indices and
// the start vertex of 0 count from the chunk's first vertex.
void DynamicMetalVBO::DrawChunk(const ChannelBindings& channels)
{
    GfxDeviceMetal* device = GetRealGfxDeviceMetal();
    if (m_ChannelMask == 0 || device == nullptr)
        return;
    EnsureRenderPassMetal();
    device->SetVertexBufferCached(m_CurrentVertexRing->buffer, static_cast<uint32_t>(m_VertexOffset), 0);
    const VertexDescriptorEntry* entry = device->GetChannelMaskVertexDescriptorMetal(channels, m_ChannelMask);
    if (entry != nullptr && entry->usesDefaultBuffer)
        device->BindDefaultAttributeBuffer();
    if (!device->PrepareDrawMetal(entry, channels))
        return;
    MTLRenderCommandEncoder* encoder = Encoder();
    if (encoder == nullptr)
        return;
    const uint32_t indices = static_cast<uint32_t>(m_IndexCount);
    const uint32_t vertices = static_cast<uint32_t>(m_VertexCount);
    MTLBuffer* indexRing = m_CurrentIndexRing->buffer;
    const uint32_t indexOffset = static_cast<uint32_t>(m_IndexOffset);
    int primitives = 0;
    switch (m_DrawMode)
    {
    case kDrawIndexedTriangles:
    case kDrawIndexedQuadsAsTriangles:
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, indices, MTLIndexTypeUInt16, indexRing, indexOffset);
        primitives = static_cast<int>(indices / 3);
        break;
    case kDrawTriangleStrip:
        encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, vertices);
        // Each strip vertex after the first two adds a triangle, so 6 vertices count as 4.
        primitives = static_cast<int>(vertices) - 2;
        break;
    case kDrawQuads:
    {
        // The shared quad index buffer names the first 16,380 quads; later ones are not drawn.
        uint32_t quads = vertices / 4;
        if (quads > static_cast<uint32_t>(kQuadCount))
        {
            LogError(FormatString("Dynamic quad chunk of %u quads draws only the first %d", quads, kQuadCount));
            quads = kQuadCount;
        }
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, quads * 6, MTLIndexTypeUInt16, QuadIndexBuffer(),
                                       0);
        primitives = static_cast<int>(quads * 2);
        break;
    }
    case kDrawIndexedTriangleStrip:
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangleStrip, indices, MTLIndexTypeUInt16, indexRing,
                                       indexOffset);
        primitives = static_cast<int>(indices) - 2;
        break;
    case kDrawIndexedLines:
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeLine, indices, MTLIndexTypeUInt16, indexRing, indexOffset);
        primitives = static_cast<int>(indices / 2);
        break;
    case kDrawIndexedPoints:
        encoder->drawIndexedPrimitives(MTLPrimitiveTypePoint, indices, MTLIndexTypeUInt16, indexRing, indexOffset);
        primitives = static_cast<int>(indices);
        break;
    default:
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, indices, MTLIndexTypeUInt16, indexRing, indexOffset);
        break;
    }
    CountDraw(primitives, vertices);
}

// Draws vertices in the fixed 76-byte immediate layout, copying them into the current vertex ring
// first. The space is claimed before the draw state is prepared, so a draw that fails afterwards
// still uses it up. This overwrites m_VertexOffset, which DrawChunk also reads.
void DynamicMetalVBO::DrawCustomMetal(PrimitiveTopology topology, int texCoordCount, const ChannelBindings& channels,
                                      uint32_t vertexCount, const void* vertices)
{
    GfxDeviceMetal* device = GetRealGfxDeviceMetal();
    if (device == nullptr || vertexCount == 0)
        return;
    MetalRingBuffer& ring = *m_CurrentVertexRing;
    ReserveRingSpace(ring, static_cast<size_t>(vertexCount) * kImmediateStride);
    if (ring.buffer == nullptr)
        return;
    std::memcpy(MetalBufferContents(ring.buffer, ring.used), vertices, static_cast<size_t>(vertexCount) * kImmediateStride);
    m_VertexOffset = static_cast<int32_t>(ring.used);
    ring.used += RoundUp(uint64_t(vertexCount) * kImmediateStride);
    EnsureRenderPassMetal();
    device->SetVertexBufferCached(ring.buffer, static_cast<uint32_t>(m_VertexOffset), 0);
    const VertexDescriptorEntry* entry = device->GetImmediateVertexDescriptorMetal(texCoordCount, channels.sourceMask);
    if (entry != nullptr && entry->usesDefaultBuffer)
        device->BindDefaultAttributeBuffer();
    if (!device->PrepareDrawMetal(entry, channels))
        return;
    MTLRenderCommandEncoder* encoder = Encoder();
    if (encoder == nullptr)
        return;
    int primitives = 0;
    switch (topology)
    {
    case kPrimitiveTriangles:
        encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, vertexCount);
        primitives = static_cast<int>(vertexCount / 3);
        break;
    case kPrimitiveTriangleStrip:
        encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, vertexCount);
        primitives = static_cast<int>(vertexCount) - 2;
        break;
    case kPrimitiveQuads:
        // Whole quads only: 8 or 11 vertices both give 2 quads and 12 indices.
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, vertexCount / 4 * 6, MTLIndexTypeUInt16,
                                       QuadIndexBuffer(), 0);
        primitives = static_cast<int>(vertexCount / 2);
        break;
    case kPrimitiveLines:
        encoder->drawPrimitives(MTLPrimitiveTypeLine, 0, vertexCount);
        primitives = static_cast<int>(vertexCount / 2);
        break;
    default: break;
    }
    CountDraw(primitives, vertexCount);
}

// ---- the device's slots --------------------------------------------------------------------

VBO* GfxDeviceMetal::CreateVBO()
{
    VBO* vbo = new MetalVBO();
    AddVBOToList(vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Comes off the list before the delete, so the list does not keep a dangling pointer.
    RemoveVBOFromList(vbo);
    delete vbo;
}

// Made on first use with the current frame index, so its rings start in the right slot. The
// reference stays valid as long as m_DynamicVBO is kept.
DynamicVBO& GfxDeviceMetal::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicMetalVBO>(m_FrameIndex);
    return *m_DynamicVBO;
}
