// An empty marker the level data names.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LineGizmo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LineGizmo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LineGizmo")
};
}
