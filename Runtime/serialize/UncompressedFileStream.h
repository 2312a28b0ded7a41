// The stored archive stream: the payload is the archive body itself, its size given by the
// download (the file's size less the header's).
#pragma once

#include <atomic>

#include "Runtime/serialize/FileStream.h"

class UncompressedFileStream : public FileStream
{
public:
    void AddFile(const std::string& name, uint64_t offset, uint64_t end) override;
    void Finish() override;
    void Abort() override {}
    void Feed(const uint8_t* data, size_t length) override;
    int GetKind() const override { return kStoredMemoryStream; }
    uint64_t GetTotalSize() const override { return m_Total; }
    uint64_t GetProcessedSize() const override { return m_Received.load(std::memory_order_acquire); }

    void SetTotalSize(uint64_t total) { m_Total = total; }
    bool ReadDirectoryFromBlocks(bool quiet)
    {
        return ::ReadDirectoryFromBlocks(*this, m_Blocks, m_Stored.load(std::memory_order_acquire), quiet);
    }
    const ArchiveBlocks& GetBlocks() const { return m_Blocks; }

protected:
    uint64_t m_Total = 0;
    // Every byte fed, kept or not: the download's length check compares it with the total.
    std::atomic<uint64_t> m_Received{0};

private:
    // Bytes kept in the blocks.
    std::atomic<uint64_t> m_Stored{0};
    ArchiveBlocks m_Blocks;
};
