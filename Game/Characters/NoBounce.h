// A marker on enemy prefabs.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// Carries no data or behaviour of its own; its presence on an object is the information.
class NoBounce : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NoBounce, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "NoBounce")
};
}
