// Levels through the real loading thread: level files written by the serialized writer in a
// temporary data folder, resolved through the level list, read on "DarevPreload", held back
// at 0.9 and then activated: the old scene goes, a DontDestroyOnLoad object and what it
// references stay, the new level's script hears "OnLevelWasLoaded".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/LevelLoadingBindings.h"
#include "Runtime/player/LoadedLevelState.h"
#include "Runtime/player/PreloadData.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/player/ScopedGlobalCallback.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/LevelFileFixtures.h"
#include "Tests/Support/ManagerContextGuard.h"
#include "Tests/Support/RecordingAudio.h"
#include "Tests/Support/ScriptExceptionText.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace LevelLoadingTests
{
// Lives in the level file; remembers the levels it heard of.
class LevelListener : public RevazErevav::ScriptBehaviour
{
    // The image, namespace and class name given here must match m_AssemblyName, m_Namespace and
    // m_ClassName of the script asset in ForestLevel. If they differ, the behaviour read from the
    // file does not find this class and the load is never heard.
    SCRIPT_CLASS(LevelListener, RevazErevav::ScriptBehaviour, kBridgeTestsImageName, "LevelTests", "LevelListener")
public:
    void OnLevelWasLoaded(int32_t level) { s_LoadedLevels.push_back(level); }
    // Static because the listeners come and go with their levels, while the list has to be read
    // afterwards. SetUp empties it for each test.
    static inline std::vector<int32_t> s_LoadedLevels;
};
}

SCRIPT_MEMBERS(LevelLoadingTests::LevelListener)
{
    // The engine sends the message by name, so the method has to be listed here to be found.
    SCRIPT_METHOD(OnLevelWasLoaded);
}

namespace LevelLoadingTests
{
using SerializedTools::Json;

using LevelFileFixtures::EngineTypeJson;
using LevelFileFixtures::FindGameObjectNamed;
using LevelFileFixtures::LocalRef;

// "Tree": a Transform and a LevelListener whose script asset is in the same file.
Json ForestLevel()
{
    Json level;
    // Every class used by an object below needs its type in this list. 114 is the class of the
    // ScriptBehaviour, as in the component pair further down.
    level["types"] = {EngineTypeJson(GameObject::kClassID), EngineTypeJson(Transform::kClassID),
                      EngineTypeJson(114), EngineTypeJson(ScriptAsset::kClassID)};
    Json gameObject = {{"localID", 1}, {"class", "GameObject"}};
    // Each component is a pair of class ID and reference: class 4 is the Transform with local ID
    // 2, class 114 the behaviour with local ID 3. Both point back to the game object through
    // m_GameObject, and the two directions have to agree.
    gameObject["fields"] = {{"m_Component", Json::array({Json{{"first", 4}, {"second", LocalRef(2)}},
                                                         Json{{"first", 114}, {"second", LocalRef(3)}}})},
                            {"m_Layer", 0},
                            {"m_Name", "Tree"},
                            {"m_Tag", 0},
                            {"m_IsActive", true}};
    Json transform = {{"localID", 2}, {"class", "Transform"}};
    // A rotation with w = 1 is no rotation, and a father of 0 is a null reference, which makes
    // "Tree" a root of its scene.
    transform["fields"] = {{"m_GameObject", LocalRef(1)},
                           {"m_LocalRotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                           {"m_LocalPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                           {"m_LocalScale", {{"x", 1}, {"y", 1}, {"z", 1}}},
                           {"m_Children", Json::array()},
                           {"m_Father", LocalRef(0)}};
    Json behaviour = {{"localID", 3}, {"class", "ScriptBehaviour"}};
    // The link to local ID 4 ties the behaviour to its script asset, which is what gives it a
    // class.
    behaviour["fields"] = {{"m_GameObject", LocalRef(1)}, {"m_Enabled", 1}, {"m_Script", LocalRef(4)}, {"m_Name", ""}};
    Json script = {{"localID", 4}, {"class", "ScriptAsset"}};
    script["fields"] = {{"m_Name", "LevelListener"},   {"m_ExecutionOrder", 0},
                        {"m_PropertiesHash", 0},        {"m_ClassName", "LevelListener"},
                        {"m_Namespace", "LevelTests"},  {"m_AssemblyName", kBridgeTestsImageName},
                        {"m_IsEditorScript", false}};
    level["objects"] = {gameObject, transform, behaviour, script};
    return level;
}

// Runs each test in a temporary data folder with one readable level, a build list of two, and the
// loaded state at level 0. SetUp saves what it changes in the program, and TearDown ends the
// loading first and then undoes the rest.
class LevelLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        m_ScriptComponents.Install();
        LevelListener::s_LoadedLevels.clear();
        std::string error;
        // The file number runs one behind the level index, while the shared assets carry the index
        // itself: level 1, "Forest", is read from "level0" and "sharedassets1.assets". Level 0 has
        // no such file and comes from "mainData".
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(ForestLevel(), m_Folder / "level0", error)) << error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(LevelFileFixtures::EmptyPreloadAssets(), m_Folder / "sharedassets1.assets", error))
            << error;
        // Read before the directory changes. An empty answer means that none was set, and TearDown
        // then resets the directory instead of setting an empty one.
        m_PreviousDirectory = ResolvePath("");
        SetCurrentDirectory(m_Folder.Path());
        // The state is saved as a whole before it is reset to level 0, so every test starts from
        // the same loaded level.
        m_PreviousLevelState = GetLoadedLevelState();
        ResetLoadedLevelState(0);
        // The guard destroys these build settings with the rest of what the test put in.
        m_Managers = std::make_unique<ManagerContextGuard>();
        BuildSettings* buildSettings = CreateObjectOfType<BuildSettings>();
        // The position in the list is the level's index, and its name is the file name without
        // folder and extension, found whatever its case: "forest" means entry 1.
        buildSettings->levels = {"Assets/Title.darev", "Assets/World1/Forest.darev"};
        buildSettings->AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kBuildSettingsSlot, buildSettings);
    }

    void TearDown() override
    {
        // Goes first, so that no queued or running load still works with the objects, files and
        // managers taken away below.
        DestroyPreloadManager();
        m_Managers.reset();
        // Each test makes only some of these objects, and a failed one may leave more behind, so
        // every name is looked up and a missing one is passed over.
        for (const char* name : {"Tree", "Keeper", "Old", "FirstSceneObject"})
        {
            if (GameObject* gameObject = FindGameObjectNamed(name))
                DestroyObjectImmediate(gameObject, true);
        }
        std::vector<Object*> scripts;
        FindObjectPointersOfClassID(ScriptAsset::kClassID, &scripts, false);
        // The pointers were gathered before the first one is destroyed, so the search does not run
        // over a changing object map. Only the level's own script asset is removed; those of other
        // tests stay.
        for (Object* script : scripts)
        {
            if (static_cast<ScriptAsset*>(script)->GetScriptClassName() == "LevelListener")
                DestroySingleObject(script);
        }
        // Unloaded so that the next test, which writes new files under the same names, does not
        // meet what was read from the old ones.
        LevelFileFixtures::UnloadFiles({"level0", "sharedassets1.assets", "mainData"});
        GetLoadedLevelState() = m_PreviousLevelState;
        if (m_PreviousDirectory.empty())
            ResetCurrentDirectory();
        else
            SetCurrentDirectory(m_PreviousDirectory);
    }

    // Plays the part of the main loop: each pass gives the preload manager one frame and then
    // sleeps two milliseconds so that the loading thread can work. A condition that already holds
    // runs no frame, and after 1000 frames, at least two seconds, the wait gives up. The condition
    // is asked once more for the answer, so one that comes true in the last frame still counts.
    static bool RunFramesUntil(const std::function<bool()>& condition, int frames = 1000)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
        {
            GetPreloadManager().UpdatePreloading();
            Thread::Sleep(0.002);
        }
        return condition();
    }

    BridgeTests::ScopedScriptComponentFunctions m_ScriptComponents;
    TemporaryFolder m_Folder;
    std::string m_PreviousDirectory;
    LoadedLevelState m_PreviousLevelState;
    // Held by pointer so that the guard can begin in the middle of SetUp and end in the middle of
    // TearDown, before the objects and files are cleaned up.
    std::unique_ptr<ManagerContextGuard> m_Managers;
};

TEST_F(LevelLoadingTest, AHeldLevelWaitsAtNineTenthsThenReplacesTheSceneKeepingWhatSurvives)
{
    GameObject* old = CreateGameObjectWithTransform("Old");
    GameObject* oldChild = CreateGameObjectWithTransform("OldChild");
    GameObject* keeper = CreateGameObjectWithTransform("Keeper");
    GameObject* keeperChild = CreateGameObjectWithTransform("KeeperChild");
    ASSERT_TRUE(old && oldChild && keeper && keeperChild);
    static_cast<Transform*>(oldChild->GetTransformComponent())
        ->SetParent(static_cast<Transform*>(old->GetTransformComponent()));
    static_cast<Transform*>(keeperChild->GetTransformComponent())
        ->SetParent(static_cast<Transform*>(keeper->GetTransformComponent()));
    // The load destroys the old objects, which leaves their pointers dangling, so they are looked
    // up by ID afterwards.
    const InstanceID oldIDs[] = {old->GetInstanceID(), oldChild->GetInstanceID()};
    const InstanceID keptIDs[] = {keeper->GetInstanceID(), keeperChild->GetInstanceID()};
    // The null goes in on purpose as an entry with no living object, and must be gone from the
    // list after the load. Only the keeper itself is marked; its child has to survive through it.
    DontDestroyOnLoad(nullptr);
    DontDestroyOnLoad(keeper);

    ConsoleCapture console;
    PreloadLevelOperation* operation = LoadLevelAsync("forest", -1, false, false);
    ASSERT_NE(operation, nullptr);
    // Set before the first frame runs, since otherwise the level could activate as soon as it had
    // been read.
    operation->SetAllowSceneActivation(false);
    ASSERT_TRUE(RunFramesUntil([&] { return operation->GetProgress() >= 0.9f; }));
    // Ten more frames after the progress reached 0.9 show that the level is really held back and
    // not just slow to finish.
    for (int frame = 0; frame < 10; ++frame)
        GetPreloadManager().UpdatePreloading();
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(FindGameObjectNamed("Tree"), nullptr) << "nothing of the level is live before activation";
    EXPECT_NE(FindObjectInMap(oldIDs[0]), nullptr);

    operation->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    // The test holds its own reference, which keeps the operation readable after the manager is
    // done with it. Nothing may touch the operation after this line.
    operation->Release();

    for (InstanceID instanceID : oldIDs)
        EXPECT_EQ(FindObjectInMap(instanceID), nullptr);
    for (InstanceID instanceID : keptIDs)
    {
        Object* kept = FindObjectInMap(instanceID);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->GetHideFlags(), 0u) << "the unload's DontSave mark is taken off again";
    }
    GameObject* tree = FindGameObjectNamed("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsActive());
    // Exactly one announcement, carrying the index of the new level.
    EXPECT_EQ(LevelListener::s_LoadedLevels, (std::vector<int32_t>{1}));
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Forest");
    // Only the keeper is listed. Its child was kept by the walk over what the keeper references
    // and never became an entry of its own.
    EXPECT_EQ(GetLoadedLevelState().dontDestroyOnLoad, (std::vector<InstanceID>{keptIDs[0]}))
        << "the dead entry left the list";
    EXPECT_NE(console.Text().find("UnloadTime: "), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find(" ms\n"), std::string::npos);
}

// What the level-load callbacks saw of the scripts' announcement when they ran.
std::vector<size_t> gAnnouncementsAtLevelLoaded;
// Each entry is the length of the listener's list when the callback ran. The number of entries
// therefore tells how often it ran, and the value whether that was before (0) or after (1) the
// scripts were told.
std::vector<size_t> gAnnouncementsAtLevelUnloaded;

std::vector<std::string> gAudioCalls;

TEST_F(LevelLoadingTest, ASynchronousLoadByIndexIsLiveAfterTheNextFrame)
{
    gAnnouncementsAtLevelLoaded.clear();
    gAnnouncementsAtLevelUnloaded.clear();
    gAudioCalls.clear();
    ScopedRecordingAudio audio([](const std::string& call) { gAudioCalls.push_back(call); });
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    time->SetFrameTimeStep(0.5f);
    for (int frame = 0; frame < 4; ++frame)
        time->Update();
    // Four steps of 0.5 have moved the clock off zero. Without them the zero at the end would hold
    // even if the load did not reset it.
    ASSERT_GT(time->GetTimeSinceLevelLoad(), 0.0);
    ScopedGlobalCallback loaded(GetGlobalCallbacks().levelLoaded,
                                [] { gAnnouncementsAtLevelLoaded.push_back(LevelListener::s_LoadedLevels.size()); });
    ScopedGlobalCallback unloaded(GetGlobalCallbacks().levelUnloaded, [] {
        gAnnouncementsAtLevelUnloaded.push_back(LevelListener::s_LoadedLevels.size());
    });
    // With an empty name the index decides, here 1 for "Forest".
    ASSERT_TRUE(LoadLevel("", 1, false));
    // One frame and no waiting: a synchronous load must have finished reading by now, so that this
    // single call makes it live.
    GetPreloadManager().UpdatePreloading();
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    EXPECT_NE(FindGameObjectNamed("Tree"), nullptr);
    EXPECT_EQ(LevelListener::s_LoadedLevels, (std::vector<int32_t>{1}));
    EXPECT_EQ(gAnnouncementsAtLevelUnloaded, (std::vector<size_t>{0})) << "once, before the new level speaks";
    EXPECT_EQ(gAnnouncementsAtLevelLoaded, (std::vector<size_t>{1})) << "once, after \"OnLevelWasLoaded\"";
    // The whole list is compared, so any further audio call during the load would fail the test.
    EXPECT_EQ(gAudioCalls, std::vector<std::string>{"video textures pause"});
    EXPECT_EQ(time->GetTimeSinceLevelLoad(), 0.0) << "the level's clock starts at its load";
}

TEST_F(LevelLoadingTest, AnAdditiveLevelJoinsTheSceneWithoutReplacingIt)
{
    GameObject* old = CreateGameObjectWithTransform("Old");
    ASSERT_NE(old, nullptr);
    const InstanceID oldID = old->GetInstanceID();
    ConsoleCapture console;
    PreloadLevelOperation* operation = LoadLevelAsync("forest", -1, true, false);
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
    operation->Release();

    EXPECT_NE(FindObjectInMap(oldID), nullptr);
    EXPECT_NE(FindGameObjectNamed("Tree"), nullptr);
    EXPECT_TRUE(LevelListener::s_LoadedLevels.empty()) << "only a replacing load announces itself";
    // The scene still counts as level 0, and with no old scene to unload the console gets no
    // unload time.
    EXPECT_EQ(GetLoadedLevel(), 0);
    EXPECT_EQ(console.Text().find("UnloadTime: "), std::string::npos);
}

TEST_F(LevelLoadingTest, UnloadingUnusedAssetsIsAnOperationOfTheQueue)
{
    // Creating the operation also queues it. It stays unfinished until the preload manager's
    // frames reach it, just as a level load does.
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation();
    EXPECT_FALSE(operation->IsDone());
    ASSERT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();
}

TEST_F(LevelLoadingTest, TheFirstSceneComesFromMainDataBeforeTheCallReturns)
{
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(LevelFileFixtures::PlainSceneData("FirstSceneObject"), m_Folder / "mainData", error)) << error;
    // SetUp left the state at level 0, which is also the result expected here. With -1 in its
    // place, the 0 below can only come from the call.
    GetLoadedLevelState().loadedLevelIndex = -1;
    PlayerLoadFirstLevel();
    // No frame has been run by the test: the first scene is read and made live inside the call
    // itself.
    EXPECT_NE(FindGameObjectNamed("FirstSceneObject"), nullptr);
    EXPECT_EQ(GetLoadedLevel(), 0);
    // The name comes from entry 0 of the build list, not from the file, which is called
    // "mainData".
    EXPECT_EQ(GetLoadedLevelName(), "Title");
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
}

// Turns a registered function into a typed pointer that can be called. Nothing checks F against
// the real function, so each signature given must match its binding. An unknown name gives null,
// which the caller has to test before calling.
template <class F>
F* LevelInternalCall(const char* name)
{
    return reinterpret_cast<F*>(const_cast<void*>(FindInternalCall(name)));
}

TEST_F(LevelLoadingTest, ScriptsHoldTheLevelBackThroughTheirAsyncOperation)
{
    RegisterInternalCallGroups(GetLevelLoadingBindingGroups());
    auto* loadLevelAsync =
        LevelInternalCall<ScriptObject*(ScriptString*, int32_t, bool, bool)>("RevazErevav.Application::LoadLevelAsync");
    auto* setAllow = LevelInternalCall<void(ScriptObject*, bool)>("RevazErevav.AsyncOperation::set_allowSceneActivation");
    auto* progress = LevelInternalCall<float(ScriptObject*)>("RevazErevav.AsyncOperation::get_progress");
    auto* isDone = LevelInternalCall<bool(ScriptObject*)>("RevazErevav.AsyncOperation::get_isDone");
    auto* destroy = LevelInternalCall<void(ScriptObject*)>("RevazErevav.AsyncOperation::InternalDestroy");
    auto* loadedLevel = LevelInternalCall<int32_t()>("RevazErevav.Application::get_loadedLevel");
    ASSERT_TRUE(loadLevelAsync && setAllow && progress && isDone && destroy && loadedLevel);

    // A level that is not in the build gives the script a null operation instead of an exception.
    EXPECT_EQ(loadLevelAsync(ScriptRuntime::StringNewUTF8("swamp"), -1, false, false), nullptr);
    ScriptObject* operation = loadLevelAsync(ScriptRuntime::StringNewUTF8("forest"), -1, false, false);
    ASSERT_NE(operation, nullptr);
    // Set before any frame runs, as in the native test, so that the load stops at 0.9 and isDone
    // stays false.
    setAllow(operation, false);
    ASSERT_TRUE(RunFramesUntil([&] { return progress(operation) >= 0.9f; }));
    GetPreloadManager().UpdatePreloading();
    EXPECT_FALSE(isDone(operation));
    setAllow(operation, true);
    ASSERT_TRUE(RunFramesUntil([&] { return isDone(operation); }));
    EXPECT_EQ(loadedLevel(), 1);
    destroy(operation);
    // The handle gave its operation up: every member now raises instead of reading it.
    EXPECT_EQ(RaisedBy([&] { destroy(operation); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([&] { isDone(operation); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([&] { progress(operation); }), "System.NullReferenceException: GetRef");
    // A null handle raises the same exception as one whose operation has been given up.
    EXPECT_EQ(RaisedBy([&] { isDone(nullptr); }), "System.NullReferenceException: GetRef");
}

TEST_F(LevelLoadingTest, LevelsOutsideTheBuildAreRefusedWithTheirReason)
{
    // An unknown name, an index past the end of the two levels, and a negative index. The last two
    // have an empty name, so that the index is what is looked up.
    const struct
    {
        const char* name;
        int32_t index;
    } refused[] = {{"swamp", -1}, {"", 7}, {"", -5}};
    for (const auto& entry : refused)
    {
        ConsoleCapture console;
        EXPECT_EQ(LoadLevelAsync(entry.name, entry.index, false, false), nullptr);
        // A given name wins over the index, and the message then shows -1: "Level 'swamp' (-1)"
        // for the first entry, but "Level '' (7)" for the second.
        const std::string expected = std::string("Level '") + entry.name + "' (" +
                                     std::to_string(entry.name[0] != '\0' ? -1 : entry.index) +
                                     ") couldn't be loaded because it has not been added to the build settings.";
        EXPECT_NE(console.Text().find(expected), std::string::npos) << console.Text();
    }
    // The manager is made when the first load is queued, so a null pointer shows that none of the
    // refusals got that far.
    EXPECT_EQ(GetPreloadManagerPtr(), nullptr) << "nothing was queued";

    std::string levelPath;
    std::string preloadDataPath;
    // Starts at 0 so that the 1 expected below must have been written by the call.
    int32_t resolvedIndex = 0;
    ASSERT_TRUE(GetLevelPathName("forest", -1, levelPath, preloadDataPath, resolvedIndex));
    EXPECT_EQ(levelPath, "level0");
    EXPECT_EQ(preloadDataPath, "sharedassets1.assets");
    EXPECT_EQ(resolvedIndex, 1);
}

// Scenes an asset bundle delivered are memory files "BuildPlayer-<name>": loading one by name
// leaves index -1 and that name, also when another such load was queued behind it.
TEST_F(LevelLoadingTest, BundledScenesLoadedByNameEachLeaveTheirOwnName)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(ForestLevel(), bytes, error)) << error;
    std::vector<uint8_t> block(bytes);
    // The block is filled up beyond the end of the file, so the true length is passed separately
    // when the file is opened. Both scenes use the same bytes under different names.
    block.resize(102400);
    // These pointers lead into block, which lives until the end of the test and so outlasts the
    // files opened over it, unloaded in the last line.
    const std::vector<uint8_t*> blocks = {block.data()};
    PersistentManager& manager = GetPersistentManager();
    for (const char* path : {"BuildPlayer-Glade", "BuildPlayer-Cave"})
        ASSERT_TRUE(manager.OpenFileFromMemory(path, blocks, 0, static_cast<uint32_t>(bytes.size())));

    PreloadLevelOperation* glade = LoadLevelAsync("Glade", -1, false, false);
    PreloadLevelOperation* cave = LoadLevelAsync("Cave", -1, false, false);
    ASSERT_TRUE(glade != nullptr && cave != nullptr);
    EXPECT_TRUE(RunFramesUntil([&] { return glade->IsDone(); }));
    // The wait stops at the frame that finishes the first load. The second must still be open
    // then, or the name checked next could already be its own.
    EXPECT_FALSE(cave->IsDone());
    EXPECT_EQ(GetLoadedLevel(), -1);
    EXPECT_EQ(GetLoadedLevelName(), "Glade");
    EXPECT_TRUE(RunFramesUntil([&] { return cave->IsDone(); }));
    EXPECT_EQ(GetLoadedLevel(), -1);
    EXPECT_EQ(GetLoadedLevelName(), "Cave");
    // Both scenes announce themselves, each with -1, since neither has a place in the build list.
    EXPECT_EQ(LevelListener::s_LoadedLevels, (std::vector<int32_t>{-1, -1}));
    glade->Release();
    cave->Release();
    // Only the second scene's tree is left, because the first went when "Cave" replaced its scene.
    // It goes before the files it was read from are unloaded.
    if (GameObject* tree = FindGameObjectNamed("Tree"))
        DestroyObjectImmediate(tree, true);
    LevelFileFixtures::UnloadFiles({"BuildPlayer-Glade", "BuildPlayer-Cave"});
}

// A level file that exists but is no serialized file gives no objects: replacing the scene with
// that nothing would lose the scene without a word. The load ends, reported, and the scene stays.
TEST_F(LevelLoadingTest, AnUnreadableLevelFileIsReportedAndTheSceneStays)
{
    // The first two cases are a hundred bytes that are no valid header, once as a replacing load
    // and once as an additive one. The third is an empty file, which is already cut short at byte
    // 0.
    const struct
    {
        std::vector<uint8_t> content;
        bool additive;
        const char* fault;
    } cases[] = {
        {std::vector<uint8_t>(100, 0x5A), false, "wrong format version"},
        {std::vector<uint8_t>(100, 0x5A), true, "wrong format version"},
        {{}, false, "truncated at byte 0"},
    };
    for (const auto& entry : cases)
    {
        // Writes over the readable level from SetUp, so the name still resolves and the load is
        // queued. The fault shows only when the file is read.
        ASSERT_TRUE(WriteBytesToFile(entry.content.data(), static_cast<int>(entry.content.size()), m_Folder / "level0"));
        GameObject* old = CreateGameObjectWithTransform("Old");
        ASSERT_NE(old, nullptr);
        const InstanceID oldID = old->GetInstanceID();
        ConsoleCapture console;
        PreloadLevelOperation* operation = LoadLevelAsync("forest", -1, entry.additive, false);
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
        // A failed load still ends at full progress, so that whoever waits for the operation does
        // not wait for ever.
        EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
        operation->Release();
        EXPECT_NE(FindObjectInMap(oldID), nullptr) << entry.fault;
        EXPECT_EQ(GetLoadedLevel(), 0);
        // The text is matched only up to the fault, so the message may go on with further detail
        // before its closing words, which are checked separately below.
        EXPECT_NE(console.Text().find("The level file 'level0' couldn't be loaded (" + std::string(entry.fault)),
                  std::string::npos)
            << console.Text();
        EXPECT_NE(console.Text().find("); the current scene stays"), std::string::npos);
        EXPECT_EQ(console.Text().find("UnloadTime: "), std::string::npos);
        // Looked up by ID again instead of using old: if the scene was lost after all, the check
        // above has only noted it and the pointer would be dead.
        if (Object* kept = FindObjectInMap(oldID))
            DestroyObjectImmediate(static_cast<GameObject*>(kept), true);
        // Without this the next case could meet the state of the file just read instead of the
        // bytes it writes under the same name.
        LevelFileFixtures::UnloadFiles({"level0"});
    }
}

// A level file carries its own managers: its global ones never replace those already loaded,
// and an additive level leaves the scene's level managers alone (its lightmaps only are merged).
TEST_F(LevelLoadingTest, LevelManagersComeOnlyWithAReplacingLoadAndGlobalOnesNever)
{
    Json level = ForestLevel();
    // The local IDs start at 10 to stay clear of the four objects already in the level.
    level["objects"].push_back({{"localID", 10}, {"class", "RenderSettings"}});
    level["objects"].push_back({{"localID", 11}, {"class", "LightmapSettings"}});
    level["objects"].push_back({{"localID", 12}, {"class", "QualitySettings"}});
    std::string error;
    // The three managers were added with nothing but an ID and a class, and are completed here
    // before the file is written.
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(level, error)) << error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(level, m_Folder / "level0", error)) << error;

    // Objects read from a file have positive ids; those made at run time negative ones.
    auto classesReadFromFiles = [] {
        std::set<ClassID> classes;
        for (ClassID classID : {104, 157, 47})
        {
            std::vector<Object*> objects;
            FindObjectPointersOfClassID(classID, &objects, false);
            for (Object* object : objects)
            {
                // Managers that were there before the load do not count, since only objects from a
                // file pass this test. What remains shows which of the level's managers were
                // really brought in.
                if (object->GetInstanceID() > 0)
                    classes.insert(classID);
            }
        }
        return classes;
    };
    const struct
    {
        bool additive;
        // The additive case comes first and expects none. In the other order, the managers brought
        // in by the replacing load would still be in place and would be counted against it. Class
        // 47, the global one, is expected in neither case.
        std::set<ClassID> expected;
    } cases[] = {{true, {}}, {false, {104, 157}}};
    for (const auto& entry : cases)
    {
        ConsoleCapture console;
        PreloadLevelOperation* operation = LoadLevelAsync("forest", -1, entry.additive, false);
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
        operation->Release();
        // The tree shows that the level was loaded, so an empty set of managers cannot be the
        // result of a failed load.
        EXPECT_NE(FindGameObjectNamed("Tree"), nullptr);
        EXPECT_EQ(classesReadFromFiles(), entry.expected) << (entry.additive ? "additive" : "replacing");
        // Taken away after each case so that the next one can only find a tree that it loaded
        // itself.
        if (GameObject* tree = FindGameObjectNamed("Tree"))
            DestroyObjectImmediate(tree, true);
        LevelFileFixtures::UnloadFiles({"level0"});
    }
}
}
