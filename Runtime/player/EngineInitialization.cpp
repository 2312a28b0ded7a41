#include "Runtime/player/EngineInitialization.h"

#include "Runtime/materials/Shader.h"
#include "Runtime/settings/BuiltinResourceManager.h"

#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/player/WebArchiveRequests.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Runtime/procedural/ProceduralSetup.h"

namespace engine_initialization
{
bool gGraphicsInitialized = false;

// Hide flag DontSave (value 4) as it sits in the object's hide-flag bits.
constexpr uint32_t kHideFlagDontSave = 4;


bool IsDontSave(const Object& object)
{
    return (object.GetHideFlags() & kHideFlagDontSave) != 0;
}

// Runs the action on every object still loaded, over a fresh list of ids, each looked up again
// so that objects an earlier call took along are skipped.
template <class Action>
void ForEachLoadedObject(Action action)
{
    std::vector<InstanceID> ids;
    FindObjectsOfClassID(0, &ids, false);
    for (InstanceID id : ids)
    {
        if (Object* object = FindObjectInMap(id))
            action(*object);
    }
}

void DestroyGameObjects(bool keepDontSave)
{
    ForEachLoadedObject(
        [keepDontSave](Object& object)
        {
            if (object.GetClassID() != ClassIDs::kGameObject || object.IsPersistent())
                return;
            if (keepDontSave && IsDontSave(object))
                return;
            DestroyObjectImmediate(&object, true);
        });
}

void DeleteNonManagers(bool keepDontSave)
{
    ForEachLoadedObject(
        [keepDontSave](Object& object)
        {
            if (object.IsDerivedFromClass(ClassIDs::kGameManager))
                return;
            if (keepDontSave && IsDontSave(object))
                return;
            DeleteObjectLocked(&object);
        });
}
} // namespace engine_initialization

bool InitializeEngine()
{
    using namespace engine_initialization;
    // The main thread, the classes, the game-object tables, the manager context, the class
    // initialisation and the scripting runtime, in that order, all on this thread.
    if (!StartEngine(EngineStartOptions()))
        return false;
    CreateTemporaryRenderTexturePool();
    CreateScreenManager();
    // No procedural class is registered and no queue made: the installed functions find none.
    InstallProceduralFunctions();
    CreateGUIManager();
    return true;
}

bool InitializeEngineGraphics()
{
    using namespace engine_initialization;
    if (gGraphicsInitialized)
        return true;
    PrintConsole("Initialize engine version: %s\n", "4.6.5f1 (c2bb1d7d067c)");
    CreateJobScheduler();
    ShaderLab::InitShaderLab();
    if (IsGfxDeviceCreated())
        InitializeBuiltinTextures();
    // The post-initialisation and the message handler tables were built by StartEngine.
    InitializeBuiltinResources();
    Shader::GetInternalErrorShader();
    gGraphicsInitialized = true;
    GetGlobalCallbacks().graphicsInitialized.Invoke();
    return true;
}

bool IsEngineGraphicsInitialized()
{
    return engine_initialization::gGraphicsInitialized;
}

void CleanupEngine()
{
    using namespace engine_initialization;
    if (IsGfxDeviceCreated())
        GetGfxDevice().FinishRendering();
    TextMeshGenerator::Flush();
    // Downloads may back asset bundles: their threads stop before any object goes.
    ShutdownWebArchiveDownloads();
    CleanupBuiltinTextures();
    CleanupAllObjects();
    // The default runtime shader goes with the objects; the shader system's tables only after
    // the class clean-ups, which may still name properties.
    Shader::DestroyDefaultRuntimeShader();
    ShutdownEngine();
    RemoveProceduralFunctions();
    Shader::UnloadDefaultShaderState();
    DestroyTemporaryRenderTexturePool();
    DestroyGUIManager();
    if (gGraphicsInitialized)
        DestroyJobScheduler();
    ReleaseScreenManager();
    gGraphicsInitialized = false;
}

void CleanupAllObjects()
{
    using namespace engine_initialization;
    DestroyGameObjects(true);
    DestroyGameObjects(false);

    ObjectMapAutoLock lock;
    TextMeshGenerator::Flush();
    // Every texture the pool holds goes; the pool itself stays.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseAll();
    // The grab passes' textures went with the pool's.
    ShaderLab::ResetGrabTextures();
    DeleteNonManagers(true);
    DeleteNonManagers(false);
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    for (int slot = kManagerSlotCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerFromContext(slot);
        if (manager == nullptr)
            continue;
        if (persistentManager != nullptr)
            persistentManager->UnregisterObject(manager->GetInstanceID(), 0);
        DeleteObjectLocked(manager);
        SetManagerInContext(slot, nullptr);
    }
    ForEachLoadedObject([](Object& object) { DeleteObjectLocked(&object); });
    WaitForScreenshotWriter();
}
