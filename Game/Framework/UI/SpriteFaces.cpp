/*
 * Registers the sprite, texture and text-size contracts, with no members listed.
 */
#include "Game/Framework/UI/SpriteFaces.h"

SCRIPT_MEMBERS(Corvane::UI::UISprite) {}
SCRIPT_MEMBERS(Corvane::UI::UITexture) {}
SCRIPT_MEMBERS(Corvane::UI::UIConstraints) {}
