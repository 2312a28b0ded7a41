// Broken by the devolution blast; chains only into other DevoBlocks.
#pragma once

#include "Game/Doodads/SmashBlock.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class DevoBlock : public SmashBlock
{
    SCRIPT_CLASS(DevoBlock, SmashBlock, kGameAssemblyName, "Corvane.Speck", "DevoBlock")
};
}
