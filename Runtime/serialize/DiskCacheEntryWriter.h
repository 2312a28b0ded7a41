// Writes one downloaded archive into the disk cache: the contained files go into a fresh
// {root}/Temp/{id} folder (held by a __lock file) as body bytes arrive; Finish writes the entry
// information file and moves the folder into the active cache under the entry folder name.
// The disk-cache archive streams own one and forward their body bytes to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/files/File.h"

class DownloadCacheManager;

// One contained file of the archive body: [offset, end) in body bytes.
struct DiskCacheFile
{
    std::string name;
    uint64_t offset = 0;
    uint64_t end = 0;
};

class DiskCacheEntryWriter
{
public:
    DiskCacheEntryWriter(DownloadCacheManager& manager, std::string url, int version);
    // Removes the temporary folder when the entry never moved into the cache.
    ~DiskCacheEntryWriter();
    DiskCacheEntryWriter(const DiskCacheEntryWriter&) = delete;
    DiskCacheEntryWriter& operator=(const DiskCacheEntryWriter&) = delete;

    // Room for a body of that size, evicting old entries when needed; false with the error set.
    bool CheckSpace(uint64_t bodySize, std::string& error);
    // Takes the body's directory. A name holding a line break (the information file lists one
    // per line) or entries overlapping each other or passing the body are refused.
    bool SetDirectory(std::vector<DiskCacheFile> files, uint64_t bodySize, std::string& error);
    bool HasDirectory() const { return m_HasDirectory; }
    // Body bytes [position, position + count); pieces come in body order.
    void Write(uint64_t position, const uint8_t* data, size_t count, std::string& error);
    // All bytes are in: information file, then the folder moves into the cache.
    void Finish(std::string& error);
    // Drops the cached entry of this URL and version.
    void Abort(std::string& error);

    const std::string& GetTemporaryFolder() const { return m_TemporaryFolder; }
    const std::string& GetFinalFolder() const { return m_FinalFolder; }
    uint64_t GetBytesWritten() const { return m_BytesWritten; }

private:
    struct PendingFile
    {
        DiskCacheFile file;
        uint64_t written = 0;
        bool done = false;
    };

    bool WriteIntoFile(PendingFile& pending, uint64_t position, const uint8_t* data, size_t count);

    DownloadCacheManager& m_Manager;
    std::string m_Url;
    int m_Version;
    std::string m_TemporaryFolder;
    std::string m_FinalFolder;
    File m_LockFile;
    File m_OutputFile;
    // In body order; the directory order is kept for the information file.
    std::vector<PendingFile> m_Files;
    std::vector<std::string> m_DirectoryNames;
    uint64_t m_BytesWritten = 0;
    bool m_HasDirectory = false;
    bool m_Moved = false;
};
