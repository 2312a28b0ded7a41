/*
 * Turns each chunk of a tile map into one renderable mesh. Build walks layers and chunks, picks
 * those whose sprites or colours have changed, clears their old geometry and hands each one to
 * BuildForChunk. That method gathers vertices, uvs, colours and per-material triangle lists in
 * local vectors, then copies them into the chunk's mesh and hangs mesh and materials on the
 * chunk's game object. The dirty flags are only read here, so resetting them is left to the caller
 * once the build is done.
 */
#include "Kits/Sk2d/TileMap/RenderMeshBuilder.h"

#include <algorithm>
#include <vector>

#include "Kits/Sk2d/Sk2dUtil.h"
#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "ScriptEngine/Rendering.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

void RenderMeshBuilder::Build(sk2dTileMap* tileMap, bool editMode, bool forceBuild)
{
    // get_NumLayers creates a default layer when the list is missing or empty, so calling it first
    // is what makes indexing tileMapLayers below valid. Layers and their infos are paired by
    // index.
    sk2dTileMapData* data = tileMap->data.operator->();
    const int32_t numLayers = data->get_NumLayers();
    for (int32_t i = 0; i < numLayers; ++i)
    {
        Layer* layer = Required(At(tileMap->layers, i));
        if (layer->get_IsEmpty())
            continue;
        LayerInfo* info = Required((*data->tileMapLayers)[i]);
        ColorChannel* colors = Required(tileMap->colorChannel);
        // A layer takes vertex colours only if the channel holds colours and the layer itself asks
        // for them.
        const bool useColor = !colors->get_IsEmpty() && info->useColor;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                SpriteChunk* chunk = Required(layer->GetChunk(cx, cy));
                // The colour chunk at the same grid position, or null when the channel has no
                // chunks. A change of colour alone is enough to rebuild, because colours are baked
                // into the vertices.
                ColorChunk* colorChunk = colors->GetChunk(cx, cy);
                if (!forceBuild && !chunk->dirty && !(colorChunk != nullptr && colorChunk->dirty))
                    continue;
                // Clearing comes before the emptiness test so that a chunk whose last tile was
                // erased stops showing its old geometry. It also empties the mesh of a layer that
                // skips mesh generation.
                if (chunk->mesh)
                    chunk->mesh->Clear();
                if (chunk->get_IsEmpty())
                    continue;
                if (editMode || !info->skipMeshGeneration)
                {
                    // Outside edit mode, tiles that have a prefab are left out of the mesh.
                    BuildForChunk(tileMap, chunk, colorChunk, useColor, !editMode, cx * layer->divX, cy * layer->divY);
                    if (data->useSortingLayers && chunk->gameObject)
                    {
                        SE::Renderer* renderer = chunk->gameObject->GetComponent<SE::Renderer>();
                        Required(renderer)->set_sortingLayerName(info->sortingLayerName);
                        renderer->set_sortingOrder(info->sortingOrder);
                    }
                }
            }
    }
}

namespace
{
// Widens the stored byte colour to floats so that the corners can be interpolated.
SE::Color Corner(ScriptArrayOf<SE::Color32>* colors, int32_t index)
{
    return static_cast<SE::Color>(At(colors, index));
}
}

// Expects an existing mesh to have been cleared, as Build does, since new vertices are assigned
// while any old triangles would still point into the previous array. The chunk must already have a
// game object with a renderer and a mesh filter.
void RenderMeshBuilder::BuildForChunk(sk2dTileMap* tileMap, SpriteChunk* chunk, ColorChunk* colorChunk, bool useColor,
                                      bool skipPrefabs, int32_t, int32_t baseY)
{
    sk2dTileMapData* data = tileMap->data.operator->();
    sk2dSpriteCollectionData* collection = Required(tileMap->get_SpriteCollectionInst());
    ScriptArrayOf<sk2dSpriteDefinition*>* definitions = collection->spriteDefinitions;
    const int32_t definitionCount = Length(definitions);

    // Chosen before useColor may be switched off below: a coloured layer whose chunk stores no
    // colours must show the channel's clear colour, while a layer without colour shows white.
    const SE::Color32 fallback(useColor && tileMap->colorChannel != nullptr ? tileMap->colorChannel->clearColor
                                                                           : SE::Color::get_white());
    if (colorChunk == nullptr || colorChunk->get_Empty())
        useColor = false;
    const float shift = TileRowShift(tileMap);
    // One triangle list for each material id of the collection.
    std::vector<std::vector<int32_t>> indexLists(static_cast<size_t>(Length(collection->materials)));
    std::vector<SE::Vector3> vertices;
    std::vector<SE::Vector2> uvs;
    std::vector<SE::Color32> colors;

    // Colours sit on tile corners, one more per row than there are tiles: 32 tiles need 33
    // corners. The stride must agree with the divX + 1 layout of ColorChannel.
    const int32_t stride = tileMap->partitionSizeX + 1;
    int32_t x0, x1, dx, y0, y1, dy;
    // Tiles are appended in this order, so it also sets the order of triangles within a sub-mesh.
    // The loops stop on inequality, which lets the same code run upwards or downwards.
    BuilderUtil::GetLoopOrder(data->sortMethod, tileMap->partitionSizeX, tileMap->partitionSizeY, &x0, &x1, &dx, &y0,
                              &y1, &dy);
    for (int32_t y = y0; y != y1; y += dy)
        for (int32_t x = x0; x != x1; x += dx)
        {
            const int32_t raw = At(chunk->spriteIds, y * tileMap->partitionSizeX + x);
            const int32_t id = BuilderUtil::GetTileFromRawTile(raw);
            // The empty marker is tested on the raw value, before flags are separated from the id.
            // Ids beyond the collection are skipped, so a map may refer to sprites that are no
            // longer there.
            if (raw == -1 || id >= definitionCount)
                continue;
            // The prefab array may be shorter than the sprite collection, hence the length test.
            if (skipPrefabs && id < Length(data->tilePrefabs) && SE::Object::op_Implicit((*data->tilePrefabs)[id]))
                continue;
            // Parity is taken from the map row, not the row in the chunk, so the stagger continues
            // across chunks. With 5 rows per chunk, row 0 of the second chunk is map row 5 and is
            // shifted.
            const float s = ((baseY + y) & 1) != 0 ? shift : 0.0f;
            const SE::Vector3 origin(data->tileSize.x * (static_cast<float>(x) + s), data->tileSize.y * static_cast<float>(y),
                                     0.0f);
            sk2dSpriteDefinition* definition = Required((*definitions)[id]);
            const bool flipH = BuilderUtil::IsRawTileFlagSet(raw, sk2dTileFlags::FlipX);
            const bool flipV = BuilderUtil::IsRawTileFlagSet(raw, sk2dTileFlags::FlipY);
            const bool rot90 = BuilderUtil::IsRawTileFlagSet(raw, sk2dTileFlags::Rot90);

            SE::Color c00, c10, c01, c11;
            if (useColor)
            {
                // Neighbouring tiles read the same corners, which keeps colour gradients
                // continuous across tile edges.
                c00 = Corner(colorChunk->colors, y * stride + x);
                c10 = Corner(colorChunk->colors, y * stride + x + 1);
                c01 = Corner(colorChunk->colors, (y + 1) * stride + x);
                c11 = Corner(colorChunk->colors, (y + 1) * stride + x + 1);
            }
            const SE::Vector3 untrimmedCenter = At(definition->untrimmedBoundsData, 0);
            // Sprite indices count from 0 for each tile. After one four-vertex tile the base is 4,
            // so index 2 of the next tile becomes 6.
            const int32_t base = static_cast<int32_t>(vertices.size());
            for (int32_t v = 0; v < Length(definition->positions); ++v)
            {
                const SE::Vector3 q = BuilderUtil::ApplySpriteVertexTileFlags(tileMap, definition, (*definition->positions)[v],
                                                                              flipH, flipV, rot90);
                vertices.push_back(origin + q);
                uvs.push_back(At(definition->uvs, v));
                if (useColor)
                {
                    // Places the vertex within the tile, with the untrimmed centre at half a tile.
                    // For a tile 2 wide, a vertex 1 left of the centre gives tx 0 and the centre
                    // gives 0.5. Clamping covers sprites larger than their tile.
                    const SE::Vector3 u = q - untrimmedCenter + data->tileSize * 0.5f;
                    const float tx = std::clamp(u.x / data->tileSize.x, 0.0f, 1.0f);
                    const float ty = std::clamp(u.y / data->tileSize.y, 0.0f, 1.0f);
                    colors.push_back(SE::Color32(
                        SE::Color::Lerp(SE::Color::Lerp(c00, c10, tx), SE::Color::Lerp(c01, c11, tx), ty)));
                }
                else
                {
                    // Every vertex needs a colour entry, so that the array is as long as the
                    // vertex array.
                    colors.push_back(fallback);
                }
            }
            // Exactly one mirror turns every triangle over: the list goes in reverse to keep them facing.
            std::vector<int32_t>& list = indexLists.at(static_cast<size_t>(definition->materialId));
            const int32_t count = Length(definition->indices);
            // Both flips together make a half turn, which keeps the winding, so the list stays in
            // order then.
            const bool reverse = flipH != flipV;
            for (int32_t k = 0; k < count; ++k)
                list.push_back(base + (*definition->indices)[reverse ? count - 1 - k : k]);
        }

    if (!chunk->mesh)
        chunk->mesh = sk2dUtil::CreateMesh();
    SE::Mesh* mesh = chunk->mesh.Get();
    auto* vertexArray = Sk2d::NewArray<SE::Vector3>(static_cast<int32_t>(vertices.size()));
    auto* uvArray = Sk2d::NewArray<SE::Vector2>(static_cast<int32_t>(uvs.size()));
    auto* colorArray = Sk2d::NewArray<SE::Color32>(static_cast<int32_t>(colors.size()));
    std::copy(vertices.begin(), vertices.end(), vertexArray->begin());
    std::copy(uvs.begin(), uvs.end(), uvArray->begin());
    std::copy(colors.begin(), colors.end(), colorArray->begin());
    // Vertices go in first, because the mesh checks the other arrays against their count.
    mesh->set_vertices(vertexArray);
    mesh->set_uv(uvArray);
    mesh->set_colors32(colorArray);

    // Materials without triangles get no sub-mesh, which spares empty draw calls.
    int32_t used = 0;
    for (const std::vector<int32_t>& list : indexLists)
        if (!list.empty())
            ++used;
    SE::GameObject* chunkObject = Required(chunk->gameObject.operator->());
    if (used > 0)
    {
        // The count has to be set before SetTriangles can address the sub-meshes.
        mesh->set_subMeshCount(used);
        auto* materials = Sk2d::NewArray<SE::Material*>(used);
        // k is the packed sub-mesh number, id the material id. If only materials 0 and 2 are used,
        // sub-mesh 1 takes material 2.
        int32_t k = 0;
        for (size_t id = 0; id < indexLists.size(); ++id)
        {
            if (indexLists[id].empty())
                continue;
            (*materials)[k] = At(collection->materialInsts, static_cast<int32_t>(id));
            auto* triangles = Sk2d::NewArray<int32_t>(static_cast<int32_t>(indexLists[id].size()));
            std::copy(indexLists[id].begin(), indexLists[id].end(), triangles->begin());
            mesh->SetTriangles(triangles, k);
            ++k;
        }
        Required(chunkObject->GetComponent<SE::Renderer>())->set_sharedMaterials(materials);
    }
    mesh->RecalculateBounds();
    // One definition decides for the whole chunk. Normals are derived from the triangles, so this
    // has to follow them.
    sk2dSpriteDefinition* first = collection->get_FirstValidDefinition();
    if (first != nullptr && Sk2d::LengthOrZero(first->normals) > 0)
        mesh->RecalculateNormals();
    Required(chunkObject->GetComponent<SE::MeshFilter>())->set_sharedMesh(mesh);
}

SCRIPT_MEMBERS(RenderMeshBuilder)
{
}
