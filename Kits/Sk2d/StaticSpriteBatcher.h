// sk2dStaticSpriteBatcher draws many sprites that never move relative to each other as one mesh,
// one sub-mesh per run of a material, with an optional mesh collider or 2D edge colliders. Its
// sprites are sk2dBatchedSprite records (sprites, tiled, sliced, clipped sprites and text meshes)
// built through the kit's geometry and text generators at Awake.
#pragma once

#include "Kits/Sk2d/SpriteGeomGen.h"
#include "Kits/Sk2d/TextMesh.h"
#include "ScriptEngine/Values/Quaternion.h"

class sk2dBatchedSprite : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dBatchedSprite, ScriptObject, kSk2dAssemblyName, "", "sk2dBatchedSprite")
public:
    enum class Type : int32_t
    {
        EmptyGameObject = 0,
        Sprite = 1,
        TiledSprite = 2,
        SlicedSprite = 3,
        ClippedSprite = 4,
        TextMesh = 5,
    };
    // The values are single bits, so they can be combined in the int flags: 3 means a box collider
    // together with border only. A further flag would need the next free bit, 4.
    enum Flags : int32_t
    {
        None = 0,
        Sprite_CreateBoxCollider = 1,
        SlicedSprite_BorderOnly = 2,
    };

    sk2dBatchedSprite();

    Type type;
    ScriptString* name;
    int32_t parentId;
    int32_t spriteId;
    int32_t xRefId;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    RevazErevav::Quaternion rotation;
    RevazErevav::Vector3 position;
    RevazErevav::Vector3 localScale;
    RevazErevav::Color color;
    RevazErevav::Vector3 baseScale;
    int32_t renderLayer;
    RevazErevav::Vector2 internalData0;
    RevazErevav::Vector2 internalData1;
    RevazErevav::Vector2 internalData2;
    RevazErevav::Vector2 colliderData;
    ScriptString* formattedText;
    int32_t flags;
    sk2dBaseSprite::Anchor anchor;
    RevazErevav::Matrix4x4 relativeMatrix;
    RevazErevav::Vector3 cachedBoundsCenter;
    RevazErevav::Vector3 cachedBoundsExtents;

    // Tests for the single excluded value, so a type added later counts as drawn unless this test
    // is extended.
    bool get_IsDrawn() { return type != Type::EmptyGameObject; }
    // With several bits in mask one match is enough: flags 2 against mask 3 gives true. None,
    // being 0, gives false whatever flags holds.
    bool CheckFlag(int32_t mask) { return (flags & mask) != 0; }
    void SetFlag(int32_t mask, bool value);
    sk2dSpriteDefinition* GetSpriteDefinition();
};
SCRIPT_ENUM(sk2dBatchedSprite::Type, kSk2dAssemblyName, "", "sk2dBatchedSprite/Type");

class sk2dStaticSpriteBatcher : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dStaticSpriteBatcher, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dStaticSpriteBatcher")
public:
    static constexpr int32_t CURRENT_VERSION = 3;
    // The numbers overlap those of sk2dBatchedSprite::Flags: 1 is GenerateCollider here and
    // Sprite_CreateBoxCollider there, so the two sets must not be mixed. A value of 5 is
    // GenerateCollider with SortToCamera.
    enum Flags : int32_t
    {
        None = 0,
        GenerateCollider = 1,
        FlattenDepth = 2,
        SortToCamera = 4,
    };

    sk2dStaticSpriteBatcher();

    int32_t version;
    ScriptArrayOf<sk2dBatchedSprite*>* batchedSprites;
    ScriptArrayOf<sk2dTextMeshData*>* allTextMeshData;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    int32_t flags;
    RevazErevav::ObjectRef<RevazErevav::Mesh> mesh;
    RevazErevav::ObjectRef<RevazErevav::Mesh> colliderMesh;
    RevazErevav::Vector3 _scale;

    // Waking and a forced rebuild go through the same Build, so a batch comes out the same way in
    // both cases.
    void Awake() { Build(); }
    void OnDestroy();
    void Build();
    // Virtual, so a derived batcher can replace the forced rebuild; Awake calls Build directly and
    // would not pass through such an override.
    virtual void ForceBuild() { Build(); }
    virtual bool UsesSpriteCollection(sk2dSpriteCollectionData* collection);
    // As in the record class, one matching bit is enough, so passing two flags at once does not
    // tell whether both are set.
    bool CheckFlag(int32_t flag) { return (flags & flag) != 0; }
    void SetFlag(int32_t flag, bool value);
    bool UpgradeData();
    void UpdateMatrices();
    void SortBatchedSprites();
    RevazErevav::Material* GetMaterial(sk2dBatchedSprite* record);
    void BuildRenderMesh();
    void BuildPhysicsMesh();

private:
    sk2dBatchedSprite* RecordAt(int32_t index);
    sk2dTextGeomGen::GeomData* TextData(sk2dBatchedSprite* record);
    int32_t DrawnCount();
    void BuildPhysicsMesh3D(RevazErevav::MeshCollider* meshCollider, bool flattenDepth, int32_t vertexCount,
                            int32_t indexCount);
    void BuildPhysicsMesh2D(ScriptArrayOf<RevazErevav::EdgeCollider2D*>* edgeColliders, int32_t colliderCount);
    RevazErevav::Matrix4x4 ScaleMatrix();
};
