// The atlas sprite: one texture of a texture atlas drawn as a single quad on its own game
// object, sized relative to the texture or absolutely, with a pivot offset and a colour; its
// four-vertex mesh is rewritten whenever one of them changes. Uses the atlas and the script
// side's mesh filter and mesh renderer.
#pragma once

#include "Kits/BoneAnimation/TextureAtlas.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"

namespace ZiruvoZedez
{
// Declared in Sprite.
enum class SIZE_MODE : int32_t
{
    RelativeScale = 0,
    Absolute = 1,
};

// Declared in Sprite; for the authoring tools.
enum class PIVOT_PRESET : int32_t
{
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
}

SCRIPT_ENUM(ZiruvoZedez::SIZE_MODE, kBoneAnimationAssemblyName, "ZiruvoZedez", "Sprite/SIZE_MODE");
SCRIPT_ENUM(ZiruvoZedez::PIVOT_PRESET, kBoneAnimationAssemblyName, "ZiruvoZedez", "Sprite/PIVOT_PRESET");

namespace ZiruvoZedez
{
class Sprite : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Sprite, RevazErevav::ScriptBehaviour, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "Sprite")
public:
    Sprite();

    RevazErevav::ObjectRef<RevazErevav::MeshRenderer> _meshRenderer;
    RevazErevav::ObjectRef<RevazErevav::MeshFilter> _meshFilter;
    RevazErevav::ObjectRef<RevazErevav::Mesh> _mesh;
    RevazErevav::Vector2 _halfSize;
    RevazErevav::ObjectRef<RevazErevav::GameObject> _meshGameObject;
    int32_t _textureIndex;
    RevazErevav::Vector2 _topLeft;
    RevazErevav::Vector2 _topRight;
    RevazErevav::Vector2 _bottomLeft;
    RevazErevav::Vector2 _bottomRight;
    ScriptArrayOf<RevazErevav::Vector3>* _vertices;
    ScriptArrayOf<RevazErevav::Color>* _colors;
    ScriptArrayOf<RevazErevav::Vector2>* _uvs;
    ScriptArrayOf<int32_t>* _triangles;
    ScriptArrayOf<RevazErevav::Vector3>* _normals;
    RevazErevav::ObjectRef<TextureAtlas> atlas;
    ScriptString* textureGUID;
    SIZE_MODE sizeMode;
    RevazErevav::Vector2 size;
    RevazErevav::Vector2 scale;
    RevazErevav::Vector2 pivotOffsetOverride;
    RevazErevav::Color color;
    bool useDefaultPivot;

    void Awake() { Initialize(); }
    void Initialize();
    void SetAtlas(TextureAtlas* newAtlas);
    void SetTextureGUID(ScriptString* guid);
    void SetTextureName(ScriptString* textureName);
    ScriptString* GetTextureName();
    void CalculateTextureIndex(ScriptString* guid);
    void SetDefaultSize();
    void SetSizeMode(SIZE_MODE newSizeMode);
    void SetScale(float x, float y);
    void SetScale(RevazErevav::Vector2 newScale) { SetScale(newScale.x, newScale.y); }
    void SetSize(float width, float height);
    void SetSize(RevazErevav::Vector2 newSize) { SetSize(newSize.x, newSize.y); }
    void SetPivotOffset(RevazErevav::Vector2 newPivotOffset, bool useDefault);
    void SetColor(RevazErevav::Color newColor);
    void UpdateArrays();
    void UpdateVertices();
    void UpdateUVs();
    void UpdateColor();
    void CalculateHalfSize();
    void Clear();
    void Dispose();
    void DisconnectInstance();
    void Copy(Sprite* otherSprite, bool updateMesh);

private:
    // The texture is usable against a list of the atlas's of that length.
    bool Usable(int32_t listLength) const;
    bool HasGUIDs() const;
    RevazErevav::Vector2 TextureSize() const;
    // Finds or adds the filter and gives it a shared mesh when it has none; _mesh is that mesh.
    void SetUpFilterAndMesh();
    void SendArraysToMesh();
};
}
