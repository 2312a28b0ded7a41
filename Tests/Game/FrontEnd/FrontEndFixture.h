// The title scene as its tests build it: the progress services over a temporary folder (saves
// and preferences), the menu animator with every panel flag, the title presenter over a scrim, the
// file select with a slot-button prefab (labels, hearts, key navigation), the confirmation window,
// an input source the test holds buttons on, and an application controller that records the places
// asked for. Everything class-wide it touches is put back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRIBtn.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/FrontEnd/FileButton.h"
#include "Game/FrontEnd/FileConfirmPresenter.h"
#include "Game/FrontEnd/FileConfirmView.h"
#include "Game/FrontEnd/FileSelectPresenter.h"
#include "Game/FrontEnd/FileSelectView.h"
#include "Game/FrontEnd/TitleScenePresenter.h"
#include "Game/FrontEnd/TitleSceneView.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/KeptScriptObject.h"

namespace front_end_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// Reports whatever the test last put in held, in each frame until it changes. It is a plain member
// of the fixture, so it has to be unregistered before the fixture goes.
struct HeldButtons : IInputSource
{
    ButtonCode held = ButtonCode::None;
    ButtonCode GetButtons() override { return held; }
};

// Takes the application controller's place: it changes nothing on a request, only counts it and
// keeps the place. The three ways of going to a place all end in GoToPlaceAsync, so a request is
// counted once whichever way the code under test takes.
class RecordingPlaces : public ScriptObject, public virtual Corvane::App::AppControllerSpi
{
    SCRIPT_CLASS(RecordingPlaces, ScriptObject, kGameAssemblyName, "", "FrontEndTestsAppController")
public:
    void add_ApplicationPause(CvCallback*) override {}
    void remove_ApplicationPause(CvCallback*) override {}
    float get_loadProgress() override { return 0.0f; }
    Corvane::App::Place* get_currentPlace() override { return nullptr; }
    bool GoToPlace(Corvane::App::Place* place) override { return GoToPlaceAsync(place); }
    bool GoToPlaceAsync(Corvane::App::Place* place) override
    {
        // asked goes up with each request and is not reset here, so a test that builds a second
        // scene has to clear the count or prevent the earlier request.
        ++asked;
        last = place;
        return true;
    }
    bool HasPlace(Corvane::App::Place*) override { return false; }
    void GoToPlaceWithoutTransitions(Corvane::App::Place* place) override { GoToPlaceAsync(place); }
    void StartApp() override {}
    void ChangeActiveController(Corvane::App::PlaceController*) override {}

    // Plain fields: the collector frees the object without running a destructor.
    int32_t asked = 0;
    Corvane::App::Place* last = nullptr;
};

// The folder function installed in SetUp is a lambda without captures, so the path has to live
// outside the fixture.
inline std::string g_Prefs;

// SetUp saves the class-wide values and puts the test's own in their place, and TearDown puts the
// old ones back. In between a test builds its scene: MakeServices first where it needs saves, then
// MakeTitle, then frames, the first of which runs the title's Start.
class FrontEndTest : public progress_tests::ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        g_Prefs = progress_tests::g_Folder + "/prefs";
        std::filesystem::create_directories(g_Prefs);
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        // The folder is switched before the preferences are deleted. The other way round, the
        // deletion would empty the preferences that were in use before the test.
        SetPlayerPrefsFolderFunction([] { return g_Prefs; });
        ::PlayerPrefs::DeleteAll();
        m_SavedSelection = CvUIButtonKeys::m_selectedObject;
        CvUIButtonKeys::m_selectedObject = nullptr;
        m_SavedButtons = {ButtonInput::m_currentButtonCodes, ButtonInput::m_previousButtonCodes};
        m_SavedMerge = ButtonInput::m_lastFrameUpdated;
        m_SavedLoadingState = ButtonInput::get_loadingState();
        // The setter returns the function it replaces, so saving and replacing are one step.
        m_SavedHide = GameplayScenePresenter::set_loadingDisplayHide(&HideCurrentLoadingDisplay);
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
        ButtonInput::RegisterInputSource(&m_Pad);
        m_SavedApp = Corvane::App::AppController::m_impl;
        m_App = ScriptNew<RecordingPlaces>();
        Corvane::App::AppController::m_impl = m_App;
        // The scene presenter's awakening would otherwise start the application from scene 0.
        m_SavedStarted = AppStartup::appStarted;
        AppStartup::appStarted = true;
        m_SavedLoading = LoadingDisplay::instance;
        // With no display registered, the title and the cinema run without one. A test that wants
        // one calls MakeLoadingDisplay; TearDown restores the earlier instance either way.
        LoadingDisplay::instance = nullptr;
    }
    void TearDown() override
    {
        LoadingDisplay::instance = m_SavedLoading;
        AppStartup::appStarted = m_SavedStarted;
        Corvane::App::AppController::m_impl = m_SavedApp;
        // m_Pad dies with the fixture, and a source left registered would leave ButtonInput with a
        // dangling pointer.
        ButtonInput::UnregisterInputSource(&m_Pad);
        ButtonInput::SetLoadingState(m_SavedLoadingState);
        GameplayScenePresenter::set_loadingDisplayHide(m_SavedHide);
        ProgressTest::TearDown();
        // The button codes, the merge frame and the selection are written after the base has torn
        // down, so nothing done there can change them again.
        ButtonInput::m_currentButtonCodes = m_SavedButtons.first;
        ButtonInput::m_previousButtonCodes = m_SavedButtons.second;
        ButtonInput::m_lastFrameUpdated = m_SavedMerge;
        CvUIButtonKeys::m_selectedObject = m_SavedSelection;
        ::PlayerPrefs::DeleteAll();
        // Only after the deletion above, which must still hit the test's folder and not the one
        // being restored.
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        // Putting the folder back writes the emptied preferences out, after the test's folder went.
        std::filesystem::remove_all(progress_tests::g_Folder);
    }

    SE::GameObject* Child(SE::GameObject* parent, const char* name)
    {
        SE::GameObject* object = Object(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }

    CvUITxt* Label(SE::GameObject* parent, const char* name)
    {
        SE::GameObject* object = Child(parent, name);
        object->AddComponent<UILabel>()->set_enabled(false);
        return object->AddComponent<CvRIRITxt>();
    }

    CvUIBtn* Button(SE::GameObject* parent, const char* name)
    {
        SE::GameObject* object = Child(parent, name);
        object->AddComponent<UIButton>()->set_enabled(false);
        object->AddComponent<SE::BoxCollider>();
        object->AddComponent<CvUIButtonKeys>();
        return object->AddComponent<CvRIRIBtn>();
    }

    // Tells whether the owner takes clicks. The result of the cast is used directly, so the
    // owner's object must have a collider, as the slots and the buttons made by Button do.
    static bool ColliderOn(SE::Component* owner)
    {
        return ScriptCastTo<SE::Collider>(owner->get_collider())->get_enabled();
    }

    // Serves as the prefab the menu makes its slots from and, called by a test, as a complete
    // button that belongs to no slot.
    FileButton* MakeSlotPrefab()
    {
        SE::GameObject* prefab = Object("FileButton");
        prefab->AddComponent<UIButton>()->set_enabled(false);
        prefab->AddComponent<SE::BoxCollider>();
        prefab->AddComponent<CvUIButtonKeys>();
        prefab->AddComponent<CvRIRIBtn>();
        prefab->AddComponent<UIPanel>();
        auto* button = prefab->AddComponent<FileButton>();
        button->m_fileNumberLabel = Label(prefab, "Number");
        button->m_zoneNameLabel = Label(prefab, "Zone");
        button->m_levelLabel = Label(prefab, "Level");
        button->m_savedVillagersLabel = Label(prefab, "Villagers");
        button->m_pixelsLabel = Label(prefab, "Coins");
        SE::GameObject* hearts = Child(prefab, "Hearts");
        auto* lifeView = hearts->AddComponent<LifeView>();
        lifeView->m_hudHeartPrefab = hud_frames::MakeHeartPrefab(m_Animators);
        lifeView->m_heartGrid = Child(hearts, "Grid")->AddComponent<UIGrid>();
        button->m_heartsPresenter = hearts->AddComponent<LifePresenter>();
        button->m_disableIfEmpty = ScriptNewArray<SE::GameObject*>(1);
        (*button->m_disableIfEmpty)[0] = Child(prefab, "UsedPlate");
        button->m_enableIfEmpty = ScriptNewArray<SE::GameObject*>(1);
        (*button->m_enableIfEmpty)[0] = Child(prefab, "EmptyPlate");
        return button;
    }

    // The title with its file menu and confirmation window; the title's Start runs in the next frame.
    void MakeTitle(float idleSeconds = 5.0f)
    {
        SE::GameObject* title = Object("Title");
        // One flag per panel. The file view gets the same animator further down, so Flag sees what
        // the title and the file menu set alike.
        m_Menu = m_Animators.Add(title, {"start", "save", "options", "credits", "friends", "confirm", "selected", "copy"});
        m_TitleView = title->AddComponent<TitleSceneView>();
        m_TitleView->m_titleMenuAnimator = m_Menu;
        // The default of 5 seconds is 150 frames, far beyond the two frames the file tests wait
        // before Ok, so the idle time does not run out on them.
        m_TitleView->m_idleStartScreenTime = idleSeconds;
        m_TitleView->m_pressAnyKeySfx = m_Audio.Clip();
        m_TitleView->m_titleMusic = nullptr;

        SE::GameObject* scrim = Object("Scrim");
        auto* sprite = scrim->AddComponent<UISprite>();
        sprite->set_enabled(false);
        m_Scrim = scrim->AddComponent<Scrim>();
        m_Scrim->m_scrimSprite = sprite;

        SE::GameObject* files = Child(title, "Files");
        m_FilesView = files->AddComponent<FileSelectView>();
        m_FilesView->m_fileButtonPrefab = MakeSlotPrefab();
        m_FilesView->m_fileButtonGrid = Child(files, "Grid")->AddComponent<UIGrid>();
        m_FilesView->titleAnimator = m_Menu;
        m_FilesView->selectButton = Button(files, "Select");
        m_FilesView->copyButton = Button(files, "Copy");
        m_FilesView->deleteButton = Button(files, "Delete");
        m_FilesView->yesButton = Button(files, "Yes");
        m_FilesView->noButton = Button(files, "No");
        m_FilesView->m_confirmWindowLabel = Label(files, "Window");
        m_FilesView->m_menuSelectSfx = m_Audio.Clip();
        m_FilesView->m_menuBackSfx = m_Audio.Clip();
        m_Files = files->AddComponent<FileSelectPresenter>();
        SE::GameObject* fade = Child(files, "FadeToBlack");
        m_FileScrim = fade->AddComponent<UISprite>();
        m_FileScrim->set_enabled(false);
        // Starts fully transparent, since the new game's fade is checked by its rise to 1.
        m_FileScrim->set_alpha(0.0f);
        m_Files->m_scrim = m_FileScrim;
        m_Files->m_backButton = Button(files, "Back");

        // This window has its own view and buttons and answers through the callback of the model
        // it is given. It is separate from the file menu's yes and no buttons, whose clicks
        // m_Files handles.
        SE::GameObject* confirm = Child(title, "Confirm");
        m_ConfirmView = confirm->AddComponent<FileConfirmView>();
        m_ConfirmView->m_confirmButton = Button(confirm, "ConfirmYes");
        m_ConfirmView->m_cancelButton = Button(confirm, "ConfirmNo");
        m_Confirm = confirm->AddComponent<FileConfirmPresenter>();

        m_TitleView->m_fileSelectPresenter = m_Files;
        m_TitleView->m_confirmPresenter = m_Confirm;
        // The title presenter comes after its view has the file menu and the confirmation window.
        // The links run both ways: m_Files needs the title presenter too and gets it below, still
        // before the first frame.
        m_Title = title->AddComponent<TitleScenePresenter>();
        m_Title->m_scrim = m_Scrim;
        m_Files->m_scenePresenter = m_Title;
        // What the application controller does when the scene's presenter takes control.
        static_cast<Presenter*>(m_Title)->Bind();
    }

    // A bare loading display (no animation, panel or scrim), awake and hidden; its loading state
    // is what the tests read. While it shows, the buttons stand still.
    LoadingDisplay* MakeLoadingDisplay()
    {
        return Object("LoadingDisplay")->AddComponent<LoadingDisplay>();
    }

    // One frame with the buttons held (none after it unless held again).
    void Press(ButtonCode buttons)
    {
        // The buttons are held for exactly one frame. The release gets no frame of its own, so a
        // test that presses the same button twice runs a frame in between.
        m_Pad.held = buttons;
        RunFrame();
        m_Pad.held = ButtonCode::None;
    }

    bool Flag(const char* name) { return m_Menu->GetBool(Framework::Text(name)); }

    std::string Text(CvUITxt* label) { return Framework::Utf8(label->get_text()); }

    // The base class has a Slot too, which gives the path of the save file. This one hides it, so
    // tests write ProgressTest::Slot for the file. The menu fills m_fileButtons, so call this only
    // once the menu has made its slots.
    FileButton* Slot(int32_t index) { return (*m_Files->m_fileButtons)[index]; }

    // A used slot: 1234 coins, furthest level zone 2 level 3, 3 villagers, 4 hearts.
    void WriteUsedSlot(int32_t index)
    {
        // Added first so that the id in the file names a level the game has. The 4 hearts are the
        // first form's 3 plus the one saved piece.
        AddLevel("Swamp 2-3", WorldType::swamp, 3);
        progress_tests::WriteText(
            progress_tests::ProgressTest::Slot(index),
            R"({"savedLevelRecords":{"Swamp 2-3":{"levelId":"Swamp 2-3","villagersFound":["Bram","Ola","Ivo"],)"
            R"("isCompleted":true,"isAccessibleByRoad":true}},"currentLevelId":"Swamp 2-3",)"
            R"("inventory":{"coin":1234,"heartPiece":1}})");
    }

    hud_sounds::ScopedGameAudio m_Audio;
    hud_animators::BoolAnimators m_Animators;
    hud_frames::ScopedScreen m_Screen;
    HeldButtons m_Pad;
    RecordingPlaces* m_App = nullptr;
    // This and the pointers below are filled by MakeTitle and null before it, so Flag and Slot can
    // be used only after it.
    SE::Animator* m_Menu = nullptr;
    TitleSceneView* m_TitleView = nullptr;
    TitleScenePresenter* m_Title = nullptr;
    Scrim* m_Scrim = nullptr;
    FileSelectView* m_FilesView = nullptr;
    FileSelectPresenter* m_Files = nullptr;
    UISprite* m_FileScrim = nullptr;
    FileConfirmView* m_ConfirmView = nullptr;
    FileConfirmPresenter* m_Confirm = nullptr;

private:
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    CvUIButtonKeys* m_SavedSelection = nullptr;
    std::pair<ButtonCode, ButtonCode> m_SavedButtons;
    int32_t m_SavedMerge = 0;
    ButtonInput::LoadingState m_SavedLoadingState = ButtonInput::LoadingState::NoDisplay;
    GameplayScenePresenter::HideLoadingDisplay m_SavedHide = nullptr;
    KeptScriptObject<Corvane::App::AppControllerSpi> m_SavedApp;
    bool m_SavedStarted = false;
    LoadingDisplay* m_SavedLoading = nullptr;
};
}
