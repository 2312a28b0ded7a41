// One achievement's progress: complete from a value of 1 on.
#pragma once

#include "Game/Progress/CAchievement.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class CAchievementStatus : public ScriptObject
{
    SCRIPT_CLASS(CAchievementStatus, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CAchievementStatus")
public:
    bool get_IsCompleted() const { return m_bCompleted; }
    float get_value() const { return m_value; }
    void set_value(float value) { m_value = value; }
    // Marks it complete once the value reaches 1; whether it is complete.
    bool UpdateStatus();

    bool m_bCompleted = false;
    CAchievement* m_Ref = nullptr;
    float m_value = 0.0f;
};
}
