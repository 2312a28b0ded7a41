// Scene activation's own rules: the lightmap index shift of an additive level, the merge of its
// lightmaps into the current scene's, which level files it closes, the unload of a scene that keeps
// everything, and the input a replacing level leaves held.
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/SceneActivation.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/player/ScopedGlobalCallback.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ManagerContextGuard.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

// The shifted index is the index plus the number of lightmaps already present, with 254 and 255
// kept out of the shift. 250 + 3 gives 253 and stands, but 251 + 3 and 253 + 1 would both land on
// 254 and become 255 instead. 200 + 100 also ends at 255 rather than wrapping to 44 in eight bits.
// An index that starts at 254 or 255 comes back unchanged, and a shift by 0 leaves 7 as it is.
TEST(SceneActivation, ShiftedLightmapIndicesNeverReachTheReservedValues)
{
    const struct
    {
        int index;
        int lightmaps;
        int shifted;
    } cases[] = {
        {0, 3, 3}, {250, 3, 253}, {251, 3, 255}, {253, 1, 255}, {200, 100, 255}, {254, 3, 254}, {255, 3, 255},
        {7, 0, 7},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ShiftedLightmapIndex(static_cast<uint8_t>(entry.index), entry.lightmaps), entry.shifted)
            << entry.index << " + " << entry.lightmaps;
}

// A level from an asset bundle lives in memory and may be loaded again, so activation closes only
// a level file read from disk.
TEST(SceneActivation, OnlyALevelFileReadFromDiskIsClosedOnActivation)
{
    const SerializedTools::Json emptyLevel = SerializedTools::Json::parse(R"({"objects": []})");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(emptyLevel, bytes, error)) << error;
    std::vector<uint8_t> block(bytes);
    // Resizing may move the storage, so it has to come before data() is taken for the block list.
    // The real length travels separately as bytes.size(), so the zero padding is not counted as
    // file content.
    block.resize(102400);
    const std::vector<uint8_t*> blocks = {block.data()};
    TemporaryFolder folder;
    const std::string diskPath = folder / "level-on-disk";
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(emptyLevel, diskPath, error)) << error;

    PersistentManager& manager = GetPersistentManager();
    const std::string memoryPath = "BuildPlayer-SceneActivationInMemory";
    ASSERT_TRUE(manager.OpenFileFromMemory(memoryPath, blocks, 0, static_cast<uint32_t>(bytes.size())));
    // The disk file has to be available here, or the later check that it is not open would prove
    // nothing.
    ASSERT_NE(manager.GetSerializedFile(diskPath), nullptr);
    for (const std::string& path : {memoryPath, diskPath})
    {
        AwakeQueue queue(kMemTempAlloc);
        FinishLevelFile(path, queue);
    }
    EXPECT_TRUE(manager.IsFileOpen(memoryPath));
    EXPECT_FALSE(manager.IsFileOpen(diskPath));
    // Activation left this file open, so the test closes it while the block it was opened from is
    // still alive; the block list holds only raw pointers.
    manager.CloseFile(memoryPath);
}

TEST(SceneActivation, AnAdditiveLevelsLightmapsJoinTheCurrentOnesAndItsSettingsGo)
{
    ManagerContextGuard managers;
    LightmapSettings* current = CreateObjectOfType<LightmapSettings>();
    current->SetLightmaps(std::vector<LightmapData>(2));
    SetManagerInContext(kLightmapSettingsSlot, current);
    LightmapSettings* loaded = CreateObjectOfType<LightmapSettings>();
    loaded->SetLightmaps(std::vector<LightmapData>(3));
    loaded->SetLightmapsMode(kSingleLightmapsMode);
    // The merge destroys the loaded settings, so the ID is taken first and the check afterwards
    // looks that up instead of touching the old pointer.
    const InstanceID loadedID = loaded->GetInstanceID();
    AwakeQueue queue(kMemTempAlloc);
    queue.Add(*loaded);

    ConsoleCapture console;
    MergeLoadedLightmaps(queue);
    EXPECT_EQ(current->GetLightmapCount(), 5);
    // Three texture IDs for each lightmap: 2 + 3 lightmaps make 5, and 5 * 3 is 15.
    EXPECT_EQ(current->GetTextureIDTable().size(), 15u);
    EXPECT_EQ(FindObjectInMap(loadedID), nullptr);
    EXPECT_NE(console.Text().find("The loaded level has a different lightmaps mode than the current one. Current: "
                                  "Dual Lightmaps. Loaded: Single Lightmaps. Will use: Dual Lightmaps."),
              std::string::npos)
        << console.Text();
}

namespace
{
// What the levelUnloaded callback found: the old scene gone, the time not printed yet.
InstanceID gUnloadedSceneObject = 0;
// Points at a local of the running test, so it is valid only during that test and is set back to
// null after the unload.
ConsoleCapture* gUnloadConsole = nullptr;
// This flag and the next start at the opposite of what the test expects, so a callback that never
// runs fails both checks.
bool gSceneGoneAtCallback = false;
bool gTimePrintedAtCallback = true;
}

TEST(SceneActivation, UnloadingKeepsDontSaveObjectsAndStillReportsItsTime)
{
    GameObject* kept = CreateGameObjectWithTransform("KeptByFlag");
    GameObject* gone = CreateGameObjectWithTransform("GoneWithScene");
    ASSERT_TRUE(kept && gone);
    // The flag is the only difference that matters between the two objects: this one must outlive
    // the unload, the other must not.
    kept->SetHideFlags(4);
    const InstanceID keptID = kept->GetInstanceID();
    const InstanceID goneID = gone->GetInstanceID();

    ManagerContextGuard managers;
    ConsoleCapture console;
    gUnloadedSceneObject = goneID;
    gUnloadConsole = &console;
    gSceneGoneAtCallback = false;
    gTimePrintedAtCallback = true;
    {
        // The lambda captures nothing and reaches the test's state through the globals above,
        // which must therefore be filled in before the unload.
        ScopedGlobalCallback unloaded(GetGlobalCallbacks().levelUnloaded, [] {
            gSceneGoneAtCallback = FindObjectInMap(gUnloadedSceneObject) == nullptr;
            gTimePrintedAtCallback = gUnloadConsole->Text().find("UnloadTime") != std::string::npos;
        });
        UnloadOldScene();
    }
    gUnloadConsole = nullptr;
    EXPECT_TRUE(gSceneGoneAtCallback);
    EXPECT_FALSE(gTimePrintedAtCallback);
    EXPECT_EQ(FindObjectInMap(goneID), nullptr);
    ASSERT_NE(FindObjectInMap(keptID), nullptr);
    // rfind with position 0 matches only at the very start, so the time must also be the first
    // thing the console received.
    EXPECT_EQ(console.Text().rfind("UnloadTime: ", 0), 0u) << console.Text();
    // The kept object survives the unload by design, so the test has to destroy it itself.
    DestroyObjectImmediate(FindObjectInMap(keptID), true);
}

// Both replacing activations call the host's reset of the input axes, which does nothing on this
// platform: a key held across a level load stays held.
TEST(SceneActivation, ReplacingLevelsLeaveHeldInputAlone)
{
    const struct
    {
        const char* activation;
        void (*activate)(AwakeQueue&);
    } cases[] = {
        {"replacing level", [](AwakeQueue& queue) { ActivateReplacingLevel("scene-activation-test-level", queue); }},
        {"manager level", [](AwakeQueue& queue) { ActivateManagerLevel(queue); }},
    };
    // Each activation gets its own managers, input and queue, so the second case cannot pass on
    // state left by the first.
    for (const auto& entry : cases)
    {
        ManagerContextGuard managers;
        ScopedManager<InputManager> input{kInputManagerSlot};
        input->SetKeyState(StringToKey("space"), true);
        input->SetJoystickAxis(1, 0, 0.5f);
        AwakeQueue queue(kMemTempAlloc);
        entry.activate(queue);
        EXPECT_TRUE(input->GetKey(StringToKey("space"))) << entry.activation;
        // Exact comparison works because 0.5 has an exact binary value.
        EXPECT_EQ(input->GetJoystickAxis(1, 0), 0.5f) << entry.activation;
    }
}
