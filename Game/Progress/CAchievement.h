// An achievement of the game's data; only its id is read.
#pragma once

#include "ScriptEngine/ScriptableObject.h"

namespace Corvane::Speck
{
class CAchievement : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(CAchievement, RevazErevav::ScriptableObject, kGameAssemblyName, "Corvane.Speck", "CAchievement")
public:
    ScriptString* m_AchievementId = nullptr;
    ScriptString* m_AndroidAchievementId = nullptr;
    ScriptString* m_DisplayText = nullptr;
    int32_t m_Index = 0;
    float m_Completeness = 0.0f;
    int32_t m_Score = 0;
};
}
