// Sprite collections made while the game runs: sk2dSpriteCollectionSize (how texture pixels map to
// world units), SpriteCollectionGenerator (script namespace sk2dRuntime) (a collection from a texture and regions, or
// from a sprite-sheet packer's text) and sk2dSpriteFromTexture (a whole texture as one sprite).
// Over the collections, the sprites and the script side's textures and materials.
#pragma once

#include "Kits/Sk2d/SpriteGeomGen.h"
#include "ScriptEngine/Values/Rect.h"

class sk2dCamera;

class sk2dSpriteCollectionSize : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollectionSize, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionSize")
public:
    enum class Type : int32_t
    {
        Explicit = 0,
        PixelsPerMeter = 1,
    };

    sk2dSpriteCollectionSize();

    Type type;
    float orthoSize;
    float pixelsPerMeter;
    float width;
    float height;

    float get_OrthoSize() { return type == Type::PixelsPerMeter ? 0.5f : orthoSize; }
    float get_TargetHeight() { return type == Type::PixelsPerMeter ? pixelsPerMeter : height; }

    static sk2dSpriteCollectionSize* Explicit(float orthoSize, float targetHeight);
    static sk2dSpriteCollectionSize* ForResolution(float orthoSize, float width, float height);
    static sk2dSpriteCollectionSize* PixelsPerMeter(float pixelsPerMeter);
    static sk2dSpriteCollectionSize* ForSk2dCamera();
    static sk2dSpriteCollectionSize* ForSk2dCamera(sk2dCamera* camera);
    static sk2dSpriteCollectionSize* Default() { return PixelsPerMeter(100.0f); }
    void CopyFrom(sk2dSpriteCollectionSize* source);
    void CopyFromLegacy(bool useSk2dCamera, float orthoSize, float targetHeight);
};
SCRIPT_ENUM(sk2dSpriteCollectionSize::Type, kSk2dAssemblyName, "", "sk2dSpriteCollectionSize/Type");

class SpriteCollectionGenerator : public ScriptObject
{
    SCRIPT_CLASS(SpriteCollectionGenerator, ScriptObject, kSk2dAssemblyName, "sk2dRuntime",
                 "SpriteCollectionGenerator")
public:
    template <class E>
    using Array = ScriptArrayOf<E>;

    static sk2dSpriteCollectionData* CreateFromTexture(RevazErevav::Texture* texture, sk2dSpriteCollectionSize* size,
                                                       RevazErevav::Rect region, RevazErevav::Vector2 anchor);
    static sk2dSpriteCollectionData* CreateFromTexture(RevazErevav::Texture* texture, sk2dSpriteCollectionSize* size,
                                                       Array<ScriptString*>* names, Array<RevazErevav::Rect>* regions,
                                                       Array<RevazErevav::Vector2>* anchors);
    static sk2dSpriteCollectionData* CreateFromTexture(RevazErevav::Texture* texture, sk2dSpriteCollectionSize* size,
                                                       RevazErevav::Vector2 textureDimensions,
                                                       Array<ScriptString*>* names, Array<RevazErevav::Rect>* regions,
                                                       Array<RevazErevav::Rect>* trimRects,
                                                       Array<RevazErevav::Vector2>* anchors, Array<bool>* rotated);
    static sk2dSpriteCollectionData* CreateFromTexture(RevazErevav::GameObject* parentObject,
                                                       RevazErevav::Texture* texture, sk2dSpriteCollectionSize* size,
                                                       RevazErevav::Vector2 textureDimensions,
                                                       Array<ScriptString*>* names, Array<RevazErevav::Rect>* regions,
                                                       Array<RevazErevav::Rect>* trimRects,
                                                       Array<RevazErevav::Vector2>* anchors, Array<bool>* rotated);
    static sk2dSpriteDefinition* CreateDefinitionForRegionInTexture(ScriptString* name,
                                                                    RevazErevav::Vector2 textureDimensions,
                                                                    float scale, RevazErevav::Rect uvRegion,
                                                                    RevazErevav::Rect trimRect,
                                                                    RevazErevav::Vector2 anchor, bool rotated);
    static sk2dSpriteCollectionData* CreateFromTexturePacker(sk2dSpriteCollectionSize* spriteCollectionSize,
                                                             ScriptString* texturePackerFileContents,
                                                             RevazErevav::Texture* texture);
};

// The sprites' CreateFromTexture: a one-sprite collection of the region, and a new unnamed game
// object showing it through a T (sprite id 0), with the mesh filter and renderer a sprite needs;
// none when no collection could be made.
template <class T>
RevazErevav::GameObject* CreateSpriteFromTexture(RevazErevav::Texture* texture, sk2dSpriteCollectionSize* size,
                                                 RevazErevav::Rect region, RevazErevav::Vector2 anchor)
{
    sk2dSpriteCollectionData* collection = SpriteCollectionGenerator::CreateFromTexture(texture, size, region, anchor);
    if (collection == nullptr)
        return nullptr;
    auto* go = ScriptNew<RevazErevav::GameObject>();
    // A sprite draws through the mesh filter and renderer it needs beside it.
    go->AddComponent<RevazErevav::MeshFilter>();
    go->AddComponent<RevazErevav::MeshRenderer>();
    sk2dBaseSprite::AddComponent<T>(go, collection, 0);
    return go;
}

// A whole texture shown as one sprite on this game object, through a collection made for it.
class sk2dSpriteFromTexture : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteFromTexture, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dSpriteFromTexture")
public:
    sk2dSpriteFromTexture();

    RevazErevav::ObjectRef<RevazErevav::Texture> texture;
    sk2dSpriteCollectionSize* spriteCollectionSize;
    sk2dBaseSprite::Anchor anchor;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    RevazErevav::ObjectRef<sk2dBaseSprite> _sprite;

    sk2dBaseSprite* get_Sprite();
    bool get_HasSpriteCollection() { return static_cast<bool>(spriteCollection); }
    void Create(sk2dSpriteCollectionSize* size, RevazErevav::Texture* newTexture, sk2dBaseSprite::Anchor newAnchor);
    void Clear() { DestroyInternal(); }
    void ForceBuild();
    void Awake();
    void OnDestroy();

private:
    void DestroyInternal();
};
