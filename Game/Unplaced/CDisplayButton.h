// A platform adapter of the console's display button: empty here, so the scenes find its class.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CDisplayButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CDisplayButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CDisplayButton")
};
}
