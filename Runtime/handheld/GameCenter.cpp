/*
 * Signs the local player in, loads friends' and users' profiles with their photos, and opens the
 * achievement and leaderboard views. A request first checks that the kit has what it needs, then
 * hands the kit a completion handler; that handler attaches its thread to scripting before it
 * makes script objects. Invoked callbacks carry the data and the queued trigger comes last, so a
 * script sees its results complete when the trigger runs. The local user, made on first use, and
 * the two view wrappers are the state that lasts between calls, and ForgetGameCenterState puts
 * them back.
 */
#include "Runtime/handheld/GameCenter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <limits>

#include "Platform/Host/HostViews.h"
#include "Platform/Host/SystemLog.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/handheld/GameCenterSupport.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/Texture2D.h"

namespace game_center
{
constexpr int kPlayerImageSize = 76;
constexpr int kPlayerImageFormat = 5;

// Owned here: made by GetGameCenterLocalUser and deleted by ForgetGameCenterState, which nulls it
// so that the next use makes a new one.
GameCenterLocalUser* gLocalUser = nullptr;

// Callers test the class pointer they need for null before they call into the kit.
const GameKitClasses& Kit()
{
    return LoadGameKit();
}

// Null while no scripting manager exists, so callers must test it before they read a class.
const CommonScriptingClasses* CommonClasses()
{
    ScriptingManager* manager = GetScriptingManagerIfExists();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

// The length is passed along with the characters, so the text does not end at a null character
// inside it.
ScriptString* NewString(const std::string& text)
{
    return ScriptingStringNewWithLength(text.data(), text.size());
}

// A null class gives a null array instead of a failed allocation; callers must be ready to go on
// without one.
ScriptArray* NewRecordArray(ScriptingClassPtr recordClass, int32_t length)
{
    return recordClass != nullptr ? ScriptingArrayNew(recordClass, 0, length) : nullptr;
}

// The script records and the date text both take seconds in 32 bits, so a fraction is lost and the
// result lies between the years 1901 and 2038.
int32_t WholeSeconds(double secondsSince1970)
{
    return SaturatingInt32(secondsSince1970);
}

// UTC text to match the fixed +0000: 0 gives "1970-01-01 00:00:00 +0000". The 32-bit seconds keep
// the year at four digits, so the text is 25 characters and fits the buffer with its terminator.
std::string DateDescription(double secondsSince1970)
{
    const std::time_t seconds = static_cast<std::time_t>(WholeSeconds(secondsSince1970));
    std::tm utc{};
    // The form with a caller's buffer, because dates are also written from the kit's answers,
    // where a shared static result could be overwritten by another thread.
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

// The pointer leads into the error's own string, so it may be used only while the error lives; a
// null error gives an empty text.
const char* ErrorDescription(const GKError* error)
{
    return error != nullptr ? error->localizedDescription.c_str() : "";
}

// Decides whether photos are requested and whether a new achievement gets its banner setting.
bool SystemVersionAtLeast5()
{
    return iphone::GetPlatformVersionFlags().atLeast5_0;
}

// A new texture of the size, its pixels left as made; null when the size is refused.
Texture2D* NewPlayerTexture(int width, int height)
{
    Texture2D* texture = CreateObjectOfType<Texture2D>(kMemTexture);
    texture->Reset();
    texture->AwakeFromLoad(kAwakeInstantiated);
    if (!texture->InitTexture(width, height, kPlayerImageFormat, 0))
    {
        // The object exists before its size is accepted, so a refused one has to be destroyed here
        // or it would stay behind with no owner.
        DestroySingleObject(texture);
        return nullptr;
    }
    return texture;
}

// On the host's root view controller, animated; nothing shows without one, or while it presents
// another view.
void PresentOverRoot(GKViewController& controller)
{
    if (HostViewController* root = GetMainHostWindow().GetRootViewController())
        root->presentViewController(&controller);
}

// Does nothing when no controller presents the view any more, as when it was never shown.
void Dismiss(GKViewController& controller)
{
    if (HostViewController* presenting = controller.presentingViewController())
        presenting->dismissViewController();
}

// The image is stored before the callback is queued, so a script that asks for the image inside
// its callback finds the new one. A null image clears the stored one, and GetImage then makes a
// default.
void QueueAuthenticated(ScriptingObjectPtr image)
{
    GetGameCenterLocalUser().SetImage(image);
    QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
}
} // namespace game_center

ScriptingObjectPtr CreateDefaultPlayerImage()
{
    Texture2D* texture = game_center::NewPlayerTexture(game_center::kPlayerImageSize, game_center::kPlayerImageSize);
    return texture != nullptr ? GetScriptingWrapper(texture) : nullptr;
}

// A size of 76.9 by 76.2 points makes a 76 x 76 texture.
ScriptingObjectPtr TextureFromPlatformImage(const GKImage& image)
{
    // Sizes in points, truncated; the texture refuses what it cannot hold (NaN too).
    const double width = std::trunc(image.width);
    const double height = std::trunc(image.height);
    // The range is tested before the casts, because converting a double that does not fit an int
    // is undefined behaviour.
    if (!FitsInt32(width) || !FitsInt32(height) || width < 0.0 || height < 0.0)
        return nullptr;
    Texture2D* texture = game_center::NewPlayerTexture(static_cast<int>(width), static_cast<int>(height));
    if (texture == nullptr)
        return nullptr;
    LoadImage(*texture, image.png.data(), image.png.size());
    return GetScriptingWrapper(texture);
}

// A photo is used even when an error came with it. Neither photo nor error gives null, which
// callers pass on as no image.
ScriptingObjectPtr ImageFromPhotoResult(const GKImagePtr& photo, const GKError* error)
{
    if (photo == nullptr)
        return error != nullptr ? CreateDefaultPlayerImage() : nullptr;
    return TextureFromPlatformImage(*photo);
}

// --- The local user --------------------------------------------------------------------------

GameCenterLocalUser::GameCenterLocalUser()
{
    // Decided once, when the object is made. The other methods test this flag before they ask the
    // kit for its local player.
    m_Supported = game_center::Kit().localPlayer != nullptr && iphone::GetPlatformVersionFlags().atLeast4_1;
}

GameCenterLocalUser::~GameCenterLocalUser()
{
    // Frees the handle, which would otherwise keep the image object alive after its owner is gone.
    SetImage(nullptr);
}

GameCenterLocalUser& GetGameCenterLocalUser()
{
    if (game_center::gLocalUser == nullptr)
        game_center::gLocalUser = new GameCenterLocalUser;
    return *game_center::gLocalUser;
}

void GameCenterLocalUser::Authenticate()
{
    // Both early answers are invoked, not queued, so the script's callback runs before
    // Authenticate returns.
    if (!m_Supported)
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (IsAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The platform's error is not examined: whether the player is signed in now decides.
    GKLocalPlayer::localPlayer().authenticateWithCompletionHandler([](const GKError*) {
        GKLocalPlayer& player = GKLocalPlayer::localPlayer();
        if (!player.isAuthenticated())
        {
            // Only a queued number is needed here, so the thread is not attached to scripting on
            // this path.
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
            return;
        }
        // Before system version 5.0 no photo is requested and the default image stands in for it,
        // so the script still gets its answer.
        if (!game_center::SystemVersionAtLeast5())
        {
            AttachToScriptingIfNotMainThread guard;
            game_center::QueueAuthenticated(CreateDefaultPlayerImage());
            return;
        }
        // The success callback waits for the photo's answer; a photo that fails still ends in a
        // queued 1, because being signed in has already been settled.
        player.loadPhotoForSize(0, [](GKImagePtr photo, const GKError* error) {
            AttachToScriptingIfNotMainThread guard;
            game_center::QueueAuthenticated(ImageFromPhotoResult(photo, error));
        });
    });
}

bool GameCenterLocalUser::IsAuthenticated() const
{
    return m_Supported && GKLocalPlayer::localPlayer().isAuthenticated();
}

std::string GameCenterLocalUser::GetUserName() const
{
    return m_Supported ? GKLocalPlayer::localPlayer().alias() : std::string();
}

std::string GameCenterLocalUser::GetUserID() const
{
    return m_Supported ? GKLocalPlayer::localPlayer().playerID() : std::string();
}

bool GameCenterLocalUser::IsUnderage() const
{
    return m_Supported && GKLocalPlayer::localPlayer().isUnderage();
}

// A stored image counts only while the player is signed in. After a sign-out the call makes a new
// default image and stores it over the old one.
ScriptingObjectPtr GameCenterLocalUser::GetImage()
{
    if (IsAuthenticated())
    {
        // The lock must end with this block: SetImage below takes the same mutex, which is not
        // recursive, and would deadlock.
        std::lock_guard<std::mutex> lock(m_ImageMutex);
        if (m_Image != 0)
        {
            // A handle whose target is gone falls through to a new default image.
            if (ScriptingObjectPtr stored = ScriptingGCHandleGetTarget(m_Image))
                return stored;
        }
    }
    ScriptingObjectPtr image = CreateDefaultPlayerImage();
    SetImage(image);
    return image;
}

// The handle keeps the script object reachable for the garbage collector while native code holds
// it. The old handle is freed before its value is overwritten, and 0 stands for no image.
void GameCenterLocalUser::SetImage(ScriptingObjectPtr image)
{
    std::lock_guard<std::mutex> lock(m_ImageMutex);
    if (m_Image != 0)
        ScriptingGCHandleFree(m_Image);
    m_Image = image != nullptr ? ScriptingGCHandleNew(image) : 0;
}

void GameCenterLocalUser::LoadFriends()
{
    // Nobody is signed in to have friends: the load fails at once rather than never ending.
    if (!IsAuthenticated())
    {
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    PlayerWrapper::loadFriends();
}

// --- Players ---------------------------------------------------------------------------------

void PlayerWrapper::loadFriends()
{
    // The answer's error is not examined: its ids (none on an error) end or go on with the load.
    GKLocalPlayer::localPlayer().loadFriendsWithCompletionHandler(
        [](const std::vector<std::string>& playerIDs, const GKError*) { loadUsers(playerIDs, true); });
}

// Friends and users share this path, and the flag picks which script callbacks are used. The ids
// are taken by value so that they can be moved into the request.
void PlayerWrapper::loadUsers(std::vector<std::string> playerIDs, bool isFriends)
{
    // With nothing to ask for, the trigger is still queued, so the script's wait ends.
    if (playerIDs.empty() || game_center::Kit().player == nullptr)
    {
        triggerCallback(isFriends);
        return;
    }
    GKPlayer::loadPlayersForIdentifiers(std::move(playerIDs),
                                        [isFriends](const std::vector<GKPlayer>& players, const GKError* error) {
                                            // A failed or empty answer sends only the trigger; no
                                            // clear or set callback goes before it.
                                            if (error != nullptr || players.empty())
                                                triggerCallback(isFriends);
                                            else
                                                processUsers(players, isFriends);
                                        });
}

// Sends the count, then the records in order, then the photos as they arrive, matched to their
// player by index. The trigger is queued once, after the last photo's answer or, without photos,
// after the last record.
void PlayerWrapper::processUsers(const std::vector<GKPlayer>& players, bool isFriends)
{
    AttachToScriptingIfNotMainThread guard;
    const int32_t count = static_cast<int32_t>(players.size());
    const bool withPhotos = game_center::SystemVersionAtLeast5();
    // Must come before the first record, since it starts the list that the indexed set calls fill.
    InvokeGameCenterCallback(isFriends ? "ClearFriends" : "ClearUsers", count);
    // Counted per load: the photos of a friends load and a users load in flight together must
    // not finish each other's count.
    auto photosDone = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t i = 0; i < count; ++i)
    {
        const GKPlayer& player = players[static_cast<size_t>(i)];
        ScriptRecords::GcUserProfileData record{};
        record.userName = game_center::NewString(player.alias);
        record.userID = game_center::NewString(player.playerID);
        record.isFriend = player.isFriend ? 1 : 0;
        // Null while a photo is on its way; otherwise the default image goes out with the record,
        // as no later call will bring one.
        record.image = withPhotos ? nullptr : CreateDefaultPlayerImage();
        InvokeGameCenterRecordCallback(isFriends ? "SetFriends" : "SetUser", &record, i);
        if (!withPhotos)
            continue;
        // The photo may arrive after this function has returned, so the handler copies the index
        // and count and shares the counter instead of referring to the players or to locals.
        player.loadPhotoForSize(0, [isFriends, i, count, photosDone](GKImagePtr photo, const GKError* error) {
            {
                AttachToScriptingIfNotMainThread photoGuard;
                InvokeGameCenterCallback(isFriends ? "SetFriendImage" : "SetUserImage",
                                         ImageFromPhotoResult(photo, error), i);
            }
            // The counter rises after the image was handed over, so the last answer finds the
            // others delivered. With count 3 the old values are 0, 1 and 2, and only the third
            // gives 2 + 1 == 3. Failed photos count too.
            if (photosDone->fetch_add(1) + 1 == count)
                triggerCallback(isFriends);
        });
    }
    // With no players, or no photos requested, no photo handler runs, so the trigger has to come
    // from here.
    if (count == 0 || !withPhotos)
        triggerCallback(isFriends);
}

// Friends get 1 even when their profiles could not be loaded; the 0 comes from LoadFriends when
// nobody is signed in.
void PlayerWrapper::triggerCallback(bool isFriends)
{
    if (isFriends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    PlayerWrapper::loadUsers(playerIDs, false);
}

// --- Views -----------------------------------------------------------------------------------

AchievementWrapper& AchievementWrapper::Get()
{
    // Never deleted, so the address given to the view as its delegate stays valid;
    // ForgetGameCenterState assigns over the object instead.
    static AchievementWrapper* wrapper = new AchievementWrapper;
    return *wrapper;
}

void AchievementWrapper::showAchievementsUI()
{
    if (game_center::Kit().achievementViewController == nullptr)
        return;
    // This reference keeps the view alive while it shows. Opening it again replaces the earlier
    // view.
    m_AchievementsView = std::make_shared<GKAchievementViewController>();
    m_AchievementsView->achievementDelegate = this;
    game_center::PresentOverRoot(*m_AchievementsView);
}

void AchievementWrapper::achievementViewControllerDidFinish(GKAchievementViewController& controller)
{
    // Dismissed before it is let go: the presenting controller holds no reference of its own.
    game_center::Dismiss(controller);
    m_AchievementsView.reset();
}

LeaderboardWrapper& LeaderboardWrapper::Get()
{
    static LeaderboardWrapper* wrapper = new LeaderboardWrapper;
    return *wrapper;
}

// The time scope is used only together with a category; with a null category it is not read.
void LeaderboardWrapper::showLeaderboardUI(const std::string* category, int32_t timeScope)
{
    if (game_center::Kit().leaderboardViewController == nullptr)
        return;
    m_LeaderboardController = std::make_shared<GKLeaderboardViewController>();
    // Set before the view is presented, so that its finish call reaches this wrapper and the
    // reference is let go.
    m_LeaderboardController->leaderboardDelegate = this;
    if (category != nullptr)
    {
        m_LeaderboardController->category = *category;
        m_LeaderboardController->timeScope = timeScope;
    }
    game_center::PresentOverRoot(*m_LeaderboardController);
}

void LeaderboardWrapper::leaderboardViewControllerDidFinish(GKLeaderboardViewController& controller)
{
    game_center::Dismiss(controller);
    // This may destroy the controller the parameter refers to, so nothing may use it afterwards.
    m_LeaderboardController.reset();
}

void GameCenterShowAchievementsUI()
{
    AchievementWrapper::Get().showAchievementsUI();
}

void GameCenterShowLeaderboardUI()
{
    LeaderboardWrapper::Get().showLeaderboardUI(nullptr, kGKLeaderboardTimeScopeAllTime);
}

void GameCenterShowSpecificLeaderboardUI(const std::string& identifier, int32_t timeScope)
{
    LeaderboardWrapper::Get().showLeaderboardUI(&identifier, timeScope);
}

void ForgetGameCenterState()
{
    delete game_center::gLocalUser;
    game_center::gLocalUser = nullptr;
    game_center::ForgetAchievementState();
    // The views go with their wrappers' references, which takes them off the root.
    AchievementWrapper::Get() = AchievementWrapper();
    LeaderboardWrapper::Get() = LeaderboardWrapper();
}
