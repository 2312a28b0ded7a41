// BlobWriter: lays a nested structure out as one contiguous byte block whose internal
// pointers are self-relative offsets, for this platform's own memory layout or another
// target's. The caller visits the structure and drives the blocks. Uses DynamicArray.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/serialize/DynamicArray.h"

// Where an offset pointer was written and what it points at, for sharing equal blocks.
struct BlobReduceRecord
{
    static constexpr uint32_t kNull = 0xfffff;
    uint32_t pointerPosition = kNull;
    uint32_t target = kNull;
    uint32_t blobLength = kNull;
};

class BlobWriter
{
public:
    // Target platform -2 is this platform's own layout.
    static constexpr int32_t kOwnLayout = -2;

    BlobWriter(DynamicArray<uint8_t>& output, uint32_t transferFlags, int32_t targetPlatform);

    // A block that would pass the 32-bit offsets is logged and holds no bytes.
    void PushBlock(uint32_t size, const void* source, uint32_t alignment);
    void PopBlock();
    // Writes the pointer of the top block's current field; the pointed-to block, when not
    // null, is expected next at the first aligned position.
    void WriteOffsetPtr(bool notNull, BlobReduceRecord* record, uint32_t alignment);
    // After the pointed-to data was written: replaces it by an equal earlier copy when sharing.
    void ReduceCopy(const BlobReduceRecord& record, uint32_t alignment);
    void WritePointerValue(uint32_t position, int64_t value);
    // Writes plain bytes at the top block's position and advances it. Fields and pointers that
    // do not fit the top block (or come with no block open) are logged and not written.
    void WriteBytes(const void* data, uint32_t size);
    void Align() {}

    bool Has64BitPointers() const { return m_TargetPlatform == kOwnLayout; }
    bool IsPushPending() const { return m_PushPending; }
    void SetSharing(bool sharing) { m_Sharing = sharing; }
    uint32_t GetTopPosition() const { return m_Blocks.empty() ? 0 : m_Blocks.back().position; }

private:
    struct Block
    {
        uint32_t offset;
        uint32_t position;
        const void* source;
        uint32_t size;
    };

    static uint64_t AlignUp(uint32_t value, uint32_t alignment);
    // Logs and refuses a write of size bytes that the top block cannot take.
    bool TopBlockHolds(uint64_t size, const char* what) const;

    DynamicArray<uint8_t>& m_Output;
    int32_t m_TargetPlatform;
    bool m_PushPending = true;
    bool m_Sharing = false;
    bool m_64BitLayout;
    bool m_SwapBytes;
    std::vector<Block> m_Blocks;
};

bool IsPlatform64Bit(int32_t targetPlatform);
