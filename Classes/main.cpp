// brambleton: the host program. Prepares the process, opens the window (or the headless EGL
// target), then runs the application loop with the application controller over the engine's
// side of the host interface.
#include <SDL2/SDL.h>

#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/DarevAppController.h"
#include "Classes/HostEnvironment.h"
#include "Classes/HostOptions.h"
#include "Classes/Input/GameControllers.h"
#include "Game/FrontEnd/GameFaces.h"
#include "Platform/GameController/SDLGameControllers.h"
#include "Platform/Host/HostEvents.h"
#include "Platform/HostInput/HostInput.h"
#include "Platform/TextInput/TextInput.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostEGL.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Host/ScriptedInput.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/player/ScriptingStartup.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/scripting/bindings/RandomBindings.h"

namespace
{
// The scripts' generator seed of a run driven by an input feed at a fixed frame step, so such a
// run draws the same numbers on every machine and every time.
constexpr uint32_t kScriptedRunRandomSeed = 1;

std::string ProgramFolder(const char* argv0)
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        program = std::filesystem::absolute(argv0, error);
    return program.parent_path().string();
}

// The window under a display: OpenGL ES through EGL, sized by --size (default 375x667, which the game
// turns to 667x375 as it asks for landscape).
SDL_Window* OpenHostWindow(const HostOptions& options, std::string& error)
{
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    const int width = options.width > 0 ? options.width : 375;
    const int height = options.height > 0 ? options.height : 667;
    SDL_Window* window = SDL_CreateWindow("Brambleton", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
    {
        // No OpenGL ES 3 for windows here: try 2.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        window = SDL_CreateWindow("Brambleton", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (window == nullptr)
        error = std::string("SDL window: ") + SDL_GetError();
    return window;
}
// Only its address is printed, once the script modules are registered: a sign of life in the
// system log.
constexpr char kRegisteredScriptModules[] = "RevazErevav";

// A bad command line: one line naming the fault, the usage, status 2.
int RefuseSwitches(const std::string& error)
{
    std::fprintf(stderr, "brambleton: %s\n%s", error.c_str(), HostUsageText());
    return 2;
}

// What the program builds after the switches, torn down in one order whether main returns or
// the engine ends the process from inside a turn (a failed start, a quit request): the engine
// calls this before exit() destroys the static tables these objects still use (touches,
// keyboard, texture ids).
struct HostProgramObjects
{
    SDL_Window* window = nullptr;
    std::unique_ptr<DarevHostInterface> host;
    std::unique_ptr<DarevAppController> controller;
    std::unique_ptr<HostApplication> application;
    std::unique_ptr<ScriptedInput> input;
};
HostProgramObjects gHostProgramObjects;

void ReleaseHostProgramObjects()
{
    HostProgramObjects& objects = gHostProgramObjects;
    objects.application.reset();
    objects.controller.reset();
    // Its virtual controllers go while SDL's controllers still run.
    objects.input.reset();
    SetKeyStateHandler(nullptr);
    SetDarevHostInterface(nullptr);
    objects.host.reset();
    // The engine has shut down: no script asks through the game's faces any more.
    Corvane::Speck::UninstallGameFaces();
    // The Metal device ends last: it reports what was never released.
    UnloadMetalDevice();
    ShutdownEGLTarget();
    if (objects.window != nullptr)
    {
        SDL_DestroyWindow(objects.window);
        objects.window = nullptr;
        SDL_Quit();
    }
}

void ForwardKeyToEngine(int keyCode, bool down)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetKeyState(keyCode, down);
}
} // namespace

int main(int argc, char** argv)
{
    // Before anything opens a display (the size check below opens the headless one).
    DarevChooseRasteriserThreads();
    // The system's memory warning may come at any moment, the start-up included.
    HostApplication::CatchMemoryWarnings();
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, options, error))
        return RefuseSwitches(error);
    if (options.help)
    {
        std::fputs(HostUsageText(), stdout);
        return 0;
    }
    int largestWidth = 0;
    int largestHeight = 0;
    if (options.width > 0 && GetEGLLargestSurfaceSize(largestWidth, largestHeight) &&
        (options.width > largestWidth || options.height > largestHeight))
        return RefuseSwitches("--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                              " is beyond the largest render buffer here (" + std::to_string(largestWidth) + "x" +
                              std::to_string(largestHeight) + ")");

    // A feed that does not read ends the run before anything starts.
    ScriptedInputFeed feed;
    if (!options.inputPath.empty() && !ReadScriptedInputFile(options.inputPath, feed, error))
    {
        std::fprintf(stderr, "brambleton: %s\n", error.c_str());
        return 2;
    }
    const double frameTime = options.frameTime > 0 ? options.frameTime : feed.frameTime;
    // Before any script runs; a run on the clock keeps the calendar-time seed.
    if (!options.inputPath.empty() && frameTime > 0)
        SetScriptRandomState(MakeScriptRandomState(kScriptedRunRandomSeed));

    SetMetalFrameworkAvailable(options.metal);
    // The process as the host needs it, now that the command line holds: an uncaught exception
    // reaches the system log, and so does the console when nothing keeps standard output.
    DarevInitHostEnvironment();

    DarevAppControllerOptions controllerOptions;
    controllerOptions.bundlePath = options.bundlePath.empty() ? ProgramFolder(argv[0]) : options.bundlePath;
    controllerOptions.frameLimit = options.frames;
    controllerOptions.screenshotPath = options.screenshotPath;
    controllerOptions.screenshotsAt = options.screenshotsAt;
    controllerOptions.frameTime = static_cast<float>(frameTime);
    controllerOptions.drawShotsOnly = options.drawShotsOnly;

    HostProgramObjects& objects = gHostProgramObjects;
    if (!options.headless)
    {
        objects.window = OpenHostWindow(options, error);
        if (objects.window == nullptr || !InitWindowEGLTarget(objects.window, error))
        {
            std::fprintf(stderr, "brambleton: %s\n", error.c_str());
            ReleaseHostProgramObjects();
            return 1;
        }
        GetMainHostWindow().SetSDLWindow(objects.window);
        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(objects.window, &windowW, &windowH);
        controllerOptions.viewWidth = windowW;
        controllerOptions.viewHeight = windowH;
        controllerOptions.scale = windowW > 0 ? static_cast<double>(GetEGLTarget().width) / windowW : 1.0;
    }
    else
    {
        if (options.width > 0)
        {
            controllerOptions.viewWidth = options.width;
            controllerOptions.viewHeight = options.height;
            controllerOptions.scale = 1;
        }
        const int pixelW = static_cast<int>(controllerOptions.viewWidth * controllerOptions.scale);
        const int pixelH = static_cast<int>(controllerOptions.viewHeight * controllerOptions.scale);
        if (!InitHeadlessEGLTarget(pixelW, pixelH, error))
        {
            std::fprintf(stderr, "brambleton: %s\n", error.c_str());
            ReleaseHostProgramObjects();
            return 1;
        }
    }

    std::vector<char*> engineArgv;
    for (std::string& argument : options.engineArguments)
        engineArgv.push_back(argument.data());
    engineArgv.push_back(nullptr);

    // The controllers connected now and later, their events taken from the application loop.
    LoadGameControllerFramework();
    ScopedHostEventHandler controllerEvents(HandleGCControllerEvent);
    // Typing edits the on-screen keyboard's text; the keys it leaves reach the engine as key codes.
    ScopedHostEventHandler textInputEvents(HandleTextInputEvent);
    ScopedHostEventHandler hostKeyEvents(HandleHostKeyEvent);
    SetKeyStateHandler(ForwardKeyToEngine);

    // The game's areas reach the ones above them through its faces from the first script on.
    Corvane::Speck::InstallGameFaces();
    objects.host = CreateEngineHostInterface();
    SetDarevHostInterface(objects.host.get());
    if (!objects.host->DarevHostParseArguments(static_cast<int>(engineArgv.size()) - 1, engineArgv.data()))
    {
        // The engine takes every argument it is given, so this never happens; were it to, the
        // status would be 255, apart from the host's own 1 (start-up) and 2 (a bad switch).
        ReleaseHostProgramObjects();
        return -1;
    }
    ScriptingInitRootDomain();
    SystemLog("-> registered script modules %p\n", static_cast<const void*>(kRegisteredScriptModules));
    // A peer that closes a socket must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    if (!options.inputPath.empty())
    {
        objects.input = std::make_unique<ScriptedInput>(std::move(feed), frameTime);
        controllerOptions.scriptedInput = objects.input.get();
    }
    objects.controller = std::make_unique<DarevAppController>(*objects.host, controllerOptions);
    objects.application = std::make_unique<HostApplication>(*objects.controller, options.headless);
    objects.application->SetRefreshPaced(frameTime <= 0);
    DarevHostCallbacks callbacks = GetDarevHostCallbacks();
    callbacks.DarevReleaseHostBeforeExit = ReleaseHostProgramObjects;
    // A quit from the scripts ends the loop like --frames or a window close: the screenshot, the
    // lifecycle's last step and the engine's shut-down, then the same return from main.
    callbacks.DarevQuitRequested = [] {
        if (HostApplication* application = HostApplication::Get())
            application->RequestTerminate();
    };
    SetDarevHostCallbacks(callbacks);
    int status = objects.application->Run();
    if (status == 0 && objects.controller->HasFailed())
        status = 1;
    ReleaseHostProgramObjects();
    return status;
}
