// The internal calls of RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform: lookup names
// and signatures, shared by the engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::GameCenterPlatform
{
DECLARE_INTERNAL_CALL(Internal_Authenticate,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate()",
                      void());
DECLARE_INTERNAL_CALL(Internal_Authenticated,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated()",
                      bool());
DECLARE_INTERNAL_CALL(Internal_UserName,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName()",
                      ScriptString*());
DECLARE_INTERNAL_CALL(Internal_UserID,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID",
                      ScriptString*());
DECLARE_INTERNAL_CALL(Internal_Underage,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage",
                      bool());
DECLARE_INTERNAL_CALL(Internal_UserImage,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage",
                      ScriptObject*());
DECLARE_INTERNAL_CALL(Internal_LoadFriends,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends",
                      void());
DECLARE_INTERNAL_CALL(Internal_LoadUsers,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers(System.String[])",
                      void(ScriptArray*));
DECLARE_INTERNAL_CALL(Internal_LoadAchievementDescriptions,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions",
                      void());
DECLARE_INTERNAL_CALL(Internal_LoadAchievements,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements",
                      void());
DECLARE_INTERNAL_CALL(Internal_ReportProgress,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress",
                      void(ScriptString*, double));
DECLARE_INTERNAL_CALL(Internal_ResetAllAchievements,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements",
                      void());
DECLARE_INTERNAL_CALL(Internal_ShowDefaultAchievementBanner,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner",
                      void(bool));
DECLARE_INTERNAL_CALL(Internal_ShowAchievementsUI,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI",
                      void());
DECLARE_INTERNAL_CALL(Internal_ReportScore,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore(System.Int64,System.String)",
                      void(int64_t, ScriptString*));
DECLARE_INTERNAL_CALL(Internal_LoadScores,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores(System.String)",
                      void(ScriptString*));
DECLARE_INTERNAL_CALL(Internal_ShowLeaderboardUI,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI",
                      void());
DECLARE_INTERNAL_CALL(Internal_ShowSpecificLeaderboardUI,
                      "RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI",
                      void(ScriptString*, int32_t));
}
