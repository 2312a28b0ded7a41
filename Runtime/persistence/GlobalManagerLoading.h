// Loading the global managers from the first data file into the manager context,
// rebuilding the context after a scene load, and destroying the level managers.
// Uses the persistent manager, the object map and the class registry.
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/ManagerContext.h"

class AwakeQueue;

// Loads the five managers the engine needs before graphics; the error text, or empty.
std::string PreloadGlobalManagers(const std::string& fileName);
// Loads every global manager, creating missing ones from code; the error text, or empty.
std::string PlayerLoadGlobalManagers(const std::string& fileName);
// Awakes the managers the load queued (mode 3), then puts every loaded manager into its
// slot, creating missing ones with defaults.
void CollectManagersIntoContext(AwakeQueue& awakeQueue);
void CollectLevelManagerIDs(std::vector<InstanceID>& output);
void DestroyLevelManagers();
bool IsPlayModeActive();
