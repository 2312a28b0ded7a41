// An empty marker of the scene data.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class StickyFloor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(StickyFloor, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "StickyFloor")
};
}
