// The path-finding core of navigation, for the navigation components above it: the tiled
// mesh and its stored form (NavMesh.h, NavMeshTileFormat.h), the read-only queries over it
// (NavMeshQuery.h), the path corridor and the path request queue (AgentCorridor.h,
// PathRequestQueue.h) and the crowd that moves the agents each frame (Crowd.h). Results are
// dtStatus words (NavMeshStatus.h); memory comes from the navigation label (NavMeshMemory.h).
#pragma once

#include "Runtime/navmesh/pathfinding/AgentCorridor.h"
#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/navmesh/pathfinding/NavMesh.h"
#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"
#include "Runtime/navmesh/pathfinding/NavMeshStatus.h"
#include "Runtime/navmesh/pathfinding/NavMeshTileFormat.h"
#include "Runtime/navmesh/pathfinding/PathRequestQueue.h"
