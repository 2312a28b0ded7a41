// The title's file menu over the three save slots: a used slot opens a sub-menu to load, copy or
// delete it, an empty slot asks at once to start a new game there, and each action is confirmed in
// a window. A game start loads the slot into the save service, fades the scrim to black and goes to
// the cinema (a new game) or the world map. The menu's own flags ("selected", "confirm", "copy")
// are bools of the view's animator; the title's panel flags are the title presenter's.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Game/FrontEnd/FileButton.h"
#include "Game/FrontEnd/FileSelectView.h"
#include "Game/FrontEnd/TitleSceneFaces.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Progress/SaveService.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class LevelData;
class TitleScenePresenter;

enum class FileAction : int32_t
{
    none = 0,
    select = 1,
    delete_ = 2,
    copy = 3,
    CopyConfirm = 4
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
    void LinkHeaderButtons(CvUIButtonKeys* const (&keys)[SaveService::kSlotCount]);
    static CvUIButtonKeys* HeaderKeys(RevazErevav::Component* control);
    void RemoveHighlightOverrides();
    void DisplayFileInfo(FileButton* button, int32_t index);
    // The level a slot's file stands on, from the game's level table; none when the file names
    // none or one the table lacks.
    static LevelData* PlaceOf(const SaveFileSummary& summary);
    void AskForNewGameConfirmation();
    void AskToStartOverDamaged(int32_t index);
    void BackToStartScreen();
    void SubscribeButtons(bool add);
    void SetWindowText(const char* key);
    bool Flag(const char* name);
    void SetFlag(const char* name, bool value);
    void SetBackButton(bool colliderEnabled, int32_t sortingOrder);
};
}

SCRIPT_ENUM(Corvane::Speck::FileAction, kGameAssemblyName, "Corvane.Speck", "FileAction");
