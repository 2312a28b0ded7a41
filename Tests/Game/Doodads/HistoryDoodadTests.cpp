// History doodads: a use is recorded under the doodad's id in the save service's history, and one
// that must never come back leaves at its start once that id was used.
#include "Game/Doodads/HistoryDoodad.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/Wallet.h"
#include "Tests/Game/Progress/ProgressFixture.h"

namespace history_doodad_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

class Lever : public HistoryDoodad
{
    SCRIPT_CLASS(Lever, HistoryDoodad, kGameAssemblyName, "HistoryDoodadTests", "Lever")
};

class HistoryDoodadTest : public progress_tests::ProgressTest
{
protected:
    Lever* MakeLever(bool noReloadEver)
    {
        GameObject* object = Object("Lever");
        object->SetActive(false);
        object->get_transform()->set_position(RevazErevav::Vector3(3.04f, 7.96f, 0.0f));
        auto* lever = object->AddComponent<Lever>();
        lever->m_noReloadEver = noReloadEver;
        object->SetActive(true);
        return lever;
    }
};

TEST_F(HistoryDoodadTest, AUsedDoodadThatNeverReloadsLeavesOnItsNextVisit)
{
    MakeServices();
    Lever* first = MakeLever(true);
    RunFrames(2);
    ASSERT_TRUE(Framework::IsAlive(first)) << "never used yet";
    EXPECT_FALSE(first->get_hasBeenUsedEver());
    first->Timestamp();
    EXPECT_TRUE(m_Save->get_doodadHistory()->HasBeenUsed(progress_tests::T("Lever(3.0, 8.0)")));
    EXPECT_TRUE(first->get_hasBeenUsedEver());

    // The same object placed again: gone at its start, unless it may come back.
    Lever* again = MakeLever(true);
    Lever* reloading = MakeLever(false);
    RunFrames(2);
    EXPECT_FALSE(Framework::IsAlive(again));
    EXPECT_TRUE(Framework::IsAlive(reloading));
}
}

SCRIPT_MEMBERS(history_doodad_tests::Lever)
{
}
