// Grants its achievement when it starts.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CAchievementAward : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CAchievementAward, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CAchievementAward")
public:
    void Start();

    // The id handed to Award; null, or one the manager does not list, grants nothing and logs
    // nothing.
    ScriptString* m_AchievementId = nullptr;
};
}
