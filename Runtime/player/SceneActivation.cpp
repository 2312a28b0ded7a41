/*
 * Turns a level whose objects have been read into the running scene, and tears the old scene down.
 * The activation paths register the queued objects' ids, then close the file and awaken the
 * objects. An additive load afterwards merges its lightmaps into the current settings, while the
 * replacing paths put the new managers into the context before the awakening and reapply physics
 * and quality settings after it. Objects are mostly tracked by instance id and looked up when
 * needed, since destroying one may take others with it.
 */
#include "Runtime/player/SceneActivation.h"

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/handheld/InputBindings.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/settings/BuiltinResourceManager.h"
#include "Runtime/settings/QualitySettings.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace
{
// Game objects with this flag are left out of the scene's unload.
constexpr uint32_t kDontSaveHideFlag = 4;
constexpr int kManagerBucket = 0;
// The lightmap shift looks for renderers in this bucket of the awake queue.
constexpr int kGameObjectBucket = 4;
constexpr int kScriptComponentBucket = 7;
constexpr int kPhysicsSettingsDelayedCallMode = 16;

// A mode outside 0 to 3 gives an empty name rather than a read past the table.
const char* LightmapsModeName(int32_t mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "";
}

Object* FindQueuedObject(const AwakeQueue::Item& item)
{
    return FindObjectInMap(item.instanceID);
}
}

// Callers register the queue's instance ids first. The file is closed before the awakening, except
// for a memory file, which stays open.
void FinishLevelFile(const std::string& path, AwakeQueue& queue)
{
    PersistentManager& manager = GetPersistentManager();
    // Scene objects carry preallocated ids and are never read from the file again.
    if (!manager.IsMemoryFile(path))
        manager.CloseFile(path);
    manager.AwakeQueuedObjects(queue);
}

// Ids are registered first because the merge finds the loaded renderers through the object map.
// Unlike the replacing paths, this one does not collect the loaded managers into the context.
void ActivateAdditiveLevel(const std::string& path, AwakeQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    FinishLevelFile(path, queue);
    MergeLoadedLightmaps(queue);
}

void ActivateReplacingLevel(const std::string& path, AwakeQueue& queue)
{
    ResetInputAxes();
    queue.RegisterObjectInstanceIDs();
    // Done before the awakening, so that objects asking the context for a manager while they awake
    // get the new level's.
    CollectManagersIntoContext(queue);
    FinishLevelFile(path, queue);
    AfterLevelReplaced();
}

namespace
{
// A step whose manager does not exist is skipped. The physics manager awakes before the delayed
// calls of its mode are run.
void AfterLevelReplacedSettingsSteps()
{
    if (Object* physics = GetManagerFromContext(kPhysicsManagerSlot))
        physics->AwakeFromLoad(kAwakeDefault);
    if (DelayedCallManager* delayedCalls = GetDelayedCallManagerPointer())
        delayedCalls->Update(kPhysicsSettingsDelayedCallMode);
    if (const QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings();
}
}

// Destroys the old level managers before the new ones are registered and collected into the
// context. Only the settings steps follow; the asset collection, text flush and particle step of
// AfterLevelReplaced are not run here.
void ActivateManagerLevel(AwakeQueue& queue)
{
    ResetInputAxes();
    std::vector<InstanceID> levelManagers;
    CollectLevelManagerIDs(levelManagers);
    for (InstanceID instanceID : levelManagers)
        DestroyObjectImmediate(FindObjectInMap(instanceID), true);
    queue.RegisterObjectInstanceIDs();
    CollectManagersIntoContext(queue);
    FinishLevelFile("mainData", queue);
    AfterLevelReplacedSettingsSteps();
}

void AfterLevelReplaced()
{
    CollectUnusedAssets();
    // The old level's texts and fonts went with it.
    TextMeshGenerator::Flush();
    // A new level asks for its own temporary textures: every free one goes.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(0);
    if (IsGfxDeviceCreated())
        GetGfxDevicePointer()->InvalidateState();
    // The particle steps once, in the player loop's order.
    ParticleSystem::BeginUpdateAll();
    // Completes the update begun just above, so no particle work is left open when the settings
    // steps run.
    ParticleSystem::EndUpdateAll();
    AfterLevelReplacedSettingsSteps();
}

// Moves an index past the lightmaps already present. 254 and 255 are kept as they are, and no sum
// may land on 254: with 3 maps present 2 becomes 5 and 250 becomes 253, but with 4 present 250
// would reach 254 and becomes 255. The sum is made in 32 bits, so it cannot wrap round to a low
// index.
uint8_t ShiftedLightmapIndex(uint8_t index, int32_t lightmapCount)
{
    if (index >= 254)
        return index;
    const int32_t shifted = index + lightmapCount;
    return shifted >= 254 ? 255 : static_cast<uint8_t>(shifted);
}

void ShiftLoadedLightmapIndices(AwakeQueue& queue, int32_t lightmapCount)
{
    // With no lightmaps present the loaded indices already fit.
    if (lightmapCount == 0)
        return;
    for (const AwakeQueue::Item& item : queue.GetBucket(kGameObjectBucket))
    {
        Object* object = FindQueuedObject(item);
        if (object == nullptr || !object->IsDerivedFromClass(Renderer::kClassID))
            continue;
        Renderer& renderer = static_cast<Renderer&>(*object);
        renderer.SetLightmapIndex(ShiftedLightmapIndex(renderer.GetLightmapIndexByte(), lightmapCount));
    }

    Object* terrain = GetBuiltinResourceManager().GetResource(ScriptAsset::kClassID, "Terrain");
    if (terrain == nullptr)
        return;
    // Terrains are recognised by their script's instance id. They receive the count as a message
    // and shift their own indices, whereas renderers are changed directly above.
    const InstanceID terrainScript = terrain->GetInstanceID();
    for (const AwakeQueue::Item& item : queue.GetBucket(kScriptComponentBucket))
    {
        Object* object = FindQueuedObject(item);
        ScriptBehaviour* behaviour = object != nullptr ? DynamicCastScriptBehaviour(object) : nullptr;
        if (behaviour == nullptr || behaviour->GetScriptInstanceID() != terrainScript)
            continue;
        MessageData data;
        data.type = kMessageParameterInt;
        data.data = static_cast<uint64_t>(static_cast<int64_t>(lightmapCount));
        SendMessageToObject(behaviour, kShiftLightmapIndex, data);
    }
}

// Uses the first lightmap settings found among the loaded managers; a level without any changes
// nothing.
void MergeLoadedLightmaps(AwakeQueue& queue)
{
    LightmapSettings* loaded = nullptr;
    for (const AwakeQueue::Item& item : queue.GetBucket(kManagerBucket))
    {
        Object* object = DereferencePPtr(item.instanceID);
        if (object != nullptr && object->IsDerivedFromClass(LightmapSettings::kClassID))
        {
            loaded = static_cast<LightmapSettings*>(object);
            break;
        }
    }
    if (loaded == nullptr)
        return;

    LightmapSettings* current = GetLightmapSettingsPtr();
    if (current != nullptr && current != loaded && loaded->GetLightmapCount() > 0)
    {
        const int32_t currentMode = current->GetLightmapsMode();
        const int32_t loadedMode = loaded->GetLightmapsMode();
        // A difference in mode is only reported: the merge goes ahead and the current mode stays.
        if (currentMode != loadedMode)
            LogMessage(FormatString("The loaded level has a different lightmaps mode than the current one. "
                                    "Current: %s. Loaded: %s. Will use: %s.",
                                    LightmapsModeName(currentMode), LightmapsModeName(loadedMode),
                                    LightmapsModeName(currentMode)),
                       0, "", __LINE__, kLogModeWarning, 0, 0);
        // Must come before the append, while the count still covers only the old maps. With 3
        // present and 2 loaded, indices 0 and 1 become 3 and 4, the places the appended maps take.
        ShiftLoadedLightmapIndices(queue, current->GetLightmapCount());
        current->AppendLightmaps(loaded->GetLightmaps());
    }
    // The loaded settings are dropped even when they had no lightmaps to merge, but not when they
    // are themselves the current ones.
    if (loaded != current)
        DestroyObjectImmediate(loaded, true);
}

// Gives ids rather than pointers, because the unload destroys whole hierarchies and later entries
// may be gone when their turn comes.
void CollectSceneGameObjects(std::vector<InstanceID>& output)
{
    std::vector<Object*> gameObjects;
    FindObjectPointersOfClassID(GameObject::kClassID, &gameObjects, false);
    for (Object* object : gameObjects)
    {
        if (!object->IsPersistent() && (object->GetHideFlags() & kDontSaveHideFlag) == 0)
            output.push_back(object->GetInstanceID());
    }
}

void UnloadOldScene()
{
    const uint64_t start = GetMonotonicTicks();
    std::vector<InstanceID> sceneObjects;
    CollectSceneGameObjects(sceneObjects);

    // Roots first, each with its hierarchy.
    for (InstanceID instanceID : sceneObjects)
    {
        Object* object = FindObjectInMap(instanceID);
        if (object == nullptr || !object->IsDerivedFromClass(GameObject::kClassID))
            continue;
        Component* transform = static_cast<GameObject*>(object)->GetTransformComponent();
        // A game object without a transform counts as a root.
        if (transform == nullptr || static_cast<Transform*>(transform)->GetParent() == nullptr)
            DestroyObjectImmediate(object, true);
    }
    // Catches what the first pass left, such as a child whose parent is persistent or flagged as
    // not saved: it is no root, and its parent was never in the list.
    for (InstanceID instanceID : sceneObjects)
        DestroyObjectImmediate(FindObjectInMap(instanceID), true);

    // Level managers go after the game objects, which may still use them while being destroyed.
    sceneObjects.clear();
    CollectLevelManagerIDs(sceneObjects);
    for (InstanceID instanceID : sceneObjects)
        DestroyObjectImmediate(FindObjectInMap(instanceID), true);

    // A scene left without actors is replaced by a fresh one.
    PhysicsManager::RecreateSceneIfEmpty();
    // Listeners are called once the old objects and managers have been destroyed.
    GetGlobalCallbacks().levelUnloaded.Invoke();

    // Nanoseconds to seconds, then to milliseconds for printing: 25,000,000 ns is 0.025 s and
    // prints as 25 ms.
    const double seconds = static_cast<double>(MachTicksToNanoseconds(GetMonotonicTicks() - start)) * 1e-9;
    PrintConsole("UnloadTime: %f ms\n", static_cast<float>(seconds) * 1000.0f);
}
