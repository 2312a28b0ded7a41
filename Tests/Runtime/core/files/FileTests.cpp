/*
 * Runs File, path resolution and the whole-file helpers against real files, mostly in a temporary
 * folder, and checks results, positions and the exact log text. Device files and a pipe provoke
 * failures that ordinary files do not give. To show which reads are served from memory, the
 * kernel's read counters for the thread are taken before and after a call and subtracted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/File.h"
#include "Runtime/core/files/FileUtility.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// The logged line number is part of the entry, so the numbers passed by the tests have to follow
// the logging statements when those move.
std::string ErrorEntry(const std::string& message, int line)
{
    return message + "\n \n(Filename:  Line: " + std::to_string(line) + ")\n\n";
}

// The halves use different letters, so a read across offset 50 reveals where it really began.
const std::string kHundredBytes = std::string(50, 'a') + std::string(50, 'b');

// What this thread has read from files so far, as the kernel counts it. Reading the count
// is itself one read, which the next count includes: Since subtracts it.
struct DeviceReads
{
    int64_t bytes = 0;
    int64_t calls = 0;
    int64_t ownBytes = 0;

    // Returns zero counts when the kernel file cannot be read. A call count of zero is what the
    // window test takes as its reason to skip.
    static DeviceReads Now()
    {
        DeviceReads counts;
        char text[512];
        const int descriptor = open("/proc/thread-self/io", O_RDONLY);
        // One byte is left free for the terminator that the text searches below rely on.
        const ssize_t length = descriptor >= 0 ? read(descriptor, text, sizeof(text) - 1) : -1;
        if (descriptor >= 0)
            close(descriptor);
        if (length <= 0)
            return counts;
        text[length] = '\0';
        // The text was made before this read was counted, so its length turns up in the next
        // snapshot and is kept here for Since to subtract.
        counts.ownBytes = length;
        // Seven is the length of the label with its blank, so the conversion starts at the digits.
        if (const char* bytes = std::strstr(text, "rchar: "))
            counts.bytes = std::atoll(bytes + 7);
        if (const char* calls = std::strstr(text, "syscr: "))
            counts.calls = std::atoll(calls + 7);
        return counts;
    }
    // {bytes, calls} read between the earlier count and now.
    std::pair<int64_t, int64_t> Since(const DeviceReads& earlier) const
    {
        // Example: 5000 bytes and 40 calls before, with 100 bytes of own text, then 12268 bytes
        // and 42 calls. That leaves 7168 bytes and 1 call for the code in between.
        return {bytes - earlier.bytes - earlier.ownBytes, calls - earlier.calls - 1};
    }
};

// Multiples of 7 modulo 251 repeat after 251 bytes, and the added quotient shifts each such run by
// one: byte 0 is 0, byte 251 is 1. The whole pattern repeats after 63001 bytes, so data from a
// wrong block does not pass for the right one.
std::string PatternBytes(int length)
{
    std::string bytes(static_cast<size_t>(length), '\0');
    for (int i = 0; i < length; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((i * 7 + i / 251) % 251);
    return bytes;
}
}

TEST(CurrentDirectory, ResolvePath)
{
    SetCurrentDirectory("/app/Data");
    EXPECT_EQ(ResolvePath("/var/x"), "/var/x");
    // The relative path is joined as it stands: its own Data folder is not merged with the one
    // ending the current directory.
    EXPECT_EQ(ResolvePath("Data/level0"), "/app/Data/Data/level0");
    EXPECT_EQ(ResolvePath(""), "/app/Data");
    // Clears the process-wide setting, after which relative paths come back unchanged.
    ResetCurrentDirectory();
    EXPECT_EQ(ResolvePath("level0"), "level0");
    EXPECT_EQ(ResolvePath(""), "");
}

TEST(File, OpenFailureMessagesFollowTheFlags)
{
    TemporaryFolder folder;
    const std::string missing = folder / "missing";
    {
        ConsoleCapture console;
        File file;
        EXPECT_FALSE(file.Open(missing, kFileRead, 0));
        EXPECT_EQ(console.Text(), ErrorEntry("Failed to open file at path: " + missing, 294));
        EXPECT_FALSE(file.IsOpen());
        // A failed open must not keep the path, or the object would name a file it does not hold.
        EXPECT_EQ(file.GetPath(), "");
    }
    {
        ConsoleCapture console;
        File file;
        // The silent flag suppresses the log entry; the failure is still returned.
        EXPECT_FALSE(file.Open(missing, kFileRead, kFileFlagSilent));
        EXPECT_FALSE(file.Open(missing, kFileReadWrite, kFileFlagSilent));  // "r+b" never creates
        EXPECT_EQ(console.Text(), "");
    }
}

TEST(File, RetryTriesFiveTimesTwoTenthsOfASecondApart)
{
    TemporaryFolder folder;
    ConsoleCapture console;
    File file;
    const auto start = std::chrono::steady_clock::now();
    // Nothing creates this file, so all attempts fail and the full wait is spent.
    EXPECT_FALSE(file.Open(folder / "held", kFileRead, kFileFlagSilent | kFileFlagRetry));
    // Four waits between five attempts: a lower bound, so no dependence on scheduling.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
    EXPECT_EQ(console.Text(), "");
}

TEST(File, AppendStartsAtTheEndAndWritesAdvanceThePosition)
{
    TemporaryFolder folder;
    const std::string path = folder / "data";
    ASSERT_TRUE(WriteBytesToFile(kHundredBytes.data(), 100, path));

    File file;
    ASSERT_TRUE(file.Open(path, kFileAppend, 0));
    // Appending reports the existing length as its position, not 0, so the three bytes written
    // next lead to 103.
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_TRUE(file.Write("xyz", 3));
    EXPECT_EQ(file.GetPosition(), 103);
    EXPECT_TRUE(file.Close());
    // Checked after the close, when buffered bytes have reached the file.
    EXPECT_EQ(GetFileLength(path), 103u);
}

TEST(File, ReadAtPastTheEndReturnsWhatIsThere)
{
    TemporaryFolder folder;
    const std::string path = folder / "data";
    ASSERT_TRUE(WriteBytesToFile(kHundredBytes.data(), 100, path));

    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    char buffer[64];
    // From 90, ten of the 64 requested bytes exist. The short count is a normal result, and the
    // position moves by what was read.
    EXPECT_EQ(file.ReadAt(90, buffer, 64), 10);
    EXPECT_EQ(std::string(buffer, 10), std::string(10, 'b'));
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_EQ(file.ReadAt(100, buffer, 64), 0);
    EXPECT_EQ(file.ReadAt(500, buffer, 64), 0);
    // Reads at or past the end return 0 and do not spoil the file for a later read further
    // forward.
    EXPECT_EQ(file.ReadAt(45, buffer, 10), 10);
    EXPECT_EQ(std::string(buffer, 10), "aaaaabbbbb");
    file.Close();
}

// A reader following a file that another writer extends continues where it stopped.
TEST(File, ReadAtTheEndSeesDataAppendedLater)
{
    TemporaryFolder folder;
    const std::string path = folder / "log";
    ASSERT_TRUE(WriteBytesToFile(kHundredBytes.data(), 100, path));

    File reader;
    ASSERT_TRUE(reader.Open(path, kFileRead, 0));
    char buffer[200];
    // Asks for more than the file holds, so the reader meets the end. That state must not stick,
    // or the appended bytes would be missed below.
    EXPECT_EQ(reader.ReadAt(0, buffer, 200), 100);
    File writer;
    ASSERT_TRUE(writer.Open(path, kFileAppend, 0));
    EXPECT_TRUE(writer.Write("more", 4));
    // The close pushes the buffered bytes out; before it the reader might not see them.
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(reader.ReadAt(100, buffer, 200), 4);
    EXPECT_EQ(std::string(buffer, 4), "more");
    reader.Close();
}

// A pipe cannot seek: reads at consecutive positions succeed only when no seek is made,
// and a read anywhere else fails and leaves the position unknown.
TEST(File, ConsecutiveReadsDoNotSeek)
{
    TemporaryFolder folder;
    const std::string path = folder / "pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);  // keeps the open below from blocking
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "0123456789abcdefghij", 20), 20);

    File file;
    ASSERT_TRUE(file.Open(path, kFileRead, 0));
    char buffer[10];
    EXPECT_EQ(file.ReadAt(0, buffer, 6), 6);
    // Together the two reads take 16 of the 20 bytes. Since the writer stays open, a read on a
    // drained pipe could wait instead of reporting an end.
    EXPECT_EQ(file.ReadAt(6, buffer, 10), 10);
    EXPECT_EQ(std::string(buffer, 10), "6789abcdef");
    // Position 2 lies behind the current one, so this read needs a seek, which the pipe refuses.
    EXPECT_EQ(file.ReadAt(2, buffer, 2), 0);
    EXPECT_EQ(file.GetPosition(), -1);
    file.Close();
    close(writer);
}

// Reads of blocks in the order a small block cache asks for them, jumping back and forth: the
// device sees each byte of a file the window holds once, and a larger file only what was asked
// outside the window.
TEST(File, ReadsInsideTheWindowCostNoDeviceRead)
{
    if (DeviceReads::Now().calls == 0)
        GTEST_SKIP() << "no per-thread read counts";
    TemporaryFolder folder;
    constexpr int kBlock = 7168;
    struct Step
    {
        int position;
        int length;
        int64_t deviceBytes;
        int64_t deviceCalls;
    };
    struct Case
    {
        const char* name;
        int fileLength;
        // Steps build on one another: what a read costs depends on what earlier steps left in the
        // window, so they cannot be reordered or run alone.
        std::vector<Step> steps;
    };
    // Five full blocks and a short one, 41440 bytes. Reading the first 20 bytes brings in the
    // whole file with one device read, which makes the following steps free.
    const int small = 5 * kBlock + 5600;
    const int large = 3 * File::kReadWindowSize;
    // In the small file's last step 7168 bytes are asked where 5600 remain, so the device is read
    // twice, the second time finding the end. In the larger file blocks 10 and 11 join in the
    // window and are then read together at no cost; reading block 1 displaces them, so block 10
    // costs a device read again.
    const std::vector<Case> cases = {
        {"a file the window holds",
         small,
         {{0, 20, small, 1},
          {0, kBlock, 0, 0},
          {4 * kBlock, kBlock, 0, 0},
          {5 * kBlock, 5600, 0, 0},
          {2 * kBlock, kBlock, 0, 0},
          {5 * kBlock + 100, 200, 0, 0},
          {5 * kBlock, kBlock, 5600, 2}}},  // past the end: the device, which has nothing more
        {"a larger file",
         large,
         {{10 * kBlock, kBlock, kBlock, 1},
          {10 * kBlock + 100, 50, 0, 0},  // back inside the window
          {11 * kBlock, kBlock, kBlock, 1},  // goes on from its end: joins it
          {10 * kBlock, 2 * kBlock, 0, 0},
          {kBlock, kBlock, kBlock, 1},  // elsewhere: starts it afresh
          {10 * kBlock, kBlock, kBlock, 1},
          {0, File::kReadWindowSize + 1, File::kReadWindowSize + 1, 1}}},  // too big for it
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string path = folder / "data";
        const std::string content = PatternBytes(test.fileLength);
        ASSERT_TRUE(WriteBytesToFile(content.data(), test.fileLength, path));

        File file;
        ASSERT_TRUE(file.Open(path, kFileRead, 0));
        for (const Step& step : test.steps)
        {
            SCOPED_TRACE(step.position);
            std::vector<char> buffer(static_cast<size_t>(step.length));
            // The two snapshots enclose nothing but the read under test, since other reads by this
            // thread would be counted too.
            const DeviceReads before = DeviceReads::Now();
            const int read = file.ReadAt(step.position, buffer.data(), step.length);
            const auto [bytes, calls] = DeviceReads::Now().Since(before);
            // What is left of the file limits the result: at block 5 of the small file, 41440 -
            // 35840 = 5600 bytes.
            const int expected = std::max(0, std::min(step.length, test.fileLength - step.position));
            // Stops the test on a wrong count, because the comparison below uses it as a length
            // into the buffer.
            ASSERT_EQ(read, expected);
            EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(read)),
                      content.substr(static_cast<size_t>(step.position), static_cast<size_t>(read)));
            EXPECT_EQ(file.GetPosition(), step.position + read);
            EXPECT_EQ(bytes, step.deviceBytes);
            EXPECT_EQ(calls, step.deviceCalls);
        }
        file.Close();
    }
}

TEST(File, MixedPositionedReadsAndWrites)
{
    TemporaryFolder folder;
    const std::string path = folder / "data";
    ASSERT_TRUE(WriteBytesToFile(kHundredBytes.data(), 100, path));

    File file;
    ASSERT_TRUE(file.Open(path, kFileReadWrite, 0));
    char buffer[8];
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 4);
    // Each call up to the next read starts where the last one stopped, so switching between
    // reading and writing has to work without a jump in position.
    EXPECT_TRUE(file.WriteAt(4, "WXYZ", 4));
    EXPECT_EQ(file.ReadAt(8, buffer, 2), 2);
    // Replaces the last two bytes and adds two, which gives the length and position of 102.
    EXPECT_TRUE(file.WriteAt(98, "!!??", 4));  // extends the file
    EXPECT_EQ(file.GetPosition(), 102);
    EXPECT_TRUE(file.Close());

    std::string text;
    ASSERT_TRUE(ReadTextFile(path, text));
    // 4 + 4 + 42 bytes make up the first half, then 48 remaining letters b and the four written
    // last: 102 in all.
    EXPECT_EQ(text, "aaaaWXYZ" + std::string(42, 'a') + std::string(48, 'b') + "!!??");
}

TEST(File, CallsOnAClosedFileAreLogged)
{
    ConsoleCapture console;
    File file;
    char buffer[4];
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_EQ(file.ReadAt(0, buffer, 4), 0);
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    // Closing a file that is not open counts as success and logs nothing, so just three entries
    // are expected.
    EXPECT_TRUE(file.Close());
    // Write and WriteAt log the same words, and the line number tells them apart.
    EXPECT_EQ(console.Text(), ErrorEntry("Writing failed because the file was not opened", 423) +
                                  ErrorEntry("Reading failed because the file was not opened", 391) +
                                  ErrorEntry("Writing failed because the file was not opened", 465));
}

// Writes are buffered until the close: a full device is only noticed there, and the
// data it swallowed must not be reported as written.
TEST(File, DataLostAtCloseIsAFailure)
{
    // Linux offers this device, where every write fails for lack of space.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    ConsoleCapture console;
    File file;
    ASSERT_TRUE(file.Open("/dev/full", kFileWrite, 0));
    // Succeeds because four bytes only reach the buffer; the failure comes when the close flushes
    // them.
    EXPECT_TRUE(file.Write("data", 4));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(console.Text(), ErrorEntry("Closing file /dev/full", 313));
    // The file counts as closed even though closing it failed.
    EXPECT_FALSE(file.IsOpen());

    // The helper has to pass on the failure of its close, as its write alone would look
    // successful.
    EXPECT_FALSE(WriteBytesToFile("data", 4, "/dev/full"));
}

TEST(File, DestroyingAnOpenFileKeepsItsData)
{
    TemporaryFolder folder;
    const std::string path = folder / "data";
    {
        // Leaves the scope without a close, so the destructor has to write out the buffered bytes.
        File file;
        ASSERT_TRUE(file.Open(path, kFileWrite, 0));
        EXPECT_TRUE(file.Write("kept", 4));
    }
    std::string text;
    EXPECT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(text, "kept");
}
