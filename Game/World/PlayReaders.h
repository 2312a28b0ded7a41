// The world's reader of the play for the records below it: the hero's form levels, place and body
// from his stats, a room's text.
#pragma once

#include "Game/Progress/PlayReader.h"

namespace Corvane::Speck
{
// PlayReader's finder: the one reader over the hero in play and the rooms.
PlayReader* FindHeroPlayReader();
}
