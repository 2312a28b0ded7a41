/*
 * Draws one atlas texture as a flat quad of four vertices and two triangles. A texture GUID is
 * resolved to an index into the atlas's parallel lists, and from that index come the size, the
 * default pivot and the UV rectangle. Setters store their value, derive what depends on it,
 * rebuild the affected arrays and send them to the mesh if one is held. Initialize connects the
 * sprite to its filter, mesh and renderer, and has to run before SetAtlas, which uses the
 * renderer.
 */
#include "Kits/BoneAnimation/AtlasSprite.h"

#include "ScriptEngine/TypedLookups.h"

namespace ZiruvoZedez
{
using RevazErevav::Color;
using RevazErevav::Object;
using RevazErevav::Rect;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
// Null and empty count alike, so Initialize replaces either with a full-sized array.
bool Missing(const ScriptArray* array)
{
    return array == nullptr || array->GetLength() == 0;
}
}

Sprite::Sprite()
    : _halfSize(0.0f, 0.0f), _textureIndex(0), _topLeft(0.0f, 0.0f), _topRight(0.0f, 0.0f), _bottomLeft(0.0f, 0.0f),
      _bottomRight(0.0f, 0.0f), _vertices(nullptr), _colors(nullptr), _uvs(nullptr), _triangles(nullptr),
      _normals(nullptr), textureGUID(nullptr), sizeMode(SIZE_MODE::RelativeScale), size(0.0f, 0.0f), scale(1.0f, 1.0f),
      pivotOffsetOverride(0.0f, 0.0f), color(1.0f, 1.0f, 1.0f, 1.0f), useDefaultPivot(false)
{
}

bool Sprite::HasGUIDs() const
{
    return atlas && BoneListCount(atlas->textureGUIDs) > 0;
}

// The length is passed in because the sizes and the UV rectangles are separate lists that are
// checked one at a time. With length 0 no index passes, since 0 <= -1 is false.
bool Sprite::Usable(int32_t listLength) const
{
    return atlas && _textureIndex != -1 && _textureIndex >= 0 && _textureIndex <= listLength - 1;
}

// Call only after Usable has accepted the index for textureSizes; nothing is checked here.
Vector2 Sprite::TextureSize() const
{
    return (*atlas->textureSizes)[_textureIndex];
}

// Needs _meshGameObject to be set. Afterwards _mesh is the filter's shared mesh itself, so later
// uploads write into that mesh and show wherever it is used.
void Sprite::SetUpFilterAndMesh()
{
    _meshFilter = _meshGameObject->GetComponent<RevazErevav::MeshFilter>();
    if (!_meshFilter)
    {
        _meshFilter = _meshGameObject->AddComponent<RevazErevav::MeshFilter>();
        _meshFilter->set_sharedMesh(ScriptNew<RevazErevav::Mesh>());
    }
    else if (!Object::op_Implicit(_meshFilter->get_sharedMesh()))
        _meshFilter->set_sharedMesh(ScriptNew<RevazErevav::Mesh>());
    _mesh = _meshFilter->get_sharedMesh();
}

// Vertices go first because the other arrays refer to them by position. The normals are
// recalculated last, so the mesh ends up with those derived from the triangles.
void Sprite::SendArraysToMesh()
{
    _mesh->set_vertices(_vertices);
    _mesh->set_uv(_uvs);
    _mesh->set_colors(_colors);
    _mesh->set_triangles(_triangles);
    _mesh->set_normals(_normals);
    _mesh->RecalculateBounds();
    _mesh->RecalculateNormals();
}

// Can be repeated: existing arrays keep their contents, and the component lookup is skipped while
// a mesh is held.
void Sprite::Initialize()
{
    if (Missing(_vertices ? _vertices->AsArray() : nullptr))
        _vertices = ScriptNewArray<Vector3>(4);
    if (Missing(_colors ? _colors->AsArray() : nullptr))
        _colors = ScriptNewArray<Color>(4);
    if (Missing(_uvs ? _uvs->AsArray() : nullptr))
        _uvs = ScriptNewArray<Vector2>(4);
    if (Missing(_triangles ? _triangles->AsArray() : nullptr))
        _triangles = ScriptNewArray<int32_t>(6);
    if (Missing(_normals ? _normals->AsArray() : nullptr))
    {
        _normals = ScriptNewArray<Vector3>(4);
        // The quad lies in the plane z = 0 and faces towards negative z.
        for (Vector3& normal : *_normals)
            normal = Vector3(0.0f, 0.0f, -1.0f);
    }
    if (!_mesh)
    {
        _meshGameObject = get_gameObject();
        SetUpFilterAndMesh();
        // A mesh that already has vertices keeps its geometry; only an empty one is filled from
        // the arrays.
        if (_mesh->get_vertexCount() == 0)
            SendArraysToMesh();
        _meshRenderer = _meshGameObject->GetComponent<RevazErevav::MeshRenderer>();
        if (!_meshRenderer)
            _meshRenderer = _meshGameObject->AddComponent<RevazErevav::MeshRenderer>();
    }
    // An index of -1 means unresolved, so the stored GUID is looked up again once an atlas is
    // present.
    if (_textureIndex == -1 && atlas)
        _textureIndex = atlas->GetTextureIndex(textureGUID);
}

// The order matters: the index must be resolved against the new atlas before the size and the
// arrays are derived from it. Without an atlas the quad collapses and the material becomes null.
void Sprite::SetAtlas(TextureAtlas* newAtlas)
{
    atlas = newAtlas;
    CalculateTextureIndex(textureGUID);
    SetDefaultSize();
    UpdateArrays();
    _meshRenderer->set_material(atlas ? atlas->material.Get() : nullptr);
}

// The GUID given does not always stay: if the atlas has no entry for it, CalculateTextureIndex
// replaces it with the empty string and sets the index to -1.
void Sprite::SetTextureGUID(ScriptString* guid)
{
    textureGUID = guid;
    CalculateTextureIndex(guid);
    SetDefaultSize();
    UpdateArrays();
}

void Sprite::SetTextureName(ScriptString* textureName)
{
    if (atlas)
        SetTextureGUID(atlas->GetTextureGUIDFromName(textureName));
}

ScriptString* Sprite::GetTextureName()
{
    return atlas ? atlas->GetNameFromTextureGUID(textureGUID) : BoneEmptyString();
}

// Keeps GUID and index in step: whenever the index ends up -1, the GUID is emptied too, so a
// failed lookup does not leave the old name behind.
void Sprite::CalculateTextureIndex(ScriptString* guid)
{
    if (!atlas)
    {
        _textureIndex = -1;
        textureGUID = BoneEmptyString();
        return;
    }
    _textureIndex = atlas->GetTextureIndex(guid);
    if (_textureIndex == -1)
        textureGUID = BoneEmptyString();
}

// In relative mode a new texture changes the size, so the stored scale is applied again. In
// absolute mode the size stays as it was set.
void Sprite::SetDefaultSize()
{
    if (atlas && _textureIndex >= 0 && _textureIndex < BoneListCount(atlas->textureSizes) &&
        sizeMode == SIZE_MODE::RelativeScale)
        SetScale(scale);
}

// Applies the stored value that governs the new mode again, which also derives the other one and
// rebuilds the vertices.
void Sprite::SetSizeMode(SIZE_MODE newSizeMode)
{
    sizeMode = newSizeMode;
    if (sizeMode == SIZE_MODE::Absolute)
        SetSize(size);
    else if (sizeMode == SIZE_MODE::RelativeScale)
        SetScale(scale);
}

// Scale governs and size follows: scale (2, 0.5) on a 64 by 32 texture gives size (128, 16).
// Without a usable texture the size becomes 1 by 1 while the scale is kept. Calling this also
// switches the sprite to relative mode.
void Sprite::SetScale(float x, float y)
{
    sizeMode = SIZE_MODE::RelativeScale;
    scale = Vector2(x, y);
    if (HasGUIDs() && Usable(BoneListCount(atlas->textureSizes)) && TextureSize().x != 0.0f &&
        TextureSize().y != 0.0f)
        size = Vector2(x * TextureSize().x, y * TextureSize().y);
    else
        size = Vector2(1.0f, 1.0f);
    UpdateVertices();
}

// The reverse of SetScale: size 128 by 16 on a 64 by 32 texture gives scale (2, 0.5). It switches
// the sprite to absolute mode.
void Sprite::SetSize(float width, float height)
{
    sizeMode = SIZE_MODE::Absolute;
    size = Vector2(width, height);
    // The tests for zero keep the divisions below from producing infinities or NaN; such textures
    // get scale 1 by 1.
    if (HasGUIDs() && Usable(BoneListCount(atlas->textureSizes)) && TextureSize().x != 0.0f &&
        TextureSize().y != 0.0f)
        scale = Vector2(width / TextureSize().x, height / TextureSize().y);
    else
        scale = Vector2(1.0f, 1.0f);
    UpdateVertices();
}

void Sprite::CalculateHalfSize()
{
    if (sizeMode == SIZE_MODE::Absolute)
        _halfSize = size * 0.5f;
    else if (sizeMode == SIZE_MODE::RelativeScale)
    {
        // Relative mode works from the texture and the scale rather than from size; 64 by 32 at
        // scale (2, 0.5) gives the half size (64, 8).
        if (HasGUIDs() && atlas->textureSizes != nullptr && Usable(BoneListCount(atlas->textureSizes)))
            _halfSize = Vector2(TextureSize().x * scale.x * 0.5f, TextureSize().y * scale.y * 0.5f);
        else
            _halfSize = size * 0.5f;
    }
}

void Sprite::SetPivotOffset(Vector2 newPivotOffset, bool useDefault)
{
    // The override is stored only when the default was not in use before the call.
    if (!useDefaultPivot)
        pivotOffsetOverride = newPivotOffset;
    // Set after the test above, so a call that turns the default on still stores its offset, while
    // one that turns it off brings back the earlier override.
    useDefaultPivot = useDefault;
    UpdateVertices();
}

void Sprite::SetColor(Color newColor)
{
    color = newColor;
    UpdateColor();
}

// The old mesh contents are cleared first, so no stale triangles refer to replaced vertices.
// Vertices are sent before UVs and colours, which need one entry per vertex.
void Sprite::UpdateArrays()
{
    Clear();
    UpdateVertices();
    UpdateUVs();
    UpdateColor();
}

// The pivot is a fraction of the size measured from the centre. With size (100, 50) and pivot
// (0.5, 0), x runs from -100 to 0 and y from -25 to 25, so the local origin sits at the middle of
// the right edge.
void Sprite::UpdateVertices()
{
    Vector2 p = pivotOffsetOverride;
    if (useDefaultPivot)
        p = atlas ? atlas->LookupDefaultPivotOffset(_textureIndex) : Vector2(0.0f, 0.0f);
    // Without a usable texture all four corners fall on the origin, so the quad covers no area.
    if (Usable(BoneListCount(atlas ? atlas->textureSizes : nullptr)))
    {
        CalculateHalfSize();
        const Vector2 h = _halfSize;
        const Vector2 s = size;
        _topLeft = Vector2(-s.x * p.x - h.x, h.y - s.y * p.y);
        _topRight = Vector2(h.x - s.x * p.x, h.y - s.y * p.y);
        _bottomLeft = Vector2(-s.x * p.x - h.x, -s.y * p.y - h.y);
        _bottomRight = Vector2(h.x - s.x * p.x, -s.y * p.y - h.y);
    }
    else
        _topLeft = _topRight = _bottomLeft = _bottomRight = Vector2(0.0f, 0.0f);
    // A longer array is kept, and just its first four entries are written.
    if (_vertices == nullptr || _vertices->GetLength() < 4)
        _vertices = ScriptNewArray<Vector3>(4);
    if (_triangles == nullptr || _triangles->GetLength() < 6)
        _triangles = ScriptNewArray<int32_t>(6);
    (*_vertices)[0] = Vector3(_topLeft.x, _topLeft.y, 0.0f);
    (*_vertices)[1] = Vector3(_bottomLeft.x, _bottomLeft.y, 0.0f);
    (*_vertices)[2] = Vector3(_bottomRight.x, _bottomRight.y, 0.0f);
    (*_vertices)[3] = Vector3(_topRight.x, _topRight.y, 0.0f);
    // Corners are numbered top left 0, bottom left 1, bottom right 2, top right 3. Both triangles
    // run clockwise with x to the right and y up, so they face the same way; a changed order would
    // flip a face.
    const int32_t order[6] = {0, 3, 1, 3, 2, 1};
    for (int32_t i = 0; i < 6; ++i)
        (*_triangles)[i] = order[i];
    // Without a mesh the arrays are still up to date, ready for a later SendArraysToMesh.
    if (_mesh)
    {
        _mesh->set_vertices(_vertices);
        _mesh->set_triangles(_triangles);
        _mesh->RecalculateNormals();
        _mesh->RecalculateBounds();
    }
}

void Sprite::UpdateUVs()
{
    if (_uvs == nullptr || _uvs->GetLength() < 4)
        _uvs = ScriptNewArray<Vector2>(4);
    // The index is checked against the UV list itself. A rectangle at (0.25, 0.5), 0.25 wide and
    // 0.125 high, gives top left (0.25, 0.625) and bottom right (0.5, 0.5), in the corner order of
    // UpdateVertices. Otherwise the UVs are all zero.
    if (HasGUIDs() && Usable(BoneListCount(atlas->uvs)))
    {
        const Rect r = (*atlas->uvs)[_textureIndex];
        (*_uvs)[0] = Vector2(r.get_x(), r.get_y() + r.get_height());
        (*_uvs)[1] = Vector2(r.get_x(), r.get_y());
        (*_uvs)[2] = Vector2(r.get_x() + r.get_width(), r.get_y());
        (*_uvs)[3] = Vector2(r.get_x() + r.get_width(), r.get_y() + r.get_height());
    }
    else
        for (Vector2& uv : *_uvs)
            uv = Vector2(0.0f, 0.0f);
    if (_mesh)
        _mesh->set_uv(_uvs);
}

// One colour fills the whole array, so the quad is tinted evenly.
void Sprite::UpdateColor()
{
    if (_colors == nullptr || _colors->GetLength() < 4)
        _colors = ScriptNewArray<Color>(4);
    for (Color& vertexColor : *_colors)
        vertexColor = color;
    if (_mesh)
        _mesh->set_colors(_colors);
}

// Empties the mesh but not the sprite's arrays, from which it can be filled again.
void Sprite::Clear()
{
    if (_mesh)
        _mesh->Clear();
}

void Sprite::Dispose()
{
    if (!_mesh)
        return;
    Clear();
    // With the reference gone, the next Initialize fetches the filter's mesh again and, if it is
    // still empty, refills it from the arrays.
    _mesh = nullptr;
}

// Gives the sprite a mesh of its own, so its later changes no longer reach others that use the
// former shared mesh.
void Sprite::DisconnectInstance()
{
    _meshGameObject = get_gameObject();
    if (!_meshGameObject)
        return;
    _meshFilter = _meshGameObject->GetComponent<RevazErevav::MeshFilter>();
    if (!_meshFilter)
    {
        _meshFilter = _meshGameObject->AddComponent<RevazErevav::MeshFilter>();
        _meshFilter->set_sharedMesh(ScriptNew<RevazErevav::Mesh>());
    }
    _mesh = ScriptNew<RevazErevav::Mesh>();
    _meshFilter->set_sharedMesh(_mesh.Get());
    // The new mesh is empty, so the full set of arrays has to be sent.
    SendArraysToMesh();
}

// Takes over the drawing data but not the game object, filter, mesh or renderer, which stay this
// sprite's own. The renderer's material is not touched either.
void Sprite::Copy(Sprite* otherSprite, bool updateMesh)
{
    // The script's own form: no sprite to copy is the caller's null reference, nothing copied.
    if (otherSprite == nullptr)
        ScriptRuntime::RaiseNullReference();
    _halfSize = otherSprite->_halfSize;
    _textureIndex = otherSprite->_textureIndex;
    _topLeft = otherSprite->_topLeft;
    _topRight = otherSprite->_topRight;
    _bottomLeft = otherSprite->_bottomLeft;
    _bottomRight = otherSprite->_bottomRight;
    // The arrays are taken by reference, not cloned: until one sprite gets new arrays, an in-place
    // update by either is seen in the arrays of both.
    _vertices = otherSprite->_vertices;
    _colors = otherSprite->_colors;
    _uvs = otherSprite->_uvs;
    _triangles = otherSprite->_triangles;
    _normals = otherSprite->_normals;
    atlas = otherSprite->atlas;
    textureGUID = otherSprite->textureGUID;
    sizeMode = otherSprite->sizeMode;
    size = otherSprite->size;
    scale = otherSprite->scale;
    pivotOffsetOverride = otherSprite->pivotOffsetOverride;
    useDefaultPivot = otherSprite->useDefaultPivot;
    color = otherSprite->color;
    // Without the update the mesh goes on showing the old geometry, though the fields already hold
    // the new values.
    if (!updateMesh)
        return;
    // Works on this sprite's own _meshGameObject, so Initialize or DisconnectInstance must have
    // set it before.
    SetUpFilterAndMesh();
    SendArraysToMesh();
}
}

using namespace ZiruvoZedez;

SCRIPT_ENUM_MEMBERS(ZiruvoZedez::SIZE_MODE)
{
    SCRIPT_ENUM_MEMBER(RelativeScale);
    SCRIPT_ENUM_MEMBER(Absolute);
}

SCRIPT_ENUM_MEMBERS(ZiruvoZedez::PIVOT_PRESET)
{
    SCRIPT_ENUM_MEMBER(TopLeft);
    SCRIPT_ENUM_MEMBER(TopCenter);
    SCRIPT_ENUM_MEMBER(TopRight);
    SCRIPT_ENUM_MEMBER(MiddleLeft);
    SCRIPT_ENUM_MEMBER(MiddleCenter);
    SCRIPT_ENUM_MEMBER(MiddleRight);
    SCRIPT_ENUM_MEMBER(BottomLeft);
    SCRIPT_ENUM_MEMBER(BottomCenter);
    SCRIPT_ENUM_MEMBER(BottomRight);
}

SCRIPT_MEMBERS(Sprite)
{
    BONE_STORED_FIELD(_meshRenderer);
    BONE_STORED_FIELD(_meshFilter);
    BONE_STORED_FIELD(_mesh);
    BONE_STORED_FIELD(_halfSize);
    BONE_STORED_FIELD(_meshGameObject);
    BONE_STORED_FIELD(_textureIndex);
    BONE_STORED_FIELD(_topLeft);
    BONE_STORED_FIELD(_topRight);
    BONE_STORED_FIELD(_bottomLeft);
    BONE_STORED_FIELD(_bottomRight);
    BONE_STORED_FIELD(_vertices);
    BONE_STORED_FIELD(_colors);
    BONE_STORED_FIELD(_uvs);
    BONE_STORED_FIELD(_triangles);
    BONE_STORED_FIELD(_normals);
    BONE_STORED_FIELD(atlas);
    BONE_STORED_FIELD(textureGUID);
    BONE_STORED_FIELD(sizeMode);
    BONE_STORED_FIELD(size);
    BONE_STORED_FIELD(scale);
    BONE_STORED_FIELD(pivotOffsetOverride);
    BONE_STORED_FIELD(color);
    BONE_STORED_FIELD(useDefaultPivot);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(SetAtlas);
    SCRIPT_METHOD(SetTextureGUID);
    SCRIPT_METHOD(SetTextureName);
    SCRIPT_METHOD(GetTextureName);
    SCRIPT_METHOD(CalculateTextureIndex);
    SCRIPT_METHOD(SetDefaultSize);
    SCRIPT_METHOD(SetSizeMode);
    // SetScale and SetSize each have a two-float and a vector form; the casts pick the overload,
    // and both forms share one script name.
    builder.Method<static_cast<void (Sprite::*)(float, float)>(&Sprite::SetScale)>("SetScale");
    builder.Method<static_cast<void (Sprite::*)(Vector2)>(&Sprite::SetScale)>("SetScale");
    builder.Method<static_cast<void (Sprite::*)(float, float)>(&Sprite::SetSize)>("SetSize");
    builder.Method<static_cast<void (Sprite::*)(Vector2)>(&Sprite::SetSize)>("SetSize");
    SCRIPT_METHOD(SetPivotOffset);
    SCRIPT_METHOD(SetColor);
    SCRIPT_METHOD(UpdateArrays);
    SCRIPT_METHOD(UpdateVertices);
    SCRIPT_METHOD(UpdateUVs);
    SCRIPT_METHOD(UpdateColor);
    SCRIPT_METHOD(CalculateHalfSize);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Dispose);
    SCRIPT_METHOD(DisconnectInstance);
    SCRIPT_METHOD(Copy);
}
