/*
 * Registers the navigation classes with the engine, one call for each; the call for
 * NavMeshSettings also hands over the functions that create and destroy the navigation manager.
 */
#include "Runtime/navmesh/NavigationModule.h"

#include "Runtime/navmesh/NavMesh.h"
#include "Runtime/navmesh/NavMeshAgent.h"
#include "Runtime/navmesh/NavMeshLayers.h"
#include "Runtime/navmesh/NavMeshObstacle.h"
#include "Runtime/navmesh/NavMeshSettings.h"
#include "Runtime/navmesh/OffMeshLink.h"

void RegisterNavigationClasses()
{
    NavMeshLayers::RegisterClassCallbacks();
    NavMesh::RegisterClassCallbacks();
    NavMeshAgent::RegisterClassCallbacks();
    NavMeshSettings::RegisterClassCallbacks();
    OffMeshLink::RegisterClassCallbacks();
    NavMeshObstacle::RegisterClassCallbacks();
}
