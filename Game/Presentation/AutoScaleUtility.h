// From startScale to endScale over timeToScale seconds of real time, exponentially eased in and
// out; disables itself at the end.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class AutoScaleUtility : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoScaleUtility, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AutoScaleUtility")
public:
    void Start() { Scale(); }
    void Update();
    void Scale();

    RevazErevav::Vector3 startScale{0.0f, 0.0f, 0.0f};
    RevazErevav::Vector3 endScale{1.0f, 1.0f, 1.0f};
    float timeToScale = 1.0f;

private:
    float m_elapsedTime = 0.0f;
    float m_lastRealTime = 0.0f;
};
}
