// CharacterControllerHitDoodad: the base of placed objects that react to a character's box touching
// them ("HandleHit", sent by the box controller and by the hero's hit simulator); the base ignores it.
#pragma once

#include "Game/DoodadBase/Doodad.h"

namespace Corvane::Speck
{
class CharacterControllerHitDoodad : public Doodad
{
    SCRIPT_CLASS(CharacterControllerHitDoodad, Doodad, kGameAssemblyName, "Corvane.Speck",
                 "CharacterControllerHitDoodad")
public:
    // The game object of the character controller that touched this object.
    virtual void HandleHit(RevazErevav::GameObject*) {}
};
}
