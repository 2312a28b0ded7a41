// The sliced (nine-patch), tiled and clipped sprites: sk2dBaseSprite components that draw their
// sprite in a special shape through sk2dSpriteGeomGen into a mesh of their own, keeping the arrays
// they fill and the box bounds the generator reports (for an optional box collider).
#pragma once

#include "Kits/Sk2d/SpriteGeomGen.h"
#include "ScriptEngine/Values/Rect.h"

// Run-time state the three shapes share: the mesh, its arrays and the generator's box bounds.
class sk2dShapedSprite : public sk2dBaseSprite
{
    // Two methods stay pure here, so this class is registered without constructors, while the
    // three concrete shapes use the WITH_CONSTRUCTORS form.
    SCRIPT_CLASS(sk2dShapedSprite, sk2dBaseSprite, kSk2dAssemblyName, "", "sk2dShapedSprite")
public:
    RevazErevav::ObjectRef<RevazErevav::Mesh> mesh;
    ScriptArrayOf<RevazErevav::Vector2>* meshUvs = nullptr;
    ScriptArrayOf<RevazErevav::Vector3>* meshVertices = nullptr;
    ScriptArrayOf<RevazErevav::Color32>* meshColors = nullptr;
    ScriptArrayOf<RevazErevav::Vector3>* meshNormals = nullptr;
    ScriptArrayOf<RevazErevav::Vector4>* meshTangents = nullptr;
    ScriptArrayOf<int32_t>* meshIndices = nullptr;
    RevazErevav::Vector3 boundsCenter;
    RevazErevav::Vector3 boundsExtents;

    // Material, colors and collider are handled once for all three shapes; the derived classes
    // override the vertex, build and reshape steps.
    void UpdateMaterial() override;
    void UpdateColors() override;
    void UpdateCollider() override;
    // Creating and updating the collider are one step here, so the base version with its mesh
    // collider branch does not run for these shapes.
    void CreateCollider() override { UpdateCollider(); }
    void OnDestroy();

protected:
    // The flag is a field of each derived class, so the shared collider code has to ask for it
    // through this call.
    virtual bool CreatesBoxCollider() = 0;
    // The depth an existing 3D box collider has, kept by the bounds the generator computes.
    void ColliderDepth(float& offsetZ, float& extentZ);
    void CreateMeshForFilter();
    // Creates the mesh or clears it.
    void ResetMesh();
    // Recalculated bounds with the render layer's depth; the mesh goes to the filter.
    void FinishMesh();
    virtual int32_t ColorCount() = 0;
    static bool SameVector(RevazErevav::Vector2 a, RevazErevav::Vector2 b);
};

class sk2dSlicedSprite : public sk2dShapedSprite
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSlicedSprite, sk2dShapedSprite, kSk2dAssemblyName, "", "sk2dSlicedSprite")
public:
    sk2dSlicedSprite();

    RevazErevav::Vector2 _dimensions;
    Anchor _anchor;
    bool _borderOnly;
    bool legacyMode;
    float borderTop, borderBottom, borderLeft, borderRight;
    bool _createBoxCollider;

    RevazErevav::Vector2 get_dimensions() { return _dimensions; }
    void set_dimensions(RevazErevav::Vector2 value);
    Anchor get_anchor() { return _anchor; }
    void set_anchor(Anchor value);
    bool get_BorderOnly() { return _borderOnly; }
    void set_BorderOnly(bool value);
    bool get_CreateBoxCollider() { return _createBoxCollider; }
    void set_CreateBoxCollider(bool value);
    // The argument order is left, bottom, right, top, unlike the field order top, bottom, left,
    // right. All four are floats, so a swapped pair compiles without complaint.
    void SetBorder(float left, float bottom, float right, float top);

    void UpdateVertices() override;
    void UpdateGeometry() override { UpdateVertices(); }
    // A nine-patch is a grid of 4 by 4 corners, which gives 16 vertices whatever the source sprite
    // has. For a definition with 4 positions, set_spriteId therefore sees 16 against 4 and picks
    // UpdateGeometry, which ends in UpdateVertices anyway.
    int32_t GetCurrentVertexCount() override { return 16; }
    void Build() override;
    // The base version does nothing, so a shape can be resized by its bounds only because it
    // overrides this.
    void ReshapeBounds(RevazErevav::Vector3 dMin, RevazErevav::Vector3 dMax) override;
    void Awake();
    void PermanentUpgradeLegacyMode();

protected:
    int32_t ColorCount() override { return 16; }
    bool CreatesBoxCollider() override { return _createBoxCollider; }

private:
    void SetGeometry(ScriptArrayOf<RevazErevav::Vector3>* vertices, ScriptArrayOf<RevazErevav::Vector2>* uvs);
    void SetIndices();
    void UpdateIndices();
};

class sk2dTiledSprite : public sk2dShapedSprite
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dTiledSprite, sk2dShapedSprite, kSk2dAssemblyName, "", "sk2dTiledSprite")
public:
    sk2dTiledSprite();

    RevazErevav::Vector2 _dimensions;
    Anchor _anchor;
    bool _createBoxCollider;

    RevazErevav::Vector2 get_dimensions() { return _dimensions; }
    void set_dimensions(RevazErevav::Vector2 value);
    Anchor get_anchor() { return _anchor; }
    void set_anchor(Anchor value);
    bool get_CreateBoxCollider() { return _createBoxCollider; }
    void set_CreateBoxCollider(bool value);

    // Both kinds of update run the full Build, so a changed scale or sprite id costs a tiled
    // sprite a complete rebuild.
    void UpdateVertices() override { Build(); }
    void UpdateGeometry() override { Build(); }
    // set_spriteId compares this number with the definition's position count to choose between
    // UpdateGeometry and UpdateVertices. Both lead to Build here, so the fixed 16 does not change
    // the outcome and must not be read as the size of the mesh.
    int32_t GetCurrentVertexCount() override { return 16; }
    void Build() override;
    void ReshapeBounds(RevazErevav::Vector3 dMin, RevazErevav::Vector3 dMax) override;
    void Awake();

protected:
    int32_t ColorCount() override;
    bool CreatesBoxCollider() override { return _createBoxCollider; }
};

class sk2dClippedSprite : public sk2dShapedSprite
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dClippedSprite, sk2dShapedSprite, kSk2dAssemblyName, "", "sk2dClippedSprite")
public:
    sk2dClippedSprite();

    RevazErevav::Vector2 _clipBottomLeft;
    RevazErevav::Vector2 _clipTopRight;
    bool _createBoxCollider;
    RevazErevav::Rect _clipRect;

    RevazErevav::Vector2 get_clipBottomLeft() { return _clipBottomLeft; }
    void set_clipBottomLeft(RevazErevav::Vector2 value);
    RevazErevav::Vector2 get_clipTopRight() { return _clipTopRight; }
    void set_clipTopRight(RevazErevav::Vector2 value);
    RevazErevav::Rect get_ClipRect();
    void set_ClipRect(RevazErevav::Rect value);
    bool get_CreateBoxCollider() { return _createBoxCollider; }
    void set_CreateBoxCollider(bool value);

    void UpdateVertices() override;
    void UpdateGeometry() override { UpdateVertices(); }
    // A clipped sprite is a single quad. A definition with 4 positions matches this count, and
    // whichever update set_spriteId picks, UpdateVertices does the work.
    int32_t GetCurrentVertexCount() override { return 4; }
    void Build() override;
    void ReshapeBounds(RevazErevav::Vector3 dMin, RevazErevav::Vector3 dMax) override;
    void Awake();

protected:
    int32_t ColorCount() override;
    bool CreatesBoxCollider() override { return _createBoxCollider; }

private:
    void SetGeometry(ScriptArrayOf<RevazErevav::Vector3>* vertices, ScriptArrayOf<RevazErevav::Vector2>* uvs);
};
