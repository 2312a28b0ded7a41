/*
 * Gives the editable source records of a sprite collection their defaults, copies and comparisons,
 * brings older stored collections up to date, and registers the fields with the script side.
 * CopyFrom and CompareTo are a pair: where a record has both, they cover the same fields, so a new
 * field has to go into both and into the registration block near the end. Copies clone nested
 * islands, collider records and attach points, but share textures, meshes and other engine objects
 * by reference. Upgrade stands apart and should run before the newer settings of an old collection
 * are read, since it fills them from older fields.
 */
#include "Kits/Sk2d/SpriteCollectionSource.h"

namespace SE = RevazErevav;
using Def = sk2dSpriteCollectionDefinition;

namespace
{
template <class T>
using List = System::Collections::Generic::List<T>;

// Written through the vector type's own != operator, so any tolerance in the comparison is decided
// there and not here. Vectors in this file are compared through these two helpers, while single
// floats such as angles use plain ==.
bool ScsSameVector2(SE::Vector2 a, SE::Vector2 b)
{
    return !(a != b);
}

bool ScsSameVector3(SE::Vector3 a, SE::Vector3 b)
{
    return a == b;
}

// Makes a new object, so that moving the point in the copy leaves the source where it was. Storing
// the pointer itself would tie the two definitions together.
AttachPoint* ScsCopyPoint(AttachPoint* src)
{
    Sk2d::Required(src);
    auto* copy = ScriptNew<AttachPoint>();
    copy->name = src->name;
    copy->position = src->position;
    copy->angle = src->angle;
    return copy;
}

// The angle has to match exactly: 0 and 360 count as different although they point the same way.
bool ScsSamePoint(AttachPoint* a, AttachPoint* b)
{
    Sk2d::Required(a);
    Sk2d::Required(b);
    return Sk2d::TextEquals(a->name, b->name) && ScsSameVector3(a->position, b->position) && a->angle == b->angle;
}

// Clones an island array one level deep: new array, new islands, and new point arrays through the
// island's CopyFrom. A null source gives an empty array, so the result is never null.
ScriptArrayOf<sk2dSpriteColliderIsland*>* ScsCopyIslands(ScriptArrayOf<sk2dSpriteColliderIsland*>* src)
{
    const int32_t n = Sk2d::LengthOrZero(src);
    auto* copy = Sk2d::NewArray<sk2dSpriteColliderIsland*>(n);
    for (int32_t i = 0; i < n; ++i)
    {
        (*copy)[i] = ScriptNew<sk2dSpriteColliderIsland>();
        (*copy)[i]->CopyFrom((*src)[i]);
    }
    return copy;
}

// Null and empty arrays count as equal. This matters because ScsCopyIslands turns null into empty,
// and a copy must still match its source. Islands are compared position by position, so the same
// islands in another order are different.
bool ScsSameIslands(ScriptArrayOf<sk2dSpriteColliderIsland*>* a, ScriptArrayOf<sk2dSpriteColliderIsland*>* b)
{
    // Equal lengths are settled first, which keeps index i within b as well as a. With two null
    // arrays both lengths are 0 and the loop never touches either pointer.
    if (Sk2d::LengthOrZero(a) != Sk2d::LengthOrZero(b))
        return false;
    for (int32_t i = 0; i < Sk2d::LengthOrZero(a); ++i)
        if (!Sk2d::Required((*a)[i])->CompareTo((*b)[i]))
            return false;
    return true;
}
}

// ---- islands and collider data ----

sk2dSpriteColliderIsland::sk2dSpriteColliderIsland() : connected(true), points(nullptr) {}

bool sk2dSpriteColliderIsland::IsValid()
{
    // A closed outline needs three points to enclose an area, an open one needs two to make a
    // line. Two points are therefore enough when connected is false and too few when it is true;
    // null points count as 0.
    return Sk2d::LengthOrZero(points) >= (connected ? 3 : 2);
}

void sk2dSpriteColliderIsland::CopyFrom(sk2dSpriteColliderIsland* src)
{
    connected = Sk2d::Required(src)->connected;
    const int32_t n = Sk2d::Length(src->points);
    // A new array is made even when the old one has the right length, because the old one may
    // still be held elsewhere and its contents should not change.
    points = Sk2d::NewArray<SE::Vector2>(n);
    for (int32_t i = 0; i < n; ++i)
        (*points)[i] = (*src->points)[i];
}

// Two islands match when they are both open or both closed and have the same points in the same
// order. The same outline started from another corner, such as B C A in place of A B C, counts as
// different.
bool sk2dSpriteColliderIsland::CompareTo(sk2dSpriteColliderIsland* src)
{
    if (connected != Sk2d::Required(src)->connected || Sk2d::Length(points) != Sk2d::Length(src->points))
        return false;
    for (int32_t i = 0; i < points->GetLength(); ++i)
        if (!ScsSameVector2((*points)[i], (*src->points)[i]))
            return false;
    return true;
}

// Starts as an unnamed box of zero size at the origin, so a new record covers no area until its
// size is set.
sk2dColliderData::sk2dColliderData()
    : name(Sk2d::Text("")), type(Type::Box), origin(0.0f, 0.0f), size(0.0f, 0.0f), angle(0.0f)
{
}

// A flat copy is enough, as the record holds no arrays or nested objects of its own that would
// have to be cloned.
void sk2dColliderData::CopyFrom(sk2dColliderData* src)
{
    Sk2d::Required(src);
    name = src->name;
    type = src->type;
    origin = src->origin;
    size = src->size;
    angle = src->angle;
}

bool sk2dColliderData::CompareTo(sk2dColliderData* src)
{
    Sk2d::Required(src);
    return Sk2d::TextEquals(name, src->name) && type == src->type && ScsSameVector2(origin, src->origin) &&
           ScsSameVector2(size, src->size) && angle == src->angle;
}

// ---- the source definition of one sprite ----

sk2dSpriteCollectionDefinition::sk2dSpriteCollectionDefinition()
    : name(Sk2d::Text("")), disableTrimming(false), additive(false), scale(1.0f, 1.0f, 1.0f), materialId(0),
      anchor(Anchor::MiddleCenter), anchorX(0.0f), anchorY(0.0f), doubleSidedSprite(false),
      customSpriteGeometry(false), geometryIslands(Sk2d::NewArray<sk2dSpriteColliderIsland*>(0)), dice(false),
      diceUnitX(64), diceDareV(64), diceFilter(DiceFilter::Complete), pad(Pad::Default), extraPadding(0),
      source(Source::Sprite), fromSpriteSheet(false), hasSpriteSheetId(false), spriteSheetId(0), spriteSheetX(0),
      spriteSheetY(0), extractRegion(false), regionX(0), regionY(0), regionW(0), regionH(0), regionId(0),
      colliderType(ColliderType::UserDefined), colliderData(ScriptNew<List<sk2dColliderData*>>()),
      boxColliderMin(0.0f, 0.0f), boxColliderMax(0.0f, 0.0f), polyColliderIslands(nullptr),
      polyColliderCap(PolygonColliderCap::FrontAndBack), colliderConvex(false), colliderSmoothSphereCollisions(false),
      colliderColor(ColliderColor::Default), attachPoints(ScriptNew<List<AttachPoint*>>())
{
}

// Makes this definition independent of src while both go on using the same engine objects. The
// thumbnailTexture is not copied, so the target keeps the one it had. The source must be a
// different object: the collider and attach point lists are replaced before the source lists are
// walked, so copying a definition onto itself would empty them.
void sk2dSpriteCollectionDefinition::CopyFrom(sk2dSpriteCollectionDefinition* src)
{
    Sk2d::Required(src);
    name = src->name;
    disableTrimming = src->disableTrimming;
    additive = src->additive;
    scale = src->scale;
    // Copies the reference, not the image, so both definitions draw on the same texture. The same
    // holds for overrideMesh below.
    texture = src->texture;
    materialId = src->materialId;
    anchor = src->anchor;
    anchorX = src->anchorX;
    anchorY = src->anchorY;
    overrideMesh = src->overrideMesh;
    doubleSidedSprite = src->doubleSidedSprite;
    customSpriteGeometry = src->customSpriteGeometry;
    // Goes through the helper because a plain pointer assignment would let an edit to the copy's
    // outline change the source too.
    geometryIslands = ScsCopyIslands(src->geometryIslands);
    dice = src->dice;
    diceUnitX = src->diceUnitX;
    diceDareV = src->diceDareV;
    diceFilter = src->diceFilter;
    pad = src->pad;
    extraPadding = src->extraPadding;
    source = src->source;
    fromSpriteSheet = src->fromSpriteSheet;
    hasSpriteSheetId = src->hasSpriteSheetId;
    spriteSheetId = src->spriteSheetId;
    spriteSheetX = src->spriteSheetX;
    spriteSheetY = src->spriteSheetY;
    extractRegion = src->extractRegion;
    regionX = src->regionX;
    regionY = src->regionY;
    regionW = src->regionW;
    regionH = src->regionH;
    regionId = src->regionId;
    colliderType = src->colliderType;
    boxColliderMin = src->boxColliderMin;
    boxColliderMax = src->boxColliderMax;
    polyColliderCap = src->polyColliderCap;
    colliderConvex = src->colliderConvex;
    colliderSmoothSphereCollisions = src->colliderSmoothSphereCollisions;
    colliderColor = src->colliderColor;
    // A new list is made rather than clearing the old one, which drops earlier records and leaves
    // any other holder of the old list undisturbed.
    colliderData = ScriptNew<List<sk2dColliderData*>>();
    // The null test is part of the loop condition, so a source without a list gives an empty list
    // here and not a null one.
    for (int32_t i = 0; src->colliderData != nullptr && i < src->colliderData->Count(); ++i)
    {
        auto* copy = ScriptNew<sk2dColliderData>();
        copy->CopyFrom((*src->colliderData)[i]);
        colliderData->Add(copy);
    }
    // Rebuilt in the same way as colliderData: null becomes an empty list, and each point is
    // cloned in its original order, which CompareTo relies on.
    attachPoints = ScriptNew<List<AttachPoint*>>();
    for (int32_t i = 0; src->attachPoints != nullptr && i < src->attachPoints->Count(); ++i)
        attachPoints->Add(ScsCopyPoint((*src->attachPoints)[i]));
    // Null, the constructor's starting value, becomes an empty array here. CompareTo treats the
    // two alike, so the copy still matches.
    polyColliderIslands = ScsCopyIslands(src->polyColliderIslands);
}

// Tells whether two definitions hold the same settings. It returns at the first difference, with
// the single fields and island arrays first and the two lists after them. The thumbnailTexture is
// left out, so a changed thumbnail does not make a definition count as changed.
bool sk2dSpriteCollectionDefinition::CompareTo(sk2dSpriteCollectionDefinition* src)
{
    Sk2d::Required(src);
    // Each test asks for a difference, so one true term is enough to fail. The references texture
    // and overrideMesh are compared as references: two textures with the same pixels still differ.
    if (!Sk2d::TextEquals(name, src->name) || disableTrimming != src->disableTrimming || additive != src->additive ||
        !ScsSameVector3(scale, src->scale) || !(texture == src->texture) || materialId != src->materialId ||
        anchor != src->anchor || anchorX != src->anchorX || anchorY != src->anchorY ||
        !(overrideMesh == src->overrideMesh) || doubleSidedSprite != src->doubleSidedSprite ||
        customSpriteGeometry != src->customSpriteGeometry || !ScsSameIslands(geometryIslands, src->geometryIslands) ||
        dice != src->dice || diceUnitX != src->diceUnitX || diceDareV != src->diceDareV ||
        diceFilter != src->diceFilter || pad != src->pad || extraPadding != src->extraPadding ||
        source != src->source || fromSpriteSheet != src->fromSpriteSheet || hasSpriteSheetId != src->hasSpriteSheetId ||
        spriteSheetId != src->spriteSheetId || spriteSheetX != src->spriteSheetX || spriteSheetY != src->spriteSheetY ||
        extractRegion != src->extractRegion || regionX != src->regionX || regionY != src->regionY ||
        regionW != src->regionW || regionH != src->regionH || regionId != src->regionId ||
        colliderType != src->colliderType || !ScsSameVector2(boxColliderMin, src->boxColliderMin) ||
        !ScsSameVector2(boxColliderMax, src->boxColliderMax) ||
        !ScsSameIslands(polyColliderIslands, src->polyColliderIslands) || polyColliderCap != src->polyColliderCap ||
        colliderConvex != src->colliderConvex || colliderSmoothSphereCollisions != src->colliderSmoothSphereCollisions ||
        colliderColor != src->colliderColor)
        return false;
    // A missing list counts as 0 entries, which makes null equal to empty, in line with what
    // CopyFrom produces. If both counts are 0, the loop below does not run and neither list is
    // touched.
    const int32_t dataCount = colliderData != nullptr ? colliderData->Count() : 0;
    if (dataCount != (src->colliderData != nullptr ? src->colliderData->Count() : 0))
        return false;
    for (int32_t i = 0; i < dataCount; ++i)
        if (!Sk2d::Required((*colliderData)[i])->CompareTo((*src->colliderData)[i]))
            return false;
    const int32_t pointCount = attachPoints != nullptr ? attachPoints->Count() : 0;
    if (pointCount != (src->attachPoints != nullptr ? src->attachPoints->Count() : 0))
        return false;
    // Points are matched by index, so swapping two attach points makes the definitions unequal
    // even though the set is the same.
    for (int32_t i = 0; i < pointCount; ++i)
        if (!ScsSamePoint((*attachPoints)[i], (*src->attachPoints)[i]))
            return false;
    return true;
}

void sk2dSpriteCollectionDefinition::Clear()
{
    // Copying from a newly made definition keeps the defaults in one place, the constructor, so a
    // new field is reset here as soon as CopyFrom knows it. Since CopyFrom skips thumbnailTexture,
    // that one outlives a Clear.
    CopyFrom(ScriptNew<sk2dSpriteCollectionDefinition>());
}

// These starting values agree with those the constructor of sk2dSpriteCollectionDefinition gives
// the same five fields, so both should be changed together.
sk2dSpriteCollectionDefault::sk2dSpriteCollectionDefault()
    : additive(false), scale(1.0f, 1.0f, 1.0f), anchor(Def::Anchor::MiddleCenter), pad(Def::Pad::Default),
      colliderType(Def::ColliderType::UserDefined)
{
}

// ---- sprite sheets, fonts, platforms, attach point test sprites ----

sk2dSpriteSheetSource::sk2dSpriteSheetSource()
    : tilesX(0), tilesY(0), numTiles(0), anchor(Anchor::MiddleCenter), pad(Def::Pad::Default), scale(1.0f, 1.0f, 1.0f),
      additive(false), active(false), tileWidth(0), tileHeight(0), tileMarginX(0), tileMarginY(0), tileSpacingX(0),
      tileSpacingY(0), splitMethod(SplitMethod::UniformDivision), version(0), colliderType(Def::ColliderType::UserDefined)
{
}

// The additive flag is left out of both the copy and the comparison.
void sk2dSpriteSheetSource::CopyFrom(sk2dSpriteSheetSource* src)
{
    Sk2d::Required(src);
    // The sheets share the texture itself. The remaining fields are plain values, so nothing in
    // this method needs cloning.
    texture = src->texture;
    tilesX = src->tilesX;
    tilesY = src->tilesY;
    numTiles = src->numTiles;
    anchor = src->anchor;
    pad = src->pad;
    scale = src->scale;
    active = src->active;
    tileWidth = src->tileWidth;
    tileHeight = src->tileHeight;
    tileMarginX = src->tileMarginX;
    tileMarginY = src->tileMarginY;
    tileSpacingX = src->tileSpacingX;
    tileSpacingY = src->tileSpacingY;
    splitMethod = src->splitMethod;
    version = src->version;
    colliderType = src->colliderType;
}

// Covers the same fields as CopyFrom. Two sheets that differ just in additive therefore compare
// equal, and code that has to notice that flag must check it separately.
bool sk2dSpriteSheetSource::CompareTo(sk2dSpriteSheetSource* src)
{
    Sk2d::Required(src);
    return texture == src->texture && tilesX == src->tilesX && tilesY == src->tilesY && numTiles == src->numTiles &&
           anchor == src->anchor && pad == src->pad && ScsSameVector3(scale, src->scale) && active == src->active &&
           tileWidth == src->tileWidth && tileHeight == src->tileHeight && tileMarginX == src->tileMarginX &&
           tileMarginY == src->tileMarginY && tileSpacingX == src->tileSpacingX && tileSpacingY == src->tileSpacingY &&
           splitMethod == src->splitMethod && version == src->version && colliderType == src->colliderType;
}

ScriptString* sk2dSpriteSheetSource::get_Name()
{
    // The name is read from the texture each time and not stored, so it follows a renamed texture.
    // Without one, a fixed label is returned, so several unfilled sheets share the same name.
    return texture ? texture->get_name() : Sk2d::Text("New Sprite Sheet");
}

// A new font entry is inactive and has no assets, so get_Name reports it as empty and get_InUse as
// false until it is filled in.
sk2dSpriteCollectionFont::sk2dSpriteCollectionFont()
    : active(false), dupeCaps(false), flipTextureY(false), charPadX(0), materialId(0), useGradient(false),
      gradientCount(1)
{
}

// The font, texture, data and editor data are shared with the source after the copy. Changing one
// of those assets through either entry is seen by both.
void sk2dSpriteCollectionFont::CopyFrom(sk2dSpriteCollectionFont* src)
{
    Sk2d::Required(src);
    active = src->active;
    bmFont = src->bmFont;
    texture = src->texture;
    dupeCaps = src->dupeCaps;
    flipTextureY = src->flipTextureY;
    charPadX = src->charPadX;
    data = src->data;
    editorData = src->editorData;
    materialId = src->materialId;
    useGradient = src->useGradient;
    gradientTexture = src->gradientTexture;
    gradientCount = src->gradientCount;
}

// Builds a label from what is filled in: no font or no texture gives "Empty", and a font called
// Body without data gives "Body (Inactive)".
ScriptString* sk2dSpriteCollectionFont::get_Name()
{
    if (!bmFont || !texture)
        return Sk2d::Text("Empty");
    std::string name = Sk2d::UTF8(bmFont->get_name());
    // The suffix depends on data and not on the active flag, so an entry switched off by the flag
    // but still holding its data is shown without it.
    if (!data)
        name += " (Inactive)";
    return Sk2d::Text(name);
}

// Needs the flag and all four references together. This is stricter than the label: an entry
// lacking just editorData gets a plain name and is still not in use.
bool sk2dSpriteCollectionFont::get_InUse()
{
    return active && bmFont && texture && data && editorData;
}

sk2dSpriteCollectionPlatform::sk2dSpriteCollectionPlatform() : name(Sk2d::Text("")) {}

// Both halves are needed: a name without a collection, or a collection without a name, is not a
// usable platform entry. A newly built entry starts with neither.
bool sk2dSpriteCollectionPlatform::get_Valid()
{
    return !Sk2d::IsNullOrEmpty(name) && static_cast<bool>(spriteCollection);
}

// The target ends up pointing at the same collection as the source; the collection itself is not
// duplicated.
void sk2dSpriteCollectionPlatform::CopyFrom(sk2dSpriteCollectionPlatform* src)
{
    Sk2d::Required(src);
    name = src->name;
    spriteCollection = src->spriteCollection;
}

// The id starts at -1 because 0 is a real array position, so a new entry does not quietly select
// the first sprite.
AttachPointTestSprite::AttachPointTestSprite() : attachPointName(Sk2d::Text("")), spriteId(-1) {}

void AttachPointTestSprite::CopyFrom(AttachPointTestSprite* src)
{
    Sk2d::Required(src);
    attachPointName = src->attachPointName;
    spriteCollection = src->spriteCollection;
    spriteId = src->spriteId;
}

// The id has meaning only within its collection, so both are compared: sprite 3 of one collection
// is not sprite 3 of another.
bool AttachPointTestSprite::CompareTo(AttachPointTestSprite* src)
{
    Sk2d::Required(src);
    return Sk2d::TextEquals(attachPointName, src->attachPointName) && spriteCollection == src->spriteCollection &&
           spriteId == src->spriteId;
}

// ---- the collection source ----

sk2dSpriteCollection::sk2dSpriteCollection()
    : textures(nullptr), textureRefs(nullptr), spriteSheets(nullptr), fonts(nullptr),
      defaults(ScriptNew<sk2dSpriteCollectionDefault>()), platforms(ScriptNew<List<sk2dSpriteCollectionPlatform*>>()),
      managedSpriteCollection(false), loadable(false), atlasFormat(AtlasFormat::DarevTexture), maxTextureSize(2048),
      forceTextureSize(false), forcedTextureWidth(2048), forcedTextureHeight(2048),
      textureCompression(TextureCompression::Uncompressed), atlasWidth(0), atlasHeight(0), forceSquareAtlas(false),
      atlasWastage(0.0f), allowMultipleAtlases(false), removeDuplicates(true), textureParams(nullptr),
      premultipliedAlpha(false), altMaterials(nullptr), atlasMaterials(nullptr), atlasTextures(nullptr),
      atlasTextureFiles(Sk2d::NewArray<SE::TextAsset*>(0)), useSk2dCamera(false), targetHeight(640),
      targetOrthoSize(10.0f), sizeDef(sk2dSpriteCollectionSize::PixelsPerMeter(100.0f)), globalScale(1.0f),
      globalTextureRescale(1.0f), attachPointTestSprites(ScriptNew<List<AttachPointTestSprite*>>()),
      vaderPerfectPointSampled(false), filterMode(SE::FilterMode::Bilinear), wrapMode(1),
      userDefinedTextureSettings(false), mipmapEnabled(false), anisoLevel(1), physicsEngine(PhysicsEngine::Physics3D),
      physicsDepth(0.1f), disableTrimming(false), disableRotation(false),
      normalGenerationMode(NormalGenerationMode::None), padAmount(-1), autoUpdate(true), editorDisplayScale(1.0f),
      version(0), assetName(Sk2d::Text(""))
{
}

// Brings a stored collection to the current layout by running, oldest first, each step its version
// still needs. The steps are separate ifs and not alternatives: version 0 goes through all three
// tests, version 1 or 2 through the last two, and version 3 just through the size conversion. A
// newly built collection also starts at version 0, so set its version first if its own size and
// filter settings are to be kept.
void sk2dSpriteCollection::Upgrade()
{
    // Makes repeated calls harmless: once the number has been set at the end, later calls leave at
    // once and do not overwrite settings edited since.
    if (version == CURRENT_VERSION)
        return;
    // Logged before any change, while version still holds the old number; moved to the end, it
    // would print the new one.
    Sk2d::Log("SpriteCollection '" + Sk2d::UTF8(get_name()) + "' - Upgraded from version " + std::to_string(version));
    if (version == 0)
    {
        // The old format had one yes-or-no setting for sampling. True becomes Point and false
        // becomes Bilinear, after which filterMode is the field to read.
        filterMode = vaderPerfectPointSampled ? SE::FilterMode::Point : SE::FilterMode::Bilinear;
        userDefinedTextureSettings = true;
    }
    // Textures used to sit in a separate array beside textureParams. They are paired by index, so
    // the move is made just when both arrays exist and have equal length; otherwise textureRefs is
    // left as it was.
    if (version <= 2 && textureRefs != nullptr && textureParams != nullptr &&
        textureRefs->GetLength() == textureParams->GetLength())
    {
        // Entry i of the old array belongs to entry i of the new one. With three textures and
        // three definitions, texture 2 goes to the last definition.
        for (int32_t i = 0; i < textureParams->GetLength(); ++i)
            Sk2d::Required((*textureParams)[i])->texture = (*textureRefs)[i];
        // Dropped once its contents have moved, so that each definition's own texture field is the
        // single place to look. Clearing it before the loop would lose the references.
        textureRefs = nullptr;
    }
    // Turns the old camera flag, orthographic size and target height into sizeDef, replacing what
    // it held. The height is stored as an integer, so 640 is passed as 640.0.
    if (version <= 3)
        sizeDef->CopyFromLegacy(useSk2dCamera, targetOrthoSize, static_cast<float>(targetHeight));
    // Set last because every step above tests the old number. Setting it earlier would make those
    // tests see the new version and skip work.
    version = CURRENT_VERSION;
}

// ---- registration ----

SCRIPT_ENUM_MEMBERS(sk2dColliderData::Type)
{
    SCRIPT_ENUM_MEMBER(Box);
    SCRIPT_ENUM_MEMBER(Circle);
}

// Registers the type for storage inside other records. The same pattern is used for each record
// below: the fields first, then the methods scripts may call.
SCRIPT_MEMBERS(sk2dSpriteColliderIsland)
{
    builder.Serializable();
    SCRIPT_FIELD(connected);
    SCRIPT_FIELD(points);
    SCRIPT_METHOD(IsValid);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CompareTo);
}

SCRIPT_MEMBERS(sk2dColliderData)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(origin);
    SCRIPT_FIELD(size);
    SCRIPT_FIELD(angle);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CompareTo);
}

SCRIPT_MEMBERS(sk2dSpriteCollectionDefinition)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(disableTrimming);
    SCRIPT_FIELD(additive);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(texture);
    // The one field of this type kept out of storage, which fits its absence from CopyFrom and
    // CompareTo. It has to be supplied again after loading.
    SCRIPT_FIELD(thumbnailTexture).NotSerialized();
    SCRIPT_FIELD(materialId);
    SCRIPT_FIELD(anchor);
    SCRIPT_FIELD(anchorX);
    SCRIPT_FIELD(anchorY);
    SCRIPT_FIELD(overrideMesh);
    SCRIPT_FIELD(doubleSidedSprite);
    SCRIPT_FIELD(customSpriteGeometry);
    SCRIPT_FIELD(geometryIslands);
    SCRIPT_FIELD(dice);
    SCRIPT_FIELD(diceUnitX);
    SCRIPT_FIELD(diceDareV);
    SCRIPT_FIELD(diceFilter);
    SCRIPT_FIELD(pad);
    SCRIPT_FIELD(extraPadding);
    SCRIPT_FIELD(source);
    SCRIPT_FIELD(fromSpriteSheet);
    SCRIPT_FIELD(hasSpriteSheetId);
    SCRIPT_FIELD(spriteSheetId);
    SCRIPT_FIELD(spriteSheetX);
    SCRIPT_FIELD(spriteSheetY);
    SCRIPT_FIELD(extractRegion);
    SCRIPT_FIELD(regionX);
    SCRIPT_FIELD(regionY);
    SCRIPT_FIELD(regionW);
    SCRIPT_FIELD(regionH);
    SCRIPT_FIELD(regionId);
    SCRIPT_FIELD(colliderType);
    SCRIPT_FIELD(colliderData);
    SCRIPT_FIELD(boxColliderMin);
    SCRIPT_FIELD(boxColliderMax);
    SCRIPT_FIELD(polyColliderIslands);
    SCRIPT_FIELD(polyColliderCap);
    SCRIPT_FIELD(colliderConvex);
    SCRIPT_FIELD(colliderSmoothSphereCollisions);
    SCRIPT_FIELD(colliderColor);
    SCRIPT_FIELD(attachPoints);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CompareTo);
    SCRIPT_METHOD(Clear);
}

SCRIPT_MEMBERS(sk2dSpriteCollectionDefault)
{
    builder.Serializable();
    SCRIPT_FIELD(additive);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(anchor);
    SCRIPT_FIELD(pad);
    SCRIPT_FIELD(colliderType);
}

SCRIPT_MEMBERS(sk2dSpriteSheetSource)
{
    builder.Serializable();
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(tilesX);
    SCRIPT_FIELD(tilesY);
    SCRIPT_FIELD(numTiles);
    SCRIPT_FIELD(anchor);
    SCRIPT_FIELD(pad);
    SCRIPT_FIELD(scale);
    // Stored like the others even though CopyFrom and CompareTo ignore it, so the value survives
    // saving but is not carried to a copied sheet.
    SCRIPT_FIELD(additive);
    SCRIPT_FIELD(active);
    SCRIPT_FIELD(tileWidth);
    SCRIPT_FIELD(tileHeight);
    SCRIPT_FIELD(tileMarginX);
    SCRIPT_FIELD(tileMarginY);
    SCRIPT_FIELD(tileSpacingX);
    SCRIPT_FIELD(tileSpacingY);
    SCRIPT_FIELD(splitMethod);
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(colliderType);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CompareTo);
    SCRIPT_METHOD(get_Name);
}

SCRIPT_MEMBERS(sk2dSpriteCollectionFont)
{
    builder.Serializable();
    SCRIPT_FIELD(active);
    SCRIPT_FIELD(bmFont);
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(dupeCaps);
    SCRIPT_FIELD(flipTextureY);
    SCRIPT_FIELD(charPadX);
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(editorData);
    SCRIPT_FIELD(materialId);
    SCRIPT_FIELD(useGradient);
    SCRIPT_FIELD(gradientTexture);
    // The last stored field of a font entry. No comparison is registered for this type, so scripts
    // have to compare font entries field by field.
    SCRIPT_FIELD(gradientCount);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(get_InUse);
}

SCRIPT_MEMBERS(sk2dSpriteCollectionPlatform)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(spriteCollection);
    SCRIPT_METHOD(get_Valid);
    SCRIPT_METHOD(CopyFrom);
}

SCRIPT_MEMBERS(AttachPointTestSprite)
{
    builder.Serializable();
    SCRIPT_FIELD(attachPointName);
    SCRIPT_FIELD(spriteCollection);
    SCRIPT_FIELD(spriteId);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CompareTo);
}

// Unlike the records above, this type is not marked Serializable here. Several of its fields are
// registered as private and carry an attribute that keeps them in storage.
SCRIPT_MEMBERS(sk2dSpriteCollection)
{
    SCRIPT_FIELD(textures).Private().Attribute<SE::SerializeField>();
    // Has to remain registered although Upgrade empties it: older collections keep their textures
    // here, and without this line they would not be loaded for the move into textureParams.
    SCRIPT_FIELD(textureRefs).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(spriteSheets);
    SCRIPT_FIELD(fonts);
    SCRIPT_FIELD(defaults);
    SCRIPT_FIELD(platforms);
    SCRIPT_FIELD(managedSpriteCollection);
    SCRIPT_FIELD(loadable);
    SCRIPT_FIELD(atlasFormat);
    SCRIPT_FIELD(maxTextureSize);
    SCRIPT_FIELD(forceTextureSize);
    SCRIPT_FIELD(forcedTextureWidth);
    SCRIPT_FIELD(forcedTextureHeight);
    SCRIPT_FIELD(textureCompression);
    SCRIPT_FIELD(atlasWidth);
    SCRIPT_FIELD(atlasHeight);
    SCRIPT_FIELD(forceSquareAtlas);
    SCRIPT_FIELD(atlasWastage);
    SCRIPT_FIELD(allowMultipleAtlases);
    SCRIPT_FIELD(removeDuplicates);
    SCRIPT_FIELD(textureParams);
    SCRIPT_FIELD(spriteCollection);
    SCRIPT_FIELD(premultipliedAlpha);
    SCRIPT_FIELD(altMaterials);
    SCRIPT_FIELD(atlasMaterials);
    SCRIPT_FIELD(atlasTextures);
    SCRIPT_FIELD(atlasTextureFiles);
    // This and the next two fields are the old size settings. They stay stored so that Upgrade can
    // read them from collections up to version 3; after that, sizeDef holds the size.
    SCRIPT_FIELD(useSk2dCamera).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(targetHeight).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(targetOrthoSize).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(sizeDef);
    SCRIPT_FIELD(globalScale);
    SCRIPT_FIELD(globalTextureRescale);
    SCRIPT_FIELD(attachPointTestSprites);
    // Read by Upgrade for version 0 alone, to choose filterMode. Removing it would make such
    // collections lose their choice of point sampling.
    SCRIPT_FIELD(vaderPerfectPointSampled).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(filterMode);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_FIELD(userDefinedTextureSettings);
    SCRIPT_FIELD(mipmapEnabled);
    SCRIPT_FIELD(anisoLevel);
    SCRIPT_FIELD(physicsEngine);
    SCRIPT_FIELD(physicsDepth);
    SCRIPT_FIELD(disableTrimming);
    SCRIPT_FIELD(disableRotation);
    SCRIPT_FIELD(normalGenerationMode);
    SCRIPT_FIELD(padAmount);
    SCRIPT_FIELD(autoUpdate);
    SCRIPT_FIELD(editorDisplayScale);
    // Must be stored together with the data it describes. If it were not, a loaded collection
    // would start again at 0 and Upgrade would overwrite its filter and size settings.
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(assetName);
    SCRIPT_METHOD(get_HasPlatformData);
    SCRIPT_METHOD(Upgrade);
}
