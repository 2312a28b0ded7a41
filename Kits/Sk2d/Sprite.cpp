/*
 * Keeps a sprite's mesh, material and colliders in step with its collection, sprite id, color and
 * scale. The base class holds that state and the collider logic; its setters store the new value
 * and then call virtual update methods, which sk2dSprite implements by filling arrays from the
 * current sprite definition and uploading them to a mesh it owns. Data flows from the assigned
 * collection to its resolved instance, from there to the definition at the current id, and then
 * into the mesh. The resolved instance has to be in place before a definition is read, which is
 * why so many methods start with InitInstance. Scale is baked into vertices, bounds and collider
 * shapes, so changing it means writing them again.
 */
#include "Kits/Sk2d/Sprite.h"

#include <cmath>

#include "Kits/Sk2d/Sk2dUtil.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

namespace
{
SE::Vector3 Scaled(SE::Vector3 v, SE::Vector3 s)
{
    return SE::Vector3(v.x * s.x, v.y * s.y, v.z * s.z);
}

// Used for sizes, which must stay positive when a sprite is mirrored by a negative scale: a width
// of 3 at scale -2 becomes 6, not -6.
SE::Vector3 Absolute(SE::Vector3 v)
{
    return SE::Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// Uses the engine's own conversion rather than a null test, because a destroyed object can still
// have a pointer that is not null.
bool Alive(SE::Object* object)
{
    return SE::Object::op_Implicit(object);
}
}

// Both 2D collider lists are created here because the collider code calls Count() on them without
// a null test.
sk2dBaseSprite::sk2dBaseSprite()
    : _color(1.0f, 1.0f, 1.0f, 1.0f), _scale(1.0f, 1.0f, 1.0f), _spriteId(0),
      polygonCollider2D(ScriptNew<System::Collections::Generic::List<SE::PolygonCollider2D*>>()),
      edgeCollider2D(ScriptNew<System::Collections::Generic::List<SE::EdgeCollider2D*>>()), meshColliderPositions(nullptr),
      renderLayer(0), SpriteChanged(nullptr)
{
}

// Compares with the assigned collection, not with the instance that get_inst returned for it.
bool sk2dBaseSprite::UsesSpriteCollection(sk2dSpriteCollectionData* spriteCollection)
{
    return collection == SE::ObjectRef<sk2dSpriteCollectionData>(spriteCollection);
}

// The new collection is resolved before it is stored: a missing one (a frame of damaged data)
// raises with the sprite still on the collection it had.
void sk2dBaseSprite::set_Collection(sk2dSpriteCollectionData* value)
{
    sk2dSpriteCollectionData* resolved = Required(value)->get_inst();
    // Only the two references change here. The mesh, material and colliders keep showing the old
    // data until a later build or sprite change.
    collection = value;
    collectionInst = resolved;
}

void sk2dBaseSprite::set_color(SE::Color value)
{
    if (value != _color)
    {
        _color = value;
        InitInstance();
        UpdateColors();
    }
}

// The scale lives in the vertices and not in the transform, so a change rewrites the mesh and the
// collider before listeners are told. Setting an equal value does nothing and raises no event.
void sk2dBaseSprite::set_scale(SE::Vector3 value)
{
    if (value != _scale)
    {
        _scale = value;
        InitInstance();
        UpdateVertices();
        UpdateCollider();
        RaiseSpriteChanged();
    }
}

// Only the sign changes and the magnitude is kept: with x at 2, true gives -2 and false gives 2.
// Repeating the same value ends in set_scale's equality test, so nothing is redone.
void sk2dBaseSprite::set_FlipX(bool value)
{
    set_scale(SE::Vector3(value ? -std::fabs(_scale.x) : std::fabs(_scale.x), _scale.y, _scale.z));
}

void sk2dBaseSprite::set_FlipY(bool value)
{
    set_scale(SE::Vector3(_scale.x, value ? -std::fabs(_scale.y) : std::fabs(_scale.y), _scale.z));
}

void sk2dBaseSprite::RaiseSpriteChanged()
{
    if (SpriteChanged != nullptr)
        SpriteChanged->Invoke(this);
}

void sk2dBaseSprite::set_spriteId(int32_t value)
{
    // Asking for the current id is a no-op, so code that has swapped the collection must first
    // invalidate _spriteId to get an update.
    if (value == _spriteId)
        return;
    InitInstance();
    ScriptArrayOf<sk2dSpriteDefinition*>* definitions = Required(collectionInst.operator->())->spriteDefinitions;
    const int32_t count = Length(definitions);
    // Ids out of range are pulled to the nearest end: with 5 definitions, 9 becomes 4 and -3
    // becomes 0.
    value = std::clamp(value, 0, count - 1);
    sk2dSpriteDefinition* next = Required(At(definitions, value));
    // The range tests come first because the last operand indexes the definitions with the old id,
    // which is -1 after a change of collection. A different vertex count or complexGeometry flag
    // also needs the full update, since UpdateVertices leaves the triangles in the mesh untouched.
    bool rebuild = _spriteId < 0 || _spriteId >= count || GetCurrentVertexCount() != Length(next->positions) ||
                   Required(At(definitions, _spriteId))->complexGeometry != next->complexGeometry;
    _spriteId = value;
    if (rebuild)
        UpdateGeometry();
    else
        UpdateVertices();
    // Sprites of one collection can carry different materials, so the material is checked on each
    // change of id, before listeners hear of it.
    UpdateMaterial();
    UpdateCollider();
    RaiseSpriteChanged();
}

// Gives null when no collection can be resolved. Callers that cannot go on without a definition
// wrap the result in Required, while CreateSimpleBoxCollider tests it and returns.
sk2dSpriteDefinition* sk2dBaseSprite::get_CurrentSprite()
{
    InitInstance();
    if (!collectionInst)
        return nullptr;
    return At(collectionInst->spriteDefinitions, _spriteId);
}

SE::Renderer* sk2dBaseSprite::get_CachedRenderer()
{
    // An empty reference is looked up again on the next call, so a renderer added later is still
    // found.
    if (!_cachedRenderer)
        _cachedRenderer = GetComponent<SE::Renderer>();
    return _cachedRenderer.Get();
}

int32_t sk2dBaseSprite::get_SortingOrder()
{
    return Required(get_CachedRenderer())->get_sortingOrder();
}

void sk2dBaseSprite::set_SortingOrder(int32_t value)
{
    SE::Renderer* renderer = Required(get_CachedRenderer());
    if (renderer->get_sortingOrder() != value)
    {
        // The order is stored as well as sent to the renderer, because Awake applies renderLayer
        // again and the mesh bounds take their depth from it.
        renderLayer = value;
        renderer->set_sortingOrder(value);
    }
}

// Cheap to call repeatedly: it resolves the instance only while none is held. collectionInst is
// not serialized, so a loaded sprite starts with just the collection reference.
void sk2dBaseSprite::InitInstance()
{
    if (!collectionInst && collection)
        collectionInst = collection->get_inst();
}

bool sk2dBaseSprite::SetSprite(ScriptString* spriteName)
{
    int32_t id = collection->GetSpriteIdByName(spriteName, -1);
    // -1 is passed as the fallback so that an unknown name can be told from the valid id 0. The
    // sprite then stays as it was.
    if (id == -1)
    {
        Sk2d::LogError("SetSprite - Sprite not found in collection: " + Sk2d::UTF8(spriteName));
        return false;
    }
    set_spriteId(id);
    return true;
}

void sk2dBaseSprite::SetSprite(sk2dSpriteCollectionData* newCollection, int32_t newSpriteId)
{
    if (collection == SE::ObjectRef<sk2dSpriteCollectionData>(newCollection))
    {
        set_spriteId(newSpriteId);
        return;
    }
    // Resolved before anything is stored, so a failure here leaves the sprite with its old
    // collection and id.
    sk2dSpriteCollectionData* resolved = Required(newCollection)->get_inst();
    collection = newCollection;
    collectionInst = resolved;
    // The old id indexes the previous collection and means nothing in the new one. With -1,
    // set_spriteId neither returns early when both ids happen to be equal, say 3 and 3, nor
    // compares definitions, and it takes the full geometry update.
    _spriteId = -1;
    set_spriteId(newSpriteId);
    UpdateMaterial();
}

bool sk2dBaseSprite::SetSprite(sk2dSpriteCollectionData* newCollection, ScriptString* spriteName)
{
    // The name is looked up in the new collection before the switch, so a miss changes nothing on
    // the sprite.
    int32_t id = Required(newCollection)->GetSpriteIdByName(spriteName, -1);
    if (id == -1)
    {
        Sk2d::LogError("SetSprite - Sprite not found in collection: " + Sk2d::UTF8(spriteName));
        return false;
    }
    SetSprite(newCollection, id);
    return true;
}

int32_t sk2dBaseSprite::GetSpriteIdByName(ScriptString* name)
{
    InitInstance();
    // The fallback here is 0, not -1, so a caller cannot tell an unknown name from the first
    // sprite.
    return collectionInst->GetSpriteIdByName(name, 0);
}

int32_t sk2dBaseSprite::GetNumVertices()
{
    InitInstance();
    return Length(Required(get_CurrentSprite())->positions);
}

int32_t sk2dBaseSprite::GetNumIndices()
{
    InitInstance();
    return Length(Required(get_CurrentSprite())->indices);
}

// The arrays must already have room for every position of the current definition. Positions are
// scaled per axis, so (0.5, 1, 0) at scale (2, -1, 1) becomes (1, -1, 0). Normals and tangents are
// copied unscaled, and an empty array skips its loop, which is how definitions without them are
// handled.
void sk2dBaseSprite::SetPositions(ScriptArrayOf<SE::Vector3>* positions, ScriptArrayOf<SE::Vector3>* normals,
                                  ScriptArrayOf<SE::Vector4>* tangents)
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    const int32_t count = GetNumVertices();
    for (int32_t i = 0; i < count; ++i)
        At(positions, i) = Scaled(At(definition->positions, i), _scale);
    if (Length(normals) > 0)
        for (int32_t i = 0; i < count; ++i)
            At(normals, i) = At(definition->normals, i);
    if (Length(tangents) > 0)
        for (int32_t i = 0; i < count; ++i)
            At(tangents, i) = At(definition->tangents, i);
}

// Reads collectionInst directly, so it must have been resolved by the caller: set_color calls
// InitInstance first, and the builds get there through get_CurrentSprite.
void sk2dBaseSprite::SetColors(ScriptArrayOf<SE::Color32>* dest)
{
    SE::Color tint = _color;
    // Premultiplied textures expect the tint multiplied by its alpha too: (1, 0.5, 0) at alpha 0.5
    // becomes (0.5, 0.25, 0). This works on a copy, so _color keeps the value that was set and
    // repeated calls do not darken it.
    if (collectionInst->premultipliedAlpha)
    {
        tint.r *= tint.a;
        tint.g *= tint.a;
        tint.b *= tint.a;
    }
    const SE::Color32 converted(tint);
    const int32_t count = GetNumVertices();
    for (int32_t i = 0; i < count; ++i)
        At(dest, i) = converted;
}

SE::Bounds sk2dBaseSprite::GetBounds()
{
    InitInstance();
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    // Entry 0 is the center and follows the sign of the scale; entry 1 is the size and does not. A
    // center x of 1 and width of 4 at scale -2 give a center of -2 and a width of 8.
    return SE::Bounds(Scaled(At(definition->boundsData, 0), _scale),
                      Scaled(At(definition->boundsData, 1), Absolute(_scale)));
}

SE::Bounds sk2dBaseSprite::GetUntrimmedBounds()
{
    InitInstance();
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    return SE::Bounds(Scaled(At(definition->untrimmedBoundsData, 0), _scale),
                      Scaled(At(definition->untrimmedBoundsData, 1), Absolute(_scale)));
}

SE::Bounds sk2dBaseSprite::AdjustedMeshBounds(SE::Bounds bounds, int32_t layer)
{
    SE::Vector3 center = bounds.get_center();
    // Replaces the depth of the bounds by one derived from the layer: layer 3 gives z = -0.03. The
    // vertices themselves do not move.
    center.z = -0.01f * static_cast<float>(layer);
    bounds.set_center(center);
    return bounds;
}

// Hook for derived classes: true makes CreateCollider choose a box even if the definition asks for
// another 3D shape, unless a mesh collider is already there.
bool sk2dBaseSprite::NeedBoxCollider()
{
    return false;
}

void sk2dBaseSprite::ReshapeBounds(SE::Vector3, SE::Vector3) {}

void sk2dBaseSprite::CreateCollider()
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    if (definition->colliderType == ColliderType::Unset)
        return;
    if (definition->physicsEngine == PhysicsEngine::Physics2D)
    {
        UpdateCollider();
        return;
    }
    if (definition->physicsEngine != PhysicsEngine::Physics3D)
        return;
    // A collider already on the object is adopted, so building again does not add a second one.
    if (Alive(GetComponent<SE::Collider>()))
    {
        boxCollider = GetComponent<SE::BoxCollider>();
        meshCollider = GetComponent<SE::MeshCollider>();
    }
    // The object gets a box or a mesh collider, not both: each branch requires that the other kind
    // is absent. A conflict, such as a Box definition on an object with a mesh collider, falls
    // through to the error branch, which reports it only in play mode.
    if ((NeedBoxCollider() || definition->colliderType == ColliderType::Box) && !meshCollider)
    {
        if (!boxCollider)
            boxCollider = get_gameObject()->AddComponent<SE::BoxCollider>();
    }
    else if (definition->colliderType == ColliderType::Mesh && !boxCollider)
    {
        if (!meshCollider)
            meshCollider = get_gameObject()->AddComponent<SE::MeshCollider>();
        if (!meshColliderMesh)
            meshColliderMesh = ScriptNew<SE::Mesh>();
        meshColliderMesh->Clear();
        const int32_t count = Length(definition->colliderVertices);
        meshColliderPositions = Sk2d::NewArray<SE::Vector3>(count);
        for (int32_t i = 0; i < count; ++i)
            (*meshColliderPositions)[i] = Scaled((*definition->colliderVertices)[i], _scale);
        meshColliderMesh->set_vertices(meshColliderPositions);
        // An odd number of negative axes turns the triangles inside out, so the reversed index
        // list is used. Scale (-1, 1, 1) has a negative product and takes the back list, while
        // (-1, -1, 1) is merely rotated and keeps the forward one.
        const bool mirrored = _scale.x * _scale.y * _scale.z < 0.0f;
        meshColliderMesh->set_triangles(mirrored ? definition->colliderIndicesBack : definition->colliderIndicesFwd);
        meshCollider->set_sharedMesh(meshColliderMesh.Get());
        meshCollider->set_convex(definition->colliderConvex);
        meshCollider->set_smoothSphereCollisions(definition->colliderSmoothSphereCollisions);
        // Keeps the center of mass at the object's origin instead of letting it follow the
        // collider's shape.
        if (auto* body = GetComponent<SE::Rigidbody>(); Alive(body))
            body->set_centerOfMass(SE::Vector3::get_zero());
    }
    else if (definition->colliderType != ColliderType::None && SE::Application::get_isPlaying())
    {
        Sk2d::LogError("Invalid mesh collider on sprite '" + Sk2d::UTF8(get_gameObject()->get_name()) +
                       "', please remove and try again.");
    }
    // The box branch above only adds the component; its center and size are set here.
    UpdateCollider();
}

// Matches a list of 2D colliders to the outlines of a definition, one collider per outline,
// reusing those it has. With 3 colliders and 2 outlines, the first two get new points and the
// third is disabled but kept for a later sprite.
template <class Collider>
void sk2dBaseSprite::FitColliders2D(System::Collections::Generic::List<Collider*>* colliders,
                                    ScriptArrayOf<sk2dCollider2DData*>* outlines)
{
    const int32_t n = Length(outlines);
    for (int32_t i = 0; i < colliders->Count(); ++i)
        if (!Alive((*colliders)[i]))
            (*colliders)[i] = get_gameObject()->AddComponent<Collider>();
    while (colliders->Count() < n)
    {
        Collider* added = get_gameObject()->AddComponent<Collider>();
        // Stops if no component could be added; otherwise the loop would never reach n. The later
        // loops check the list's count as well as n for the same reason.
        if (!Alive(added))
            break;
        colliders->Add(added);
    }
    for (int32_t i = 0; i < n && i < colliders->Count(); ++i)
    {
        Collider* collider = (*colliders)[i];
        if (!Alive(collider))
            continue;
        if (!collider->get_enabled())
            collider->set_enabled(true);
        ScriptArrayOf<SE::Vector2>* points = Required(At(outlines, i))->points;
        // At unit scale the definition's own points are passed on. Otherwise a new array is
        // filled, because the definition is shared and must not be changed for one sprite.
        if (_scale.x != 1.0f || _scale.y != 1.0f)
        {
            auto* scaled = Sk2d::NewArray<SE::Vector2>(Length(points));
            for (int32_t p = 0; p < points->GetLength(); ++p)
                (*scaled)[p] = SE::Vector2((*points)[p].x * _scale.x, (*points)[p].y * _scale.y);
            points = scaled;
        }
        collider->set_points(points);
    }
    for (int32_t i = n; i < colliders->Count(); ++i)
        if (Alive((*colliders)[i]) && (*colliders)[i]->get_enabled())
            (*colliders)[i]->set_enabled(false);
}

// Switches between box, outline and no collider by enabling what the type needs and disabling the
// rest, so components survive a change of sprite.
void sk2dBaseSprite::UpdateCollider2D(sk2dSpriteDefinition* definition)
{
    auto disableAll = [](auto* colliders) {
        for (int32_t i = 0; i < colliders->Count(); ++i)
            if (Alive((*colliders)[i]) && (*colliders)[i]->get_enabled())
                (*colliders)[i]->set_enabled(false);
    };
    switch (definition->colliderType)
    {
    case ColliderType::None:
        if (boxCollider2D && boxCollider2D->get_enabled())
            boxCollider2D->set_enabled(false);
        disableAll(polygonCollider2D);
        disableAll(edgeCollider2D);
        break;
    case ColliderType::Box:
        if (!boxCollider2D)
        {
            boxCollider2D = GetComponent<SE::BoxCollider2D>();
            if (!boxCollider2D)
                boxCollider2D = get_gameObject()->AddComponent<SE::BoxCollider2D>();
        }
        disableAll(polygonCollider2D);
        disableAll(edgeCollider2D);
        if (boxCollider2D && !boxCollider2D->get_enabled())
            boxCollider2D->set_enabled(true);
        break;
    case ColliderType::Mesh:
        if (boxCollider2D && boxCollider2D->get_enabled())
            boxCollider2D->set_enabled(false);
        FitColliders2D(polygonCollider2D, definition->polygonCollider2D);
        FitColliders2D(edgeCollider2D, definition->edgeCollider2D);
        break;
    // An unset type leaves whatever colliders the object has as they are.
    default:
        break;
    }
}

void sk2dBaseSprite::UpdateCollider()
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    if (definition->physicsEngine == PhysicsEngine::Physics2D)
    {
        UpdateCollider2D(definition);
        return;
    }
    if (definition->physicsEngine != PhysicsEngine::Physics3D)
        return;
    if (definition->colliderType == ColliderType::Box && !boxCollider)
    {
        boxCollider = GetComponent<SE::BoxCollider>();
        if (!boxCollider)
            boxCollider = get_gameObject()->AddComponent<SE::BoxCollider>();
    }
    if (!boxCollider || definition->colliderType == ColliderType::Unset)
        return;
    if (definition->colliderType == ColliderType::Box)
    {
        boxCollider->set_center(Scaled(At(definition->colliderVertices, 0), _scale));
        // For a box, entry 0 of colliderVertices is the center and entry 1 the half size, hence
        // the doubling: a half width of 0.5 at scale 3 gives a width of 3.
        boxCollider->set_size(Scaled(At(definition->colliderVertices, 1) * 2.0f, _scale));
    }
    else
    {
        // Parked out of the way rather than removed, so switching back costs no component.
        boxCollider->set_center(SE::Vector3(0.0f, 0.0f, -100000.0f));
        boxCollider->set_size(SE::Vector3::get_zero());
    }
}

void sk2dBaseSprite::ForceBuild()
{
    if (!collection)
        return;
    // Fetched again even if an instance is held, unlike in InitInstance, so that a collection
    // whose instance has changed is picked up.
    collectionInst = collection->get_inst();
    // The new instance may have fewer sprites than the old one, so the id is checked again before
    // Build reads its definition.
    if (_spriteId < 0 || _spriteId >= Length(collectionInst->spriteDefinitions))
        set_spriteId(0);
    Build();
    RaiseSpriteChanged();
}

// Makes sure the object has a box collider of the kind its physics engine uses. The box of the
// other engine is destroyed at once, not at the end of the frame, so it is gone before the new one
// is added. Center and size are not set here.
void sk2dBaseSprite::CreateSimpleBoxCollider()
{
    sk2dSpriteDefinition* definition = get_CurrentSprite();
    if (definition == nullptr)
        return;
    if (definition->physicsEngine == PhysicsEngine::Physics3D)
    {
        if (auto* box2D = GetComponent<SE::BoxCollider2D>(); Alive(box2D))
            SE::Object::DestroyImmediate(box2D, true);
        boxCollider = GetComponent<SE::BoxCollider>();
        if (!boxCollider)
            boxCollider = get_gameObject()->AddComponent<SE::BoxCollider>();
    }
    else if (definition->physicsEngine == PhysicsEngine::Physics2D)
    {
        if (auto* box = GetComponent<SE::BoxCollider>(); Alive(box))
            SE::Object::DestroyImmediate(box, true);
        boxCollider2D = GetComponent<SE::BoxCollider2D>();
        if (!boxCollider2D)
            boxCollider2D = get_gameObject()->AddComponent<SE::BoxCollider2D>();
    }
}

void sk2dBaseSprite::LogSpriteNotFound(ScriptString* spriteName, sk2dSpriteCollectionData* spriteCollection)
{
    Sk2d::LogError("Unable to find sprite named " + Sk2d::UTF8(spriteName) + " in sprite collection " +
                   Sk2d::UTF8(Required(spriteCollection)->spriteCollectionName));
}

void sk2dBaseSprite::Awake()
{
    if (collection)
        collectionInst = collection->get_inst();
    // A missing renderer is tolerated here, whereas the sorting order accessors require one.
    if (SE::Renderer* renderer = get_CachedRenderer(); Alive(renderer))
        renderer->set_sortingOrder(renderLayer);
}

SE::MeshFilter* sk2dSprite::Filter()
{
    return GetComponent<SE::MeshFilter>();
}

void sk2dSprite::Awake()
{
    sk2dBaseSprite::Awake();
    mesh = ScriptNew<SE::Mesh>();
    // The mesh is generated data that Awake can make again, so it is kept out of saved scenes.
    mesh->set_hideFlags(SE::HideFlags::DontSave);
    Required(Filter())->set_sharedMesh(mesh.Get());
    if (collection)
    {
        // The id is corrected in the field itself because the Build that follows does all the
        // work. Going through set_spriteId would update the mesh separately and raise the change
        // event.
        if (_spriteId < 0 || _spriteId >= collection->get_Count())
            _spriteId = 0;
        Build();
    }
}

// Meshes created from code are not released along with the component, so both have to be destroyed
// by hand.
void sk2dSprite::OnDestroy()
{
    if (mesh)
        SE::Object::Destroy(mesh.Get());
    if (meshColliderMesh)
        SE::Object::Destroy(meshColliderMesh.Get());
}

void sk2dSprite::Build()
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    meshVertices = Sk2d::NewArray<SE::Vector3>(Length(definition->positions));
    meshColors = Sk2d::NewArray<SE::Color32>(Length(definition->positions));
    // A definition without normals or tangents gives empty arrays here, which SetPositions skips.
    meshNormals = Sk2d::NewArray<SE::Vector3>(Sk2d::LengthOrZero(definition->normals));
    meshTangents = Sk2d::NewArray<SE::Vector4>(Sk2d::LengthOrZero(definition->tangents));
    SetPositions(meshVertices, meshNormals, meshTangents);
    SetColors(meshColors);
    // A build can be forced while no mesh exists, so the set-up from Awake is repeated when
    // needed.
    if (!mesh)
    {
        mesh = ScriptNew<SE::Mesh>();
        mesh->set_hideFlags(SE::HideFlags::DontSave);
        Required(Filter())->set_sharedMesh(mesh.Get());
    }
    // Vertices go in first after the clear, since the other vertex arrays must match their count
    // and the triangles index into them.
    mesh->Clear();
    mesh->set_vertices(meshVertices);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    mesh->set_colors32(meshColors);
    mesh->set_uv(definition->uvs);
    mesh->set_triangles(definition->indices);
    mesh->set_bounds(AdjustedMeshBounds(GetBounds(), renderLayer));
    UpdateMaterial();
    CreateCollider();
}

void sk2dSprite::UpdateGeometry()
{
    if (!mesh)
        return;
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    const int32_t count = Length(definition->positions);
    // The arrays are reused while the vertex count stays the same, which saves allocations when
    // sprites change often.
    if (meshVertices == nullptr || meshVertices->GetLength() != count)
    {
        meshVertices = Sk2d::NewArray<SE::Vector3>(count);
        meshNormals = Sk2d::NewArray<SE::Vector3>(Sk2d::LengthOrZero(definition->normals));
        meshTangents = Sk2d::NewArray<SE::Vector4>(Sk2d::LengthOrZero(definition->tangents));
        meshColors = Sk2d::NewArray<SE::Color32>(count);
    }
    SetPositions(meshVertices, meshNormals, meshTangents);
    SetColors(meshColors);
    // Old triangles could point past a smaller vertex array: going from 8 vertices to 4, an index
    // of 7 would have no vertex. Clearing first removes them.
    mesh->Clear();
    mesh->set_vertices(meshVertices);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    mesh->set_colors32(meshColors);
    mesh->set_uv(definition->uvs);
    mesh->set_bounds(AdjustedMeshBounds(GetBounds(), renderLayer));
    mesh->set_triangles(definition->indices);
}

// The light update for a sprite with the same vertex count, which set_spriteId checks before
// choosing it. Triangles and colors stay as uploaded.
void sk2dSprite::UpdateVertices()
{
    if (!mesh || Sk2d::LengthOrZero(meshVertices) == 0)
        return;
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    // Two sprites with equal vertex counts may still differ in having normals or tangents, so
    // those arrays are sized on their own.
    if (Sk2d::LengthOrZero(definition->normals) != Sk2d::LengthOrZero(meshNormals))
        meshNormals = Sk2d::NewArray<SE::Vector3>(Sk2d::LengthOrZero(definition->normals));
    if (Sk2d::LengthOrZero(definition->tangents) != Sk2d::LengthOrZero(meshTangents))
        meshTangents = Sk2d::NewArray<SE::Vector4>(Sk2d::LengthOrZero(definition->tangents));
    SetPositions(meshVertices, meshNormals, meshTangents);
    mesh->set_vertices(meshVertices);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    mesh->set_uv(definition->uvs);
    mesh->set_bounds(AdjustedMeshBounds(GetBounds(), renderLayer));
}

void sk2dSprite::UpdateColors()
{
    // Before the first build there is nothing to recolor. The value set_color stored is not lost,
    // as Build calls SetColors itself.
    if (!mesh || Sk2d::LengthOrZero(meshColors) == 0)
        return;
    SetColors(meshColors);
    mesh->set_colors32(meshColors);
}

void sk2dSprite::UpdateMaterial()
{
    SE::Renderer* renderer = Required(get_CachedRenderer());
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    // The shared material is read for the comparison because reading the renderer's own material
    // would create a copy. Nothing is assigned if the right one is in place.
    if (!(SE::ObjectRef<SE::Material>(renderer->get_sharedMaterial()) == definition->materialInst))
        renderer->set_material(definition->materialInst.Get());
}

int32_t sk2dSprite::GetCurrentVertexCount()
{
    // Zero before the first build, which differs from the count of a definition that has vertices
    // and so steers set_spriteId to UpdateGeometry.
    return meshVertices != nullptr ? meshVertices->GetLength() : 0;
}

void sk2dSprite::ForceBuild()
{
    sk2dBaseSprite::ForceBuild();
    // Build gives the mesh to the filter only when it creates one, so a filter that lost its mesh
    // is restored here.
    Required(Filter())->set_sharedMesh(mesh.Get());
}

// Moves the lower corner by dMin and the upper by dMax, through a new scale plus a shift of the
// transform. For a width of 2 centered on 0 at scale 1, with dMin.x 0 and dMax.x 2, the new width
// is 4 and the factor 2. The old left edge of -1 would land on -2, so the offset is 0 - 1 + 2 = 1,
// and the sprite then spans -1 to 3: the left edge has stayed put.
void sk2dSprite::ReshapeBounds(SE::Vector3 dMin, SE::Vector3 dMax)
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    const SE::Vector3 a = Absolute(_scale);
    const SE::Vector3 c = At(definition->untrimmedBoundsData, 0);
    const SE::Vector3 z = At(definition->untrimmedBoundsData, 1);
    const SE::Vector3 oldMin = Scaled(c, _scale) - Scaled(z, a) * 0.5f;
    const SE::Vector3 newSize = Scaled(z, a) + dMax - dMin;
    // A sprite of no width or height has no ratio to scale that axis by (0 / 0 would put NaN
    // into its scale and position): like one that would shrink below a tenth of a texel, the
    // axis keeps its scale and does not move.
    float nx = newSize.x / z.x;
    if (z.x == 0.0f || (z.x * nx < definition->texelSize.x * 0.1f && nx < a.x))
    {
        nx = a.x;
        dMin.x = 0.0f;
    }
    float ny = newSize.y / z.y;
    if (z.y == 0.0f || (z.y * ny < definition->texelSize.y * 0.1f && ny < a.y))
    {
        ny = a.y;
        dMin.y = 0.0f;
    }
    // An axis whose scale is zero gets a factor of 0 instead of a division by zero, so its scale
    // stays zero.
    const float fx = SE::Mathf::Approximately(a.x, 0.0f) ? 0.0f : nx / a.x;
    const float fy = SE::Mathf::Approximately(a.y, 0.0f) ? 0.0f : ny / a.y;
    const SE::Vector3 offset = dMin + oldMin - SE::Vector3(oldMin.x * fx, oldMin.y * fy, 0.0f);
    SE::Transform* transform = get_transform();
    transform->set_position(transform->TransformPoint(SE::Vector3(offset.x, offset.y, 0.0f)));
    // The factors multiply the signed scale, so a flipped sprite stays flipped. The position is
    // set first because set_scale raises the change event, and listeners then see both changes.
    set_scale(SE::Vector3(_scale.x * fx, _scale.y * fy, _scale.z));
}

SCRIPT_DELEGATE_MEMBERS(SpriteChangedEvent);

SCRIPT_ENUM_MEMBERS(sk2dBaseSprite::Anchor)
{
    SCRIPT_ENUM_MEMBER(LowerLeft);
    SCRIPT_ENUM_MEMBER(LowerCenter);
    SCRIPT_ENUM_MEMBER(LowerRight);
    SCRIPT_ENUM_MEMBER(MiddleLeft);
    SCRIPT_ENUM_MEMBER(MiddleCenter);
    SCRIPT_ENUM_MEMBER(MiddleRight);
    SCRIPT_ENUM_MEMBER(UpperLeft);
    SCRIPT_ENUM_MEMBER(UpperCenter);
    SCRIPT_ENUM_MEMBER(UpperRight);
}

SCRIPT_MEMBERS(sk2dBaseSprite)
{
    // Registered as abstract: only derived sprites can be created.
    builder.Abstract();
    builder.Interface<ISpriteCollectionForceBuild>();
    SCRIPT_FIELD(collection);
    // Not stored with the object; InitInstance and Awake resolve it again from collection.
    SCRIPT_FIELD(collectionInst).NotSerialized();
    SCRIPT_FIELD(_color).Protected().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_scale).Protected().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_spriteId).Protected().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(boxCollider2D);
    SCRIPT_FIELD(polygonCollider2D);
    SCRIPT_FIELD(edgeCollider2D);
    SCRIPT_FIELD(boxCollider);
    SCRIPT_FIELD(meshCollider);
    SCRIPT_FIELD(meshColliderPositions);
    SCRIPT_FIELD(meshColliderMesh);
    SCRIPT_FIELD(_cachedRenderer).Private();
    SCRIPT_FIELD(renderLayer).Protected().Attribute<SE::SerializeField>();
    // Listeners are not stored either, so they have to subscribe again after loading.
    SCRIPT_FIELD(SpriteChanged).NotSerialized();
    SCRIPT_METHOD(UsesSpriteCollection);
    builder.Method<static_cast<void (sk2dBaseSprite::*)()>(&sk2dBaseSprite::ForceBuild)>("ForceBuild");
    SCRIPT_METHOD(get_Collection);
    SCRIPT_METHOD(set_Collection);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(get_scale);
    SCRIPT_METHOD(set_scale);
    SCRIPT_METHOD(get_FlipX);
    SCRIPT_METHOD(set_FlipX);
    SCRIPT_METHOD(get_FlipY);
    SCRIPT_METHOD(set_FlipY);
    SCRIPT_METHOD(get_spriteId);
    SCRIPT_METHOD(set_spriteId);
    SCRIPT_METHOD(get_CurrentSprite);
    SCRIPT_METHOD(get_CachedRenderer);
    SCRIPT_METHOD(get_SortingOrder);
    SCRIPT_METHOD(set_SortingOrder);
    SCRIPT_METHOD(InitInstance);
    SCRIPT_METHOD(GetBounds);
    SCRIPT_METHOD(GetUntrimmedBounds);
    SCRIPT_METHOD(CreateSimpleBoxCollider);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(sk2dSprite)
{
    // The mesh and its arrays are private and not marked for serialization; Awake builds them anew
    // from the stored collection, id, color and scale.
    SCRIPT_FIELD(mesh).Private();
    SCRIPT_FIELD(meshVertices).Private();
    SCRIPT_FIELD(meshNormals).Private();
    SCRIPT_FIELD(meshTangents).Private();
    SCRIPT_FIELD(meshColors).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
}
