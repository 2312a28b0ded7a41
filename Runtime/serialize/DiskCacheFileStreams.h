// The archive streams that keep the body in the disk cache instead of memory: the contained
// files are written into the cache as the body arrives (DiskCacheEntryWriter) and the entry is
// moved into place when the stream finishes. Their file lists carry no memory blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/DiskCacheEntryWriter.h"
#include "Runtime/serialize/UncompressedFileStream.h"

class DownloadCacheManager;

// The body side both disk-cache streams share: the start of the body is staged until the
// directory reads whole (body pieces may be smaller than the directory), then every piece is
// written into the entry.
class DiskCacheStreamBody
{
public:
    DiskCacheStreamBody(DownloadCacheManager& manager, const std::string& url, int version);

    // Body bytes at position; false once the stream's error is set.
    bool Write(FileStream& stream, std::string& error, uint64_t position, const uint8_t* data, size_t count,
               uint64_t total);
    void Finish(FileStream& stream, std::string& error);
    void Abort(std::string& error) { m_Writer.Abort(error); }
    const DiskCacheEntryWriter& GetWriter() const { return m_Writer; }

private:
    bool TakeDirectory(FileStream& stream, std::string& error, uint64_t total);

    DiskCacheEntryWriter m_Writer;
    std::vector<uint8_t> m_Staging;
    bool m_DirectoryRead = false;
};

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int version, DownloadCacheManager& manager);
    CompressedFileStreamDiskCache(const std::string& url, int version);

    void AddFile(const std::string& name, uint64_t offset, uint64_t end) override;
    void Finish() override;
    void Abort() override;
    int GetKind() const override { return kCompressedDiskCacheStream; }
    const DiskCacheEntryWriter& GetWriter() const { return m_Body.GetWriter(); }

protected:
    bool WriteDecompressed(const uint8_t* data, size_t count) override;

private:
    DiskCacheStreamBody m_Body;
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, int version, DownloadCacheManager& manager);
    UncompressedFileStreamDiskCache(const std::string& url, int version);

    void AddFile(const std::string& name, uint64_t offset, uint64_t end) override;
    void Finish() override;
    void Abort() override;
    void Feed(const uint8_t* data, size_t length) override;
    int GetKind() const override { return kStoredDiskCacheStream; }
    const DiskCacheEntryWriter& GetWriter() const { return m_Body.GetWriter(); }

private:
    DiskCacheStreamBody m_Body;
};
