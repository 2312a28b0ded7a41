// Random numbers from the engine's one shared generator.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// Every member draws from the engine's generator, which scripts can neither seed nor save;
// only the main thread draws.
class Random : public ScriptObject
{
    SCRIPT_CLASS(Random, ScriptObject, kEngineAssemblyName, "RevazErevav", "Random")
public:
    // A float in 0..1, both ends included.
    static float get_value();
    // min*u + max*(1 - u) for one draw u: between the bounds, in either order.
    static float Range(float min, float max);
    // min <= result < max, or max < result <= min; min itself, without a draw, when equal.
    static int32_t Range(int32_t min, int32_t max);

private:
    static int32_t RandomRangeInt(int32_t min, int32_t max);
};
}
