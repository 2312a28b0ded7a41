/*
 * Forwards the static Social calls to one shared platform object. Each call goes through
 * get_Active to get_Instance, so whichever comes first also builds the platform. The only state
 * kept here is the _active pointer.
 */
#include "ScriptEngine/SocialPlatforms/Social.h"

#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"

namespace RevazErevav::SocialPlatforms
{
GameCenter::GameCenterPlatform* ActivePlatform::get_Instance()
{
    if (_active == nullptr)
        _active = SelectSocialPlatform();
    return _active;
}

GameCenter::GameCenterPlatform* ActivePlatform::SelectSocialPlatform()
{
    // Must come before the platform is used: its static arrays and m_GcBoards start out null.
    GameCenter::GameCenterPlatform::InitializeStaticState();
    return ScriptNew<GameCenter::GameCenterPlatform>();
}
}

namespace RevazErevav
{
SocialPlatforms::GameCenter::GameCenterPlatform* Social::get_Active()
{
    return SocialPlatforms::ActivePlatform::get_Instance();
}

SocialPlatforms::Impl::LocalUser* Social::get_localUser()
{
    return get_Active()->get_localUser();
}

void Social::ReportProgress(ScriptString* achievementID, double progress, System::Action<bool>* callback)
{
    get_Active()->ReportProgress(achievementID, progress, callback);
}

void Social::ShowAchievementsUI()
{
    get_Active()->ShowAchievementsUI();
}
}

// Empty because the facade calls GameCenterPlatform's methods directly, never through this
// interface.
SCRIPT_MEMBERS(RevazErevav::SocialPlatforms::ISocialPlatform) {}

SCRIPT_MEMBERS(RevazErevav::SocialPlatforms::ActivePlatform)
{
    SCRIPT_STATIC_FIELD(_active).Private();
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(SelectSocialPlatform);
}

SCRIPT_MEMBERS(RevazErevav::Social)
{
    SCRIPT_METHOD(get_Active);
    SCRIPT_METHOD(get_localUser);
    SCRIPT_METHOD(ReportProgress);
    SCRIPT_METHOD(ShowAchievementsUI);
}
