// The title's file menu over the three save slots: a used slot opens a sub-menu to load, copy or
// delete it, an empty slot asks at once to start a new game there, and each action is confirmed in
// a window. A game start loads the slot into the save service, fades the scrim to black and goes
// to the cinema (a new game) or the world map. The menu's own flags ("selected", "confirm",
// "copy") are bools of the view's animator; the title's panel flags are the title presenter's.
// FileConfirmPresenter is a small confirm/cancel window that announces the answer to its model.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Game/FrontEnd/TitleSceneModel.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/LifePresenter.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class TitleScenePresenter;

enum class FileAction : int32_t
{
    none = 0,
    select = 1,
    delete_ = 2,
    copy = 3,
    CopyConfirm = 4
};

// One slot button: its number, the furthest zone, level, villagers, coins and hearts of a used slot,
// the new-game text of an empty one, or the file's name and "DAMAGED" for a slot whose file cannot be
// read (which plays as empty once the player agrees). Clicked callbacks are void(const CvCallback&, FileButton*).
class FileButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FileButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FileButton")
public:
    static constexpr const char* _newGameLocal = "UILabelNewGameHeader";
    static constexpr const char* _damagedFileLocal = "UILabelDamagedFile";

    void Awake();
    void OnEnable();
    void OnDisable();
    void DisplayInfo(int32_t fileNumber, ScriptString* zoneName, int32_t totalVillagersSaved, int32_t maxHearts,
                     int32_t vaderCoins, int32_t zone, int32_t level);
    void DisplayEmpty(int32_t fileNumber);
    // An empty slot that names its unreadable file and says it is damaged.
    void DisplayDamaged(int32_t fileNumber, ScriptString* fileName);
    void HandleClick();

    bool get_isEmpty() const { return isEmpty; }
    bool get_isDamaged() const { return isDamaged; }
    CvUIButtonKeys* get_buttonKeys() const { return buttonKeys; }
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);

    CvUITxt* m_fileNumberLabel = nullptr;
    CvUITxt* m_zoneNameLabel = nullptr;
    CvUITxt* m_levelLabel = nullptr;
    CvUITxt* m_savedVillagersLabel = nullptr;
    CvUITxt* m_pixelsLabel = nullptr;
    LifePresenter* m_heartsPresenter = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_disableIfEmpty = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_enableIfEmpty = nullptr;
    CvUIBtn* m_button = nullptr;
    UIPanel* m_panel = nullptr;
    CvCallbackList Clicked;
    CvUIButtonKeys* buttonKeys = nullptr;
    bool isEmpty = false;
    bool isDamaged = false;

private:
    void ShowWhenEmpty(bool empty);
};

// A slot's hearts: always full, never changing.
class FileButtonLifeModel : public ScriptObject, public virtual IAlwaysDisplay, public virtual ILifeModel
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FileButtonLifeModel, ScriptObject, kGameAssemblyName, "", "FileButtonLifeModel")
public:
    FileButtonLifeModel() = default;
    explicit FileButtonLifeModel(float hearts) : maxHealth(hearts) {}
    void add_HealthChangedEvent(CvCallback* callback) override { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) override { RemoveLastSame(HealthChangedEvent, callback); }
    float get_currentHealth() override { return maxHealth; }
    float get_maxHealth() override { return maxHealth; }
    bool get_alwaysDisplay() override { return true; }

    float maxHealth = 0.0f;
    CvCallbackList HealthChangedEvent;
};

class FileSelectView : public MBView
{
    SCRIPT_CLASS(FileSelectView, MBView, kGameAssemblyName, "Corvane.Speck", "FileSelectView")
public:
    FileButton* get_fileButtonPrefab() const { return m_fileButtonPrefab; }
    ScriptString* get_confirmWindowText();
    void set_confirmWindowText(ScriptString* value);

    FileButton* m_fileButtonPrefab = nullptr;
    CvUIBtn* deleteButton = nullptr;
    CvUIBtn* copyButton = nullptr;
    CvUIBtn* selectButton = nullptr;
    CvUIBtn* yesButton = nullptr;
    CvUIBtn* noButton = nullptr;
    UIGrid* m_fileButtonGrid = nullptr;
    RevazErevav::Animator* titleAnimator = nullptr;
    RevazErevav::AudioClip* m_menuSelectSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
    CvUITxt* m_confirmWindowLabel = nullptr;
};

class FileSelectPresenter : public PresenterTypes<MBGenericViewComponentPresenter, IFileSelectModel, FileSelectView>
{
    SCRIPT_CLASS(FileSelectPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "FileSelectPresenter")
public:
    static constexpr const char* _fileSubMenuAnimatorKey = "selected";
    static constexpr const char* _confirmAnimatorKey = "confirm";
    static constexpr const char* _copyAnimatorKey = "copy";
    static constexpr const char* _loadThisSaveLocalKey = "UILabelLoadSaveHeader";
    static constexpr const char* _startNewGameLocalKey = "UILabelStartNewGameHeader";
    static constexpr const char* _deleteFileLocalKey = "UILabelDeleteFileHeader";
    static constexpr const char* _overwriteLocalKey = "UILabelOverrideSave";
    static constexpr const char* _startOverDamagedLocalKey = "UILabelStartOverDamagedHeader";
    static constexpr int32_t kSlotCount = 3;

    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void Update();
    void GoBack();
    void GoBackIfConfirmNotVisible();
    void GoToOptions();
    void HandleFileSelectedClick();
    void HandleFileCopyClick();
    void HandleFileDeleteClick();
    void HandleYesClick();
    void HandleNoClick() { GoAgain(); }
    void HandleFileClicked(FileButton* button);
    // The game start: a coroutine (an engine enumerator).
    ScriptObject* LoadGame(int32_t fileIndex);
    void GoAgain();
    void AskWhereToCopy(int32_t indexBehindScrim);

    bool get_loadingNextLevel() const { return loadingNextLevel; }
    int32_t get_selectedFileIndex() const { return selectedFileIndex; }
    bool get_subMenuVisible();
    void set_subMenuVisible(bool value);
    bool get_confirmVisible();
    void set_confirmVisible(bool value);
    // The slot's place among the three, or -1.
    int32_t IndexOf(FileButton* button);

    TitleScenePresenter* m_scenePresenter = nullptr;
    UISprite* m_scrim = nullptr;
    RevazErevav::AudioClip* m_startSfx = nullptr;
    RevazErevav::Collider* m_settingsButtonCollider = nullptr;
    CvUIBtn* m_backButton = nullptr;
    FileAction currentAction = FileAction::none;
    int32_t m_copyDestinationIndex = 0;
    ScriptArrayOf<FileButton*>* m_fileButtons = nullptr;
    bool m_readyForInput = false;
    bool loadingNextLevel = false;
    int32_t selectedFileIndex = 0;
    // The player answered Yes to starting an unreadable slot over: the game start lets the save
    // service save over it.
    bool m_startOverDamaged = false;

private:
    void InstantiateSavedGameButtons();
    void SetUpButtonKeys();
    void SetUpButtonKeys(int32_t unselectableIndex);
    void LinkHeaderButtons(CvUIButtonKeys* const (&keys)[kSlotCount]);
    static CvUIButtonKeys* HeaderKeys(RevazErevav::Component* control);
    void RemoveHighlightOverrides();
    void DisplayFileInfo(FileButton* button, int32_t index);
    void AskForNewGameConfirmation();
    void AskToStartOverDamaged(int32_t index);
    void BackToStartScreen();
    void SubscribeButtons(bool add);
    void SetWindowText(const char* key);
    bool Flag(const char* name);
    void SetFlag(const char* name, bool value);
    void SetBackButton(bool colliderEnabled, int32_t sortingOrder);
};

class FileConfirmView : public MBView
{
    SCRIPT_CLASS(FileConfirmView, MBView, kGameAssemblyName, "Corvane.Speck", "FileConfirmView")
public:
    CvUIBtn* m_confirmButton = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
};

class FileConfirmPresenter
    : public PresenterTypes<MBGenericViewComponentPresenter, IFileConfirmModel, FileConfirmView>
{
    SCRIPT_CLASS(FileConfirmPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "FileConfirmPresenter")
public:
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void Update();
    void Cancel();
    void HandleConfirmClicked();

    bool m_active = false;
};
}
SCRIPT_ENUM(Corvane::Speck::FileAction, kGameAssemblyName, "Corvane.Speck", "FileAction");
