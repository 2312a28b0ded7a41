// Members of Random: each passes its arguments to the engine's generator.
#include "ScriptEngine/Random.h"

#include "Platform/ScriptRuntime/InternalCalls/RandomCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// Range(int, int) and RandomRangeInt share this one call site.
}

float Random::get_value()
{
    return CallEngine<InternalCalls::Random::get_value>();
}

float Random::Range(float min, float max)
{
    return CallEngine<InternalCalls::Random::Range>(min, max);
}

int32_t Random::Range(int32_t min, int32_t max)
{
    return CallEngine<InternalCalls::Random::RandomRangeInt>(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return CallEngine<InternalCalls::Random::RandomRangeInt>(min, max);
}

SCRIPT_MEMBERS(Random)
{
    SCRIPT_METHOD(get_value);
    builder.Method<static_cast<float (*)(float, float)>(&Random::Range)>("Range");
    builder.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Random::Range)>("Range");
    SCRIPT_METHOD(RandomRangeInt).Private();
}
}
