// The GUI's fade of a room change over real frames: the scrim goes opaque at 2 a second, the
// room change runs once there (only the last one asked for), and the scrim clears again.
#include <string>
#include <vector>

#include "Game/Interface/GuiPresenter.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace gui_presenter_tests
{
using namespace Corvane::Speck;

std::vector<std::string> g_Changes;

void NoteChange(const CvCallback& callback)
{
    g_Changes.push_back(Framework::Utf8(static_cast<ScriptString*>(callback.captured)));
}

class GuiPresenterTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_Changes.clear();
    }
    void TearDown() override
    {
        g_Changes.clear();
        LevelFramesTest::TearDown();
    }
};

TEST_F(GuiPresenterTest, TheRoomChangeRunsOnceWhenTheScrimIsOpaqueAndTheScrimClearsAgain)
{
    RevazErevav::GameObject* object = Object("GUI");
    auto* scrim = object->AddComponent<Scrim>();
    // The widget only holds the alpha: it draws nothing here.
    scrim->m_scrimSprite = object->AddComponent<UISprite>();
    scrim->m_scrimSprite->set_enabled(false);
    scrim->SetAlphaNow(0.0f);
    scrim->set_enabled(false);
    auto* gui = object->AddComponent<GuiPresenter>();
    gui->m_guiScrim = scrim;

    gui->StartRoomTransition(CvCallback::Make(&NoteChange, nullptr, Framework::Text("first")));
    RunFrames(3);
    gui->StartRoomTransition(CvCallback::Make(&NoteChange, nullptr, Framework::Text("second")));
    EXPECT_TRUE(gui->get_transitioningRooms());
    int opaqueAt = 0;
    for (int frame = 4; frame <= 30 && opaqueAt == 0; ++frame)
    {
        RunFrame();
        if (!g_Changes.empty())
            opaqueAt = frame;
    }
    EXPECT_EQ(scrim->get_currentAlpha(), 1.0f);
    EXPECT_GE(opaqueAt, 15);
    EXPECT_LE(opaqueAt, 17);
    EXPECT_EQ(g_Changes, (std::vector<std::string>{"second"})) << "the later request replaced the first";
    EXPECT_FALSE(gui->get_transitioningRooms());
    RunFrames(20);
    EXPECT_EQ(scrim->get_currentAlpha(), 0.0f);
    EXPECT_EQ(g_Changes.size(), 1u);
}
}
