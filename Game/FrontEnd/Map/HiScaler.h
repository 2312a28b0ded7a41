// Pulses a small interface element in and out.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class UITweener;

namespace Corvane::Speck
{
class HiScaler : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HiScaler, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HiScaler")
public:
    // Shown for m_visibleTime, hidden for m_hiddenTime, endlessly.
    void Update();

    UITweener* m_scaleUpTweener = nullptr;
    float m_visibleTime = 3.0f;
    float m_hiddenTime = 1.0f;

private:
    bool m_visible = true;
    float m_elapsedTime = 0.0f;
};
}
