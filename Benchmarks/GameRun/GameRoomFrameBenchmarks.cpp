// One frame of the game's busiest room, played: the game's own bundle started through the player's
// start-up on the recording device, its save slot naming the level, the gameplay scene bringing up
// the hero, the HUD and the level's room; the room is then filled to the busiest room's count
// (the hero, six enemies of the bundle's family prefabs, three tile-map layers, a particle
// system). Each benchmark iteration is one PlayerLoop. The baseline is the same frame with every
// script component (the game's scripts, the kits' and the state machines) disabled: what the
// engine's own work costs in that room (transforms, physics, animation, particles, culling and
// drawing).
//
// The room to measure is the one the slot's level starts in: kSlotFile names the slot (level 1,
// "Bramble Wood", from its start room Woods/S1/R1), and RoomFill places only what that room
// lacks, so a slot starting in a busier room needs no other change.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/FrontEnd/GameFaces.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Kits/Sk2d/TileMap.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/ScriptingStartup.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace GameRunBenchmarks
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// The slot the run starts from, copied into the run's own documents folder as slot 0.
constexpr const char* kSlotFile = GAME_RUN_SOURCE_DIR "/Assets/Demos/Game/Saves/level-1-start.json";
constexpr float kFrameTime = 1.0f / 30.0f;
// The renderer code of the device without a graphics API.
constexpr int kNullRenderer = 4;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 360;
// Frames before the room counts as up: the start-up, the gameplay scene's load and the level's.
constexpr int kStartFrames = 240;
// Frames after the fill, so the placed enemies have started their machines.
constexpr int kSettleFrames = 30;

// The busiest room's contents.
constexpr int kEnemies = 6;
constexpr int kTileMapLayers = 3;
// Two of the bundle's walking families, alternately (their prefabs' local ids in the shared assets).
constexpr LocalIdentifierInFile kFamilyPrefabs[] = {435800 /* BeetleBrow */, 437600 /* RollerBug */};

std::filesystem::path g_Folder;
std::string g_Documents;
std::string g_Preferences;

// At exit, after the player's own clean-up (registered later, so run earlier).
void RemoveRunFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_Folder, ignored);
}

std::string DocumentsFolder()
{
    return g_Documents;
}
std::string PreferencesFolder()
{
    return g_Preferences;
}

// The game's log lines are formatted as the program formats them, then dropped.
int FormatAndDrop(int, const char* format, va_list arguments)
{
    char line[1024];
    return std::vsnprintf(line, sizeof line, format, arguments);
}

void RunFrame()
{
    PlayerLoop();
    // The recording device keeps every call's name: what a frame recorded goes before the next.
    if (auto* device = dynamic_cast<RecordingGfxDevice*>(GetGfxDevicePointer()))
    {
        device->ClearCalls();
        device->arguments.clear();
    }
}

SE::Object* SharedAsset(LocalIdentifierInFile localID)
{
    return static_cast<SE::Object*>(GetScriptingWrapperByInstanceID(
        GetPersistentManager().InstanceIDForPathAndLocalID("sharedassets0.assets", localID)));
}

// The scene's enabled script components (not those of the stored prefabs).
struct SceneScripts
{
    std::vector<InstanceID> enabled;

    void Collect()
    {
        std::vector<Object*> scripts;
        FindObjectPointersOfClassID(ScriptBehaviour::kClassID, &scripts, false);
        for (Object* object : scripts)
        {
            auto* script = static_cast<ScriptBehaviour*>(object);
            if (!script->IsPersistent() && script->GetEnabled())
                enabled.push_back(script->GetInstanceID());
        }
    }
    void Disable() const
    {
        for (InstanceID id : enabled)
            if (auto* script = static_cast<ScriptBehaviour*>(FindObjectInMap(id)))
                script->SetEnabled(false);
    }
};

// The enemies standing in the room (while they are enabled: the search skips disabled components).
int EnemiesIn(SpeckRoom* room)
{
    int enemies = 0;
    if (ScriptArrayOf<Npc*>* npcs = SE::Object::FindObjectsOfType<Npc>())
        for (int32_t i = 0; i < npcs->GetLength(); ++i)
            enemies += room->Contains(SE::Vector2((*npcs)[i]->get_transform()->get_position()), 0.0f) ? 1 : 0;
    return enemies;
}

// The layers of the room's tile maps.
int TileLayersIn(SpeckRoom* room)
{
    int layers = 0;
    if (ScriptArrayOf<sk2dTileMap*>* maps = room->GetComponentsInChildren<sk2dTileMap>())
        for (int32_t i = 0; i < maps->GetLength(); ++i)
            layers += (*maps)[i]->get_Layers() != nullptr ? (*maps)[i]->get_Layers()->GetLength() : 0;
    return layers;
}

// Places what the room lacks of the busiest room's contents.
class RoomFill
{
public:
    // An error, or empty.
    std::string Fill()
    {
        Universe* universe = Universe::get_instance();
        SpeckRoom* room = universe != nullptr ? universe->get_activeRoom() : nullptr;
        Tobbin* hero = Tobbin::get_instance();
        if (room == nullptr || hero == nullptr)
            return "the level's room is not up: no active room or no hero";
        const SE::Bounds bounds = room->get_bounds();
        const SE::Vector3 heroAt = hero->get_transform()->get_position();

        // Enemies: the room's own, then copies of the families' prefabs in a row beyond the hero.
        const int enemies = EnemiesIn(room);
        const float right = bounds.get_max().x - 2.0f;
        for (int i = enemies; i < kEnemies; ++i)
        {
            auto* prefab = static_cast<SE::GameObject*>(SharedAsset(kFamilyPrefabs[i % 2]));
            if (prefab == nullptr)
                return "no family prefab in the shared assets";
            const float x = std::min(heroAt.x + 8.0f + 3.0f * static_cast<float>(i - enemies), right);
            auto* copy = static_cast<SE::GameObject*>(
                SE::Object::Instantiate(prefab, SE::Vector3(x, heroAt.y, 0.0f), SE::Quaternion::get_identity()));
            if (Npc* npc = copy->GetComponent<Npc>())
                npc->OnInit(nullptr);
        }

        // Tile-map layers: the room's map, copied behind it until there are three.
        sk2dTileMap* tileMap = room->get_tilemap();
        if (tileMap == nullptr)
            return "the room has no tile map";
        SE::GameObject* layer = tileMap->get_gameObject();
        const SE::Vector3 layerAt = layer->get_transform()->get_position();
        for (int i = 1; TileLayersIn(room) < kTileMapLayers; ++i)
        {
            auto* copy = static_cast<SE::GameObject*>(SE::Object::Instantiate(
                layer, SE::Vector3(layerAt.x, layerAt.y, layerAt.z + static_cast<float>(i)),
                SE::Quaternion::get_identity()));
            copy->get_transform()->SetParent(layer->get_transform()->get_parent(), true);
        }

        // A particle system beside the hero, as a landing's dust or a chest's sparkle; it brings
        // its renderer.
        GameObject* particles = CreateGameObjectWithTransform("RoomParticles");
        auto* system = static_cast<ParticleSystem*>(AddComponentByClassName(particles, "ParticleSystem"));
        static_cast<Transform*>(particles->GetTransformComponent())
            ->SetPosition(Vector3f(heroAt.x + 2.0f, heroAt.y, heroAt.z));
        // A hundred and twenty at a time: sixty a second living two seconds.
        system->emissionModule.rate.scalar = 60.0f;
        system->emissionModule.rate.BuildTwoSegmentCurves();
        system->initialModule.startLifetime.scalar = 2.0f;
        system->initialModule.startLifetime.BuildTwoSegmentCurves();
        system->initialModule.startSpeed.scalar = 1.0f;
        system->initialModule.startSpeed.BuildTwoSegmentCurves();
        system->initialModule.startSize.scalar = 0.2f;
        system->initialModule.startSize.BuildTwoSegmentCurves();
        system->Play();
        return {};
    }
};

// Once per process: the player started on the game's bundle, its first scene loaded. An error,
// or empty.
const std::string& StartPlayer()
{
    static const std::string error = []() -> std::string {
        g_Folder = std::filesystem::temp_directory_path() / ("brambleton-room-frame-" + std::to_string(getpid()));
        std::filesystem::remove_all(g_Folder);
        std::atexit(&RemoveRunFolder);
        g_Preferences = (g_Folder / "brambleton").string();
        g_Documents = (g_Folder / "brambleton" / "Documents").string();
        std::filesystem::create_directories(g_Documents);
        std::error_code copied;
        std::filesystem::copy_file(kSlotFile, std::filesystem::path(g_Documents) / "save0.txt", copied);
        if (copied)
            return std::string("cannot copy the slot ") + kSlotFile;
        // The start-up scene goes straight to the gameplay scene.
        std::ofstream(std::filesystem::path(g_Preferences) / "PlayerPrefs.json") << "{\"DevStartScene\": \"gameplay\"}\n";
        SetPlatformFolderFunctions(&DocumentsFolder, &DocumentsFolder);
        SetPlayerPrefsFolderFunction(&PreferencesFolder);

        const std::string bundle = GAME_RUN_BUNDLE_DIR;
        const std::string data = bundle + "/Data";
        Corvane::Speck::InstallGameFaces();
        InitializePlayerRuntime();
        SetConsolePrinterHook(&FormatAndDrop);
        if (!ScriptingInitMetadata((data + "/Managed").c_str()) ||
            !PlayerInitEngineNoGraphics(data.c_str(), bundle.c_str()))
            return "the engine did not start on " + data;
        // A recording device that answers as the null renderer: the bundle's programs are taken
        // without compiling them, and its fixed-function passes get texture combiners.
        auto* device = new RecordingGfxDevice(kNullRenderer);
        device->makesCombiners = true;
        SetGfxDevice(device);
        // What a desktop driver's OpenGL ES 2 device reports, so the bundle's shaders are supported.
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.shaderCaps = 30;
        caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = 8;
        caps.maxTextureSize = caps.maxRenderTextureSize = caps.maxCubeMapSize = 4096;
        caps.hasSelfColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSub = caps.hasBlendMinMax = true;
        caps.npot = caps.npotRT = 2;
        caps.hasRenderToTexture = caps.hasMipmappedRenderTextures = true;
        if (!PlayerInitEngineGraphics())
            return "the graphics start failed";
        InitInput();
        // The screen a 640 x 360 window would give.
        UpdateSurfaceSize(kScreenWidth, kScreenHeight, kLandscapeLeft);
        SetCurrentRenderingSize(kScreenWidth, kScreenHeight);
        LoadFirstScene();
        GetTimeManager().SetFrameTimeStep(kFrameTime);
        return {};
    }();
    return error;
}

// A fresh room for each run: switching the scripts off runs their OnDisable, which takes parts of
// the room down, so every run (of either side) begins from the gameplay scene loaded anew, the
// level's room up and filled. An error, or empty.
std::string MakeRoom()
{
    static bool first = true;
    if (!first && !LoadLevel("gameplay", -1, false))
        return "the gameplay scene did not load again";
    first = false;
    for (int frame = 0; frame < kStartFrames; ++frame)
        RunFrame();
    RoomFill fill;
    std::string failed = fill.Fill();
    if (!failed.empty())
        return failed;
    for (int frame = 0; frame < kSettleFrames; ++frame)
        RunFrame();
    return {};
}

// What a frame drew: each buffer drawn on its own and each batch counts once.
int g_Draws = 0;
void CountDraw(void*, const RecordingGfxDevice::DrawReport&)
{
    ++g_Draws;
}

// The room's enemies and tile-map layers and whether the HUD's hearts show, while the scripts
// are on.
void CountRoom(benchmark::State& state)
{
    SpeckRoom* room = Universe::get_instance()->get_activeRoom();
    state.counters["enemies"] = EnemiesIn(room);
    state.counters["tile_layers"] = TileLayersIn(room);
    state.counters["hud"] = SE::GameObject::Find(ScriptRuntime::StringNewUTF8("Hearts")) != nullptr ? 1 : 0;
}

void RunRoomFrames(benchmark::State& state, bool scripts)
{
    std::string error = StartPlayer();
    if (error.empty())
        error = MakeRoom();
    if (!error.empty())
    {
        state.SkipWithError(error.c_str());
        return;
    }
    CountRoom(state);
    SceneScripts sceneScripts;
    sceneScripts.Collect();
    state.counters["scripts"] = scripts ? static_cast<double>(sceneScripts.enabled.size()) : 0.0;
    if (!scripts)
        sceneScripts.Disable();
    // The first frame after the switch runs the components' stop work.
    RunFrame();
    const uint64_t allocationsBefore = GetThreadHeapAllocationCount();
    for (auto _ : state)
        RunFrame();
    // The heap requests of the main thread per frame (the engine's and the scripts' alike).
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(GetThreadHeapAllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    // One more frame, to count what it drew and the live particles.
    auto* device = dynamic_cast<RecordingGfxDevice*>(GetGfxDevicePointer());
    g_Draws = 0;
    device->onDraw = &CountDraw;
    RunFrame();
    device->onDraw = nullptr;
    state.counters["draws"] = g_Draws;
    size_t particles = 0;
    for (size_t i = 0; i < ParticleSystem::GetManagedCount(); ++i)
        particles += ParticleSystem::GetManagedSystem(i)->GetParticleCount();
    state.counters["particles"] = static_cast<double>(particles);
    // A room that lost its hero, its enemies or its drawing would time something else.
    if (Tobbin::get_instance() == nullptr)
        state.SkipWithError("the hero left the room");
    else if (state.counters["enemies"] < kEnemies || state.counters["tile_layers"] < kTileMapLayers)
        state.SkipWithError("the room was not filled");
    else if (g_Draws == 0)
        state.SkipWithError("the frame drew nothing");
}

void BM_GameRoomFrame(benchmark::State& state)
{
    RunRoomFrames(state, true);
}
BENCHMARK(BM_GameRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_GameRoomFrameEngineOnly(benchmark::State& state)
{
    RunRoomFrames(state, false);
}
BENCHMARK(BM_GameRoomFrameEngineOnly)->Unit(benchmark::kMicrosecond);
}
