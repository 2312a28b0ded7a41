// libFuzzer entry over the whole path a scene takes, in one process: the input is a scene file,
// read as the player reads a level that replaces the current one (the objects made on the loading
// thread, their references resolved, the hierarchy repaired, every object awoken on the main
// thread), then a few frames of the player loop run over it, drawn into a small headless surface,
// and an empty scene replaces it, which destroys it. The game is started once, as the program
// starts it headless (its faces, the engine through the host interface, an OpenGL ES context on a
// pbuffer), from a copy of its built bundle (build-instrumented/Demos/Game): its start-up scene
// registers the services and, sent on by the preference "DevStartScene", opens the empty scene
// "End", which each input then replaces. The game's scripts and the bundles' probes are linked in
// whole, as in the program. Seeds: the game's own levels and shared assets, from the built bundle.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/FrontEnd/GameFaces.h"
#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostEGL.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/PlayerLoop.h"

namespace
{
// The scene the input replaces, and the one that replaces the input: "End", empty, build index 4.
constexpr const char* kEmptyScene = "level3";
constexpr int32_t kEmptySceneIndex = 4;
constexpr const char* kInputScene = "fuzzed-scene";
// Frames over the loaded scene; the first finishes the load.
constexpr int kFramesPerScene = 4;
// Frames for the start-up scene to load "End".
constexpr int kStartFrames = 10;
// The headless surface the frames draw into.
constexpr int kSurfaceWidth = 320;
constexpr int kSurfaceHeight = 240;

// The instrumented build's folder: the bundles sit beside Fuzz/.
std::filesystem::path InstrumentedBuildFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

std::filesystem::path GameData()
{
    return InstrumentedBuildFolder() / "Demos" / "Game" / "Data";
}

std::vector<uint8_t> ReadSceneFuzzFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

int DiscardSceneFuzzConsole(int, const char*, va_list)
{
    return 0;
}

EAGLContext* gSceneFuzzContext = nullptr;

// What the engine asks of the host for OpenGL ES: the one context, current on the pbuffer, as
// the program's headless host gives it.
void InstallSceneFuzzGraphicsHost()
{
    std::string error;
    if (!InitHeadlessEGLTarget(kSurfaceWidth, kSurfaceHeight, error))
    {
        std::fprintf(stderr, "scene fuzzer: %s\n", error.c_str());
        std::abort();
    }
    gSceneFuzzContext = EAGLContext::Create(3, nullptr);
    if (gSceneFuzzContext == nullptr)
        gSceneFuzzContext = EAGLContext::Create(2, nullptr);
    if (gSceneFuzzContext == nullptr)
    {
        std::fprintf(stderr, "scene fuzzer: no OpenGL ES context\n");
        std::abort();
    }
    DarevHostCallbacks callbacks = GetDarevHostCallbacks();
    callbacks.DarevSelectedRenderingAPI = [] { return gSceneFuzzContext->GetAPI(); };
    callbacks.DarevGetContextEAGL = []() -> void* { return gSceneFuzzContext; };
    callbacks.DarevGetMainScreenContextGLES = []() -> void* { return gSceneFuzzContext; };
    callbacks.DarevMakeCurrentContextEAGL = [](void* context)
    { EAGLContext::SetCurrentContext(static_cast<EAGLContext*>(context)); };
    callbacks.DarevInitMainScreenRendering = [](int* width, int* height)
    {
        *width = kSurfaceWidth;
        *height = kSurfaceHeight;
    };
    SetDarevHostCallbacks(callbacks);
}

// One frame as the host runs it; a quit that a scene's script asks for is refused, so that the
// process lives on for the next input.
void RunSceneFuzzFrame()
{
    PlayerLoop();
    if (InputManager* input = GetInputManagerPointer())
        input->m_QuitRequested = false;
}

void LoadSceneFuzzLevel(const char* path)
{
    PreloadLevelOperation* operation =
        CreatePreloadLevelOperation(path, std::string(), kEmptySceneIndex, kLoadReplacingLevel, true);
    RunSceneFuzzFrame();
    operation->Release();
}

// The game started once per process; its bundle's data folder.
const std::filesystem::path& StartGameForSceneFuzzing()
{
    static const std::filesystem::path data = [] {
        const std::filesystem::path bundle = MakeFuzzTemporaryFolder("scene");
        const std::filesystem::path copy = bundle / "Data";
        std::filesystem::create_directories(copy);
        for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(GameData()))
            std::filesystem::copy_file(file.path(), copy / file.path().filename());
        const std::filesystem::path preferences = bundle / "home" / "brambleton";
        std::filesystem::create_directories(preferences);
        std::ofstream(preferences / "PlayerPrefs.json") << "{\"DevStartScene\": \"End\"}\n";
        setenv("XDG_DATA_HOME", (bundle / "home").c_str(), 1);
        // Headless, drawing on the program's own thread, as the program checks run.
        setenv("EGL_PLATFORM", "surfaceless", 0);
        setenv("LP_NUM_THREADS", "0", 0);
        if (std::getenv("BRAMBLETON_FUZZ_VERBOSE") == nullptr)
            SetConsolePrinterHook(DiscardSceneFuzzConsole);

        Corvane::Speck::InstallGameFaces();
        static EngineHostInterface host;
        // The engine keeps the arguments it parses for the whole run, as a program's own are.
        static char name[] = "scene_fuzzer";
        static char* arguments[] = {name, nullptr};
        host.DarevHostParseArguments(1, arguments);
        host.DarevHostSetFrameTimeStep(1.0f / 30.0f);
        host.DarevHostInitEngine(bundle.c_str());
        InstallSceneFuzzGraphicsHost();
        host.DarevHostInitGraphics();
        host.DarevHostLoadFirstScene();
        for (int frame = 0; frame < kStartFrames; ++frame)
            RunSceneFuzzFrame();
        return copy;
    }();
    return data;
}
} // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::filesystem::path data = GameData();
    std::error_code error;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(data, error))
    {
        const std::string name = file.path().filename().string();
        if (name == "mainData" || name.rfind("level", 0) == 0 || name.rfind("sharedassets", 0) == 0)
            seeds.Add(name, ReadSceneFuzzFile(file.path()));
    }
    if (seeds.GetCount() == 0)
        seeds.Fail("no game data at " + data.string());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path& folder = StartGameForSceneFuzzing();
    {
        std::ofstream input(folder / kInputScene, std::ios::binary | std::ios::trunc);
        input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadSceneFuzzLevel(kInputScene);
    for (int frame = 1; frame < kFramesPerScene; ++frame)
        RunSceneFuzzFrame();
    LoadSceneFuzzLevel(kEmptyScene);
    return 0;
}
