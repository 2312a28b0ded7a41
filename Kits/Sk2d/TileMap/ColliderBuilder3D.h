// Tile-map colliders. The 3D builder makes one mesh collider per chunk from the side faces of
// box shapes and from collider meshes; the 2D builder makes edge colliders per chunk, one per
// chain of joined edges. Both weld coincident points (0.01 per axis) and drop shapes two tiles
// share, so only a solid area's outline remains.
#pragma once

#include <vector>

#include "Kits/Sk2d/TileMap.h"

class ColliderBuilder3D : public ScriptObject
{
    SCRIPT_CLASS(ColliderBuilder3D, ScriptObject, kSk2dAssemblyName, "sk2dRuntime.TileMap", "ColliderBuilder3D")
public:
    static void Build(sk2dTileMap* tileMap, bool forceBuild);
    static void BuildForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY);
    static void BuildLocalMeshForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY,
                                       std::vector<RevazErevav::Vector3>& vertices, std::vector<int32_t>& indices);
    static std::vector<RevazErevav::Vector3> WeldVertices(const std::vector<RevazErevav::Vector3>& vertices,
                                                          std::vector<int32_t>& indices);
    static std::vector<int32_t> RemoveDuplicateFaces(const std::vector<int32_t>& indices);
    // -1, 0 or 1, with every axis within 0.01 counting as equal (NaN only to NaN, after numbers).
    // Not an order to sort by: the weld sorts by each axis's ranks and compares with this.
    static int32_t CompareWeldVertices(RevazErevav::Vector3 a, RevazErevav::Vector3 b);
};

class ColliderBuilder2D : public ScriptObject
{
    SCRIPT_CLASS(ColliderBuilder2D, ScriptObject, kSk2dAssemblyName, "sk2dRuntime.TileMap", "ColliderBuilder2D")
public:
    static void Build(sk2dTileMap* tileMap, bool forceBuild);
    static void BuildForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY);
    static void BuildLocalMeshForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, int32_t baseX, int32_t baseY,
                                       std::vector<RevazErevav::Vector2>& vertices, std::vector<int32_t>& indices);
    static std::vector<RevazErevav::Vector2> WeldVertices(const std::vector<RevazErevav::Vector2>& vertices,
                                                          std::vector<int32_t>& indices);
    static std::vector<int32_t> RemoveDuplicateEdges(const std::vector<int32_t>& indices);
    static std::vector<std::vector<RevazErevav::Vector2>> MergeEdges(const std::vector<RevazErevav::Vector2>& verts,
                                                                     const std::vector<int32_t>& indices);
    static int32_t CompareWeldVertices(RevazErevav::Vector2 a, RevazErevav::Vector2 b);
};
