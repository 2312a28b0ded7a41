/*
 * Hands out constant space by moving an offset through the current buffer. A frame opens with
 * StartFrame; a new layout is BeginBlock, one Reserve per stage, then EndReserve, and only after
 * that are StageData pointers and Bind offsets final, since EndReserve may change buffers. Advance
 * follows a draw and keeps the layout, so the next draw can write straight away. Block offset,
 * block size and stage offsets are shared by all these steps.
 */
#include "Runtime/gfxdevice/metal/MetalConstantBufferRing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"

void MetalConstantBufferRing::StartFrame(int frame)
{
    // Set before NextBuffer, which stamps the buffer and its label with this frame number.
    m_Frame = frame;
    NextBuffer();
    m_BlockSize = 0;
    for (int32_t& offset : m_StageOffset)
        offset = 0;
}

void MetalConstantBufferRing::NextBuffer()
{
    m_Current = (m_Current + 1) % kBufferCount;
    MTLBuffer*& buffer = m_Buffers[m_Current];
    // The host reports completions to the device state; a ring told directly counts too.
    const int32_t completed = std::max(m_CompletedFrame.load(std::memory_order_relaxed),
                                       GetMetalDeviceState().completedFrame.load(std::memory_order_relaxed));
    // The signed difference asks whether the buffer's last frame is still unfinished. With frame 7
    // stamped and 6 completed the result is 1, so the buffer is replaced; with 7 completed it is
    // reused. A fifth buffer within one frame meets that frame's own stamp and is replaced too.
    if (buffer == nullptr || m_BufferFrame[m_Current] - completed > 0)
    {
        MTLClear(buffer);
        if (MTLDevice* device = GetMetalDeviceState().device)
            buffer = device->newBufferWithLength(kBufferBytes);
        if (buffer != nullptr)
        {
            char label[32];
            std::snprintf(label, sizeof(label), "ConstBuffer_%i", m_Frame);
            buffer->setLabel(label);
        }
    }
    m_BufferFrame[m_Current] = m_Frame;
    m_Contents = buffer != nullptr ? static_cast<uint8_t*>(buffer->contents()) : nullptr;
    m_BlockOffset = 0;
    m_HoldsCopy = false;
}

void MetalConstantBufferRing::BeginBlock()
{
    m_HoldsCopy = false;
    m_BlockOffset += m_BlockSize;
    m_BlockSize = 0;
    for (int32_t& offset : m_StageOffset)
        offset = 0;
}

void MetalConstantBufferRing::Reserve(int stage, int size)
{
    m_HoldsCopy = false;
    m_StageOffset[stage] = m_BlockSize;
    m_BlockSize += size;
}

void MetalConstantBufferRing::EndReserve()
{
    // Rounds up to a multiple of 64: 100 bytes become 128. If the block then passes the buffer's
    // end, it moves to offset 0 of the next buffer with size and stage offsets unchanged.
    m_BlockSize = (m_BlockSize + 63) & ~63;
    if (m_BlockOffset + m_BlockSize > kBufferBytes)
        NextBuffer();
}

void MetalConstantBufferRing::Bind(int stage, MTLRenderCommandEncoder& encoder) const
{
    MTLBuffer* buffer = m_Buffers[m_Current];
    if (stage == kShaderVertex)
        encoder.setVertexBuffer(buffer, static_cast<uint32_t>(m_BlockOffset + m_StageOffset[kShaderVertex]), 0);
    else
        encoder.setFragmentBuffer(buffer, static_cast<uint32_t>(m_BlockOffset + m_StageOffset[kShaderFragment]), 0);
}

void MetalConstantBufferRing::Advance()
{
    if (m_BlockSize <= 0 || m_Contents == nullptr)
    {
        m_HoldsCopy = false;
        return;
    }
    // Taken before the offset moves or the buffer changes, as it is the source of either copy.
    const uint8_t* block = m_Contents + m_BlockOffset;
    m_BlockOffset += m_BlockSize;
    if (m_BlockOffset + m_BlockSize <= kBufferBytes)
    {
        std::memcpy(m_Contents + m_BlockOffset, block, static_cast<size_t>(m_BlockSize));
        m_HoldsCopy = true;
        return;
    }
    // The old buffer stays alive until the copy: NextBuffer may replace it.
    MTLRef<MTLBuffer> previous = MTLRef<MTLBuffer>::Retain(m_Buffers[m_Current]);
    NextBuffer();
    if (m_Contents != nullptr)
        std::memcpy(m_Contents + m_BlockOffset, block, static_cast<size_t>(m_BlockSize));
    m_HoldsCopy = m_Contents != nullptr;
}

void MetalConstantBufferRing::Clear()
{
    for (MTLBuffer*& buffer : m_Buffers)
        MTLClear(buffer);
    m_BlockOffset = 0;
    m_BlockSize = 0;
    for (int32_t& offset : m_StageOffset)
        offset = 0;
    m_Contents = nullptr;
    m_Current = kBufferCount - 1;
    m_Frame = 0;
    m_CompletedFrame.store(0);
    for (int32_t& frame : m_BufferFrame)
        frame = 0;
    m_HoldsCopy = false;
}
