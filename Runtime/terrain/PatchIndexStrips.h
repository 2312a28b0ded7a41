// The index strips of heightmap patches: one per edge mask, shared by every patch of every
// terrain. A patch is a 17 x 17 vertex grid (vertex i * 17 + j, i along x, j along z); a clear
// bit of the mask marks an edge that meets a coarser patch and is stitched to its every other
// vertex. Bits: 0 the x = 0 edge (left), 1 the x = 16 edge (right), 2 the z = 16 edge (top),
// 3 the z = 0 edge (bottom). The table is made empty at engine start, an entry is built on first
// use with the stripifier, and everything is freed at shutdown.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kPatchEdgeMaskCount = 16;
constexpr int kPatchVertexCount = 17 * 17;

struct PatchIndexStrip
{
    int count = 0;
    uint16_t* indices = nullptr;
};

// The patch's triangles for the mask, three indices each, every one wound like the interior
// cells: 512 for mask 15, 8 fewer for every stitched edge.
void BuildPatchTriangleList(int edgeMask, std::vector<uint32_t>& triangles);
// The mask's strip, built on first use; no indices when the triangles did not become one strip.
const PatchIndexStrip& GetPatchIndexStrip(int edgeMask);
