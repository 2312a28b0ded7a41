// Chunk meshes of a tile map: the tiles' sprite geometry moved by their flags, coloured from the
// colour channel's corners, one sub-mesh per material in use.
#pragma once

#include "Kits/Sk2d/TileMap.h"

class RenderMeshBuilder : public ScriptObject
{
    SCRIPT_CLASS(RenderMeshBuilder, ScriptObject, kSk2dAssemblyName, "sk2dRuntime.TileMap", "RenderMeshBuilder")
public:
    static void Build(sk2dTileMap* tileMap, bool editMode, bool forceBuild);
    static void BuildForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, ColorChunk* colorChunk, bool useColor,
                              bool skipPrefabs, int32_t baseX, int32_t baseY);
};
