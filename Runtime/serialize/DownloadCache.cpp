/*
 * Keeps account of the archive folders in the disk cache and deletes old ones to make room. The
 * manager refreshes the folder's information file and then starts a DownloadCache, whose scan
 * thread measures each entry folder and passes it to AddEntry. AddEntry keeps m_Entries sorted by
 * time, which MakeRoom relies on to evict the oldest first and WriteInfoFile to find the oldest
 * time. m_Mutex guards the entries, the used bytes and the scan flag.
 */
#include "Runtime/serialize/DownloadCache.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <set>
#include <sys/stat.h>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/File.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/core/strings/Digests.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/strings/StringUtility.h"

namespace download_cache
{
// Both the cache folder and each entry folder hold a file of this name. The layouts differ: an
// entry's file starts with -1, the cache folder's with its expiration time.
const char* const kInfoFileName = "__info";

int64_t Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}

bool WriteTextWithRetry(const std::string& path, const std::string& text)
{
    File file;
    if (!file.Open(path, kFileWrite, kFileFlagRetry | kFileFlagSilent))
        return false;
    const bool written = file.Write(text.data(), static_cast<int>(text.size()));
    // Close comes first in the condition so that the file is closed even when the write failed.
    if (!file.Close() || !written)
        return false;
    // Information files are rebuilt from the cache itself: never worth a backup.
    iphone::SetNoBackupFlag(ResolvePath(path));
    return true;
}

// Reads a small text file; false when it is missing, not a regular file or too large.
bool ReadBoundedText(const std::string& path, std::string& text)
{
    struct stat status;
    // lstat does not follow links, so a symbolic link fails the regular-file test whatever it
    // points to.
    if (lstat(ResolvePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uint64_t>(status.st_size) > kMaximumCacheInfoFileSize)
        return false;
    return ReadTextFile(path, text);
}

// Entry folders are named by a SHA-1 hex digest; anything else in the cache folder is left alone.
bool IsEntryFolderName(const std::string& name)
{
    return name.size() == 40 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The bytes of the regular files below path; links are neither followed nor counted.
uint64_t SizeOfTree(const std::string& path, const Thread& thread)
{
    struct stat status;
    if (lstat(ResolvePath(path).c_str(), &status) != 0)
        return 0;
    if (S_ISREG(status.st_mode))
        return static_cast<uint64_t>(status.st_size);
    if (!S_ISDIR(status.st_mode))
        return 0;
    uint64_t total = 0;
    std::set<std::string> contents;
    GetFolderContents(path, contents);
    for (const std::string& item : contents)
    {
        // On quit the total is partial; Scan then stops at its next check.
        if (thread.IsQuitSignaled())
            break;
        total += SizeOfTree(item, thread);
    }
    return total;
}

bool IsRealDirectory(const std::string& path)
{
    struct stat status;
    return lstat(ResolvePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
}

int64_t ReadCacheEntryTime(const std::string& infoPath)
{
    std::string text;
    if (!download_cache::ReadBoundedText(infoPath, text))
        return 0;
    const std::vector<std::string> lines = SplitString(text.data(), text.size(), '\n');
    // For "-1\n1700000000\n2\n..." the result is 1700000000. A first line of zero or more, as in
    // the cache folder's own file, gives 0.
    if (lines.size() < 2 || std::strtoll(lines[0].c_str(), nullptr, 10) >= 0)
        return 0;
    return std::strtoll(lines[1].c_str(), nullptr, 10);
}

bool WriteCacheEntryInfo(const std::string& infoPath, int64_t time, const std::vector<std::string>& names)
{
    // Two names "a" and "b" at time 1000 give "-1\n1000\n2\na\nb\n".
    std::string text = "-1\n" + std::to_string(time) + "\n" + std::to_string(names.size()) + "\n";
    for (const std::string& name : names)
        text += name + "\n";
    return download_cache::WriteTextWithRetry(infoPath, text);
}

std::string CachedFileNameFor(const std::string& name)
{
    return SHA1Hex(name.data(), name.size());
}

DownloadCache::DownloadCache(std::string root) : m_Root(std::move(root))
{
}

DownloadCache::~DownloadCache()
{
    {
        // The flag makes the scan loop stop at its next entry. The lock must be released before
        // the wait, because the scan takes the same mutex and could otherwise never finish. The
        // entries are cleared last, when the thread can no longer add to them.
        ScopedLock lock(m_Mutex);
        m_ScanDone = true;
    }
    m_ScanThread.WaitForExit(true);
    m_Entries.clear();
}

std::string DownloadCache::GetEntryFolderName(const std::string& url, int version)
{
    // For "files/data.web?x=1" and version 3 the hashed text is "data.web@3". The part before the
    // last slash is dropped, so the same file name and version under two directories share one
    // folder.
    const size_t slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    name = name.substr(0, name.find('?'));
    if (version != 0)
        name += "@" + std::to_string(version);
    return SHA1Hex(name.data(), name.size());
}

std::string DownloadCache::GetPath(const std::string& name, bool create) const
{
    // Without a caches folder every path would land in the current directory.
    if (m_Root.empty())
        return std::string();
    const std::string path = AppendPathName(AppendPathName(m_Root, m_FolderName), name);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

bool DownloadCache::WriteInfoFile(const std::string& folderPath)
{
    uint64_t oldest = 0;
    {
        ScopedLock lock(m_Mutex);
        // The front entry is the oldest because AddEntry keeps the order. With expiration time
        // 2000 and entries of 500 and 900 the file reads 2000, 1, 500; without entries the last
        // line is 0.
        if (!m_Entries.empty())
            oldest = static_cast<uint64_t>(m_Entries.front().time);
    }
    char text[96];
    std::snprintf(text, sizeof(text), "%" PRIu64 "\n%d\n%" PRIu64 "\n", m_ExpirationTime, 1, oldest);
    return download_cache::WriteTextWithRetry(AppendPathName(folderPath, download_cache::kInfoFileName), text);
}

void DownloadCache::RefreshInfoFile(const std::string& folderName)
{
    // The path is built by hand since m_FolderName, which GetPath uses, is not set until Start.
    const std::string folder = AppendPathName(m_Root, folderName);
    if (!download_cache::IsRealDirectory(folder))
        return;
    m_ExpirationTime = static_cast<uint64_t>(download_cache::Now() + m_ExpirationDelay);
    WriteInfoFile(folder);
}

void DownloadCache::Start(const std::string& folderName, uint64_t maximumBytes)
{
    m_MaximumBytes = maximumBytes;
    m_FolderName = folderName;
    // This value holds unless the information file supplies one below.
    m_ExpirationTime = static_cast<uint64_t>(download_cache::Now() + m_ExpirationDelay);
    std::string text;
    if (download_cache::ReadBoundedText(GetPath(download_cache::kInfoFileName, false), text))
    {
        const std::vector<std::string> lines = SplitString(text.data(), text.size(), '\n');
        if (!lines.empty())
            m_ExpirationTime = std::strtoull(lines[0].c_str(), nullptr, 10);
    }
    {
        // The reset must come before the thread runs, or it would wipe out entries the scan had
        // already added.
        ScopedLock lock(m_Mutex);
        m_ScanDone = false;
        m_UsedBytes = 0;
        m_Entries.clear();
    }
    m_ScanThread.SetName("DarevCacheScan");
    // When no thread can be started, the scan runs on the caller, so the entries are counted
    // either way.
    if (!m_ScanThread.Run(&DownloadCache::ScanThreadMain, this))
        Scan();
}

void* DownloadCache::ScanThreadMain(void* cache)
{
    static_cast<DownloadCache*>(cache)->Scan();
    return nullptr;
}

void DownloadCache::Scan()
{
    std::set<std::string> contents;
    GetFolderContents(GetPath(std::string(), false), contents);
    for (const std::string& item : contents)
    {
        if (IsScanDone() || m_ScanThread.IsQuitSignaled())
            break;
        if (!download_cache::IsEntryFolderName(GetLastPathNameComponent(item)) || !download_cache::IsRealDirectory(item))
            continue;
        AddEntry(item, download_cache::SizeOfTree(item, m_ScanThread));
    }
    // A scan told to quit has seen only part of the folder, so it neither writes the information
    // file nor reports itself done.
    if (m_ScanThread.IsQuitSignaled())
        return;
    // WriteInfoFile locks m_Mutex again while it is held here, so this needs a Mutex that one
    // thread may lock twice.
    ScopedLock lock(m_Mutex);
    WriteInfoFile(GetPath(std::string(), false));
    m_ScanDone = true;
}

void DownloadCache::WaitForScan()
{
    m_ScanThread.WaitForExit(false);
}

void DownloadCache::AddEntry(const std::string& path, uint64_t size)
{
    const int64_t time = ReadCacheEntryTime(AppendPathName(path, download_cache::kInfoFileName));
    // If now is 20000000, the limit is 7040000 and an entry of 7000000 is deleted. A time of 0,
    // meaning unreadable, does not expire here but sorts to the front and is tried first for
    // eviction.
    if (time > 0 && time < download_cache::Now() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(path);
        return;
    }
    ScopedLock lock(m_Mutex);
    // A download finishing while the scan runs may be found by both.
    for (const DownloadCacheEntry& entry : m_Entries)
    {
        if (entry.path == path)
            return;
    }
    m_UsedBytes += size;
    // upper_bound puts a new entry behind those of equal time: a 5 added to 0, 5, 9 lands just
    // before the 9.
    const auto position = std::upper_bound(m_Entries.begin(), m_Entries.end(), time,
                                           [](int64_t t, const DownloadCacheEntry& entry) { return t < entry.time; });
    m_Entries.insert(position, DownloadCacheEntry{path, size, time});
}

bool DownloadCache::MakeRoom(uint64_t bytes)
{
    ScopedLock lock(m_Mutex);
    auto entry = m_Entries.begin();
    // The min keeps the unsigned subtraction from wrapping when more is used than allowed. With a
    // maximum of 100, 90 used and 30 wanted, evicting an entry of 25 leaves 65 used and 35 free,
    // which ends the loop.
    while (m_MaximumBytes - std::min(m_UsedBytes, m_MaximumBytes) < bytes && entry != m_Entries.end())
    {
        // A folder that has already vanished only needs its bytes taken off the count. One that is
        // in use or can't be deleted stays listed and is passed over.
        const bool gone = !IsDirectoryCreated(entry->path) ||
                          (!IsFileOrDirectoryInUse(entry->path) && DeleteFileOrDirectory(entry->path));
        if (!gone)
        {
            ++entry;
            continue;
        }
        m_UsedBytes -= std::min(entry->size, m_UsedBytes);
        entry = m_Entries.erase(entry);
    }
    return m_MaximumBytes - std::min(m_UsedBytes, m_MaximumBytes) >= bytes;
}

uint64_t DownloadCache::GetUsedBytes() const
{
    ScopedLock lock(m_Mutex);
    return m_UsedBytes;
}

bool DownloadCache::IsScanDone() const
{
    ScopedLock lock(m_Mutex);
    return m_ScanDone;
}

std::vector<DownloadCacheEntry> DownloadCache::GetEntries() const
{
    ScopedLock lock(m_Mutex);
    return m_Entries;
}

DownloadCacheManager::DownloadCacheManager(std::string root) : m_Root(std::move(root))
{
    SetActiveCache("Shared", 0x7FFFFFFFFFFFFFFFull);
    CleanTemporaryFolders();
}

void DownloadCacheManager::SetActiveCache(const std::string& folderName, uint64_t maximumBytes)
{
    // The old cache is destroyed first, which ends its scan before the new one is built.
    // References from GetActiveCache() are invalid after this.
    m_ActiveCache.reset();
    m_ActiveCache = std::make_unique<DownloadCache>(m_Root);
    // No caches folder: an empty cache that nothing is written to or scanned in.
    if (m_Root.empty())
        return;
    // Start reads the expiration time back from the file, so the refresh has to come before it.
    m_ActiveCache->RefreshInfoFile(folderName);
    m_ActiveCache->Start(folderName, maximumBytes);
}

void DownloadCacheManager::CleanTemporaryFolders()
{
    if (m_Root.empty())
        return;
    std::set<std::string> contents;
    GetFolderContents(AppendPathName(m_Root, "Temp"), contents);
    for (const std::string& item : contents)
    {
        const std::string lock = AppendPathName(item, "__lock");
        // A folder is kept only while its lock file exists and is in use; one without a lock file
        // is deleted.
        if (IsFileCreated(lock) && IsFileOrDirectoryInUse(lock))
            continue;
        DeleteFileOrDirectory(item);
    }
}

std::string GetDownloadCacheRoot()
{
    const std::string caches = GetCachesFolderPath();
    return caches.empty() ? std::string() : AppendPathName(caches, "DarevCache");
}

DownloadCacheManager& GetDownloadCacheManager()
{
    // Lives to the end of the process: download threads may still reach it during shutdown.
    static DownloadCacheManager* manager = new DownloadCacheManager(GetDownloadCacheRoot());
    return *manager;
}
