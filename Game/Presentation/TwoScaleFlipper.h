// Flips the local scale between two sizes, `m_timeInStart` and `m_timeInEnd` engine seconds
// each, while enabled; disabling leaves the start scale.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class TwoScaleFlipper : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TwoScaleFlipper, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "TwoScaleFlipper")
public:
    void OnEnable();
    void OnDisable();

    RevazErevav::Vector3 m_startScale{1.0f, 1.0f, 1.0f};
    RevazErevav::Vector3 m_endScale{1.1f, 1.1f, 1.1f};
    float m_timeInStart = 1.0f;
    float m_timeInEnd = 0.5f;
};
