// Turns off its camera's pointer events.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// A one-shot component: its work is done in Start, after which it destroys itself and leaves the
// object and its other components in place.
class DisableCameraMouseEvents : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisableCameraMouseEvents, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DisableCameraMouseEvents")
public:
    void Start();
};
}
