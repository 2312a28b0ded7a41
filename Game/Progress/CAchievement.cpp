/*
 * Registers an achievement definition's six data fields with the script engine, with no methods.
 */
#include "Game/Progress/CAchievement.h"

SCRIPT_MEMBERS(Corvane::Speck::CAchievement)
{
    SCRIPT_FIELD(m_AchievementId);
    SCRIPT_FIELD(m_AndroidAchievementId);
    SCRIPT_FIELD(m_DisplayText);
    SCRIPT_FIELD(m_Index);
    SCRIPT_FIELD(m_Completeness);
    SCRIPT_FIELD(m_Score);
}
