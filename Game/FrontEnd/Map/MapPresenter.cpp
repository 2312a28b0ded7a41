/*
 * Runs the world map from opening to level start. Go prepares the icons, the current location, the
 * avatar, the camera, the roads and the HUD in an order where later steps use what earlier ones
 * stored. From then on Update polls the keys, a move changes the current location at once and
 * starts the avatar, and the arrival callback refreshes the HUD and continues a queued journey.
 * The flag inputActive, together with whether the avatar is walking, gates the player's moves,
 * level choice and options. LoadLevel ends the visit with a fade, a save and the change of place.
 */
#include "Game/FrontEnd/Map/MapPresenter.h"

#include <limits>

#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/FrontEnd/Map/MapModel.h"
#include "Game/FrontEnd/Map/MapView.h"
#include "Game/FrontEnd/Map/WorldMapDraggableCamera.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Interface/IgnoredKeyHint.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Presentation/Scrim.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/VillagerDatabase.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The two belong together: 2.0 times 0.5 is 1, the whole alpha range, so a change to one calls for
// a change to the other.
constexpr float kLevelFadeRate = 2.0f;
constexpr float kLevelFadeSeconds = 0.5f;

// Callbacks carry their target untyped, so these plain functions cast it back to the presenter
// that passed `this` to Make.
void CallTobbinArrived(const CvCallback& callback)
{
    static_cast<MapPresenter*>(callback.target)->HandleTobbinArrived();
}

void CallAnnounceMapIconClicked(const CvCallback& callback, MapIcon* icon)
{
    static_cast<MapPresenter*>(callback.target)->AnnounceMapIconClicked(icon);
}

// A routine in two steps: state 0 starts the fade and yields a wait with 1 as the next state; the
// resumed call skips that block, saves and loads, and returns false to end.
bool FadeOutAndLoadGameplayStep(FrameworkRoutine& routine)
{
    if (routine.state == 0)
    {
        auto* presenter = static_cast<MapPresenter*>(routine.self);
        Framework::Required(presenter->m_globalScrim)->SetAlpha(1.0f, kLevelFadeRate);
        return routine.Yield(1, ScriptNew<SE::WaitForSeconds>(kLevelFadeSeconds));
    }
    static_cast<MapPresenter*>(routine.self)->SaveAndLoadGameplay();
    return false;
}

// The camera child of the avatar at the avatar's x and y, at its own depth.
void AttachCameraAt(SE::Transform* camera, TobbinAvatar* avatar)
{
    const SE::Vector3 at = avatar->get_transform()->get_position();
    camera->set_parent(avatar->get_transform());
    // This sets the world position, so the parent's own offset does not matter: an avatar at (3,
    // 4, 0) and a camera at depth -10 give (3, 4, -10).
    camera->set_position(SE::Vector3(at.x, at.y, camera->get_position().z));
}
}

void MapPresenter::Awake()
{
    m_fsm = GetComponent<StateWorks::StateKit::StateKitFSM>();
}

void MapPresenter::OnEnable()
{
    MapView* view = TypedView();
    if (view == nullptr || view->get_mapIcons() == nullptr)
        return;
    for (MapIcon* icon : *view->get_mapIcons())
        if (Framework::IsAlive(icon))
            icon->add_Clicked(CvCallback::Make(&CallAnnounceMapIconClicked, this));
}

void MapPresenter::OnDisable()
{
    MapView* view = TypedView();
    // The view or single icons may be destroyed before the presenter is disabled, hence the checks
    // for life here and in the loop.
    if (!Framework::IsAlive(view) || view->get_mapIcons() == nullptr)
        return;
    for (MapIcon* icon : *view->get_mapIcons())
        if (Framework::IsAlive(icon))
            icon->remove_Clicked(CvCallback::Make(&CallAnnounceMapIconClicked, this));
}

void MapPresenter::Go()
{
    // Keys stay off while the map is being built; whether they come on is decided below by the
    // state of the roads.
    inputActive = false;
    MBGenericViewComponentPresenter::Go();
    m_saves = Framework::Required(ServiceLocator::get_Get())->GetService<SaveService>();
    // The order of these four calls matters: icons are initialised before their level ids are
    // compared, and the location must be known before the first save is considered and the avatar
    // is placed on it.
    UpdateIcons();
    FindCurrentLocation();
    SaveIfFirstTimeAtMap();
    CreateTobbinAvatar();
    SE::Transform* camera = Framework::Required(SE::Camera::get_main())->get_transform();
    camera->set_parent(tobbinAvatar->get_transform());
    // Local to the avatar, so the camera is centred on it and follows every walk from here on.
    camera->set_localPosition(SE::Vector3(0.0f, 0.0f, -10.0f));
    MapView* view = Framework::Required(TypedView());
    // When a road is still to be built, input stays off and both HUD bars stay hidden; turning
    // them on again is left to whoever runs the construction.
    contructionNeeded = Framework::Required(view->get_mapPaths())->ShowPaths(view->get_mapIcons());
    inputActive = !contructionNeeded;
    MapHud* hud = Framework::Required(m_hud);
    hud->set_topBarVisible(!contructionNeeded);
    hud->set_bottomButtonsVisible(!contructionNeeded);
    MapModel* model = Framework::Required(TypedModel());
    model->SetCurrentLevel(m_currentLocation);
    hud->Init(get_heartQuantity(), model->get_currentVaderQuantity());
    RefreshHud();
    Scrim* scrim = Framework::Required(m_globalScrim);
    // Opaque at once, then faded to clear, so the map is first seen through the fade.
    scrim->SetAlphaNow(1.0f);
    scrim->SetAlpha(0.0f, 1.0f);
    // Set last, so anyone who reads get_initialized as true finds the avatar, the location and the
    // HUD ready.
    initialized = true;
}

// Init comes first for each icon, since the villager count and the choice of prefab read the
// icon's state afterwards. An icon whose prefab is missing is left without a new picture.
void MapPresenter::UpdateIcons()
{
    MapModel* model = Framework::Required(TypedModel());
    for (MapIcon* icon : *Framework::Required(Framework::Required(TypedView())->get_mapIcons()))
    {
        icon->Init();
        icon->set_totalVillagers(VillagerDatabase::VillagersIn(icon->get_levelData(), model->get_totalVillagers()));
        if (SE::GameObject* prefab = GetIconPrefab(icon); prefab != nullptr)
            icon->SetMapIcon(ScriptCastTo<SE::GameObject>(SE::Object::Instantiate(prefab)));
    }
}

void MapPresenter::FindCurrentLocation()
{
    ScriptArrayOf<MapIcon*>* icons = Framework::Required(Framework::Required(TypedView())->get_mapIcons());
    // The first icon is the fallback, used when no level is saved or the saved id matches no icon.
    MapIcon* location = icons->GetLength() > 0 ? (*icons)[0] : nullptr;
    ScriptString* saved = Framework::Required(Framework::Required(TypedModel())->levelData)->get_currentLevelId();
    // Empty road nodes have an empty id, so comparing an empty saved id could pick one of them
    // instead of the fallback.
    if (!ScriptRuntime::StringIsNullOrEmpty(saved))
        for (MapIcon* icon : *icons)
            if (ScriptRuntime::StringEqualsOrdinal(icon->get_levelId(), saved))
            {
                location = icon;
                break;
            }
    // Going through the setter means ReachedPlayableLevel can fire here, during Go, before the
    // avatar has been created.
    set_currentLocation(Framework::Required(location));
}

// A new game's first arrival: the town stands alone, so the slot is written now.
void MapPresenter::SaveIfFirstTimeAtMap()
{
    if (!m_currentLocation->get_isLevel() || !m_currentLocation->get_isTown())
        return;
    MapIcon* next = m_currentLocation->get_nextPlayableIcon();
    // With a next level already reachable the player has been further than the town, and no save
    // is made here.
    if (next == nullptr || !next->get_isReachableByRoad())
        Framework::Required(m_saves)->Save();
}

void MapPresenter::CreateTobbinAvatar()
{
    TobbinAvatar* prefab = Framework::Required(Framework::Required(TypedView())->get_tobbinAvatarPrefab());
    tobbinAvatar = ScriptCastTo<TobbinAvatar>(
        SE::Object::Instantiate(prefab, m_currentLocation->get_transform()->get_position(), SE::Quaternion::get_identity()));
    Framework::Required(tobbinAvatar)->Init(Framework::Required(TypedModel())->get_tobbinLevel());
}

// Moves call this before the avatar sets off, so the location names the icon being walked to and
// the event comes at departure, not on arrival.
void MapPresenter::set_currentLocation(MapIcon* icon)
{
    m_currentLocation = icon;
    if (icon->get_isLevel())
        RaiseEvent(ReachedPlayableLevel, icon);
}

int32_t MapPresenter::get_heartQuantity()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    auto* inventory = locator != nullptr ? locator->GetService<InventoryService>() : nullptr;
    if (inventory == nullptr)
        return 0;
    // The saved form's hearts, counted as the level counts them (the third form has 5), so the
    // map shows what the hero has when the level starts.
    auto* saves = locator->GetService<SaveService>();
    MapView* view = TypedView();
    // Without saved hero data the first form is assumed.
    const int32_t form = saves != nullptr && saves->get_tobbinData() != nullptr ? saves->get_tobbinData()->level : 1;
    return TobbinStats::MaxHealthOf(view != nullptr ? view->get_tobbinLevelsJson() : nullptr, form,
                                    inventory->GetQuantity(Framework::Text("heartPiece")));
}

// The order of the tests decides which picture wins: an empty node comes before all level states,
// the town never shows a completion state, and a level both perfected and completed gets the
// perfected icon.
SE::GameObject* MapPresenter::GetIconPrefab(MapIcon* icon)
{
    if (icon == nullptr)
        return nullptr;
    MapView* view = TypedView();
    if (!icon->get_isLevel())
        return view->get_emptyNodePrefab();
    if (icon->get_isTown())
        return view->get_townIconPrefab();
    if (icon->get_isPerfected())
        return view->get_perfectedLevelIconPrefab();
    return icon->get_isCompleted() ? view->get_completedLevelIconPrefab() : view->get_uncompletedLevelIconPrefab();
}

bool MapPresenter::AvatarWalking() const
{
    // The avatar's enabled flag stands for walking. A missing avatar counts as not walking, so
    // callers that go on to use the avatar check it for null themselves.
    return tobbinAvatar != nullptr && tobbinAvatar->get_enabled();
}

void MapPresenter::Update()
{
    if (SE::Camera* camera = SE::Camera::get_main(); camera != nullptr)
        if (auto* drag = camera->GetComponent<WorldMapDraggableCamera>(); drag != nullptr)
        {
            // Dragging is allowed only in the idle state with the avatar standing; without a state
            // machine it stays off.
            const bool idle = m_fsm != nullptr &&
                              ScriptRuntime::StringEqualsOrdinal(m_fsm->get_ActiveStateName(),
                                                                 Framework::Text(_idleStateName));
            drag->set_enabled(idle && !AvatarWalking());
        }
    CheckMapInput();
    // The opening replays the way from the town and takes no keys: a key pressed then says why.
    if (Framework::IsAlive(m_walkHint))
        m_walkHint->set_keysIgnored(InOpening());
}

bool MapPresenter::InOpening() const
{
    if (m_fsm == nullptr)
        return false;
    ScriptString* state = m_fsm->get_ActiveStateName();
    // These must match the state names in the map's state machine exactly; a renamed state would
    // no longer count as part of the opening.
    for (const char* name : {"Init", "CheckRoad", "RoadCamera", "BuildRoad", "Walk", "TobbinCamera"})
        if (ScriptRuntime::StringEqualsOrdinal(state, Framework::Text(name)))
            return true;
    return false;
}

// Called each frame by Update and once more at the end of a walk. Ok needs a fresh press, while
// directions count as long as they are held, so a held key leads from icon to icon. Only one
// branch runs: with Up and Right both held, Up is tried.
void MapPresenter::CheckMapInput()
{
    if (tobbinAvatar == nullptr || AvatarWalking() || !inputActive)
        return;
    if (m_currentLocation != nullptr && m_currentLocation->get_isLevel() && ButtonInput::GetButtonDown(ButtonCode::Ok))
        LoadLevel(m_currentLocation->get_levelId());
    else if (ButtonInput::GetButton(ButtonCode::Up))
        MoveToIcon(SE::Vector2(0.0f, 1.0f));
    else if (ButtonInput::GetButton(ButtonCode::Down))
        MoveToIcon(SE::Vector2(0.0f, -1.0f));
    else if (ButtonInput::GetButton(ButtonCode::Right))
        MoveToIcon(SE::Vector2(1.0f, 0.0f));
    else if (ButtonInput::GetButton(ButtonCode::Left))
        MoveToIcon(SE::Vector2(-1.0f, 0.0f));
}

// The neighbour within 45 degrees of the direction, reachable by road; on equal angles the
// previous icon.
void MapPresenter::MoveToIcon(SE::Vector2 direction)
{
    if (m_currentLocation == nullptr)
        return;
    constexpr float kCone = 45.0f;
    MapIcon* candidate = nullptr;
    // The largest float stands for no previous icon.
    float previousAngle = std::numeric_limits<float>::max();
    if (MapIcon* previous = m_currentLocation->get_previousIcon(); previous != nullptr)
    {
        previousAngle = Angle(m_currentLocation, previous, direction);
        if (previousAngle < kCone && previous->get_isReachableByRoad())
            candidate = previous;
    }
    if (MapIcon* next = m_currentLocation->get_nextIcon(); next != nullptr)
    {
        const float nextAngle = Angle(m_currentLocation, next, direction);
        // With the previous icon at 30 degrees and the next at 20, the next wins; at 30 each, the
        // strict comparison keeps the previous. If the previous is at 10 but not reachable, it is
        // no candidate and a reachable next at 40 is taken.
        if (nextAngle < kCone && next->get_isReachableByRoad() && (candidate == nullptr || nextAngle < previousAngle))
            candidate = next;
    }
    if (candidate != nullptr)
    {
        set_currentLocation(candidate);
        tobbinAvatar->MoveTo(candidate->get_transform()->get_position(), CvCallback::Make(&CallTobbinArrived, this));
        Framework::Required(TypedModel())->SetCurrentLevel(candidate);
    }
    else if (direction.x != 0.0f)
        tobbinAvatar->FaceRight(direction.x > 0.0f);
}

float MapPresenter::Angle(MapIcon* from, MapIcon* to, SE::Vector2 direction)
{
    // The largest float fails every test against the 45 degree cone, so a missing icon can never
    // be chosen.
    if ((direction.x == 0.0f && direction.y == 0.0f) || from == nullptr || to == nullptr)
        return std::numeric_limits<float>::max();
    const SE::Vector3 a = from->get_transform()->get_position();
    const SE::Vector3 b = to->get_transform()->get_position();
    // Only x and y count; depth is ignored. From (1, 1) to (4, 1) the angle is 0 for right, 90 for
    // up and 180 for left.
    return SE::Vector2::Angle(direction, SE::Vector2(b.x - a.x, b.y - a.y));
}

void MapPresenter::GoToIcon(MapIcon* icon)
{
    const SE::Vector3 target = icon->get_transform()->get_position();
    // A straight vertical walk keeps the present facing, as neither side is nearer the target.
    if (target.x != tobbinAvatar->get_transform()->get_position().x)
        tobbinAvatar->FaceRight(target.x > tobbinAvatar->get_transform()->get_position().x);
    set_currentLocation(icon);
    tobbinAvatar->MoveTo(target, CvCallback::Make(&CallTobbinArrived, this));
    Framework::Required(TypedModel())->SetCurrentLevel(icon);
}

// Starts the first leg only; HandleTobbinArrived takes the rest. For the queue A, B this walks to
// A with B left over, the arrival at A starts B, and the arrival at B finds the queue empty.
void MapPresenter::TravelThrough(const MapIconQueue& queue)
{
    Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) +
                       " MapPresenter got notification that tobbin should travel through " +
                       std::to_string(queue.size()) + " nodes on the map.");
    AttachCameraAt(Framework::Required(SE::Camera::get_main())->get_transform(), tobbinAvatar);
    // Replaces whatever was left of an earlier journey. An empty queue therefore cancels the
    // remaining legs, and no new walk starts.
    m_currentTravel = queue;
    if (m_currentTravel.empty())
        return;
    MapIcon* first = m_currentTravel.front();
    m_currentTravel.erase(m_currentTravel.begin());
    GoToIcon(first);
}

void MapPresenter::HandleTobbinArrived()
{
    Corvane::Audio::AudioManager::PlayOneShot(m_nodeReachedSfx);
    // The current location was set at departure, so the HUD now shows the icon just reached.
    RefreshHud();
    if (!m_currentTravel.empty())
    {
        MapIcon* next = m_currentTravel.front();
        // Removed before the walk starts, so the next arrival sees only the icons after this one.
        m_currentTravel.erase(m_currentTravel.begin());
        GoToIcon(next);
    }
    else
        CheckMapInput();
}

// An empty road node has no level to choose: loading its empty id would start whichever level
// the gameplay scene falls back to, so the button does nothing there, as Ok does.
void MapPresenter::SelectLevel()
{
    if (tobbinAvatar == nullptr || AvatarWalking() || !inputActive || m_currentLocation == nullptr ||
        !m_currentLocation->get_isLevel())
        return;
    LoadLevel(m_currentLocation->get_levelId());
}

void MapPresenter::LoadLevel(ScriptString* levelId)
{
    // Nothing in this class clears the flag again, so a second press during the fade cannot start
    // another load.
    if (m_loadingLevelInProgress)
        return;
    if (LoadingDisplay* display = LoadingDisplay::get_instance(); display != nullptr && Framework::IsAlive(display))
        display->Display(true);
    // Stops walking, level choice and options while the fade runs.
    inputActive = false;
    Corvane::Audio::AudioManager::PlayOneShot(m_levelSelectSfx);
    // Changes the save data in memory only; the slot is written after the fade, in
    // SaveAndLoadGameplay.
    Framework::Required(Framework::Required(m_saves)->get_levelData())->set_currentLevelId(levelId);
    StartCoroutine(FadeOutAndLoadGameplay());
    m_loadingLevelInProgress = true;
}

ScriptObject* MapPresenter::FadeOutAndLoadGameplay()
{
    return FrameworkRoutine::Make(&FadeOutAndLoadGameplayStep, this);
}

// The save must come before the change of place, so that the chosen level id is in the slot;
// FindCurrentLocation reads the same id when the map opens again.
void MapPresenter::SaveAndLoadGameplay()
{
    Framework::Required(m_saves)->Save();
    Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_GAMEPLAY());
}

void MapPresenter::ShowOptions()
{
    if (tobbinAvatar == nullptr || AvatarWalking() || !inputActive)
        return;
    Framework::Required(m_fsm)->get_Fsm()->Event(Framework::Text("options"));
}

// Unlike ShowOptions this checks neither walking nor input; what the event does depends on the
// state the machine is in.
void MapPresenter::ZoomOut()
{
    Framework::Required(m_fsm)->get_Fsm()->Event(Framework::Text("zoom"));
}

void MapPresenter::RefreshHud()
{
    MapHud* hud = Framework::Required(m_hud);
    if (!m_currentLocation->get_isLevel())
        hud->Hide();
    else if (m_currentLocation->get_isTown() || m_currentLocation->get_totalVillagers() == 0)
        hud->BaseMapHud::Display(m_currentLocation->get_levelName());
    else
        hud->Display(m_currentLocation->get_levelName(), m_currentLocation->get_rescuedVillagers(),
                     m_currentLocation->get_totalVillagers());
}

// Only passes the click on to listeners; the presenter itself neither moves the avatar nor loads a
// level here.
void MapPresenter::AnnounceMapIconClicked(MapIcon* icon)
{
    RaiseEvent(MapIconClicked, icon);
}

// Needs Go to have run, since m_saves is set there. Empty nodes become reachable too, or the roads
// through them would stay closed; they and the town get no level record. The records go into the
// save data, but this method does not write the slot.
void MapPresenter::CHEATUnlockAllLevels()
{
    ScriptArrayOf<MapIcon*>* icons = Framework::Required(Framework::Required(TypedView())->get_mapIcons());
    SavedLevelRecords* records = Framework::Required(Framework::Required(m_saves)->get_savedLevelRecords());
    for (MapIcon* icon : *icons)
    {
        icon->set_isReachableByRoad(true);
        if (!icon->get_isLevel() || icon->get_isTown())
            continue;
        auto* record = ScriptNew<LevelRecord>();
        record->levelId = icon->get_levelId();
        record->isCompleted = true;
        records->SaveLevelRecord(record->levelId, record);
    }
    Framework::Required(Framework::Required(TypedView())->get_mapPaths())->ShowPaths(icons);
    // Run again so that each icon's picture is chosen anew from its present state.
    UpdateIcons();
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapPresenter)
{
    SCRIPT_FIELD(m_hud);
    SCRIPT_FIELD(m_globalScrim);
    SCRIPT_FIELD(m_nodeReachedSfx);
    SCRIPT_FIELD(m_levelSelectSfx);
    SCRIPT_FIELD(m_walkHint);
    // From here on the fields are run-time state, filled by Awake, Go and play rather than stored
    // with the scene.
    SCRIPT_FIELD(m_currentLocation).NotSerialized();
    SCRIPT_FIELD(m_loadingLevelInProgress).Private().NotSerialized();
    SCRIPT_FIELD(m_fsm).Private().NotSerialized();
    SCRIPT_FIELD(m_saves).Private().NotSerialized();
    SCRIPT_FIELD(initialized).Private().NotSerialized();
    SCRIPT_FIELD(contructionNeeded).Private().NotSerialized();
    SCRIPT_FIELD(tobbinAvatar).Private().NotSerialized();
    SCRIPT_FIELD(inputActive).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SelectLevel);
    SCRIPT_METHOD(ShowOptions);
    SCRIPT_METHOD(ZoomOut);
    SCRIPT_METHOD(CHEATUnlockAllLevels);
}
