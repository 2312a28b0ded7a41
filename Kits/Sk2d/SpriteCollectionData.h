// Sprite collections: the stored sprite definitions (geometry, texture coordinates, bounds,
// collider shapes, attach points) with their companion records, the collection component that
// resolves its per-platform variant and makes its material instances, and sk2dSystem, the kit's
// resource table that loads assets by GUID. Over the script side's objects, materials, textures
// and resources.
#pragma once

#include "Kits/Sk2d/Sk2dKit.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ScriptableObject.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

// The interface of components that use a collection and can rebuild from it.
class ISpriteCollectionForceBuild
{
    // The class body holds just the registration, with an empty namespace argument, so a component
    // is found by this interface through its script-side name and not through C++ inheritance
    // alone.
    SCRIPT_INTERFACE(ISpriteCollectionForceBuild, kSk2dAssemblyName, "", "ISpriteCollectionForceBuild")
};

class sk2dSpriteCollectionData;
// Used below just as a pointer parameter of the two Create functions, so this declaration is
// enough and the full type need not be included here.
class sk2dSpriteCollectionSize;

// One named spot on a sprite, with a place and a rotation. It is a struct in C++ but still a
// script object, so it is handled by pointer and two definitions can end up sharing one unless it
// is copied.
struct AttachPoint : public ScriptObject
{
    // The slash in the script name puts the type inside sk2dSpriteDefinition on the script side,
    // while the C++ type stands at top level. Moving or renaming either side means changing this
    // string as well.
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AttachPoint, ScriptObject, kSk2dAssemblyName, "", "sk2dSpriteDefinition/AttachPoint")
public:
    AttachPoint();
    ScriptString* name;
    RevazErevav::Vector3 position;
    float angle;
};

// Wraps one list of 2D points, so that polygonCollider2D and edgeCollider2D can each hold several
// separate outlines as an array of these objects.
class sk2dCollider2DData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dCollider2DData, ScriptObject, kSk2dAssemblyName, "", "sk2dCollider2DData")
public:
    sk2dCollider2DData();
    ScriptArrayOf<RevazErevav::Vector2>* points;
};

// The numbers are written out because fields of this type hold them as int32 values. Renumbering
// would change what existing data means, so new kinds belong at the end.
enum class sk2dSpriteColliderType : int32_t
{
    Box = 0,
    Circle = 1,
};
SCRIPT_ENUM(sk2dSpriteColliderType, kSk2dAssemblyName, "", "sk2dSpriteColliderDefinition/Type");

// One hand-placed collider of a sprite. The shape's numbers sit in the two general arrays, vectors
// and floats, and the type field says which kind of shape they describe, so type and arrays have
// to be changed together.
class sk2dSpriteColliderDefinition : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteColliderDefinition, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteColliderDefinition")
public:
    sk2dSpriteColliderDefinition(sk2dSpriteColliderType type, RevazErevav::Vector3 origin, float angle);

    sk2dSpriteColliderType type;
    RevazErevav::Vector3 origin;
    float angle;
    ScriptString* name;
    ScriptArrayOf<RevazErevav::Vector3>* vectors;
    ScriptArrayOf<float>* floats;

    float get_Radius();
    RevazErevav::Vector3 get_Size();
};

// There are two different non-zero values, so code that just wants to know whether a sprite is
// flipped has to compare with None and not with one of the others.
enum class FlipMode : int32_t
{
    None = 0,
    Sk2d = 1,
    TPackerCW = 2,
};
SCRIPT_ENUM(FlipMode, kSk2dAssemblyName, "", "sk2dSpriteDefinition/FlipMode");

enum class PhysicsEngine : int32_t
{
    Physics3D = 0,
    Physics2D = 1,
};
SCRIPT_ENUM(PhysicsEngine, kSk2dAssemblyName, "", "sk2dSpriteDefinition/PhysicsEngine");

// Unset is 0, the value of a zeroed field, and is distinct from None at 1. A test for one of them
// does not cover the other.
enum class ColliderType : int32_t
{
    Unset = 0,
    None = 1,
    Box = 2,
    Mesh = 3,
    Custom = 4,
};
SCRIPT_ENUM(ColliderType, kSk2dAssemblyName, "", "sk2dSpriteDefinition/ColliderType");


// Everything stored for one sprite. The geometry arrays belong together: indices holds vertex
// numbers, so adding or removing an entry in positions means changing uvs and indices in the same
// step.
class sk2dSpriteDefinition : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteDefinition, ScriptObject, kSk2dAssemblyName, "", "sk2dSpriteDefinition")
public:
    sk2dSpriteDefinition();

    ScriptString* name;
    ScriptArrayOf<RevazErevav::Vector3>* boundsData;
    ScriptArrayOf<RevazErevav::Vector3>* untrimmedBoundsData;
    RevazErevav::Vector2 texelSize;
    ScriptArrayOf<RevazErevav::Vector3>* positions;
    ScriptArrayOf<RevazErevav::Vector3>* normals;
    ScriptArrayOf<RevazErevav::Vector4>* tangents;
    ScriptArrayOf<RevazErevav::Vector2>* uvs;
    ScriptArrayOf<int32_t>* indices;
    RevazErevav::ObjectRef<RevazErevav::Material> material;
    // Kept apart from material, so that a run-time instance can be put to use without overwriting
    // the reference to the source material.
    RevazErevav::ObjectRef<RevazErevav::Material> materialInst;
    int32_t materialId;
    ScriptString* sourceTextureGUID;
    bool extractRegion;
    int32_t regionX, regionY, regionW, regionH;
    FlipMode flipped;
    bool complexGeometry;
    PhysicsEngine physicsEngine;
    ColliderType colliderType;
    ScriptArrayOf<sk2dSpriteColliderDefinition*>* customColliders;
    ScriptArrayOf<RevazErevav::Vector3>* colliderVertices;
    ScriptArrayOf<int32_t>* colliderIndicesFwd;
    ScriptArrayOf<int32_t>* colliderIndicesBack;
    bool colliderConvex;
    bool colliderSmoothSphereCollisions;
    ScriptArrayOf<sk2dCollider2DData*>* polygonCollider2D;
    ScriptArrayOf<sk2dCollider2DData*>* edgeCollider2D;
    ScriptArrayOf<AttachPoint*>* attachPoints;

    // Validity rests on the name alone: a null or empty name marks an entry as unusable even if
    // its geometry is filled in. An entry can thus stay in the array and be passed over, without
    // shifting the positions of those after it.
    bool get_Valid() { return !Sk2d::IsNullOrEmpty(name); }
    RevazErevav::Bounds GetBounds();
    RevazErevav::Bounds GetUntrimmedBounds();
};

class sk2dAssetPlatform : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dAssetPlatform, ScriptObject, kSk2dAssemblyName, "", "sk2dAssetPlatform")
public:
    sk2dAssetPlatform(ScriptString* platformName, float platformScale);
    ScriptString* name;
    float scale;
};

class sk2dResourceTocEntry : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dResourceTocEntry, ScriptObject, kSk2dAssemblyName, "", "sk2dResourceTocEntry")
public:
    sk2dResourceTocEntry();
    ScriptString* resourceGUID;
    ScriptString* assetName;
    ScriptString* assetGUID;
};

// A resource file standing for one engine object stored by GUID.
class sk2dResource : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(sk2dResource, RevazErevav::ScriptableObject, kSk2dAssemblyName, "", "sk2dResource")
public:
    RevazErevav::ObjectRef<RevazErevav::Object> objectReference;
};

// State is shared through the two statics at the end, the instance and the current platform, so a
// change made by one caller is seen by every other. The loading functions are static too and can
// be called without holding an instance.
class sk2dSystem : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSystem, RevazErevav::ScriptableObject, kSk2dAssemblyName, "", "sk2dSystem")
public:
    sk2dSystem();

    static constexpr const char* kAssetName = "sk2d/sk2dSystem";
    static constexpr const char* kAssetResourcePrefix = "sk2d/sk2d_";

    ScriptArrayOf<sk2dAssetPlatform*>* assetPlatforms;
    ScriptArrayOf<sk2dResourceTocEntry*>* allResourceEntries;

    static sk2dSystem* get_inst();
    static sk2dSystem* get_inst_NoCreate();
    static ScriptString* get_CurrentPlatform();
    static void set_CurrentPlatform(ScriptString* value);
    // Fixed at false, so a caller's branch that depends on it being true is not taken.
    static bool get_OverrideBuildMaterial() { return false; }
    static sk2dAssetPlatform* GetAssetPlatform(ScriptString* platform);
    // The resource "sk2d/sk2d_" + guid as a T (none when missing or of another class).
    template <class T>
    static T* LoadResourceByGUID(ScriptString* guid)
    {
        // The load itself is not typed; just this cast depends on T. An asset that loads but has
        // another class therefore becomes null here, and the caller can't tell that from a missing
        // one.
        return ScriptViewAs<T>(LoadResourceObjectByGUID(guid));
    }
    static RevazErevav::Object* LoadResourceObjectByGUID(ScriptString* guid);

    // Being inline, both statics can be defined in the header and still exist once in the whole
    // program, however many source files include it.
    static inline sk2dSystem* s_Instance = nullptr;
    static inline ScriptString* s_CurrentPlatform = nullptr;
};

// A collection can stand for itself or for a variant chosen by platform. Code that reads sprites
// should go through get_inst, as get_Count does, because the fields of this object may not be the
// ones in use.
class sk2dSpriteCollectionData : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollectionData, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionData")
public:
    sk2dSpriteCollectionData();

    // Numbers the format of this class alone; sk2dSpriteCollection counts its versions separately,
    // so the two must not be compared.
    static constexpr int32_t CURRENT_VERSION = 3;
    static constexpr const char* internalResourcePrefix = "sk2dInternal$.";

    int32_t version;
    bool materialIdsValid;
    bool needMaterialInstance;
    ScriptArrayOf<sk2dSpriteDefinition*>* spriteDefinitions;
    bool premultipliedAlpha;
    RevazErevav::ObjectRef<RevazErevav::Material> material;
    ScriptArrayOf<RevazErevav::Material*>* materials;
    ScriptArrayOf<RevazErevav::Texture*>* textures;
    ScriptArrayOf<RevazErevav::TextAsset*>* pngTextures;
    ScriptArrayOf<int32_t>* materialPngTextureId;
    RevazErevav::FilterMode textureFilterMode;
    bool textureMipMaps;
    bool allowMultipleAtlases;
    ScriptString* spriteCollectionGUID;
    ScriptString* spriteCollectionName;
    ScriptString* assetName;
    bool loadable;
    float invOrthoSize;
    float halfTargetHeight;
    int32_t buildKey;
    ScriptString* dataGuid;
    bool managedSpriteCollection;
    bool hasPlatformData;
    // Pairs up by index with spriteCollectionPlatformGUIDs below, so entries have to be added,
    // removed and reordered in both arrays together.
    ScriptArrayOf<ScriptString*>* spriteCollectionPlatforms;
    ScriptArrayOf<ScriptString*>* spriteCollectionPlatformGUIDs;

    // Run-time state, not stored.
    ScriptArrayOf<RevazErevav::Material*>* materialInsts;
    ScriptArrayOf<RevazErevav::Texture2D*>* textureInsts;
    // Maps a name to one id. Since a dictionary holds one value per key, two sprites with the same
    // name can't both be reached through it. It is not stored, so it has to be built again after
    // loading.
    System::Collections::Generic::Dictionary<ScriptString*, int32_t>* spriteNameLookupDict;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> platformSpecificData;
    bool transient;

    sk2dSpriteCollectionData* get_inst();
    // Counts the definitions of the collection get_inst returns, not those of this object. If this
    // one holds none and its variant holds 40, the result is 40.
    int32_t get_Count() { return Sk2d::Length(get_inst()->spriteDefinitions); }
    bool get_Transient() { return transient; }
    void set_Transient(bool value) { transient = value; }
    // Falls back to 0, which is also the id of the first sprite, so a missing name looks like a
    // hit on that sprite. A caller that must tell them apart can pass -1 to the longer form.
    int32_t GetSpriteIdByName(ScriptString* name) { return GetSpriteIdByName(name, 0); }
    int32_t GetSpriteIdByName(ScriptString* name, int32_t defaultValue);
    sk2dSpriteDefinition* GetSpriteDefinition(ScriptString* name);
    bool IsValidSpriteId(int32_t id);
    sk2dSpriteDefinition* get_FirstValidDefinition();
    int32_t get_FirstValidDefinitionIndex();
    void InitMaterialIds();
    void InitDictionary();
    void Init();
    void ResetPlatformData();
    void UnloadTextures();
    void OnDestroy();
    // Collections made at run time (the generator's forms, defined with it).
    static sk2dSpriteCollectionData* CreateFromTexture(RevazErevav::Texture* texture,
                                                       sk2dSpriteCollectionSize* size,
                                                       ScriptArrayOf<ScriptString*>* names,
                                                       ScriptArrayOf<RevazErevav::Rect>* regions,
                                                       ScriptArrayOf<RevazErevav::Vector2>* anchors);
    static sk2dSpriteCollectionData* CreateFromTexturePacker(sk2dSpriteCollectionSize* size,
                                                             ScriptString* texturePackerData,
                                                             RevazErevav::Texture* texture);

private:
    void CheckInstanceSources();
    void DestroyTextureInsts();
};
