// The GUI's fade of a room change over real frames: the scrim goes opaque at 2 a second, the
// room change runs once there (only the last one asked for), and the scrim clears again. The
// screens: opening, closing and going back through GuiEvents, with their pauses, scrim and history.
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/Anim/FromToTranslationComp.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/UIPnlComp.h"
#include "Game/Interface/GuiPresenter.h"
#include "Game/Interface/GuiView.h"
#include "Game/Interface/PausePresenter.h"
#include "Game/Interface/PauseView.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace gui_presenter_tests
{
using namespace Corvane::Speck;

// Filled by NoteChange, which is a plain function and has no fixture to write to. It outlives a
// single test, so the fixture empties it on both sides of each one.
std::vector<std::string> g_Changes;

// The captured object is cast without a check, so a callback made with this function has to
// capture a ScriptString.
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
    // The scrim begins clear and disabled, so the fade that follows has to be set going by the
    // request itself.
    scrim->SetAlphaNow(0.0f);
    scrim->set_enabled(false);
    auto* gui = object->AddComponent<GuiPresenter>();
    gui->m_guiScrim = scrim;

    gui->StartRoomTransition(CvCallback::Make(&NoteChange, nullptr, Framework::Text("first")));
    RunFrames(3);
    // This request arrives with the fade already three frames in. It swaps the waiting callback
    // but must not start the fade over.
    gui->StartRoomTransition(CvCallback::Make(&NoteChange, nullptr, Framework::Text("second")));
    EXPECT_TRUE(gui->get_transitioningRooms());
    int opaqueAt = 0;
    // The limit of 30 frames keeps a scrim that never turns opaque from hanging the test: opaqueAt
    // then stays 0 and fails the lower bound below.
    for (int frame = 4; frame <= 30 && opaqueAt == 0; ++frame)
    {
        RunFrame();
        if (!g_Changes.empty())
            opaqueAt = frame;
    }
    // Read before another frame runs, so the fade back has not moved the alpha yet. The exact
    // comparison also shows that the last step is cut off at 1.
    EXPECT_EQ(scrim->get_currentAlpha(), 1.0f);
    // From 0 to 1 at 2 a second takes half a second, which is 15 frames at thirty a second. A fade
    // begun anew by the second request at frame 3 would end at frame 18 or later, past the upper
    // bound of 17.
    EXPECT_GE(opaqueAt, 15);
    EXPECT_LE(opaqueAt, 17);
    EXPECT_EQ(g_Changes, (std::vector<std::string>{"second"})) << "the later request replaced the first";
    EXPECT_FALSE(gui->get_transitioningRooms());
    // Clearing takes another 15 frames or so; the rest are spare, and show that the alpha stays at
    // 0 and the room change does not run again.
    RunFrames(20);
    EXPECT_EQ(scrim->get_currentAlpha(), 0.0f);
    EXPECT_EQ(g_Changes.size(), 1u);
}
}

namespace gui_presenter_screens_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// A screen that remembers the model it was handed.
class GuiTestScreen : public MBPresenter
{
    // Stands in for a real menu, so the tests can open and close screens without the widgets a
    // menu binds.
    SCRIPT_CLASS(GuiTestScreen, MBPresenter, kGameAssemblyName, "GuiPresenterTests", "GuiTestScreen")
public:
    void GoWith(ScriptObject* model) override
    {
        handedModel = model;
        wentWith = true;
    }
    ScriptObject* handedModel = nullptr;
    // Tells a screen that was handed a null model from one that was never handed anything:
    // PauseMenu is opened with a null model, so handedModel alone could not show it.
    bool wentWith = false;
};
}

SCRIPT_MEMBERS(gui_presenter_screens_tests::GuiTestScreen)
{
}

namespace gui_presenter_screens_tests
{
std::vector<std::string> g_Pauses;

// Writes an event as one line of text, so a whole sequence can be compared at once. A pause for
// PauseMenu without the hero flag gives "pause PauseMenu"; with the flag it would give "pause hero
// PauseMenu", so the expected lists also check that the flag is off. A missing name is written as
// "-".
void NotePause(ScriptObject*, ScriptObject* record)
{
    auto* pause = static_cast<PauseEvent*>(record);
    g_Pauses.push_back(std::string(pause->get_paused() ? "pause " : "unpause ") +
                       (pause->get_pauseTobbin() ? "hero " : "") +
                       (pause->get_guiEventName() != nullptr ? Framework::Utf8(pause->get_guiEventName()) : "-"));
}

// Does nothing on purpose: the shop test only needs a room change that is waiting, not its result.
void NoteRoomChange(const CvCallback&)
{
}

class GuiScreensTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_Pauses.clear();
        EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        SE::GameObject* object = Object("InterfaceCamera");
        m_Camera = object->AddComponent<SE::Camera>();
        m_Camera->set_enabled(false);
        // A known starting depth, so that a shop's step down to 4 and its return to 5 can both be
        // seen.
        m_Camera->set_depth(5.0f);
        m_Scrim = object->AddComponent<Scrim>();
        m_Scrim->m_scrimSprite = object->AddComponent<UISprite>();
        m_Scrim->m_scrimSprite->set_enabled(false);
        m_Scrim->SetAlphaNow(0.0f);
        m_Scrim->set_enabled(false);
        auto* view = object->AddComponent<GuiView>();
        // These are the names the events ask for. PauseMenu has to stay first, because the pause
        // sound test swaps in a real pause menu at index 0.
        const char* names[] = {"PauseMenu", "InventoryMenuPrefab", "ItemShopMenu"};
        view->m_guiPrefabs = ScriptNewArray<MBPresenter*>(3);
        for (int i = 0; i < 3; ++i)
            view->m_guiPrefabs->begin()[i] = Object(names[i])->AddComponent<GuiTestScreen>();
        m_Gui = object->AddComponent<GuiPresenter>();
        m_Gui->m_guiScrim = m_Scrim;
        // One frame lets the new components go through their start before a test sends an event.
        RunFrame();
    }
    void TearDown() override
    {
        // Made from the same function and null target as the handler added in SetUp, so that it
        // names the same listener.
        EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        g_Pauses.clear();
        LevelFramesTest::TearDown();
    }

    void Send(const char* name, GuiEvent::Command command, bool scrim, Model* model = nullptr)
    {
        // The event takes the model before the scrim flag, the reverse of this helper's order.
        // Raise runs the listeners before it returns, so tests can look at most results without
        // running a frame.
        EventBus::get_instance()->Raise(ScriptNew<GuiEvent>(Framework::Text(name), command, model, scrim));
    }

    // The interface camera's children by name.
    std::vector<std::string> Screens()
    {
        std::vector<std::string> names;
        SE::Transform* self = m_Gui->get_transform();
        for (int32_t i = 0; i < self->get_childCount(); ++i)
            names.push_back(Framework::Utf8(self->GetChild(i)->get_gameObject()->get_name()));
        return names;
    }

    SE::Camera* m_Camera = nullptr;
    Scrim* m_Scrim = nullptr;
    GuiPresenter* m_Gui = nullptr;
};

using Command = GuiEvent::Command;

TEST_F(GuiScreensTest, OpeningPausesNamesTheCopyAfterItsPrefabAndGoingBackReopensTheFirstScreen)
{
    ConsoleCapture console;
    Send("PauseMenu", Command::OPEN, true);
    EXPECT_NE(console.Text().find("GuiPresenter is opening PauseMenu"), std::string::npos);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"PauseMenu"}));
    EXPECT_EQ(g_Pauses, (std::vector<std::string>{"pause PauseMenu"}));
    // An open that asks for the scrim aims at half opaque, unlike a room change, which goes to 1.
    EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, 0.5f);
    auto* pause = FrameworkViewAs<GuiTestScreen>(m_Gui->get_activePresenter());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->wentWith);

    auto* itemModel = ScriptNew<NoModel>();
    Send("InventoryMenuPrefab", Command::OPEN, false, itemModel);
    auto* inventory = FrameworkViewAs<GuiTestScreen>(m_Gui->get_activePresenter());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->handedModel, itemModel) << "the screen has its model before the chain runs";
    // A replaced screen is still listed among the children until its delayed removal, so a frame
    // runs before they are read.
    RunFrame();
    EXPECT_EQ(Screens(), (std::vector<std::string>{"InventoryMenuPrefab"}));
    EXPECT_EQ(m_Gui->get_guiEventStack().size(), 2u);

    // Clears the scrim first, so the 0.5 checked below has to come from the reopening and is not
    // left over from the first open.
    m_Scrim->SetAlphaNow(0.0f);
    // This event asks for no scrim, yet the scrim returns, because the reopened screen follows the
    // event that first opened it.
    Send("InventoryMenuPrefab", Command::GOBACK, false);
    RunFrame();
    EXPECT_EQ(Screens(), (std::vector<std::string>{"PauseMenu"}));
    EXPECT_NE(m_Gui->get_activePresenter(), pause) << "a new copy";
    // The history goes from 1 to 2 and back to 1: going back drops the inventory's event, and
    // reopening the pause menu does not add a second one for it.
    EXPECT_EQ(m_Gui->get_guiEventStack().size(), 1u);
    EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, 0.5f) << "reopened with its first event's scrim";
    EXPECT_EQ(g_Pauses, (std::vector<std::string>{"pause PauseMenu", "pause InventoryMenuPrefab", "pause PauseMenu"}));
}

TEST_F(GuiScreensTest, ClosingAShopPutsTheDepthBackAndUnpausesUnlessARoomChangeWaits)
{
    Send("ItemShopMenu", Command::OPEN, true);
    // Opening the shop lowers the interface camera from 5 to 4.
    EXPECT_FLOAT_EQ(m_Camera->get_depth(), 4.0f);
    Send("PauseMenu", Command::CLOSE, false);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"ItemShopMenu"}))
        << "a close for another screen changes nothing";
    Send("ItemShopMenu", Command::CLOSE, false);
    EXPECT_FLOAT_EQ(m_Camera->get_depth(), 5.0f);
    EXPECT_EQ(g_Pauses, (std::vector<std::string>{"pause ItemShopMenu", "unpause ItemShopMenu"}));
    EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, 0.0f);
    EXPECT_TRUE(m_Gui->get_guiEventStack().empty());

    g_Pauses.clear();
    Send("ItemShopMenu", Command::OPEN, true);
    // The room change is asked for while the shop is still open, so the close below finds it
    // waiting.
    m_Gui->StartRoomTransition(CvCallback::Make(&NoteRoomChange));
    Send("ItemShopMenu", Command::CLOSE, false);
    EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, 1.0f) << "back to opaque for the room change";
    // The room change's callback must survive the close, or the scrim would turn opaque with
    // nothing to run.
    EXPECT_NE(m_Scrim->m_finishedCallback, nullptr);
    // No unpause is recorded, so the game stays paused into the room change. The camera's depth is
    // restored all the same.
    EXPECT_EQ(g_Pauses, (std::vector<std::string>{"pause ItemShopMenu"}));
    EXPECT_FLOAT_EQ(m_Camera->get_depth(), 5.0f);
}

TEST_F(GuiScreensTest, AnUnknownNameOnlyLogsAndAStrayGoBackLeavesDepthAndPause)
{
    ConsoleCapture console;
    Send("Nope", Command::OPEN, true);
    EXPECT_NE(console.Text().find("] Cannot find GuiPresenter with name Nope."), std::string::npos);
    EXPECT_TRUE(Screens().empty());
    EXPECT_TRUE(g_Pauses.empty());
    EXPECT_TRUE(m_Gui->get_guiEventStack().empty());
    // The event asked for a scrim, but an unknown name leaves the target at 0, so a failed lookup
    // has no partial effect.
    EXPECT_FLOAT_EQ(m_Scrim->m_targetAlpha, 0.0f);

    Send("ItemShopMenu", Command::GOBACK, false);
    EXPECT_NE(console.Text().find("] Closing presenter ItemShopMenu and showing the previous one."), std::string::npos);
    // No shop was open to lower the camera, so putting the depth back regardless would have left
    // it at 6.
    EXPECT_FLOAT_EQ(m_Camera->get_depth(), 5.0f);
    EXPECT_TRUE(g_Pauses.empty());

    // From here on events are ignored altogether: even the opening message is missing from the
    // console, which is cleared first.
    m_Gui->DisableGui();
    console.Clear();
    Send("PauseMenu", Command::OPEN, true);
    EXPECT_TRUE(Screens().empty());
    EXPECT_EQ(console.Text().find("GuiPresenter is opening"), std::string::npos);
}
}

namespace gui_presenter_screens_tests
{
TEST_F(GuiScreensTest, ThePauseMenuOpensWithTheViewsPauseSound)
{
    hud_sounds::ScopedGameAudio audio;
    hud_animators::BoolAnimators animators;
    // The pause menu: a panel that slides in and out, with the buttons and sub-screens it binds.
    SE::GameObject* menu = Object("PauseMenu");
    // Kept inactive while it is put together, so its components do not wake before their fields
    // are filled. SetActive(true) further down wakes them all at once.
    menu->SetActive(false);
    auto* pauseView = menu->AddComponent<PauseView>();
    auto button = [] { return Object("Button")->AddComponent<FrameworkTests::StoredButton>(); };
    for (CvUIBtn** field : {&pauseView->m_mapButton, &pauseView->m_inventoryButton, &pauseView->m_resumeButton,
                            &pauseView->m_confirmButton, &pauseView->m_cancelButton})
        *field = button();
    pauseView->m_guiAnimator = animators.Add(menu, {"paused", "confirm", "settings"});
    menu->AddComponent<Corvane::UI::UIPnlComp>();
    for (const char* name : {"in", "out"})
    {
        auto* slide = menu->AddComponent<Corvane::Anim::FromToTranslationComp>();
        slide->m_transitionName = Framework::Text(name);
        // A tenth of a second is three frames, so the five frames at the end of the test run past
        // a slide.
        slide->WithDur(0.1f);
    }
    auto* view = m_Gui->TypedView();
    auto* pause = menu->AddComponent<PausePresenter>();
    pause->m_settingsButton = button();
    pause->m_quitToDesktopButton = button();
    menu->SetActive(true);
    (*view->m_guiPrefabs)[0] = pause;
    view->m_menuPauseSfx = audio.Clip();
    // Leases are compared with this count rather than with 0, so the check does not depend on what
    // the pool already holds.
    const int before = audio.Leased();
    Send("PauseMenu", Command::OPEN, true);
    EXPECT_NE(FrameworkViewAs<PausePresenter>(m_Gui->get_activePresenter()), nullptr);
    EXPECT_EQ(audio.Leased(), before + 1);
    Send("ItemShopMenu", Command::OPEN, true);
    // No frame has run since the pause menu opened, so its sound still holds its lease, and a
    // second sound would show as before + 2.
    EXPECT_EQ(audio.Leased(), before + 1) << "another screen opens without it";
    RunFrames(5);
}
}
