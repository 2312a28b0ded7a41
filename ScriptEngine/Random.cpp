// Members of Random: each passes its arguments to the engine's generator.
#include "ScriptEngine/Random.h"

#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
EngineCall<float()> s_RandomValue("RevazErevav.Random::get_value()");
EngineCall<float(float, float)> s_RandomRange("RevazErevav.Random::Range(System.Single,System.Single)");
// Range(int, int) and RandomRangeInt share this one call site.
EngineCall<int32_t(int32_t, int32_t)> s_RandomRangeInt(
    "RevazErevav.Random::RandomRangeInt(System.Int32,System.Int32)");
}

float Random::get_value()
{
    return s_RandomValue();
}

float Random::Range(float min, float max)
{
    return s_RandomRange(min, max);
}

int32_t Random::Range(int32_t min, int32_t max)
{
    return s_RandomRangeInt(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return s_RandomRangeInt(min, max);
}

SCRIPT_MEMBERS(Random)
{
    SCRIPT_METHOD(get_value);
    builder.Method<static_cast<float (*)(float, float)>(&Random::Range)>("Range");
    builder.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Random::Range)>("Range");
    SCRIPT_METHOD(RandomRangeInt).Private();
}
}
