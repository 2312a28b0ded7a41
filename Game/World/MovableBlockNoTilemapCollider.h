// The same block whose tile map does not collide; its moving parts come from its other children.
#pragma once

#include "Game/World/MovableBlock.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class MovableBlockNoTilemapCollider : public MovableBlock
{
    SCRIPT_CLASS(MovableBlockNoTilemapCollider, MovableBlock, kGameAssemblyName, "Corvane.Speck",
                 "MovableBlockNoTilemapCollider")
public:
    void InitTileMap() override;
};
}
