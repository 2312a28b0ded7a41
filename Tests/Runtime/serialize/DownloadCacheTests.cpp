/*
 * Checks an on-disk download cache from naming an entry to evicting it. A writer collects a
 * download in a temporary folder with a lock file, cuts the body into files by the directory it
 * was given, and moves the result into the cache as one entry when it finishes. The manager's
 * cache scans its folder at the start, drops what has expired and keeps a list with times and
 * sizes, from which it later picks what to evict. Since the scan runs alongside the caller, tests
 * that depend on its result wait for it first.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <sys/file.h>
#include <unistd.h>

#include "Runtime/core/files/File.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/strings/Digests.h"
#include "Runtime/serialize/DiskCacheEntryWriter.h"
#include "Runtime/serialize/DownloadCache.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"

namespace download_cache_tests
{
std::string ReadWhole(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadTextFile(path, text)) << path;
    return text;
}

// Builds an entry by hand, without the writer, so its time can be chosen. The ASSERT macros return
// only from this helper; the calling test goes on after a failure.
void MakeEntry(const std::string& folder, int64_t time, const std::string& content)
{
    ASSERT_TRUE(CreateDirectoryRecursive(folder));
    ASSERT_TRUE(WriteCacheEntryInfo(folder + "/__info", time, {"a"}));
    ASSERT_TRUE(WriteBytesToFile(content.data(), static_cast<int>(content.size()), folder + "/" + CachedFileNameFor("a")));
}

const std::string kBody = "0123456789abcdefghijklmnopqrstuvwxyz";
}

using namespace download_cache_tests;

// The first three URLs share one entry, because only the part after the last slash and before the
// question mark counts. Version 0 adds nothing to the name, while version 3 adds @3 before
// hashing, as the last check shows with the 13 characters of levels.pack@3.
TEST(DownloadCache, EntryFolderNamesHashTheLastSegmentWithoutQueryAndWithTheVersion)
{
    struct Case
    {
        const char* url;
        int version;
        const char* name;
    } cases[] = {
        {"http://example.test/a/levels.pack?x=1", 0, "019c6f59429c1c1fe81f464a5bee4159817fa435"},
        {"http://example.test/levels.pack", 0, "019c6f59429c1c1fe81f464a5bee4159817fa435"},
        {"levels.pack", 0, "019c6f59429c1c1fe81f464a5bee4159817fa435"},
        {"http://example.test/a/levels.pack?x=1", 3, "83653c66bc577713cd1550338fadd01f7c7ed199"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadCache::GetEntryFolderName(c.url, c.version), c.name) << c.url << " " << c.version;
    EXPECT_EQ(SHA1Hex("levels.pack@3", 13), "83653c66bc577713cd1550338fadd01f7c7ed199");
}

TEST(DownloadCache, FinishedEntryMovesIntoTheCacheWithHashedFileNames)
{
    TemporaryFolder root;
    DownloadCacheManager manager(root.Path());
    // Lets the start scan finish first, so it cannot run while the entry is being moved in and the
    // counts below are exact.
    manager.GetActiveCache().WaitForScan();
    const std::string url = "http://example.test/a/levels.pack?x=1";
    ConsoleCapture console;
    std::string error;
    {
        DiskCacheEntryWriter writer(manager, url, 0);
        const std::string temporary = writer.GetTemporaryFolder();
        ASSERT_FALSE(temporary.empty());
        EXPECT_TRUE(IsFileCreated(temporary + "/__lock"));
        // Directory order differs from body order; "../evil" is only ever a name in __info.
        ASSERT_TRUE(writer.SetDirectory({{"second", 10, 30}, {"../evil", 0, 10}, {"empty", 30, 30}, {"last", 30, 36}},
                                        kBody.size(), error));
        ASSERT_TRUE(writer.CheckSpace(kBody.size(), error));
        // Pieces of 7 do not line up with the files. The piece from 7 to 14, for instance, ends
        // the file at 0 to 10 and begins the one at 10 to 30. The last piece has a single byte.
        for (size_t p = 0; p < kBody.size(); p += 7)
            writer.Write(p, reinterpret_cast<const uint8_t*>(kBody.data()) + p, std::min<size_t>(7, kBody.size() - p),
                         error);
        writer.Finish(error);
        EXPECT_EQ(error, "");
        EXPECT_FALSE(IsDirectoryCreated(temporary));
    }
    const std::string entry = root.Path() + "/Shared/019c6f59429c1c1fe81f464a5bee4159817fa435";
    // Compares the whole console text, so a message besides this one would also fail.
    EXPECT_EQ(console.Text(), url + " cached to " + entry + "\n");
    EXPECT_EQ(ReadWhole(entry + "/" + SHA1Hex("../evil", 7)), "0123456789");
    EXPECT_EQ(ReadWhole(entry + "/" + SHA1Hex("second", 6)), kBody.substr(10, 20));
    EXPECT_EQ(GetFileLength(entry + "/" + SHA1Hex("empty", 5)), 0u);
    EXPECT_TRUE(IsFileCreated(entry + "/" + SHA1Hex("empty", 5)));
    EXPECT_EQ(ReadWhole(entry + "/" + SHA1Hex("last", 4)), "uvwxyz");
    EXPECT_FALSE(IsFileCreated(root.Path() + "/evil"));
    // The lock belongs to the temporary folder and must not travel into the finished entry.
    EXPECT_FALSE(IsFileCreated(entry + "/__lock"));
    const std::string info = ReadWhole(entry + "/__info");
    EXPECT_EQ(info.substr(0, 3), "-1\n");
    // The count and the original names follow in directory order, not in body order. This is where
    // the names can still be read, as the files themselves carry only hashes.
    EXPECT_NE(info.find("\n4\nsecond\n../evil\nempty\nlast\n"), std::string::npos) << info;

    const std::vector<DownloadCacheEntry> entries = manager.GetActiveCache().GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    // The size of an entry includes its __info file, not just the 36 bytes of the body.
    EXPECT_EQ(entries[0].size, kBody.size() + info.size());
    EXPECT_EQ(manager.GetActiveCache().GetUsedBytes(), kBody.size() + info.size());

    // An entry found again (by a scan running while it was moved in) is counted once.
    manager.GetActiveCache().AddEntry(entry, 5);
    EXPECT_EQ(manager.GetActiveCache().GetEntries().size(), 1u);
    EXPECT_EQ(manager.GetActiveCache().GetUsedBytes(), kBody.size() + info.size());

    // A second download of the same entry replaces it; aborting one removes it.
    {
        // The bare name leads to the same folder as the full URL above, so this replaces that
        // entry. The old file is gone afterwards, which shows that the folder is exchanged and not
        // merged.
        DiskCacheEntryWriter writer(manager, "levels.pack", 0);
        ASSERT_TRUE(writer.SetDirectory({{"only", 0, 3}}, 3, error));
        writer.Write(0, reinterpret_cast<const uint8_t*>("xyz"), 3, error);
        writer.Finish(error);
        EXPECT_EQ(error, "");
        EXPECT_FALSE(IsFileCreated(entry + "/" + SHA1Hex("last", 4)));
        EXPECT_EQ(ReadWhole(entry + "/" + SHA1Hex("only", 4)), "xyz");
    }
    DiskCacheEntryWriter aborted(manager, url, 0);
    // Nothing was written through this writer, yet aborting removes the entry that an earlier
    // download left under the same URL.
    aborted.Abort(error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(IsDirectoryCreated(entry));
}

TEST(DownloadCache, UnsafeOrIncompleteDirectoriesAreNotWritten)
{
    TemporaryFolder root;
    DownloadCacheManager manager(root.Path());
    // For a body of 8 bytes: two names with line breaks, which would split a line of __info, two
    // ranges that overlap between 5 and 6, one that ends at 9, and one that ends before it begins.
    const std::vector<std::vector<DiskCacheFile>> refused = {
        {{"a\nb", 0, 4}},
        {{"a\r", 0, 4}},
        {{"a", 0, 6}, {"b", 5, 8}},
        {{"a", 0, 9}},
        {{"a", 6, 4}},
    };
    for (const std::vector<DiskCacheFile>& files : refused)
    {
        DiskCacheEntryWriter writer(manager, "u", 0);
        std::string error;
        EXPECT_FALSE(writer.SetDirectory(files, 8, error));
        EXPECT_EQ(error, "Couldn't write to cache file!") << files[0].name;
    }

    // A body cut short leaves a file incomplete: no entry is made from it.
    DiskCacheEntryWriter writer(manager, "short.pack", 0);
    const std::string temporary = writer.GetTemporaryFolder();
    std::string error;
    ASSERT_TRUE(writer.SetDirectory({{"a", 0, 8}}, 8, error));
    // Only 4 of the 8 announced bytes arrive. Finish compares what was written with the directory
    // and refuses to make an entry.
    writer.Write(0, reinterpret_cast<const uint8_t*>("abcd"), 4, error);
    writer.Finish(error);
    EXPECT_EQ(error, "Couldn't write to cache file!");
    EXPECT_FALSE(IsDirectoryCreated(root.Path() + "/Shared/" + DownloadCache::GetEntryFolderName("short.pack", 0)));
    // The temporary folder is still there because the writer is; a failed Finish does not remove
    // it.
    EXPECT_TRUE(IsDirectoryCreated(temporary));
}

// The folders are set up by hand before the manager exists, because its scan is what is being
// tested. Each one stands for a case that the scan has to keep, drop or leave alone.
TEST(DownloadCache, StartScanDropsExpiredEntriesAndCleansUnlockedTemporaryFolders)
{
    TemporaryFolder root;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const std::string shared = root.Path() + "/Shared/";
    const std::string expired = shared + std::string(40, 'a');
    const std::string fresh = shared + std::string(40, 'b');
    const std::string unreadable = shared + std::string(40, 'c');
    // One second past the allowed age, so it is just expired.
    MakeEntry(expired, now - DownloadCache::kDefaultExpirationDelay - 1, "12345");
    MakeEntry(fresh, now - 100, "1234567");
    MakeEntry(unreadable, now, "123");
    ASSERT_TRUE(WriteBytesToFile("-1\n5\n", 5, unreadable + "/__info"));
    // Stretches the information file one byte beyond the accepted size. Its text gives the time 5,
    // so the time 0 expected below shows that the file was not parsed.
    ASSERT_EQ(truncate((unreadable + "/__info").c_str(), kMaximumCacheInfoFileSize + 1), 0);
    MakeEntry(root.Path() + "/outside", now, "123456789");
    // The link has a name like that of an entry but leads out of the cache. It must not be
    // counted, and what it points to must survive the scan.
    ASSERT_EQ(symlink((root.Path() + "/outside").c_str(), (shared + std::string(40, 'd')).c_str()), 0);
    MakeEntry(shared + "not-an-entry", now, "1");

    ASSERT_TRUE(CreateDirectoryRecursive(root.Path() + "/Temp/stale"));
    ASSERT_TRUE(CreateDirectoryRecursive(root.Path() + "/Temp/live"));
    File lock;
    ASSERT_TRUE(lock.Open(root.Path() + "/Temp/live/__lock", kFileWrite, 0));
    // The lock is tied to this open file, so the scan's own attempt to take it fails even within
    // the same process. The File has to stay open until the scan is over.
    ASSERT_EQ(flock(fileno(lock.GetHandle()), LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(CreateDirectoryRecursive(root.Path() + "/Temp/unlocked"));
    // Here the lock file exists but nobody holds it. The lock decides, not the file, so this
    // folder goes as well.
    ASSERT_TRUE(WriteBytesToFile("", 0, root.Path() + "/Temp/unlocked/__lock"));

    DownloadCacheManager manager(root.Path());
    DownloadCache& cache = manager.GetActiveCache();
    cache.WaitForScan();
    EXPECT_TRUE(cache.IsScanDone());
    EXPECT_FALSE(IsDirectoryCreated(expired));
    EXPECT_TRUE(IsDirectoryCreated(shared + "not-an-entry"));
    EXPECT_TRUE(IsDirectoryCreated(root.Path() + "/outside"));
    EXPECT_FALSE(IsDirectoryCreated(root.Path() + "/Temp/stale"));
    EXPECT_FALSE(IsDirectoryCreated(root.Path() + "/Temp/unlocked"));
    EXPECT_TRUE(IsDirectoryCreated(root.Path() + "/Temp/live"));

    // Oldest first: the unreadable entry counts as time 0.
    const std::vector<DownloadCacheEntry> entries = cache.GetEntries();
    // Two remain: the expired one was deleted, and the link and the oddly named folder are not
    // entries. The unreadable one is kept in spite of its time 0, which only makes it the first to
    // be evicted.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, unreadable);
    EXPECT_EQ(entries[0].time, 0);
    EXPECT_EQ(entries[1].path, fresh);
    EXPECT_EQ(entries[1].time, now - 100);
    EXPECT_EQ(cache.GetUsedBytes(), entries[0].size + entries[1].size);
    EXPECT_GT(entries[0].size, kMaximumCacheInfoFileSize);
    const std::string info = ReadWhole(shared + "__info");
    EXPECT_EQ(info, std::to_string(cache.GetExpirationTime()) + "\n1\n0\n");

    // Room is made from the oldest entry; with the default maximum nothing is ever evicted.
    EXPECT_TRUE(cache.MakeRoom(1000));
    EXPECT_TRUE(IsDirectoryCreated(unreadable));
    // The new maximum leaves 10 bytes free, so a request for 20 has to evict something. The
    // unreadable entry is first in line and large enough alone, so the fresh one stays.
    manager.SetActiveCache("Shared", cache.GetUsedBytes() + 10);
    DownloadCache& small = manager.GetActiveCache();
    small.WaitForScan();
    EXPECT_TRUE(small.MakeRoom(20));
    EXPECT_FALSE(IsDirectoryCreated(unreadable));
    EXPECT_TRUE(IsDirectoryCreated(fresh));
    // More than the maximum can never fit. The call still evicts what is left before it answers
    // false, so a failed request may cost the entries.
    EXPECT_FALSE(small.MakeRoom(small.GetMaximumBytes() + 1));
    EXPECT_FALSE(IsDirectoryCreated(fresh));
}

// With no caches folder, paths come back empty and no temporary folder is made. Setting the
// directory still succeeds, as it writes no file data; the error appears at the first Write.
TEST(DownloadCache, WithoutACachesFolderNothingIsWrittenOrDeleted)
{
    DownloadCacheManager manager("");
    DownloadCache& cache = manager.GetActiveCache();
    EXPECT_EQ(cache.GetPath("Temp", false), "");
    EXPECT_EQ(cache.GetPath("entry", true), "");
    EXPECT_TRUE(cache.GetEntries().empty());

    DiskCacheEntryWriter writer(manager, "levels.pack", 0);
    EXPECT_EQ(writer.GetTemporaryFolder(), "");
    std::string error;
    ASSERT_TRUE(writer.SetDirectory({{"a", 0, 1}}, 1, error));
    writer.Write(0, reinterpret_cast<const uint8_t*>("a"), 1, error);
    EXPECT_EQ(error, "Couldn't write to cache file!");
}
