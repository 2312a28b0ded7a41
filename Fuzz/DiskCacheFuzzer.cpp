// libFuzzer entry over the download cache's information files, as the cache reads them at
// start: the cache folder's __info (its expiration time) and an entry's __info (the entry's
// time, behind the layout mark), then the scan thread's count, and room made by evicting.
// Every input gets a fresh cache folder in a temporary folder of this process.
// Input: two bytes giving the length of the cache's __info, its bytes, then the entry's __info.
// Seeds: the files the cache and the entry writer write.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/serialize/DownloadCache.h"

namespace
{
const char* const kFuzzedEntryFolder = "0123456789abcdef0123456789abcdef01234567";

const std::string& DiskCacheFuzzRoot()
{
    static const std::string root = MakeFuzzTemporaryFolder("disk-cache-fuzz");
    return root;
}

std::string ReadDiskCacheFuzzFile(const std::string& path)
{
    std::string text;
    ReadTextFile(path, text);
    return text;
}

std::vector<uint8_t> DiskCacheFuzzInput(const std::string& cacheInfo, const std::string& entryInfo)
{
    std::vector<uint8_t> input = {static_cast<uint8_t>(cacheInfo.size() >> 8), static_cast<uint8_t>(cacheInfo.size())};
    input.insert(input.end(), cacheInfo.begin(), cacheInfo.end());
    input.insert(input.end(), entryInfo.begin(), entryInfo.end());
    return input;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartEngineForFuzzing();
    const std::string root = DiskCacheFuzzRoot();
    DeleteFileOrDirectory(root + "/Shared");
    // The cache writes its own __info into its folder when its scan ends.
    if (!CreateDirectoryRecursive(root + "/Shared"))
        seeds.Fail("cannot make the cache folder");
    {
        DownloadCache cache(root);
        cache.Start("Shared", 1 << 20);
        cache.WaitForScan();
    }
    const std::string cacheInfo = ReadDiskCacheFuzzFile(root + "/Shared/__info");
    if (cacheInfo.empty())
        seeds.Fail("the cache wrote no __info");
    const std::string entryInfoPath = root + "/entry-info";
    const std::vector<std::vector<std::string>> nameLists = {{}, {"CAB-first", "second.resource"}};
    int index = 0;
    for (const auto& names : nameLists)
        for (const int64_t time : {int64_t(1), int64_t(1700000000)})
        {
            if (!WriteCacheEntryInfo(entryInfoPath, time, names))
                seeds.Fail("cannot write an entry's __info");
            seeds.Add("seed-" + std::to_string(index++),
                      DiskCacheFuzzInput(cacheInfo, ReadDiskCacheFuzzFile(entryInfoPath)));
        }
    DeleteFileOrDirectory(entryInfoPath);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartEngineForFuzzing();
    if (size < 2)
        return 0;
    const size_t cacheInfoSize = std::min<size_t>(size - 2, size_t(data[0]) << 8 | data[1]);
    const uint8_t* cacheInfo = data + 2;
    const uint8_t* entryInfo = cacheInfo + cacheInfoSize;
    const size_t entryInfoSize = size - 2 - cacheInfoSize;

    const std::string root = DiskCacheFuzzRoot();
    const std::string folder = root + "/Shared";
    const std::string entry = folder + "/" + kFuzzedEntryFolder;
    DeleteFileOrDirectory(folder);
    if (!CreateDirectoryRecursive(entry) ||
        !WriteBytesToFile(cacheInfo, static_cast<int>(cacheInfoSize), folder + "/__info") ||
        !WriteBytesToFile(entryInfo, static_cast<int>(entryInfoSize), entry + "/__info") ||
        !WriteBytesToFile("contents", 8, entry + "/" + CachedFileNameFor("CAB-first")))
        std::abort();

    ReadCacheEntryTime(entry + "/__info");
    DownloadCache cache(root);
    cache.Start("Shared", 1 << 20);
    cache.WaitForScan();
    cache.GetEntries();
    // Asking for more room than the cache has evicts every entry not in use.
    cache.MakeRoom(1 << 19);
    cache.MakeRoom(uint64_t(1) << 21);
    return 0;
}
