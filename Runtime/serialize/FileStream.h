// The archive streams: one FileStream per web-archive download takes the payload in file order,
// keeps the archive body (in memory here; the disk cache derives its own streams), reads the body's
// directory into a file list and checks an optional CRC. A stream is fed and finished on its
// download's decode thread; the main thread re-reads a memory stream's directory and reads the
// file list, both under the stream's mutex. The first error text stays.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/sync/Mutex.h"

// Memory streams keep the body in blocks of this size, never in one large allocation.
constexpr uint32_t kArchiveBlockSize = 102400;

// The block table of a memory stream: one slot per block of the claimed body size, each block
// allocated when its first byte arrives. The table never moves, so file entries point at it.
class ArchiveBlocks
{
public:
    ArchiveBlocks() = default;
    ~ArchiveBlocks();
    ArchiveBlocks(const ArchiveBlocks&) = delete;
    ArchiveBlocks& operator=(const ArchiveBlocks&) = delete;

    // Sizes the table for a body of totalSize bytes; false when it cannot be had.
    bool Reserve(uint64_t totalSize);
    bool IsReserved() const { return m_Slots != nullptr; }
    // Copies bytes to body position, allocating blocks as they are reached; false when a block
    // cannot be allocated or the range lies past the table.
    bool Write(uint64_t position, const uint8_t* data, size_t count);
    // Copies bytes from body position; the caller reads only bytes written before.
    void Read(uint64_t position, uint8_t* out, size_t count) const;
    // The block holding body position blockIndex * kArchiveBlockSize, or null before it is made.
    const uint8_t* Block(size_t blockIndex) const;
    size_t BlockCount() const { return m_Count.load(std::memory_order_acquire); }

private:
    // Atomic slots: the main thread looks at block 0 while the decode thread makes blocks. The
    // count is published after the table, so a reader that sees a count also sees the table.
    std::unique_ptr<std::atomic<uint8_t*>[]> m_Slots;
    std::atomic<size_t> m_Count{0};
};

// One contained file of an archive: [offset, end) in body bytes.
struct ArchiveFileEntry
{
    std::string name;
    uint64_t end = 0;
    // The stream's blocks, or null for disk-cache streams.
    const ArchiveBlocks* blocks = nullptr;
    uint64_t offset = 0;
};

enum FileStreamKind : int
{
    kCompressedMemoryStream = 0,
    kCompressedDiskCacheStream = 1,
    kStoredMemoryStream = 2,
    kStoredDiskCacheStream = 3,
};

class FileStream
{
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    virtual ~FileStream() = default;

    // Called by the directory reader for each entry.
    virtual void AddFile(const std::string& name, uint64_t offset, uint64_t end) = 0;
    // All payload bytes were fed.
    virtual void Finish() = 0;
    // The download stops early or failed.
    virtual void Abort() = 0;
    // Payload bytes in file order, the header already removed.
    virtual void Feed(const uint8_t* data, size_t length) = 0;
    virtual int GetKind() const = 0;
    virtual uint64_t GetTotalSize() const = 0;
    // Body bytes produced so far.
    virtual uint64_t GetProcessedSize() const = 0;

    // Clears the file list and reads the directory at the start of the body; a read past the end
    // sets "Invalid Darev Web File (Can't read Directory)." and fails. A quiet read (the main
    // thread's progress re-read) leaves the error text alone: the decode thread owns it.
    bool ReadDirectory(const uint8_t* data, size_t length, bool quiet = false);
    // The CRC-32 of every listed file that has blocks, in directory order; a mismatch sets the
    // error text. Nothing when expectedCrc is 0.
    void CheckCrc();

    // Written only by the thread that feeds and finishes the stream.
    const std::string& GetError() const { return m_Error; }
    void SetError(const std::string& error) { m_Error = error; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }

    // The file list, read under GetFileListMutex.
    const std::vector<ArchiveFileEntry>& GetFileList() const { return m_Files; }
    Mutex& GetFileListMutex() { return m_FileListMutex; }

protected:
    std::vector<ArchiveFileEntry> m_Files;
    Mutex m_FileListMutex;
    std::string m_Error;
    uint32_t m_ExpectedCrc = 0;
};

// The memory streams' directory re-read from block 0 (at most one block of it). With no block yet
// there is nothing to read and the read succeeds; a quiet read sets no error text.
bool ReadDirectoryFromBlocks(FileStream& stream, const ArchiveBlocks& blocks, uint64_t bytesSoFar, bool quiet);
