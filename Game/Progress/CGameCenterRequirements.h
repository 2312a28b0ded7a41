// A scene component that signs the player in through the game-service plug-in and reports every
// achievement the manager completes at 100 percent. It does not log who the player or a friend is.
#pragma once

#include "Game/Progress/GameCenterEventListener.h"

namespace Corvane::Speck
{
class CAchievementStatus;

class CGameCenterRequirements : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CGameCenterRequirements, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CGameCenterRequirements")
public:
    void Awake();
    void Start();
    void OnDestroy();
    void InitializeAchievementService();
    void AchievementEventListener(CAchievementStatus* pStatus);
    void HandleAchievementMetadataLoaded(GameCenterAchievementMetadataList* achievementMetadata);
    void HandlePlayerAuthenticated();
    void HandlePlayerDataLoaded(GameCenterPlayerList* friends);
    void loadFriends();

    GameCenterEventListener* m_listener = nullptr;
    ScriptObject* _leaderboards = nullptr;
    GameCenterAchievementMetadataList* _achievementMetadata = nullptr;
    GameCenterPlayerList* _friends = nullptr;
    bool _hasFriends = false;
    bool _hasLeaderboardData = false;
    bool _hasAchievementData = false;
};
}
