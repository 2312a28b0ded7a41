// The module table: the player's built-in modules in their order, the second hooks run in table
// order (records a hook appends included), and a full table refusing more.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/animation/AnimationModule.h"
#include "Runtime/core/modules/ModuleRegistration.h"
#include "Runtime/dynamics/PhysicsModule.h"
#include "Runtime/physics2d/Physics2DModule.h"
#include "Runtime/player/BuiltinModules.h"
#include "Runtime/terrain/TerrainModule.h"
#include "Runtime/ui/UIModule.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// The table is the program's: each test works on an emptied one and puts the original back.
class ModuleTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Copies the program's records out before the next line empties the table. The two must
        // stay in this order, or m_Saved would hold the emptied table and TearDown would leave the
        // program without its modules.
        m_Saved = GetModuleRegistrationTable();
        GetModuleRegistrationTable() = ModuleRegistrationTable();
        // The list is static and outlives each fixture, so numbers recorded by one test would
        // otherwise show up in the next.
        s_HookOrder.clear();
    }
    void TearDown() override { GetModuleRegistrationTable() = m_Saved; }

    // A hook is a plain function pointer and can carry no state, so each N makes a separate
    // function that records its own number.
    template <int N>
    static void RecordHook()
    {
        s_HookOrder.push_back(N);
    }
    static void AppendLateModule()
    {
        s_HookOrder.push_back(0);
        // Called while RunModuleHooks is still walking the table. The new record lands behind
        // those already there, so the walk reaches it only if it looks at the count again after
        // each hook.
        AddClassRegistrationModule({nullptr, &RecordHook<9>});
    }

    static inline std::vector<int> s_HookOrder;
    ModuleRegistrationTable m_Saved;
};

TEST_F(ModuleTableTest, AnEmptyTableGetsTheSevenBuiltinModulesWithAnimationPhysicsTerrain2DPhysicsAndTheUIFilled)
{
    RunModuleHooks();
    const ModuleRegistrationTable& table = GetModuleRegistrationTable();
    ASSERT_EQ(table.count, 7);
    // Modules 0 and 5 have no class registration to run, so a null in those places is the expected
    // content and not a gap.
    const ModuleHook registrations[7] = {nullptr, &RegisterAnimationClasses, &RegisterPhysicsClasses, &RegisterTerrainClasses,
                                         &RegisterPhysics2DClasses, nullptr, &RegisterUIClasses};
    for (int i = 0; i < table.count; ++i)
    {
        const ModuleHook expected = registrations[i];
        EXPECT_EQ(table.records[i].registerClasses, expected) << i;
        EXPECT_EQ(table.records[i].secondHook, nullptr) << i;
    }

    RunModuleHooks();
    EXPECT_EQ(GetModuleRegistrationTable().count, 7) << "a filled table is not filled again";
}

TEST_F(ModuleTableTest, SecondHooksRunInTableOrderIncludingRecordsAHookAppends)
{
    AddClassRegistrationModule({nullptr, &RecordHook<1>});
    AddClassRegistrationModule({nullptr, nullptr});
    AddClassRegistrationModule({nullptr, &AppendLateModule});
    AddClassRegistrationModule({nullptr, &RecordHook<2>});
    RunModuleHooks();
    // Record 0 gives 1, record 1 has no hook and is passed over, record 2 gives 0 and appends a
    // fifth record, record 3 gives 2, and the appended one gives 9.
    EXPECT_EQ(s_HookOrder, (std::vector<int>{1, 0, 2, 9}));
    EXPECT_EQ(GetModuleRegistrationTable().count, 5) << "the built-in modules join only an empty table";
}

TEST_F(ModuleTableTest, AnEleventhModuleIsRefusedAndLogged)
{
    for (int i = 0; i < ModuleRegistrationTable::kMaxModules; ++i)
        EXPECT_TRUE(AddClassRegistrationModule({nullptr, &RecordHook<1>}));
    ConsoleCapture console;
    EXPECT_FALSE(AddClassRegistrationModule({nullptr, &RecordHook<2>}));
    EXPECT_NE(console.Text().find("The module table is full"), std::string::npos) << console.Text();
    RunModuleHooks();
    // Ten ones and no 2: the refused record left nothing behind in the table.
    EXPECT_EQ(s_HookOrder, std::vector<int>(10, 1));
}
}
