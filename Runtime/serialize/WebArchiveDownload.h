// One web-archive download: the web request hands it the response in pieces (FeedBytes), it
// queues them in 128 KiB chunks, and its own decode thread parses the header, makes the archive
// stream (in memory, or in the disk cache when asked to cache), feeds it and finishes it. The
// main thread publishes the progress marks once per frame (UpdateAll). The first failure stays.
// A download asked to cache writes its archive into the download cache (DiskCacheFileStreams), or
// keeps it in memory when the cache refuses its first bytes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/serialize/FileStream.h"
#include "Runtime/serialize/WebArchiveHeader.h"

class DownloadCacheManager;

class WebArchiveDownload
{
public:
    // cacheUrl null or empty: not cached; else cached in cache (null: the process's download cache,
    // GetDownloadCacheManager). Starts the decode thread and joins the list of unfinished downloads;
    // the creator holds no reference until it calls Retain.
    WebArchiveDownload(const char* cacheUrl, int32_t cacheVersion, uint32_t expectedCrc,
                       DownloadCacheManager* cache = nullptr);
    WebArchiveDownload(const WebArchiveDownload&) = delete;
    WebArchiveDownload& operator=(const WebArchiveDownload&) = delete;

    // The new bytes of the response, from the file's first byte on; complete on the call that
    // carries the end (also of a failed connection). Waits while the download holds 9 chunks.
    void FeedBytes(const uint8_t* data, size_t length, bool complete);
    bool IsDone() const;
    // Main thread: publishes the marks the stream has reached.
    void Update();
    // Waits for the decode thread to end by itself, then updates.
    void WaitAndUpdate();
    void SetThreadPriority(int priority);

    void Retain();
    // The last release aborts the decode thread, waits for it and deletes the download.
    void Release();

    static void UpdateAll();
    // Shut-down: aborts every listed download, waits for their threads and empties the list.
    static void AbortAll();

    bool HasFailed() const { return m_Failed.load(std::memory_order_acquire); }
    // Empty while all is well; read once HasFailed.
    const std::string& GetError() const { return m_Error; }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    // Valid once IsHeaderParsed.
    uint32_t GetCompleteFileSize() const { return m_Header.completeFileSize; }
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    bool IsReady() const { return m_Ready; }
    bool IsCaching() const { return m_Caching.load(std::memory_order_acquire); }
    // Null until the header is parsed; read under the downloads' mutex while the download runs.
    FileStream* GetStream() const { return m_Stream.get(); }
    int32_t GetBundleInstanceID() const { return m_BundleInstanceID; }
    void SetBundleInstanceID(int32_t instanceID) { m_BundleInstanceID = instanceID; }
    int32_t GetChunksHeld() const { return m_ChunksHeld.load(); }
    // Chunks queued and not yet decoded, with their fill, for tests.
    std::deque<std::pair<uint32_t, uint8_t*>> CopyChunkQueue();

    // The mutex of the list of downloads, stream creation and deletion and reference counts.
    static Mutex& GetDownloadsMutex();
    static int GetUnfinishedDownloadCount();

private:
    ~WebArchiveDownload();

    static void* DecodeThreadEntry(void* userData);
    void DecodeThread();
    bool ProcessChunk(const uint8_t* data, uint32_t length);
    void CreateStream();
    void DeleteStream();
    void CheckLength();
    void FinishStream();
    void Fail(const std::string& error);
    uint8_t* AcquireDownloadChunk();
    void ReleaseDownloadChunk(uint8_t* chunk);
    void Unlink();

    std::atomic<int32_t> m_ChunksHeld{0};
    std::string m_CacheUrl;
    int32_t m_CacheVersion;
    DownloadCacheManager* m_Cache;
    int32_t m_ReadyMarks = 0;
    int32_t m_References = 0;
    uint64_t m_PayloadBytes = 0;
    int32_t m_BundleInstanceID = 0;
    uint32_t m_ExpectedCrc;
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_AbortRequested{false};
    std::atomic<bool> m_DataComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    std::atomic<bool> m_Caching{false};
    bool m_Ready = false;
    bool m_Listed = false;
    std::string m_Error;
    WebArchiveHeader m_Header;
    Thread m_Thread;
    std::unique_ptr<FileStream> m_Stream;
    std::deque<std::pair<uint32_t, uint8_t*>> m_Chunks;
    Mutex m_ChunksMutex;
};
