// The per-draw constants of the Metal device: four shared 512 KiB buffers used in turn, each
// draw taking one 64-byte aligned block with an area per shader stage. A buffer is written
// again only once the frame that last used it has completed; otherwise it is replaced by a new
// one (the old one lives on while a command buffer holds it). After a draw the block is copied
// forward, so the next draw starts with the same values and rewrites only what it sets.
#pragma once

#include <atomic>
#include <cstdint>

class MTLBuffer;
class MTLRenderCommandEncoder;

class MetalConstantBufferRing
{
public:
    static constexpr int kBufferCount = 4;
    static constexpr int32_t kBufferBytes = 0x80000;
    static constexpr int kStageCount = 6;

    MetalConstantBufferRing() = default;
    ~MetalConstantBufferRing() { Clear(); }
    MetalConstantBufferRing(const MetalConstantBufferRing&) = delete;
    MetalConstantBufferRing& operator=(const MetalConstantBufferRing&) = delete;

    void StartFrame(int frame);
    void NextBuffer();
    // Any thread (the completion handler): a stale value only makes a buffer be replaced.
    void SetCompletedFrame(int frame) { m_CompletedFrame.store(frame, std::memory_order_relaxed); }
    void BeginBlock();
    void Reserve(int stage, int size);
    void EndReserve();
    uint8_t* StageData(int stage) const { return m_Contents + m_BlockOffset + m_StageOffset[stage]; }
    void Bind(int stage, MTLRenderCommandEncoder& encoder) const;
    void Advance();
    // Releases the buffers and zeroes the ring.
    void Clear();
    // True while the current block is the last draw's block copied forward by Advance, with
    // its layout: what that draw wrote is still there. Any new layout or buffer ends it.
    bool HoldsCopyOfLastBlock() const { return m_HoldsCopy; }

    int32_t GetBlockOffset() const { return m_BlockOffset; }
    int32_t GetBlockSize() const { return m_BlockSize; }
    int32_t GetStageOffset(int stage) const { return m_StageOffset[stage]; }
    int GetCurrent() const { return m_Current; }
    MTLBuffer* GetBuffer(int index) const { return m_Buffers[index]; }

private:
    int32_t m_BlockOffset = 0;
    int32_t m_StageOffset[kStageCount] = {};
    int32_t m_BlockSize = 0;
    MTLBuffer* m_Buffers[kBufferCount] = {};
    uint8_t* m_Contents = nullptr;
    int32_t m_Current = kBufferCount - 1; // the first NextBuffer takes buffer 0
    int32_t m_Frame = 0;
    std::atomic<int32_t> m_CompletedFrame{0};
    int32_t m_BufferFrame[kBufferCount] = {};
    bool m_HoldsCopy = false;
};
