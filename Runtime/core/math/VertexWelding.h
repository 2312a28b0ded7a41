// Merges duplicate vertex positions of a triangle mesh in place, so that collision
// data built from it is connected where the render mesh was split for normals or
// texture seams. Uses Vector3f.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"

// Compacts positions to the unique ones (first occurrence order), rewrites indices
// and fills remap with each input vertex's new index. True when anything was merged;
// false leaves positions and indices unchanged (remap is then the identity).
// Positions compare as floats; the hash ignores sign bits, so 0.0 and -0.0 weld.
bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap);
