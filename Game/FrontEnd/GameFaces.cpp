#include "Game/FrontEnd/GameFaces.h"

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Characters/RoomView.h"
#include "Game/Doodads/DialogueRequests.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Doodads/SmashBlock.h"
#include "Game/Doodads/VerticalSteamVent.h"
#include "Game/Doodads/WarpPoint.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Interface/PausePresenter.h"
#include "Game/Items/ItemRecords.h"
#include "Game/Items/ItemUser.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/FrameworkGameInstall.h"
#include "Game/Progress/PlayReader.h"
#include "Game/Progress/ProgressItemRecords.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Game/World/ItemUse.h"
#include "Game/World/LootManager.h"
#include "Game/World/PlayReaders.h"
#include "Game/World/RoomWater.h"
#include "Game/World/TobbinCamera.h"
#include "Game/World/Universe.h"

namespace Corvane::Speck
{
void InstallGameFaces()
{
    // The framework's controls ask the game for its audio and its menu navigation.
    FrameworkGameFunctions::set_finder(&GameFrameworkFunctions);
    // The art, the bodies, placed objects and enemies ask the camera rig for its view.
    ICameraView::set_finder(&FindCameraRig);
    // The records ask the world for the hero and the rooms; the items ask it for the hero they are
    // used on and the progress for the inventory, the slot and the level in play.
    PlayReader::set_finder(&FindHeroPlayReader);
    ItemUser::set_finder(&FindHeroItemUser);
    ItemRecords::set_finder(&FindProgressItemRecords);
    // What lives in a room asks the world for the active room, the world, the water and the loot.
    IRoomView::set_finder(&FindActiveRoom);
    IWorldView::set_finder(&FindActiveWorld);
    IRoomWater::set_finder(&FindRoomWater);
    ILootDrops::set_finder(&FindLootManager);
    // The bodies and the hero ask the placed objects for platforms, blocks, the level's end and steam.
    ICarryingPlatform::set_finders({&FaceOfPlatform, &FindEveryPlatform});
    ISmashBlock::set_finder(&SmashBlockOn);
    IWarpPoint::set_finder(&FindWarpPoint);
    SteamLift::set_query(&VerticalSteamVent::get_isAffectingTobbin);
    // The placed objects ask the level's dialogue manager to show texts and play conversations.
    DialogueRequests::set_finder(&LevelDialogueRequests);
    // The gameplay scene asks the loading display to go once its level is in.
    GameplayScenePresenter::set_loadingDisplayHide(&HideCurrentLoadingDisplay);
    // The gameplay scene lets the pause menu read the buttons that open it.
    GameplayScenePresenter::set_pauseMenuOpener(&PausePresenter::OpenIfAsked);
}

void UninstallGameFaces()
{
    FrameworkGameFunctions::set_finder(nullptr);
    ICameraView::set_finder(nullptr);
    PlayReader::set_finder(nullptr);
    ItemUser::set_finder(nullptr);
    ItemRecords::set_finder(nullptr);
    IRoomView::set_finder(nullptr);
    IWorldView::set_finder(nullptr);
    IRoomWater::set_finder(nullptr);
    ILootDrops::set_finder(nullptr);
    ICarryingPlatform::set_finders({nullptr, nullptr});
    ISmashBlock::set_finder(nullptr);
    IWarpPoint::set_finder(nullptr);
    SteamLift::set_query(nullptr);
    DialogueRequests::set_finder(nullptr);
    GameplayScenePresenter::set_loadingDisplayHide(nullptr);
    GameplayScenePresenter::set_pauseMenuOpener(nullptr);
}
}
