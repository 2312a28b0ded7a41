// The main-thread steps that activate a level read on the loading thread: registering its
// objects, closing its file, awaking them, and for a replacing load destroying the old scene
// first and cleaning up after it; additive levels merge their lightmaps.
// Uses the persistent manager, the awake queue, the object map and the manager context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"

class AwakeQueue;

// Closes the level file unless it came from memory, then awakes the queue (mode 3).
void FinishLevelFile(const std::string& path, AwakeQueue& queue);
void ActivateAdditiveLevel(const std::string& path, AwakeQueue& queue);
void ActivateReplacingLevel(const std::string& path, AwakeQueue& queue);
// The first scene, read from "mainData": the level managers are replaced too.
void ActivateManagerLevel(AwakeQueue& queue);
void AfterLevelReplaced();

void MergeLoadedLightmaps(AwakeQueue& queue);
// Adds the current lightmap count to the loaded renderers' lightmap indices; an index that
// would reach the reserved 254 or wrap past the byte becomes 255 (none).
void ShiftLoadedLightmapIndices(AwakeQueue& queue, int32_t lightmapCount);
uint8_t ShiftedLightmapIndex(uint8_t index, int32_t lightmapCount);

// Destroys every scene game object that is neither persistent nor DontSave, then the level
// managers, runs the levelUnloaded callbacks and prints the time it took.
void UnloadOldScene();
void CollectSceneGameObjects(std::vector<InstanceID>& output);
