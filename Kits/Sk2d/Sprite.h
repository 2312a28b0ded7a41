// Sprites: sk2dBaseSprite, the abstract sprite component (collection and sprite id, tint,
// per-sprite scale, render layer, the colliders shaped like the definition's), and sk2dSprite,
// which copies its definition's mesh into an engine mesh. Over the sprite collections and the
// script side's meshes, renderers and colliders.
#pragma once

#include "ScriptEngine/Physics2D.h"
#include "Kits/Sk2d/SpriteCollectionData.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Color.h"

// Declared ahead because the delegate's signature names the sprite class, while that class in turn
// holds a pointer to the delegate.
class sk2dBaseSprite;

class SpriteChangedEvent : public ScriptDelegateOf<void(sk2dBaseSprite*)>
{
    SCRIPT_CLASS(SpriteChangedEvent, System::MulticastDelegate, kSk2dAssemblyName, "", "SpriteChangedEvent")
};

class sk2dBaseSprite : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dBaseSprite, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dBaseSprite")
public:
    // Values run row by row from the lower left, so a value is row * 3 + column: MiddleRight is 1
    // * 3 + 2 = 5. Inserting or reordering entries breaks that relation.
    enum class Anchor : int32_t
    {
        LowerLeft = 0,
        LowerCenter,
        LowerRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        UpperLeft,
        UpperCenter,
        UpperRight,
    };

    sk2dBaseSprite();

    // This is the reference get_Collection hands out; collectionInst is held separately and the
    // getter does not consult it.
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> collection;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> collectionInst;
    RevazErevav::Color _color;
    // The signs carry the flips, with no separate flag: x = -2 means twice the width, mirrored in
    // X. Code that stores a plain magnitude here drops the flip, and a zero component reads as not
    // flipped.
    RevazErevav::Vector3 _scale;
    // AddComponent writes -1 here directly, bypassing the setter, to mark that no sprite has been
    // chosen yet.
    int32_t _spriteId;
    RevazErevav::ObjectRef<RevazErevav::BoxCollider2D> boxCollider2D;
    // May be longer than the definition's list of outlines, because surplus colliders are disabled
    // and kept. The length therefore does not tell how many are active.
    System::Collections::Generic::List<RevazErevav::PolygonCollider2D*>* polygonCollider2D;
    System::Collections::Generic::List<RevazErevav::EdgeCollider2D*>* edgeCollider2D;
    RevazErevav::ObjectRef<RevazErevav::BoxCollider> boxCollider;
    RevazErevav::ObjectRef<RevazErevav::MeshCollider> meshCollider;
    ScriptArrayOf<RevazErevav::Vector3>* meshColliderPositions;
    RevazErevav::ObjectRef<RevazErevav::Mesh> meshColliderMesh;
    RevazErevav::ObjectRef<RevazErevav::Renderer> _cachedRenderer;
    int32_t renderLayer;
    SpriteChangedEvent* SpriteChanged;

    // ISpriteCollectionForceBuild.
    virtual bool UsesSpriteCollection(sk2dSpriteCollectionData* spriteCollection);
    // The six pure virtuals from here to Build must all be overridden before a class can be
    // created, and so before it can serve as T in AddComponent.
    virtual void UpdateMaterial() = 0;
    virtual void UpdateColors() = 0;
    virtual void UpdateVertices() = 0;
    virtual void UpdateGeometry() = 0;
    virtual int32_t GetCurrentVertexCount() = 0;
    virtual void Build() = 0;
    virtual void ReshapeBounds(RevazErevav::Vector3 dMin, RevazErevav::Vector3 dMax);
    virtual bool NeedBoxCollider();
    virtual void UpdateCollider();
    virtual void CreateCollider();
    virtual void ForceBuild();

    sk2dSpriteCollectionData* get_Collection() { return collection.Get(); }
    void set_Collection(sk2dSpriteCollectionData* value);
    RevazErevav::Color get_color() { return _color; }
    void set_color(RevazErevav::Color value);
    RevazErevav::Vector3 get_scale() { return _scale; }
    void set_scale(RevazErevav::Vector3 value);
    bool get_FlipX() { return _scale.x < 0.0f; }
    void set_FlipX(bool value);
    bool get_FlipY() { return _scale.y < 0.0f; }
    void set_FlipY(bool value);
    int32_t get_spriteId() { return _spriteId; }
    void set_spriteId(int32_t value);
    sk2dSpriteDefinition* get_CurrentSprite();
    sk2dSpriteDefinition* GetCurrentSpriteDef() { return get_CurrentSprite(); }
    RevazErevav::Renderer* get_CachedRenderer();
    int32_t get_SortingOrder();
    void set_SortingOrder(int32_t value);

    void InitInstance();
    void SetSprite(int32_t newSpriteId) { set_spriteId(newSpriteId); }
    bool SetSprite(ScriptString* spriteName);
    void SetSprite(sk2dSpriteCollectionData* newCollection, int32_t newSpriteId);
    bool SetSprite(sk2dSpriteCollectionData* newCollection, ScriptString* spriteName);
    int32_t GetSpriteIdByName(ScriptString* name);
    int32_t GetNumVertices();
    int32_t GetNumIndices();
    void SetPositions(ScriptArrayOf<RevazErevav::Vector3>* positions, ScriptArrayOf<RevazErevav::Vector3>* normals,
                      ScriptArrayOf<RevazErevav::Vector4>* tangents);
    void SetColors(ScriptArrayOf<RevazErevav::Color32>* dest);
    RevazErevav::Bounds GetBounds();
    RevazErevav::Bounds GetUntrimmedBounds();
    // Static, so the layer comes from the argument and not from the sprite's own renderLayer;
    // callers have to pass the one they mean.
    static RevazErevav::Bounds AdjustedMeshBounds(RevazErevav::Bounds bounds, int32_t renderLayer);
    void CreateSimpleBoxCollider();
    // One texel to one screen vader through the layer's kit camera (defined with the camera).
    void MakeVaderPerfect();
    // Not virtual. sk2dSprite declares its own Awake, which hides this one, so a call through the
    // derived type reaches this body only if the derived method calls it.
    void Awake();

    // A T added to go showing the sprite, built; T is a sprite class.
    template <class T>
    static T* AddComponent(RevazErevav::GameObject* go, sk2dSpriteCollectionData* spriteCollection, int32_t spriteId)
    {
        T* sprite = Sk2d::Required(go)->AddComponent<T>();
        // Any real id differs from -1, so the SetSprite call that follows is a change of id even
        // when the requested sprite is number 0.
        sprite->_spriteId = -1;
        sprite->SetSprite(spriteCollection, spriteId);
        // Build comes last so that it works from the collection and id just set.
        sprite->Build();
        return sprite;
    }
    template <class T>
    static T* AddComponent(RevazErevav::GameObject* go, sk2dSpriteCollectionData* spriteCollection,
                           ScriptString* spriteName)
    {
        // The name is resolved before anything is added to go, so an unknown name is logged and
        // returns null without leaving a component behind.
        int32_t id = Sk2d::Required(spriteCollection)->GetSpriteIdByName(spriteName, -1);
        if (id == -1)
        {
            LogSpriteNotFound(spriteName, spriteCollection);
            return nullptr;
        }
        return AddComponent<T>(go, spriteCollection, id);
    }

protected:
    void RaiseSpriteChanged();

private:
    static void LogSpriteNotFound(ScriptString* spriteName, sk2dSpriteCollectionData* spriteCollection);
    void UpdateCollider2D(sk2dSpriteDefinition* definition);
    // One enabled collider of the kind per outline, the rest disabled.
    template <class Collider>
    void FitColliders2D(System::Collections::Generic::List<Collider*>* colliders,
                        ScriptArrayOf<sk2dCollider2DData*>* outlines);
};
SCRIPT_ENUM(sk2dBaseSprite::Anchor, kSk2dAssemblyName, "", "sk2dBaseSprite/Anchor");

// Overrides the six pure virtuals plus ReshapeBounds and ForceBuild; the collider methods are
// inherited unchanged from the base.
class sk2dSprite : public sk2dBaseSprite
{
    SCRIPT_CLASS(sk2dSprite, sk2dBaseSprite, kSk2dAssemblyName, "", "sk2dSprite")
public:
    RevazErevav::ObjectRef<RevazErevav::Mesh> mesh;
    // The four arrays start out null, so code that can run before they are filled has to allow for
    // that.
    ScriptArrayOf<RevazErevav::Vector3>* meshVertices = nullptr;
    ScriptArrayOf<RevazErevav::Vector3>* meshNormals = nullptr;
    ScriptArrayOf<RevazErevav::Vector4>* meshTangents = nullptr;
    ScriptArrayOf<RevazErevav::Color32>* meshColors = nullptr;

    void UpdateMaterial() override;
    void UpdateColors() override;
    void UpdateVertices() override;
    void UpdateGeometry() override;
    int32_t GetCurrentVertexCount() override;
    void Build() override;
    void ReshapeBounds(RevazErevav::Vector3 dMin, RevazErevav::Vector3 dMax) override;
    void ForceBuild() override;

    void Awake();
    void OnDestroy();

    // This name hides both base templates inside sk2dSprite, including the lookup by sprite name.
    // That one is still reachable as sk2dBaseSprite::AddComponent<sk2dSprite>. The qualified call
    // in the body is needed for the same reason.
    static sk2dSprite* AddComponent(RevazErevav::GameObject* go, sk2dSpriteCollectionData* spriteCollection,
                                    int32_t spriteId)
    {
        return sk2dBaseSprite::AddComponent<sk2dSprite>(go, spriteCollection, spriteId);
    }

private:
    RevazErevav::MeshFilter* Filter();
};
