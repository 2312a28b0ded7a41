// JumpThroughTile: a one-way tile. It is solid for the hero (layer 28) only while he overlaps it
// horizontally, stands wholly above it and is not dropping through; otherwise he passes (layer 8).
// Disabled, it sits on the doodads' trigger layer (12).
#pragma once

#include "Game/DoodadBase/Doodad.h"

namespace Corvane::Speck
{
class Tobbin;

class JumpThroughTile : public Doodad
{
    SCRIPT_CLASS(JumpThroughTile, Doodad, kGameAssemblyName, "Corvane.Speck", "JumpThroughTile")
public:
    // Never a wall to slide on or a ledge to grab.
    void Start();
    void FixedUpdate();
    void OnDisable();

    // Without a hero (or his box) nothing stands on the tile.
    bool get_shouldBlockTobbin();
    Tobbin* get_tobbin();
    bool get_rightOfTobbin();
    bool get_leftOfTobbin();
    // Strictly: feet level with the top are not above it.
    bool get_belowTobbin();

private:
    RevazErevav::Bounds HeroBounds();
    RevazErevav::Bounds TileBounds();
};
}
