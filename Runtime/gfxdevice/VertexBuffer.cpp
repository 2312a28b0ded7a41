/*
 * Turns caller-described vertex streams into one CPU allocation that can be mapped by stream or
 * read by channel. Packing copies the channel table, lays the accepted streams out in 16-byte
 * steps and records their new offsets in packedStreams; the mapping and channel queries then
 * compute addresses from those offsets. The bindings code separately tracks which mesh channel
 * feeds each shader input and whether all pairs are the default ones.
 */
#include "Runtime/gfxdevice/VertexBuffer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"

namespace
{
// Indexed by ShaderChannel. Colour is one packed 4-byte value, hence dimension 1; the others are
// floats, so a tangent takes 4 * 4 = 16 bytes.
const int kDefaultChannelByteSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
const int kDefaultChannelDimensions[kShaderChannelCount] = {3, 3, 1, 2, 2, 4};
// Shader input each source channel feeds when wired directly.
const int kDefaultTargetForChannel[kShaderChannelCount] = {1, 3, 2, 5, 6, 7};

bool IsDefaultChannelPair(int source, int target)
{
    return source >= 0 && source < kShaderChannelCount && kDefaultTargetForChannel[source] == target;
}

uint64_t RoundUpToStreamAlignment(uint64_t size)
{
    // Adding 15 and clearing the low four bits moves up to the next multiple of 16: 20 becomes 35,
    // then 32, while 32 stays 32.
    return (size + 15u) & ~uint64_t{15};
}
} // namespace

int GetDefaultChannelByteSize(int channel)
{
    return kDefaultChannelByteSizes[channel];
}

int GetDefaultChannelFormat(int channel)
{
    return channel == kShaderChannelColor ? 2 : 0;
}

int GetDefaultChannelDimension(int channel)
{
    return kDefaultChannelDimensions[channel];
}

int ShaderChannelFromName(const char* name)
{
    static const char* const kChannelNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                                   "TEXCOORD", "TEXCOORD1", "TANGENT"};
    char upper[32];
    size_t length = std::strlen(name);
    // Longer names are refused so that the copy below, which includes the terminator strcmp needs,
    // fits in upper.
    if (length >= sizeof(upper))
        return kShaderChannelNone;
    for (size_t i = 0; i <= length; ++i)
    {
        const char c = name[i];
        upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (std::strcmp(upper, kChannelNames[channel]) == 0)
            return channel;
    }
    return kShaderChannelNone;
}

ChannelBindings::ChannelBindings()
{
    // Filling with the byte of -1 makes each int8_t entry -1, the mark of an unbound input.
    std::memset(sourceForTarget, -1, sizeof(sourceForTarget));
}

// Target 0 is not recorded as an input, though its source still enters sourceMask; as no channel
// has 0 for its default target, such a call also ends direct wiring.
void ChannelBindings::Bind(int source, int target)
{
    if (target != 0)
    {
        sourceForTarget[target] = static_cast<int8_t>(source);
        targetMask |= 1u << target;
    }
    sourceMask |= 1u << source;
    isDirectlyWired = isDirectlyWired && IsDefaultChannelPair(source, target);
}

void ChannelBindings::Unbind(int target)
{
    targetMask &= ~(1u << target);
    sourceForTarget[target] = -1;
    // Removing the one non-default pair can make the rest directly wired again, which Bind alone
    // could not restore.
    RecomputeDirectWiring();
}

void ChannelBindings::RecomputeDirectWiring()
{
    isDirectlyWired = true;
    for (int target = 0; target < kVertexInputCount; ++target)
    {
        if ((targetMask & (1u << target)) != 0 && !IsDefaultChannelPair(sourceForTarget[target], target))
            isDirectlyWired = false;
    }
}

VBO::~VBO()
{
    // Done here because the VBOListNode base is still alive while this body runs.
    GfxDevice::RemoveVBOFromList(this);
}

bool VBO::HasStreamWithMode(int mode) const
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (streamModes[stream] == mode && streams[stream].channelMask != 0)
            return true;
    return false;
}

BufferedVBO::~BufferedVBO()
{
    UnbufferVertexData();
}

void BufferedVBO::BufferVertexData(const VertexBufferData& source)
{
    // Modes are stored as uint8_t, so 256 entries cover every possible index.
    bool acceptAll[256];
    std::fill(acceptAll, acceptAll + 256, true);
    PackVertexData(source, acceptAll);
}

void BufferedVBO::PackVertexData(const VertexBufferData& source, const bool acceptMode[256])
{
    std::memcpy(channels, source.channels, sizeof(channels));
    // Summed in 64 bits: a negative or huge vertex count would wrap the 32-bit size and the
    // copies below would run past a small allocation.
    uint64_t runningSize = 0;
    bool packed[kMaxVertexStreams] = {};
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& sourceStream = source.streams[stream];
        if (acceptMode[streamModes[stream]] && sourceStream.channelMask != 0)
        {
            packedStreams[stream] = sourceStream;
            // Refused streams take no room, so offsets are assigned afresh: 3 vertices of stride
            // 20 take 60 bytes, rounded to 64, and the next accepted stream starts at 64.
            packedStreams[stream].offset = static_cast<uint32_t>(runningSize);
            runningSize = RoundUpToStreamAlignment(
                runningSize + static_cast<uint64_t>(std::max(source.vertexCount, 0)) * sourceStream.stride);
            packed[stream] = true;
        }
        else
        {
            packedStreams[stream] = StreamInfo();
        }
    }
    // A negative count was summed as zero above, so it needs its own test. The size test includes
    // the 16 bytes the allocation adds.
    if (source.vertexCount < 0 || runningSize + 16 > UINT32_MAX)
    {
        LogError("Vertex data of " + std::to_string(source.vertexCount) + " vertices (" + std::to_string(runningSize) +
                 " bytes) cannot be buffered; the vertex buffer keeps no data");
        UnbufferVertexData();
        std::fill(packedStreams, packedStreams + kMaxVertexStreams, StreamInfo());
        dataSize = 0;
        vertexCount = 0;
        return;
    }
    // An unchanged total reuses the block. The 16 extra bytes keep allocatedSize above zero even
    // for no vertices, which leaves zero free to mean that no block is held.
    if (runningSize + 16 != allocatedSize)
    {
        UnbufferVertexData();
        allocatedSize = runningSize + 16;
        data = static_cast<uint8_t*>(
            AllocateWithLabel(allocatedSize, 32, kMemVertexData, 0, __FILE__, __LINE__));
    }
    dataSize = static_cast<uint32_t>(runningSize);
    vertexCount = static_cast<uint32_t>(source.vertexCount);
    // With no source bytes the layout and block are still ready to be filled through
    // MapVertexStream; a reused block keeps its old contents.
    if (source.buffer == nullptr)
        return;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        if (packed[stream])
            std::memcpy(data + packedStreams[stream].offset, source.buffer + source.streams[stream].offset,
                        static_cast<size_t>(vertexCount) * source.streams[stream].stride);
    }
}

// Frees only the bytes: packedStreams and vertexCount stay as they were. A second call finds
// allocatedSize zero and frees nothing, so the destructor may follow UnloadSourceData.
void BufferedVBO::UnbufferVertexData()
{
    if (allocatedSize > 0)
        FreeWithLabel(data, kMemVertexData);
    data = nullptr;
    allocatedSize = 0;
}

// On failure out is left untouched. On success it points into data itself, so freeing or replacing
// the block ends the pointer's life.
bool BufferedVBO::MapVertexStream(MappedVertexStream& out, unsigned stream)
{
    if (streamModes[stream] == kStreamModeNoAccess || data == nullptr)
        return false;
    out.buffer = data + packedStreams[stream].offset;
    out.channelMask = packedStreams[stream].channelMask;
    out.stride = packedStreams[stream].stride;
    out.vertexCount = vertexCount;
    streamMapped[stream] = 1;
    return true;
}

void BufferedVBO::UnmapVertexStream(unsigned stream)
{
    streamMapped[stream] = 0;
}

// Adds the stream's packed offset and the channel's offset inside the vertex: a stream at 64 and a
// channel at 12 give data + 76. An absent channel gives null and stride 0.
uint8_t* BufferedVBO::GetChannelDataAndStride(int channel, uint32_t& stride) const
{
    const ChannelInfo& info = channels[channel];
    if (info.dimension == 0)
    {
        stride = 0;
        return nullptr;
    }
    stride = packedStreams[info.stream].stride;
    return data + packedStreams[info.stream].offset + info.offset;
}

void BufferedVBO::GetChannelDataAndStrides(uint8_t* pointers[kShaderChannelCount],
                                           uint32_t strides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        pointers[channel] = GetChannelDataAndStride(channel, strides[channel]);
}

void BufferedVBO::GetChannelOffsetsAndStrides(uint32_t offsets[kShaderChannelCount],
                                              uint32_t strides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = channels[channel];
        // Offset 0 is also a real position, so callers should look at the zero stride to recognise
        // an absent channel.
        if (info.dimension == 0)
        {
            offsets[channel] = 0;
            strides[channel] = 0;
            continue;
        }
        offsets[channel] = packedStreams[info.stream].offset + info.offset;
        strides[channel] = packedStreams[info.stream].stride;
    }
}
