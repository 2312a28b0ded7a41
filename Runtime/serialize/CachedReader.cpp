/*
 * Serves reads from a window onto one locked block of the stream and moves that window as the
 * position advances. InitRead sets the range and locks the first block, reads and skips follow,
 * and End unlocks the last block and hands back the position. Requests that leave the window go
 * through a bounds check whose failure is sticky: it is logged, and such reads then yield zeros.
 * Arrays kept in a resource image bypass the window and are looked up in the selected image.
 */
#include "Runtime/serialize/CachedReader.h"

#include <algorithm>
#include <limits>

#include "Runtime/core/logging/Log.h"

// A block still locked by an earlier run is not unlocked here, so End has to come first.
void CachedReader::InitRead(CacheReaderBase& cacher, size_t position, size_t size)
{
    m_Cacher = &cacher;
    m_BlockSize = cacher.GetBlockSize();
    m_RangeStart = position;
    // A size that would overflow means up to the largest position, so the sum cannot wrap to a
    // small end.
    m_RangeEnd = size <= std::numeric_limits<size_t>::max() - position ? position + size
                                                                        : std::numeric_limits<size_t>::max();
    m_Failed = false;
    m_RequestedEnd = position;
    m_BlockIndex = position / m_BlockSize;
    cacher.LockBlock(m_BlockIndex, &m_BlockStart, &m_BlockEnd);
    // The first block never shows bytes past the range.
    const size_t blockBegin = m_BlockIndex * m_BlockSize;
    // With 256-byte blocks, position 300 and size 100, block 1 begins at 256 and the range ends at
    // 400, so the window is cut to 144 bytes.
    if (m_BlockStart != nullptr && m_RangeEnd - blockBegin < static_cast<size_t>(m_BlockEnd - m_BlockStart))
        m_BlockEnd = m_BlockStart + (m_RangeEnd - blockBegin);
    m_ReadPointer = m_BlockStart;
    MoveToBlock(position);
}

void CachedReader::SetResourceImages(ResourceImage* const images[kResourceImageCount])
{
    // Only the pointers are stored, so the images must outlive their use here; a null array clears
    // every slot.
    for (int i = 0; i < kResourceImageCount; ++i)
        m_ResourceImages[i] = images != nullptr ? images[i] : nullptr;
}

bool CachedReader::CheckOutOfBounds(size_t position, size_t size)
{
    const size_t end = size <= std::numeric_limits<size_t>::max() - position ? position + size
                                                                              : std::numeric_limits<size_t>::max();
    // Recorded before the failure test, so the furthest end asked for keeps growing even after the
    // reader has failed.
    m_RequestedEnd = std::max(m_RequestedEnd, end);
    if (m_Failed)
        return false;
    // The name is a string copy: made only for the report, not on every block move.
    auto report = [&](const char* sign, size_t limit) {
        LogMessage(FormatString("The file '%s' is corrupted! Remove it and launch darev again!\n"
                                "[Position out of bounds! %zu %s %zu]",
                                GetName().c_str(), end, sign, limit),
                   0, __FILE__, __LINE__, kLogModeCorruptFile, 0, 0);
        m_Failed = true;
    };
    if (end > m_Cacher->GetLength())
        report(">", m_Cacher->GetLength());
    if (end > m_RangeEnd)
        report(">", m_RangeEnd);
    if (position < m_RangeStart)
        report("<", m_RangeStart);
    return !m_Failed;
}

bool CachedReader::CanReadElements(int64_t count, size_t elementSize)
{
    if (m_Failed)
        return false;
    // Dividing the remaining bytes avoids overflow in the product: with 10 bytes left and 4-byte
    // elements, 10 / 4 = 2, so a count of 3 is refused. An element size of 0 counts as 1.
    if (count >= 0 && static_cast<uint64_t>(count) <= GetRemainingBytes() / std::max<size_t>(elementSize, 1))
        return true;
    const uint64_t bytes = count < 0 ? std::numeric_limits<uint64_t>::max()
                                     : static_cast<uint64_t>(count) * std::max<size_t>(elementSize, 1);
    CheckOutOfBounds(GetPosition(), static_cast<size_t>(bytes));
    // Set whatever the check above found, because the product can wrap: 2^62 elements of 4 bytes
    // come out as 0 bytes, which would pass.
    m_Failed = true;
    return false;
}

void CachedReader::MoveToBlock(size_t position)
{
    // A position exactly at the end is allowed. On failure the window and read pointer stay where
    // they were.
    if (!CheckOutOfBounds(position, 0))
        return;
    const size_t block = position / m_BlockSize;
    if (block != m_BlockIndex)
    {
        // The old block is released before the next is locked, so the reader holds one block at a
        // time.
        if (m_BlockIndex != kNoBlock)
            m_Cacher->UnlockBlock(m_BlockIndex);
        m_BlockIndex = block;
        m_Cacher->LockBlock(block, &m_BlockStart, &m_BlockEnd);
    }
    m_ReadPointer = m_BlockStart + position % m_BlockSize;
}

// Crosses one block boundary at most, so size must not exceed the block size; Read cuts its pieces
// accordingly.
void CachedReader::ReadAcrossBlocks(void* buffer, size_t size)
{
    const size_t position = GetPosition();
    if (!CheckOutOfBounds(position, size))
    {
        std::memset(buffer, 0, size);
        return;
    }
    // The read pointer may stand at or beyond the window's end after an earlier read, so the block
    // holding the position is brought in first.
    MoveToBlock(position);
    uint8_t* output = static_cast<uint8_t*>(buffer);
    const size_t inBlock = std::min(size, static_cast<size_t>(std::max<ptrdiff_t>(m_BlockEnd - m_ReadPointer, 0)));
    std::memcpy(output, m_ReadPointer, inBlock);
    if (inBlock == size)
    {
        m_ReadPointer += size;
        return;
    }
    // The move also leaves the pointer behind the bytes copied next. With 256-byte blocks, 20
    // bytes at 250 take 6 from block 0; moving to 270 puts the pointer at 14 in block 1, and the
    // remaining 14 bytes come from that block's start.
    MoveToBlock(position + size);
    std::memcpy(output + inBlock, m_BlockStart, size - inBlock);
}

void CachedReader::Read(void* buffer, size_t size)
{
    uint8_t* output = static_cast<uint8_t*>(buffer);
    if (m_BlockEnd - m_ReadPointer >= static_cast<ptrdiff_t>(size))
    {
        std::memcpy(output, m_ReadPointer, size);
        m_ReadPointer += size;
        return;
    }
    size_t position = GetPosition();
    if (!CheckOutOfBounds(position, size))
    {
        // The whole destination is zeroed, so the caller gets no partial data.
        std::memset(output, 0, size);
        return;
    }
    size_t remaining = size;
    // An unaligned start is first read up to the block boundary. With 256-byte blocks, 1000 bytes
    // at 300 split into 212 up to 512, three whole blocks of 768 bytes, and a tail of 20.
    if (position % m_BlockSize != 0)
    {
        const size_t piece = std::min(remaining, m_BlockSize - position % m_BlockSize);
        ReadAcrossBlocks(output, piece);
        output += piece;
        position += piece;
        remaining -= piece;
    }
    // Whole blocks go straight from the stream into the destination; the window catches up
    // at the next block move.
    const size_t wholeEnd = std::min(m_Cacher->GetLength(), position + remaining);
    const size_t wholeBytes = wholeEnd > position ? (wholeEnd - position) / m_BlockSize * m_BlockSize : 0;
    if (wholeBytes != 0)
    {
        m_Cacher->ReadDirect(output, position, wholeBytes);
        m_ReadPointer += wholeBytes;
        output += wholeBytes;
        remaining -= wholeBytes;
    }
    while (remaining != 0)
    {
        const size_t piece = std::min(remaining, m_BlockSize);
        ReadAcrossBlocks(output, piece);
        output += piece;
        remaining -= piece;
    }
}

void CachedReader::Skip(size_t size)
{
    // A skip inside the window just moves the pointer; a longer one is bounds-checked and, when
    // refused, fails the reader without moving it.
    if (m_BlockEnd - m_ReadPointer >= static_cast<ptrdiff_t>(size))
        m_ReadPointer += size;
    else
        MoveToBlock(GetPosition() + size);
}

size_t CachedReader::End()
{
    // Taken before the window is cleared, as the position depends on it. It is returned even when
    // the check fails, so the caller has to ask for the failure separately.
    const size_t position = GetPosition();
    CheckOutOfBounds(position, 0);
    if (m_BlockIndex != kNoBlock)
        m_Cacher->UnlockBlock(m_BlockIndex);
    // Marks that no block is held, so a later move or End does not unlock it twice.
    m_BlockIndex = kNoBlock;
    m_ReadPointer = m_BlockStart = m_BlockEnd = nullptr;
    return position;
}

void CachedReader::LogResourceImageMissing()
{
    LogError("Resource image for '" + GetName() + "' couldn't be loaded!");
}

const uint8_t* CachedReader::GetResourceImageData(uint64_t offset, uint64_t size)
{
    const ResourceImage* image = GetSelectedResourceImage();
    if (image == nullptr || !image->ContainsRange(offset, size))
    {
        LogResourceImageMissing();
        // A missing image is only logged and reading can go on; a range outside an existing image
        // fails the reader.
        if (image != nullptr)
            m_Failed = true;
        return nullptr;
    }
    return image->GetData() + offset;
}

void CachedReader::GetResourceImageStreamInfo(uint64_t offset, uint64_t size, ResourceImageStreamInfo& info) const
{
    const ResourceImage* image = GetSelectedResourceImage();
    info.offset = offset;
    info.size = size;
    // The range is recorded without being checked against the image, and an empty path tells the
    // caller that no image was selected.
    info.path = image != nullptr ? image->GetPath() : std::string();
}
