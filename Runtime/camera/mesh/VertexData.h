// VertexData: the vertices of a mesh in up to six typed channels interleaved into at most
// four streams of one data block. It lays itself out for a channel set, a stream assignment
// and per-channel formats, changes layout while keeping the surviving channels (half floats
// and bytes widened to floats on the way), and serializes itself. Uses core and the device's
// channel and stream records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/gfxdevice/VertexBuffer.h"

enum VertexChannel : int
{
    kVertexChannelPosition = 0,
    kVertexChannelNormal,
    kVertexChannelColor,
    kVertexChannelTexCoord0,
    kVertexChannelTexCoord1,
    kVertexChannelTangent,
    kVertexChannelCount,
};

constexpr uint32_t kVertexPositionMask = 1u << kVertexChannelPosition;
constexpr uint32_t kVertexNormalMask = 1u << kVertexChannelNormal;
constexpr uint32_t kVertexColorMask = 1u << kVertexChannelColor;
constexpr uint32_t kVertexTexCoord0Mask = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kVertexTexCoord1Mask = 1u << kVertexChannelTexCoord1;
constexpr uint32_t kVertexTangentMask = 1u << kVertexChannelTangent;
constexpr uint32_t kVertexAllChannelsMask = 0x3F;

enum ChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
};

uint32_t GetChannelFormatSize(uint32_t format);

struct ChannelFormatAndDimension
{
    uint8_t format;
    uint8_t dimension;
};

struct VertexChannelsLayout
{
    ChannelFormatAndDimension channels[kVertexChannelCount];
};

struct VertexStreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

extern const VertexChannelsLayout kDefaultChannelsLayout;
extern const VertexChannelsLayout kCompressedChannelsLayout;
extern const VertexChannelsLayout kCompressedAggressiveChannelsLayout;
extern const VertexStreamsLayout kSingleStreamLayout;
extern const VertexStreamsLayout kSkinnedStreamsLayout;

// A channel walked vertex by vertex: begin, byte step, end; null for an absent channel.
template <class T>
struct StrideIterator
{
    uint8_t* pointer = nullptr;
    uint32_t stride = 0;

    T& operator*() const { return *reinterpret_cast<T*>(pointer); }
    T& operator[](size_t index) const { return *reinterpret_cast<T*>(pointer + index * stride); }
    StrideIterator& operator++()
    {
        pointer += stride;
        return *this;
    }
    bool operator!=(const StrideIterator& other) const { return pointer != other.pointer; }
    bool IsNull() const { return pointer == nullptr; }
};

// Copies the channels of the mask for the first vertexCount vertices from one layout to
// another, widening half floats and bytes; any other format change logs and leaves that
// destination channel zeroed.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams,
                  const ChannelInfo* sourceChannels, const uint8_t* sourceData, const StreamInfo* destinationStreams,
                  const ChannelInfo* destinationChannels, uint8_t* destinationData);

// Exact IEEE half to single conversion (signed zeros, subnormals, infinities, NaNs kept).
float HalfBitsToFloat(uint16_t half);

class VertexData
{
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Lays the channels out anew; the data block is not touched.
    void UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                       const VertexChannelsLayout& channels);
    // Lays out anew and makes the block match, keeping the channels present before and after
    // for the vertices both counts share.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                const VertexChannelsLayout& channels);
    // Frees the block; the layout stays.
    void Deallocate();
    void Swap(VertexData& other);

    VertexChannelsLayout GetChannelsLayout() const;
    bool ConformsToStreamsLayout(const VertexStreamsLayout& layout) const;
    bool ConformsToChannelsLayout(const VertexChannelsLayout& layout) const;

    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint64_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    uint32_t GetChannelStride(int channel) const { return m_Streams[m_Channels[channel].stream].stride; }

    template <class T>
    StrideIterator<T> GetChannelBegin(int channel) const
    {
        if (m_Data == nullptr || !HasChannel(channel))
            return {};
        const ChannelInfo& info = m_Channels[channel];
        const StreamInfo& stream = m_Streams[info.stream];
        return {m_Data + stream.offset + info.offset, stream.stride};
    }
    template <class T>
    StrideIterator<T> GetChannelEnd(int channel) const
    {
        StrideIterator<T> begin = GetChannelBegin<T>(channel);
        if (!begin.IsNull())
            begin.pointer += static_cast<size_t>(m_VertexCount) * begin.stride;
        return begin;
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "VertexData"; }

private:
    void AllocateBlock();

    ChannelInfo m_Channels[kVertexChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint64_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies one stream of the data (stride x vertex count bytes from the stream's offset) to
// destination; nothing when the data has no block.
void CopyVertexStream(const VertexData& data, void* destination, int stream);
