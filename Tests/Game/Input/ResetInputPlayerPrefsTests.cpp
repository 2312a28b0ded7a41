// The input-preference reset on this system: the phone's platform offers no key listing, and the
// desktop Mac listing reads the preference property list under a home folder made by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ResetInputPlayerPrefs.h"
#include "Game/PropertyLists/Plist.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"

namespace reset_input_prefs_tests
{
using Corvane::Speck::ResetInputPlayerPrefs;

// Checks which preference keys the reset can list and what it does when it can list none. SetUp
// sends PlayerPrefs to a temporary folder and remembers HOME, and TearDown restores both, since
// they belong to the whole process. The Mac tests point HOME into that temporary folder, write a
// property list there and compare the keys read back through Texts.
class ResetInputPlayerPrefsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        m_PreviousFolder = GetPlayerPrefsFolderFunction();
        // Held in a static because the folder function is a plain function pointer: a lambda
        // converts to one only if it captures nothing, so it cannot reach the fixture.
        sPrefsFolder = m_Temporary / "prefs";
        SetPlayerPrefsFolderFunction([] { return sPrefsFolder; });
        if (const char* home = std::getenv("HOME"))
            m_PreviousHome = home;
    }

    void TearDown() override
    {
        SetPlayerPrefsFolderFunction(m_PreviousFolder);
        if (m_PreviousHome)
            setenv("HOME", m_PreviousHome->c_str(), 1);
        else
            unsetenv("HOME");
    }

    // The preference list under <home>/Library/Preferences, as the desktop player keeps it.
    void WritePreferenceList(const std::string& home, const Corvane::Speck::PlistDict& keys)
    {
        const std::filesystem::path folder = std::filesystem::path(home) / "Library" / "Preferences";
        std::filesystem::create_directories(folder);
        // The listing looks for exactly this file name, and the damaged-list test writes to the
        // same one.
        Corvane::Speck::Plist::writeBinary(keys, (folder / "darev.Corvane.Brambleton.plist").string());
    }

    static std::vector<std::string> Texts(ScriptArrayOf<ScriptString*>* array)
    {
        std::vector<std::string> texts;
        for (ScriptString* text : *array)
            texts.push_back(Framework::Utf8(text));
        return texts;
    }

    TemporaryFolder m_Temporary;
    static inline std::string sPrefsFolder;

private:
    std::string (*m_PreviousFolder)() = nullptr;
    // Empty when HOME was not set at all, in which case TearDown unsets it instead of setting it
    // to an empty string. The text is copied because a later setenv may invalidate what getenv
    // returned.
    std::optional<std::string> m_PreviousHome;
};

TEST_F(ResetInputPlayerPrefsTest, ThePhoneListsNoKeysSoNothingIsDeletedButThePreferencesAreSaved)
{
    PlayerPrefs::SetInt("__InputJump", 32);
    ConsoleCapture console;
    ResetInputPlayerPrefs::DeleteInputKeys();
    EXPECT_NE(console.Text().find("ResetInputPlayerPrefs::GetAllKeys() - Unsupported platform detected."),
              std::string::npos);
    EXPECT_TRUE(PlayerPrefs::HasKey("__InputJump"));
    EXPECT_TRUE(std::filesystem::exists(GetPlayerPrefsFilePath())) << "saved";
    // The preferences are shared by the whole process, so the key would otherwise still be there
    // for later tests.
    PlayerPrefs::DeleteAll();
}

TEST_F(ResetInputPlayerPrefsTest, TheMacListingReadsThePreferenceListUnderTheHomeFolder)
{
    // Nothing has been created under this folder yet. The result must be an empty array and not
    // null, as Texts dereferences it.
    setenv("HOME", (m_Temporary / "home").c_str(), 1);
    EXPECT_TRUE(Texts(ResetInputPlayerPrefs::GetAllMacKeys()).empty()) << "no file, no keys";

    WritePreferenceList(m_Temporary / "home", {{"__InputJump", int32_t(32)}, {"volume", 0.5}});
    // The listing returns every key, whatever its value type and with or without the input prefix;
    // "volume" is there to show that.
    EXPECT_EQ(Texts(ResetInputPlayerPrefs::GetAllMacKeys()), (std::vector<std::string>{"__InputJump", "volume"}));
    // A home folder ending in /Documents names the same list.
    setenv("HOME", (m_Temporary / "home/Documents").c_str(), 1);
    // home/Documents is never created, so the suffix is handled from the path's text alone.
    EXPECT_EQ(Texts(ResetInputPlayerPrefs::GetAllMacKeys()).size(), 2u);

    ConsoleCapture console;
    EXPECT_TRUE(Texts(ResetInputPlayerPrefs::GetAllWindowsKeys()).empty());
    EXPECT_NE(console.Text().find("no registry"), std::string::npos);
}

TEST_F(ResetInputPlayerPrefsTest, ADamagedPreferenceListStopsTheListingWithItsError)
{
    setenv("HOME", (m_Temporary / "home").c_str(), 1);
    const std::filesystem::path folder = m_Temporary / "home/Library/Preferences";
    std::filesystem::create_directories(folder);
    // The text opens with the binary property list signature but lacks the rest of the format. The
    // temporary stream closes at the end of this statement, so the file is complete on disk before
    // it is read.
    std::ofstream(folder / "darev.Corvane.Brambleton.plist") << "bplist00 cut short";
    // Unlike a missing file, which gives an empty list, a damaged one must raise an error.
    EXPECT_THROW(ResetInputPlayerPrefs::GetAllMacKeys(), ScriptThrownException);
}
}
