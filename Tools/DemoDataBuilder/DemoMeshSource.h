// Meshes written from a readable source: an object {"localID": n, "mesh": {...}} of a demo data
// file becomes a Mesh built with the mesh operations and stored by the mesh's own transfer.
//
//   "mesh": {"name": "Quad",
//            "vertices": [[x, y, z], ...],
//            "colors32": [[r, g, b, a], ...],     optional, one per vertex
//            "uv": [[u, v], ...],                 optional, one per vertex
//            "triangles": [i0, i1, i2, ...],
//            "normals": [[x, y, z], ...],          optional, one per vertex
//            "boneWeights": [[w0, w1, w2, w3, b0, b1, b2, b3], ...],   optional, one per vertex
//            "bindposes": [[16 numbers, column by column], ...],      optional
//            "boneNameHashes": [h, ...],           optional, one per bind pose
//            "rootBoneNameHash": h,                optional
//            "blendShapes": [{"name": "smile",     optional; the channel's name hash is the
//                             "frames": [{"weight": 100,   name's CRC-32
//                                         "deltas": [[vertex, dx, dy, dz], ...]}]}]}
//   or a shape made by name: "mesh": {"name": "Cube", "generated": "cube"} (the shapes of
//   DemoMeshShapes.h).
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every mesh source among the objects by the mesh's stored bytes (class 43).
bool ExpandMeshSources(SerializedTools::Json& objects, std::string& error);
}
