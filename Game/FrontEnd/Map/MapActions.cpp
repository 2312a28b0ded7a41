/*
 * Implements the actions of the world map's state machine: waiting for input, options, zone
 * picking, teleporting, road building and walking. They reach the map through BaseMapAction, which
 * finds the MapPresenter on the machine's owner and reads and writes the current icon there, so
 * the presenter holds the location the actions share. An action moves the machine on with Finish
 * or a named event. Long work is spread over OnUpdate calls or continued by callbacks, which
 * arrive in small static functions that cast the callback's target back to its action.
 */
#include "Game/FrontEnd/Map/MapActions.h"

#include <algorithm>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The callers can't go on without a main camera, so a missing one raises here;
// FollowWithMainCamera accepts its absence and does nothing.
SE::Transform* MainCamera()
{
    return Framework::Required(SE::Camera::get_main())->get_transform();
}

bool Contains(WorldList* worlds, WorldType world)
{
    for (int32_t i = 0; i < worlds->Count(); ++i)
        if ((*worlds)[i] == world)
            return true;
    return false;
}

void CallIdleMapIconClicked(const CvCallback& callback, MapIcon* icon)
{
    static_cast<Map::IdleMapAction*>(callback.target)->HandleMapIconClicked(icon);
}

void CallIdleWiiTeleport(const CvCallback& callback, WorldType world)
{
    static_cast<Map::IdleMapAction*>(callback.target)->HandleWiiTeleport(world);
}

void CallOptionsClose(const CvCallback& callback)
{
    static_cast<OptionsMapAction*>(callback.target)->HandleOptionsClose();
}

void CallPickZoneSelected(const CvCallback& callback, WorldType world)
{
    static_cast<PickZoneMapAction*>(callback.target)->HandleZoneSelected(world);
}

void CallPickZoneTouched(const CvCallback& callback, WorldType world)
{
    static_cast<PickZoneMapAction*>(callback.target)->HandleZoneTouched(world);
}

void CallPickZoneCancel(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<PickZoneMapAction*>(callback.target)->HandleCancelClick();
}

void CallWalkArrived(const CvCallback& callback)
{
    static_cast<WalkToNewMapIconAction*>(callback.target)->HandleTobbinArrived();
}

}

// The camera follows by becoming a child of the avatar's transform, so a jump of the avatar moves
// the view as much as a walk does.
void FollowWithMainCamera(TobbinAvatar* avatar)
{
    SE::Camera* camera = SE::Camera::get_main();
    if (Framework::IsAlive(camera) && Framework::IsAlive(avatar))
        camera->get_transform()->set_parent(avatar->get_transform());
}

// Returns true only when the presenter has been found and reports itself initialized. A failed
// call changes nothing for good, so it can be repeated each frame; a success is remembered and
// skips the checks from then on.
bool BaseMapAction::Init()
{
    if (m_initialized)
        return true;
    if (m_mapPresenter == nullptr)
    {
        SE::GameObject* owner = get_Owner();
        m_mapPresenter = owner != nullptr ? owner->GetComponent<MapPresenter>() : nullptr;
        if (m_mapPresenter == nullptr)
            return false;
    }
    if (!m_mapPresenter->get_initialized())
        return false;
    m_initialized = true;
    return true;
}

// Init's result is ignored on purpose of use: the presenter may come back before it is
// initialized, and null means that none was found on the owner.
MapPresenter* BaseMapAction::get_mapPresenter()
{
    Init();
    return m_mapPresenter;
}

MapIcon* BaseMapAction::get_currentIcon()
{
    MapPresenter* presenter = get_mapPresenter();
    return presenter != nullptr ? presenter->get_currentLocation() : nullptr;
}

void BaseMapAction::set_currentIcon(MapIcon* icon)
{
    if (MapPresenter* presenter = get_mapPresenter(); presenter != nullptr)
        presenter->set_currentLocation(icon);
}

// The first icon that is both a level and a town wins, in the view's order. Without one the
// avatar's position stands in, so the caller still gets a usable place.
SE::Vector3 BaseMapAction::get_townPosition()
{
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    for (MapIcon* icon : *Framework::Required(Framework::Required(presenter->TypedView())->get_mapIcons()))
        if (icon->get_isLevel() && icon->get_isTown())
            return icon->get_transform()->get_position();
    Framework::LogWarning("Could not find town! Using Tobbin's position.");
    return Framework::Required(presenter->get_tobbinAvatar())->get_transform()->get_position();
}

// A zone is accessible as soon as one of its levels can be reached by road, and it is listed once
// however many can. The list is built anew on each call, so it takes in roads finished since the
// last one.
WorldList* BaseMapAction::get_accessibleZones()
{
    auto* worlds = ScriptNew<WorldList>();
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    for (MapIcon* icon : *Framework::Required(Framework::Required(presenter->TypedView())->get_mapIcons()))
        if (icon->get_isLevel() && icon->get_isReachableByRoad() && !Contains(worlds, icon->get_world()))
        {
            Framework::LogInfo("Adding world " + WorldEnumName(icon->get_world()));
            worlds->Add(icon->get_world());
        }
    return worlds;
}

// Null when the world has no icon for its level 1; the callers then leave the avatar where it
// stands.
MapIcon* BaseMapAction::FirstLevelOf(WorldType world)
{
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    for (MapIcon* icon : *Framework::Required(Framework::Required(presenter->TypedView())->get_mapIcons()))
        if (icon->get_isLevel() && icon->get_world() == world && icon->get_level() == 1)
            return icon;
    return nullptr;
}

// Levels that lead back to one already passed (damaged scene data) end the walk there.
MapIcon* BaseMapAction::FurthestReachedLevel(MapIcon* icon)
{
    // The starting level is marked as reachable whatever its state was, since the road to come
    // begins from a place the hero already holds.
    icon->set_isReachableByRoad(true);
    std::vector<const MapIcon*> passed{icon};
    // Starting at level 1 with 2 and 3 reachable and 4 not, the loop stops before 4 and returns 3.
    for (MapIcon* next = icon->get_nextPlayableIcon(); next != nullptr && next->get_isReachableByRoad();
         next = icon->get_nextPlayableIcon())
    {
        // icon still holds the last new level here, so a chain 1, 2, 3, 1 gives 3 instead of
        // running for ever.
        if (std::find(passed.begin(), passed.end(), next) != passed.end())
            break;
        passed.push_back(next);
        icon = next;
    }
    return icon;
}

// Only x and y are averaged: (0, 0) and (4, 2) give (2, 1). The caller chooses z, which lets a
// camera keep its own depth.
SE::Vector3 BaseMapAction::Midpoint(MapIcon* a, MapIcon* b, float z)
{
    const SE::Vector3 p = a->get_transform()->get_position();
    const SE::Vector3 q = b->get_transform()->get_position();
    return SE::Vector3((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, z);
}

void BaseMapAction::SendEvent(const char* eventName)
{
    get_Fsm()->Event(Framework::Text(eventName));
}

// Polls because the presenter may become ready some frames after this state is entered; the
// machine waits here until then.
void InitMapAction::OnUpdate()
{
    if (Init())
        Finish();
}

void Map::IdleMapAction::OnEnter()
{
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    MapHud* hud = Framework::Required(presenter->get_hud());
    hud->set_topBarVisible(true);
    hud->set_bottomButtonsVisible(true);
    Framework::Required(m_zoneButtons)->add_ZoneTouched(CvCallback::Make(&CallIdleWiiTeleport, this));
    presenter->add_MapIconClicked(CvCallback::Make(&CallIdleMapIconClicked, this));
    tobbin = SE::Object::FindObjectOfType<TobbinAvatar>();
}

void Map::IdleMapAction::OnUpdate()
{
    CheckInput();
}

void Map::IdleMapAction::CheckInput()
{
    // Start is tested first, so when both buttons go down in one frame only the options event is
    // sent.
    if (ButtonInput::GetButtonDown(ButtonCode::Start))
        SendEvent(_optionsEvent);
    else if (ButtonInput::GetButtonDown(ButtonCode::Option))
        SendEvent(_zoomEvent);
}

void Map::IdleMapAction::OnExit()
{
    // The zone buttons and the presenter can be destroyed before the state is left, so each is
    // checked before its callback is removed.
    if (Framework::IsAlive(m_zoneButtons))
        m_zoneButtons->remove_ZoneTouched(CvCallback::Make(&CallIdleWiiTeleport, this));
    if (MapPresenter* presenter = get_mapPresenter(); Framework::IsAlive(presenter))
        presenter->remove_MapIconClicked(CvCallback::Make(&CallIdleMapIconClicked, this));
}

void Map::IdleMapAction::HandleMapIconClicked(MapIcon* icon)
{
    MapIcon* current = get_currentIcon();
    // A click counts only on a reachable level other than the current one, and it is ignored while
    // the avatar component is enabled.
    if (!Framework::IsAlive(tobbin) || tobbin->get_enabled() || icon == nullptr || !icon->get_isReachableByRoad() ||
        !icon->get_isLevel() || icon == current || current == nullptr)
        return;
    const auto world = static_cast<int32_t>(current->get_world());
    const auto clickedWorld = static_cast<int32_t>(icon->get_world());
    // The order of the world values decides first, then the level number. From world 2, level 1 to
    // world 1, level 5 the way is backwards because 2 > 1; from level 2 to level 4 of one world it
    // is forwards.
    const bool backwards = world > clickedWorld || (world == clickedWorld && current->get_level() >= icon->get_level());
    MapIconQueue queue;
    // Queues each icon on the way, those between levels included, with the clicked one last.
    // kMaxTravel bounds the walk when the links run in a circle. If the links end early, the steps
    // gathered so far are still travelled.
    for (MapIcon* step = current; queue.size() < kMaxTravel;)
    {
        step = backwards ? step->get_previousIcon() : step->get_nextIcon();
        if (step == nullptr)
            break;
        queue.push_back(step);
        if (step == icon)
            break;
    }
    if (!queue.empty())
        get_mapPresenter()->TravelThrough(queue);
}

void OptionsMapAction::OnEnter()
{
    // Map input stays off while the options are open, and OnExit turns it on again however the
    // state is left.
    Framework::Required(get_mapPresenter())->set_inputActive(false);
    Framework::Required(m_mapHud)->ShowOptions(CvCallback::Make(&CallOptionsClose, this));
}

void OptionsMapAction::OnExit()
{
    Framework::Required(get_mapPresenter())->set_inputActive(true);
}

void PickZoneMapAction::OnEnter()
{
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    presenter->set_inputActive(false);
    MapIcon* current = Framework::Required(get_currentIcon());
    // An icon between levels isn't used for its own world: the selection then starts at the world
    // of the next playable level.
    const WorldType start =
        current->get_isLevel() ? current->get_world() : Framework::Required(current->get_nextPlayableIcon())->get_world();
    MapOverlays* overlays = Framework::Required(m_mapOverlays);
    overlays->SelectZone(start, CvCallback::Make(&CallPickZoneSelected, this));
    overlays->ConfigureAccessibleZones(get_accessibleZones());
    Framework::Required(presenter->get_hud())->set_zoomButtonsVisible(true);
    Framework::Required(m_cancelButton)->add_GotClicked(CvCallback::Make(&CallPickZoneCancel, this));
    Framework::Required(m_zoneButtons)->add_ZoneTouched(CvCallback::Make(&CallPickZoneTouched, this));
}

void PickZoneMapAction::OnUpdate()
{
    if (ButtonInput::GetButtonDown(ButtonCode::Cancel))
        Finish();
}

bool PickZoneMapAction::IsStillLocked(WorldType world)
{
    return !Contains(get_accessibleZones(), world);
}

void PickZoneMapAction::HandleZoneSelected(WorldType world)
{
    // Choosing a locked zone does nothing, and the state stays open for another choice.
    if (IsStillLocked(world))
        return;
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    // Choosing the zone the hero is already in keeps the present level; another zone moves the
    // avatar and the current location to its level 1 together, so the HUD is refreshed from the
    // new place.
    if (presenter->get_currentLocation()->get_world() != world)
        if (MapIcon* first = FirstLevelOf(world); first != nullptr)
        {
            presenter->get_tobbinAvatar()->get_transform()->set_position(first->get_transform()->get_position());
            presenter->set_currentLocation(first);
            presenter->RefreshHud();
        }
    CvUIButtonKeys::ClearSelection();
    Finish();
}

void PickZoneMapAction::OnExit()
{
    if (Framework::IsAlive(m_cancelButton))
        m_cancelButton->remove_GotClicked(CvCallback::Make(&CallPickZoneCancel, this));
    if (Framework::IsAlive(m_zoneButtons))
        m_zoneButtons->remove_ZoneTouched(CvCallback::Make(&CallPickZoneTouched, this));
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    Framework::Required(presenter->get_hud())->set_zoomButtonsVisible(false);
    CvUIButtonKeys::ClearSelection();
    presenter->RefreshHud();
}

void TeleportToZoneMapAction::OnEnter()
{
    // The whole jump happens on entry, so the action can finish in the same call.
    HandleZoneSelected(m_desiredWiiTeleportZone);
    Finish();
}

void TeleportToZoneMapAction::HandleZoneSelected(WorldType world)
{
    MapIcon* first = FirstLevelOf(world);
    if (first == nullptr)
        return;
    MapPresenter* presenter = get_mapPresenter();
    SE::Transform* camera = MainCamera();
    // The camera may be a child of the avatar and would be dragged along by the jump. Its position
    // is saved before the move and put back after it, so the view stays still.
    const SE::Vector3 view = camera->get_position();
    presenter->get_tobbinAvatar()->get_transform()->set_position(first->get_transform()->get_position());
    camera->set_position(view);
    presenter->set_currentLocation(first);
    presenter->RefreshHud();
}

void HelloMapAction::OnEnter()
{
    Framework::Required(m_offsetFromTown);
    // An unset or empty prefab spawns nothing, and the action still finishes so that the machine
    // isn't held up.
    if (SE::GameObject* prefab = m_notifyPrefab != nullptr ? m_notifyPrefab->get_Value().Get() : nullptr)
        SE::Object::Instantiate(prefab, get_townPosition(), SE::Quaternion::get_identity());
    Finish();
}

CheckRoadConstructionAction::CheckRoadConstructionAction()
    : m_description(Framework::Text("'yes' if we should build. 'no' if not."))
{
}

void CheckRoadConstructionAction::OnEnter()
{
    // The machine branches on the event's name, so these two words must match the names of its
    // transitions.
    SendEvent(Framework::Required(get_mapPresenter())->get_contructionNeeded() ? "yes" : "no");
    Finish();
}

// Chooses the stretch to build, from the furthest level already reached to the next playable one;
// OnUpdate then draws it, one line for each pair of neighbouring icons. With no further level the
// action finishes before it touches the camera, the input or the sound.
void BuildRoadAction::OnEnter()
{
    m_start = FurthestReachedLevel(Framework::Required(get_currentIcon()));
    m_end = m_start->get_nextPlayableIcon();
    if (!Framework::IsAlive(m_end))
    {
        Finish();
        return;
    }
    m_nextIcon = m_start->get_nextIcon();
    m_drawingLine = false;
    get_mapPresenter()->set_inputActive(false);
    SE::Transform* camera = MainCamera();
    camera->set_position(Midpoint(m_start, m_end, camera->get_position().z));
    Framework::Required(buildRoadSfxPlayer)->Play();
}

void BuildRoadAction::StartLine()
{
    const SE::Vector3 from = m_start->get_transform()->get_position();
    SE::LineRenderer* prefab = Framework::Required(Framework::Required(get_mapPresenter()->TypedView())->get_mapPaths())->get_roadLineRendererPrefab();
    // A scene without a road-line prefab still builds the road, drawing nothing, as the map's own
    // roads do.
    m_currentlyBuildingRoad = Framework::IsAlive(prefab) ? ScriptCastTo<SE::LineRenderer>(SE::Object::Instantiate(
                                                               prefab, from, SE::Quaternion::get_identity()))
                                                         : nullptr;
    m_drawingLine = true;
    if (m_currentlyBuildingRoad != nullptr)
    {
        // Both points start at the same place, so the line has no length until OnUpdate moves the
        // second one.
        m_currentlyBuildingRoad->SetVertexCount(2);
        m_currentlyBuildingRoad->SetPosition(0, from);
        m_currentlyBuildingRoad->SetPosition(1, from);
    }
    // The end is tracked apart from the renderer, which is why the road advances even when no line
    // is drawn.
    currentRoadEndPosition = from;
}

void BuildRoadAction::OnUpdate()
{
    // True on the first update and again after each icon in between, so every segment gets a line
    // of its own.
    if (!m_drawingLine)
        StartLine();
    const SE::Vector3 target = m_nextIcon->get_transform()->get_position();
    // MoveTowards doesn't pass its target, so a long frame ends the segment exactly at the icon
    // instead of beyond it.
    currentRoadEndPosition =
        SE::Vector3::MoveTowards(currentRoadEndPosition, target, kRoadSpeed * SE::Time::get_deltaTime());
    if (m_currentlyBuildingRoad != nullptr)
        m_currentlyBuildingRoad->SetPosition(1, currentRoadEndPosition);
    // The distance is compared squared, which saves a root: 0.001 stands for about 0.032 units.
    if (SE::Vector3::SqrMagnitude(target - currentRoadEndPosition) >= 0.001f)
        return;
    currentRoadEndPosition = target;
    // An icon between the levels becomes reachable and starts the next segment. Only the reference
    // to its line is dropped, so the finished line stays in the scene. With B and C between levels
    // A and D, the lines are A to B, B to C and C to D.
    if (m_nextIcon != m_end)
    {
        m_start = m_nextIcon;
        m_start->set_isReachableByRoad(true);
        m_nextIcon = m_start->get_nextIcon();
        Corvane::Audio::AudioManager::PlayOneShot(m_emptyNodeSfx);
        m_currentlyBuildingRoad = nullptr;
        m_drawingLine = false;
        return;
    }
    UnlockEnd();
    Finish();
}

void BuildRoadAction::UnlockEnd()
{
    // From here on FurthestReachedLevel can walk on to this level, and get_accessibleZones counts
    // its world.
    m_end->set_isReachableByRoad(true);
    auto* effect = dynamic_cast<CvAnim*>(SE::Object::Instantiate(Framework::Required(m_levelUnlockVfxPrefab)));
    Framework::Required(effect);
    effect->get_gameObject()->set_layer(m_end->get_gameObject()->get_layer());
    // The effect shares the icon's x and y but sits 5 units away on z, so the two don't lie in one
    // plane.
    effect->get_transform()->set_position(m_end->get_transform()->get_position() + SE::Vector3(0.0f, 0.0f, -5.0f));
    effect->Play();
    Corvane::Audio::AudioManager::PlayOneShot(m_unlockSfx);
}

// Also runs when OnEnter finished at once without starting the sound.
void BuildRoadAction::OnExit()
{
    if (Framework::IsAlive(buildRoadSfxPlayer))
        buildRoadSfxPlayer->Stop();
}

void WalkToNewMapIconAction::OnEnter()
{
    // The camera is detached so that it doesn't travel with the avatar during the walk; OnExit
    // attaches it again.
    MainCamera()->set_parent(nullptr);
    MapPresenter* presenter = get_mapPresenter();
    m_mapTobbin = presenter != nullptr ? presenter->get_tobbinAvatar() : nullptr;
    m_currentIcon = get_currentIcon();
    // WalkOn is tried last because it uses both references. If any of the three fails no arrival
    // will be reported, so the action has to finish here.
    if (m_mapTobbin == nullptr || m_currentIcon == nullptr || !WalkOn())
        Finish();
}

// Starts one leg and returns at once; HandleTobbinArrived carries on from there. False means that
// there is no next icon and no callback will come.
bool WalkToNewMapIconAction::WalkOn()
{
    MapIcon* next = m_currentIcon->get_nextIcon();
    if (next == nullptr)
        return false;
    m_mapTobbin->MoveTo(next->get_transform()->get_position(), CvCallback::Make(&CallWalkArrived, this));
    return true;
}

void WalkToNewMapIconAction::HandleTobbinArrived()
{
    // The location is updated after each leg, so the presenter keeps pace with the avatar. With
    // two icons between levels this runs three times: the first two arrivals start another leg,
    // and the third finds a level, refreshes the HUD and finishes.
    m_currentIcon = m_currentIcon->get_nextIcon();
    set_currentIcon(m_currentIcon);
    if (m_currentIcon != nullptr && !m_currentIcon->get_isLevel() && WalkOn())
        return;
    get_mapPresenter()->RefreshHud();
    Finish();
}

void WalkToNewMapIconAction::OnExit()
{
    if (MapPresenter* presenter = get_mapPresenter(); presenter != nullptr)
        FollowWithMainCamera(presenter->get_tobbinAvatar());
}
}

// Neither field is serialized, as the presenter is looked up again at run time.
SCRIPT_MEMBERS(Corvane::Speck::BaseMapAction)
{
    SCRIPT_FIELD(m_mapPresenter).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::InitMapAction)
{
}

SCRIPT_MEMBERS(Corvane::Speck::Map::IdleMapAction)
{
    SCRIPT_FIELD(m_zoneButtons);
    SCRIPT_FIELD(tobbin).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::OptionsMapAction)
{
    SCRIPT_FIELD(m_mapHud);
}

SCRIPT_MEMBERS(Corvane::Speck::PickZoneMapAction)
{
    SCRIPT_FIELD(m_mapOverlays);
    SCRIPT_FIELD(m_zoneButtons);
    SCRIPT_FIELD(m_cancelButton);
}

SCRIPT_MEMBERS(Corvane::Speck::TeleportToZoneMapAction)
{
}

SCRIPT_MEMBERS(Corvane::Speck::HelloMapAction)
{
    SCRIPT_FIELD(m_notifyPrefab);
    SCRIPT_FIELD(m_offsetFromTown);
}

SCRIPT_MEMBERS(Corvane::Speck::CheckRoadConstructionAction)
{
    SCRIPT_FIELD(m_description);
}

// The first four are the action's serialized settings. The rest is the progress of the road being
// built, which OnEnter and StartLine set anew.
SCRIPT_MEMBERS(Corvane::Speck::BuildRoadAction)
{
    SCRIPT_FIELD(m_levelUnlockVfxPrefab);
    SCRIPT_FIELD(buildRoadSfxPlayer);
    SCRIPT_FIELD(m_unlockSfx);
    SCRIPT_FIELD(m_emptyNodeSfx);
    SCRIPT_FIELD(m_start).Private().NotSerialized();
    SCRIPT_FIELD(m_nextIcon).Private().NotSerialized();
    SCRIPT_FIELD(m_end).Private().NotSerialized();
    SCRIPT_FIELD(currentRoadEndPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlyBuildingRoad).Private().NotSerialized();
    SCRIPT_FIELD(m_drawingLine).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::WalkToNewMapIconAction)
{
    SCRIPT_FIELD(m_currentIcon).Private().NotSerialized();
    SCRIPT_FIELD(m_mapTobbin).Private().NotSerialized();
}
