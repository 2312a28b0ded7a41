// A marker the level data carries; it does nothing.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class DisappearingTileMapManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisappearingTileMapManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DisappearingTileMapManager")
};
}
