#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
void MakeFile(const std::string& path, const std::string& contents = "x")
{
    ASSERT_TRUE(WriteBytesToFile(contents.data(), static_cast<int>(contents.size()), path)) << path;
}

void MakeDirectory(const std::string& path)
{
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
}

bool Exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}
}

TEST(FileUtility, WholeFileReads)
{
    TemporaryFolder folder;
    const std::string path = folder / "data";
    MakeFile(path, std::string(100, 'q'));

    char buffer[200];
    memset(buffer, '-', sizeof(buffer));
    EXPECT_FALSE(ReadFileIntoBuffer(path, buffer, 200));
    EXPECT_EQ(buffer[0], '-');  // nothing read
    EXPECT_TRUE(ReadFileIntoBuffer(path, buffer, 100));
    EXPECT_TRUE(ReadFileIntoBuffer(path, buffer, 50));
    EXPECT_EQ(buffer[49], 'q');
    EXPECT_FALSE(ReadFileIntoBuffer(folder / "missing", buffer, 1));

    std::string text = "old";
    EXPECT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(text, std::string(100, 'q'));
    text = "old";
    EXPECT_FALSE(ReadTextFile(folder / "missing", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(ReadTextFile(folder.Path(), text));

    EXPECT_EQ(GetFileLength(path), 100u);
    EXPECT_EQ(GetFileLength(folder / "missing"), 0u);
    EXPECT_EQ(GetFileLength(folder.Path()), 0u);
}

TEST(FileUtility, TextFilesOfTwoGibibytesAreRefused)
{
    TemporaryFolder folder;
    const std::string path = folder / "huge";
    const int descriptor = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(descriptor, 0);
    const bool sized = ftruncate(descriptor, off_t(1) << 31) == 0;  // sparse: no disk used
    close(descriptor);
    if (!sized)
        GTEST_SKIP() << "no sparse files here";

    EXPECT_EQ(GetFileLength(path), uint64_t(1) << 31);
    std::string text;
    EXPECT_FALSE(ReadTextFile(path, text));
    EXPECT_TRUE(text.empty());
}

TEST(FileUtility, PathsResolveAgainstTheCurrentDirectory)
{
    TemporaryFolder folder;
    SetCurrentDirectory(folder.Path());
    EXPECT_TRUE(WriteBytesToFile("abc", 3, "relative"));
    EXPECT_TRUE(IsFileCreated("relative"));
    EXPECT_TRUE(IsDirectoryCreated(""));
    EXPECT_TRUE(CreateDirectoryRecursive("x/y"));
    EXPECT_TRUE(DeleteFileOrDirectory("x"));
    ResetCurrentDirectory();

    EXPECT_TRUE(IsFileCreated(folder / "relative"));
    EXPECT_FALSE(Exists(folder / "x"));

    // Renaming uses the paths as given.
    EXPECT_TRUE(RenameFile(folder / "relative", folder / "renamed"));
    EXPECT_TRUE(IsFileCreated(folder / "renamed"));
    EXPECT_FALSE(RenameFile(folder / "relative", folder / "again"));
}

TEST(FileUtility, FileAndDirectoryTests)
{
    TemporaryFolder folder;
    MakeFile(folder / "file");
    MakeDirectory(folder / "dir");
    ASSERT_EQ(symlink((folder / "file").c_str(), (folder / "link").c_str()), 0);
    struct Case
    {
        std::string path;
        bool file;
        bool directory;
    };
    const Case cases[] = {
        {folder / "file", true, false},
        {folder / "dir", false, true},
        {folder / "link", true, false},  // the named file is what counts
        {folder / "missing", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsFileCreated(c.path), c.file) << c.path;
        EXPECT_EQ(IsDirectoryCreated(c.path), c.directory) << c.path;
    }
}

TEST(FileUtility, GetFolderContentsSkipsIgnoredNamesAndSorts)
{
    TemporaryFolder folder;
    for (const char* name : {".DS_Store", "CVS", "a~", "x.TMP", "b", "Z", "a.txt"})
        MakeFile(folder / name);
    MakeDirectory(folder / "sub");

    std::set<std::string> contents = {"kept"};
    ASSERT_TRUE(GetFolderContents(folder.Path() + "/", contents));
    const std::set<std::string> expected = {"kept", folder / "Z", folder / "a.txt", folder / "b", folder / "sub"};
    EXPECT_EQ(contents, expected);
    EXPECT_EQ(*contents.begin(), folder / "Z");  // byte order: capitals first

    EXPECT_FALSE(GetFolderContents(folder / "missing", contents));
    EXPECT_FALSE(GetFolderContents(folder / "b", contents));
}

TEST(FileUtility, CreateDirectory)
{
    TemporaryFolder folder;
    MakeFile(folder / "file");
    struct Case
    {
        std::string path;
        bool created;
    };
    const Case cases[] = {
        {folder / "new", true},
        {folder / "new", true},           // exists already
        {folder.Path(), true},
        {folder / "file", false},         // a regular file has the name
        {folder / "no/parent", false},    // the system call fails: not reported as done
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateDirectory(c.path), c.created) << c.path;
    EXPECT_TRUE(IsDirectoryCreated(folder / "new"));
    struct stat status;
    ASSERT_EQ(stat((folder / "new").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777 & ~0022u, 0755u & ~0022u);
}

TEST(FileUtility, CreateDirectoryRecursive)
{
    TemporaryFolder folder;
    MakeDirectory(folder / "a");
    MakeFile(folder / "file");

    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b/c"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "a/b"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "d/e/f/"));
    EXPECT_TRUE(IsDirectoryCreated(folder / "d/e/f"));

    EXPECT_FALSE(CreateDirectoryRecursive(folder / "file"));
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "file/sub/dir"));
    EXPECT_FALSE(Exists(folder / "file/sub"));
}

TEST(FileUtility, DeleteRecursiveRemovesATreeButNotWhatLinksPointTo)
{
    TemporaryFolder folder;
    MakeDirectory(folder / "outside");
    MakeFile(folder / "outside/precious", "keep me");
    MakeDirectory(folder / "tree");
    MakeDirectory(folder / "tree/sub");
    MakeDirectory(folder / "tree/sub/deeper");
    MakeDirectory(folder / "tree/empty");
    MakeFile(folder / "tree/top");
    MakeFile(folder / "tree/.hidden");
    MakeFile(folder / "tree/sub/deeper/leaf");
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "tree/sub/dirlink").c_str()), 0);
    ASSERT_EQ(symlink((folder / "outside/precious").c_str(), (folder / "tree/filelink").c_str()), 0);
    ASSERT_EQ(symlink((folder / "gone").c_str(), (folder / "tree/dangling").c_str()), 0);

    EXPECT_EQ(DeleteRecursive(folder / "tree"), 0);
    EXPECT_FALSE(Exists(folder / "tree"));
    std::string text;
    EXPECT_TRUE(ReadTextFile(folder / "outside/precious", text));
    EXPECT_EQ(text, "keep me");

    EXPECT_NE(DeleteRecursive(folder / "tree"), 0);
    EXPECT_FALSE(DeleteFileOrDirectory(folder / "tree"));

    // A link named directly is removed as a link too.
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "toplink").c_str()), 0);
    EXPECT_TRUE(DeleteFileOrDirectory(folder / "toplink"));
    EXPECT_TRUE(IsFileCreated(folder / "outside/precious"));
    EXPECT_TRUE(DeleteFileOrDirectory(folder / "outside/precious"));
    EXPECT_FALSE(Exists(folder / "outside/precious"));
}

namespace
{
// A child process holds an exclusive advisory lock on path until released.
class LockHolder
{
public:
    explicit LockHolder(const std::string& path)
    {
        int locked[2];
        int release[2];
        if (pipe(locked) != 0 || pipe(release) != 0)
            return;
        m_Child = fork();
        if (m_Child == 0)
        {
            // Only the parent may hold the release end, or the read below never ends.
            close(release[1]);
            close(locked[0]);
            const int descriptor = open(path.c_str(), O_RDONLY);
            char byte = (descriptor >= 0 && flock(descriptor, LOCK_EX) == 0) ? 1 : 0;
            (void)!write(locked[1], &byte, 1);
            (void)!read(release[0], &byte, 1);
            _exit(0);
        }
        close(locked[1]);
        close(release[0]);
        m_Release = release[1];
        char byte = 0;
        m_Locked = read(locked[0], &byte, 1) == 1 && byte == 1;
        close(locked[0]);
    }
    ~LockHolder()
    {
        if (m_Child <= 0)
            return;
        close(m_Release);  // the child's read returns and it exits, dropping the lock
        int status = 0;
        waitpid(m_Child, &status, 0);
    }
    bool Locked() const { return m_Locked; }

private:
    pid_t m_Child = -1;
    int m_Release = -1;
    bool m_Locked = false;
};
}

TEST(FileUtility, InUseWhenAnotherProcessLocksAFile)
{
    TemporaryFolder folder;
    MakeDirectory(folder / "cache");
    MakeDirectory(folder / "cache/sub");
    MakeFile(folder / "cache/free");
    MakeFile(folder / "cache/sub/held");

    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "cache"));
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "missing"));
    {
        LockHolder holder(folder / "cache/sub/held");
        ASSERT_TRUE(holder.Locked());
        EXPECT_TRUE(IsFileOrDirectoryInUse(folder / "cache/sub/held"));
        EXPECT_TRUE(IsFileOrDirectoryInUse(folder / "cache"));
        EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "cache/free"));
    }
    EXPECT_FALSE(IsFileOrDirectoryInUse(folder / "cache"));

    // A file that cannot be opened counts as in use, with the open failure logged.
    if (geteuid() != 0)
    {
        ASSERT_EQ(chmod((folder / "cache/free").c_str(), 0), 0);
        ConsoleCapture console;
        EXPECT_TRUE(IsFileOrDirectoryInUse(folder / "cache/free"));
        EXPECT_NE(console.Text().find("Failed to open file at path: " + (folder / "cache/free")), std::string::npos);
    }
}

namespace
{
std::string gPlatformFolder;
std::string PlatformFolder()
{
    return gPlatformFolder;
}
}

TEST(SpecialFolders, FoldersAreMadeToExist)
{
    TemporaryFolder folder;
    MakeFile(folder / "file");
    SetPlatformFolderFunctions(PlatformFolder, PlatformFolder);
    struct Case
    {
        std::string platformFolder;
        std::string result;
    };
    const Case cases[] = {
        {folder / "home/Documents", folder / "home/Documents"},
        {folder / "home/Documents", folder / "home/Documents"},
        {"", ""},
        {folder / "file/Documents", ""},
    };
    for (const Case& c : cases)
    {
        gPlatformFolder = c.platformFolder;
        EXPECT_EQ(GetPersistentDataPath(), c.result) << c.platformFolder;
        EXPECT_EQ(GetCachesFolderPath(), c.result) << c.platformFolder;
    }
    EXPECT_TRUE(IsDirectoryCreated(folder / "home/Documents"));

    SetPlatformFolderFunctions(nullptr, nullptr);
    EXPECT_EQ(GetPersistentDataPath(), "");
}

TEST(FileUtility, MoveFileOrDirectoryRenamesTreesButNeverOverAFullFolder)
{
    TemporaryFolder folder;
    ASSERT_TRUE(CreateDirectoryRecursive(folder / "from/inner"));
    ASSERT_TRUE(WriteBytesToFile("abc", 3, folder / "from/inner/file"));

    EXPECT_TRUE(MoveFileOrDirectory(folder / "from", folder / "to"));
    EXPECT_FALSE(IsDirectoryCreated(folder / "from"));
    EXPECT_EQ(GetFileLength(folder / "to/inner/file"), 3u);

    ASSERT_TRUE(CreateDirectoryRecursive(folder / "other"));
    ASSERT_TRUE(WriteBytesToFile("x", 1, folder / "other/kept"));
    EXPECT_FALSE(MoveFileOrDirectory(folder / "to", folder / "other"));
    EXPECT_TRUE(IsFileCreated(folder / "other/kept"));
    EXPECT_FALSE(MoveFileOrDirectory(folder / "missing", folder / "elsewhere"));
}
