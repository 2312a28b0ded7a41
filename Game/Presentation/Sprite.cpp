/*
 * Gives the sprite interface its script member table, which is empty.
 */
#include "Game/Presentation/Sprite.h"

#include "ScriptEngine/Textures.h"

SCRIPT_MEMBERS(Corvane::Speck::Sprite) {}
