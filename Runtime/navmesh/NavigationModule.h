// The navigation module's entry for the player: its class registrations, run from the player's
// class list; the module table's navigation record names it. The player calls the navigation
// manager's Update once a frame, after the fixed steps and before the behaviours' Update.
#pragma once

// NavMeshLayers, NavMesh, NavMeshAgent, NavMeshSettings, OffMeshLink, NavMeshObstacle.
void RegisterNavigationClasses();
