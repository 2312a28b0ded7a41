// IWeight: what a weighted platform reads of an object on it besides the hero and the enemies (push
// blocks weigh more with the hero standing on them).
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
struct IWeight
{
    SCRIPT_VIRTUAL_INTERFACE(IWeight, kGameAssemblyName, "Corvane.Speck", "IWeight")
public:
    virtual ~IWeight() = default;
    virtual int32_t get_weight() = 0;
};
}
