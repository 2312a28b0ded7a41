/*
 * Drives the save slot screen of the title scene, where the player loads, copies, deletes or
 * starts a game. Button callbacks and polled input lead to handlers that set currentAction, and
 * the answer to the confirm window or a step back is then judged by that value. Which panel is
 * open lives in the title animator's flags, not in this class. GoAgain is the common way back to
 * the resting state, undoing what the copy and confirm steps changed in links, colliders and
 * sorting. The slot buttons must exist before their keys are linked or their clicks subscribed. A
 * chosen game starts in a coroutine that outlives the click.
 */
#include "Game/FrontEnd/FileSelectPresenter.h"

#include <string>

#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Game/FrontEnd/FileSelectSupport.h"
#include "Game/FrontEnd/TitleScenePresenter.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/WorldTypeHelper.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Tolerates an owner that is not alive and one without a collider, so callers can pass optional
// controls and array entries unchecked.
void SetColliderEnabled(SE::Component* owner, bool enabled)
{
    if (!Framework::IsAlive(owner))
        return;
    if (auto* collider = ScriptCastTo<SE::Collider>(owner->get_collider()); Framework::IsAlive(collider))
        collider->set_enabled(enabled);
}

// The cast is unchecked: these callbacks may only be made with a FileSelectPresenter as target, as
// SubscribeButtons, DoBind and DoUnbind do by passing this.
FileSelectPresenter* FilesOf(const CvCallback& callback)
{
    return static_cast<FileSelectPresenter*>(callback.target);
}

void CallSelected(const CvCallback& c, ScriptObject*, ScriptObject*) { FilesOf(c)->HandleFileSelectedClick(); }
void CallCopy(const CvCallback& c, ScriptObject*, ScriptObject*) { FilesOf(c)->HandleFileCopyClick(); }
void CallDelete(const CvCallback& c, ScriptObject*, ScriptObject*) { FilesOf(c)->HandleFileDeleteClick(); }
void CallNo(const CvCallback& c, ScriptObject*, ScriptObject*) { FilesOf(c)->HandleNoClick(); }
void CallYes(const CvCallback& c, ScriptObject*, ScriptObject*) { FilesOf(c)->HandleYesClick(); }
void CallFileClicked(const CvCallback& c, FileButton* button) { FilesOf(c)->HandleFileClicked(button); }

// The name of a slot's file, as the player may find it on disk.
ScriptString* SlotFileName(int32_t index)
{
    // Uses the zero-based index, while the slot's label shows index + 1: the slot labelled 1 has
    // the file save0.txt.
    return Framework::Text("save" + std::to_string(index) + ".txt");
}

void SelectEntry(SE::Component* component)
{
    if (component != nullptr)
        CvUIButtonKeys::Select(component);
}

// The game start, a step a frame: three flags come down an eighth of a second apart, then the scrim
// rises to black in half a second and the place changes.
bool LoadGameStep(FrameworkRoutine& routine)
{
    auto& self = *static_cast<FileSelectPresenter*>(routine.self);
    TitleScenePresenter* title = Framework::Required(self.m_scenePresenter);
    // Each Yield names the state to enter next and what to wait for before that. States 0 to 2
    // each hide one panel, 3 hides the last one and falls into the fade at once, and the fade
    // yields 4, which has no case of its own and so comes back to default every frame until the
    // scrim is opaque.
    switch (routine.state)
    {
    case 0:
        self.set_confirmVisible(false);
        return routine.Yield(1, ScriptNew<SE::WaitForSeconds>(0.125f));
    case 1:
        self.set_subMenuVisible(false);
        return routine.Yield(2, ScriptNew<SE::WaitForSeconds>(0.125f));
    case 2:
        title->set_filesVisible(false);
        return routine.Yield(3, ScriptNew<SE::WaitForSeconds>(0.125f));
    case 3:
        title->set_friendsVisible(false);
        [[fallthrough]];
    default:
        // A menu without its scrim still starts the game, only without the fade.
        if (UISprite* scrim = self.m_scrim; !Framework::IsAlive(scrim))
            Framework::LogWarning("FileSelectPresenter has no scrim to fade; the game starts without it.");
        else if (scrim->get_alpha() < 1.0f)
        {
            // Scaled by frame time, so the fade lasts as long at any frame rate: at 60 frames a
            // second each pass adds about 0.033, which makes some 30 passes from 0 to 1.
            scrim->set_alpha(scrim->get_alpha() + SE::Time::get_deltaTime() * 2.0f);
            return routine.Yield(4, ScriptNew<SE::WaitForEndOfFrame>());
        }
        GoToChosenGame();
        return false;
    }
}
}

bool FileSelectPresenter::Flag(const char* name)
{
    // The animator is the only record of these flags, so the getters built on this read what was
    // last set there, whoever set it. Both the view and its animator are required.
    return Framework::Required(Framework::Required(TypedView())->titleAnimator)->GetBool(Framework::Text(name));
}

void FileSelectPresenter::SetFlag(const char* name, bool value)
{
    Framework::Required(Framework::Required(TypedView())->titleAnimator)->SetBool(Framework::Text(name), value);
}

bool FileSelectPresenter::get_subMenuVisible()
{
    return Flag(_fileSubMenuAnimatorKey);
}

void FileSelectPresenter::set_subMenuVisible(bool value)
{
    // Writes only on a change, so callers may hide the sub menu without asking first whether it is
    // open.
    if (Flag(_fileSubMenuAnimatorKey) != value)
        SetFlag(_fileSubMenuAnimatorKey, value);
}

bool FileSelectPresenter::get_confirmVisible()
{
    return Flag(_confirmAnimatorKey);
}

void FileSelectPresenter::set_confirmVisible(bool value)
{
    // When the flag already has the value, nothing below runs and no collider is touched. Callers
    // that need the colliders in a known state, such as GoAgain, must set them on their own.
    if (Flag(_confirmAnimatorKey) == value)
        return;
    SetFlag(_confirmAnimatorKey, value);
    FileSelectView* view = TypedView();
    // While the window is open, the controls behind it take no pointer clicks; closing it turns
    // all of them on again, even those that were off before. GoBack relies on AskWhereToCopy to
    // switch the copy source and the options control off again afterwards.
    for (CvUIBtn* button : {view->selectButton, view->copyButton, view->deleteButton, m_backButton})
        SetColliderEnabled(button, !value);
    if (Framework::IsAlive(m_settingsButtonCollider))
        m_settingsButtonCollider->set_enabled(!value);
    if (m_fileButtons != nullptr)
        for (int32_t i = 0; i < m_fileButtons->GetLength(); ++i)
            SetColliderEnabled((*m_fileButtons)[i], !value);
    // Back drops to sorting order 0 whether the window opens or closes, which also undoes the 5
    // that AskWhereToCopy gives it.
    SetBackButton(!value, 0);
}

void FileSelectPresenter::SetBackButton(bool colliderEnabled, int32_t sortingOrder)
{
    if (!Framework::IsAlive(m_backButton))
        return;
    SetColliderEnabled(m_backButton, colliderEnabled);
    if (UIPanel* panel = m_backButton->GetComponent<UIPanel>(); Framework::IsAlive(panel))
        panel->set_sortingOrder(sortingOrder);
}

void FileSelectPresenter::SetWindowText(const char* key)
{
    TypedView()->set_confirmWindowText(Localization::Get(Framework::Text(key)));
}

int32_t FileSelectPresenter::IndexOf(FileButton* button)
{
    // Compares identity, not content. The result is -1 when the buttons were never made or the
    // button is not in the array, so callers must test it before using it as an index.
    if (m_fileButtons != nullptr)
        for (int32_t i = 0; i < m_fileButtons->GetLength(); ++i)
            if ((*m_fileButtons)[i] == button)
                return i;
    return -1;
}

void FileSelectPresenter::SubscribeButtons(bool add)
{
    // One body serves both directions, so the list of buttons and handlers cannot differ between
    // subscribing and unsubscribing. A button added here is covered by DoBind and DoUnbind alike.
    FileSelectView* view = Framework::Required(TypedView());
    SubscribeGotClicked(view->selectButton, CvCallback::Make(&CallSelected, this), add);
    SubscribeGotClicked(view->copyButton, CvCallback::Make(&CallCopy, this), add);
    SubscribeGotClicked(view->deleteButton, CvCallback::Make(&CallDelete, this), add);
    SubscribeGotClicked(view->noButton, CvCallback::Make(&CallNo, this), add);
    SubscribeGotClicked(view->yesButton, CvCallback::Make(&CallYes, this), add);
}

void FileSelectPresenter::DoBind()
{
    MBGenericViewComponentPresenter::DoBind();
    SubscribeButtons(true);
    // Must come before the two steps below: linking the keys requires a button in every slot, and
    // the click callbacks are added to the buttons made here.
    InstantiateSavedGameButtons();
    SetUpButtonKeys();
    if (m_fileButtons != nullptr)
        for (int32_t i = 0; i < m_fileButtons->GetLength(); ++i)
            if (FileButton* button = (*m_fileButtons)[i]; button != nullptr)
                button->Clicked.push_back(CvCallback::Make(&CallFileClicked, this));
}

void FileSelectPresenter::DoUnbind()
{
    MBGenericViewComponentPresenter::DoUnbind();
    SubscribeButtons(false);
    if (m_fileButtons != nullptr)
        for (int32_t i = 0; i < m_fileButtons->GetLength(); ++i)
            if (FileButton* button = (*m_fileButtons)[i]; button != nullptr)
                RemoveLastSame(button->Clicked, CvCallback::Make(&CallFileClicked, this));
}

void FileSelectPresenter::Go()
{
    // Update sets this again one frame after the files are visible, and until then GoBack and
    // GoToOptions do nothing.
    m_readyForInput = false;
    InstantiateSavedGameButtons();
    GoAgain();
    MBGenericViewComponentPresenter::Go();
}

void FileSelectPresenter::InstantiateSavedGameButtons()
{
    // Reset before the prefab check, so the first slot is chosen even when no buttons can be made.
    // Code that still needs the old index must read it before this runs.
    selectedFileIndex = 0;
    FileSelectView* view = Framework::Required(TypedView());
    // Without a prefab m_fileButtons can stay null, which is why many loops in this class test it
    // first.
    if (view->get_fileButtonPrefab() == nullptr)
        return;
    if (m_fileButtons == nullptr)
        m_fileButtons = ScriptNewArray<FileButton*>(SaveService::kSlotCount);
    SE::Transform* grid = Framework::Required(view->m_fileButtonGrid)->get_transform();
    for (int32_t i = 0; i < SaveService::kSlotCount; ++i)
    {
        FileButton*& button = (*m_fileButtons)[i];
        // Buttons from an earlier call are kept and only laid out again, so this can run from both
        // DoBind and Go without making a second set.
        if (button == nullptr)
            button = FrameworkViewAs<FileButton>(SE::Object::Instantiate(view->get_fileButtonPrefab()));
        std::string name = Framework::Utf8(button->get_name());
        // The 7 is the length of "(Clone)", the mark the engine puts on instantiated objects. A
        // name such as "Slot(Clone)" becomes "Slot1" for index 1; on a later call the mark is gone
        // and the name stays as it is.
        if (const size_t clone = name.find("(Clone)"); clone != std::string::npos)
            name.replace(clone, 7, std::to_string(i));
        button->set_name(Framework::Text(name));
        SE::Transform* transform = button->get_transform();
        transform->SetParent(grid);
        // Scale and position are relative to the parent, so they are set after SetParent; the grid
        // then places the buttons from there.
        transform->set_localScale(SE::Vector3::get_one());
        transform->set_localPosition(SE::Vector3::get_zero());
        if (CvUIButtonKeys* keys = button->get_buttonKeys(); keys != nullptr)
            keys->set_highlightOverride(false);
    }
    view->m_fileButtonGrid->Reposition();
    view->m_fileButtonGrid->set_repositionNow(true);
}

void FileSelectPresenter::SetUpButtonKeys()
{
    if (m_fileButtons == nullptr)
        return;
    CvUIButtonKeys* keys[SaveService::kSlotCount] = {};
    for (int32_t i = 0; i < SaveService::kSlotCount; ++i)
        keys[i] = Framework::Required(Framework::Required((*m_fileButtons)[i])->get_buttonKeys());
    // The links are written out for indexes 0, 1 and 2, so kSlotCount must be at least 3, and a
    // further slot would need its own left and right links here. They also restore what the
    // overload for copying changed.
    keys[0]->m_startsSelected = true;
    keys[0]->set_selectOnRight(keys[1]);
    keys[1]->set_selectOnRight(keys[2]);
    keys[1]->set_selectOnLeft(keys[0]);
    keys[2]->set_selectOnLeft(keys[1]);
    LinkHeaderButtons(keys);
    // Puts the selection on the first slot. A caller that wants another one, as GoAgain does, has
    // to select it after this call.
    CvUIButtonKeys::set_selectedObject(keys[0]);
}

CvUIButtonKeys* FileSelectPresenter::HeaderKeys(SE::Component* control)
{
    if (!Framework::IsAlive(control))
        return nullptr;
    CvUIButtonKeys* keys = control->GetComponent<CvUIButtonKeys>();
    return Framework::IsAlive(keys) ? keys : nullptr;
}

// The header's back and options controls sit above the slots: up from a slot reaches the one above
// it (back over the first slot, options over the others), down comes back to the slot under it,
// and left and right cross the header, so the keys and a pad reach every control a pointer does.
void FileSelectPresenter::LinkHeaderButtons(CvUIButtonKeys* const (&keys)[SaveService::kSlotCount])
{
    CvUIButtonKeys* back = HeaderKeys(m_backButton);
    CvUIButtonKeys* options = HeaderKeys(m_settingsButtonCollider);
    // If only one of the two controls has keys, it stands in for the other, so up from any slot
    // still leads somewhere. With neither, the slots get no link upwards.
    if (back == nullptr)
        back = options;
    if (options == nullptr)
        options = back;
    if (back == nullptr)
        return;
    keys[0]->set_selectOnUp(back);
    for (int32_t i = 1; i < SaveService::kSlotCount; ++i)
        keys[i]->set_selectOnUp(options);
    back->set_selectOnDown(keys[0]);
    options->set_selectOnDown(keys[SaveService::kSlotCount - 1]);
    // Skipped when one control plays both parts, since it would otherwise link to itself.
    if (back != options)
    {
        back->m_selectOnRight = options;
        options->m_selectOnLeft = back;
    }
}

void FileSelectPresenter::SetUpButtonKeys(int32_t unselectableIndex)
{
    // Leaves the copy source out and chains the rest in slot order. With source 1 the entries are
    // slots 0 and 2: right from 0 goes to 2, left from 2 goes to 0, and the outer ends lead
    // nowhere. The plain SetUpButtonKeys puts the full chain back.
    ScriptVector<CvUIButtonKeys*> entries;
    for (int32_t i = 0; i < SaveService::kSlotCount; ++i)
        if (i != unselectableIndex)
            entries.push_back(Framework::Required((*m_fileButtons)[i])->get_buttonKeys());
    for (size_t k = 0; k < entries.size(); ++k)
    {
        entries[k]->set_selectOnLeft(k > 0 ? entries[k - 1] : nullptr);
        entries[k]->set_selectOnRight(k + 1 < entries.size() ? entries[k + 1] : nullptr);
        entries[k]->m_selectOnDown = nullptr;
    }
    // While a destination is chosen the options control is off and back stays above the scrim:
    // up from any destination reaches back, and back comes down to the first destination.
    CvUIButtonKeys* back = HeaderKeys(m_backButton);
    for (CvUIButtonKeys* entry : entries)
        entry->set_selectOnUp(back);
    if (back != nullptr)
    {
        back->set_selectOnDown(entries.empty() ? nullptr : entries.front());
        back->m_selectOnRight = nullptr;
    }
}

void FileSelectPresenter::RemoveHighlightOverrides()
{
    if (m_fileButtons != nullptr)
        for (int32_t i = 0; i < m_fileButtons->GetLength(); ++i)
            if (FileButton* button = (*m_fileButtons)[i]; button != nullptr && button->get_buttonKeys() != nullptr)
                button->get_buttonKeys()->set_highlightOverride(false);
}

void FileSelectPresenter::DisplayFileInfo(FileButton* button, int32_t index)
{
    const SaveFileSummary summary = SaveService::GetSaveFileSummary(index);
    // The hearts the hero has once the slot is loaded: his saved form's, as the level counts them.
    FileSelectView* view = TypedView();
    const int32_t hearts = TobbinStats::MaxHealthOf(view != nullptr ? view->m_tobbinLevelsJson : nullptr, summary.form,
                                                    summary.heartPieces);
    // Damaged is tested before empty, so a slot flagged as both shows as damaged.
    // HandleFileClicked tests in the same order, which keeps what a click does in line with what
    // the slot shows.
    if (summary.damaged)
        button->DisplayDamaged(index + 1, SlotFileName(index));
    else if (summary.empty)
        button->DisplayEmpty(index + 1);
    else if (LevelData* place = PlaceOf(summary))
    {
        button->DisplayInfo(index + 1, place->get_name(), summary.villagersSaved, hearts, summary.pixels,
                            WorldTypeHelper::GetWorldNumber(place->get_world()), place->get_level());
        // Comes after DisplayInfo, which has just been given a level number that a town should not
        // show.
        if (place->get_isTown())
            button->HideLevel();
    }
    else
        button->DisplayInfo(index + 1, summary.zoneName, summary.villagersSaved, hearts, summary.pixels,
                            summary.zone, summary.level);
}

// A slot says where it stands as the world map says it: the level its file is current in, by the
// name the map shows (the world's name and the furthest level's numbers would read "Town 0-1" on a
// slot standing on Bramble Wood). A file naming no level the game knows keeps the furthest level.
LevelData* FileSelectPresenter::PlaceOf(const SaveFileSummary& summary)
{
    GameDataService* data = GameDataService::Find();
    LevelDatabase* levels = data != nullptr ? data->get_levelDatabase() : nullptr;
    // Null means that the place is unknown, and DisplayFileInfo then falls back to the zone and
    // level in the summary itself.
    if (levels == nullptr || ScriptRuntime::StringIsNullOrEmpty(summary.currentLevelId))
        return nullptr;
    return levels->GetLevelData(summary.currentLevelId);
}

void FileSelectPresenter::GoAgain()
{
    FileSelectView* view = Framework::Required(TypedView());
    PlaySound(view->m_menuBackSfx);
    // Relinking comes first because it selects slot 0; the selection is then moved to
    // selectedFileIndex below, so the player returns to the slot last worked on.
    SetUpButtonKeys();
    RemoveHighlightOverrides();
    if (m_fileButtons != nullptr)
    {
        CvUIButtonKeys::set_selectedObject((*m_fileButtons)[selectedFileIndex]->get_buttonKeys());
        for (int32_t i = 0; i < m_fileButtons->GetLength(); ++i)
        {
            DisplayFileInfo((*m_fileButtons)[i], i);
            // Set here as well as in set_confirmVisible, because that setter does nothing when the
            // window is already closed. Leaving the copy step is such a case: the source's
            // collider is off though no window was open. The options control and the back button
            // are restored below for the same reason.
            SetColliderEnabled((*m_fileButtons)[i], true);
        }
    }
    set_subMenuVisible(false);
    set_confirmVisible(false);
    SetFlag(_copyAnimatorKey, false);
    TitleScenePresenter* title = Framework::Required(m_scenePresenter);
    title->set_startScreenVisible(false);
    title->set_friendsVisible(false);
    currentAction = FileAction::none;
    if (Framework::IsAlive(m_settingsButtonCollider))
        m_settingsButtonCollider->set_enabled(true);
    SetBackButton(true, 0);
}

void FileSelectPresenter::Update()
{
    TitleScenePresenter* title = Framework::Required(m_scenePresenter);
    if (!title->get_filesVisible())
        return;
    // Lets one frame pass after the files appear, so the button press that opened the screen is
    // not read again here as Cancel or Option.
    if (!m_readyForInput)
    {
        m_readyForInput = true;
        return;
    }
    if (get_Model() == nullptr)
    {
        Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) + " Cannot find a FileSelectPresenter model.");
        return;
    }
    if (ButtonInput::GetButtonDown(ButtonCode::Cancel))
    {
        GoBack();
        return;
    }
    if (!title->get_optionsVisible() && ButtonInput::GetButtonDown(ButtonCode::Option))
        GoToOptions();
}

void FileSelectPresenter::HandleFileClicked(FileButton* button)
{
    // Once a game is starting, the slots no longer react, so the choice cannot change during the
    // fade.
    if (loadingNextLevel)
        return;
    const int32_t index = IndexOf(button);
    // A click from a button that is not one of the slots names no slot.
    if (index < 0)
        return;
    FileSelectView* view = Framework::Required(TypedView());
    RemoveHighlightOverrides();
    if (CvUIButtonKeys* keys = button->get_buttonKeys(); keys != nullptr)
        keys->set_highlightOverride(true);
    // In the copy step a click names the destination. selectedFileIndex keeps pointing at the
    // source and the destination goes into m_copyDestinationIndex, so both are there when Yes is
    // clicked later.
    if (currentAction == FileAction::copy)
    {
        PlaySound(view->m_menuSelectSfx);
        m_copyDestinationIndex = index;
        // A damaged destination is asked for like a used one: the copy takes its place.
        if (button->get_isEmpty() && !button->get_isDamaged())
        {
            TypedModel()->Copy(selectedFileIndex, m_copyDestinationIndex);
            GoWith(get_Model());
            currentAction = FileAction::none;
        }
        else
        {
            currentAction = FileAction::CopyConfirm;
            set_confirmVisible(true);
            SetWindowText(_overwriteLocalKey);
            SelectEntry(view->noButton);
        }
        return;
    }
    currentAction = FileAction::none;
    // Cleared on every ordinary slot click, so consent to give up a damaged file never carries
    // over to another slot. Only AskToStartOverDamaged sets it again.
    m_startOverDamaged = false;
    // Clicking the chosen slot again while its sub menu is open changes nothing and makes no
    // sound.
    if (!(index == selectedFileIndex && get_subMenuVisible()))
    {
        selectedFileIndex = index;
        PlaySound(view->m_menuSelectSfx);
    }
    if (button->get_isDamaged())
    {
        AskToStartOverDamaged(index);
    }
    else if (button->get_isEmpty())
    {
        AskForNewGameConfirmation();
    }
    else
    {
        set_subMenuVisible(true);
        SelectEntry(view->selectButton);
    }
}

void FileSelectPresenter::HandleFileSelectedClick()
{
    FileSelectView* view = Framework::Required(TypedView());
    PlaySound(view->m_menuSelectSfx);
    SetWindowText(_loadThisSaveLocalKey);
    set_confirmVisible(true);
    SelectEntry(view->yesButton);
    // Yes reads this value to know what was asked. Loading a used slot, starting a new game and
    // starting over a damaged file all use select and differ only in m_startOverDamaged.
    currentAction = FileAction::select;
}

void FileSelectPresenter::AskForNewGameConfirmation()
{
    SetWindowText(_startNewGameLocalKey);
    set_confirmVisible(true);
    set_subMenuVisible(false);
    SelectEntry(TypedView()->yesButton);
    currentAction = FileAction::select;
    m_startOverDamaged = false;
}

// Like a new game, but the window names the file it would give up, and No is the choice on offer.
void FileSelectPresenter::AskToStartOverDamaged(int32_t index)
{
    FileSelectView* view = TypedView();
    view->set_confirmWindowText(
        Framework::Text(Framework::Utf8(SlotFileName(index)) + " " +
                        Framework::Utf8(Localization::Get(Framework::Text(_startOverDamagedLocalKey)))));
    set_confirmVisible(true);
    set_subMenuVisible(false);
    SelectEntry(view->noButton);
    currentAction = FileAction::select;
    m_startOverDamaged = true;
}

void FileSelectPresenter::HandleFileDeleteClick()
{
    FileSelectView* view = Framework::Required(TypedView());
    PlaySound(view->m_menuSelectSfx);
    currentAction = FileAction::delete_;
    set_confirmVisible(true);
    SetWindowText(_deleteFileLocalKey);
    // No is preselected, as in the overwrite question, so pressing Ok twice by mistake does not
    // destroy a file.
    SelectEntry(view->noButton);
}

void FileSelectPresenter::HandleFileCopyClick()
{
    PlaySound(Framework::Required(TypedView())->m_menuSelectSfx);
    currentAction = FileAction::copy;
    // Stays set through the choice of a destination and the overwrite question; GoAgain clears it.
    SetFlag(_copyAnimatorKey, true);
    AskWhereToCopy(selectedFileIndex);
}

void FileSelectPresenter::HandleYesClick()
{
    PlaySound(Framework::Required(TypedView())->m_menuSelectSfx);
    CvUIButtonKeys::ClearSelection();
    switch (currentAction)
    {
    case FileAction::select:
        // LoadGame runs to its end before StartCoroutine is called, so the music has stopped and
        // the save is loaded before the first panel closes.
        StartCoroutine(LoadGame(selectedFileIndex));
        break;
    case FileAction::CopyConfirm:
        TypedModel()->Copy(selectedFileIndex, m_copyDestinationIndex);
        GoWith(get_Model());
        currentAction = FileAction::none;
        // Selected last, so the keys end up on the slot that has just been written.
        CvUIButtonKeys::Select((*m_fileButtons)[m_copyDestinationIndex]);
        break;
    case FileAction::delete_:
        TypedModel()->Delete(selectedFileIndex);
        // Redraws every slot from its summary, so the deleted one shows its new state, and sets
        // currentAction back to none.
        GoAgain();
        break;
    default:
        break;
    }
}

void FileSelectPresenter::AskWhereToCopy(int32_t indexBehindScrim)
{
    currentAction = FileAction::copy;
    RemoveHighlightOverrides();
    Framework::LogInfo(Framework::RealTimeStamp() + " Asking the player where to copy index " + std::to_string(indexBehindScrim) +
                       "to.");
    bool selected = false;
    for (int32_t i = 0; i < SaveService::kSlotCount; ++i)
    {
        FileButton* button = (*m_fileButtons)[i];
        const bool source = i == indexBehindScrim;
        // The source stays at order 0, behind the scrim, and the destinations are lifted to 2. The
        // back button gets 5 below, so it remains in reach.
        button->set_sortingOrder(source ? 0 : 2);
        SetColliderEnabled(button, !source);
        // Only the destination the keys stand on is lit, as everywhere in this menu, so the player
        // sees which slot Ok copies to; the keys move the light between the destinations.
        if (CvUIButtonKeys* keys = button->get_buttonKeys(); keys != nullptr)
            keys->set_highlighted(false);
        // The first slot that is not the source gets the selection: slot 1 when copying from 0,
        // otherwise slot 0. This comes after the slot's highlight was cleared, so the light that
        // goes with the selection is not switched off again.
        if (!source && !selected)
        {
            CvUIButtonKeys::Select(button);
            selected = true;
        }
    }
    SetUpButtonKeys(indexBehindScrim);
    if (Framework::IsAlive(m_settingsButtonCollider))
        m_settingsButtonCollider->set_enabled(false);
    if (Framework::IsAlive(m_backButton))
        if (UIPanel* panel = m_backButton->GetComponent<UIPanel>(); Framework::IsAlive(panel))
            panel->set_sortingOrder(5);
}

void FileSelectPresenter::GoBack()
{
    // The same conditions that Update checks are repeated here because GoBack is also exposed as a
    // script method and can be called without going through Update.
    if (!Framework::Required(m_scenePresenter)->get_filesVisible() || !m_readyForInput || get_Model() == nullptr)
        return;
    if (get_subMenuVisible() || get_confirmVisible())
    {
        // Backing out of the overwrite question goes one step back, to choosing a destination, not
        // to the resting state. Closing the window first matters: it turns all colliders on and
        // lowers the back button, and AskWhereToCopy then sets up the copy step again. The refused
        // destination is selected last, over the default one.
        if (currentAction == FileAction::CopyConfirm)
        {
            RemoveHighlightOverrides();
            set_confirmVisible(false);
            AskWhereToCopy(selectedFileIndex);
            CvUIButtonKeys::Select((*m_fileButtons)[m_copyDestinationIndex]);
        }
        else
        {
            GoAgain();
        }
        return;
    }
    switch (currentAction)
    {
    case FileAction::copy:
        GoAgain();
        break;
    case FileAction::delete_:
        Framework::LogInfo(std::string("confirmVisible: ") + (get_confirmVisible() ? "True" : "False"));
        currentAction = FileAction::none;
        CvUIButtonKeys::ClearSelection();
        GoAgain();
        break;
    // Nothing is open or pending here, so back leaves the slot screen.
    default:
        BackToStartScreen();
        break;
    }
}

void FileSelectPresenter::GoBackIfConfirmNotVisible()
{
    if (!get_confirmVisible())
        GoBack();
}

void FileSelectPresenter::BackToStartScreen()
{
    PlaySound(Framework::Required(TypedView())->m_menuBackSfx);
    CvUIButtonKeys::ClearSelection();
    TypedModel()->CloseFileSelect();
    Framework::Required(m_scenePresenter)->set_startScreenVisible(true);
}

void FileSelectPresenter::GoToOptions()
{
    TitleScenePresenter* title = Framework::Required(m_scenePresenter);
    // Options cannot be opened over a confirm window, so a pending question has to be answered or
    // left first.
    if (get_confirmVisible() || !title->get_filesVisible() || !m_readyForInput || get_Model() == nullptr ||
        title->get_optionsVisible())
        return;
    CvUIButtonKeys::ClearSelection();
    // With the files hidden, Update returns early, so this screen does not react to input while
    // the options are open.
    title->set_filesVisible(false);
    set_subMenuVisible(false);
    set_confirmVisible(false);
    TypedModel()->SelectOption();
}

ScriptObject* FileSelectPresenter::LoadGame(int32_t fileIndex)
{
    // The routine's first step runs when it is started, as a coroutine's body does.
    loadingNextLevel = true;
    if (ServiceLocator::get_Get() != nullptr)
        if (auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>(); music != nullptr)
            music->Stop();
    PlaySound(m_startSfx);
    if (SaveService* save = SaveService::Find())
    {
        save->Load(fileIndex);
        // Must follow Load, which makes the slot the current one. It runs only after the player
        // answered Yes to the question that names the damaged file.
        if (m_startOverDamaged)
            save->AcceptUnreadableSlot();
    }
    // Hands back the routine for the panels and the fade; StartCoroutine has to be given it for
    // the game to start.
    return FrameworkRoutine::Make(&LoadGameStep, this);
}
}

SCRIPT_MEMBERS(Corvane::Speck::FileSelectPresenter)
{
    SCRIPT_FIELD(m_scenePresenter);
    SCRIPT_FIELD(m_scrim);
    SCRIPT_FIELD(m_startSfx);
    SCRIPT_FIELD(m_settingsButtonCollider);
    SCRIPT_FIELD(m_backButton);
    // From here on the fields are run-time state and are not stored; the five above are references
    // that are set up with the scene.
    SCRIPT_FIELD(m_copyDestinationIndex).NotSerialized();
    SCRIPT_FIELD(m_readyForInput).NotSerialized();
    SCRIPT_FIELD(loadingNextLevel).NotSerialized();
    SCRIPT_FIELD(selectedFileIndex).NotSerialized();
    SCRIPT_FIELD(m_startOverDamaged).Private().NotSerialized();
    // Registered by name so that the engine can call Update each frame and controls in the scene
    // can call the others.
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GoBack);
    SCRIPT_METHOD(GoBackIfConfirmNotVisible);
    SCRIPT_METHOD(GoToOptions);
}
