// The game's wiring: the start-up routine answers every face and the shut-down takes every answer
// back, so a face left out of either list shows here rather than as a silent null in play.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Characters/RoomView.h"
#include "Game/Doodads/DialogueRequests.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/FrontEnd/GameFaces.h"
#include "Game/Items/ItemRecords.h"
#include "Game/Items/ItemUser.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Progress/PlayReader.h"
#include "Game/World/GameplayScenePresenter.h"

namespace game_faces_tests
{
using namespace Corvane::Speck;

// Whether the face has an answer: its setter swapped with null and back, leaving it as it was.
template <class Setter, class Empty>
bool Answered(Setter set, Empty empty)
{
    // The setter returns the answer it replaces, so swapping null in is how the installed answer
    // is read. Until the next line puts it back the face has no answer, so nothing may use the
    // face between the two calls.
    const auto installed = set(empty);
    set(installed);
    // The saved answer is compared, not the face, which is already restored here. Asking therefore
    // changes nothing, and the same face can be asked again at each stage of the test.
    return installed != empty;
}

// The check is held as a function because the setters take different types. It reads the face when
// called, so one row serves before and after an uninstall.
struct Face
{
    const char* name;
    std::function<bool()> answered;
};

// A face is covered only if it has a row here, so one added to the install and uninstall routines
// needs its row as well.
std::vector<Face> EveryFace()
{
    return {
        {"FrameworkGameFunctions", [] { return Answered(&FrameworkGameFunctions::set_finder, nullptr); }},
        {"ICameraView", [] { return Answered(&ICameraView::set_finder, nullptr); }},
        {"PlayReader", [] { return Answered(&PlayReader::set_finder, nullptr); }},
        {"ItemUser", [] { return Answered(&ItemUser::set_finder, nullptr); }},
        {"ItemRecords", [] { return Answered(&ItemRecords::set_finder, nullptr); }},
        {"IRoomView", [] { return Answered(&IRoomView::set_finder, nullptr); }},
        {"IWorldView", [] { return Answered(&IWorldView::set_finder, nullptr); }},
        {"IRoomWater", [] { return Answered(&IRoomWater::set_finder, nullptr); }},
        {"ILootDrops", [] { return Answered(&ILootDrops::set_finder, nullptr); }},
        {"ICarryingPlatform",
         [] {
             // This face takes two finders in one struct, which Answered cannot compare with null,
             // so the swap is written out. It counts as answered only with both: a set "of" beside
             // a null "findAll" gives false.
             const ICarryingPlatform::Finders installed = ICarryingPlatform::set_finders({nullptr, nullptr});
             ICarryingPlatform::set_finders(installed);
             return installed.of != nullptr && installed.findAll != nullptr;
         }},
        {"ISmashBlock", [] { return Answered(&ISmashBlock::set_finder, nullptr); }},
        {"IWarpPoint", [] { return Answered(&IWarpPoint::set_finder, nullptr); }},
        {"SteamLift", [] { return Answered(&SteamLift::set_query, nullptr); }},
        {"DialogueRequests", [] { return Answered(&DialogueRequests::set_finder, nullptr); }},
        {"GameplayScenePresenter's loading display hide",
         [] { return Answered(&GameplayScenePresenter::set_loadingDisplayHide, nullptr); }},
        {"GameplayScenePresenter's pause menu opener",
         [] { return Answered(&GameplayScenePresenter::set_pauseMenuOpener, nullptr); }},
    };
}

// The checks are EXPECT, not ASSERT, so one run names each missing face and a failure still
// reaches the install at the end.
TEST(GameFacesTest, TheStartUpAnswersEveryFaceAndTheShutDownTakesEveryAnswerBack)
{
    // The test program runs between the two, as the program does.
    for (const Face& face : EveryFace())
        EXPECT_TRUE(face.answered()) << face.name << " is not installed";

    UninstallGameFaces();
    for (const Face& face : EveryFace())
        EXPECT_FALSE(face.answered()) << face.name << " is not taken back";
    // With the finder gone, asking for the current object has to give null, not call through an
    // empty pointer.
    EXPECT_EQ(PlayReader::get_current(), nullptr);
    EXPECT_EQ(ItemUser::get_current(), nullptr);
    EXPECT_EQ(ItemRecords::get_current(), nullptr);
    EXPECT_EQ(IRoomWater::get_current(), nullptr);
    EXPECT_FALSE(DialogueRequests::PlayConversation(nullptr));

    // The install must come back before the test ends, since tests run later in the same process
    // rely on these answers.
    InstallGameFaces();
    for (const Face& face : EveryFace())
        EXPECT_TRUE(face.answered()) << face.name << " is not installed again";
    // The installed finders must also find something. The test itself builds no scene objects, so
    // these answers have to come without its help.
    EXPECT_NE(PlayReader::get_current(), nullptr);
    EXPECT_NE(IRoomWater::get_current(), nullptr);
    EXPECT_NE(DialogueRequests::get_current(), nullptr);
}
}
