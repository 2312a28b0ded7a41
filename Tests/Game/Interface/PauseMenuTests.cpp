// The pause menu through the level's frames: opening (the pause, the main menu, resume selected,
// the dialogue's input held), closing by Start (the pause lifted at once, the panel's close a
// quarter second later, from the disabled presenter) and by Cancel, and the two exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/DialogueBox.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Interface/PauseModel.h"
#include "Game/Interface/PausePresenter.h"
#include "Game/Interface/PauseView.h"
#include "Game/Interface/TypewriterSpriteText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/Input/HeldButtons.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace pause_menu_tests
{
// One ordered log for everything the menu sets off: the three bus listeners and the noted places
// all append here, so a test can compare order across them, as in "quit to map" followed by "go to
// map". Tests clear it midway to look only at what follows.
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
    // The only method here that logs. The place is matched by pointer against the two known ones,
    // so a request for some other place still leaves a bare "go" instead of vanishing. Returning
    // true tells the caller that the change was accepted.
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
    // Both flags end up in one string: a pause that also stops the hero reads "pause hero", and
    // one that doesn't reads "pause". An exact comparison therefore checks both.
    g_Events.push_back(std::string(pause->get_paused() ? "pause" : "unpause") + (pause->get_pauseTobbin() ? " hero" : ""));
}

void NoteGui(ScriptObject*, ScriptObject* record)
{
    auto* gui = static_cast<GuiEvent*>(record);
    // The command's numeric value is the index here, so the order has to follow the enum's, and a
    // command added there needs its name added here.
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
    // The keys sit on the same object as the button, which is how Keys() later gets from a button
    // to the entry that selection works with.
    auto* object = ScriptNew<SE::GameObject>(Framework::Text(name));
    object->AddComponent<CvUIButtonKeys>();
    return object->AddComponent<StoredButton>();
}

PausePresenter* MakePauseMenu(hud_animators::BoolAnimators& animators)
{
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("PauseMenu"));
    // Kept inactive while it is put together, so that the view and the presenter wake only at the
    // SetActive(true) below, when the buttons and the animator are already in place. Adding them
    // to an active object would wake each one with empty fields.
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
    // A bare keys component with no button beside it: opening the settings only has to select it,
    // and a test compares the selection with it directly.
    menu->m_defaultSettingsButton = ScriptNew<SE::GameObject>(Framework::Text("Controls"))->AddComponent<CvUIButtonKeys>();
    object->SetActive(true);
    return menu;
}

class PauseMenuTest : public hud_frames::HudFramesTest
{
protected:
    // The static state that outlives a test is saved before it is replaced. The menu is made last,
    // when the listeners and the noted places are already there to record what it does.
    void SetUp() override
    {
        HudFramesTest::SetUp();
        g_Events.clear();
        m_SavedSelection = CvUIButtonKeys::m_selectedObject;
        m_SavedGameplay = GameplayManager::instance;
        // Without a gameplay manager no dialogue belongs to the level. A test that needs one calls
        // Dialogue(), which names its own.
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
        // Each removal builds a new handler from the same function and null target that SetUp
        // registered, so the two lists have to stay in step. A listener left on the shared bus
        // would go on writing to the log in later tests.
        bus->RemoveListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        bus->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        bus->RemoveListener<QuitToMapEvent>(EventBusHandler::Make(&NoteQuitToMap, nullptr));
        // The base teardown runs before the statics are put back, so whatever it still sets off
        // meets this test's places and gameplay manager and not the saved ones.
        HudFramesTest::TearDown();
        Corvane::App::AppController::set_impl(m_SavedPlaces);
        GameplayManager::set_instance(m_SavedGameplay);
        CvUIButtonKeys::m_selectedObject = m_SavedSelection;
        g_Events.clear();
    }

    // Replaces both pointers without destroying the menu they named, so a test that wants the
    // earlier one gone has to destroy it itself.
    void MakeMenu() { m_Menu = MakePauseMenu(m_Animators); m_View = m_Menu->TypedView(); }

    // A dialogue manager whose box holds only the typed line, whose enabled state is the input;
    // the level's own (named by its gameplay manager) unless `levels` is false.
    TypewriterSpriteText* Dialogue(bool levels = true)
    {
        SE::GameObject* object = Object("DialogueManager");
        // Inactive until the prefab is assigned: the manager makes its box from that prefab when
        // it is activated, and the return below reads the box at once.
        object->SetActive(false);
        auto* manager = object->AddComponent<DialogueManager>();
        manager->m_dialogueBoxPrefab = BoxPrefab();
        object->SetActive(true);
        if (levels)
        {
            // Inactive: the manager's own start would set the level's clock going.
            SE::GameObject* level = Object("GameplayManager");
            level->SetActive(false);
            auto* gameplay = level->AddComponent<GameplayManager>();
            gameplay->dialogueManager = manager;
            // An inactive object does not wake its components, so the gameplay manager has to be
            // named as the instance by hand.
            GameplayManager::set_instance(gameplay);
        }
        // This is the line of the manager's own copy of the box, not the prefab's. The prefab's
        // line would show nothing of what the menu does to the level's dialogue.
        return manager->m_dialogueBox->speechText;
    }

    // The box's prefab, inactive, holding only the typed line.
    static DialogueBox* BoxPrefab()
    {
        SE::GameObject* prefab = Object("DialogueBox");
        prefab->SetActive(false);
        SE::GameObject* speech = Object("Speech");
        // The line has to be a child of the box: copying the prefab then copies the line too, and
        // the copy's speechText points at the copied line instead of the prefab's.
        speech->get_transform()->SetParent(prefab->get_transform(), false);
        speech->AddComponent<UILabel>()->set_enabled(false);
        auto* typing = speech->AddComponent<TypewriterSpriteText>();
        typing->spriteText = speech->AddComponent<CvRIRITxt>();
        auto* box = prefab->AddComponent<DialogueBox>();
        box->speechText = typing;
        return box;
    }

    // The GUI presenter's open: the model handed over and the panel's Go.
    void Open() { m_Menu->GoWithModel(ScriptNew<PauseModel>()); }

    void Frame(ButtonCode held = ButtonCode::None)
    {
        // Each call replaces what is held, so a plain Frame() is the release between two presses
        // of the same button.
        m_Buttons.pad.held = held;
        RunFrame();
    }

    // Joins the names of all visible screens, so comparing with "main" also proves that the other
    // two are hidden. Two at once would read "mainconfirm", and an empty string means that none
    // shows.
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
    // The pause and the dialogue's hold are checked straight after the open, but the selection
    // only once a frame has run.
    Frame();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), Keys(m_View->m_resumeButton));
}

// Another dialogue manager (one left from another scene, say) is not the level's: the menu opens,
// closes and is switched off without touching it.
TEST_F(PauseMenuTest, TheMenuHoldsAndFreesOnlyTheDialogueItsGameplayManagerNames)
{
    TypewriterSpriteText* level = Dialogue();
    TypewriterSpriteText* other = Dialogue(false);
    // The other dialogue is set against the menu each time: on before the open, where a hold would
    // turn it off, and off before the switch-off, where a release would turn it on. Either mistake
    // changes its state.
    other->set_enabled(true);
    Open();
    EXPECT_FALSE(level->get_enabled());
    EXPECT_TRUE(other->get_enabled());
    other->set_enabled(false);
    // Switching the object off takes the menu away without its closing path, so the input has to
    // come back from the disabling itself.
    m_Menu->get_gameObject()->SetActive(false);
    EXPECT_TRUE(level->get_enabled()) << "switched off, the menu gives the level's dialogue its input back";
    EXPECT_FALSE(other->get_enabled());
}

// The stored layout of a script component of class T, read from a live one (on an inactive object,
// so nothing of it runs).
template <class T>
SceneFileDescription::Json StoredLayout(const char* name)
{
    auto* object = ScriptNew<SE::GameObject>(Framework::Text(name));
    object->SetActive(false);
    T* live = object->AddComponent<T>();
    TypeTree tree;
    // The layout is taken from the engine object found by the component's instance ID, in the form
    // used for serialized files. A field added to the class thus reaches the test scene without a
    // hand-kept list.
    BuildTypeTree(*FindObjectInMap(live->GetInstanceID()), tree, kTransferReadWriteFromSerializedFile);
    SerializedTools::TypeNode layout;
    std::string error;
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(SerializedTools::TypeNodeFromTypeTree(tree, layout, error)) << error;
    SE::Object::DestroyImmediate(object);
    // 114 is the class number that the scene below also gives its script components, so the two
    // have to agree.
    return {{"class", name}, {"classID", 114}, {"fields", SerializedTools::TypeNodeToJson(layout)["children"]}};
}

// The reference as a level scene stores it: a loaded level's gameplay manager names the scene's
// dialogue manager, and the menu holds that one's input while it shows and gives it back.
TEST_F(PauseMenuTest, TheMenuHoldsTheDialogueALoadedLevelsGameplayManagerNames)
{
    namespace scene = SceneFileDescription;
    using scene::Json;
    // The scene is two small trees linked by local IDs: object 1 has transform 2 and gameplay
    // manager 3, object 4 has transform 5 and dialogue manager 6, and 7 and 8 are the script
    // assets that 3 and 6 run. The reference under test goes from 3 to 6, to the component and not
    // to its object 4. Reference(0) is a null reference.
    Json description = scene::DescriptionWithTypes(
        {scene::GameObjectLayout(), scene::TransformLayout(), scene::ScriptAssetLayout(),
         StoredLayout<GameplayManager>("GameplayManager"), StoredLayout<DialogueManager>("DialogueManager")});
    Json level = scene::GameObjectObject(
        1, "GameplayManager", Json::array({scene::ComponentEntry(4, 2), scene::ComponentEntry(114, 3)}));
    Json dialogue = scene::GameObjectObject(
        4, "DialogueManager", Json::array({scene::ComponentEntry(4, 5), scene::ComponentEntry(114, 6)}));
    // Both asleep: the level's clock and the dialogue's box are not what is read here.
    level["fields"]["m_IsActive"] = false;
    dialogue["fields"]["m_IsActive"] = false;
    description["objects"] = Json::array(
        {level, scene::TransformObject(2, 1, {}, 0),
         scene::BehaviourObject(3, "GameplayManager", 1, 7,
                                {{"dialogueManager", scene::Reference(6)},
                                 {"m_lootManagerPrefab", scene::Reference(0)},
                                 {"m_projectileManagerPrefab", scene::Reference(0)}}), dialogue,
         scene::TransformObject(5, 4, {}, 0),
         scene::BehaviourObject(6, "DialogueManager", 4, 8, {{"m_dialogueBoxPrefab", scene::Reference(0)}}),
         scene::ScriptAssetObject(7, "GameplayManager", "Corvane.Speck"),
         scene::ScriptAssetObject(8, "DialogueManager", "")});
    // The process ID in the name keeps test processes running side by side from writing over each
    // other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("level-dialogue-" + std::to_string(getpid()))).string();
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    const InstanceID first = scene::LoadSceneFile(path);
    // The scene hands out engine-side behaviours. The script object with the game's fields is
    // behind GetInstance(), so both are checked for null before they are asked for it.
    auto* levelBehaviour = static_cast<::ScriptBehaviour*>(scene::SceneObject(first, 3));
    auto* dialogueBehaviour = static_cast<::ScriptBehaviour*>(scene::SceneObject(first, 6));
    ASSERT_NE(levelBehaviour, nullptr);
    ASSERT_NE(dialogueBehaviour, nullptr);
    auto* gameplay = static_cast<GameplayManager*>(levelBehaviour->GetInstance());
    auto* manager = static_cast<DialogueManager*>(dialogueBehaviour->GetInstance());
    EXPECT_EQ(gameplay->dialogueManager, manager) << "the stored reference names the scene's manager";
    // The loaded gameplay manager is asleep, so it is named as the instance here, which is where
    // the menu looks for the level's dialogue.
    GameplayManager::set_instance(gameplay);
    // The file stores no box prefab, so one is supplied before the manager is woken. Activated
    // first, it would have nothing to copy its box from.
    manager->m_dialogueBoxPrefab = BoxPrefab();
    manager->get_gameObject()->SetActive(true);
    ASSERT_NE(manager->m_dialogueBox, nullptr);
    TypewriterSpriteText* input = manager->m_dialogueBox->speechText;

    Open();
    EXPECT_FALSE(input->get_enabled()) << "the level's dialogue ignores Ok while the menu shows";
    Frame(ButtonCode::Start);
    EXPECT_TRUE(input->get_enabled()) << "and takes it again once the menu closes";

    // Cleared before the objects go, so that the static instance does not point at a destroyed
    // manager.
    GameplayManager::set_instance(nullptr);
    // Only the two game objects and the two script assets are listed, since transforms and
    // behaviours are destroyed along with the object they sit on.
    scene::DestroySceneObjects(
        {scene::SceneObject(first, 1), scene::SceneObject(first, 4), scene::SceneObject(first, 7),
         scene::SceneObject(first, 8)});
    scene::CloseSceneFile(path);
    std::filesystem::remove(path);
}

// Every level the game's data holds, the gameplay scene's test levels and the level scenes alike,
// names a dialogue manager of its own scene in its gameplay manager.
TEST(PauseMenuLevelData, EveryLevelsGameplayManagerNamesADialogueManagerOfItsScene)
{
    using Json = SceneFileDescription::Json;
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ProjectSourceDirectory() / "Assets/Demos/Game"))
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "level3.json" is read and "sublevel.json" is passed over.
        if (entry.path().extension() != ".json" || entry.path().filename().string().rfind("level", 0) != 0)
            continue;
        std::ifstream in(entry.path());
        // With exceptions switched off, broken JSON comes back as a discarded value, and the
        // assertion below can then name the file.
        const Json scene = Json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << entry.path();
        std::set<int64_t> dialogueManagers;
        std::vector<const Json*> gameplayManagers;
        // A local copy that has to outlive the loop below, because gameplayManagers keeps pointers
        // into it.
        const Json objects = scene.value("objects", Json::array());
        for (const Json& object : objects)
        {
            const std::string type = object.contains("script") ? object["script"].value("class", "") : "";
            if (type == "DialogueManager")
                dialogueManagers.insert(object["localID"].get<int64_t>());
            else if (type == "GameplayManager")
                gameplayManagers.push_back(&object);
        }
        // A second pass, because a gameplay manager may be stored ahead of the dialogue manager it
        // names, and all IDs have to be collected before one is looked up.
        for (const Json* manager : gameplayManagers)
        {
            ++levels;
            const Json reference = manager->at("fields").value("dialogueManager", Json::object());
            // File ID 0 means the same file. The default of -1 makes a missing reference fail here
            // instead of passing as a local one.
            EXPECT_EQ(reference.value("m_FileID", -1), 0) << entry.path().filename() << " " << manager->at("localID");
            EXPECT_EQ(dialogueManagers.count(reference.value("m_PathID", int64_t{0})), 1u)
                << entry.path().filename() << " " << manager->at("localID")
                << " names no dialogue manager of its scene";
        }
    }
    // Keeps the test from passing on an empty folder or a changed file name. It counts gameplay
    // managers, not files, and needs at least four.
    EXPECT_GT(levels, 3);
}

// A quit with the menu open destroys the scene's objects one by one: the dialogue's parts may go
// before the menu is switched off, and then there is no input left to give back.
TEST_F(PauseMenuTest, AQuitWithTheMenuOpenIsQuietWhateverTheDialogueLostFirst)
{
    for (const char* gone : {"Speech", "DialogueBox(Clone)", "DialogueManager"})
    {
        TypewriterSpriteText* dialogueInput = Dialogue();
        // The last round destroyed its menu, so each round opens a new one.
        MakeMenu();
        Open();
        // The three cases go up the dialogue's tree: the typed line's own object, the copied box
        // that is its parent, and the manager that holds the box.
        SE::GameObject* first = std::string(gone) == "Speech" ? dialogueInput->get_gameObject()
                                : std::string(gone) == "DialogueManager"
                                    ? SE::Object::FindObjectOfType<DialogueManager>()->get_gameObject()
                                    : dialogueInput->get_transform()->get_parent()->get_gameObject();
        ConsoleCapture console;
        SE::Object::DestroyImmediate(first);
        // Destroying the open menu also disables it, and that is the moment it tries to give the
        // input back to a dialogue that has lost a part.
        SE::Object::DestroyImmediate(m_Menu->get_gameObject());
        EXPECT_EQ(console.Text().find("NullReferenceException"), std::string::npos) << gone << "\n" << console.Text();
        // In the first two rounds the manager is still there and has to go, or the next round's
        // search by type could find it instead of the new one. In the last round it is already
        // destroyed.
        if (auto* manager = SE::Object::FindObjectOfType<DialogueManager>(); Framework::IsAlive(manager))
            SE::Object::DestroyImmediate(manager->get_gameObject());
    }
}

TEST_F(PauseMenuTest, StartOnTheSettingsResumesAtOnceAndClosesThePanelAQuarterSecondLater)
{
    TypewriterSpriteText* dialogueInput = Dialogue();
    Open();
    // Goes through the button's own click instead of calling the handler, so the presenter's
    // hookup to the button is tested too.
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
    // This is frame 1 after the press and the loop adds frames 2 to 7, so seven pass without the
    // close. The eighth, below, crosses the quarter second. The counts depend on the fixture's
    // frame length and have to change with it.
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
    // Lets go of Cancel, so that the next frame holds a second press and not the first one
    // continued.
    Frame();
    Frame(ButtonCode::Cancel);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"unpause hero"}));
}

// The keyboard's Escape is Start and Cancel in one press: from a sub-screen it goes back as Cancel
// does, and from the main menu it closes.
TEST_F(PauseMenuTest, StartAndCancelInOnePressGoBackFromASubScreenThenClose)
{
    for (const bool settings : {true, false})
    {
        SCOPED_TRACE(settings ? "settings" : "exit confirmation");
        Open();
        if (settings)
            m_Menu->HandleSettingsClicked();
        else
            m_Menu->HandleMapClick();
        Frame();
        g_Events.clear();
        // If Start were handled first, the menu would close from the sub-screen and log "unpause
        // hero". The main screen and the empty log show that going back wins.
        Frame(ButtonCode::Start | ButtonCode::Cancel);
        EXPECT_EQ(Screens(), "main");
        EXPECT_TRUE(g_Events.empty());
        EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), Keys(m_View->m_resumeButton));
        Frame();
        Frame(ButtonCode::Start | ButtonCode::Cancel);
        EXPECT_EQ(Screens(), "");
        EXPECT_EQ(g_Events, (std::vector<std::string>{"unpause hero"}));
        // Ten empty frames outlast the eight that the delayed close needs, so it is over before
        // the next round opens the same menu.
        for (int frame = 0; frame < 10; ++frame)
            Frame();
    }
}

TEST_F(PauseMenuTest, TheMapExitAnnouncesItselfBeforeChangingPlacesAndTheTitleExitDoesNot)
{
    Open();
    m_Menu->HandleMapClick();
    EXPECT_EQ(Screens(), "confirm");
    g_Events.clear();
    ConsoleCapture console;
    static_cast<StoredButton*>(m_View->m_confirmButton)->ClickInner();
    // The order matters as much as the contents: listeners hear of the quit while the level is
    // still the current place.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"quit to map", "go to map"}));
    EXPECT_NE(console.Text().find(" Pause has GoToPlaced."), std::string::npos);
    EXPECT_EQ(Screens(), "");

    Open();
    static_cast<StoredButton*>(m_Menu->m_quitToDesktopButton)->ClickInner();
    // Cleared after the title button's click, so that the exact comparison below leaves no room
    // for a "quit to map" from the confirmation.
    g_Events.clear();
    m_Menu->HandleConfirm();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"go to title"}));
}

TEST_F(PauseMenuTest, ConfirmingAnExitShowsTheLoadingDisplayAndTheMenuIgnoresButtonsWhileItShows)
{
    LoadingDisplay* savedDisplay = LoadingDisplay::instance;
    // Emptied so that a display left from elsewhere does not stand in for the one made here. The
    // checks below are EXPECTs, so a failed one still reaches the line that puts the saved display
    // back.
    LoadingDisplay::instance = nullptr;
    auto* display = Object("LoadingDisplay")->AddComponent<LoadingDisplay>();
    for (bool toTitle : {false, true})
    {
        // The display is switched off before each round, so a true reading comes from that round's
        // confirmation and not from the one before.
        display->Display(false);
        Open();
        m_Menu->ShowConfirmExit(toTitle);
        m_Menu->HandleConfirm();
        EXPECT_TRUE(display->get_IsCurrentlyLoading()) << (toTitle ? "title" : "map");
    }
    g_Events.clear();
    // The last round left the display loading, and that is the state this part needs: the menu
    // opens, but Start must neither lift the pause nor hide the main screen.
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
    // The counter is static and may not start at zero, so the test checks for one more than before
    // and then puts the old value back.
    const int32_t requests = GameCenterBinding::showAchievementsRequests;
    m_Menu->OnGameCenterButtonClicked();
    EXPECT_EQ(GameCenterBinding::showAchievementsRequests, requests + 1);
    GameCenterBinding::showAchievementsRequests = requests;
}
}

namespace pause_menu_tests
{
// Built on the progress fixture because the current level comes from the save's level data. It
// lacks the pause fixture's save and restore of the selection, so the test does that itself.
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
    // Both entries start enabled, so a disabled one afterwards is the menu's doing.
    view->m_mapButton->set_controlEnabled(true);
    view->m_inventoryButton->set_controlEnabled(true);
    // The ordinary level comes first and the intro level last, which leaves the menu in its intro
    // state for the checks after the loop.
    for (const char* level : {"Forest 1-1", "Brambleton"})
    {
        m_Save->get_levelData()->set_currentLevelId(Framework::Text(level));
        menu->GoWithModel(ScriptNew<PauseModel>());
        const bool intro = std::string(level) == "Brambleton";
        EXPECT_EQ(menu->get_inIntroLevel(), intro) << level;
        EXPECT_EQ(view->m_mapButton->get_controlEnabled(), !intro) << level;
        EXPECT_EQ(view->m_inventoryButton->get_controlEnabled(), !intro) << level;
        // Down from resume reaches settings only in the intro level, past the two inert entries.
        // Comparing the result with intro also checks that the ordinary level does not skip them.
        EXPECT_EQ(keys(view->m_resumeButton)->get_selectOnDown() == keys(menu->m_settingsButton), intro) << level;
    }
    EXPECT_EQ(keys(menu->m_settingsButton)->get_selectOnDown(), keys(menu->m_quitToDesktopButton));
    EXPECT_EQ(keys(menu->m_quitToDesktopButton)->get_selectOnUp(), keys(menu->m_settingsButton));
    // The handlers are called directly, past the disabled buttons, so the refusal has to come from
    // the presenter itself.
    menu->HandleMapClick();
    menu->HandleInventoryClick();
    EXPECT_TRUE(menu->get_mainMenuVisible()) << "the inert entries open nothing";
    EXPECT_FALSE(menu->get_confirmVisible());
    CvUIButtonKeys::m_selectedObject = savedSelection;
}
}
