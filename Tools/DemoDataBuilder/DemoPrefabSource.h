// Prefabs in the demo data: an object {"localID": n, "prefab": {...}} becomes a tree of game
// objects with their transforms and components, wired to each other, for placements, pools and
// fields to name by the root's local id.
//
//   {"localID": 500, "prefab": {"name": "Hero", "layer": 20,               the root game object is n,
//     "components": [                                                      its transform n + 1
//       {"script": {...}, "fields": {"m_Script": ..., "speed": 4}},        a component of any source
//       {"localID": 520, "class": "BoxCollider", "fields": {...}},         kind; without "localID" it
//       530],                                                              is n + 2, n + 3, ... in order;
//     "children": [{"localID": 540, "name": "Feet", "position": [0, -1, 0], a number is an object of the
//                   "components": [...]}]}}                                file found by its local id
//
// A node takes "name", "layer" (0), "active" (true), "position" and "scale" (local; [x, y, z]) and
// its "components" and "children"; a child needs its own "localID", or is the number of a bone
// character of the file (without a "parent" of its own), which then hangs under the node. Each component gets its
// node's game object as m_GameObject and an entry in the game object's component list (Transform
// first); script and machine components are enabled unless their fields say otherwise. The
// root's transform has no parent. Local ids already in the file or taken twice stop the build.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Runs before every other source, so the components it writes are expanded by their own kinds.
bool ExpandPrefabSources(SerializedTools::Json& objects, std::string& error);
}
