// sk2dSpriteGeomGen: the sprite geometry generators shared by the sliced, tiled and clipped sprites,
// the runtime collections and the static sprite batcher. Each shape has a description call (vertex
// and index counts), a geometry call and an index call that fill arrays owned by the caller from an
// offset, so one mesh can hold one sprite or many; nothing here allocates. The static tables and
// the scratch matrix are shared: main thread only.
#pragma once

#include "Kits/Sk2d/Sprite.h"
#include "ScriptEngine/Values/Matrix4x4.h"

class sk2dSpriteGeomGen : public ScriptObject
{
    SCRIPT_CLASS(sk2dSpriteGeomGen, ScriptObject, kSk2dAssemblyName, "", "sk2dSpriteGeomGen")
public:
    using Anchor = sk2dBaseSprite::Anchor;
    template <class E>
    using Array = ScriptArrayOf<E>;

    static RevazErevav::Vector2 GetAnchorOffset(Anchor anchor, float width, float height);
    static void SetSpriteColors(Array<RevazErevav::Color32>* dest, int32_t offset, int32_t numVertices,
                                RevazErevav::Color c, bool premulAlpha);

    static void GetSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices, sk2dSpriteDefinition* spriteDef);
    static void SetSpriteGeom(Array<RevazErevav::Vector3>* pos, Array<RevazErevav::Vector2>* uv,
                              Array<RevazErevav::Vector3>* norm, Array<RevazErevav::Vector4>* tang, int32_t offset,
                              sk2dSpriteDefinition* spriteDef, RevazErevav::Vector3 scale);
    static void SetSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                 sk2dSpriteDefinition* spriteDef);

    static void GetClippedSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices, sk2dSpriteDefinition* spriteDef);
    static void SetClippedSpriteGeom(Array<RevazErevav::Vector3>* pos, Array<RevazErevav::Vector2>* uv, int32_t offset,
                                     RevazErevav::Vector3& boundsCenter, RevazErevav::Vector3& boundsExtents,
                                     sk2dSpriteDefinition* spriteDef, RevazErevav::Vector3 scale,
                                     RevazErevav::Vector2 clipBottomLeft, RevazErevav::Vector2 clipTopRight,
                                     float colliderOffsetZ, float colliderExtentZ);
    static void SetClippedSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                        sk2dSpriteDefinition* spriteDef);

    static void GetSlicedSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices, sk2dSpriteDefinition* spriteDef,
                                        bool borderOnly);
    static void SetSlicedSpriteGeom(Array<RevazErevav::Vector3>* pos, Array<RevazErevav::Vector2>* uv, int32_t offset,
                                    RevazErevav::Vector3& boundsCenter, RevazErevav::Vector3& boundsExtents,
                                    sk2dSpriteDefinition* spriteDef, RevazErevav::Vector3 scale,
                                    RevazErevav::Vector2 dimensions, RevazErevav::Vector2 borderBottomLeft,
                                    RevazErevav::Vector2 borderTopRight, Anchor anchor, float colliderOffsetZ,
                                    float colliderExtentZ);
    static void SetSlicedSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                       sk2dSpriteDefinition* spriteDef, bool borderOnly);

    static void GetTiledSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices, sk2dSpriteDefinition* spriteDef,
                                       RevazErevav::Vector2 dimensions);
    static void SetTiledSpriteGeom(Array<RevazErevav::Vector3>* pos, Array<RevazErevav::Vector2>* uv, int32_t offset,
                                   RevazErevav::Vector3& boundsCenter, RevazErevav::Vector3& boundsExtents,
                                   sk2dSpriteDefinition* spriteDef, RevazErevav::Vector3 scale,
                                   RevazErevav::Vector2 dimensions, Anchor anchor, float colliderOffsetZ,
                                   float colliderExtentZ);
    static void SetTiledSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                      sk2dSpriteDefinition* spriteDef, RevazErevav::Vector2 dimensions);

    static void SetBoxMeshData(Array<RevazErevav::Vector3>* pos, Array<int32_t>* indices, int32_t posOffset,
                               int32_t indicesOffset, int32_t vStart, RevazErevav::Vector3 origin,
                               RevazErevav::Vector3 extents, RevazErevav::Matrix4x4 mat,
                               RevazErevav::Vector3 baseScale);
    static void SetSpriteDefinitionMeshData(Array<RevazErevav::Vector3>* pos, Array<int32_t>* indices,
                                            int32_t posOffset, int32_t indicesOffset, int32_t vStart,
                                            sk2dSpriteDefinition* spriteDef, RevazErevav::Matrix4x4 mat,
                                            RevazErevav::Vector3 baseScale);
    static void SetSpriteVertexNormals(Array<RevazErevav::Vector3>* pos, RevazErevav::Vector3 pMin,
                                       RevazErevav::Vector3 pMax, Array<RevazErevav::Vector3>* spriteDefNormals,
                                       Array<RevazErevav::Vector4>* spriteDefTangents,
                                       Array<RevazErevav::Vector3>* normals, Array<RevazErevav::Vector4>* tangents);

    // Tile counts along x and y: max(0, ceil(f)), so a negative area draws nothing instead of
    // giving a negative (or, with two, a positive but empty) vertex count.
    static void TileCounts(sk2dSpriteDefinition* spriteDef, RevazErevav::Vector2 dimensions, int32_t& nx,
                           int32_t& ny);

    // Scratch of SetBoxMeshData; keeps the last call's scale and translation.
    static inline RevazErevav::Matrix4x4 boxScaleMatrix = RevazErevav::Matrix4x4::get_identity();
};
