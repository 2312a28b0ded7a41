#include "Runtime/serialize/FileCacherRead.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maximumBlockCount)
    : m_BlockSize(blockSize), m_MaximumBlockCount(maximumBlockCount), m_Path(ResolvePath(path))
{
    // The length comes from the open file: one open, not a second one to probe it.
    if (!m_File.Open(m_Path, kFileRead, kFileFlagSilent))
    {
        LogError(FormatString("Could not open file %s for read", m_Path.c_str()));
        return;
    }
    // The file layer reads at 32-bit signed positions: every block past 2 GiB would come back
    // as zeros that pass for data. Such a file is refused whole and reads as an empty stream.
    const uint64_t length = m_File.GetLength();
    if (length >= 0x80000000ull)
    {
        LogError(FormatString("Could not read file %s: it is %llu bytes long, more than the 2 GiB a serialized "
                              "file may hold",
                              m_Path.c_str(), static_cast<unsigned long long>(length)));
        m_File.Close();
        return;
    }
    m_FileLength = static_cast<size_t>(length);
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Blocks)
        FreeWithLabel(entry.second.data, kMemFile);
    m_File.Close();
}

size_t FileCacherRead::ValidBytesInBlock(size_t blockIndex) const
{
    const size_t offset = blockIndex * m_BlockSize;
    if (offset >= m_FileLength)
        return 0;
    return std::min(m_BlockSize, m_FileLength - offset);
}

void FileCacherRead::LockBlock(size_t blockIndex, uint8_t** start, uint8_t** end)
{
    auto found = m_Blocks.find(blockIndex);
    const size_t validBytes = ValidBytesInBlock(blockIndex);
    if (found == m_Blocks.end())
    {
        // The evicted block's memory takes the new block: a file read front to back then
        // allocates only its first blocks.
        uint8_t* data = m_Blocks.size() >= m_MaximumBlockCount ? TakeLeastRecentlyUsed() : nullptr;
        if (data == nullptr)
            data = static_cast<uint8_t*>(AllocateWithLabel(m_BlockSize, 16, kMemFile, 0, __FILE__, __LINE__));
        // A failed or short file read leaves zeros, never stale memory.
        std::memset(data, 0, m_BlockSize);
        if (validBytes >= 1 && m_File.IsOpen())
            m_File.ReadAt(static_cast<int>(blockIndex * m_BlockSize), data, static_cast<int>(validBytes));
        found = m_Blocks.emplace(blockIndex, CacheBlock{data, 0, 0}).first;
    }
    CacheBlock& block = found->second;
    block.lastUse = ++m_UseCounter;
    ++block.lockCount;
    *start = block.data;
    *end = block.data + validBytes;
}

void FileCacherRead::UnlockBlock(size_t blockIndex)
{
    auto found = m_Blocks.find(blockIndex);
    if (found == m_Blocks.end())
        return;
    --found->second.lockCount;
    if (found->second.lockCount == 0 && m_Blocks.size() > m_MaximumBlockCount)
    {
        if (uint8_t* data = TakeLeastRecentlyUsed())
            FreeWithLabel(data, kMemFile);
    }
}

// Removes the least recently used unlocked block and hands back its memory, or null when every
// block is locked; the map's order makes the lowest index win ties.
uint8_t* FileCacherRead::TakeLeastRecentlyUsed()
{
    auto victim = m_Blocks.end();
    for (auto entry = m_Blocks.begin(); entry != m_Blocks.end(); ++entry)
    {
        if (entry->second.lockCount != 0)
            continue;
        if (victim == m_Blocks.end() || entry->second.lastUse < victim->second.lastUse)
            victim = entry;
    }
    if (victim == m_Blocks.end())
        return nullptr;
    uint8_t* data = victim->second.data;
    m_Blocks.erase(victim);
    return data;
}

void FileCacherRead::ReadDirect(void* buffer, size_t position, size_t size)
{
    size_t available = position < m_FileLength ? m_FileLength - position : 0;
    if (available < size)
    {
        LogMessage("m_FileSize - position < size", 0, __FILE__, __LINE__, kLogModeFatal, 0, 0);
        std::memset(static_cast<uint8_t*>(buffer) + available, 0, size - available);
    }
    const size_t toRead = std::min(available, size);
    if (toRead == 0 || !m_File.IsOpen())
        return;
    const int read = m_File.ReadAt(static_cast<int>(position), buffer, static_cast<int>(toRead));
    if (read < static_cast<int>(toRead))
        std::memset(static_cast<uint8_t*>(buffer) + std::max(read, 0), 0, toRead - std::max(read, 0));
}

const uint8_t* FileCacherRead::GetAddressOfMemory()
{
    LogError("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}
