/*
 * Splits an archive body into its contained files inside a temporary folder, then moves that
 * folder into the cache as one entry. The constructor creates and locks the folder, SetDirectory
 * fixes the sorted byte ranges, Write spreads each incoming piece over the ranges it touches, and
 * Finish publishes the result. An empty m_TemporaryFolder marks a failed set-up and makes Write
 * and Finish report an error. Until m_Moved is set, the destructor deletes the folder.
 */
#include "Runtime/serialize/DiskCacheEntryWriter.h"

#include <algorithm>
#include <ctime>
#include <sys/file.h>

#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/strings/GUID.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/serialize/DownloadCache.h"

namespace disk_cache_writer
{
const char* const kWriteFailed = "Couldn't write to cache file!";

// Keeps the earliest message, so a follow-on failure does not hide its cause.
void SetFirstError(std::string& error, const char* text)
{
    if (error.empty())
        error = text;
}
}

DiskCacheEntryWriter::DiskCacheEntryWriter(DownloadCacheManager& manager, std::string url, int version)
    : m_Manager(manager), m_Url(std::move(url)), m_Version(version)
{
    if (m_Manager.GetRoot().empty())
        return;
    const std::string folder =
        AppendPathName(AppendPathName(m_Manager.GetRoot(), "Temp"), GUIDToString(CreateGUID()));
    if (!CreateDirectoryRecursive(folder))
        return;
    // Set only once the folder exists; the early returns above leave it empty, which Write, Finish
    // and the destructor test for.
    m_TemporaryFolder = folder;
    // Held locked for the stream's life, so the start-up clean-up of another run leaves it alone.
    if (m_LockFile.Open(AppendPathName(folder, "__lock"), kFileWrite, 0))
        flock(fileno(m_LockFile.GetHandle()), LOCK_EX | LOCK_NB);
}

DiskCacheEntryWriter::~DiskCacheEntryWriter()
{
    if (m_TemporaryFolder.empty() || m_Moved)
        return;
    m_OutputFile.Close();
    m_LockFile.Close();
    DeleteFileOrDirectory(m_TemporaryFolder);
}

bool DiskCacheEntryWriter::CheckSpace(uint64_t bodySize, std::string& error)
{
    DownloadCache& cache = m_Manager.GetActiveCache();
    // Capped so that the unsigned subtraction below cannot wrap if usage is above the maximum:
    // with a maximum of 100 and 120 in use, 0 bytes count as free and MakeRoom has to find the
    // space.
    const uint64_t used = std::min(cache.GetUsedBytes(), cache.GetMaximumBytes());
    if (cache.GetMaximumBytes() - used >= bodySize || cache.MakeRoom(bodySize))
        return true;
    disk_cache_writer::SetFirstError(error, "Not enough space in cache to write file.");
    return false;
}

bool DiskCacheEntryWriter::SetDirectory(std::vector<DiskCacheFile> files, uint64_t bodySize, std::string& error)
{
    std::vector<std::string> names;
    for (const DiskCacheFile& file : files)
    {
        // Refusing an end before the offset also keeps the unsigned size end - offset in
        // WriteIntoFile from wrapping.
        if (file.name.find_first_of("\r\n") != std::string::npos || file.end < file.offset || file.end > bodySize)
        {
            disk_cache_writer::SetFirstError(error, disk_cache_writer::kWriteFailed);
            return false;
        }
        // Collected before the sort below, which would lose the directory order.
        names.push_back(file.name);
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const DiskCacheFile& a, const DiskCacheFile& b) { return a.offset < b.offset; });
    for (size_t i = 1; i < files.size(); ++i)
    {
        // Touching ranges pass, overlapping ones do not: [0, 10) and [10, 20) are accepted, [0,
        // 10) and [8, 20) are refused.
        if (files[i].offset < files[i - 1].end)
        {
            disk_cache_writer::SetFirstError(error, disk_cache_writer::kWriteFailed);
            return false;
        }
    }
    m_DirectoryNames = std::move(names);
    m_Files.clear();
    for (DiskCacheFile& file : files)
        m_Files.push_back(PendingFile{std::move(file)});
    m_HasDirectory = true;
    return true;
}

// Writes the overlap of one body piece and one file. For a file at [100, 250), a 200-byte piece at
// 0 gives filePosition 0, piecePosition 100 and length 100; the next 200-byte piece at 200 gives
// filePosition 100, piecePosition 0 and length 50, which completes the 150 bytes and closes the
// file.
bool DiskCacheEntryWriter::WriteIntoFile(PendingFile& pending, uint64_t position, const uint8_t* data, size_t count)
{
    const DiskCacheFile& file = pending.file;
    if (!m_OutputFile.IsOpen() &&
        !m_OutputFile.Open(AppendPathName(m_TemporaryFolder, CachedFileNameFor(file.name)), kFileWrite, 0))
        return false;
    const uint64_t filePosition = position > file.offset ? position - file.offset : 0;
    const uint64_t piecePosition = file.offset > position ? file.offset - position : 0;
    const uint64_t length = std::min(file.end - file.offset - filePosition, count - piecePosition);
    if (length > 0 && !m_OutputFile.Write(data + piecePosition, static_cast<int>(length)))
        return false;
    m_BytesWritten += length;
    pending.written = filePosition + length;
    // A zero-sized file gets here with length 0, so it is created and closed in the same call.
    if (pending.written == file.end - file.offset)
    {
        pending.done = true;
        return m_OutputFile.Close();
    }
    return true;
}

void DiskCacheEntryWriter::Write(uint64_t position, const uint8_t* data, size_t count, std::string& error)
{
    if (m_TemporaryFolder.empty())
    {
        disk_cache_writer::SetFirstError(error, disk_cache_writer::kWriteFailed);
        return;
    }
    // The directory is sorted and free of overlaps, so files complete in order and at most
    // one is open at a time; a zero-sized file is made when the body reaches its offset.
    for (PendingFile& pending : m_Files)
    {
        // The files are sorted by offset, so no later one can be touched either. A file that
        // starts exactly at the end of the piece is still opened, empty, and filled by the pieces
        // that follow.
        if (pending.file.offset > position + count)
            break;
        if (pending.done || pending.file.end < position)
            continue;
        if (!WriteIntoFile(pending, position, data, count))
        {
            m_OutputFile.Close();
            disk_cache_writer::SetFirstError(error, disk_cache_writer::kWriteFailed);
        }
    }
}

void DiskCacheEntryWriter::Finish(std::string& error)
{
    if (!error.empty())
        return;
    DownloadCache& cache = m_Manager.GetActiveCache();
    const bool complete =
        std::all_of(m_Files.begin(), m_Files.end(), [](const PendingFile& pending) { return pending.done; });
    // Checked before the existing entry is touched, so an incomplete download leaves that entry in
    // place.
    if (m_TemporaryFolder.empty() || !complete || cache.GetPath(std::string(), true).empty())
    {
        error = disk_cache_writer::kWriteFailed;
        return;
    }
    const std::string info = AppendPathName(m_TemporaryFolder, "__info");
    if (!WriteCacheEntryInfo(info, static_cast<int64_t>(std::time(nullptr)), m_DirectoryNames))
    {
        error = "Couldn't write cache header file.";
        return;
    }
    // The information file counts towards the entry's size reported to the cache below.
    m_BytesWritten += GetFileLength(info);

    const std::string finalFolder = cache.GetPath(DownloadCache::GetEntryFolderName(m_Url, m_Version), false);
    // The old entry of the same URL and version has to go first, since the move targets the same
    // path.
    if (IsDirectoryCreated(finalFolder) && !DeleteFileOrDirectory(finalFolder))
    {
        error = "Couldn't remove existing cached file.";
        return;
    }
    // The lock file is closed and deleted before the move, so it does not become part of the
    // cached entry.
    m_LockFile.Close();
    DeleteFileOrDirectory(AppendPathName(m_TemporaryFolder, "__lock"));
    if (!MoveFileOrDirectory(m_TemporaryFolder, finalFolder))
    {
        error = "Couldn't move cache data into place.";
        return;
    }
    // From here on the destructor leaves the files alone.
    m_Moved = true;
    m_FinalFolder = finalFolder;
    // Cached files can be downloaded again: keep them out of backups.
    for (const std::string& name : m_DirectoryNames)
        iphone::SetNoBackupFlag(ResolvePath(AppendPathName(finalFolder, CachedFileNameFor(name))));
    PrintConsole("%s cached to %s\n", m_Url.c_str(), finalFolder.c_str());
    cache.AddEntry(finalFolder, m_BytesWritten);
}

// Deletes only the entry already in the cache; the temporary folder is left to the destructor.
// Without a cache root there is nothing to drop.
void DiskCacheEntryWriter::Abort(std::string& error)
{
    if (m_Manager.GetRoot().empty())
        return;
    const std::string finalFolder =
        m_Manager.GetActiveCache().GetPath(DownloadCache::GetEntryFolderName(m_Url, m_Version), false);
    if (IsDirectoryCreated(finalFolder) && !DeleteFileOrDirectory(finalFolder))
        disk_cache_writer::SetFirstError(error, "Couldn't remove existing cached file.");
}
