#include "Runtime/serialize/WebArchiveDownload.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/DiskCacheFileStreams.h"
#include "Runtime/serialize/DownloadCache.h"
#include "Runtime/serialize/DownloadChunkPool.h"
#include "Runtime/serialize/UncompressedFileStream.h"

namespace web_archive_download
{
// A download holds at most this many chunks less one; the feeding thread waits for the rest.
constexpr int32_t kChunkLimit = 10;
constexpr double kPollSeconds = 0.05;

// Unfinished downloads in creation order.
std::vector<WebArchiveDownload*>& GetDownloadList()
{
    static std::vector<WebArchiveDownload*> downloads;
    return downloads;
}
} // namespace web_archive_download

Mutex& WebArchiveDownload::GetDownloadsMutex()
{
    static Mutex mutex;
    return mutex;
}

int WebArchiveDownload::GetUnfinishedDownloadCount()
{
    Mutex_AutoLock lock(GetDownloadsMutex());
    return static_cast<int>(web_archive_download::GetDownloadList().size());
}

WebArchiveDownload::WebArchiveDownload(const char* cacheUrl, int32_t cacheVersion, uint32_t expectedCrc,
                                       DownloadCacheManager* cache)
    : m_CacheUrl(cacheUrl != nullptr ? cacheUrl : ""), m_CacheVersion(cacheVersion), m_Cache(cache),
      m_ExpectedCrc(expectedCrc)
{
    m_Caching.store(!m_CacheUrl.empty(), std::memory_order_release);
    {
        Mutex_AutoLock lock(GetDownloadsMutex());
        web_archive_download::GetDownloadList().push_back(this);
        m_Listed = true;
    }
    m_Thread.SetName("DarevWebArchive");
    m_Thread.Run(&DecodeThreadEntry, this);
}

WebArchiveDownload::~WebArchiveDownload()
{
    m_AbortRequested.store(true, std::memory_order_release);
    m_Thread.WaitForExit(true);
    DeleteStream();
    for (const auto& [fill, chunk] : m_Chunks)
        ReleaseDownloadChunk(chunk);
    m_Chunks.clear();
}

void WebArchiveDownload::Retain()
{
    Mutex_AutoLock lock(GetDownloadsMutex());
    ++m_References;
}

void WebArchiveDownload::Release()
{
    {
        Mutex_AutoLock lock(GetDownloadsMutex());
        if (--m_References > 0)
            return;
        Unlink();
        m_AbortRequested.store(true, std::memory_order_release);
    }
    // Joined outside the mutex: the decode thread takes it to make its stream.
    delete this;
}

void WebArchiveDownload::Unlink()
{
    Mutex_AutoLock lock(GetDownloadsMutex());
    if (!m_Listed)
        return;
    std::vector<WebArchiveDownload*>& downloads = web_archive_download::GetDownloadList();
    downloads.erase(std::find(downloads.begin(), downloads.end(), this));
    m_Listed = false;
}

void WebArchiveDownload::UpdateAll()
{
    Mutex_AutoLock lock(GetDownloadsMutex());
    // Update may unlink the download it runs for.
    const std::vector<WebArchiveDownload*> downloads = web_archive_download::GetDownloadList();
    for (WebArchiveDownload* download : downloads)
        download->Update();
}

void WebArchiveDownload::AbortAll()
{
    std::vector<WebArchiveDownload*> downloads;
    {
        Mutex_AutoLock lock(GetDownloadsMutex());
        downloads.swap(web_archive_download::GetDownloadList());
        for (WebArchiveDownload* download : downloads)
        {
            download->m_Listed = false;
            download->m_AbortRequested.store(true, std::memory_order_release);
            // Held across the join, so that no release deletes it meanwhile.
            ++download->m_References;
        }
    }
    for (WebArchiveDownload* download : downloads)
    {
        download->m_Thread.WaitForExit(true);
        download->Release();
    }
}

void WebArchiveDownload::SetThreadPriority(int priority)
{
    m_Thread.SetPriority(priority);
}

uint8_t* WebArchiveDownload::AcquireDownloadChunk()
{
    using namespace web_archive_download;
    while (m_ChunksHeld.fetch_add(1) + 1 >= kChunkLimit)
    {
        m_ChunksHeld.fetch_sub(1);
        if (HasFailed())
            return nullptr;
        Thread::Sleep(kPollSeconds);
    }
    uint8_t* chunk = TakeDownloadChunk();
    if (chunk == nullptr)
        m_ChunksHeld.fetch_sub(1);
    return chunk;
}

void WebArchiveDownload::ReleaseDownloadChunk(uint8_t* chunk)
{
    m_ChunksHeld.fetch_sub(1);
    ReturnDownloadChunk(chunk);
}

void WebArchiveDownload::FeedBytes(const uint8_t* data, size_t length, bool complete)
{
    while (length > 0)
    {
        uint8_t* chunk = nullptr;
        uint32_t fill = 0;
        {
            Mutex_AutoLock lock(m_ChunksMutex);
            if (!m_Chunks.empty() && m_Chunks.back().first < kDownloadChunkSize)
            {
                fill = m_Chunks.back().first;
                chunk = m_Chunks.back().second;
                m_Chunks.pop_back();
            }
        }
        if (chunk == nullptr)
        {
            chunk = AcquireDownloadChunk();
            // The download failed meanwhile: the rest is of no use.
            if (chunk == nullptr)
                break;
        }
        const size_t piece = std::min<size_t>(kDownloadChunkSize - fill, length);
        std::memcpy(chunk + fill, data, piece);
        data += piece;
        length -= piece;
        Mutex_AutoLock lock(m_ChunksMutex);
        m_Chunks.emplace_back(fill + static_cast<uint32_t>(piece), chunk);
    }
    if (complete)
        m_DataComplete.store(true, std::memory_order_release);
}

std::deque<std::pair<uint32_t, uint8_t*>> WebArchiveDownload::CopyChunkQueue()
{
    Mutex_AutoLock lock(m_ChunksMutex);
    return m_Chunks;
}

void* WebArchiveDownload::DecodeThreadEntry(void* userData)
{
    static_cast<WebArchiveDownload*>(userData)->DecodeThread();
    return nullptr;
}

void WebArchiveDownload::DecodeThread()
{
    using namespace web_archive_download;
    while (!m_AbortRequested.load(std::memory_order_acquire))
    {
        const bool complete = m_DataComplete.load(std::memory_order_acquire);
        for (;;)
        {
            uint8_t* chunk = nullptr;
            uint32_t fill = 0;
            {
                Mutex_AutoLock lock(m_ChunksMutex);
                if (m_Chunks.empty())
                {
                    if (!complete)
                        break;
                    if (m_Stream != nullptr)
                    {
                        CheckLength();
                        if (!HasFailed())
                            FinishStream();
                    }
                    return;
                }
                // Until the response is complete only full chunks are decoded.
                if (!complete && m_Chunks.front().first < kDownloadChunkSize)
                    break;
                fill = m_Chunks.front().first;
                chunk = m_Chunks.front().second;
                m_Chunks.pop_front();
            }
            const bool processed = ProcessChunk(chunk, fill);
            ReleaseDownloadChunk(chunk);
            if (!processed)
                return;
            if (m_AbortRequested.load(std::memory_order_acquire))
                break;
        }
        if (!m_AbortRequested.load(std::memory_order_acquire))
            Thread::Sleep(kPollSeconds);
    }
    if (m_Stream != nullptr)
        m_Stream->Abort();
}

void WebArchiveDownload::Fail(const std::string& error)
{
    m_Error = error;
    m_Failed.store(true, std::memory_order_release);
}

bool WebArchiveDownload::ProcessChunk(const uint8_t* data, uint32_t length)
{
    if (!IsHeaderParsed())
    {
        // The header must lie wholly in the first chunk.
        if (ParseWebArchiveHeader(m_Header, data, data + length) != kWebArchiveHeaderParsed)
        {
            Fail("Invalid Darev Web File (Can't parse header).");
            m_AbortRequested.store(true, std::memory_order_release);
            return true;
        }
        data += m_Header.headerSize;
        length -= m_Header.headerSize;
        m_HeaderParsed.store(true, std::memory_order_release);
    }
    bool createdNow = false;
    if (m_Stream == nullptr)
    {
        CreateStream();
        if (HasFailed())
            return false;
        createdNow = true;
    }
    m_Stream->Feed(data, length);
    if (m_Stream->GetError().empty())
    {
        m_PayloadBytes += length;
        return true;
    }
    // A disk-cache stream that fails on its first bytes gives way to a memory stream.
    if (createdNow && !m_CacheUrl.empty())
    {
        m_Stream->Abort();
        DeleteStream();
        m_CacheUrl.clear();
        m_Caching.store(false, std::memory_order_release);
        CreateStream();
        if (HasFailed())
            return false;
        m_Stream->Feed(data, length);
        if (m_Stream->GetError().empty())
        {
            m_PayloadBytes += length;
            return true;
        }
    }
    Fail(m_Stream->GetError());
    m_Stream->Abort();
    return false;
}

void WebArchiveDownload::CreateStream()
{
    using namespace web_archive_download;
    // A stored body's size is the file's less the header's; a claimed file size no larger than
    // the header (below format 2 there is none) cannot hold a body.
    if (!m_Header.compressed && m_Header.completeFileSize <= m_Header.headerSize)
    {
        Fail("Bad file length.");
        m_Finished.store(true, std::memory_order_release);
        return;
    }
    Mutex_AutoLock lock(GetDownloadsMutex());
    std::unique_ptr<FileStream> stream;
    if (!m_CacheUrl.empty())
    {
        DownloadCacheManager& cache = m_Cache != nullptr ? *m_Cache : GetDownloadCacheManager();
        if (m_Header.compressed)
            stream = std::make_unique<CompressedFileStreamDiskCache>(m_CacheUrl, m_CacheVersion, cache);
        else
            stream = std::make_unique<UncompressedFileStreamDiskCache>(m_CacheUrl, m_CacheVersion, cache);
    }
    else if (m_Header.compressed)
        stream = std::make_unique<CompressedFileStreamMemory>();
    else
        stream = std::make_unique<UncompressedFileStream>();
    if (!m_Header.compressed)
        static_cast<UncompressedFileStream*>(stream.get())
            ->SetTotalSize(uint64_t(m_Header.completeFileSize) - m_Header.headerSize);
    stream->SetExpectedCrc(m_ExpectedCrc);
    m_Stream = std::move(stream);
}

void WebArchiveDownload::DeleteStream()
{
    Mutex_AutoLock lock(GetDownloadsMutex());
    m_Stream.reset();
}

void WebArchiveDownload::CheckLength()
{
    if (m_Stream->GetProcessedSize() != m_Stream->GetTotalSize() && !HasFailed())
    {
        Fail("Bad file length.");
        m_Finished.store(true, std::memory_order_release);
        m_Stream->Abort();
    }
}

void WebArchiveDownload::FinishStream()
{
    m_Stream->Finish();
    if (!m_Stream->GetError().empty())
        Fail(m_Stream->GetError());
    m_Finished.store(true, std::memory_order_release);
}

void WebArchiveDownload::Update()
{
    Mutex_AutoLock lock(GetDownloadsMutex());
    if (HasFailed() || m_Stream == nullptr)
        return;
    const int32_t markCount = static_cast<int32_t>(m_Header.marks.size());
    if (m_ReadyMarks == markCount)
        return;
    const uint64_t processed = m_Stream->GetProcessedSize();
    int32_t reached = m_ReadyMarks;
    while (reached < markCount && processed >= m_Header.marks[reached].processedEnd)
        ++reached;
    if (reached == m_ReadyMarks)
        return;
    const int kind = m_Stream->GetKind();
    if (kind == kCompressedDiskCacheStream || kind == kStoredDiskCacheStream)
    {
        if (!IsFinished())
            return;
    }
    else
    {
        // Every contained file complete so far shows in the file list; a directory not in yet
        // is tried again next frame.
        const bool read = kind == kCompressedMemoryStream
                              ? static_cast<CompressedFileStreamMemory*>(m_Stream.get())->ReadDirectoryFromBlocks(true)
                              : static_cast<UncompressedFileStream*>(m_Stream.get())->ReadDirectoryFromBlocks(true);
        if (!read)
            return;
    }
    m_ReadyMarks = reached;
    m_Ready = m_ReadyMarks >= static_cast<int32_t>(m_Header.readyMarkCount);
    if (m_ReadyMarks == markCount)
        Unlink();
}

void WebArchiveDownload::WaitAndUpdate()
{
    m_Thread.WaitForExit(true);
    Update();
}

bool WebArchiveDownload::IsDone() const
{
    if (HasFailed())
        return true;
    // With a CRC the request is done only once the whole archive was checked.
    if (m_ExpectedCrc == 0 || IsFinished())
        return m_Ready;
    return false;
}
