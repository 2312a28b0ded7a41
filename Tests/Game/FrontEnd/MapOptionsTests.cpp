// The map's options menu: both exits' confirmation loading the title's index (neither quits), the
// touch-control toggle and the achievements button.
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvMultiBtn.h"
#include "Game/FrontEnd/Map/MapHud.h"
#include "Game/FrontEnd/Map/MapOptionsManager.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrontEndTests
{
namespace
{
namespace SE = RevazErevav;

// Drives the map's options menu through its handlers and reads the outcome from button states, the
// touch label, the stored preference, a request counter and captured console text. The fixture
// builds the menu on an inactive object and fills in its references, and a test activates it when
// it needs the start-up behaviour. Preferences go to a temporary folder, and the static state the
// fixture changes is put back in TearDown. The last case takes references away, or never assigns
// them, and expects a script exception from the calls.
class MapOptionsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // The folder function is a lambda without captures, so it can reach the path only through
        // a static member.
        s_Folder = m_Folder.Path();
        m_PreviousFolder = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Folder; });
        m_PreviousRequests = GameCenterBinding::showAchievementsRequests;
        SE::GameObject* menu = Object("Options");
        // The object stays inactive while the component is added and its references are assigned,
        // so activation later finds the label, animator and buttons in place.
        menu->SetActive(false);
        m_Options = menu->AddComponent<Corvane::Speck::MapOptionsManager>();
        m_Options->m_mapOptionsAnimator = menu->AddComponent<SE::Animator>();
        // Walks pointers to members so that the six buttons are made the same way, each on an
        // object of its own. The handlers enable and disable these buttons.
        for (CvUIBtn* Corvane::Speck::MapOptionsManager::*button :
             {&Corvane::Speck::MapOptionsManager::m_resumeButton, &Corvane::Speck::MapOptionsManager::m_settingsButton,
              &Corvane::Speck::MapOptionsManager::m_exitMainMenuButton,
              &Corvane::Speck::MapOptionsManager::m_exitDesktopButton,
              &Corvane::Speck::MapOptionsManager::m_exitConfirmedButton,
              &Corvane::Speck::MapOptionsManager::m_exitCanceledButton})
            m_Options->*button = Object("Button")->AddComponent<CvMultiBtn>();
        m_Label = Object("TouchLabel")->AddComponent<UILabel>();
        m_Options->m_TouchControlLabel = m_Label;
    }
    void TearDown() override
    {
        GameCenterBinding::showAchievementsRequests = m_PreviousRequests;
        LevelFramesTest::TearDown();
        ::PlayerPrefs::DeleteAll();
        // The previous folder function returns only after DeleteAll, so the wipe hits the
        // temporary folder and not the preferences that were in use before the test.
        SetPlayerPrefsFolderFunction(m_PreviousFolder);
    }
    // Dereferences the manager pointer without a check, so m_Input must have registered a manager
    // first; the exit test asserts that before it relies on this.
    static bool QuitRequested() { return GetInputManagerPointer()->m_QuitRequested; }

    // The quit request lives in the input manager.
    ScopedManager<InputManager> m_Input{kInputManagerSlot};

    static inline std::string s_Folder;
    TemporaryFolder m_Folder;
    PlayerPrefsFolderFunction m_PreviousFolder = nullptr;
    int32_t m_PreviousRequests = 0;
    Corvane::Speck::MapOptionsManager* m_Options = nullptr;
    UILabel* m_Label = nullptr;
};
}

// The confirmation asks whether to quit to the title, whichever exit opened it: its YES loads the
// title and never closes the game.
TEST_F(MapOptionsTest, EitherExitsConfirmationLoadsTheTitleAndNeverQuits)
{
    ASSERT_NE(GetInputManagerPointer(), nullptr);
    m_Options->HandleExitDesktopClicked();
    // The desktop exit leaves this flag off, which is why confirming it takes the same way as the
    // main menu exit.
    EXPECT_FALSE(m_Options->get_confirmingExitToDesktop());
    EXPECT_TRUE(m_Options->m_exitConfirmedButton->get_enabled());
    EXPECT_FALSE(m_Options->m_resumeButton->get_enabled()) << "the confirmation only";
    m_Options->HandleExitCanceledClicked();
    EXPECT_TRUE(m_Options->m_resumeButton->get_enabled());
    EXPECT_FALSE(m_Options->m_exitConfirmedButton->get_enabled());

    m_Options->set_confirmingExitToDesktop(true);
    EXPECT_FALSE(m_Options->get_confirmingExitToDesktop()) << "the setter only clears";
    for (void (Corvane::Speck::MapOptionsManager::*exit)() :
         {&Corvane::Speck::MapOptionsManager::HandleExitDesktopClicked,
          &Corvane::Speck::MapOptionsManager::HandleExitToMainMenuClicked})
    {
        (m_Options->*exit)();
        // Created anew in each pass and after the click, so the text searched below comes from
        // this pass's HandleExitBlackoutFinished. The test provides no level 1, so the load fails
        // and its message names the index that was asked for.
        ConsoleCapture console;
        m_Options->HandleExitBlackoutFinished();
        EXPECT_FALSE(QuitRequested());
        EXPECT_NE(console.Text().find("(1) couldn't be loaded"), std::string::npos) << console.Text();
    }
}

TEST_F(MapOptionsTest, TheTouchControlsToggleBetweenTheStickAndThePadAndTheAchievementsAreAskedFor)
{
    const auto key = Framework::Text("VirtualGamepadControls-JoystickEnabled");
    // Activation writes the label. Nothing is stored yet, so the stick is the default.
    m_Options->get_gameObject()->SetActive(true);
    EXPECT_EQ(Framework::Utf8(m_Label->get_text()), "ANALOG STICK");
    m_Options->OnToggleVirtualGamepadControlButtonClicked();
    // The fallback of -1 is neither stored value (0 for the pad, 1 for the stick), so a missing
    // key cannot pass for a choice.
    EXPECT_EQ(SE::PlayerPrefs::GetInt(key, -1), 0);
    EXPECT_EQ(Framework::Utf8(m_Label->get_text()), "D-PAD");
    m_Options->OnToggleVirtualGamepadControlButtonClicked();
    EXPECT_EQ(SE::PlayerPrefs::GetInt(key, -1), 1);
    EXPECT_EQ(Framework::Utf8(m_Label->get_text()), "ANALOG STICK");
    // 7 is not 1, so it reads as the pad, and toggling away from the pad stores 1.
    SE::PlayerPrefs::SetInt(key, 7);
    m_Options->OnToggleVirtualGamepadControlButtonClicked();
    EXPECT_EQ(SE::PlayerPrefs::GetInt(key, -1), 1) << "any other value counts as the pad";

    m_Options->OnGameCenterButtonClicked();
    // The counter is static and may not start at zero, so the check is relative to the value saved
    // in SetUp.
    EXPECT_EQ(GameCenterBinding::showAchievementsRequests, m_PreviousRequests + 1);
}

// A damaged scene can lose the menu's animator or the HUD's labels, animator and scrim: each use
// raises the null reference, which the bridge reports, instead of reading through nothing.
TEST_F(MapOptionsTest, TheMenuAndTheHudWithoutTheirSceneReferencesRaiseTheNullReference)
{
    SE::Animator* animator = m_Options->m_mapOptionsAnimator;
    m_Options->m_mapOptionsAnimator = nullptr;
    EXPECT_THROW(m_Options->Show(nullptr), ScriptThrownException);
    m_Options->m_mapOptionsAnimator = animator;

    // The HUD gets none of its references assigned, so the three calls start from the same bare
    // state.
    auto* hud = Object("Hud")->AddComponent<Corvane::Speck::MapHud>();
    EXPECT_THROW(hud->Display(Framework::Text("Bramble Wood"), 1, 3), ScriptThrownException);
    EXPECT_THROW(hud->set_topBarVisible(true), ScriptThrownException);
    EXPECT_THROW(hud->ShowOptions(nullptr), ScriptThrownException);
}
}
