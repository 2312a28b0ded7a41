/*
 * Lays vertex channels out as interleaved streams inside one allocated block, and resizes,
 * converts and serialises that block. ComputeStreamLayout is the single source of offsets, strides
 * and sizes: UpdateStreams uses it for new layouts and Transfer uses it to check stored ones. The
 * layout members describe the bytes behind m_Data, so whatever changes them must also replace,
 * reallocate or drop the block. Resize does this by saving the old layout first and moving the
 * shared channels over through CopyChannels.
 */
#include "Runtime/camera/mesh/VertexData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr uint32_t kVertexBlockAlignment = 32;
// Vector loads may read past the last vertex.
constexpr uint32_t kVertexBlockSlack = 16;
// Applied only when reading stored data. Together with the 8-bit stride it bounds a stream to
// 65535 x 255 = 16711425 bytes.
constexpr uint32_t kMaxStoredVertexCount = 0xFFFF;

// Rounds up to a multiple of 16: 20 becomes 32, and 32 stays 32. Values above 0xFFFFFFF0 would
// wrap to zero, so the caller clamps first.
uint32_t AlignVertexOffset16(uint32_t value)
{
    return (value + 15u) & ~15u;
}

// The stream layout and strides of a channel set; false when a stride cannot be held in its
// 8-bit field.
bool ComputeStreamLayout(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                         const VertexChannelsLayout& channels, ChannelInfo outChannels[kVertexChannelCount],
                         StreamInfo outStreams[kMaxVertexStreams], uint32_t& outCurrentChannels,
                         uint64_t& outVertexSize, uint64_t& outDataSize)
{
    // The mask comes in by value, so a caller may pass the same member as input mask and as
    // outCurrentChannels, as Transfer does.
    bool fits = true;
    outCurrentChannels = 0;
    outVertexSize = 0;
    uint64_t offset = 0;
    for (int i = 0; i < kMaxVertexStreams; ++i)
    {
        StreamInfo& stream = outStreams[i];
        stream = StreamInfo{};
        stream.channelMask = channelMask & streams.channelMasks[i];
        // An empty stream keeps its reset record and takes no space.
        if (stream.channelMask == 0)
            continue;
        outCurrentChannels |= stream.channelMask;
        uint32_t stride = 0;
        for (int j = 0; j < kVertexChannelCount; ++j)
        {
            if ((stream.channelMask & (1u << j)) == 0)
                continue;
            ChannelInfo& channel = outChannels[j];
            channel.stream = static_cast<uint8_t>(i);
            // The channel starts where the previous ones of this stream end. Clamping keeps the
            // 8-bit field from wrapping; a clamped offset implies a stride above 255, so the
            // result is false as well.
            channel.offset = static_cast<uint8_t>(std::min<uint32_t>(stride, 255));
            channel.format = channels.channels[j].format;
            channel.dimension = channels.channels[j].dimension;
            stride += GetChannelFormatSize(channel.format) * channel.dimension;
        }
        if (stride > 255)
            fits = false;
        stream.stride = static_cast<uint8_t>(std::min<uint32_t>(stride, 255));
        // Each stream in use starts on a 16-byte boundary. With three vertices and strides of 40
        // and 20, the first stream takes 120 bytes, the second starts at 128, and the total is
        // 188.
        offset = AlignVertexOffset16(static_cast<uint32_t>(std::min<uint64_t>(offset, 0xFFFFFFF0u)));
        stream.offset = static_cast<uint32_t>(offset);
        // Sizes are summed from the full stride, not from the clamped one stored in the stream.
        outVertexSize += stride;
        offset += static_cast<uint64_t>(vertexCount) * stride;
    }
    for (int j = 0; j < kVertexChannelCount; ++j)
    {
        // Resetting absent channels keeps values of an earlier layout out of the byte comparison
        // in Resize.
        if ((outCurrentChannels & (1u << j)) == 0)
            outChannels[j] = ChannelInfo{};
    }
    outDataSize = offset;
    return fits;
}

// Writes only this channel's bytes in each destination vertex, so its interleaved neighbours keep
// theirs. Components the source lacks become zero and surplus ones are dropped. Dimensions must
// not exceed 4, the size of the local value array.
void ConvertChannel(uint32_t vertexCount, const uint8_t* source, uint32_t sourceStride, const ChannelInfo& from,
                    uint8_t* destination, uint32_t destinationStride, const ChannelInfo& to)
{
    const uint32_t shared = std::min(from.dimension, to.dimension);
    if (from.format == to.format)
    {
        const uint32_t componentSize = GetChannelFormatSize(from.format);
        const uint32_t copied = shared * componentSize;
        const uint32_t whole = to.dimension * componentSize;
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            std::memcpy(destination, source, copied);
            // Two floats widened to four copy 8 bytes and clear the next 8; when narrowing, the
            // length here is zero.
            std::memset(destination + copied, 0, whole - copied);
            source += sourceStride;
            destination += destinationStride;
        }
        return;
    }
    if (to.format == kChannelFormatFloat && (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte))
    {
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (uint32_t c = 0; c < shared; ++c)
            {
                if (from.format == kChannelFormatFloat16)
                {
                    uint16_t half;
                    // Copied bytewise, so the source needs no 2-byte alignment.
                    std::memcpy(&half, source + c * 2, 2);
                    values[c] = HalfBitsToFloat(half);
                }
                else
                {
                    // Maps 0 to -1 and 255 to 1. No byte gives exactly zero: 127 and 128 land just
                    // below and just above it.
                    values[c] = static_cast<float>(source[c]) / 255.0f * 2.0f - 1.0f;
                }
            }
            std::memcpy(destination, values, to.dimension * sizeof(float));
            source += sourceStride;
            destination += destinationStride;
        }
        return;
    }
    // Conversion only goes towards float. For other pairs the channel is cleared, so the
    // destination does not keep uninitialised bytes.
    LogError("Unsupported conversion of vertex formats");
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        std::memset(destination, 0, to.dimension * GetChannelFormatSize(to.format));
        destination += destinationStride;
    }
}
}

// Entries are in channel order, each a format and a component count. All six channels together
// take 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes per vertex.
const VertexChannelsLayout kDefaultChannelsLayout = {{{kChannelFormatFloat, 3},
                                                      {kChannelFormatFloat, 3},
                                                      {kChannelFormatColor, 1},
                                                      {kChannelFormatFloat, 2},
                                                      {kChannelFormatFloat, 2},
                                                      {kChannelFormatFloat, 4}}};
// 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes per vertex with all channels.
const VertexChannelsLayout kCompressedChannelsLayout = {{{kChannelFormatFloat, 3},
                                                         {kChannelFormatFloat16, 4},
                                                         {kChannelFormatColor, 1},
                                                         {kChannelFormatFloat16, 2},
                                                         {kChannelFormatFloat16, 2},
                                                         {kChannelFormatFloat16, 4}}};
// 12 + 4 + 4 + 4 + 4 + 4 = 32 bytes per vertex. As in the other two layouts, each channel's size
// is a multiple of 4, so channel offsets stay 4-byte aligned.
const VertexChannelsLayout kCompressedAggressiveChannelsLayout = {{{kChannelFormatFloat, 3},
                                                                   {kChannelFormatByte, 4},
                                                                   {kChannelFormatColor, 1},
                                                                   {kChannelFormatFloat16, 2},
                                                                   {kChannelFormatFloat16, 2},
                                                                   {kChannelFormatByte, 4}}};
const VertexStreamsLayout kSingleStreamLayout = {{kVertexAllChannelsMask, 0, 0, 0}};
// Channels 0, 1 and 5 go to the first stream and channels 2, 3 and 4 to the second. With the
// default formats the strides are 40 and 20.
const VertexStreamsLayout kSkinnedStreamsLayout = {{0x23, 0x1C, 0, 0}};

uint32_t GetChannelFormatSize(uint32_t format)
{
    switch (format)
    {
    case kChannelFormatFloat: return 4;
    case kChannelFormatFloat16: return 2;
    case kChannelFormatColor: return 4;
    case kChannelFormatByte: return 1;
    // An unknown format has no size, so it adds nothing to a stride.
    default: return 0;
    }
}

float HalfBitsToFloat(uint16_t half)
{
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    // The largest exponent marks infinity or NaN; keeping the mantissa keeps the two apart.
    if (exponent == 0x1F)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else if (exponent != 0)
        bits = sign | ((exponent + 112u) << 23) | (mantissa << 13);
    else if (mantissa == 0)
        bits = sign;
    else
    {
        // Subnormal: normalise into the single-precision range.
        exponent = 113;
        // The mantissa is not zero here, so the loop ends. For 0x0001 it shifts ten times and the
        // exponent drops from 113 to 103, which is 2 to the power -24.
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (exponent << 23) | ((mantissa & 0x3FFu) << 13);
    }
    float value;
    // Copying the bits avoids the undefined behaviour of reading an integer through a float
    // pointer.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The mask may name only channels that both layouts hold, and the two blocks must not overlap. The
// loop stops once no higher bit is set.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams,
                  const ChannelInfo* sourceChannels, const uint8_t* sourceData, const StreamInfo* destinationStreams,
                  const ChannelInfo* destinationChannels, uint8_t* destinationData)
{
    for (int channel = 0; channel < kVertexChannelCount && (channelMask >> channel) != 0; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[channel];
        const ChannelInfo& to = destinationChannels[channel];
        const StreamInfo& fromStream = sourceStreams[from.stream];
        const StreamInfo& toStream = destinationStreams[to.stream];
        ConvertChannel(vertexCount, sourceData + fromStream.offset + from.offset, fromStream.stride, from,
                       destinationData + toStream.offset + to.offset, toStream.stride, to);
    }
}

VertexData::~VertexData()
{
    Deallocate();
}

// Clears the pointer, so a repeated call does nothing. The layout and m_DataSize keep their
// values, so callers must set them anew or test m_Data.
void VertexData::Deallocate()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemVertexData);
    m_Data = nullptr;
}

// Reads m_DataSize, which must be set first, and overwrites m_Data without freeing it, so the old
// block must already be freed or saved. The slack is not counted in m_DataSize; adding it in 64
// bits cannot wrap.
void VertexData::AllocateBlock()
{
    m_Data = static_cast<uint8_t*>(AllocateWithLabel(static_cast<uint64_t>(m_DataSize) + kVertexBlockSlack,
                                                     kVertexBlockAlignment, kMemVertexData, 0, __FILE__, __LINE__));
}

// Changes only the description. m_Data still points to the old block until the caller deals with
// it.
void VertexData::UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                               const VertexChannelsLayout& channels)
{
    uint64_t dataSize = 0;
    m_VertexCount = vertexCount;
    ComputeStreamLayout(channelMask, vertexCount, streams, channels, m_Channels, m_Streams, m_CurrentChannels,
                        m_VertexSize, dataSize);
    m_DataSize = static_cast<uint32_t>(dataSize);
}

// Keeps the contents of channels present before and after, up to the smaller vertex count. Added
// vertices and channels are not written here, so the caller has to fill them.
void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                        const VertexChannelsLayout& channels)
{
    ChannelInfo oldChannels[kVertexChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    // Saved before UpdateStreams overwrites them, because the old bytes can only be found through
    // the old layout.
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;

    UpdateStreams(channelMask, vertexCount, streams, channels);

    // With equal records each old vertex stays at its old place, so the block can simply change
    // size. A new count often moves the second stream's offset: at stride 40, going from 3 to 4
    // vertices moves it from 128 to 160, and the copy below is needed.
    if (oldData != nullptr && std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
        std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0)
    {
        m_Data = static_cast<uint8_t*>(ReallocateWithLabel(oldData, static_cast<uint64_t>(m_DataSize) + kVertexBlockSlack,
                                                           kVertexBlockAlignment, kMemVertexData, 0, __FILE__,
                                                           __LINE__));
        return;
    }
    AllocateBlock();
    if (oldData != nullptr)
    {
        // Only channels in both masks have valid records on both sides. The old block is freed
        // after the copy has read it.
        CopyChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldStreams, oldChannels, oldData,
                     m_Streams, m_Channels, m_Data);
        FreeWithLabel(oldData, kMemVertexData);
    }
}

// Exchanges ownership of the blocks without copying vertices. The layout members must move along
// with the pointer, or they would describe the wrong block.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Returns a copy without streams or offsets, so Transfer can use it as input while m_Channels is
// being rewritten.
VertexChannelsLayout VertexData::GetChannelsLayout() const
{
    VertexChannelsLayout layout{};
    for (int i = 0; i < kVertexChannelCount; ++i)
        layout.channels[i] = {m_Channels[i].format, m_Channels[i].dimension};
    return layout;
}

// Each stream may hold a subset of what the layout allows there. Against kSkinnedStreamsLayout a
// first stream of 0x03 passes, while 0x07 fails because bit 2 belongs to the second. Data without
// channels passes.
bool VertexData::ConformsToStreamsLayout(const VertexStreamsLayout& layout) const
{
    for (int i = 0; i < kMaxVertexStreams; ++i)
    {
        if ((m_Streams[i].channelMask & ~layout.channelMasks[i]) != 0)
            return false;
    }
    return true;
}

// Channels of dimension zero count as absent and match anything.
bool VertexData::ConformsToChannelsLayout(const VertexChannelsLayout& layout) const
{
    for (int i = 0; i < kVertexChannelCount; ++i)
    {
        const ChannelInfo& channel = m_Channels[i];
        if (channel.dimension != 0 &&
            (channel.format != layout.channels[i].format || channel.dimension != layout.channels[i].dimension))
            return false;
    }
    return true;
}

template <>
struct SerializeTraits<ChannelInfo>
{
    static const char* GetTypeString() { return "ChannelInfo"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;
    template <class TransferFunction>
    static void Transfer(ChannelInfo& data, TransferFunction& transfer)
    {
        // The names and order of these calls are the stored form, so changing them changes the
        // data format.
        transfer.Transfer(data.stream, "stream");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.format, "format");
        transfer.Transfer(data.dimension, "dimension");
    }
};

template <>
struct SerializeTraits<StreamInfo>
{
    static const char* GetTypeString() { return "StreamInfo"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 12;
    template <class TransferFunction>
    static void Transfer(StreamInfo& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.channelMask, "channelMask");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.stride, "stride");
        transfer.Transfer(data.dividerOp, "dividerOp");
        transfer.Transfer(data.frequency, "frequency");
    }
};

// Stored layouts are recomputed, never trusted: the records must describe a block of exactly
// the stored size within the limits a mesh can have.
template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    // The records travel as arrays of variable length, so a reader can meet a count that differs
    // from the fixed member arrays.
    std::vector<ChannelInfo> channels;
    std::vector<StreamInfo> streams;
    if constexpr (!TransferFunction::IsReading())
    {
        channels.assign(m_Channels, m_Channels + kVertexChannelCount);
        streams.assign(m_Streams, m_Streams + kMaxVertexStreams);
    }
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");

    if constexpr (TransferFunction::IsReading())
    {
        bool valid = true;
        if (channels.size() == kVertexChannelCount)
        {
            for (const ChannelInfo& channel : channels)
            {
                // These limits protect later use: CopyChannels indexes the streams with the stream
                // number, and ConvertChannel holds at most four components. A failure is only
                // noted here, because the remaining fields still have to be read.
                if (channel.stream >= kMaxVertexStreams || channel.format > kChannelFormatByte ||
                    channel.dimension > 4)
                    valid = false;
            }
            std::copy(channels.begin(), channels.end(), m_Channels);
        }
        if (streams.size() == kMaxVertexStreams)
            std::copy(streams.begin(), streams.end(), m_Streams);
        else
            std::fill(m_Streams, m_Streams + kMaxVertexStreams, StreamInfo{});

        VertexStreamsLayout streamsLayout{};
        uint32_t streamMasks = 0;
        for (int i = 0; i < kMaxVertexStreams; ++i)
        {
            // Only the masks are taken from the stored streams; offsets and strides are computed
            // again below.
            streamsLayout.channelMasks[i] = m_Streams[i].channelMask;
            streamMasks |= m_Streams[i].channelMask;
        }
        uint64_t dataSize = 0;
        if (m_VertexCount > kMaxStoredVertexCount)
            valid = false;
        if (streamMasks != 0)
            valid &= ComputeStreamLayout(streamMasks, m_VertexCount, streamsLayout, GetChannelsLayout(), m_Channels,
                                         m_Streams, m_CurrentChannels, m_VertexSize, dataSize);
        else
            valid &= ComputeStreamLayout(m_CurrentChannels, m_VertexCount, kSingleStreamLayout,
                                         kDefaultChannelsLayout, m_Channels, m_Streams, m_CurrentChannels,
                                         m_VertexSize, dataSize);

        uint32_t storedSize = 0;
        transfer.TransferTypelessSize(storedSize, "m_DataSize");
        // Has to come before AllocateBlock, which would otherwise overwrite the pointer to the old
        // block.
        Deallocate();
        // The computed size is compared in 64 bits, so a layout too large for 32 bits cannot match
        // by truncation.
        if (!valid || dataSize != storedSize)
        {
            LogError("Mesh vertex data does not match its stored layout; the vertices are dropped.");
            transfer.TransferTypelessBytes(storedSize, nullptr);
            // m_Data is already null. A zero mask and count also clear the size, the channels and
            // the streams, so the object ends up consistently empty.
            UpdateStreams(0, 0, kSingleStreamLayout, kDefaultChannelsLayout);
            return;
        }
        // AllocateBlock takes its size from this member, so it is set first.
        m_DataSize = storedSize;
        AllocateBlock();
        transfer.TransferTypelessBytes(storedSize, m_Data);
    }
    else
    {
        // Without a block the size is written as zero, whatever m_DataSize still says. The slack
        // bytes are not stored.
        uint32_t size = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypelessSize(size, "m_DataSize");
        transfer.TransferTypelessBytes(size, m_Data);
    }
}

// The body of Transfer is in this source file, so a transfer type used from another one needs its
// own instantiation here to link.
template void VertexData::Transfer(BinaryReadTransfer&);
template void VertexData::Transfer(BinaryWriteTransfer&);
template void VertexData::Transfer(RemapPPtrTransfer&);
template void VertexData::Transfer(TypeTreeTransfer&);

// The destination must hold stride times vertex count bytes; alignment padding between streams is
// not copied. Without a block it is left untouched. Widening the stride first keeps the product
// from wrapping at 32 bits where size_t is 64.
void CopyVertexStream(const VertexData& data, void* destination, int stream)
{
    if (data.GetDataPtr() == nullptr)
        return;
    const StreamInfo& info = data.GetStream(stream);
    std::memcpy(destination, data.GetDataPtr() + info.offset,
                static_cast<size_t>(info.stride) * data.GetVertexCount());
}
