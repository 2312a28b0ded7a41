// The world's user of the items: the hero's health, the sponge and the powers put on him, the
// detectors among his descendants, his escape as a bit stream to the world map.
#pragma once

#include "Game/Items/ItemUser.h"

namespace Corvane::Speck
{
// ItemUser's finder: the one user over the hero in play.
ItemUser* FindHeroItemUser();
}
