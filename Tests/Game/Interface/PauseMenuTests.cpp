// The pause menu through the level's frames: opening (the pause, the main menu, resume selected,
// the dialogue's input held), closing by Start (the pause lifted at once, the panel's close a
// quarter second later, from the disabled presenter) and by Cancel, and the two exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/RIRI/Adapters.h"
#include "Game/FrontEnd/Loading/LoadingDisplay.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/DialogueBoxParts.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Interface/PauseMenu.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Game/Time/GameplayManager.h"
#include "Game/Time/SpeckPlaces.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/Input/HeldButtons.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace pause_menu_tests
{
std::vector<std::string> g_Events;

// Notes the places it is asked to go to and nothing else.
class NotedPlaces : public ScriptObject, public virtual Corvane::App::AppControllerSpi
{
    SCRIPT_CLASS(NotedPlaces, ScriptObject, kGameAssemblyName, "PauseMenuTests", "NotedPlaces")
public:
    void add_ApplicationPause(CvCallback*) override {}
    void remove_ApplicationPause(CvCallback*) override {}
    float get_loadProgress() override { return 0.0f; }
    Corvane::App::Place* get_currentPlace() override { return nullptr; }
    bool GoToPlace(Corvane::App::Place*) override { return false; }
    bool GoToPlaceAsync(Corvane::App::Place* place) override
    {
        const bool map = place == Corvane::Speck::SpeckPlaces::get_MAP();
        g_Events.push_back(map ? "go to map" : place == Corvane::Speck::SpeckPlaces::get_TITLE() ? "go to title" : "go");
        return true;
    }
    bool HasPlace(Corvane::App::Place*) override { return false; }
    void GoToPlaceWithoutTransitions(Corvane::App::Place*) override {}
    void StartApp() override {}
    void ChangeActiveController(Corvane::App::PlaceController*) override {}
};
}

SCRIPT_MEMBERS(pause_menu_tests::NotedPlaces)
{
    builder.Interface<Corvane::App::AppControllerSpi>();
}

namespace pause_menu_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using FrameworkTests::StoredButton;

void NotePause(ScriptObject*, ScriptObject* record)
{
    auto* pause = static_cast<PauseEvent*>(record);
    g_Events.push_back(std::string(pause->get_paused() ? "pause" : "unpause") + (pause->get_pauseTobbin() ? " hero" : ""));
}

void NoteGui(ScriptObject*, ScriptObject* record)
{
    auto* gui = static_cast<GuiEvent*>(record);
    static const char* kCommands[] = {"OPEN", "CLOSE", "GOBACK"};
    g_Events.push_back("gui " + Framework::Utf8(gui->get_name()) + " " + kCommands[static_cast<int>(gui->get_command())]);
}

void NoteQuitToMap(ScriptObject*, ScriptObject*)
{
    g_Events.push_back("quit to map");
}

// The pause panel with its buttons (each with its keys) and its sub-screens' animator.
StoredButton* PauseButton(const char* name)
{
    auto* object = ScriptNew<SE::GameObject>(Framework::Text(name));
    object->AddComponent<CvUIButtonKeys>();
    return object->AddComponent<StoredButton>();
}

PausePresenter* MakePauseMenu(hud_animators::BoolAnimators& animators)
{
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("PauseMenu"));
    object->SetActive(false);
    auto* view = object->AddComponent<PauseView>();
    view->m_mapButton = PauseButton("Map");
    view->m_inventoryButton = PauseButton("Inventory");
    view->m_resumeButton = PauseButton("Resume");
    view->m_confirmButton = PauseButton("Confirm");
    view->m_cancelButton = PauseButton("Cancel");
    view->m_guiAnimator = animators.Add(object, {"paused", "confirm", "settings"});
    auto* menu = object->AddComponent<PausePresenter>();
    menu->m_settingsButton = PauseButton("Settings");
    menu->m_quitToDesktopButton = PauseButton("Title");
    menu->m_defaultSettingsButton = ScriptNew<SE::GameObject>(Framework::Text("Controls"))->AddComponent<CvUIButtonKeys>();
    object->SetActive(true);
    return menu;
}

class PauseMenuTest : public hud_frames::HudFramesTest
{
protected:
    void SetUp() override
    {
        HudFramesTest::SetUp();
        g_Events.clear();
        m_SavedSelection = CvUIButtonKeys::m_selectedObject;
        m_SavedGameplay = GameplayManager::instance;
        GameplayManager::set_instance(nullptr);
        m_SavedPlaces = Corvane::App::AppController::m_impl;
        Corvane::App::AppController::set_impl(ScriptNew<NotedPlaces>());
        EventBus* bus = EventBus::get_instance();
        bus->AddListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        bus->AddListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        bus->AddListener<QuitToMapEvent>(EventBusHandler::Make(&NoteQuitToMap, nullptr));
        MakeMenu();
    }

    void TearDown() override
    {
        EventBus* bus = EventBus::get_instance();
        bus->RemoveListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        bus->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        bus->RemoveListener<QuitToMapEvent>(EventBusHandler::Make(&NoteQuitToMap, nullptr));
        HudFramesTest::TearDown();
        Corvane::App::AppController::set_impl(m_SavedPlaces);
        GameplayManager::set_instance(m_SavedGameplay);
        CvUIButtonKeys::m_selectedObject = m_SavedSelection;
        g_Events.clear();
    }

    void MakeMenu() { m_Menu = MakePauseMenu(m_Animators); m_View = m_Menu->TypedView(); }

    // A dialogue manager whose box holds only the typed line, whose enabled state is the input;
    // the level's own (named by its gameplay manager) unless `levels` is false.
    TypewriterSpriteText* Dialogue(bool levels = true)
    {
        SE::GameObject* prefab = Object("DialogueBox");
        prefab->SetActive(false);
        SE::GameObject* speech = Object("Speech");
        speech->get_transform()->SetParent(prefab->get_transform(), false);
        speech->AddComponent<UILabel>()->set_enabled(false);
        auto* typing = speech->AddComponent<TypewriterSpriteText>();
        typing->spriteText = speech->AddComponent<CvRIRITxt>();
        auto* box = prefab->AddComponent<DialogueBox>();
        box->speechText = typing;
        SE::GameObject* object = Object("DialogueManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<DialogueManager>();
        manager->m_dialogueBoxPrefab = box;
        object->SetActive(true);
        if (levels)
        {
            // Inactive: the manager's own start would set the level's clock going.
            SE::GameObject* level = Object("GameplayManager");
            level->SetActive(false);
            auto* gameplay = level->AddComponent<GameplayManager>();
            gameplay->dialogueManager = manager;
            GameplayManager::set_instance(gameplay);
        }
        return manager->m_dialogueBox->speechText;
    }

    // The GUI presenter's open: the model handed over and the panel's Go.
    void Open() { m_Menu->GoWithModel(ScriptNew<PauseModel>()); }

    void Frame(ButtonCode held = ButtonCode::None)
    {
        m_Buttons.pad.held = held;
        RunFrame();
    }

    std::string Screens()
    {
        return std::string(m_Menu->get_mainMenuVisible() ? "main" : "") + (m_Menu->get_confirmVisible() ? "confirm" : "") +
               (m_Menu->get_settingsVisible() ? "settings" : "");
    }
    static CvUIButtonKeys* Keys(CvUIBtn* button) { return button->GetComponent<CvUIButtonKeys>(); }

    hud_animators::BoolAnimators m_Animators;
    input_tests::ScopedHeldButtons m_Buttons;
    PauseView* m_View = nullptr;
    PausePresenter* m_Menu = nullptr;

private:
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline CvUIButtonKeys* m_SavedSelection = nullptr;
    static inline Corvane::App::AppControllerSpi* m_SavedPlaces = nullptr;
    static inline GameplayManager* m_SavedGameplay = nullptr;
};

TEST_F(PauseMenuTest, OpeningPausesShowsTheMainMenuWithResumeSelectedAndHoldsTheDialogue)
{
    TypewriterSpriteText* dialogueInput = Dialogue();
    Open();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"pause hero"}));
    EXPECT_EQ(Screens(), "main");
    EXPECT_TRUE(m_Menu->get_enabled());
    EXPECT_FALSE(dialogueInput->get_enabled()) << "the dialogue ignores Ok while the menu shows";
    Frame();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), Keys(m_View->m_resumeButton));
}

// Another dialogue manager (one left from another scene, say) is not the level's: the menu opens,
// closes and is switched off without touching it.
TEST_F(PauseMenuTest, TheMenuHoldsAndFreesOnlyTheDialogueItsGameplayManagerNames)
{
    TypewriterSpriteText* level = Dialogue();
    TypewriterSpriteText* other = Dialogue(false);
    other->set_enabled(true);
    Open();
    EXPECT_FALSE(level->get_enabled());
    EXPECT_TRUE(other->get_enabled());
    other->set_enabled(false);
    m_Menu->get_gameObject()->SetActive(false);
    EXPECT_TRUE(level->get_enabled()) << "switched off, the menu gives the level's dialogue its input back";
    EXPECT_FALSE(other->get_enabled());
}

// A quit with the menu open destroys the scene's objects one by one: the dialogue's parts may go
// before the menu is switched off, and then there is no input left to give back.
TEST_F(PauseMenuTest, AQuitWithTheMenuOpenIsQuietWhateverTheDialogueLostFirst)
{
    for (const char* gone : {"Speech", "DialogueBox(Clone)", "DialogueManager"})
    {
        TypewriterSpriteText* dialogueInput = Dialogue();
        MakeMenu();
        Open();
        SE::GameObject* first = std::string(gone) == "Speech" ? dialogueInput->get_gameObject()
                                : std::string(gone) == "DialogueManager"
                                    ? SE::Object::FindObjectOfType<DialogueManager>()->get_gameObject()
                                    : dialogueInput->get_transform()->get_parent()->get_gameObject();
        ConsoleCapture console;
        SE::Object::DestroyImmediate(first);
        SE::Object::DestroyImmediate(m_Menu->get_gameObject());
        EXPECT_EQ(console.Text().find("NullReferenceException"), std::string::npos) << gone << "\n" << console.Text();
        if (auto* manager = SE::Object::FindObjectOfType<DialogueManager>(); Framework::IsAlive(manager))
            SE::Object::DestroyImmediate(manager->get_gameObject());
    }
}

TEST_F(PauseMenuTest, StartOnTheSettingsResumesAtOnceAndClosesThePanelAQuarterSecondLater)
{
    TypewriterSpriteText* dialogueInput = Dialogue();
    Open();
    static_cast<StoredButton*>(m_Menu->m_settingsButton)->ClickInner();
    EXPECT_EQ(Screens(), "settings");
    Frame();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), m_Menu->m_defaultSettingsButton);
    g_Events.clear();

    Frame(ButtonCode::Start);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"unpause hero"}));
    EXPECT_EQ(Screens(), "");
    EXPECT_FALSE(m_Menu->get_enabled());
    EXPECT_TRUE(dialogueInput->get_enabled());
    Frame();
    for (int frame = 2; frame < 8; ++frame)
        Frame();
    EXPECT_EQ(g_Events.size(), 1u) << "7 frames are less than a quarter second";
    Frame();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"unpause hero", "gui PauseMenu CLOSE"}))
        << "raised by the disabled presenter's routine";
}

TEST_F(PauseMenuTest, CancelGoesBackToTheMainMenuThenClosesIt)
{
    Open();
    m_Menu->HandleDesktopExitClicked();
    EXPECT_EQ(Screens(), "confirm");
    Frame();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), Keys(m_View->m_cancelButton)) << "staying is the default";
    g_Events.clear();
    Frame(ButtonCode::Cancel);
    EXPECT_EQ(Screens(), "main");
    EXPECT_TRUE(g_Events.empty());
    Frame();
    Frame(ButtonCode::Cancel);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"unpause hero"}));
}

TEST_F(PauseMenuTest, TheMapExitAnnouncesItselfBeforeChangingPlacesAndTheTitleExitDoesNot)
{
    Open();
    m_Menu->HandleMapClick();
    EXPECT_EQ(Screens(), "confirm");
    g_Events.clear();
    ConsoleCapture console;
    static_cast<StoredButton*>(m_View->m_confirmButton)->ClickInner();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"quit to map", "go to map"}));
    EXPECT_NE(console.Text().find(" Pause has GoToPlaced."), std::string::npos);
    EXPECT_EQ(Screens(), "");

    Open();
    static_cast<StoredButton*>(m_Menu->m_quitToDesktopButton)->ClickInner();
    g_Events.clear();
    m_Menu->HandleConfirm();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"go to title"}));
}

TEST_F(PauseMenuTest, ConfirmingAnExitShowsTheLoadingDisplayAndTheMenuIgnoresButtonsWhileItShows)
{
    LoadingDisplay* savedDisplay = LoadingDisplay::instance;
    LoadingDisplay::instance = nullptr;
    auto* display = Object("LoadingDisplay")->AddComponent<LoadingDisplay>();
    for (bool toTitle : {false, true})
    {
        display->Display(false);
        Open();
        m_Menu->ShowConfirmExit(toTitle);
        m_Menu->HandleConfirm();
        EXPECT_TRUE(display->get_IsCurrentlyLoading()) << (toTitle ? "title" : "map");
    }
    g_Events.clear();
    Open();
    g_Events.clear();
    Frame(ButtonCode::Start);
    EXPECT_TRUE(g_Events.empty()) << "Start waits for the scene change";
    EXPECT_EQ(Screens(), "main");
    LoadingDisplay::instance = savedDisplay;
}

TEST_F(PauseMenuTest, TheInventoryOpensWithAPlainItemModelAndTheAchievementsGoToTheGameService)
{
    Open();
    g_Events.clear();
    static_cast<StoredButton*>(m_View->m_inventoryButton)->ClickInner();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"gui InventoryMenuPrefab OPEN"}));
    const int32_t requests = GameCenterBinding::showAchievementsRequests;
    m_Menu->OnGameCenterButtonClicked();
    EXPECT_EQ(GameCenterBinding::showAchievementsRequests, requests + 1);
    GameCenterBinding::showAchievementsRequests = requests;
}
}

namespace pause_menu_tests
{
class PauseIntroLevelTest : public progress_tests::ProgressTest
{
protected:
    hud_frames::ScopedScreen m_Screen;
    hud_animators::BoolAnimators m_Animators;
};

TEST_F(PauseIntroLevelTest, InTheVillagesFirstLevelMapAndInventoryAreInertAndSkipped)
{
    CvUIButtonKeys* savedSelection = CvUIButtonKeys::m_selectedObject;
    MakeServices();
    PausePresenter* menu = MakePauseMenu(m_Animators);
    PauseView* view = menu->TypedView();
    auto keys = [](CvUIBtn* button) { return button->GetComponent<CvUIButtonKeys>(); };
    view->m_mapButton->set_controlEnabled(true);
    view->m_inventoryButton->set_controlEnabled(true);
    for (const char* level : {"Forest 1-1", "Brambleton"})
    {
        m_Save->get_levelData()->set_currentLevelId(Framework::Text(level));
        menu->GoWithModel(ScriptNew<PauseModel>());
        const bool intro = std::string(level) == "Brambleton";
        EXPECT_EQ(menu->get_inIntroLevel(), intro) << level;
        EXPECT_EQ(view->m_mapButton->get_controlEnabled(), !intro) << level;
        EXPECT_EQ(view->m_inventoryButton->get_controlEnabled(), !intro) << level;
        EXPECT_EQ(keys(view->m_resumeButton)->get_selectOnDown() == keys(menu->m_settingsButton), intro) << level;
    }
    EXPECT_EQ(keys(menu->m_settingsButton)->get_selectOnDown(), keys(menu->m_quitToDesktopButton));
    EXPECT_EQ(keys(menu->m_quitToDesktopButton)->get_selectOnUp(), keys(menu->m_settingsButton));
    menu->HandleMapClick();
    menu->HandleInventoryClick();
    EXPECT_TRUE(menu->get_mainMenuVisible()) << "the inert entries open nothing";
    EXPECT_FALSE(menu->get_confirmVisible());
    CvUIButtonKeys::m_selectedObject = savedSelection;
}
}
