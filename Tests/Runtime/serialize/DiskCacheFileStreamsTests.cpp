// The disk-cache archive streams fed an archive payload in small pieces (smaller than its
// directory), stored and compressed: the entry lands in the cache with every contained file,
// the file list has no memory blocks, and a body cut short leaves no entry.
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

#include "Platform/Host/HostFileAttributes.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/strings/Digests.h"
#include "Runtime/serialize/DiskCacheFileStreams.h"
#include "Runtime/serialize/DownloadCache.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace disk_cache_stream_tests
{
// Three shapes of contained file: a few bytes, one far longer than the pieces fed in, and one with
// no bytes. Both the archive builder and the check of the cache use this list, so it has to give
// the same content on each call.
std::vector<WebArchiveTools::ContainedFile> ArchiveFiles()
{
    std::vector<uint8_t> big(300000);
    // The i / 251 term shifts the pattern as it goes on. With i * 7 alone the bytes would repeat
    // every 256 and data written at a wrong offset could look right.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return {{"CAB-test", {'h', 'e', 'r', 'o'}}, {"big.resS", big}, {"empty", {}}};
}

// Hands over the payload in order, the last piece shortened to what is left. A piece of 0 would
// loop forever.
void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& payload, size_t piece)
{
    for (size_t p = 0; p < payload.size(); p += piece)
        stream.Feed(payload.data() + p, std::min(piece, payload.size() - p));
}

// Looks the entry up the way the cache names it: a folder derived from the URL and version 0, and
// in it one file per contained file, named by the SHA-1 of its archive name.
void ExpectCachedEntry(const std::string& root, const std::string& url)
{
    const std::string entry = root + "/Shared/" + DownloadCache::GetEntryFolderName(url, 0);
    for (const WebArchiveTools::ContainedFile& file : ArchiveFiles())
    {
        std::string text;
        const std::string path = entry + "/" + SHA1Hex(file.name.data(), file.name.size());
        // Checked apart from the content, since for the file named empty the comparison of the
        // texts alone might not notice that the file is missing.
        EXPECT_TRUE(IsFileCreated(path)) << file.name;
        ReadTextFile(path, text);
        EXPECT_EQ(text, std::string(file.bytes.begin(), file.bytes.end())) << file.name;
        // Cached files and the entry's information file are kept out of backups.
        for (const std::string& marked : {path, entry + "/__info"})
        {
            unsigned char mark = 0;
            const ssize_t length = getxattr(marked.c_str(), kHostNoBackupAttributeName, &mark, 1);
            // errno is meaningful only after a failed call, so the length is tested first. Any
            // other error still reaches the checks below and fails them.
            if (length < 0 && errno == ENOTSUP)
                continue;  // a temporary folder on a file system without user attributes
            EXPECT_EQ(length, 1) << marked;
            EXPECT_EQ(mark, 1) << marked;
        }
    }
}
}

using namespace disk_cache_stream_tests;

TEST(DiskCacheFileStreams, StoredAndCompressedPayloadsLandInTheCache)
{
    TemporaryFolder root;
    DownloadCacheManager manager(root.Path());
    const std::vector<uint8_t> body = WebArchiveTools::BuildArchiveBody(ArchiveFiles());
    ConsoleCapture console;
    {
        UncompressedFileStreamDiskCache stream("http://example.test/stored.darev3d", 0, manager);
        stream.SetTotalSize(body.size());
        // Pieces of 5 bytes split the archive's directory over many calls, so the stream has to
        // gather it before it can place any file data.
        FeedInPieces(stream, body, 5);
        stream.Finish();
        EXPECT_EQ(stream.GetError(), "");
        EXPECT_EQ(stream.GetKind(), kStoredDiskCacheStream);
        ASSERT_EQ(stream.GetFileList().size(), 3u);
        EXPECT_EQ(stream.GetFileList()[1].name, "big.resS");
        // The data went to disk, so the list gives names without bytes in memory.
        EXPECT_EQ(stream.GetFileList()[1].blocks, nullptr);
    }
    ExpectCachedEntry(root.Path(), "http://example.test/stored.darev3d");

    std::vector<uint8_t> payload;
    std::string error;
    ASSERT_TRUE(WebArchiveTools::CompressLzma(body, payload, error)) << error;
    {
        CompressedFileStreamDiskCache stream("http://example.test/packed.darev3d", 0, manager);
        // Unlike the stored stream, this one is not told a total size beforehand.
        FeedInPieces(stream, payload, 17);
        stream.Finish();
        EXPECT_EQ(stream.GetError(), "");
        EXPECT_EQ(stream.GetKind(), kCompressedDiskCacheStream);
        EXPECT_EQ(stream.GetFileList().size(), 3u);
    }
    ExpectCachedEntry(root.Path(), "http://example.test/packed.darev3d");
    EXPECT_NE(console.Text().find("http://example.test/packed.darev3d cached to " + root.Path() + "/Shared/"),
              std::string::npos);
    // The last parts of the two URLs differ, so the downloads get separate entries in one cache.
    EXPECT_EQ(manager.GetActiveCache().GetEntries().size(), 2u);
}

// Covers two ways to be short: the directory is complete but file data is missing, and the
// directory itself is cut. They end in different messages.
TEST(DiskCacheFileStreams, ShortBodiesLeaveNoEntryAndNoTemporaryFolder)
{
    TemporaryFolder root;
    DownloadCacheManager manager(root.Path());
    const std::vector<uint8_t> body = WebArchiveTools::BuildArchiveBody(ArchiveFiles());
    std::string temporary;
    {
        UncompressedFileStreamDiskCache stream("short.darev3d", 0, manager);
        // Remembered while the stream exists, because the folder is checked after the stream has
        // been destroyed at the end of this scope.
        temporary = stream.GetWriter().GetTemporaryFolder();
        stream.SetTotalSize(body.size());
        // The directory promises more bytes than arrive, so the last 100 leave a contained file
        // unfinished.
        stream.Feed(body.data(), body.size() - 100);
        stream.Finish();
        EXPECT_EQ(stream.GetError(), "Couldn't write to cache file!");
    }
    EXPECT_FALSE(IsDirectoryCreated(temporary));
    EXPECT_FALSE(IsDirectoryCreated(root.Path() + "/Shared/" + DownloadCache::GetEntryFolderName("short.darev3d", 0)));

    // A body that ends inside its own directory.
    UncompressedFileStreamDiskCache stream("tiny.darev3d", 0, manager);
    // The total matches the 6 bytes fed, so the body is not short of its announced size; what
    // fails is reading a directory from it.
    stream.SetTotalSize(6);
    stream.Feed(body.data(), 6);
    stream.Finish();
    EXPECT_EQ(stream.GetError(), "Invalid Darev Web File (Can't read Directory).");
}
