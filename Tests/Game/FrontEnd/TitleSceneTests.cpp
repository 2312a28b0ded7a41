// The title scene: the idle clock that leaves for the cinema, Ok that opens the file menu only once
// a frame has passed, Cancel that quits only from the start screen, the scrim under the menus, and
// the model's slot requests that never name a slot outside the three.
#include <gtest/gtest.h>

#include "Game/Framework/FrameworkText.h"
#include "Game/Places/SpeckPlaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/InputManager.h"
#include "Tests/Game/FrontEnd/FrontEndFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace front_end_tests
{
namespace
{
// Returns -1 when the preference was never written, which keeps that case apart from the 0 and 1
// that the title writes.
int CinemaPreference()
{
    return SE::PlayerPrefs::GetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), -1);
}

bool QuitAsked()
{
    return GetInputManagerPointer() != nullptr && GetInputManager().m_QuitRequested;
}

// A quit is seen as a flag on the input manager, so the fixture provides a manager when none
// exists and removes only one that it made itself.
class TitleSceneTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The quit request lands in the input manager.
        if (GetManagerFromContext(kInputManagerSlot) == nullptr)
        {
            SetManagerInContext(kInputManagerSlot, CreateObjectOfType<InputManager>(kMemManager));
            m_MadeInput = true;
        }
        GetInputManager().m_QuitRequested = false;
    }
    void TearDown() override
    {
        // Cleared so that a quit asked for by one test isn't seen by whatever runs next.
        GetInputManager().m_QuitRequested = false;
        if (m_MadeInput)
        {
            // The manager is destroyed while the slot still leads to it, and the slot is emptied
            // straight after, so no dangling pointer stays in the context.
            DestroySingleObject(GetManagerFromContext(kInputManagerSlot));
            SetManagerInContext(kInputManagerSlot, nullptr);
        }
        FrontEndTest::TearDown();
    }
    bool m_MadeInput = false;
};
}

// One second of idling is 30 frames. 25 frames, a press and 25 more pass 30 in total but not since
// the press; the next 10 make 35 since it, so the title leaves. The last 30 would be time enough
// to ask again.
TEST_F(TitleSceneTest, AnIdleStartScreenLeavesForTheCinemaOnceAndAButtonRestartsTheClock)
{
    MakeTitle(1.0f);
    RunFrames(25);
    Press(ButtonCode::Jump);
    RunFrames(25);
    EXPECT_EQ(m_App->asked, 0) << "the button just before the idle time restarted the count";
    RunFrames(10);
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_CINEMA());
    EXPECT_EQ(CinemaPreference(), 1);
    RunFrames(30);
    EXPECT_EQ(m_App->asked, 1) << "the attract sequence is asked for once";
}

TEST_F(TitleSceneTest, OkOpensTheFilesOnlyAfterTheFirstFrame)
{
    MakeServices();
    MakeTitle();
    // Without the back sound, the one sound counted below can only be the press.
    m_FilesView->m_menuBackSfx = nullptr;
    m_Pad.held = ButtonCode::Ok;
    RunFrame();
    EXPECT_FALSE(Flag("save")) << "Ok in the first frame does nothing";
    // A frame with nothing held, so that the next Ok is a new press and not the first one
    // continued.
    m_Pad.held = ButtonCode::None;
    RunFrame();
    // Set beforehand, so the check below shows that opening the files clears it.
    m_Menu->SetBool(Framework::Text("confirm"), true);
    Press(ButtonCode::Ok);
    EXPECT_TRUE(Flag("save"));
    EXPECT_FALSE(Flag("confirm"));
    EXPECT_FALSE(Flag("options"));
    EXPECT_EQ(m_Audio.Leased(), 1) << "the press sound, once";
    EXPECT_FALSE(Flag("start")) << "the file menu hides the start screen";
    EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, 0.5f);
    EXPECT_FLOAT_EQ(m_Scrim->m_rate, 2.0f);
}

TEST_F(TitleSceneTest, WhileTheFilesShowTheClockStopsAndCancelGoesBackWithoutQuitting)
{
    MakeServices();
    MakeTitle(1.0f);
    // Gets past the first frame, in which Ok is ignored.
    RunFrames(2);
    Press(ButtonCode::Ok);
    ASSERT_TRUE(Flag("save"));
    // Twice the idle time of one second.
    RunFrames(60);
    EXPECT_EQ(m_App->asked, 0) << "no idle time runs under the file menu";
    Press(ButtonCode::Cancel);
    EXPECT_FALSE(Flag("save")) << "the file menu's Cancel went back to the start screen";
    EXPECT_TRUE(Flag("start"));
    EXPECT_FALSE(QuitAsked()) << "the Cancel that closed the files does not quit as well";
    // A frame between the two presses makes the second Cancel a press of its own, on a start
    // screen that is already showing.
    RunFrame();
    Press(ButtonCode::Cancel);
    EXPECT_TRUE(QuitAsked()) << "Cancel on the start screen quits";
}

TEST_F(TitleSceneTest, TheStartScreenClearsTheScrimAndAnyMenuDimsItToHalf)
{
    MakeTitle();
    RunFrame();
    // Ends on true again, so the scrim is checked both when dimming and when clearing.
    for (const bool visible : {true, false, true})
    {
        m_Title->set_startScreenVisible(visible);
        EXPECT_EQ(Flag("start"), visible);
        EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, visible ? 0.0f : 0.5f);
        EXPECT_FLOAT_EQ(m_Scrim->m_rate, 2.0f);
    }
}

TEST_F(TitleSceneTest, TheStartHidesTheLoadingDisplayAndAGameStartShowsItUntilThePlaceChanges)
{
    MakeServices();
    MakeTitle();
    m_TitleView->m_startSfx = m_Audio.Clip();
    LoadingDisplay* display = MakeLoadingDisplay();
    // Shown before the title's first frame, so there is something for its start to hide.
    display->Display(true);
    RunFrame();
    EXPECT_FALSE(display->get_IsCurrentlyLoading()) << "the title's start hides it";
    m_Title->LoadGame();
    EXPECT_TRUE(display->get_IsCurrentlyLoading()) << "the game start shows it";
    // Hidden by hand, so the last check can only pass if the place change shows it again.
    display->Display(false);
    RunFrame();
    EXPECT_EQ(m_App->asked, 1) << "a start sound of no length changes place in the next frame";
    EXPECT_EQ(m_App->last, SpeckPlaces::get_CINEMA());
    EXPECT_TRUE(display->get_IsCurrentlyLoading()) << "the place change shows it again";
}

// MakeTitle leaves the start sound unset here; the lack of it must cost a warning, not the start
// of the game.
TEST_F(TitleSceneTest, AGameStartWithoutAStartSoundWarnsAndChangesPlaceInTheNextFrame)
{
    MakeServices();
    MakeTitle();
    RunFrame();
    ConsoleCapture console;
    m_Title->LoadGame();
    EXPECT_NE(console.Text().find("TitleManager is missing startSfx; the game starts at once."), std::string::npos)
        << console.Text();
    RunFrame();
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_CINEMA());
}

TEST_F(TitleSceneTest, AGameStartLeadsAnEmptySlotToTheIntroAndAUsedOneToTheMap)
{
    MakeServices();
    WriteUsedSlot(1);
    MakeTitle();
    RunFrame();
    struct Case
    {
        int32_t slot;
        bool toMap;
        int preference;
    };
    // Slot 0 is empty: the cinema is asked for and 0 is written. Slot 1 is used: the map is asked
    // for and nothing is written, so the preference reads as its default of -1.
    for (const Case& c : {Case{0, false, 0}, Case{1, true, -1}})
    {
        SCOPED_TRACE(c.slot);
        ::PlayerPrefs::DeleteAll();
        // Both cases share one title, so the count and the preferences start afresh each time;
        // otherwise the 0 written for slot 0 would still be read for slot 1.
        m_App->asked = 0;
        m_Save->Load(c.slot);
        m_Title->GoToNextScene();
        EXPECT_EQ(m_App->asked, 1);
        EXPECT_EQ(m_App->last, c.toMap ? SpeckPlaces::get_MAP() : SpeckPlaces::get_CINEMA());
        EXPECT_EQ(CinemaPreference(), c.preference) << "only a new game tells the cinema to go on";
    }
}

TEST_F(TitleSceneTest, TheModelAndTheSaveServiceTouchOnlyTheThreeSlots)
{
    MakeServices();
    WriteUsedSlot(1);
    auto* model = ScriptNew<TitleSceneModel>();
    ConsoleCapture console;
    // Each copy has one good slot and one bad: a used source with target 3, then source -1 with
    // target 2. Slot 2 must stay absent, as a bad source may not leave a file behind.
    model->Copy(1, 3);
    model->Copy(-1, 2);
    model->Delete(-1);
    model->Delete(7);
    EXPECT_FALSE(std::filesystem::exists(ProgressTest::Slot(2)));
    EXPECT_FALSE(std::filesystem::exists(ProgressTest::Slot(3)));
    // The service's one rule answers the model's requests.
    EXPECT_NE(console.Text().find("SaveService ignores copying to slot 3"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("SaveService ignores copying from slot -1"), std::string::npos);
    EXPECT_NE(console.Text().find("SaveService ignores deleting slot -1"), std::string::npos);
    EXPECT_NE(console.Text().find("SaveService ignores deleting slot 7"), std::string::npos);
    // A summary of a slot outside 0 to 2 comes back as empty, along with the message, instead of
    // failing.
    EXPECT_TRUE(SaveService::GetSaveFileSummary(3).empty);
    EXPECT_NE(console.Text().find("SaveService ignores summarizing slot 3"), std::string::npos);
    // Valid requests still work. The copy comes before the delete because slot 1 is its source.
    model->Copy(1, 2);
    EXPECT_TRUE(std::filesystem::exists(ProgressTest::Slot(2)));
    model->Delete(1);
    EXPECT_FALSE(std::filesystem::exists(ProgressTest::Slot(1)));
}
}

// Declares to the script runtime that the recorder implements the app controller's interface, so
// it can be used where that interface is asked for. It stands outside the namespace, hence the
// qualified name.
SCRIPT_MEMBERS(front_end_tests::RecordingPlaces)
{
    builder.Interface<Corvane::App::AppControllerSpi>();
}
