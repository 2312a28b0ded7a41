/*
 * Writes a web archive's body into a disk cache entry while it arrives. Both stream classes pass
 * their pieces, with each piece's position in the body, to a DiskCacheStreamBody. It collects the
 * first bytes in m_Staging until ReadDirectory accepts them, gives the writer the file list, and
 * then passes later pieces straight on. The stream's m_Error is shared by these steps: once it is
 * set, Write and Finish do nothing more.
 */
#include "Runtime/serialize/DiskCacheFileStreams.h"

#include <algorithm>

#include "Runtime/serialize/DownloadCache.h"

namespace disk_cache_streams
{
// The most body bytes held back while the directory is incomplete.
constexpr size_t kStagingSize = 0x40000;
}

DiskCacheStreamBody::DiskCacheStreamBody(DownloadCacheManager& manager, const std::string& url, int version)
    : m_Writer(manager, url, version)
{
}

bool DiskCacheStreamBody::TakeDirectory(FileStream& stream, std::string& error, uint64_t total)
{
    // The list is copied so that the stream's mutex is free again before the writer starts its
    // work.
    std::vector<DiskCacheFile> files;
    {
        Mutex_AutoLock lock(stream.GetFileListMutex());
        for (const ArchiveFileEntry& entry : stream.GetFileList())
            files.push_back(DiskCacheFile{entry.name, entry.offset, entry.end});
    }
    return m_Writer.CheckSpace(total, error) && m_Writer.SetDirectory(std::move(files), total, error);
}

bool DiskCacheStreamBody::Write(FileStream& stream, std::string& error, uint64_t position, const uint8_t* data,
                                size_t count, uint64_t total)
{
    if (!error.empty())
        return false;
    if (!m_DirectoryRead)
    {
        // Staged bytes are written at position 0 later, so pieces must arrive in order from the
        // start of the body. With 0x3FFF0 bytes staged and a count of 100, take is 16 and the
        // other 84 bytes go to the writer below.
        const size_t take = std::min(count, disk_cache_streams::kStagingSize - m_Staging.size());
        m_Staging.insert(m_Staging.end(), data, data + take);
        const bool lastChance = m_Staging.size() == disk_cache_streams::kStagingSize || position + take >= total;
        // A directory that can't be read yet is no failure while more bytes may come. Returning
        // here drops nothing, because take equals count as long as the staging buffer is not full.
        if (!stream.ReadDirectory(m_Staging.data(), m_Staging.size(), !lastChance))
            return !lastChance;
        if (!TakeDirectory(stream, error, total))
            return false;
        m_DirectoryRead = true;
        m_Writer.Write(0, m_Staging.data(), m_Staging.size(), error);
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(m_Staging);
        position += take;
        data += take;
        count -= take;
    }
    // With a total of 1000, a piece of 50 bytes at 990 is cut to 10.
    if (position < total && count > 0)
        m_Writer.Write(position, data, static_cast<size_t>(std::min<uint64_t>(count, total - position)), error);
    return error.empty();
}

void DiskCacheStreamBody::Finish(FileStream& stream, std::string& error)
{
    if (!error.empty())
        return;
    if (!m_DirectoryRead)
    {
        // The body ended inside its directory.
        stream.ReadDirectory(m_Staging.data(), m_Staging.size(), false);
        if (error.empty())
            error = "Invalid Darev Web File (Can't read Directory).";
        return;
    }
    m_Writer.Finish(error);
}

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int version,
                                                             DownloadCacheManager& manager)
    : m_Body(manager, url, version)
{
}

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int version)
    : CompressedFileStreamDiskCache(url, version, GetDownloadCacheManager())
{
}

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint64_t offset, uint64_t end)
{
    m_Files.push_back(ArchiveFileEntry{name, end, nullptr, offset});
}

bool CompressedFileStreamDiskCache::WriteDecompressed(const uint8_t* data, size_t count)
{
    // GetProcessedSize() is taken as the position of the first byte of data, so it must not count
    // this piece yet.
    return m_Body.Write(*this, m_Error, GetProcessedSize(), data, count, GetTotalSize());
}

void CompressedFileStreamDiskCache::Finish()
{
    m_Body.Finish(*this, m_Error);
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::Abort()
{
    m_Body.Abort(m_Error);
    ReleaseDecoder();
}

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int version,
                                                                 DownloadCacheManager& manager)
    : m_Body(manager, url, version)
{
}

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int version)
    : UncompressedFileStreamDiskCache(url, version, GetDownloadCacheManager())
{
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint64_t offset, uint64_t end)
{
    m_Files.push_back(ArchiveFileEntry{name, end, nullptr, offset});
}

void UncompressedFileStreamDiskCache::Feed(const uint8_t* data, size_t length)
{
    if (length == 0)
        return;
    // fetch_add returns the count before this piece: after a first piece of 1000 bytes at 0, the
    // next one gets position 1000.
    const uint64_t position = m_Received.fetch_add(length, std::memory_order_acq_rel);
    // Bytes past the announced body are ignored; the download's length check reports them.
    if (position >= m_Total)
        return;
    m_Body.Write(*this, m_Error, position, data, length, m_Total);
}

void UncompressedFileStreamDiskCache::Finish()
{
    m_Body.Finish(*this, m_Error);
}

void UncompressedFileStreamDiskCache::Abort()
{
    m_Body.Abort(m_Error);
}
