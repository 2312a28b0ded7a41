// BossHealth: the health tests the bosses' phase actions share. A boss changes its pattern once
// its health has fallen to half its maximum or below.
#pragma once

namespace Corvane::Speck
{
class Npc;

// At or below half the maximum; false without a boss or health.
bool HealthAtOrBelowHalf(Npc* boss);
// Exactly half the maximum, as a float comparison.
bool HealthExactlyHalf(Npc* boss);
}
