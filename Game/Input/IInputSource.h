// A button source (the on-screen gamepad, the controller, the keyboard): the ButtonCode bits it
// holds, reported to ButtonInput while it is enabled.
#pragma once

#include "Game/Input/ButtonCode.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct IInputSource
{
    SCRIPT_VIRTUAL_INTERFACE(IInputSource, kGameAssemblyName, "Corvane.Speck", "IInputSource")
public:
    virtual ~IInputSource() = default;
    virtual ButtonCode GetButtons() = 0;
};
}
