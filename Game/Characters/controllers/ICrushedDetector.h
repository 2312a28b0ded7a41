// A crush detector: the scale of its smaller copy of its controller's shape.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct ICrushedDetector
{
    SCRIPT_VIRTUAL_INTERFACE(ICrushedDetector, kGameAssemblyName, "Corvane.Speck", "ICrushedDetector")
public:
    virtual ~ICrushedDetector() = default;
    virtual float get_scale() = 0;
};
}
