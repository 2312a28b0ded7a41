// Terrain assets written from a readable source: an object {"localID": n, "terrain": {...}} of a
// demo data file becomes a TerrainData, stored through the class's own type tree, and the
// textures its layers, alphamap and detail prototypes use, generated in one colour each. The
// heights come from a formula; the patch errors and ranges and the trees' ground heights are
// computed by the engine's own heightmap.
//
//   "terrain": {"name": "DemoTerrain",
//               "levels": 3,                       129 x 129 samples (16 * 2^levels + 1)
//               "scale": [1, 32.766, 1],           sample spacing x, full height, spacing z
//               "heights": {"slopeX": 100,         raw = slopeX * x, plus on rows z >= hillsFromZ
//                           "hillHeight": 6000,    hillHeight * sin^2(pi x / period) *
//                           "hillPeriod": 32,      sin^2(pi (z - hillsFromZ) / period);
//                           "hillsFromZ": 64},     clamped to 0..32766
//               "layers": [{"localID": 41, "color": [0, 160, 0], "tileSize": [16, 16]}, ...],
//               "alphamap": {"localID": 43, "resolution": 32,
//                            "layerFromColumn": [0, 16]},   layer i from column [i] on
//               "baseMapResolution": 64,
//               "treePrototypes": [{"prefab": 50, "bendFactor": 1}],
//               "trees": [{"x": 64, "z": 52, "prototype": 0, "widthScale": 4, "heightScale": 1,
//                          "color": [255, 255, 255, 255]}],   world x and z; colour optional
//               "detailPrototypes": [{"localID": 44, "color": [60, 170, 40], "renderMode": 0}],
//               "details": {"patchCount": 4, "patchSamples": 8, "count": 1}}
//                                                  every cell wants `count` of each prototype
// The generated textures take the local ids their entries name.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every terrain source among the objects by the terrain asset's fields and appends its
// textures.
bool ExpandTerrainSources(SerializedTools::Json& objects, std::string& error);
}
