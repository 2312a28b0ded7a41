#include "Runtime/serialize/FileStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/serialize/BigEndianCursor.h"

namespace archive_file_stream
{
constexpr const char* kCantReadDirectory = "Invalid Darev Web File (Can't read Directory).";
} // namespace archive_file_stream

ArchiveBlocks::~ArchiveBlocks()
{
    const size_t count = m_Count.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i)
        delete[] m_Slots[i].load(std::memory_order_relaxed);
}

bool ArchiveBlocks::Reserve(uint64_t totalSize)
{
    const uint64_t count = totalSize / kArchiveBlockSize + 1;
    if (count > SIZE_MAX / sizeof(void*))
        return false;
    m_Slots.reset(new (std::nothrow) std::atomic<uint8_t*>[count]);
    if (m_Slots == nullptr)
        return false;
    for (size_t i = 0; i < count; ++i)
        m_Slots[i].store(nullptr, std::memory_order_relaxed);
    m_Count.store(static_cast<size_t>(count), std::memory_order_release);
    return true;
}

bool ArchiveBlocks::Write(uint64_t position, const uint8_t* data, size_t count)
{
    while (count > 0)
    {
        const uint64_t index = position / kArchiveBlockSize;
        const uint32_t within = static_cast<uint32_t>(position % kArchiveBlockSize);
        if (index >= m_Count.load(std::memory_order_relaxed))
            return false;
        uint8_t* block = m_Slots[index].load(std::memory_order_relaxed);
        if (block == nullptr)
        {
            block = new (std::nothrow) uint8_t[kArchiveBlockSize];
            if (block == nullptr)
                return false;
            m_Slots[index].store(block, std::memory_order_release);
        }
        const size_t piece = std::min<size_t>(count, kArchiveBlockSize - within);
        std::memcpy(block + within, data, piece);
        data += piece;
        position += piece;
        count -= piece;
    }
    return true;
}

void ArchiveBlocks::Read(uint64_t position, uint8_t* out, size_t count) const
{
    while (count > 0)
    {
        const uint64_t index = position / kArchiveBlockSize;
        const uint32_t within = static_cast<uint32_t>(position % kArchiveBlockSize);
        const size_t piece = std::min<size_t>(count, kArchiveBlockSize - within);
        std::memcpy(out, m_Slots[index].load(std::memory_order_acquire) + within, piece);
        out += piece;
        position += piece;
        count -= piece;
    }
}

const uint8_t* ArchiveBlocks::Block(size_t blockIndex) const
{
    return blockIndex < m_Count.load(std::memory_order_acquire) ? m_Slots[blockIndex].load(std::memory_order_acquire)
                                                                 : nullptr;
}

bool FileStream::ReadDirectory(const uint8_t* data, size_t length, bool quiet)
{
    using namespace archive_file_stream;
    Mutex_AutoLock lock(m_FileListMutex);
    m_Files.clear();
    BigEndianCursor cursor(data, data + length);
    uint32_t fileCount = 0;
    if (!cursor.ReadWord(fileCount))
    {
        if (!quiet)
            m_Error = kCantReadDirectory;
        return false;
    }
    std::string name;
    for (uint32_t i = 0; i < fileCount; ++i)
    {
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!cursor.ReadString(name) || !cursor.ReadWord(offset) || !cursor.ReadWord(size))
        {
            if (!quiet)
                m_Error = kCantReadDirectory;
            return false;
        }
        AddFile(name, offset, uint64_t(offset) + size);
    }
    return true;
}

void FileStream::CheckCrc()
{
    if (m_ExpectedCrc == 0)
        return;
    uLong crc = crc32(0L, Z_NULL, 0);
    {
        Mutex_AutoLock lock(m_FileListMutex);
        for (const ArchiveFileEntry& entry : m_Files)
        {
            if (entry.blocks == nullptr)
                continue;
            uint64_t position = entry.offset;
            while (position < entry.end)
            {
                const size_t index = static_cast<size_t>(position / kArchiveBlockSize);
                const uint32_t within = static_cast<uint32_t>(position % kArchiveBlockSize);
                const uint64_t piece = std::min<uint64_t>(entry.end - position, kArchiveBlockSize - within);
                crc = crc32(crc, entry.blocks->Block(index) + within, static_cast<uInt>(piece));
                position += piece;
            }
        }
    }
    const uint32_t computed = static_cast<uint32_t>(crc);
    if (computed != m_ExpectedCrc)
        m_Error = FormatString(
            "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", m_ExpectedCrc,
            computed);
}

bool ReadDirectoryFromBlocks(FileStream& stream, const ArchiveBlocks& blocks, uint64_t bytesSoFar, bool quiet)
{
    const uint8_t* first = blocks.Block(0);
    if (first == nullptr)
        return true;
    const size_t length = static_cast<size_t>(std::min<uint64_t>(bytesSoFar, kArchiveBlockSize));
    return stream.ReadDirectory(first, length, quiet);
}
