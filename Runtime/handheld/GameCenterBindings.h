// Internal calls of RevazErevav.SocialPlatforms.GameCenter.GameCenterPlatform and GcLeaderboard,
// answered by the game-service bridge (GameCenter.h).
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetGameCenterBindingGroups();
