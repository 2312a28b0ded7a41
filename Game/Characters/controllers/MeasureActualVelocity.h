// Development aid: logs the measured velocity of its object once per interval.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class MeasureActualVelocity : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MeasureActualVelocity, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MeasureActualVelocity")
public:
    void Start();
    void Update();

    // The shortest time between two log lines; the line comes on the first frame at or past the
    // deadline.
    float m_measureEverySeconds = 1.0f;
    // Deadline in game time, the interval added to the last sample's time.
    float m_endMeasureTime = 0.0f;
    float m_startMeasureTime = 0.0f;
    // Where the current interval began, with depth dropped.
    RevazErevav::Vector2 m_startPosition{};
};
}
