// The source records a sprite collection is built from outside the game (textures with their
// per-sprite settings, sprite sheets, fonts, platforms, defaults, atlas settings). The game carries
// them as plain values: read, copied, compared and upgraded, never used to build anything.
#pragma once

#include "Kits/Sk2d/Font.h"

// Both geometryIslands and polyColliderIslands of a sprite definition are arrays of this type, so
// a change to its fields reaches the two uses at once.
class sk2dSpriteColliderIsland : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteColliderIsland, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteColliderIsland")
public:
    sk2dSpriteColliderIsland();
    bool connected;
    // Held by pointer: assigning this field makes two islands share one array, and a later write
    // through either shows in both. An independent island needs an array of its own.
    ScriptArrayOf<RevazErevav::Vector2>* points;

    bool IsValid();
    void CopyFrom(sk2dSpriteColliderIsland* src);
    bool CompareTo(sk2dSpriteColliderIsland* src);
};

// The class stands at namespace level in C++, but its script name places it inside
// sk2dSpriteCollectionDefinition. The string after the empty namespace must keep that
// "Outer/Inner" form, as must the one for its Type enum.
class sk2dColliderData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dColliderData, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionDefinition/ColliderData")
public:
    enum class Type : int32_t { Box = 0, Circle = 1 };
    sk2dColliderData();
    ScriptString* name;
    Type type;
    RevazErevav::Vector2 origin;
    RevazErevav::Vector2 size;
    float angle;

    void CopyFrom(sk2dColliderData* src);
    bool CompareTo(sk2dColliderData* src);
};
SCRIPT_ENUM(sk2dColliderData::Type, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/ColliderData/Type");

// The other records borrow this class's nested enums, so it has to be defined before them: a
// nested enum can be named from outside only once its class is complete.
class sk2dSpriteCollectionDefinition : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollectionDefinition, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionDefinition")
public:
    // Rows run from the top down, three names each, so row = value / 3 and column = value % 3:
    // LowerLeft is 6, row 2, column 0. The sprite anchors in SpriteGeomGen.cpp count rows from the
    // bottom, so a plain cast between the two swaps upper and lower. Custom (9) lies outside the
    // grid.
    enum class Anchor : int32_t
    {
        UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
        Custom,
    };
    // Values follow the order of the names, from Default = 0 to TileY = 5. Inserting a name in the
    // middle renumbers the later ones and changes what already stored records mean, so new names
    // belong at the end.
    enum class Pad : int32_t { Default, BlackZeroAlpha, Extend, TileXY, TileX, TileY };
    enum class ColliderType : int32_t { UserDefined, ForceNone, BoxTrimmed, BoxCustom, Polygon, Advanced };
    // These are plain choices, not bits to combine: FrontAndBack is 1, while Front | Back would be
    // 2 | 3 = 3, which is Back.
    enum class PolygonColliderCap : int32_t { None, FrontAndBack, Front, Back };
    enum class ColliderColor : int32_t { Default, Red, White, Black };
    enum class Source : int32_t { Sprite, SpriteSheet, Font };
    enum class DiceFilter : int32_t { Complete, SolidOnly, TransparentOnly };

    sk2dSpriteCollectionDefinition();

    ScriptString* name;
    bool disableTrimming;
    bool additive;
    RevazErevav::Vector3 scale;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> texture;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> thumbnailTexture;
    int32_t materialId;
    Anchor anchor;
    float anchorX, anchorY;
    RevazErevav::ObjectRef<RevazErevav::Object> overrideMesh;
    bool doubleSidedSprite;
    bool customSpriteGeometry;
    // The sharing has two levels here, the array and the islands it points to. Copying the
    // elements into a new array still leaves both definitions pointing at the same islands.
    ScriptArrayOf<sk2dSpriteColliderIsland*>* geometryIslands;
    bool dice;
    int32_t diceUnitX, diceDareV;
    DiceFilter diceFilter;
    Pad pad;
    int32_t extraPadding;
    Source source;
    bool fromSpriteSheet;
    bool hasSpriteSheetId;
    int32_t spriteSheetId, spriteSheetX, spriteSheetY;
    bool extractRegion;
    int32_t regionX, regionY, regionW, regionH, regionId;
    ColliderType colliderType;
    // A List can grow in place, unlike the island arrays, where adding an element means making a
    // longer array and storing it in the field.
    System::Collections::Generic::List<sk2dColliderData*>* colliderData;
    RevazErevav::Vector2 boxColliderMin, boxColliderMax;
    ScriptArrayOf<sk2dSpriteColliderIsland*>* polyColliderIslands;
    PolygonColliderCap polyColliderCap;
    bool colliderConvex;
    bool colliderSmoothSphereCollisions;
    ColliderColor colliderColor;
    System::Collections::Generic::List<AttachPoint*>* attachPoints;

    void CopyFrom(sk2dSpriteCollectionDefinition* src);
    bool CompareTo(sk2dSpriteCollectionDefinition* src);
    void Clear();
};
// One registration for each enum nested in the class above, placed after the class because the
// enums can't be named from outside any earlier.
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::Anchor, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/Anchor");
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::Pad, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/Pad");
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::ColliderType, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/ColliderType");
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::PolygonColliderCap, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/PolygonColliderCap");
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::ColliderColor, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/ColliderColor");
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::Source, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/Source");
SCRIPT_ENUM(sk2dSpriteCollectionDefinition::DiceFilter, kSk2dAssemblyName, "", "sk2dSpriteCollectionDefinition/DiceFilter");

// Carries a small subset of the definition's settings under the same names and with the same enum
// types, so values can pass between the two without conversion.
class sk2dSpriteCollectionDefault : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollectionDefault, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionDefault")
public:
    sk2dSpriteCollectionDefault();
    bool additive;
    RevazErevav::Vector3 scale;
    sk2dSpriteCollectionDefinition::Anchor anchor;
    sk2dSpriteCollectionDefinition::Pad pad;
    sk2dSpriteCollectionDefinition::ColliderType colliderType;
};

// The pad and colliderType fields use the definition's enums, but anchor has an enum of its own,
// so moving an anchor between a sheet and a definition takes a cast.
class sk2dSpriteSheetSource : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteSheetSource, ScriptObject, kSk2dAssemblyName, "", "sk2dSpriteSheetSource")
public:
    // Counts versions of the sheet record alone. The collection has a separate number with its own
    // version field, and the two must not be compared with each other.
    static constexpr int32_t CURRENT_VERSION = 1;
    // The same nine names and values, 0 to 8, as the definition's Anchor, which makes a cast to
    // that type exact. The other way round, Custom (9) has no counterpart here.
    enum class Anchor : int32_t
    {
        UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
    };
    enum class SplitMethod : int32_t { UniformDivision = 0 };

    sk2dSpriteSheetSource();
    RevazErevav::ObjectRef<RevazErevav::Texture2D> texture;
    int32_t tilesX, tilesY, numTiles;
    Anchor anchor;
    sk2dSpriteCollectionDefinition::Pad pad;
    RevazErevav::Vector3 scale;
    bool additive;
    bool active;
    int32_t tileWidth, tileHeight, tileMarginX, tileMarginY, tileSpacingX, tileSpacingY;
    SplitMethod splitMethod;
    int32_t version;
    sk2dSpriteCollectionDefinition::ColliderType colliderType;

    void CopyFrom(sk2dSpriteSheetSource* src);
    bool CompareTo(sk2dSpriteSheetSource* src);
    ScriptString* get_Name();
};
SCRIPT_ENUM(sk2dSpriteSheetSource::Anchor, kSk2dAssemblyName, "", "sk2dSpriteSheetSource/Anchor");
SCRIPT_ENUM(sk2dSpriteSheetSource::SplitMethod, kSk2dAssemblyName, "", "sk2dSpriteSheetSource/SplitMethod");

// Offers CopyFrom but no CompareTo, as does the platform record, so code that looks for changes in
// a font has to compare the fields itself.
class sk2dSpriteCollectionFont : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollectionFont, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionFont")
public:
    sk2dSpriteCollectionFont();
    bool active;
    RevazErevav::ObjectRef<RevazErevav::TextAsset> bmFont;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> texture;
    bool dupeCaps;
    bool flipTextureY;
    int32_t charPadX;
    RevazErevav::ObjectRef<sk2dFontData> data;
    RevazErevav::ObjectRef<sk2dFont> editorData;
    int32_t materialId;
    bool useGradient;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> gradientTexture;
    int32_t gradientCount;

    void CopyFrom(sk2dSpriteCollectionFont* src);
    ScriptString* get_Name();
    bool get_InUse();
};

// Declared ahead because the platform record refers to a collection while the collection holds a
// list of platform records. Neither class could come first without it.
class sk2dSpriteCollection;

class sk2dSpriteCollectionPlatform : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollectionPlatform, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollectionPlatform")
public:
    sk2dSpriteCollectionPlatform();
    ScriptString* name;
    // Refers to another source collection. The field of the same name in AttachPointTestSprite and
    // in sk2dSpriteCollection has a different type, sk2dSpriteCollectionData.
    RevazErevav::ObjectRef<sk2dSpriteCollection> spriteCollection;

    bool get_Valid();
    void CopyFrom(sk2dSpriteCollectionPlatform* src);
};

// Another class that is nested by script name only. It is defined ahead of sk2dSpriteCollection,
// whose attachPointTestSprites list holds pointers to it.
class AttachPointTestSprite : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AttachPointTestSprite, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollection/AttachPointTestSprite")
public:
    AttachPointTestSprite();
    ScriptString* attachPointName;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    int32_t spriteId;

    void CopyFrom(AttachPointTestSprite* src);
    bool CompareTo(AttachPointTestSprite* src);
};

// The root of these records: the arrays and lists of definitions, sheets, fonts, platforms and
// test sprites hang from it. It alone derives from ScriptBehaviour, the others being plain script
// objects.
class sk2dSpriteCollection : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteCollection, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dSpriteCollection")
public:
    static constexpr int32_t CURRENT_VERSION = 4;
    enum class AtlasFormat : int32_t { DarevTexture = 0, Png = 1 };
    // The 16-bit choices aren't adjacent: they are 1, 3 and 4, with Compressed at 2 between them.
    // Test for them by name, not by a range of values.
    enum class TextureCompression : int32_t
    {
        Uncompressed, Reduced16Bit, Compressed, Dithered16Bit_Alpha, Dithered16Bit_NoAlpha,
    };
    enum class NormalGenerationMode : int32_t { None, NormalsOnly, NormalsAndTangents };

    sk2dSpriteCollection();

    // Has the same element type as textureParams below. Both arrays hold pointers, so one
    // definition may be reached through either, and an edit made through one is then seen through
    // the other.
    ScriptArrayOf<sk2dSpriteCollectionDefinition*>* textures;
    ScriptArrayOf<RevazErevav::Texture2D*>* textureRefs;
    ScriptArrayOf<sk2dSpriteSheetSource*>* spriteSheets;
    ScriptArrayOf<sk2dSpriteCollectionFont*>* fonts;
    sk2dSpriteCollectionDefault* defaults;
    System::Collections::Generic::List<sk2dSpriteCollectionPlatform*>* platforms;
    bool managedSpriteCollection;
    bool loadable;
    AtlasFormat atlasFormat;
    int32_t maxTextureSize;
    bool forceTextureSize;
    int32_t forcedTextureWidth, forcedTextureHeight;
    TextureCompression textureCompression;
    int32_t atlasWidth, atlasHeight;
    bool forceSquareAtlas;
    float atlasWastage;
    bool allowMultipleAtlases;
    bool removeDuplicates;
    ScriptArrayOf<sk2dSpriteCollectionDefinition*>* textureParams;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    bool premultipliedAlpha;
    ScriptArrayOf<RevazErevav::Material*>* altMaterials;
    ScriptArrayOf<RevazErevav::Material*>* atlasMaterials;
    ScriptArrayOf<RevazErevav::Texture2D*>* atlasTextures;
    ScriptArrayOf<RevazErevav::TextAsset*>* atlasTextureFiles;
    bool useSk2dCamera;
    int32_t targetHeight;
    float targetOrthoSize;
    sk2dSpriteCollectionSize* sizeDef;
    float globalScale;
    float globalTextureRescale;
    System::Collections::Generic::List<AttachPointTestSprite*>* attachPointTestSprites;
    bool vaderPerfectPointSampled;
    RevazErevav::FilterMode filterMode;
    // A bare integer, where filterMode beside it has an enum type, so the compiler won't catch a
    // value that is out of range.
    int32_t wrapMode;
    bool userDefinedTextureSettings;
    bool mipmapEnabled;
    int32_t anisoLevel;
    PhysicsEngine physicsEngine;
    float physicsDepth;
    bool disableTrimming;
    bool disableRotation;
    NormalGenerationMode normalGenerationMode;
    int32_t padAmount;
    bool autoUpdate;
    float editorDisplayScale;
    int32_t version;
    ScriptString* assetName;

    // One entry alone doesn't count as platform data: with Count() at 0 or 1 this is false, and
    // from 2 on it is true. The list must exist before the call.
    bool get_HasPlatformData() { return platforms->Count() > 1; }
    // Hands out the collection's own array, not a copy, so whatever a caller writes into it
    // changes textureRefs.
    ScriptArrayOf<RevazErevav::Texture2D*>* get_DoNotUse__TextureRefs() { return textureRefs; }
    void Upgrade();
};
SCRIPT_ENUM(sk2dSpriteCollection::AtlasFormat, kSk2dAssemblyName, "", "sk2dSpriteCollection/AtlasFormat");
SCRIPT_ENUM(sk2dSpriteCollection::TextureCompression, kSk2dAssemblyName, "", "sk2dSpriteCollection/TextureCompression");
SCRIPT_ENUM(sk2dSpriteCollection::NormalGenerationMode, kSk2dAssemblyName, "", "sk2dSpriteCollection/NormalGenerationMode");
