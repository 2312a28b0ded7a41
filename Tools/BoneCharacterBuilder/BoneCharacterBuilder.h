// Bone-animated characters from a readable description: the character's objects in the demo data
// sources' form (the serialized writer's description, with the atlas texture as an image source
// and the script objects as script sources), and the atlas as PNG bytes (the engine's encoder).
// Uses the core, the PNG encoder and the writer's JSON.
//
//   {"name": "Imp",                                  the character object's name
//    "position": [x, y, z],                          optional, its local position
//    "parent": {"m_FileID": 0, "m_PathID": n},       optional, its parent's transform (which
//                                                    lists firstLocalID + 1 among its children)
//    "children": [{"m_FileID": 0, "m_PathID": n}],   optional, transforms of the caller listed
//                                                    under the character object after its bones
//                                                    (each names firstLocalID + 1 its father)
//    "shader": {"m_FileID": 0, "m_PathID": 23},      the shader every material draws with
//    "atlas": {"name": "ImpAtlas", "cellSize": 8,    one row of cells, left to right, square or
//                                                    [width, height] pixels;
//              "cells": [{"name": "red", "color": [255, 0, 0, 255]}, ...]}   point filtering
//                                                    a cell may be drawn instead: its "rows"
//                                                    (the cell's size), top row first, and a
//                                                    "palette" (Tools/SpriteSheet/PicturePixels.h)
//    "materials": ["ImpMaterial", ...],              optional; one material drawing the atlas
//    "meshColor": [r, g, b, a],                      optional, 0 to 1 (white)
//    "bones": [{"name": "Head",                      in data order: a bone's place is its data index
//               "parent": "Root",                    optional; none is the character object
//               "position": [x, y],                  local position under the parent
//               "cell": "red", "size": [w, h],       optional: the quad, centred on the sprite object
//               "pivot": [x, y],                     optional: the quad's centre from the sprite origin
//               "material": 0, "depth": 1,           optional (0, 0)
//               "active": true}, ...],               optional (true)
//    "clips": [{"name": "idle", "fps": 12, "frames": 10,
//               "wrapMode": 2, "layer": 0, "blendWeight": 1, "mix": false,     optional
//               "keyframes": [{"bone": "Head", "frame": 0, "position": [x, y],
//                              "rotation": degrees, "scale": [x, y]}],        each part optional
//               "colors": [{"bone": "Body", "keys": [{"frame": 0, "color": [r, g, b, a],
//                                                     "weight": 1}]}],
//               "triggers": [{"bone": "Head", "frame": 5,
//                             "user": "tag", "hide": true, "cell": "white", "material": 0,
//                             "depth": 3,
//                             "collider": {"center": [x, y], "size": [w, h],  the bone's trigger box on
//                                          "tag": "attack", "layer": 22}}]}], (tag, layer optional),
//                                                                             or false: off; each part
//                                                                             optional
//    "playAutomatically": true,                      optional (false): clip 0 plays at start
//    "scripts": [41, ...]}                           optional: local ids of more script components
//                                                    of the character object, written by the caller
//
// The character object takes firstLocalID itself; its components and the rest follow it.
// Bone node order is the hierarchy's depth-first order (children in data order). Node n owns
// vertices 4n..4n+3 (upper-left, bottom-left, bottom-right, upper-right), the renderer has two
// bone entries per node (the bone, then its "_Sprite" object, whose space the quad is in) and the
// mesh is left to the component, which builds it on waking. Engine clips are keyed in frames;
// each trigger frame (sorted by clip, frame and bone node) is fired by one event whose integer is
// its index among the character's trigger frames. A bone whose collider a trigger switches gets
// the kit's collider component, a switched-off trigger box and a kinematic body (ids after the
// clips'), so the engine's trigger messages reach the character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace BoneCharacter
{
struct BuiltCharacter
{
    SerializedTools::Json objects = SerializedTools::Json::array();
    std::vector<uint8_t> atlasPNG;
    std::string atlasFileName; // the image source's "file": the atlas name + ".png"
};

// Objects take local ids from firstLocalID on; false with the reason on a bad description.
bool BuildBoneCharacter(const SerializedTools::Json& character, int64_t firstLocalID, BuiltCharacter& built,
                        std::string& error);
}
