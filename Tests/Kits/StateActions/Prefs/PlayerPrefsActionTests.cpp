// The preference family in stored machines over a preferences file of the test's own: reads that
// keep a variable's value for an absent key, writes read back from the file, None and empty keys,
// lists of unequal length, the key test's events and deleting.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Runtime/handheld/PlayerPrefs.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
class PlayerPrefsActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        s_Folder = (std::filesystem::temp_directory_path() /
                    ("stateactions-prefs-" + std::to_string(getpid()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name()))
                       .string();
        std::filesystem::create_directories(s_Folder);
        m_Previous = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Folder; });
        ::PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        ::PlayerPrefs::Sync();
        SetPlayerPrefsFolderFunction(m_Previous);
        std::error_code ignored;
        std::filesystem::remove_all(s_Folder, ignored);
        StateActionsTest::TearDown();
    }

    // Writes the store to its file, then reads it back from the file alone.
    void ReloadFromFile()
    {
        ::PlayerPrefs::Sync();
        SetPlayerPrefsFolderFunction(nullptr);
        SetPlayerPrefsFolderFunction([] { return s_Folder; });
    }

    static inline std::string s_Folder;
    PlayerPrefsFolderFunction m_Previous = nullptr;
};
}

TEST_F(PlayerPrefsActionsTest, AReadKeepsTheValueOfAnAbsentKeyAndTakesAStoredOneFromTheFile)
{
    StateKitFSM* absent = RunInState({{{"type", "PlayerPrefsGetInt"}, {"keys", {"score"}}, {"variables", {Bound("n")}}}},
                                     {Var("n", "int", 7)});
    EXPECT_EQ(ValueOf<FsmInt>(absent, "n"), 7);

    RunInState({{{"type", "PlayerPrefsSetInt"}, {"keys", {"score"}}, {"values", {12}}},
                {{"type", "PlayerPrefsSetFloat"}, {"keys", {"speed", "speed"}}, {"values", {1.5, 2.5}}},
                {{"type", "PlayerPrefsSetString"}, {"keys", {"name", "blank"}}, {"values", {"Tobbin", NoneValue()}}}},
               Json::array());
    ReloadFromFile();
    EXPECT_TRUE(std::filesystem::exists(GetPlayerPrefsFilePath()));
    StateKitFSM* stored = RunInState(
        {{{"type", "PlayerPrefsGetInt"}, {"keys", {"score"}}, {"variables", {Bound("n")}}},
         {{"type", "PlayerPrefsGetFloat"}, {"keys", {"speed"}}, {"variables", {Bound("f")}}},
         {{"type", "PlayerPrefsGetString"}, {"keys", {"name", "blank"}}, {"variables", {Bound("s"), Bound("b")}}}},
        {Var("n", "int", 7), Var("f", "float", 0.0), Var("s", "string", ""), Var("b", "string", "kept")});
    EXPECT_EQ(ValueOf<FsmInt>(stored, "n"), 12);
    // A repeated key keeps the last value written under it.
    EXPECT_EQ(ValueOf<FsmFloat>(stored, "f"), 2.5f);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(stored, "s")), "Tobbin");
    // A None value is stored as the empty text.
    EXPECT_EQ(UTF8(ValueOf<FsmString>(stored, "b")), "");
}

TEST_F(PlayerPrefsActionsTest, NoneKeysWithoutTextAndEntriesPastTheShorterListAreSkipped)
{
    RunInState({{{"type", "PlayerPrefsSetInt"}, {"keys", {NoneValue(), "", "a", "b"}}, {"values", {1, 2, 3}}}},
               Json::array());
    // A constant empty key is a key like any other.
    EXPECT_EQ(::PlayerPrefs::GetInt("", -1), 2);
    EXPECT_EQ(::PlayerPrefs::GetInt("a", -1), 3);
    EXPECT_FALSE(::PlayerPrefs::HasKey("b"));
    StateKitFSM* read = RunInState(
        {{{"type", "PlayerPrefsGetInt"}, {"keys", {"a", "missing"}}, {"variables", {Bound("x")}}}},
        {Var("x", "int", 0)});
    EXPECT_EQ(ValueOf<FsmInt>(read, "x"), 3);
}

TEST_F(PlayerPrefsActionsTest, TheKeyTestSendsByItsVariableAndDeletingRemovesKeys)
{
    ::PlayerPrefs::SetInt("here", 1);
    ::PlayerPrefs::SetInt("other", 2);
    auto branch = [this](Json key, bool held) {
        StateKitFSM* component = AddMachine(
            NewGameObject("Prefs"),
            Machine("prefs",
                    {State("Run",
                           {{{"type", "PlayerPrefsHasKey"}, {"key", key}, {"variable", Bound("found")},
                             {"trueEvent", "yes"}, {"falseEvent", "no"}}},
                           {Transition("yes", "Yes"), Transition("no", "No")}),
                     State("Yes", Json::array()), State("No", Json::array())},
                    {Var("found", "bool", held)}));
        RunFrame();
        return ActiveState(component);
    };
    EXPECT_EQ(branch("here", false), "Yes");
    EXPECT_EQ(branch("gone", true), "No");
    // Without a key the event follows what the variable held.
    EXPECT_EQ(branch("", true), "Yes");
    EXPECT_EQ(branch(NoneValue(), false), "No");

    RunInState({{{"type", "PlayerPrefsDeleteKey"}, {"key", ""}}, {{"type", "PlayerPrefsDeleteKey"}, {"key", "here"}}},
               Json::array());
    EXPECT_FALSE(::PlayerPrefs::HasKey("here"));
    EXPECT_TRUE(::PlayerPrefs::HasKey("other"));
    RunInState({{{"type", "PlayerPrefsDeleteAll"}}}, Json::array());
    EXPECT_FALSE(::PlayerPrefs::HasKey("other"));
}
}
