/*
 * Checks that preferences keep their type and value in memory, through the JSON file and in a
 * second process, and that a file which cannot be used is kept instead of lost. The fixture points
 * the preferences at a temporary folder through a replaceable folder function. Tests set values,
 * then sync and drop the memory copy, so the following reads must come from disk; others write the
 * file's text themselves first. The folder function is process-wide, so each user of it puts the
 * previous one back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Carries the folder from the parent test to the child process, which shares no memory with it.
constexpr const char* kChildFolderVariable = "BRAMBLETON_PREFS_TEST_FOLDER";

// The preferences in a fresh folder (one level down, so it must be made) for one test.
class PlayerPrefsTest : public testing::Test
{
protected:
    // Keeps the current folder function before the body replaces it, so the destructor can restore
    // it.
    PlayerPrefsTest() : m_PreviousFunction(GetPlayerPrefsFolderFunction())
    {
        sFolder = m_Temporary / "brambleton";
        SetPlayerPrefsFolderFunction([] { return sFolder; });
    }
    ~PlayerPrefsTest() override { SetPlayerPrefsFolderFunction(m_PreviousFunction); }

    // Forgets what is in memory: the next read comes from the file.
    static void ReloadFromFile()
    {
        // Sync has to come first: setting the folder function drops the values in memory, and
        // unsaved ones would go with them. Setting it again works even though the folder is the
        // same.
        PlayerPrefs::Sync();
        SetPlayerPrefsFolderFunction([] { return sFolder; });
    }

    // Puts raw text in the file, as another program would, and then drops the memory copy so the
    // next read sees it. The folder is made here because the fixture only names it.
    static void WriteFile(const std::string& text)
    {
        ASSERT_TRUE(CreateDirectoryRecursive(sFolder));
        ASSERT_TRUE(WriteBytesToFile(text.data(), static_cast<int>(text.size()), GetPlayerPrefsFilePath()));
        SetPlayerPrefsFolderFunction([] { return sFolder; });
    }

    // Static because the folder function's lambda captures nothing and can only reach it this way.
    static inline std::string sFolder;
    TemporaryFolder m_Temporary;

private:
    PlayerPrefsFolderFunction m_PreviousFunction;
};

// Linux only. readlink does not end its text with a zero, so the string is built from the returned
// length; a failure gives an empty string.
std::string RunningProgramPath()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}
}

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypesInMemoryAndThroughTheFile)
{
    // The same expectations run twice, so a type lost only in the file shows up in the second
    // pass.
    for (bool reload : {false, true})
    {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("int", 5);
        PlayerPrefs::SetFloat("float", 2.5f);
        // A whole float is the risky case: written as a bare 3 it would come back as an int.
        PlayerPrefs::SetFloat("whole float", 3.0f);
        PlayerPrefs::SetString("text", "5");
        if (reload)
            ReloadFromFile();
        SCOPED_TRACE(reload ? "from the file" : "in memory");
        EXPECT_EQ(PlayerPrefs::GetInt("int", 0), 5);
        // A getter of another type returns its default and does not convert: the int 5 read as a
        // float gives 1.5, and the text "5" read as an int gives 0.
        EXPECT_EQ(PlayerPrefs::GetFloat("int", 1.5f), 1.5f);
        EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetFloat("float", 0.0f), 2.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat("whole float", 0.0f), 3.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("whole float", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetString("text", ""), "5");
        EXPECT_EQ(PlayerPrefs::GetInt("text", 0), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", -4), -4);
    }
}

// A float is written as its own shortest text, so the file says what was set (a volume of 0.6
// reads 0.6, not the double nearest the float), and it reads back as the same float.
TEST_F(PlayerPrefsTest, FloatsAreWrittenAsTheirShortestTextAndReadBackExactly)
{
    // 0.6f widened to double prints as 0.6000000238418579, which is the text this test rules out.
    const float values[] = {0.6f, 0.8f, 0.1f, 1.0f / 3.0f, -2.75f, 1e-7f};
    for (size_t i = 0; i < std::size(values); ++i)
        PlayerPrefs::SetFloat("float" + std::to_string(i), values[i]);
    PlayerPrefs::Sync();
    std::string text;
    ASSERT_TRUE(ReadTextFile(GetPlayerPrefsFilePath(), text));
    // The comma after the number matters: without it, 0.6000000238418579 would fail but a longer
    // text starting with 0.6 could not be told apart in general.
    EXPECT_NE(text.find("\"float0\": 0.6,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"float1\": 0.8,"), std::string::npos) << text;
    ReloadFromFile();
    // Exact equality is intended, as the shortest text must still identify the same float.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(PlayerPrefs::GetFloat("float" + std::to_string(i), 0.0f), values[i]) << i;
}

// Infinities and NaN stay floats through the file, which JSON numbers cannot hold.
TEST_F(PlayerPrefsTest, FloatsThatAreNotFiniteReadBackAfterARestart)
{
    PlayerPrefs::SetFloat("up", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("down", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("none", std::numeric_limits<float>::quiet_NaN());
    ReloadFromFile();
    EXPECT_EQ(PlayerPrefs::GetFloat("up", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat("down", 0.0f), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so it needs isnan in place of a comparison.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("none", 0.0f)));
    // The stored form of a non-finite float still counts as a float, so the int and string getters
    // return their defaults.
    EXPECT_EQ(PlayerPrefs::GetInt("up", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
    // A record of that shape another program wrote as a plain object stays one.
    WriteFile(R"({"odd": {"float": "sideways"}, "inf": {"float": "inf"}})");
    // An object counts as a float only if its text is one the reader knows: "sideways" gives the
    // default, "inf" gives infinity.
    EXPECT_EQ(PlayerPrefs::GetFloat("odd", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf", 1.5f), std::numeric_limits<float>::infinity());
}

TEST_F(PlayerPrefsTest, KeysConvertAndDeleteAllForgetsEverything)
{
    // Keys are converted on the way in, so "a@b" and "a_b" name one entry. Setting, reading,
    // testing and deleting must all convert alike, or a value could be stored under one spelling
    // and missed under the other.
    PlayerPrefs::SetInt("a@b", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("a_b", 0), 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("a_b"));
    PlayerPrefs::DeleteKey("a_b");
    EXPECT_FALSE(PlayerPrefs::HasKey("a@b"));

    PlayerPrefs::SetString("one", "x");
    PlayerPrefs::SetInt("two", 2);
    PlayerPrefs::DeleteAll();
    // Goes through the file as well, so the deletion must hold after a restart and not just in
    // memory.
    ReloadFromFile();
    EXPECT_FALSE(PlayerPrefs::HasKey("one"));
    EXPECT_FALSE(PlayerPrefs::HasKey("two"));
}

TEST_F(PlayerPrefsTest, NumbersWrittenByOthersReadAsTheirType)
{
    // Booleans read as the ints 1 and 0 but not as floats or strings. Integers too wide for an int
    // keep their low 32 bits: 4294967298 is 2^32 + 2 and gives 2, and 18446744073709551615 has
    // every bit set and gives -1.
    WriteFile(R"({"yes": true, "no": false, "wide": 4294967298, "float": 0.25, "text": "t",
                  "huge": 18446744073709551615, "list": [1, "a"], "tiny": 1e-30})");
    // Values the engine never writes survive its next write unchanged.
    PlayerPrefs::SetInt("new", 1);
    // From here the reads use the file as the engine rewrote it, not the text above.
    ReloadFromFile();
    EXPECT_EQ(PlayerPrefs::GetInt("yes", 7), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("no", 7), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("yes", 7.0f), 7.0f);
    EXPECT_EQ(PlayerPrefs::GetString("yes", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("wide", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("float", 0.0f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("huge", 0), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("list"));
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 0.0f), 1e-30f);
    std::string text;
    ASSERT_TRUE(ReadTextFile(GetPlayerPrefsFilePath(), text));
    // The wide number must keep its digits and the list its elements, though no getter can return
    // either in full.
    EXPECT_NE(text.find("18446744073709551615"), std::string::npos) << text;
    EXPECT_NE(text.find(R"([1,"a"])"), std::string::npos) << text;
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsSetAsideNotOverwritten)
{
    // One text is broken JSON; the other is valid JSON whose root is an array and not an object.
    // Both count as unreadable.
    for (const char* text : {"{not json", "[1, 2]"})
    {
        WriteFile(text);
        ConsoleCapture console;
        // The first access loads the file, so this call is what sets it aside and prints the
        // message.
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        EXPECT_NE(console.Text().find("could not be read"), std::string::npos) << text;
        PlayerPrefs::SetInt("k", 1);
        // Writes a new file under the usual name; the set-aside copy is a separate file and stays
        // untouched.
        PlayerPrefs::Sync();
    }
    std::string kept;
    ASSERT_TRUE(ReadTextFile(GetPlayerPrefsFilePath() + ".unreadable", kept));
    EXPECT_EQ(kept, "{not json");
    // The second file gets a numbered name because ".unreadable" is taken, so the first one kept
    // is not replaced.
    ASSERT_TRUE(ReadTextFile(GetPlayerPrefsFilePath() + ".unreadable1", kept));
    EXPECT_EQ(kept, "[1, 2]");
    ReloadFromFile();
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 1);
    // No temporary file is left behind after the writes.
    EXPECT_FALSE(IsFileCreated(GetPlayerPrefsFilePath() + ".tmp"));
}

// A file over the limit is never read into memory: set aside with its size in the message.
TEST_F(PlayerPrefsTest, AFileOverTheLimitIsSetAsideUnread)
{
    WriteFile(R"({"k": 5})");
    // Growing the file on disk avoids building the text in memory. The added bytes are zeros,
    // which would break parsing too, so the message's byte count is what shows that the size was
    // the reason.
    std::filesystem::resize_file(GetPlayerPrefsFilePath(), kPlayerPrefsMaximumFileSize + 1);
    ConsoleCapture console;
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_NE(console.Text().find("could not be read (" + std::to_string(kPlayerPrefsMaximumFileSize + 1) +
                                  " bytes, more than the 16777216 allowed); the file was kept as"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(std::filesystem::file_size(GetPlayerPrefsFilePath() + ".unreadable"), kPlayerPrefsMaximumFileSize + 1);

    // At the limit the file is still read.
    std::string text = R"({"k": 5})";
    // Trailing spaces are legal in JSON, so the text stays valid at exactly the limit; one byte
    // more is the refused case above.
    text.resize(kPlayerPrefsMaximumFileSize, ' ');
    WriteFile(text.c_str());
    ReloadFromFile();
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 5);
}

// What the next start would set aside unread is never written: the file keeps what it held.
TEST_F(PlayerPrefsTest, PreferencesTooLargeForTheFileAreNotWrittenOverIt)
{
    WriteFile(R"({"k": 5})");
    // The text alone is as long as the limit, so with its key and quotes the file must exceed it.
    PlayerPrefs::SetString("big", std::string(kPlayerPrefsMaximumFileSize, 'x'));
    {
        ConsoleCapture console;
        PlayerPrefs::Sync();
        EXPECT_NE(console.Text().find("a file may hold; they were not written to " + GetPlayerPrefsFilePath()),
                  std::string::npos)
            << console.Text().substr(0, 200);
    }
    std::string kept;
    ASSERT_TRUE(ReadTextFile(GetPlayerPrefsFilePath(), kept));
    EXPECT_EQ(kept, R"({"k": 5})");

    // Once the values fit again the next sync writes them.
    PlayerPrefs::DeleteKey("big");
    // Also changes k, so the check below can tell a new write from the old file, which held 5.
    PlayerPrefs::SetInt("k", 6);
    PlayerPrefs::Sync();
    ASSERT_TRUE(ReadTextFile(GetPlayerPrefsFilePath(), kept));
    EXPECT_NE(kept.find("6"), std::string::npos) << kept;

    // A start after a refused sync reads the file as it was.
    PlayerPrefs::SetString("big", std::string(kPlayerPrefsMaximumFileSize, 'x'));
    {
        ConsoleCapture console;
        // The sync inside is refused and the memory copy is then dropped, so "big" is lost and k
        // comes back as 6 from the last sync that succeeded.
        ReloadFromFile();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
}

TEST_F(PlayerPrefsTest, TextsNeedingEscapesRoundTripAndTextThatIsNotUtf8IsStillWritten)
{
    // Used as both key and value, so escaping is checked on each side; the last two bytes are a
    // valid UTF-8 letter.
    const std::string awkward = "quote \" backslash \\ tab \t line \n caf\xc3\xa9";
    PlayerPrefs::SetString(awkward, awkward);
    // The byte 0xff never occurs in UTF-8. Only the key's presence is checked afterwards, not its
    // text, and the int stored after it shows that one bad text does not stop the rest from being
    // written.
    PlayerPrefs::SetString("bad", std::string("a\xff", 2));
    PlayerPrefs::SetInt("good", 9);
    PlayerPrefs::SetFloat("negative", -0.1f);
    ReloadFromFile();
    EXPECT_EQ(PlayerPrefs::GetString(awkward, ""), awkward);
    EXPECT_EQ(PlayerPrefs::GetInt("good", 0), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("negative", 0.0f), -0.1f);
    EXPECT_TRUE(PlayerPrefs::HasKey("bad"));
}

TEST_F(PlayerPrefsTest, BooleanPreferencesAreExactTexts)
{
    struct Case
    {
        const char* stored;
        bool defaultValue;
        bool expected;
    };
    // Only the exact texts "yes" and "no" decide. "YES" and the empty text are each tried with
    // both defaults, to show that the default is what comes back.
    const Case cases[] = {{"yes", false, true}, {"no", true, false}, {"YES", false, false},
                          {"YES", true, true},  {"", true, true},    {"", false, false}};
    for (const Case& c : cases)
    {
        PlayerPrefs::SetString("flag", c.stored);
        EXPECT_EQ(GetPreferenceBool("flag", c.defaultValue), c.expected) << c.stored << c.defaultValue;
    }
    EXPECT_TRUE(GetPreferenceBool("missing", true));
    SetPreferenceBool("StatsDone", true);
    EXPECT_EQ(GetPreferenceString("StatsDone"), "yes");
    SetPreferenceBool("StatsDone", false);
    EXPECT_EQ(PlayerPrefs::GetString("StatsDone", ""), "no");
}

TEST_F(PlayerPrefsTest, AnotherProcessReadsWhatSyncWrote)
{
    PlayerPrefs::SetInt("a@b", 3);
    // Needed because the child sees only the file, not this process's memory.
    PlayerPrefs::Sync();

    const std::string program = RunningProgramPath();
    ASSERT_FALSE(program.empty());
    // The child inherits the environment, so this must be set before the command runs; it is
    // removed afterwards so nothing started later sees it.
    setenv(kChildFolderVariable, sFolder.c_str(), 1);
    // The quotes keep a program path with spaces in one piece, and the filter limits the child to
    // the single disabled test.
    const std::string command = "'" + program + "' --gtest_also_run_disabled_tests "
                                "--gtest_filter=PlayerPrefsChildProcess.DISABLED_ReadsTheSyncedFile 2>&1";
    const CommandResult child = RunCommand(command);
    unsetenv(kChildFolderVariable);
    EXPECT_EQ(child.status, 0) << child.output;
    // Exit status 0 is not enough, since a filter that matches nothing can also end with it; this
    // line shows that one test really ran.
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test."), std::string::npos) << child.output;
}

// Run only by the test above, in a process of its own.
TEST(PlayerPrefsChildProcess, DISABLED_ReadsTheSyncedFile)
{
    static std::string sChildFolder;
    const char* folder = std::getenv(kChildFolderVariable);
    // Stops before a null pointer would be assigned to the string, as happens when the test is run
    // by hand without the variable.
    ASSERT_NE(folder, nullptr);
    sChildFolder = folder;
    const PlayerPrefsFolderFunction previous = GetPlayerPrefsFolderFunction();
    SetPlayerPrefsFolderFunction([] { return sChildFolder; });
    // The default is 0, so a 3 can only have come from the parent's file, where it was set as
    // "a@b".
    EXPECT_EQ(PlayerPrefs::GetInt("a_b", 0), 3);
    SetPlayerPrefsFolderFunction(previous);
}
