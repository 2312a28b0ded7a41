// The options panel's touch-layout switch and its way back to the files, and the credits roll:
// its lines, a press while it fades in kept for its end, its ending and a stop while hidden.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/CreditsPresenter.h"
#include "Game/FrontEnd/CreditsView.h"
#include "Game/FrontEnd/OptionPresenter.h"
#include "Game/FrontEnd/OptionView.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/FrontEnd/FrontEndFixture.h"

namespace front_end_tests
{
namespace
{
int g_Finished = 0;

class OptionsCreditsTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        m_SavedLines = CreditsPresenter::s_creditsText;
        CreditsPresenter::s_creditsText = CreditsPresenter::SplitLines(Framework::Text("Brambleton\nThanks"));
        g_Finished = 0;
    }
    void TearDown() override
    {
        FrontEndTest::TearDown();
        CreditsPresenter::s_creditsText = m_SavedLines;
    }

    // The title with its options and credits panels (the credits without a camera roll no lines).
    void MakePanels()
    {
        MakeServices();
        MakeTitle();
        SE::GameObject* options = Object("Options");
        m_OptionView = options->AddComponent<OptionView>();
        m_OptionView->m_creditsButton = Button(options, "Credits");
        m_OptionView->m_toggleTouchControlsButton = Button(options, "Touch");
        m_OptionView->m_gameCenterButton = Button(options, "Achievements");
        SE::GameObject* label = Child(options, "TouchLabel");
        m_OptionView->m_TouchControlLabel = label->AddComponent<UILabel>();
        m_OptionView->m_TouchControlLabel->set_enabled(false);
        m_Options = options->AddComponent<OptionPresenter>();
        m_Options->m_scenePresenter = m_Title;
        m_Options->m_filePresenter = m_Files;

        SE::GameObject* credits = Object("Credits");
        credits->AddComponent<CreditsView>();
        m_Credits = credits->AddComponent<CreditsPresenter>();
        m_Credits->m_scenePresenter = m_Title;
        m_Credits->m_creditsLabel = Child(credits, "Fixed")->AddComponent<UILabel>();
        m_Credits->m_creditsLabel->set_enabled(false);
        m_Options->m_creditsPresenter = m_Credits;
        m_TitleView->m_optionPresenter = m_Options;
        m_TitleView->m_creditsPresenter = m_Credits;
        RunFrames(2);
    }

    // The files opened by Ok, then the options by Option.
    void OpenOptionsFromTheFiles()
    {
        MakePanels();
        Press(ButtonCode::Ok);
        RunFrame();
        Press(ButtonCode::Option);
    }

    std::string TouchLabel() { return Framework::Utf8(m_OptionView->m_TouchControlLabel->get_text()); }
    static int Preference() { return SE::PlayerPrefs::GetInt(Framework::Text(OptionPresenter::_controlKey), -1); }

    // The roll's camera (disabled: only its viewport is read, nothing renders in these frames), its
    // scrolled parent with the heading, and the line prefab: labels 100 x 20 hung from their tops.
    void MakeRoll()
    {
        SE::GameObject* eye = Object("CreditsCamera");
        auto* camera = eye->AddComponent<SE::Camera>();
        camera->set_enabled(false);
        camera->set_orthographic(true);
        camera->set_orthographicSize(100.0f);
        camera->set_aspect(1.0f);
        eye->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        auto label = [&](SE::GameObject* owner) {
            auto* made = owner->AddComponent<UILabel>();
            made->set_enabled(false);
            made->set_pivot(UIWidgetPivot::Top);
            made->set_width(100);
            made->set_height(20);
            return made;
        };
        SE::GameObject* roll = Object("Roll");
        m_Credits->m_creditsCamera = camera;
        m_Credits->m_creditsParentToScroll = roll->get_transform();
        m_Credits->m_creditsTitleLabel = label(Child(roll, "Heading"));
        m_Credits->m_creditsLabelPrefab = label(Object("LinePrefab"));
    }

    OptionView* m_OptionView = nullptr;
    OptionPresenter* m_Options = nullptr;
    CreditsPresenter* m_Credits = nullptr;

private:
    ScriptArrayOf<ScriptString*>* m_SavedLines = nullptr;
};

void NoteFinished(const CvCallback&)
{
    ++g_Finished;
}
}

TEST_F(OptionsCreditsTest, TheTouchLayoutSwitchStoresItsChoiceAndNamesIt)
{
    MakePanels();
    m_Options->GoWith(m_Title->TypedModel());
    EXPECT_EQ(TouchLabel(), "ANALOG STICK") << "no preference means the stick";
    m_Options->HandleTouchControlsToggleButtonClicked();
    EXPECT_EQ(Preference(), 0);
    EXPECT_EQ(TouchLabel(), "D-PAD");
    m_Options->HandleTouchControlsToggleButtonClicked();
    EXPECT_EQ(Preference(), 1);
    EXPECT_EQ(TouchLabel(), "ANALOG STICK");
}

TEST_F(OptionsCreditsTest, TheAchievementsButtonAsksForTheAchievementsViewWhileBound)
{
    const int32_t before = GameCenterBinding::showAchievementsRequests;
    MakePanels();
    m_Options->GoWith(m_Title->TypedModel());
    m_OptionView->m_gameCenterButton->Click();
    EXPECT_EQ(GameCenterBinding::showAchievementsRequests, before + 1);
    static_cast<Presenter*>(m_Options)->Unbind();
    m_OptionView->m_gameCenterButton->Click();
    EXPECT_EQ(GameCenterBinding::showAchievementsRequests, before + 1) << "unbound, the button is not heard";
    GameCenterBinding::showAchievementsRequests = before;
}

// The machine has no game service, so the local player is never signed in: the achievements are
// asked for and the notice says why none come; the panel's next opening hides it again.
TEST_F(OptionsCreditsTest, TheAchievementsButtonSaysTheGameServiceIsNotAvailable)
{
    const int32_t before = GameCenterBinding::showAchievementsRequests;
    MakePanels();
    SE::GameObject* notice = Child(m_Options->get_gameObject(), "GameServiceNotice");
    m_Options->m_gameServiceNotice = notice->AddComponent<UILabel>();
    m_Options->m_gameServiceNotice->set_enabled(false);
    notice->SetActive(false);
    m_Options->GoWith(m_Title->TypedModel());
    EXPECT_FALSE(notice->get_activeSelf());

    m_OptionView->m_gameCenterButton->Click();
    EXPECT_EQ(GameCenterBinding::showAchievementsRequests, before + 1) << "the view is still asked for";
    EXPECT_TRUE(notice->get_activeSelf());
    EXPECT_EQ(Framework::Utf8(m_Options->m_gameServiceNotice->get_text()),
              Framework::Utf8(Localization::Get(Framework::Text(OptionPresenter::kGameServiceUnavailable))));

    static_cast<Presenter*>(m_Options)->ResetBindGo();
    EXPECT_FALSE(notice->get_activeSelf()) << "the panel opens without the notice";
    GameCenterBinding::showAchievementsRequests = before;
}

TEST_F(OptionsCreditsTest, OptionFromTheFilesOpensTheOptionsAndCancelBringsTheFilesBack)
{
    OpenOptionsFromTheFiles();
    EXPECT_TRUE(Flag("options"));
    EXPECT_FALSE(Flag("save"));
    RunFrame();
    Press(ButtonCode::Cancel);
    EXPECT_FALSE(Flag("options"));
    EXPECT_TRUE(Flag("save"));
    EXPECT_EQ(m_Files->get_selectedFileIndex(), 0);
}

TEST_F(OptionsCreditsTest, TheCreditsRunOverTheOptionsAndTheirCancelBringsTheOptionsBack)
{
    OpenOptionsFromTheFiles();
    ASSERT_TRUE(Flag("options"));
    m_OptionView->m_creditsButton->Click();
    EXPECT_TRUE(Flag("credits"));
    EXPECT_TRUE(Flag("options")) << "a panel shown is drawn from the next frame: the options stay until then";
    CvCallback* ending = m_Credits->callback;
    m_OptionView->m_creditsButton->Click();
    EXPECT_EQ(m_Credits->callback, ending) << "a second press while the credits show does nothing";
    RunFrame();
    EXPECT_FALSE(Flag("options")) << "the roll's first frame is drawn: the options go";
    RunFrames(40);
    Press(ButtonCode::Cancel);
    EXPECT_FALSE(Flag("save")) << "the options did not take the credits' Cancel";
    bool both = false;
    for (int frames = 0; Flag("credits") && frames < 60; ++frames)
    {
        RunFrame();
        both = both || (Flag("credits") && Flag("options"));
    }
    EXPECT_TRUE(both) << "the options are called back a frame before the roll goes";
    EXPECT_FALSE(Flag("credits"));
    EXPECT_TRUE(Flag("options")) << "the credits' end shows the options again";
    EXPECT_FALSE(Flag("save"));
}

TEST_F(OptionsCreditsTest, CreditLinesSplitAtBothLineEnds)
{
    ScriptArrayOf<ScriptString*>* lines = CreditsPresenter::SplitLines(Framework::Text("a\r\nb\n\nc"));
    std::vector<std::string> texts;
    for (int32_t i = 0; i < lines->GetLength(); ++i)
        texts.push_back(Framework::Utf8((*lines)[i]));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST_F(OptionsCreditsTest, TheRollFadesStraightInAndOutAndCancelEndsIt)
{
    MakePanels();
    m_Credits->Play(CvCallback::Make(&NoteFinished));
    RunFrame();
    EXPECT_TRUE(Flag("credits"));
    EXPECT_GT(m_Credits->m_creditsLabel->get_alpha(), 0.0f) << "the fade starts as the menu closes";
    RunFrames(20);
    EXPECT_FLOAT_EQ(m_Credits->m_creditsLabel->get_alpha(), 1.0f);
    EXPECT_FALSE(m_Credits->get_isEnding()) << "the roll goes on until a press";
    Press(ButtonCode::Cancel);
    int frames = 0;
    while (m_Credits->m_creditsLabel->get_alpha() > 0.0f && frames++ < 60)
        RunFrame();
    EXPECT_FLOAT_EQ(m_Credits->m_creditsLabel->get_alpha(), 0.0f);
    EXPECT_FALSE(Flag("credits")) << "the flag goes off with the end of the fade";
    EXPECT_EQ(g_Finished, 1);
}

// Ok on the options' CREDITS opens the roll in that frame and is not also its end; a press while
// the roll fades in is kept and ends the roll once it has faded in, instead of being dropped.
TEST_F(OptionsCreditsTest, APressWhileTheRollFadesInEndsItOnceFadedInButNotTheOneThatOpenedIt)
{
    OpenOptionsFromTheFiles();
    ASSERT_TRUE(Flag("options"));
    RunFrames(2);
    CvUIButtonKeys::set_selectedObject(m_OptionView->m_creditsButton->GetComponent<CvUIButtonKeys>());
    Press(ButtonCode::Ok);
    ASSERT_TRUE(Flag("credits")) << "Ok on CREDITS opened the roll";
    RunFrames(20);
    EXPECT_FALSE(m_Credits->get_isEnding()) << "the press that opened the roll does not end it";
    EXPECT_FLOAT_EQ(m_Credits->m_creditsLabel->get_alpha(), 1.0f);
    Press(ButtonCode::Cancel);
    for (int frames = 0; Flag("credits") && frames < 60; ++frames)
        RunFrame();
    ASSERT_TRUE(Flag("options"));

    m_OptionView->m_creditsButton->Click();
    RunFrames(3);
    ASSERT_LT(m_Credits->m_creditsLabel->get_alpha(), 1.0f) << "fading in";
    Press(ButtonCode::Ok);
    EXPECT_LT(m_Credits->m_creditsLabel->get_alpha(), 1.0f) << "still fading in: the roll does not cut its fade";
    for (int frames = 0; Flag("credits") && frames < 60; ++frames)
        RunFrame();
    EXPECT_FALSE(Flag("credits")) << "the press made during the fade in ended the roll";
    EXPECT_TRUE(Flag("options"));
}

// The ending opens the title on the roll: the press that ends it brings the start screen back, and a
// press of Ok while it fades away is not lost but opens the files once the start screen is back.
TEST_F(OptionsCreditsTest, OkWhileTheEndingsRollFadesOnTheTitleOpensTheFiles)
{
    MakePanels();
    auto rollAndEnd = [&](bool okWhileFading) {
        TitleScenePresenter::RequestCreditsOnArrival();
        RunFrame();
        ASSERT_TRUE(Flag("credits"));
        RunFrames(20);
        ASSERT_FALSE(m_Credits->get_isEnding());
        Press(ButtonCode::Ok);
        RunFrames(3);
        ASSERT_TRUE(m_Credits->get_isEnding());
        if (okWhileFading)
            Press(ButtonCode::Ok);
        for (int frames = 0; Flag("credits") && frames < 60; ++frames)
            RunFrame();
        RunFrames(2);
        EXPECT_TRUE(Flag("start") != okWhileFading) << "ok while fading: " << okWhileFading;
        EXPECT_EQ(Flag("save"), okWhileFading) << "ok while fading: " << okWhileFading;
    };
    rollAndEnd(false);
    rollAndEnd(true);
    TitleScenePresenter::ClearCreditsRequest();
}

TEST_F(OptionsCreditsTest, EachLineStartsAtTheBottomEdgeOfTheOneAbove)
{
    MakePanels();
    MakeRoll();
    m_Credits->m_creditsTitleLabel->get_transform()->set_localPosition(SE::Vector3(-30.0f, 150.0f, 0.0f));
    m_Credits->Play(nullptr);
    RunFrames(20);
    ASSERT_EQ(m_Credits->m_creditLabelList.size(), 2u) << "both lines are made while the heading is on screen";
    float above = (*m_Credits->m_creditsTitleLabel->get_worldCorners())[0].y;
    for (UILabel* line : m_Credits->m_creditLabelList)
    {
        const SE::Vector3 top = (*line->get_worldCorners())[1];
        EXPECT_NEAR(top.y, above, 1e-3f);
        EXPECT_NEAR(line->get_transform()->get_position().x, -30.0f, 1e-3f) << "centred under the heading";
        above = (*line->get_worldCorners())[0].y;
    }
}

// Left alone, the roll starts over: when its last line has left the top the first comes up again
// from the bottom, and nothing ends it but Ok or Cancel.
TEST_F(OptionsCreditsTest, ARollLeftAloneStartsOverUntilOkOrCancel)
{
    MakePanels();
    MakeRoll();
    m_Credits->m_scrollSpeed = 200.0f;
    m_Credits->Play(CvCallback::Make(&NoteFinished));
    int restarts = 0;
    int32_t made = 0;
    for (int frames = 0; frames < 600; ++frames)
    {
        RunFrame();
        restarts += m_Credits->m_creditLineIndex < made ? 1 : 0;
        made = m_Credits->m_creditLineIndex;
    }
    EXPECT_GE(restarts, 2) << "the roll started over";
    EXPECT_EQ(g_Finished, 0) << "nothing but a press ends it";
    EXPECT_LE(m_Credits->m_creditLineIndex, 2) << "no line past the text's end";
    Press(ButtonCode::Ok);
    RunFrames(60);
    EXPECT_EQ(g_Finished, 1) << "Ok ends it, calling back once";
    EXPECT_FALSE(Flag("credits"));
}

// Stored data can hold a fade time or a scroll speed that is not finite: the fade is immediate, as
// for a time of zero or less, and the roll stands still instead of going to NaN.
TEST_F(OptionsCreditsTest, AFadeTimeOrScrollSpeedThatIsNotFiniteFadesAtOnceAndHoldsTheRoll)
{
    MakePanels();
    SE::GameObject* roll = Object("Roll");
    m_Credits->m_creditsParentToScroll = roll->get_transform();
    for (float value : {NAN, INFINITY})
    {
        m_Credits->m_fadeTime = value;
        m_Credits->m_scrollSpeed = value;
        m_Credits->Play(nullptr);
        RunFrames(3);
        EXPECT_FLOAT_EQ(m_Credits->m_creditsLabel->get_alpha(), 1.0f) << value;
        EXPECT_EQ(roll->get_transform()->get_position().y, 0.0f) << value;
        m_Credits->Stop();
        RunFrames(3);
    }
}

TEST_F(OptionsCreditsTest, StopWhileHiddenCallsNothingBack)
{
    MakePanels();
    m_Credits->callback = CvCallback::Make(&NoteFinished);
    m_Credits->Stop();
    RunFrames(20);
    EXPECT_EQ(g_Finished, 0);
    EXPECT_FALSE(Flag("credits"));
}
}
