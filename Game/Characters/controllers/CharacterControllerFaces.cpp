/*
 * Defines an empty `SCRIPT_MEMBERS` body for each controller and shape interface, so none lists
 * members here.
 */
#include "Game/Characters/controllers/CharacterControllerFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::ICharacterController)
{
}

SCRIPT_MEMBERS(Corvane::Speck::IBox)
{
}

SCRIPT_MEMBERS(Corvane::Speck::ICapsule)
{
}

SCRIPT_MEMBERS(Corvane::Speck::IBoxCharacterController)
{
}

SCRIPT_MEMBERS(Corvane::Speck::BoxController)
{
}
