/*
 * Decides when an achievement's progress counts as complete and registers the status members with
 * the script runtime.
 */
#include "Game/Progress/CAchievementStatus.h"

namespace Corvane::Speck
{
bool CAchievementStatus::UpdateStatus()
{
    // Only sets the flag: 0.99 leaves it unset, 1.0 sets it, and a value lowered later does not
    // clear it.
    if (m_value >= 1.0f)
        m_bCompleted = true;
    return m_bCompleted;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CAchievementStatus)
{
    SCRIPT_FIELD(m_bCompleted).Private().NotSerialized();
    SCRIPT_FIELD(m_Ref).NotSerialized();
    SCRIPT_FIELD(m_value).Private().NotSerialized();
    SCRIPT_METHOD(get_IsCompleted);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(UpdateStatus);
}
