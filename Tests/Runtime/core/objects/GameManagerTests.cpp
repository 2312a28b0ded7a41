/*
 * Checks how the player's manager objects are preloaded, loaded, created when missing, collected
 * from a scene and destroyed. Managers live both in the global object map and in numbered context
 * slots, and the fixture empties both before a test and restores them afterwards. A test describes
 * a data file in memory through AddMainData, hands its path to the preload or load function, and
 * reads the slots, the captured console and the returned error, where an empty string means
 * success. The scene test uses no file and goes through an awake queue instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/serialize/AwakeQueue.h"
#include "Runtime/settings/BuildSettings.h"
#include "Runtime/settings/GraphicsSettings.h"
#include "Runtime/settings/PlayerSettings.h"
#include "Runtime/settings/QualitySettings.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

// A namespace of its own, so that the stand-ins do not leak into the other files of a unity batch.
namespace game_manager_tests
{
using namespace ObjectTestClasses;

namespace
{
// Gives a test a world without managers. SetUp copies the slots and takes the existing managers
// out of the object map without destroying them; TearDown destroys what the test made, then puts
// the old ones back.
class GameManagers : public testing::Test
{
protected:
    // The tests load and check managers as at the player's start, with none in the world: the
    // managers other tests keep for the whole program (the shared scripting manager) leave the
    // object map and their slots until the test ends, and come back unchanged, with the
    // stack-trace hook that a scripting manager made here would clear.
    void SetUp() override
    {
        m_SetAsideStackTraceHook = GetStackTraceHook();
        const ManagerContext& context = GetManagerContext();
        // The slots are copied before anything is cleared, as this array is the sole record from
        // which TearDown can refill them.
        std::copy(std::begin(context.m_Managers), std::end(context.m_Managers), std::begin(m_SetAsideSlots));
        FindObjectPointersOfClassID(GameManager::kClassID, &m_SetAside, false);
        ObjectMapAutoLock lock;
        // Erasing removes the map entry and leaves the object alive. The pointers were gathered
        // into a list beforehand, so the map is not changed while it is being searched.
        for (Object* manager : m_SetAside)
            gObjectMap->Erase(manager->GetInstanceID());
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            SetManagerInContext(slot, nullptr);
    }

    void TearDown() override
    {
        // This must come before the set-aside managers are registered again: the search goes by
        // class, and would find and destroy them together with the test's own.
        std::vector<Object*> managers;
        FindObjectPointersOfClassID(GameManager::kClassID, &managers, false);
        for (Object* manager : managers)
            DestroySingleObject(manager);
        // Destroying a manager has to vacate its slot. This is checked before the old pointers go
        // back, which would hide a slot left behind.
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            EXPECT_FALSE(IsManagerInContext(slot)) << slot;
        // The persistent manager was given pointers into m_Files, so the files are closed here,
        // before the fixture's members are destroyed.
        for (const std::string& path : m_Paths)
            GetPersistentManager().CloseFile(path);

        ObjectMapAutoLock lock;
        for (Object* manager : m_SetAside)
            Object::RegisterInstanceID(manager);
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            SetManagerInContext(slot, m_SetAsideSlots[slot]);
        SetStackTraceHook(m_SetAsideStackTraceHook);
    }

    // A first data file holding the given manager classes, local ids from 1.
    MemoryFile& AddMainData(const std::string& path, std::vector<ClassID> classes)
    {
        std::vector<MemoryFile::Entry> entries;
        // The id is the number of entries so far plus one, so the order of the classes decides it:
        // the first gets 1, the second 2.
        for (ClassID classID : classes)
            entries.push_back({static_cast<LocalIdentifierInFile>(entries.size() + 1), classID});
        m_Files.emplace_back(std::move(entries));
        // The address stays valid when further files are added, because a list does not move its
        // elements; a vector could.
        GetPersistentManager().AddFile(path, &m_Files.back());
        m_Paths.push_back(path);
        return m_Files.back();
    }

    // Reachable through the persistent manager until the fixture closes them.
    std::list<MemoryFile> m_Files;
    std::vector<std::string> m_Paths;
    std::vector<Object*> m_SetAside;
    Object* m_SetAsideSlots[kManagerSlotCount] = {};
    StackTraceHook m_SetAsideStackTraceHook = nullptr;
};

// Holds the managers that the preload insists on. The time manager is left out on purpose, since
// its absence is made good by creating one from code.
const std::vector<ClassID> kAllButTime = {PlayerSettings::kClassID, InputManager::kClassID, BuildSettings::kClassID,
                                          GraphicsSettings::kClassID, QualitySettings::kClassID};
}

TEST_F(GameManagers, SlotsTakeTheirClassesByName)
{
    const ManagerContext& context = GetManagerContext();
    EXPECT_EQ(context.m_ManagerClassIDs[kTimeManagerSlot], 5);
    EXPECT_EQ(context.m_ManagerClassIDs[kPlayerSettingsSlot], 129);
    EXPECT_EQ(context.m_ManagerClassIDs[kRenderSettingsSlot], 104);
    // A slot whose class name is not registered holds kNoClassID, and the load below leaves such
    // slots empty without failing.
    EXPECT_EQ(context.m_ManagerClassIDs[kNetworkManagerSlot], kNoClassID);
    EXPECT_EQ(context.m_ManagerClassIDs[kMasterServerInterfaceSlot], kNoClassID);
    EXPECT_TRUE(IsPlayModeActive());
}

TEST_F(GameManagers, MissingGlobalManagerIsCreatedFromCode)
{
    AddMainData("mainData-without-time", kAllButTime);
    ConsoleCapture console;
    EXPECT_EQ(PreloadGlobalManagers("mainData-without-time"), "");
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData-without-time"), "");
    EXPECT_NE(console.Text().find("Loading manager failed, creating from code 5\n"), std::string::npos)
        << console.Text();
    // Id 129 is PlayerSettings, which the file does contain, so the fallback must not have run for
    // it.
    EXPECT_EQ(console.Text().find("creating from code 129"), std::string::npos);

    Object* time = GetManagerFromContext(kTimeManagerSlot);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetClassID(), TimeManager::kClassID);
    EXPECT_STREQ(time->GetName(), "TimeManager");
    // Persistence tells the two origins apart: an object made from code belongs to no file, while
    // one read from the data file does.
    EXPECT_FALSE(time->IsPersistent());
    Object* player = GetManagerFromContext(kPlayerSettingsSlot);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPersistent());
    EXPECT_FALSE(IsManagerInContext(kNetworkManagerSlot));
    EXPECT_FALSE(IsManagerInContext(kMasterServerInterfaceSlot));

    // A manager leaves its slot when destroyed.
    DestroySingleObject(time);
    EXPECT_FALSE(IsManagerInContext(kTimeManagerSlot));
}

TEST_F(GameManagers, PreloadNamesTheFirstMissingSlotAndPosition)
{
    struct Case
    {
        const char* path;
        std::vector<ClassID> classes;
        const char* error;
    };
    // The number after # is the slot and i is the position in the preload order, and they differ:
    // BuildSettings is slot 10 at position 2. The search stops at the first gap, so the second
    // case reports BuildSettings although QualitySettings is missing as well.
    const Case cases[] = {
        {"mainData-without-player", {InputManager::kClassID, BuildSettings::kClassID},
         "Could..... not preload global game manager #0   i=0"},
        {"mainData-without-build", {PlayerSettings::kClassID, InputManager::kClassID, GraphicsSettings::kClassID},
         "Could..... not preload global game manager #10   i=2"},
        {"mainData-without-quality",
         {PlayerSettings::kClassID, InputManager::kClassID, BuildSettings::kClassID, GraphicsSettings::kClassID},
         "Could..... not preload global game manager #11   i=4"},
    };
    for (const Case& c : cases)
    {
        AddMainData(c.path, c.classes);
        EXPECT_EQ(PreloadGlobalManagers(c.path), c.error) << c.path;
    }
}

TEST_F(GameManagers, TwoInstancesOfAGlobalManagerFailTheLoad)
{
    AddMainData("mainData-two-quality", kAllButTime);
    // The file already holds a QualitySettings, so this one makes two of them once the file is
    // loaded.
    CreateObjectOfType<QualitySettings>();
    ConsoleCapture console;
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData-two-quality"),
              "PlayerLoadGlobalManagers:  Too many instances of QualitySettings\n");
    // The duplicated class gets no slot at all, yet PlayerSettings has been placed, so a failed
    // load can leave the context partly filled.
    EXPECT_FALSE(IsManagerInContext(kQualitySettingsSlot));
    EXPECT_TRUE(IsManagerInContext(kPlayerSettingsSlot));
}

TEST_F(GameManagers, SceneManagersAreCollectedAndDestroyed)
{
    // The fog mode is global state that the fixture does not cover, so this test saves and
    // restores it itself.
    const int savedFogMode = ShaderLab::GetGlobalFogMode();
    RenderSettings* first = CreateObjectOfType<RenderSettings>();
    RenderSettings* second = CreateObjectOfType<RenderSettings>();
    // Awaking publishes the settings' fog mode: only the queued one has fog.
    first->SetUseFog(true);
    // Cleared after SetUseFog and before collecting, so the mode seen below can come only from the
    // awakening.
    ShaderLab::SetGlobalFogMode(0);
    AwakeQueue awakeQueue(kMemTempAlloc);
    awakeQueue.Add(*first);
    ConsoleCapture console;
    CollectManagersIntoContext(awakeQueue);
    // Queued managers are awoken, and leave the queue; the other is not awoken.
    EXPECT_EQ(ShaderLab::GetGlobalFogMode(), kFogExp2);
    ShaderLab::SetGlobalFogMode(savedFogMode);
    EXPECT_TRUE(awakeQueue.GetBucket(0).empty());
    EXPECT_NE(console.Text().find("Multiple managers are loaded of type: RenderSettings"), std::string::npos);
    // Of two instances, the one at the lower address keeps the slot. The test cannot know which
    // allocation that is, so it compares the pointers.
    EXPECT_EQ(GetManagerFromContext(kRenderSettingsSlot),
              static_cast<Object*>(first < second ? first : second));

    // The scene had no lightmap settings: one is made with defaults.
    Object* lightmaps = GetManagerFromContext(kLightmapSettingsSlot);
    ASSERT_NE(lightmaps, nullptr);
    EXPECT_EQ(lightmaps->GetClassID(), LightmapSettings::kClassID);
    // SetUp emptied this slot and no file was loaded, so collecting must have created the time
    // manager too.
    EXPECT_NE(GetManagerFromContext(kTimeManagerSlot), nullptr);

    std::vector<InstanceID> levelManagers;
    CollectLevelManagerIDs(levelManagers);
    // The scene settings, the halo manager and the navigation settings, also missing from the
    // scene, are made the same way.
    Object* sceneSettings = GetManagerFromContext(kSceneSettingsSlot);
    ASSERT_NE(sceneSettings, nullptr);
    Object* halos = GetManagerFromContext(kHaloManagerSlot);
    ASSERT_NE(halos, nullptr);
    Object* navigation = GetManagerFromContext(kNavMeshSettingsSlot);
    ASSERT_NE(navigation, nullptr);
    // Comparing whole vectors fixes the order of the five ids as well as their number. The time
    // manager is not among them, although it sits in a slot.
    EXPECT_EQ(levelManagers,
              (std::vector<InstanceID>{sceneSettings->GetInstanceID(),
                                       GetManagerFromContext(kRenderSettingsSlot)->GetInstanceID(),
                                       halos->GetInstanceID(), lightmaps->GetInstanceID(), navigation->GetInstanceID()}));
    // Destroying the level managers empties the five slots just listed, while the time manager
    // outlives the scene.
    DestroyLevelManagers();
    EXPECT_FALSE(IsManagerInContext(kNavMeshSettingsSlot));
    EXPECT_FALSE(IsManagerInContext(kRenderSettingsSlot));
    EXPECT_FALSE(IsManagerInContext(kLightmapSettingsSlot));
    EXPECT_FALSE(IsManagerInContext(kSceneSettingsSlot));
    EXPECT_FALSE(IsManagerInContext(kHaloManagerSlot));
    EXPECT_TRUE(IsManagerInContext(kTimeManagerSlot));
}
}
