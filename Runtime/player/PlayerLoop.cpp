#include "Runtime/player/PlayerLoop.h"

#include "Runtime/materials/Shader.h"
#include "Runtime/particles/ParticleSystem.h"

#include <chrono>
#include <cmath>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/animation/Animation.h"
#include "Runtime/animator/AnimatorManager.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/NativeMessages.h"
#include "Runtime/handheld/PlatformEvents.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/WebArchiveDownload.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/ui/CanvasManager.h"

namespace player_loop
{
PlayerLoopFrameTimings gFrameTimings;
bool gInPlayerLoop = false;
bool gFramePendingPresent = false;
int gTargetFrameRate = -1;

uint64_t ClockTicks()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Adds the duration of its scope to one timing field.
class ScopedPhaseTimer
{
public:
    explicit ScopedPhaseTimer(uint64_t& field) : m_Field(field), m_Start(ClockTicks()) {}
    ~ScopedPhaseTimer() { m_Field += ClockTicks() - m_Start; }
    ScopedPhaseTimer(const ScopedPhaseTimer&) = delete;
    ScopedPhaseTimer& operator=(const ScopedPhaseTimer&) = delete;

private:
    uint64_t& m_Field;
    uint64_t m_Start;
};

// Cleared on every way out of the frame, an exception included.
class InPlayerLoopScope
{
public:
    InPlayerLoopScope() { gInPlayerLoop = true; }
    ~InPlayerLoopScope() { gInPlayerLoop = false; }
    InPlayerLoopScope(const InPlayerLoopScope&) = delete;
    InPlayerLoopScope& operator=(const InPlayerLoopScope&) = delete;
};

// One of the animator manager's passes, when there is a manager.
void RunAnimatorPass(void (AnimatorManager::*pass)())
{
    if (AnimatorManager* manager = GetAnimatorManagerPtr())
        (manager->*pass)();
}

void RunDelayedCalls(int modeMask)
{
    DelayedCallManager* delayedCalls = GetDelayedCallManagerPointer();
    if (delayedCalls == nullptr)
        return;
    ScopedPhaseTimer timer(gFrameTimings.delayedCallTime);
    delayedCalls->Update(modeMask);
}

bool IsDeviceValid()
{
    return IsGfxDeviceCreated() && GetGfxDevice().IsValidState();
}

void RunFixedSteps(TimeManager& time)
{
    uint32_t stepCount = 0;
    while (time.StepFixedTime())
    {
        if (stepCount == 0)
            PhysicsResetInterpolatedTransforms();
        if (IAudio* audio = GetIAudio())
            audio->FixedUpdate();
        {
            ScopedPhaseTimer timer(gFrameTimings.fixedBehaviourTime);
            GetFixedBehaviourManager().Update();
        }
        {
            ScopedPhaseTimer timer(gFrameTimings.animationTime);
            RunAnimatorPass(&AnimatorManager::FixedPrepass);
            UpdateAnimationComponents();
        }
        {
            ScopedPhaseTimer timer(gFrameTimings.fixedPhysicsTime);
            PhysicsFixedUpdate();
            Physics2DFixedUpdate();
        }
        RunAnimatorPass(&AnimatorManager::FixedEvaluate);
        RunDelayedCalls(kRunFixedFrameRate);
        ++stepCount;
    }
    gFrameTimings.fixedStepCount = stepCount;
}

// Steps 3 to 17: everything before the script updates.
void RunFrameStart()
{
    // The procedural queue wakes its worker and integrates what it finished.
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->Update(false);
    UpdatePointerInsideScreen();
    TimeManager* time = GetTimeManagerPointer();
    if (time != nullptr)
        time->Update();
    WebArchiveDownload::UpdateAll();
    // A finished level becomes active here, on the main thread.
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->UpdatePreloading();
    if (RendererScene* scene = GetRendererScenePointer())
        scene->NotifyBecameInvisible();
    // Temporary render textures unused for more than 15 frames go.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(15);
    // Text layouts nobody asked for in the last frames go.
    TextMeshGenerator::GarbageCollect();
    // Root screen-space canvases follow the screen before any script reads their rectangles.
    if (UI::CanvasManager* canvases = UI::GetCanvasManagerPtr())
        canvases->UpdateCanvasRectTransforms();
    if (InputManager* input = GetInputManagerPointer())
        input->ProcessInput();
    RunDelayedCalls(kRunStartupFrame);
    // Time is read again: the loading step may have replaced the time manager.
    time = GetTimeManagerPointer();
    if (time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f)
        PhysicsRefreshWhenPaused();
    // The platform's deferred events reach scripts once per frame.
    DispatchPlatformEvents();
    if (time != nullptr)
        RunFixedSteps(*time);
    else
        gFrameTimings.fixedStepCount = 0;
    PhysicsInterpolate();
    Physics2DInterpolateBodies();
}

// Scene objects get the pointer's messages unless the GUI took the mouse; only when the build
// settings say scripts use them.
void SendMouseEvents()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    const ScriptingManager* scripting = GetScriptingManagerIfExists();
    if (build == nullptr || !build->usesOnMouseEvents || scripting == nullptr)
        return;
    const ScriptingMethodHandle& method = scripting->GetCommonClasses().doSendMouseEvents;
    if (method.IsEmpty())
        return;
    const GUIManager* gui = GetGUIManagerPointer();
    ScriptingInvocation invocation(method);
    invocation.arguments.AddInt(gui != nullptr && gui->GetMouseUsed() ? 1 : 0);
    // Cameras that render into textures are skipped.
    invocation.arguments.AddInt(1);
    invocation.Invoke();
}

// Steps 19 to 36: the script updates, animation, particles, audio and the canvases.
void RunFrameUpdates()
{
    if (GUIManager* gui = GetGUIManagerPointer())
        gui->ProcessInputEvents();
    SendMouseEvents();
    // Carving, off-mesh links and the crowd, so that scripts see this frame's agent positions.
    if (NavMeshManager* navigation = GetNavMeshManager())
        navigation->Update();
    {
        ScopedPhaseTimer timer(gFrameTimings.behaviourTime);
        GetBehaviourManager().Update();
    }
    RunDelayedCalls(kRunDynamicFrameRate);
    {
        ScopedPhaseTimer timer(gFrameTimings.animationTime);
        RunAnimatorPass(&AnimatorManager::FramePrepass);
        UpdateAnimationComponents();
        RunAnimatorPass(&AnimatorManager::FrameEvaluate);
    }
    // Skipped (by the particles themselves) in a frame that does not move time forward.
    ParticleSystem::BeginUpdateAll();
    {
        ScopedPhaseTimer timer(gFrameTimings.behaviourTime);
        GetLateBehaviourManager().Update();
    }
    RunDelayedCalls(kRunDynamicFrameRate);
    if (IAudio* audio = GetIAudio())
        audio->Update();
    // No legacy particle emitters exist: their step between audio and cloth has nothing to do.
    if (IsDeviceValid())
        PhysicsClothUpdate();
    ParticleSystem::EndUpdateAll();
    // The threaded particle jobs end, and renderers changed this frame move their scene nodes.
    ParticleSystem::SyncJobs();
    if (GetRendererScenePointer() != nullptr)
        Renderer::UpdatePendingRenderers();
    {
        ScopedPhaseTimer timer(gFrameTimings.skinningTime);
        if (IsDeviceValid())
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
    }
    NativeMessageQueue::Get().Deliver();
    GetUpdateManager().Update();
    if (IAudio* audio = GetIAudio(); audio != nullptr && IsDeviceValid())
        audio->UpdateVideoTextures();
    if (UI::CanvasManager* canvases = UI::GetCanvasManagerPtr())
    {
        canvases->PlaceCanvasesInFrontOfCameras();
        canvases->SendWillRenderCanvases();
        canvases->QueueWorldCanvases();
        canvases->QueueCameraCanvases();
    }
}

// Steps 38 to 45: what follows the present.
void RunFrameEnd()
{
    if (RendererScene* scene = GetRendererScenePointer())
        scene->ClearIntermediateRenderers();
    if (ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && screen->ApplyRequestedResolution())
        gFramePendingPresent = false;
    if (InputManager* input = GetInputManagerPointer())
        input->ClearFrameState();
    if (InputEventQueue* queue = GetInputEventQueuePointer())
        queue->Clear();
    // Glyphs of dynamic fonts used from here on count as used in the next frame.
    AdvanceFontFrame();
    Shader::ApplyScheduledErrorShaders();
    // A reset asked for during the frame lets go of every key, axis and the mouse movement now,
    // after the frame has read its input. Requests made before the frame's updates (fixed steps,
    // a level's activation, frame-start coroutines) are served here too: left standing they
    // would never be served and would hide every later request.
    if (InputManager* input = GetInputManagerPointer(); input != nullptr && input->IsInputResetRequested())
        input->ResetInputState();
    GetAllocatorHub().FrameMaintenance(false);
    // Finalizers run here, between frames, where no engine walk is in progress.
    ScriptRuntime::RunPendingFinalizers();
    DeliverGameCenterCallback();
    if (IsGfxDeviceCreated())
        GetGfxDevice().ResetFrameStats();
}
} // namespace player_loop

PlayerLoopFrameTimings* GetPlayerLoopFrameTimings()
{
    return &player_loop::gFrameTimings;
}

bool IsFramePendingPresent()
{
    return player_loop::gFramePendingPresent;
}

bool PlayerLoop()
{
    using namespace player_loop;
    if (gInPlayerLoop)
    {
        LogError("PlayerLoop called recursively!");
        return true;
    }
    InPlayerLoopScope inLoop;

    if (IsGfxDeviceCreated() && !GetGfxDevice().IsValidState())
    {
        gFramePendingPresent = false;
        if (!GetGfxDevice().HandleInvalidState())
        {
            LogMessage("Skipped frame because GfxDevice is in invalid state (device lost)", 0, "", 0, kLogNotice, 0,
                       0);
            return false;
        }
    }

    RunFrameStart();
    RunFrameUpdates();
    {
        ScopedPhaseTimer timer(gFrameTimings.renderTime);
        RenderGameFrame();
        RunDelayedCalls(kEndOfFrame);
        if (IsGfxDeviceCreated())
            GetGfxDevice().EndFrame();
        PresentGameFrame();
    }
    RunFrameEnd();
    return true;
}

void RenderGameFrame()
{
    using namespace player_loop;
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        // A device that reports each recovery as done while staying lost would hold the frame
        // here for ever: after a few recoveries that did not take, it counts as not recovered.
        constexpr int kMaxRecoveries = 3;
        for (int recoveries = 0;; ++recoveries)
        {
            if (!device.IsInsideFrame())
                device.BeginFrame();
            if (device.IsValidState())
                break;
            if (recoveries == kMaxRecoveries || !device.HandleInvalidState())
            {
                LogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, "", 0,
                           kLogNotice, 0, 0);
                return;
            }
        }
    }
    // Renderers made or moved since the last frame join the scene before any camera culls it.
    if (GetRendererScenePointer() != nullptr)
        Renderer::UpdatePendingRenderers();
    if (RenderManager* renderManager = GetRenderManagerPtr())
    {
        renderManager->RenderOffscreenCameras();
        renderManager->RenderCameras();
    }
    // Overlay canvases over the finished picture, before the immediate-mode GUI.
    if (UI::CanvasManager* canvases = UI::GetCanvasManagerPtr())
        canvases->DrawOverlayCanvases();
    if (GUIManager* gui = GetGUIManagerPointer())
        gui->Repaint();
    gFramePendingPresent = true;
}

void PresentGameFrame()
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().PresentFrame();
    player_loop::gFramePendingPresent = false;
    player_loop::gFrameTimings = PlayerLoopFrameTimings();
}

void UpdatePointerInsideScreen()
{
    ScreenManager* screen = GetScreenManagerPtr();
    const InputManager* input = GetInputManagerPointer();
    if (screen == nullptr || input == nullptr)
        return;
    const float x = input->m_MousePosition[0];
    const float y = input->m_MousePosition[1];
    const bool inside = x >= 0.0f && x <= static_cast<float>(screen->GetWidth()) && y >= 0.0f &&
                        y <= static_cast<float>(screen->GetHeight());
    screen->SetCursorInsideWindow(inside);
}

int GetTargetFrameRate()
{
    return player_loop::gTargetFrameRate;
}

void SetTargetFrameRate(int frameRate)
{
    player_loop::gTargetFrameRate = frameRate;
    if (const auto notify = GetDarevHostCallbacks().DarevFramerateChangeCallback)
        notify(frameRate);
}
