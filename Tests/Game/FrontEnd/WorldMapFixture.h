// The world map as its tests build it, over the front end's fixture (the real save service in a
// temporary folder, held buttons, a recording application controller): the chain town (-60, 0),
// node, forest 1 (0, 0), node, node, forest 2 (90, 0) under the map presenter and its view, the
// roads' line prefab, the HUD (labels, hearts, villager counter, bars), the global scrim, an avatar
// prefab walking 60 units a second, the main camera (orthographic 100, draggable over a map
// picture, the listener of the game's sounds) and the map's machine from the builder's machine
// source with MachineStateLog in every state. The test makes its save first; Open wakes the scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Assets/Demos/StateActions/Scripts/DemoStateActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvMultiBtn.h"
#include "Game/FrontEnd/Map/MapActions.h"
#include "Game/FrontEnd/Map/MapCameraActions.h"
#include "Game/FrontEnd/Map/MapScenePresenter.h"
#include "Game/FrontEnd/Map/WorldMapDraggableCamera.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/LifeView.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/FrontEnd/CountingAnim.h"
#include "Tests/Game/FrontEnd/FrontEndFixture.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/FrontEnd/MapChain.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace front_end_tests
{
// The map's machine: Init, the road phases, IdleOnIcon and the options and zoom states. Object
// parameters name the fixture's objects by number (WorldMapTest::kObject...).
inline const char* const kMapMachine = R"({"name": "MapFSM", "states": [
  {"name": "Init", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.InitMapAction"}],
   "transitions": [{"event": "FINISHED", "to": "CheckRoad"}]},
  {"name": "CheckRoad", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.CheckRoadConstructionAction"}],
   "transitions": [{"event": "yes", "to": "RoadCamera"}, {"event": "no", "to": "TobbinCamera"}]},
  {"name": "RoadCamera", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.RoadCameraAction", "m_tweenTime": 1}],
   "transitions": [{"event": "FINISHED", "to": "BuildRoad"}]},
  {"name": "BuildRoad", "actions": [{"type": "MachineStateLog"},
     {"type": "Corvane.Speck.BuildRoadAction", "m_levelUnlockVfxPrefab": 1, "buildRoadSfxPlayer": 2, "m_unlockSfx": 3, "m_emptyNodeSfx": null}],
   "transitions": [{"event": "FINISHED", "to": "Walk"}]},
  {"name": "Walk", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.WalkToNewMapIconAction"}],
   "transitions": [{"event": "FINISHED", "to": "TobbinCamera"}]},
  {"name": "TobbinCamera", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.TobbinCameraAction", "m_tweenTime": 1}],
   "transitions": [{"event": "FINISHED", "to": "IdleOnIcon"}]},
  {"name": "IdleOnIcon", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.Map.IdleMapAction", "m_zoneButtons": 5}],
   "transitions": [{"event": "options", "to": "Options"}, {"event": "zoom", "to": "ZoomOut"}]},
  {"name": "Options", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.OptionsMapAction", "m_mapHud": 6}],
   "transitions": [{"event": "FINISHED", "to": "IdleOnIcon"}]},
  {"name": "ZoomOut", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.ZoomOutMapAction"}],
   "transitions": [{"event": "FINISHED", "to": "PickZone"}]},
  {"name": "PickZone", "actions": [{"type": "MachineStateLog"},
     {"type": "Corvane.Speck.PickZoneMapAction", "m_mapOverlays": 7, "m_zoneButtons": 5, "m_cancelButton": 8}],
   "transitions": [{"event": "FINISHED", "to": "ZoomIn"}]},
  {"name": "ZoomIn", "actions": [{"type": "MachineStateLog"}, {"type": "Corvane.Speck.ZoomInMapAction"}],
   "transitions": [{"event": "FINISHED", "to": "IdleOnIcon"}]}]})";

// A machine whose object parameters are the given objects by number.
inline StateWorks::StateKit::StateKitFSM* AddMachineWith(RevazErevav::GameObject* owner, const char* source,
                                                         const std::map<int64_t, ScriptObject*>& objects)
{
    // With exceptions switched off, malformed text comes back as a discarded value, so the next
    // line can report it together with the source.
    const SerializedTools::Json description = SerializedTools::Json::parse(source, nullptr, false);
    EXPECT_FALSE(description.is_discarded()) << source;
    std::string error;
    ScriptObject* machine = MachineWriter::BuildMachine(
        description,
        [&objects](int64_t id, ScriptClass*, std::string& reason) -> ScriptObject* {
            // A number missing from the map yields null and a reason. MakeMap hands over no object
            // 4, for instance, so a source naming 4 would give "no object 4".
            const auto found = objects.find(id);
            if (found == objects.end())
                reason = "no object " + std::to_string(id);
            return found != objects.end() ? found->second : nullptr;
        },
        error);
    // An EXPECT records the failure and carries on, so the null check that follows is what keeps
    // an empty machine off the owner.
    EXPECT_EQ(error, "");
    if (machine == nullptr)
        return nullptr;
    // MakeMap passes an owner under its inactive root, so the component does not wake here and fsm
    // is already set by the time Open activates the scene.
    auto* component = owner->AddComponent<StateWorks::StateKit::StateKitFSM>();
    component->fsm = static_cast<StateWorks::StateKit::Fsm*>(machine);
    return component;
}

// MakeMap fills the pointer fields below, partly through MakeHud and MakeZones, and they are null
// before it. State and CameraAt therefore need MakeMap first, and Avatar also needs Open, because
// the avatar comes from the presenter once it has built the map.
class WorldMapTest : public FrontEndTest
{
protected:
    // The main camera renders each frame.
    ScopedRecordingGfxDevice m_Device;

    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The tags are process-wide state. Resetting them here and again in TearDown keeps one
        // test's tags from reaching the next, whichever order they run in.
        TagManager::ResetDefaults();
        // This has to come before the two titles below, which are written into the level data
        // through m_Levels.
        MakeServices();
        // The chain's levels go by the ids the map writes.
        (*m_Levels->m_levelData)[1]->m_title = Framework::Text("forest_1");
        (*m_Levels->m_levelData)[2]->m_title = Framework::Text("forest_2");
    }
    void TearDown() override
    {
        FrontEndTest::TearDown();
        TagManager::ResetDefaults();
    }

    // The save as the map finds it: the town completed, forest 1 reachable when asked.
    void SaveTownCompleted(bool forestReachable)
    {
        // Without a forest_1 record the finished town still has its road to build, and CheckRoad
        // answers "yes". With the record the road counts as built, the answer is "no" and the
        // machine goes straight to TobbinCamera.
        Record("Brambleton", true);
        if (forestReachable)
            Record("forest_1", false);
    }
    void Record(const char* levelId, bool completed)
    {
        auto* record = ScriptNew<LevelRecord>();
        record->levelId = Framework::Text(levelId);
        record->isCompleted = completed;
        // Set for unfinished levels too: Record("forest_2", false) means the road reaches forest 2
        // but the level is not completed.
        record->isAccessibleByRoad = true;
        m_Save->get_savedLevelRecords()->SaveLevelRecord(record->levelId, record);
    }

    MapIcon* Icon(SE::GameObject* parent, const char* name, WorldType world, int32_t level, float x)
    {
        // The icon also joins m_Chain, so the order of the calls in MakeMap decides the indexes
        // the tests use: 0 is the town, 2 is forest 1, 5 is forest 2.
        return FrontEndTests::AddChainIcon(m_Chain, Child(parent, name), world, level, x);
    }

    CvUIBtn* Button(const char* name, bool withKeys)
    {
        SE::GameObject* object = Object(name);
        // The object is active, so a component wakes as it is added. The keys go on first to be
        // there already when the button wakes.
        if (withKeys)
            object->AddComponent<CvUIButtonKeys>();
        return object->AddComponent<CvMultiBtn>();
    }

    MapHud* MakeHud()
    {
        SE::GameObject* object = Object("Hud");
        // One animator serves two owners: the first three bools are the HUD's bars, the last three
        // the options menu's pages. It must exist before FillHud and MakeOptions, which both store
        // m_Bars.
        m_Bars = m_Animators.Add(object, {"topBarVisible", "bottomButtonsVisible", "zoomButtonsVisible", "main",
                                          "settings", "confirmExit"});
        auto* hud = object->AddComponent<MapHud>();
        FillHud(hud, object);
        hud->m_mapOptionsManager = MakeOptions();
        return hud;
    }
    // The options menu: its pages the HUD animator's bools, its six buttons, its blackout.
    MapOptionsManager* MakeOptions()
    {
        SE::GameObject* object = Object("Options");
        // Inactive while its fields are filled, so the manager wakes at SetActive(true) below with
        // its animator, buttons and scrim in place.
        object->SetActive(false);
        auto* options = object->AddComponent<MapOptionsManager>();
        options->m_mapOptionsAnimator = m_Bars;
        // Each pass makes a separate button object and stores it through the member pointer. All
        // six objects share one name, so a test has to reach them through the manager's fields,
        // not by a search.
        for (CvUIBtn* MapOptionsManager::*button :
             {&MapOptionsManager::m_resumeButton, &MapOptionsManager::m_settingsButton,
              &MapOptionsManager::m_exitMainMenuButton, &MapOptionsManager::m_exitDesktopButton,
              &MapOptionsManager::m_exitConfirmedButton, &MapOptionsManager::m_exitCanceledButton})
            options->*button = Button("OptionsButton", true);
        SE::GameObject* blackout = Object("Blackout");
        auto* sprite = blackout->AddComponent<UISprite>();
        sprite->set_enabled(false);
        options->m_everythingScrim = blackout->AddComponent<Scrim>();
        options->m_everythingScrim->m_scrimSprite = sprite;
        object->SetActive(true);
        return options;
    }
    // The HUD's labels, fades, hearts, villager counter, scrim and bars.
    void FillHud(BaseMapHud* hud, SE::GameObject* object)
    {
        hud->m_hudAnimator = m_Bars;
        hud->m_levelLabelA = Label(object, "LevelA");
        hud->m_levelLabelB = Label(object, "LevelB");
        // A tween works on the object it sits on, so each one is added to its own label's object
        // and the two labels can fade independently.
        hud->m_levelLabelTweenerA = hud->m_levelLabelA->get_gameObject()->AddComponent<TweenAlpha>();
        hud->m_levelLabelTweenerB = hud->m_levelLabelB->get_gameObject()->AddComponent<TweenAlpha>();
        hud->m_pixelsLabel = Label(object, "Coins");
        hud->m_villagerCounter = Child(object, "Villagers")->AddComponent<VillagerCounter>();
        SE::GameObject* hearts = Child(object, "Hearts");
        auto* lifeView = hearts->AddComponent<LifeView>();
        lifeView->m_hudHeartPrefab = hud_frames::MakeHeartPrefab(m_Animators);
        lifeView->m_heartGrid = Child(hearts, "Grid")->AddComponent<UIGrid>();
        // The presenter joins the view on the same object, after the view has its heart prefab and
        // grid.
        hud->m_hearts = hearts->AddComponent<LifePresenter>();
        SE::GameObject* scrim = Child(object, "OptionsScrim");
        auto* sprite = scrim->AddComponent<UISprite>();
        sprite->set_enabled(false);
        hud->m_behindOptionsScrim = scrim->AddComponent<Scrim>();
        hud->m_behindOptionsScrim->m_scrimSprite = sprite;
    }

    // The whole map, asleep: Open wakes it.
    void MakeMap()
    {
        m_Root = Object("MapScene");
        // Only what is parented under this root sleeps: the map with its icons, paths, view,
        // presenter and machine. The camera, HUD, global scrim and zones are objects of their own
        // and are awake while the rest is being built.
        m_Root->SetActive(false);
        m_Root->AddComponent<MapSceneView>();
        m_Scene = m_Root->AddComponent<MapScenePresenter>();

        SE::GameObject* eye = Object("Main Camera");
        // The tag is what a lookup of the main camera goes by, so it is set before anything in the
        // map can ask for it.
        eye->set_tag(Framework::Text("MainCamera"));
        m_Camera = eye->AddComponent<SE::Camera>();
        m_Camera->set_orthographic(true);
        // The zoom test relies on this size: zooming out takes it to 600 and zooming in must bring
        // back exactly 100.
        m_Camera->set_orthographicSize(100.0f);
        eye->AddComponent<SE::AudioListener>();
        m_Drag = eye->AddComponent<WorldMapDraggableCamera>();
        m_Drag->worldMapSprite = Object("MapPicture")->AddComponent<SE::SpriteRenderer>();
        // Dragging starts off. The machine turns it on once it idles on an icon, and the road test
        // checks both sides of that change.
        m_Drag->set_enabled(false);

        SE::GameObject* map = Child(m_Root, "Map");
        m_View = map->AddComponent<MapView>();
        // The icons stand 30 units apart, with level 0 debug nodes as the empty ones. Distances
        // and frame counts in the tests follow from this spacing.
        Icon(map, "Town", WorldType::village, 0, -60.0f);
        Icon(map, "Node1", WorldType::debug, 0, -30.0f);
        Icon(map, "Forest1", WorldType::forest, 1, 0.0f);
        Icon(map, "Node2", WorldType::debug, 0, 30.0f);
        Icon(map, "Node3", WorldType::debug, 0, 60.0f);
        Icon(map, "Forest2", WorldType::forest, 2, 90.0f);
        SE::LineRenderer* road = Object("RoadPrefab")->AddComponent<SE::LineRenderer>();
        // Keeps the prefab out of FindObjectsOfType. The tests count road lines with that search,
        // and a visible prefab would add one to every count.
        road->set_hideFlags(SE::HideFlags::DontSave);
        m_View->m_mapPaths = Child(map, "Paths")->AddComponent<MapPaths>();
        m_View->m_mapPaths->m_lineRendererPrefab = road;
        for (SE::GameObject** prefab : {&m_View->m_townIconPrefab, &m_View->m_completedLevelIconPrefab,
                                        &m_View->m_perfectedLevelIconPrefab, &m_View->m_uncompletedLevelIconPrefab,
                                        &m_View->m_emptyNodePrefab})
            *prefab = Object("IconGraphic");
        m_View->m_tobbinAvatarPrefab = MakeAvatarPrefab();

        // Built before the view, the presenter, the overlays in MakeZones and the machine's object
        // 6, which all take this same HUD.
        m_Hud = MakeHud();
        m_View->m_mapHud = m_Hud;
        // It shares its object with the view and the machine. Tests that run an action by hand use
        // this object as the action's owner.
        m_Presenter = map->AddComponent<MapPresenter>();
        m_Presenter->m_hud = m_Hud;
        SE::GameObject* fade = Object("GlobalScrim");
        auto* fadeSprite = fade->AddComponent<UISprite>();
        fadeSprite->set_enabled(false);
        m_Presenter->m_globalScrim = fade->AddComponent<Scrim>();
        m_Presenter->m_globalScrim->m_scrimSprite = fadeSprite;
        m_Presenter->m_nodeReachedSfx = m_Audio.Clip();
        m_Presenter->m_levelSelectSfx = m_Audio.Clip();

        // Must run before the machine is built: the list below copies the pointers for 5, 7 and 8
        // as they stand, and they would still be null.
        MakeZones();
        SE::GameObject* sfx = Object("RoadSfx");
        sfx->AddComponent<SE::AudioSource>();
        // The numbers here must match those in kMapMachine. A number used there and absent here
        // fails the test with a "no object" reason.
        m_Machine = AddMachineWith(map, kMapMachine,
                                   {{1, Object("UnlockVfx")->AddComponent<FrontEndTests::CountingAnim>()},
                                    {2, sfx->AddComponent<Corvane::Audio::CvAudioSource>()},
                                    {3, m_Audio.Clip()},
                                    {5, m_ZoneButtons},
                                    {6, m_Hud},
                                    {7, m_Overlays},
                                    {8, m_Cancel}});
    }

    // Six zone buttons and six outlines on the zoomed-out map, the outlines linked in a row.
    void MakeZones()
    {
        SE::GameObject* zones = Object("Zones");
        // Both components on this object stay asleep until every button and outline is assigned.
        zones->SetActive(false);
        m_ZoneButtons = zones->AddComponent<Map::MapZoneButtons>();
        m_Overlays = zones->AddComponent<MapOverlays>();
        m_Overlays->m_hud = m_Hud;
        // The three arrays run in parallel. At index 2 the name is "Swamp", the button
        // m_swampZoneBtn and the outline m_swampOutline, so a reordering has to be made in all
        // three.
        const char* names[] = {"Town", "Forest", "Swamp", "Caves", "Lava", "Castle"};
        CvUIBtn* Map::MapZoneButtons::*buttons[] = {
            &Map::MapZoneButtons::m_townZoneBtn,  &Map::MapZoneButtons::m_forestZoneBtn,
            &Map::MapZoneButtons::m_swampZoneBtn, &Map::MapZoneButtons::m_cavesZoneBtn,
            &Map::MapZoneButtons::m_lavaZoneBtn,  &Map::MapZoneButtons::m_castleZoneBtn};
        CvUIBtn* MapOverlays::*outlines[] = {&MapOverlays::m_townOutline,  &MapOverlays::m_forestOutline,
                                             &MapOverlays::m_swampOutline, &MapOverlays::m_cavesOutline,
                                             &MapOverlays::m_lavaOutline,  &MapOverlays::m_castleOutline};
        CvUIButtonKeys* previous = nullptr;
        for (int i = 0; i < 6; ++i)
        {
            // The zone button and its outline are two objects with the same name, and only the
            // outline gets keys for moving the selection.
            m_ZoneButtons->*buttons[i] = Button(names[i], false);
            m_Overlays->*outlines[i] = Button(names[i], true);
            auto* keys = (m_Overlays->*outlines[i])->get_gameObject()->GetComponent<CvUIButtonKeys>();
            // Links run both ways: at index 1 Forest's left becomes Town and Town's right becomes
            // Forest. The row does not wrap, so no left is set for Town and no right for Castle.
            if (previous != nullptr)
            {
                keys->m_selectOnLeft = previous;
                previous->m_selectOnRight = keys;
            }
            previous = keys;
        }
        m_Cancel = Button("ZoomCancel", false);
        zones->SetActive(true);
    }

    TobbinAvatar* MakeAvatarPrefab()
    {
        // Kept from the scene's searches, as an asset would be; its clones are found.
        SE::GameObject* prefab = Object("AvatarPrefab");
        auto* avatar = prefab->AddComponent<TobbinAvatar>();
        avatar->set_hideFlags(SE::HideFlags::DontSave);
        // The tests read an enabled avatar as one that is walking, so the prefab starts disabled
        // and its clone begins by standing still.
        avatar->set_enabled(false);
        SE::GameObject* parent = Child(prefab, "AnimParent");
        // The avatar turns by the sign of this transform's x scale, which is negative when it
        // faces left.
        avatar->m_animParent = parent->get_transform();
        // One 30-unit link takes half a second, which is 15 frames at the 30 frames a second the
        // tests count with.
        avatar->m_speed = 60.0f;
        avatar->m_tobbinAnimPrefabs = ScriptNewArray<CvAnim*>(1);
        (*avatar->m_tobbinAnimPrefabs)[0] = Object("Form")->AddComponent<FrontEndTests::CountingAnim>();
        return avatar;
    }

    // The scene awake; its presenter builds the map in the first frame.
    void Open()
    {
        m_Root->SetActive(true);
        // One frame can take the machine through several states: with a road to build it has
        // passed Init and CheckRoad and stands in RoadCamera when this returns.
        RunFrame();
    }

    // The map made and woken, its machine through to standing on the icon, a frame there.
    void OpenIdle()
    {
        MakeMap();
        Open();
        RunUntil("IdleOnIcon");
        // The state is entered at the end of the frames above. Its effects, such as the draggable
        // camera being enabled, are there after one more frame.
        RunFrame();
    }

    std::string State() { return FrontEndTests::ActiveState(m_Machine); }
    // Frames until the machine is in the state (at most `limit`); the states seen on the way.
    std::vector<std::string> RunUntil(const char* state, int limit = 300)
    {
        // Starting with the current state keeps the list from being empty, so back() is valid even
        // when no frame is run.
        std::vector<std::string> seen{State()};
        // Reaching the limit is no failure here: the list then ends in another state, which is why
        // callers compare back() with the state they wanted.
        for (int frame = 0; frame < limit && State() != state; ++frame)
        {
            RunFrame();
            // States are sampled once a frame, so one that is entered and left within a single
            // frame does not appear in the list.
            if (State() != seen.back())
                seen.push_back(State());
        }
        return seen;
    }

    // The world position, so the value means the same whether the camera is parented to the avatar
    // or left free.
    SE::Vector3 CameraAt() { return m_Camera->get_transform()->get_position(); }
    // Asked of the presenter each time, because the walking avatar is a clone; the view's field
    // holds the prefab.
    TobbinAvatar* Avatar() { return m_Presenter->get_tobbinAvatar(); }

    std::vector<MapIcon*> m_Chain;
    SE::GameObject* m_Root = nullptr;
    MapScenePresenter* m_Scene = nullptr;
    MapView* m_View = nullptr;
    MapPresenter* m_Presenter = nullptr;
    MapHud* m_Hud = nullptr;
    SE::Animator* m_Bars = nullptr;
    SE::Camera* m_Camera = nullptr;
    WorldMapDraggableCamera* m_Drag = nullptr;
    Map::MapZoneButtons* m_ZoneButtons = nullptr;
    MapOverlays* m_Overlays = nullptr;
    CvUIBtn* m_Cancel = nullptr;
    StateWorks::StateKit::StateKitFSM* m_Machine = nullptr;
};
}
