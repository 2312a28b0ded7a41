/*
 * Builds web archives in memory, feeds them to a WebArchiveDownload and checks the chunks it
 * queues, the state it ends in and its error texts. Bytes go in on the test thread through
 * FeedBytes while a decode thread takes the chunks, so the checks either hold a mutex, poll with a
 * limit or call WaitAndUpdate first. The list of unfinished downloads and the spare chunks are
 * shared by the whole process, which is why counts are compared with an earlier reading. A
 * download held here needs its Release, which joins the decode thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/serialize/DownloadChunkPool.h"
#include "Runtime/serialize/WebArchiveDownload.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace web_archive_download_tests
{
using WebArchiveTools::ContainedFile;

// The seed is fixed, so each run gets the same bytes. Noise hardly compresses, which keeps the
// compressed archive large as well; the second file is one repeated byte and shrinks to very
// little.
std::vector<ContainedFile> DownloadSampleFiles()
{
    std::vector<uint8_t> noise(300000);
    std::mt19937 random(7);
    for (uint8_t& byte : noise)
        byte = uint8_t(random());
    return {{"CAB-test", noise}, {"CAB-test.resS", std::vector<uint8_t>(5000, 0x5a)}};
}

// The flag overwrites whatever fields.compressed held, so a caller sets the other fields and
// leaves that one. A failed build is reported but does not stop the test, which goes on with
// whatever the archive holds.
std::vector<uint8_t> BuildArchive(bool compressed, const std::vector<ContainedFile>& files,
                                  WebArchiveTools::ArchiveFields fields = {})
{
    fields.compressed = compressed;
    std::vector<uint8_t> archive;
    std::string error;
    EXPECT_TRUE(WebArchiveTools::BuildWebArchive(fields, files, archive, error)) << error;
    return archive;
}

// A download held by the test as the web request holds it.
class HeldDownload
{
public:
    explicit HeldDownload(uint32_t crc = 0) : m_Download(new WebArchiveDownload(nullptr, 0, crc))
    {
        m_Download->Retain();
    }
    // Drops the reference taken in the constructor. If the decode thread is still running, the end
    // of the scope waits here until it has stopped.
    ~HeldDownload() { m_Download->Release(); }
    WebArchiveDownload* operator->() const { return m_Download; }
    WebArchiveDownload& operator*() const { return *m_Download; }

private:
    WebArchiveDownload* m_Download;
};

// Only the piece that reaches the end carries the flag for the last bytes: 2500 bytes in pieces of
// 1000 go in as 1000, 1000 and 500, the third one flagged. Empty input makes no call at all, so no
// end is signalled, and a piece of 0 would loop forever.
void FeedInPieces(WebArchiveDownload& download, const std::vector<uint8_t>& bytes, size_t piece)
{
    for (size_t position = 0; position < bytes.size(); position += piece)
    {
        const size_t count = std::min(piece, bytes.size() - position);
        download.FeedBytes(bytes.data() + position, count, position + count == bytes.size());
    }
}

// The download's result once the whole response is in.
std::string DownloadError(const std::vector<uint8_t>& bytes, uint32_t crc = 0)
{
    HeldDownload download(crc);
    download->FeedBytes(bytes.data(), bytes.size(), true);
    // The decoding runs on another thread, so the result is settled only after this wait. The
    // returned string is made before the download is released.
    download->WaitAndUpdate();
    EXPECT_TRUE(download->IsDone());
    return download->GetError();
}
} // namespace web_archive_download_tests

using namespace web_archive_download_tests;

TEST(WebArchiveDownload, PiecesOfAnySizeMakeTheSameChunks)
{
    const std::vector<uint8_t> archive = BuildArchive(false, DownloadSampleFiles());
    // More than two full chunks means at least three in total, so two or more stay in the queue
    // once the decode thread has taken the first.
    ASSERT_GT(archive.size(), 2u * kDownloadChunkSize);
    for (size_t piece : {size_t(1000), size_t(77777), archive.size()})
    {
        // Declared before the lock because locals are destroyed in reverse order, also when an
        // ASSERT returns early. The other way round, Release would wait for a thread that itself
        // waits for the mutex.
        HeldDownload download;
        // Held, the downloads' mutex keeps the decode thread at its first chunk (it makes the
        // stream under it), so the rest of the queue stays as FeedBytes built it. Let go before
        // the release joins the thread.
        Mutex_AutoLock hold(WebArchiveDownload::GetDownloadsMutex());
        FeedInPieces(*download, archive, piece);
        // Rounds up, so a partly filled last chunk counts: two full chunks and one byte give 3.
        const size_t chunkCount = (archive.size() + kDownloadChunkSize - 1) / kDownloadChunkSize;
        std::deque<std::pair<uint32_t, uint8_t*>> queue;
        // The decode thread takes its first chunk at a moment of its own, so the queue is polled
        // for up to two seconds (200 times 10 ms) until it is one short.
        for (int wait = 0; wait < 200; ++wait)
        {
            queue = download->CopyChunkQueue();
            if (queue.size() == chunkCount - 1)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(queue.size(), chunkCount - 1) << piece;
        for (size_t i = 0; i < queue.size(); ++i)
        {
            // Entry i is chunk i + 1 of the archive, as chunk 0 is with the decode thread. The
            // last fill is what remains of the archive.
            const size_t start = (i + 1) * kDownloadChunkSize;
            const size_t fill = std::min<size_t>(kDownloadChunkSize, archive.size() - start);
            EXPECT_EQ(queue[i].first, fill) << piece << " chunk " << i + 1;
            EXPECT_EQ(std::memcmp(queue[i].second, archive.data() + start, fill), 0);
        }
        // The chunk taken by the decode thread still counts as held, hence the full count and not
        // one less.
        EXPECT_EQ(download->GetChunksHeld(), static_cast<int32_t>(chunkCount));
    }
}

TEST(WebArchiveDownload, DecodesUpdatesAndLeavesTheListWhenAllMarksAreReached)
{
    const std::vector<ContainedFile> files = DownloadSampleFiles();
    // Computed from the contained files and not from the archive's bytes, so one value serves the
    // compressed and the stored archive.
    const uint32_t crc = WebArchiveTools::ComputeArchiveCrc(files);
    for (bool compressed : {true, false})
    {
        const std::vector<uint8_t> archive = BuildArchive(compressed, files);
        const int listedBefore = WebArchiveDownload::GetUnfinishedDownloadCount();
        HeldDownload download(crc);
        EXPECT_EQ(WebArchiveDownload::GetUnfinishedDownloadCount(), listedBefore + 1);
        FeedInPieces(*download, archive, 50000);
        if (compressed)
            download->WaitAndUpdate();
        else
        {
            // The loop's step alone gets it done once the decode thread has finished.
            for (int frame = 0; frame < 500 && !download->IsDone(); ++frame)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                WebArchiveDownload::UpdateAll();
            }
        }
        ASSERT_EQ(download->GetError(), "");
        EXPECT_TRUE(download->IsFinished());
        EXPECT_TRUE(download->IsDone());
        EXPECT_TRUE(download->IsHeaderParsed());
        EXPECT_EQ(download->GetCompleteFileSize(), archive.size());
        ASSERT_NE(download->GetStream(), nullptr);
        EXPECT_EQ(download->GetStream()->GetFileList().size(), files.size());
        // The download is off the list although the test still holds a reference to it.
        EXPECT_EQ(WebArchiveDownload::GetUnfinishedDownloadCount(), listedBefore);
        EXPECT_LE(GetSpareDownloadChunkCount(), kMaxSpareDownloadChunks);
    }
}

TEST(WebArchiveDownload, FailuresGiveTheirTexts)
{
    const std::vector<ContainedFile> files = DownloadSampleFiles();
    const std::vector<uint8_t> compressed = BuildArchive(true, files);
    const std::vector<uint8_t> stored = BuildArchive(false, files);

    WebArchiveTools::ArchiveFields longHeader;
    longHeader.text1.assign(140000, 't');
    WebArchiveTools::ArchiveFields formatOne;
    formatOne.formatVersion = 1;

    std::vector<uint8_t> storedLonger = stored;
    storedLonger.resize(stored.size() + 10, 0);
    const std::vector<uint8_t> compressedShort(compressed.begin(), compressed.end() - 100);
    const std::vector<uint8_t> storedShort(stored.begin(), stored.end() - 100);
    std::vector<uint8_t> lzmaTooShort = BuildArchive(true, files);
    WebArchiveHeader header;
    ASSERT_EQ(ParseWebArchiveHeader(header, lzmaTooShort.data(), lzmaTooShort.data() + lzmaTooShort.size()), 0);
    // Leaves 12 of the 13 LZMA header bytes behind the archive header.
    lzmaTooShort.resize(header.headerSize + 12);

    std::vector<uint8_t> corrupt = compressed;
    // Starts behind the 13 LZMA header bytes, so the decoder starts up and fails on the data
    // itself. The header was parsed from an archive built with the same arguments, so its size
    // holds for this one too.
    std::fill(corrupt.begin() + header.headerSize + 13, corrupt.begin() + header.headerSize + 300, uint8_t(0xff));
    const std::vector<uint8_t> badBody = {0, 0, 0, 9, 'a', 0, 0, 0, 0, 0};
    WebArchiveTools::ArchiveFields storedFields;
    storedFields.compressed = false;
    // The sizes given match the ten body bytes, so the length check passes and the directory is
    // what fails.
    std::vector<uint8_t> badDirectory = WebArchiveTools::BuildArchiveHeader(storedFields, 10, 10);
    badDirectory.insert(badDirectory.end(), badBody.begin(), badBody.end());

    char crcMismatch[160];
    std::snprintf(crcMismatch, sizeof(crcMismatch),
                  "CRC Mismatch. Provided 1234abcd, calculated %x from downloaded data. Will not load AssetBundle",
                  WebArchiveTools::ComputeArchiveCrc(files));

    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t crc;
        std::string error;
    } cases[] = {
        {"header past the first chunk", BuildArchive(true, files, longHeader), 0,
         "Invalid Darev Web File (Can't parse header)."},
        {"compressed, 100 bytes short", compressedShort, 0, "Bad file length."},
        {"stored, 100 bytes short", storedShort, 0, "Bad file length."},
        {"stored, 10 bytes more", storedLonger, 0, "Bad file length."},
        // Format 1 claims no file size, so a stored body has none.
        {"stored, format 1", BuildArchive(false, files, formatOne), 0, "Bad file length."},
        {"LZMA header of 12 bytes", lzmaTooShort, 0,
         "Invalid Darev Web File (LZMA header to short, got 12, needed 13)."},
        {"CRC mismatch", compressed, 0x1234abcd, crcMismatch},
        {"corrupt LZMA data", corrupt, 0, "Invalid Darev Web File (Decompression Failure)."},
        {"directory past the body", badDirectory, 0, "Invalid Darev Web File (Can't read Directory)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadError(c.bytes, c.crc), c.error) << c.what;
}

TEST(WebArchiveDownload, ReleaseAndAbortAllStopADecodeThreadThatWaitsForData)
{
    const std::vector<uint8_t> archive = BuildArchive(true, DownloadSampleFiles());
    {
        HeldDownload download;
        download->FeedBytes(archive.data(), archive.size() / 2, false);
    }
    // Held by hand and not by HeldDownload, since the Release at the end is part of what is
    // tested. With half the data and no end flag, the decode thread has to be stopped while it
    // waits for more.
    auto* aborted = new WebArchiveDownload(nullptr, 0, 0);
    aborted->Retain();
    aborted->FeedBytes(archive.data(), archive.size() / 2, false);
    const int listed = WebArchiveDownload::GetUnfinishedDownloadCount();
    ASSERT_GE(listed, 1);
    WebArchiveDownload::AbortAll();
    EXPECT_EQ(WebArchiveDownload::GetUnfinishedDownloadCount(), 0);
    // Aborting takes the download off the list without making it done. The test's own reference
    // keeps the object alive for this call.
    EXPECT_FALSE(aborted->IsDone());
    aborted->Release();
}
