// An empty component the scene data names.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class TimestampedFloat : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TimestampedFloat, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TimestampedFloat")
public:
    void Start() {}
    void Update() {}
};
}
