/*
 * Passes 1.0 to the manager's Award, enough to complete an untouched achievement in one call, when
 * the component starts.
 */
#include "Game/Progress/CAchievementAward.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Progress/CAchievementMgr.h"

namespace Corvane::Speck
{
void CAchievementAward::Start()
{
    Framework::Required(CAchievementMgr::get_instance())->Award(m_AchievementId, 1.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CAchievementAward)
{
    SCRIPT_METHOD(Start);
    SCRIPT_FIELD(m_AchievementId);
}
