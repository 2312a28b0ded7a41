// The LZMA archive streams: the payload starts with the 13-byte LZMA header (5 property bytes, a
// little-endian 64-bit body size of which the low 32 bits count), then the raw LZMA stream.
// CompressedFileStream decodes; its subclasses keep the decoded body (in memory here).
#pragma once

#include <lzma.h>

#include <atomic>
#include <memory>

#include "Runtime/serialize/FileStream.h"

// LZMA output goes through one buffer of this size per stream.
constexpr size_t kLzmaOutputBufferSize = 0x40000;
constexpr size_t kLzmaHeaderSize = 13;

class CompressedFileStream : public FileStream
{
public:
    CompressedFileStream() = default;
    ~CompressedFileStream() override;

    void Finish() override;
    void Abort() override;
    void Feed(const uint8_t* data, size_t length) override;
    uint64_t GetTotalSize() const override { return m_Total; }
    uint64_t GetProcessedSize() const override { return m_Processed.load(std::memory_order_acquire); }

protected:
    // Stores decoded bytes at body position GetProcessedSize(); false when they cannot be kept
    // (the stream's error text is then set).
    virtual bool WriteDecompressed(const uint8_t* data, size_t count) = 0;
    void ReleaseDecoder();

private:
    lzma_stream m_Decoder = LZMA_STREAM_INIT;
    bool m_DecoderStarted = false;
    bool m_StreamEnded = false;
    uint64_t m_Total = 0;
    std::atomic<uint64_t> m_Processed{0};
    std::unique_ptr<uint8_t[]> m_Output;
};

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    void AddFile(const std::string& name, uint64_t offset, uint64_t end) override;
    void Finish() override;
    int GetKind() const override { return kCompressedMemoryStream; }

    // The quiet re-read of the directory the download's main-thread update runs.
    bool ReadDirectoryFromBlocks(bool quiet) { return ::ReadDirectoryFromBlocks(*this, m_Blocks, GetProcessedSize(), quiet); }
    const ArchiveBlocks& GetBlocks() const { return m_Blocks; }

protected:
    bool WriteDecompressed(const uint8_t* data, size_t count) override;

private:
    ArchiveBlocks m_Blocks;
};

// Frees the kept 8 MiB dictionary buffer when no decoder uses it (engine shut-down).
void ReleaseLzmaDictionaryBuffer();
// The kept buffer's state, for tests: whether it exists and whether a decoder holds it.
bool HasLzmaDictionaryBuffer();
bool IsLzmaDictionaryBufferInUse();
