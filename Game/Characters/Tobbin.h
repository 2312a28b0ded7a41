// Tobbin: the hero component, the one character the player steers. What the level's frame asks of
// it so far: the hero of the scene, found once and kept, and whether it is dying.
#pragma once

#include "Game/Doodads/Doodad.h"

namespace Corvane::Speck
{
class Tobbin : public Doodad
{
    SCRIPT_CLASS(Tobbin, Doodad, kGameAssemblyName, "Corvane.Speck", "Tobbin")
public:
    // The cached hero; an empty or destroyed cache is filled from the scene.
    static Tobbin* get_instance();
    bool get_isDying() const { return m_isDying; }

    static inline Tobbin* m_instance = nullptr;
    bool m_isDying = false;
};
}
