// The HUD's pause button: taps open or close the pause menu by the game's pause state, a tap right
// after resuming is ignored, and its collider follows pauses, the shop menus and the level's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRIBtn.h"
#include "Game/Interface/MobilePauseButton.h"
#include "Game/Places/SpeckPlaces.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Interface/HudFrames.h"

namespace mobile_pause_button_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using Command = GuiEvent::Command;

// Kept outside the fixture because the listener is a plain function registered without a target.
// It is emptied before and after each test so that no events carry over.
std::vector<std::string> g_GuiEvents;

// Turns each event into one short string, such as "PauseMenu OPEN scrim", so that a test can
// compare the whole sequence at once. The cast is unchecked and holds because the function is
// registered for GuiEvent alone.
void NoteGuiEvent(ScriptObject*, ScriptObject* record)
{
    auto* ge = static_cast<GuiEvent*>(record);
    // Indexed by the command's numeric value, so the order here must follow the enum.
    static const char* kCommands[] = {"OPEN", "CLOSE", "GOBACK"};
    g_GuiEvents.push_back(Framework::Utf8(ge->get_name()) + " " + kCommands[static_cast<int>(ge->get_command())] +
                          (ge->get_showScrim() ? " scrim" : ""));
}

class MobilePauseButtonTest : public hud_frames::HudFramesTest
{
protected:
    void SetUp() override
    {
        HudFramesTest::SetUp();
        g_GuiEvents.clear();
        SE::GameObject* object = Object("PauseButton");
        object->AddComponent<UIButton>()->set_enabled(false);
        m_Collider = object->AddComponent<SE::BoxCollider>();
        object->AddComponent<CvRIRIBtn>();
        m_Button = object->AddComponent<MobilePauseButton>();
        EventBus::get_instance()->AddListener<GuiEvent>(EventBusHandler::Make(&NoteGuiEvent, nullptr));
    }
    void TearDown() override
    {
        // Removal is given a newly made handler, not the one added in SetUp, so it relies on the
        // bus matching handlers by function and target.
        EventBus::get_instance()->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteGuiEvent, nullptr));
        g_GuiEvents.clear();
        HudFramesTest::TearDown();
    }

    void Raise(ScriptObject* record) { EventBus::get_instance()->Raise(record); }

    SE::BoxCollider* m_Collider = nullptr;
    MobilePauseButton* m_Button = nullptr;
};

TEST_F(MobilePauseButtonTest, TapsOpenAndCloseTheMenuByThePauseStateButNotRightAfterResuming)
{
    m_Button->HandlePauseClicked();
    EXPECT_TRUE(g_GuiEvents.empty()) << "no level manager, no menu";

    MakeManager();
    // Eight frames take the button past its wait after resuming: as the end of this test shows,
    // six are too few and seven are enough.
    RunFrames(8);
    m_Button->HandlePauseClicked();
    EXPECT_EQ(g_GuiEvents, (std::vector<std::string>{"PauseMenu OPEN scrim"}));

    Raise(ScriptNew<PauseEvent>(true, true));
    EXPECT_FALSE(m_Collider->get_enabled());
    // The collider is off by now, but calling the handler directly goes round it, so the pause
    // state alone decides the outcome.
    m_Button->HandlePauseClicked();
    Raise(ScriptNew<PauseEvent>(true, false, Framework::Text("ItemShopMenu")));
    m_Button->HandlePauseClicked();
    EXPECT_EQ(g_GuiEvents, (std::vector<std::string>{"PauseMenu OPEN scrim", "PauseMenu CLOSE"}))
        << "a pause that leaves the hero alone is not the menu's";

    Raise(ScriptNew<PauseEvent>(false, true));
    EXPECT_TRUE(m_Collider->get_enabled());
    g_GuiEvents.clear();
    // Six frames make 0.2 s and the tap is still ignored; the seventh frame ends the wait.
    RunFrames(6);
    m_Button->HandlePauseClicked();
    EXPECT_TRUE(g_GuiEvents.empty()) << "0.2 s after resuming";
    RunFrame();
    m_Button->HandlePauseClicked();
    EXPECT_EQ(g_GuiEvents, (std::vector<std::string>{"PauseMenu OPEN scrim"}));
}

TEST_F(MobilePauseButtonTest, TheColliderIsOffWhileAShopMenuIsOpenAndAfterTheLevelsEnd)
{
    struct Case
    {
        const char* name;
        Command command;
        bool enabled;
    };
    // The cases run in order and build on each other. Closing the pause menu leaves the collider
    // off because the shop opened before it is still open, and going back from the shop turns it
    // on. Opening the pause menu alone does not turn it off.
    for (const Case& c : {Case{"ItemShopMenu", Command::OPEN, false}, Case{"PauseMenu", Command::CLOSE, false},
                          Case{"ItemShopMenu", Command::GOBACK, true}, Case{"BlacksmithMenu", Command::OPEN, false},
                          Case{"BlacksmithMenu", Command::CLOSE, true}, Case{"PauseMenu", Command::OPEN, true}})
    {
        Raise(ScriptNew<GuiEvent>(Framework::Text(c.name), c.command, false));
        EXPECT_EQ(m_Collider->get_enabled(), c.enabled) << c.name << " " << static_cast<int>(c.command);
    }
    // The last case left the collider on, so the change seen here comes from the level's end.
    Raise(ScriptNew<LevelEndReachedEvent>());
    EXPECT_FALSE(m_Collider->get_enabled());
    // Loading the gameplay scene makes the button usable again for the next level.
    m_Button->OnLevelWasLoaded(SpeckPlaces::get_GAMEPLAY()->sceneIx);
    EXPECT_TRUE(m_Collider->get_enabled());
}
}
