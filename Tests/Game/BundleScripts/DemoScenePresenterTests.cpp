// The demo's start: after the start-up level, level 1's "Default" presenter covers the scene
// with the screen overlay while it prepares the scene and fades the cover out over two seconds
// of game time; it is sent to the place "default".
#include <gtest/gtest.h>

#include "Assets/Demos/EngineTour/Scripts/DemoScenePresenter.h"
#include "Game/Framework/ScreenOverlay.h"
#include "Game/Framework/SimpleTextureScreenOverlay.h"
#include "Runtime/player/LevelLoading.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
namespace
{
class DemoScenePresenterTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        WriteLevel(0, StartupLevel());
        WriteLevel(1, PresenterLevel("Default", "DemoScenePresenter"));
    }
};
}

TEST_F(DemoScenePresenterTest, TheSceneStartsCoveredAndTheCoverFadesOutOverTwoSeconds)
{
    // The test data has no overlay shader: the overlay reports it and switches its renderer all
    // the same.
    ConsoleCapture console;
    PlayerLoadFirstLevel();
    SimpleTextureScreenOverlay* overlay = nullptr;
    float fadeStart = 0.0f;
    for (int frame = 0; frame < 20 && overlay == nullptr; ++frame)
    {
        RunFrame();
        if (Corvane::ScreenOverlay::m_impl != nullptr)
        {
            overlay = dynamic_cast<SimpleTextureScreenOverlay*>(Corvane::ScreenOverlay::m_impl);
            fadeStart = RevazErevav::Time::get_time();
        }
    }
    ASSERT_NE(overlay, nullptr) << console.Text();
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_FALSE(overlay->get_isHidden());

    // Frames are 0.125 s apart: the fade has ended at the first frame two seconds after the one
    // in which the scene started.
    while (RevazErevav::Time::get_time() < fadeStart + DemoScenePresenter::kFadeOutSeconds - 0.01f)
    {
        EXPECT_FALSE(overlay->get_isHidden()) << RevazErevav::Time::get_time();
        RunFrame();
    }
    RunFrame();
    EXPECT_TRUE(overlay->get_isHidden()) << RevazErevav::Time::get_time();
    EXPECT_NE(console.Text().find("Place: Place(default, 1)"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("::CreateOverlay failed to load shader for name"), std::string::npos);
    EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();
}
}
