// The terrain module's entry for the player: its class registrations, run from the player's
// class list; the module table's terrain record names it.
#pragma once

void RegisterTerrainClasses();
