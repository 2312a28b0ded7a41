#include "Runtime/serialize/UncompressedFileStream.h"

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"

void UncompressedFileStream::AddFile(const std::string& name, uint64_t offset, uint64_t end)
{
    if (m_Stored.load(std::memory_order_acquire) >= end)
        m_Files.push_back(ArchiveFileEntry{name, end, &m_Blocks, offset});
}

void UncompressedFileStream::Finish()
{
    ReadDirectoryFromBlocks(false);
    CheckCrc();
}

void UncompressedFileStream::Feed(const uint8_t* data, size_t length)
{
    const uint64_t received = m_Received.fetch_add(length, std::memory_order_acq_rel) + length;
    if (received > m_Total)
    {
        LogError(FormatString("Processing more than expected, %d < %d", static_cast<int>(received),
                              static_cast<int>(m_Total)));
        return;
    }
    const uint64_t stored = m_Stored.load(std::memory_order_relaxed);
    if ((!m_Blocks.IsReserved() && !m_Blocks.Reserve(m_Total)) || !m_Blocks.Write(stored, data, length))
    {
        PrintConsole("Could not allocate small decompress buffer block (size %d)\n", static_cast<int>(kArchiveBlockSize));
        m_Error = FormatString("Could not allocate small decompress buffer block (size %d)", static_cast<int>(kArchiveBlockSize));
        return;
    }
    m_Stored.store(stored + length, std::memory_order_release);
}
