// One of the sine waves a liquid's surface sums: its speed, amplitude and period.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class LiquidSineWave : public ScriptObject
{
    SCRIPT_CLASS(LiquidSineWave, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LiquidSineWave")
public:
    float speed = 10.0f;
    float amplitude = 1.0f;
    float period = 2.0f;
};
}
