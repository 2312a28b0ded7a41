// The disk cache of downloaded web archives: the cache folder ("Shared") under
// {caches folder}/DarevCache, its space accounting, eviction of the oldest entries, and the
// scan thread that counts the entries found at start and deletes expired ones. Entries are
// written by DiskCacheEntryWriter. Uses core/files, core/threads and the SHA-1 digest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/core/threads/Thread.h"

struct DownloadCacheEntry
{
    std::string path;
    uint64_t size = 0;
    // Seconds since 1970 from the entry's information file; 0 when unreadable.
    int64_t time = 0;
};

// The information files are small; anything larger is not ours and counts as unreadable.
constexpr uint64_t kMaximumCacheInfoFileSize = 1 << 20;

// Reads the time (line 2) of an entry information file; 0 when the file is missing, too large,
// or not of the layout marked by a negative first line.
int64_t ReadCacheEntryTime(const std::string& infoPath);
// Writes the entry information file: -1, time, count, one name per line. False when nothing
// could be written.
bool WriteCacheEntryInfo(const std::string& infoPath, int64_t time, const std::vector<std::string>& names);
// The name a contained file is stored under inside an entry folder: the SHA-1 hex of its
// name, so no archive can choose a path; the names themselves live in the entry's __info.
std::string CachedFileNameFor(const std::string& name);

class DownloadCache
{
public:
    static constexpr int64_t kDefaultExpirationDelay = 12960000;  // 150 days

    explicit DownloadCache(std::string root);
    // Stops and joins the scan, then drops the entries.
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    // Moves the expiration time of an existing cache folder forward and writes its information file.
    void RefreshInfoFile(const std::string& folderName);
    // Takes the folder, reads its expiration time and starts the scan thread.
    void Start(const std::string& folderName, uint64_t maximumBytes);
    void WaitForScan();

    // True when maximumBytes - usedBytes >= bytes afterwards; evicts the oldest entries not in use.
    bool MakeRoom(uint64_t bytes);
    // Counts a finished entry once, or deletes it when it expired.
    void AddEntry(const std::string& path, uint64_t size);
    // {root}/{folder}/{name}; with create made with its parents (empty when that fails).
    std::string GetPath(const std::string& name, bool create) const;

    uint64_t GetUsedBytes() const;
    uint64_t GetMaximumBytes() const { return m_MaximumBytes; }
    uint64_t GetExpirationTime() const { return m_ExpirationTime; }
    bool IsScanDone() const;
    std::vector<DownloadCacheEntry> GetEntries() const;

    // The SHA-1 hex of the URL's last segment, cut at '?', with "@<version>" for a non-zero version.
    static std::string GetEntryFolderName(const std::string& url, int version);

private:
    static void* ScanThreadMain(void* cache);
    void Scan();
    bool WriteInfoFile(const std::string& folderPath);

    std::string m_Root;
    std::string m_FolderName;
    uint64_t m_ExpirationTime = 0x7FFFFFFF;
    uint64_t m_UsedBytes = 0;
    uint64_t m_MaximumBytes = 0;
    int64_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_ScanThread;
    mutable Mutex m_Mutex;
    std::vector<DownloadCacheEntry> m_Entries;
    bool m_ScanDone = false;
};

class DownloadCacheManager
{
public:
    // root is the cache root ({caches folder}/DarevCache); the constructor starts the "Shared"
    // cache and removes temporary folders no live download holds.
    explicit DownloadCacheManager(std::string root);
    const std::string& GetRoot() const { return m_Root; }
    DownloadCache& GetActiveCache() { return *m_ActiveCache; }
    void SetActiveCache(const std::string& folderName, uint64_t maximumBytes);

private:
    void CleanTemporaryFolders();

    std::string m_Root;
    std::unique_ptr<DownloadCache> m_ActiveCache;
};

// {caches folder}/DarevCache; empty when the host names no caches folder.
std::string GetDownloadCacheRoot();
// The process's manager, made on first use and kept to the end of the process.
DownloadCacheManager& GetDownloadCacheManager();
