// An empty marker the level data names.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class InvisibleWall : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InvisibleWall, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "InvisibleWall")
};
}
