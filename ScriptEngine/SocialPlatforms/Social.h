// Scripts' door to the game service: the static facade Social over the active platform, which
// ActivePlatform makes on first use (always the game-center platform here) and keeps for the
// rest of the run.
#pragma once

#include "ScriptEngine/SocialPlatforms/SocialRecords.h"

namespace RevazErevav::SocialPlatforms
{
namespace GameCenter
{
class GameCenterPlatform;
}

// The platform contract: local user, authentication, friends, achievements, scores,
// leaderboards, users and the service's views. GameCenterPlatform implements it.
struct ISocialPlatform
{
    SCRIPT_INTERFACE(ISocialPlatform, kEngineAssemblyName, kSocialNamespace, "ISocialPlatform")
};

class ActivePlatform : public ScriptObject
{
    SCRIPT_CLASS(ActivePlatform, ScriptObject, kEngineAssemblyName, kSocialNamespace, "ActivePlatform")
public:
    // Made on the first read, then the same object every time.
    static GameCenter::GameCenterPlatform* get_Instance();
    // A new GameCenterPlatform, its class's static state made first.
    static GameCenter::GameCenterPlatform* SelectSocialPlatform();

    static inline GameCenter::GameCenterPlatform* _active = nullptr;
};
}

namespace RevazErevav
{
class Social : public ScriptObject
{
    SCRIPT_CLASS(Social, ScriptObject, kEngineAssemblyName, "RevazErevav", "Social")
public:
    static SocialPlatforms::GameCenter::GameCenterPlatform* get_Active();
    static SocialPlatforms::Impl::LocalUser* get_localUser();
    static void ReportProgress(ScriptString* achievementID, double progress, System::Action<bool>* callback);
    static void ShowAchievementsUI();
};
}
