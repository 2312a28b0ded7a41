/*
 * Loads levels and their preload assets as queued operations in two stages. LoadLevelAsync,
 * LoadLevel and PlayerLoadFirstLevel create an operation and put it in the PreloadManager's queue;
 * Perform reads the files off the main thread, and IntegrateMainThread activates the result on the
 * main thread. The stages hand over through the operation's members: the awake queue with the
 * level's objects, and the fault text for a level file that did not open. LoadedLevelState is
 * shared between the steps and holds the level index, the pending and loaded names and the
 * DontDestroyOnLoad list.
 */
#include "Runtime/player/LevelLoading.h"

#include <atomic>
#include <set>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/GlobalCallbacks.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/handheld/KeyboardOnScreen.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/player/LoadedLevelState.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PreloadData.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/player/SceneActivation.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/textures/LightmapSettings.h"

namespace
{
// The share of the progress given to reading; the rest up to 1 is added when the operation
// finishes, so a level that is read but not yet activated stands at 0.9.
constexpr float kLevelReadProgress = 0.9f;
constexpr uint32_t kDontSaveHideFlagValue = 4;
constexpr LocalIdentifierInFile kPreloadDataLocalID = 1;

// The level file's objects to read: global managers stay those already loaded; an additive
// level keeps only the lightmap settings of its level managers. False when the file does not
// open as a serialized file.
bool ListLevelObjectsToLoad(const std::string& levelPath, PreloadLevelMode mode,
                            std::vector<LocalIdentifierInFile>& kept)
{
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    PersistentFileSource* file = manager.GetFileByPath(levelPath);
    if (file != nullptr)
    {
        std::vector<LocalIdentifierInFile> localIDs;
        file->GetAllLocalIDs(localIDs);
        for (LocalIdentifierInFile localID : localIDs)
        {
            const ClassID classID = file->GetClassID(localID);
            if (IsDerivedFrom(classID, GlobalGameManager::kClassID))
                continue;
            // LightmapSettings is compared by exact class, not by derivation. In additive mode a
            // level manager of another class is dropped, while in the other modes the level
            // managers are kept.
            if (mode == kLoadAdditiveLevel && IsDerivedFrom(classID, LevelGameManager::kClassID) &&
                classID != LightmapSettings::kClassID)
                continue;
            kept.push_back(localID);
        }
    }
    manager.Unlock();
    return file != nullptr;
}
}

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& preloadDataPath,
                                             int32_t levelIndex, PreloadLevelMode mode, bool mustCompleteNextFrame)
    : m_LevelIndex(levelIndex),
      m_LevelPath(levelPath),
      m_PreloadDataPath(preloadDataPath),
      m_Mode(mode),
      m_MustCompleteNextFrame(mustCompleteNextFrame),
      m_AwakeQueue(kMemSerialization)
{
}

// Works in stages whose order counts: the preload list, the level's object list, the preload
// assets, then the level file. A fault in the level file does not end it early; it goes on with an
// empty object list, and IntegrateMainThread decides what becomes of the scene.
void PreloadLevelOperation::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    ProceduralQueue* proceduralQueue = GetProceduralQueue();
    // Materials read from now on are this load's: the waits below are for them.
    if (proceduralQueue != nullptr)
        proceduralQueue->CountLevelIn();
    if (!m_PreloadDataPath.empty())
    {
        const InstanceID preloadID = manager.InstanceIDForPathAndLocalID(m_PreloadDataPath, kPreloadDataLocalID);
        Object* object = FindObjectInMapLocked(preloadID);
        if (object == nullptr && preloadID != 0)
            object = manager.ReadObjectThreaded(preloadID);
        if (object != nullptr && object->IsDerivedFromClass(PreloadData::kClassID))
        {
            for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->GetAssets())
                m_PreloadAssets.push_back(asset.GetInstanceID());
        }
    }

    std::vector<LocalIdentifierInFile> levelObjects;
    if (!m_LevelPath.empty() && !ListLevelObjectsToLoad(m_LevelPath, m_Mode, levelObjects))
    {
        // The file passed the level's resolution but is no serialized file. Why is told here,
        // off the main thread, where reading its header costs no frame.
        m_LevelFileFault = manager.IsMemoryFile(m_LevelPath)
                               ? std::string()
                               : DescribeSerializedFileFault(manager.ResolveFilePath(m_LevelPath));
        // The fault text doubles as the failure flag in IntegrateMainThread, so it must not stay
        // empty here, neither for a memory file nor when the description finds nothing.
        if (m_LevelFileFault.empty())
            m_LevelFileFault = "corrupt";
    }

    // The reads advance a plain float; the operation publishes it at each stage.
    float readProgress = 0.0f;
    LoadProgress progress;
    progress.target = &readProgress;
    progress.scale = kLevelReadProgress;
    // Both reads share one total, so the progress does not start again for the level: 30 preload
    // assets and 70 level objects give 100.
    progress.total = static_cast<float>(m_PreloadAssets.size() + levelObjects.size());
    manager.ReadObjectsThreaded(m_PreloadAssets.data(), static_cast<int>(m_PreloadAssets.size()), &progress);
    SetProgress(readProgress);

    // Without a level path this is a load of assets alone: it waits until they are integrated and
    // marks the operation done here, with no scene to activate.
    if (m_LevelPath.empty())
    {
        if (PreloadManager* preloadManager = GetPreloadManagerPtr())
            preloadManager->NotifyMainThread();
        manager.WaitUntilIntegrated();
        if (proceduralQueue != nullptr)
            proceduralQueue->WaitForLevel(&progress);
        SetProgress(1.0f);
        SetDone(true);
        return;
    }

    if (!m_PreloadDataPath.empty())
        manager.ReadFileThreaded(m_PreloadDataPath, nullptr, nullptr, -1, false, nullptr);
    // The main thread integrates what was read; a main thread waiting for everything must
    // not sleep through that.
    if (PreloadManager* preloadManager = GetPreloadManagerPtr())
        preloadManager->NotifyMainThread();
    manager.WaitUntilIntegrated();

    std::vector<InstanceID> instanceIDs(levelObjects.size(), 0);
    // One lock spans the read and the move, so a thread that needs this lock can't step in between
    // and find the level's objects still pending. They go to this operation's own queue, which
    // IntegrateMainThread hands to the activation.
    manager.Lock();
    manager.ReadFileThreaded(m_LevelPath, levelObjects.data(), instanceIDs.data(),
                             static_cast<int>(levelObjects.size()), true, &progress);
    manager.MovePendingToAwakeQueue(m_AwakeQueue);
    manager.Unlock();
    if (proceduralQueue != nullptr)
    {
        proceduralQueue->WaitForLevel(&progress);
        SetProgress(readProgress);
    }
    SetProgress(kLevelReadProgress);
}

void PreloadLevelOperation::IntegrateMainThread()
{
    // A replacing or additive level whose file gave nothing would unload the scene for an
    // empty one, or add nothing, as if it had loaded: the scene stays and the fault is told.
    // The first scene has start-up's own report of its files.
    if (!m_LevelFileFault.empty() && m_Mode != kLoadFirstScene)
    {
        LogError(FormatString("The level file '%s' couldn't be loaded (%s); the current scene stays",
                              m_LevelPath.c_str(), m_LevelFileFault.c_str()));
    }
    else if (!m_LevelPath.empty())
    {
        switch (m_Mode)
        {
        case kLoadReplacingLevel:
            // The name remembered at resolution is the last one resolved: a second load by name
            // queued behind this one would otherwise lend this scene its name and leave its own
            // scene none. Each operation hands over the name it was resolved under.
            if (m_LevelIndex < 0)
                GetLoadedLevelState().pendingLevelName = m_LevelName;
            ActivateLoadedScene(m_LevelIndex, m_LevelPath, m_AwakeQueue);
            break;
        case kLoadAdditiveLevel:
            ActivateAdditiveLevel(m_LevelPath, m_AwakeQueue);
            break;
        case kLoadFirstScene:
            ActivateManagerLevel(m_AwakeQueue);
            break;
        }
    }
    else
    {
        GetPersistentManager().IntegrateAllPending();
    }
    // Reached on every path, the logged fault included: whatever the queue still holds is dropped,
    // and the operation counts as done, so code waiting for it can go on.
    m_PreloadAssets.clear();
    m_AwakeQueue.Clear();
    SetProgress(1.0f);
    SetDone(true);
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    CollectUnusedAssets();
    SetProgress(1.0f);
    SetDone(true);
}

// The new operation is queued before it is returned, so Perform may already be running when the
// caller gets the pointer. LoadLevel and PlayerLoadFirstLevel call Release once they have no more
// use for it.
PreloadLevelOperation* CreatePreloadLevelOperation(const std::string& levelPath, const std::string& preloadDataPath,
                                                   int32_t levelIndex, PreloadLevelMode mode,
                                                   bool mustCompleteNextFrame)
{
    auto* operation = new PreloadLevelOperation(levelPath, preloadDataPath, levelIndex, mode, mustCompleteNextFrame);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation()
{
    auto* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

namespace
{
// The living DontDestroyOnLoad objects and everything they reference; dead entries leave
// the list (the last entry takes their place).
std::set<InstanceID> CollectSurvivingObjects()
{
    std::vector<InstanceID>& kept = GetLoadedLevelState().dontDestroyOnLoad;
    std::set<InstanceID> survivors;
    // The index moves on only past a living entry, since the swap brings an unchecked one into its
    // place. With 7 dead in [7, 9, 4], the list becomes [4, 9] and 4 is tested next.
    for (size_t i = 0; i < kept.size();)
    {
        Object* object = DereferencePPtr(kept[i]);
        if (object == nullptr)
        {
            kept[i] = kept.back();
            kept.pop_back();
            continue;
        }
        CollectReferencedObjects(*object, survivors);
        ++i;
    }
    return survivors;
}
}

void ActivateLoadedScene(int32_t levelIndex, const std::string& levelPath, AwakeQueue& queue)
{
    KeyboardOnScreen::Hide();

    std::vector<InstanceID> markedForTheUnload;
    for (InstanceID instanceID : CollectSurvivingObjects())
    {
        Object* object = DereferencePPtr(instanceID);
        // Objects that carry the flag already are left out, so the clearing after the unload takes
        // away only what was added here. Flags of 1 go to 5 and back to 1; flags of 4 stay out of
        // the list.
        if (object == nullptr || (object->GetHideFlags() & kDontSaveHideFlagValue) != 0)
            continue;
        markedForTheUnload.push_back(instanceID);
        object->SetHideFlags(object->GetHideFlags() | kDontSaveHideFlagValue);
    }

    if (IAudio* audio = GetIAudio())
        audio->PauseVideoTextures();
    UnloadOldScene();
    for (InstanceID instanceID : markedForTheUnload)
    {
        if (Object* object = FindObjectInMap(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kDontSaveHideFlagValue);
    }

    // The state describes the new scene before it is activated, so code that runs during the
    // activation and asks for the level gets the new one.
    LoadedLevelState& state = GetLoadedLevelState();
    state.loadedLevelIndex = levelIndex;
    state.hasLoadedLevelName = false;
    // A negative index means the level was loaded by name. The pending name moves over and is
    // cleared; for an index of 0 or more, loadedLevelName keeps its old text and
    // hasLoadedLevelName tells that it doesn't count.
    if (levelIndex < 0)
    {
        state.hasLoadedLevelName = true;
        state.loadedLevelName = state.pendingLevelName;
        state.pendingLevelName.clear();
    }

    ActivateReplacingLevel(levelPath, queue);

    MessageData levelData;
    levelData.type = kMessageParameterInt;
    // An index of -1 is stored as 64 one bits, so the low 32 bits still read as -1.
    levelData.data = static_cast<uint64_t>(static_cast<int64_t>(levelIndex));
    SendMessageToActiveGameObjects(kOnLevelWasLoaded, levelData);
    GetGlobalCallbacks().levelLoaded.Invoke();
    if (TimeManager* time = GetTimeManagerPointer())
        time->DidLoadLevel();
}

PreloadLevelOperation* LoadLevelAsync(const std::string& name, int32_t index, bool additive,
                                      bool mustCompleteNextFrame)
{
    std::string levelPath;
    std::string preloadDataPath;
    int32_t resolvedIndex = -1;
    if (!GetLevelPathName(name, index, levelPath, preloadDataPath, resolvedIndex))
        return nullptr;
    PreloadLevelOperation* operation = CreatePreloadLevelOperation(
        levelPath, preloadDataPath, resolvedIndex, additive ? kLoadAdditiveLevel : kLoadReplacingLevel,
        mustCompleteNextFrame);
    // The name is set after queueing, which works because Perform doesn't read it;
    // IntegrateMainThread does, so this has to run on the main thread before that step. The copy
    // is taken at once, before another load by name replaces pendingLevelName.
    if (resolvedIndex < 0)
        operation->SetLevelName(GetLoadedLevelState().pendingLevelName);
    return operation;
}

// True means that the level was resolved and queued, not that it is loaded; a file that doesn't
// open shows up later as an error in the log.
bool LoadLevel(const std::string& name, int32_t index, bool additive)
{
    PreloadLevelOperation* operation = LoadLevelAsync(name, index, additive, true);
    if (operation == nullptr)
        return false;
    operation->Release();
    return true;
}

void PlayerLoadFirstLevel()
{
    ResetLoadedLevelState(0);
    PreloadLevelOperation* operation =
        CreatePreloadLevelOperation("mainData", "sharedassets0.assets", 0, kLoadFirstScene, true);
    GetPreloadManager().WaitForAllOperations();
    operation->Release();
    if (TimeManager* time = GetTimeManagerPointer())
        time->ResetTime();
}

// False only when files are missing and at least one loaded behaviour has no script class; missing
// files alone are logged but still give true. It has to follow the first level's load, since it
// counts behaviours among the loaded objects.
bool ReportFirstLevelMissingFiles()
{
    const std::string dataFolder = GetPlayerDataFolder();
    std::vector<std::string> missing;
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    if (PersistentFileSource* level = manager.GetSerializedFile("mainData"))
    {
        for (int index = 0; index < level->GetExternalReferenceCount(); ++index)
        {
            const std::string path = level->GetExternalReference(index).pathName;
            if (manager.GetSerializedFile(path) == nullptr)
                missing.push_back(path);
        }
    }
    manager.Unlock();
    if (missing.empty())
        return true;

    // The lock is released by now, so examining the files and writing the errors doesn't hold up
    // other users of the manager.
    for (const std::string& path : missing)
    {
        std::string fault = DescribeSerializedFileFault(AppendPathName(dataFolder, path));
        if (fault.empty())
            fault = "corrupt";
        LogError(FormatString("Data/%s: %s; the first level (Data/mainData) refers to it", path.c_str(), fault.c_str()));
    }
    std::vector<Object*> behaviours;
    FindObjectPointersOfClassID(ScriptBehaviour::kClassID, &behaviours, false);
    int lostScripts = 0;
    for (Object* behaviour : behaviours)
        lostScripts += static_cast<ScriptBehaviour*>(behaviour)->GetScriptClass() == nullptr ? 1 : 0;
    if (lostScripts == 0)
        return true;
    PrintConsole("The first scene lost %d script%s to missing files\n", lostScripts, lostScripts == 1 ? "" : "s");
    return false;
}
