/*
 * Turns stored sprite collection data into materials and textures ready for use, and finds the
 * settings object and platform variants behind it. Most lookups go through the collection's
 * get_inst, which picks either the collection itself or the variant for the current platform,
 * remembers it, runs Init on it and returns it. Init treats a non-null materialInsts as proof that
 * its work is done, and ResetPlatformData clears that mark together with the remembered variant,
 * so the next get_inst resolves again. Teardown depends on who owns the materials, and the blocks
 * at the end register types and members with the script side.
 */
#include "Kits/Sk2d/SpriteCollectionData.h"

#include "Kits/Sk2d/Sk2dUtil.h"
#include "ScriptEngine/Resources.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Length;

// Like the other constructors here, this fills strings and arrays with real objects instead of
// null, so a newly made object can be read without null checks.
AttachPoint::AttachPoint() : name(Sk2d::Text("")), position(0.0f, 0.0f, 0.0f), angle(0.0f) {}

sk2dCollider2DData::sk2dCollider2DData() : points(Sk2d::NewArray<SE::Vector2>(0)) {}

sk2dSpriteColliderDefinition::sk2dSpriteColliderDefinition(sk2dSpriteColliderType colliderType,
                                                           SE::Vector3 colliderOrigin, float colliderAngle)
    : type(colliderType), origin(colliderOrigin), angle(colliderAngle), name(Sk2d::Text("")),
      vectors(Sk2d::NewArray<SE::Vector3>(0)), floats(Sk2d::NewArray<float>(0))
{
}

// The radius has no field of its own: a circle keeps it as the first entry of floats. Other
// collider types give 0 without touching the array.
float sk2dSpriteColliderDefinition::get_Radius()
{
    return type == sk2dSpriteColliderType::Circle ? At(floats, 0) : 0.0f;
}

// A box keeps its size as the first entry of vectors; other types give the zero vector, so check
// type before taking zero as a real size.
SE::Vector3 sk2dSpriteColliderDefinition::get_Size()
{
    return type == sk2dSpriteColliderType::Box ? At(vectors, 0) : SE::Vector3::get_zero();
}

// The two bounds arrays get two slots each because GetBounds and GetUntrimmedBounds read entries 0
// and 1. The index array gets six, filled below for a plain quad.
sk2dSpriteDefinition::sk2dSpriteDefinition()
    : name(Sk2d::Text("")), boundsData(Sk2d::NewArray<SE::Vector3>(2)), untrimmedBoundsData(Sk2d::NewArray<SE::Vector3>(2)),
      texelSize(0.0f, 0.0f), positions(Sk2d::NewArray<SE::Vector3>(0)), normals(Sk2d::NewArray<SE::Vector3>(0)),
      tangents(Sk2d::NewArray<SE::Vector4>(0)), uvs(Sk2d::NewArray<SE::Vector2>(0)), indices(Sk2d::NewArray<int32_t>(6)),
      materialId(0), sourceTextureGUID(Sk2d::Text("")), extractRegion(false), regionX(0), regionY(0), regionW(0),
      regionH(0), flipped(FlipMode::None), complexGeometry(false), physicsEngine(PhysicsEngine::Physics3D),
      colliderType(ColliderType::Unset), customColliders(Sk2d::NewArray<sk2dSpriteColliderDefinition*>(0)),
      colliderVertices(Sk2d::NewArray<SE::Vector3>(0)), colliderIndicesFwd(Sk2d::NewArray<int32_t>(0)),
      colliderIndicesBack(Sk2d::NewArray<int32_t>(0)), colliderConvex(false), colliderSmoothSphereCollisions(false),
      polygonCollider2D(Sk2d::NewArray<sk2dCollider2DData*>(0)), edgeCollider2D(Sk2d::NewArray<sk2dCollider2DData*>(0)),
      attachPoints(Sk2d::NewArray<AttachPoint*>(0))
{
    // Two triangles, 0-3-1 and 2-3-0, over four corners. They share the edge between 0 and 3 and
    // run along it in opposite directions, which makes both face the same way; reordering only one
    // of them would flip it.
    const int32_t quad[] = {0, 3, 1, 2, 3, 0};
    for (int32_t i = 0; i < 6; ++i)
        (*indices)[i] = quad[i];
}

SE::Bounds sk2dSpriteDefinition::GetBounds()
{
    // Entry 0 is the centre and entry 1 the full size, not a minimum and a maximum corner.
    return SE::Bounds(At(boundsData, 0), At(boundsData, 1));
}

SE::Bounds sk2dSpriteDefinition::GetUntrimmedBounds()
{
    return SE::Bounds(At(untrimmedBoundsData, 0), At(untrimmedBoundsData, 1));
}

// A null name is replaced, so name holds a string object after construction.
sk2dAssetPlatform::sk2dAssetPlatform(ScriptString* platformName, float platformScale)
    : name(platformName != nullptr ? platformName : Sk2d::Text("")), scale(platformScale)
{
}

sk2dResourceTocEntry::sk2dResourceTocEntry()
    : resourceGUID(Sk2d::Text("")), assetName(Sk2d::Text("")), assetGUID(Sk2d::Text(""))
{
}

sk2dSystem::sk2dSystem() : allResourceEntries(Sk2d::NewArray<sk2dResourceTocEntry*>(0))
{
    // The platform list comes from code, not from the asset: assetPlatforms is registered as not
    // serialized, so a new platform has to be added here. Each scale matches its name, for example
    // "2x" with 2.0.
    assetPlatforms = Sk2d::NewArray<sk2dAssetPlatform*>(3);
    (*assetPlatforms)[0] = ScriptNew<sk2dAssetPlatform>(Sk2d::Text("1x"), 1.0f);
    (*assetPlatforms)[1] = ScriptNew<sk2dAssetPlatform>(Sk2d::Text("2x"), 2.0f);
    (*assetPlatforms)[2] = ScriptNew<sk2dAssetPlatform>(Sk2d::Text("4x"), 4.0f);
}

// Tries the remembered instance, then the asset in Resources, then a newly created object, so a
// project without the asset still gets settings with the defaults from the constructor.
sk2dSystem* sk2dSystem::get_inst()
{
    // The engine's own test is used instead of a null check because it is also false for an object
    // that has been destroyed, and such an instance must be replaced.
    if (!SE::Object::op_Implicit(s_Instance))
    {
        s_Instance = SE::Resources::Load<sk2dSystem>(Sk2d::Text(kAssetName));
        if (!SE::Object::op_Implicit(s_Instance))
            s_Instance = SE::ScriptableObject::CreateInstance<sk2dSystem>();
        // Keeps the instance alive across scene changes, since the static pointer outlasts any
        // scene.
        SE::Object::DontDestroyOnLoad(s_Instance);
    }
    return s_Instance;
}

// For callers that can do without settings: it may load the asset but does not make a new object
// when there is none.
sk2dSystem* sk2dSystem::get_inst_NoCreate()
{
    if (!SE::Object::op_Implicit(s_Instance))
        s_Instance = SE::Resources::Load<sk2dSystem>(Sk2d::Text(kAssetName));
    // The static may still point to a destroyed object, so the result is tested again and turned
    // into a true null that callers can compare with nullptr.
    return SE::Object::op_Implicit(s_Instance) ? s_Instance : nullptr;
}

ScriptString* sk2dSystem::get_CurrentPlatform()
{
    // Filled on first use, and again after a null was stored, so callers receive a string object.
    if (s_CurrentPlatform == nullptr)
        s_CurrentPlatform = Sk2d::Text("");
    return s_CurrentPlatform;
}

// Affects only collections resolved afterwards. One that already holds platformSpecificData keeps
// its variant until ResetPlatformData is called on it.
void sk2dSystem::set_CurrentPlatform(ScriptString* value)
{
    if (!Sk2d::TextEquals(value, get_CurrentPlatform()))
        s_CurrentPlatform = value;
}

// Returns the first entry whose name matches, skipping null entries. Null means either that no
// settings asset could be found or that the platform is not listed.
sk2dAssetPlatform* sk2dSystem::GetAssetPlatform(ScriptString* platform)
{
    sk2dSystem* system = get_inst_NoCreate();
    if (system == nullptr || system->assetPlatforms == nullptr)
        return nullptr;
    for (sk2dAssetPlatform* entry : *system->assetPlatforms)
        if (entry != nullptr && Sk2d::TextEquals(entry->name, platform))
            return entry;
    return nullptr;
}

SE::Object* sk2dSystem::LoadResourceObjectByGUID(ScriptString* guid)
{
    // Called for its effect alone: the settings instance exists before the resource is loaded.
    get_inst();
    auto* resource =
        SE::Resources::Load<sk2dResource>(Sk2d::Text(std::string(kAssetResourcePrefix) + Sk2d::UTF8(guid)));
    if (!SE::Object::op_Implicit(resource))
        return nullptr;
    // The loaded asset is only a wrapper found by prefix plus GUID; the object the caller wants is
    // the one it refers to.
    return resource->objectReference.Get();
}

// materialInsts and spriteNameLookupDict must start as null, because Init and InitDictionary take
// any other value to mean that they have already run. An empty array or dictionary here would stop
// them from doing their work.
sk2dSpriteCollectionData::sk2dSpriteCollectionData()
    : version(0), materialIdsValid(false), needMaterialInstance(false), spriteDefinitions(Sk2d::NewArray<sk2dSpriteDefinition*>(0)),
      premultipliedAlpha(false), materials(Sk2d::NewArray<SE::Material*>(0)), textures(Sk2d::NewArray<SE::Texture*>(0)),
      pngTextures(Sk2d::NewArray<SE::TextAsset*>(0)), materialPngTextureId(Sk2d::NewArray<int32_t>(0)),
      textureFilterMode(SE::FilterMode::Bilinear), textureMipMaps(false), allowMultipleAtlases(false),
      spriteCollectionGUID(nullptr), spriteCollectionName(nullptr), assetName(Sk2d::Text("")), loadable(false),
      invOrthoSize(1.0f), halfTargetHeight(1.0f), buildKey(0), dataGuid(Sk2d::Text("")), managedSpriteCollection(false),
      hasPlatformData(false), spriteCollectionPlatforms(nullptr), spriteCollectionPlatformGUIDs(nullptr),
      materialInsts(nullptr), textureInsts(Sk2d::NewArray<SE::Texture2D*>(0)), spriteNameLookupDict(nullptr),
      transient(false)
{
}

// Resolves the collection to use. The choice is made once and kept in platformSpecificData, so
// later calls skip the search and the load.
sk2dSpriteCollectionData* sk2dSpriteCollectionData::get_inst()
{
    if (!platformSpecificData)
    {
        if (!hasPlatformData)
        {
            // Without platform variants the collection stands for itself, so callers can use the
            // result the same way in both cases.
            platformSpecificData = this;
        }
        else
        {
            ScriptString* current = sk2dSystem::get_CurrentPlatform();
            ScriptString* guid = nullptr;
            // The two platform arrays run in parallel. With platforms "1x", "2x", "4x" and "2x"
            // current, i stops at 1 and the GUID at index 1 is taken; the first match wins.
            if (spriteCollectionPlatforms != nullptr)
                for (int32_t i = 0; i < spriteCollectionPlatforms->GetLength(); ++i)
                    if (Sk2d::TextEquals((*spriteCollectionPlatforms)[i], current))
                    {
                        guid = At(spriteCollectionPlatformGUIDs, i);
                        break;
                    }
            // Covers both an unlisted platform and a listed one with no GUID: either way the first
            // entry serves as the default.
            if (Sk2d::IsNullOrEmpty(guid))
                guid = At(spriteCollectionPlatformGUIDs, 0);
            platformSpecificData = sk2dSystem::LoadResourceByGUID<sk2dSpriteCollectionData>(guid);
        }
    }
    // A platform collection that did not load leaves the reference unset: the read fails here
    // and the next one tries the load again.
    if (!platformSpecificData)
        ScriptRuntime::RaiseNullReference();
    // Runs on every call but returns at once after the first success. It is called on the resolved
    // object because a variant has its own materials to prepare.
    platformSpecificData->Init();
    return platformSpecificData.Get();
}

// Gives the index within the resolved collection's definitions, or defaultValue if the name is
// unknown. A null name is swapped for a string first because a .NET dictionary does not accept a
// null key.
int32_t sk2dSpriteCollectionData::GetSpriteIdByName(ScriptString* name, int32_t defaultValue)
{
    sk2dSpriteCollectionData* resolved = get_inst();
    resolved->InitDictionary();
    int32_t index = 0;
    if (resolved->spriteNameLookupDict->TryGetValue(name != nullptr ? name : Sk2d::Text(""), &index))
        return index;
    return defaultValue;
}

sk2dSpriteDefinition* sk2dSpriteCollectionData::GetSpriteDefinition(ScriptString* name)
{
    int32_t id = GetSpriteIdByName(name, -1);
    // Uses -1 as the mark for not found, which cannot clash with an index. The definition is read
    // from the same resolved collection that supplied the id.
    return id == -1 ? nullptr : At(get_inst()->spriteDefinitions, id);
}

bool sk2dSpriteCollectionData::IsValidSpriteId(int32_t id)
{
    // Out-of-range ids are answered with false before the array is read, so this can be called
    // with any number.
    if (id < 0 || id >= get_Count())
        return false;
    return Sk2d::Required(At(get_inst()->spriteDefinitions, id))->get_Valid();
}

// Goes through the definitions in index order, and gives null if none is valid.
sk2dSpriteDefinition* sk2dSpriteCollectionData::get_FirstValidDefinition()
{
    for (sk2dSpriteDefinition* definition : *Sk2d::Required(get_inst()->spriteDefinitions))
        if (Sk2d::Required(definition)->get_Valid())
            return definition;
    return nullptr;
}

int32_t sk2dSpriteCollectionData::get_FirstValidDefinitionIndex()
{
    sk2dSpriteCollectionData* resolved = get_inst();
    for (int32_t i = 0; i < Length(resolved->spriteDefinitions); ++i)
        if (Sk2d::Required((*resolved->spriteDefinitions)[i])->get_Valid())
            return i;
    // No valid definition; test for -1 before using the result as an index.
    return -1;
}

void sk2dSpriteCollectionData::InitMaterialIds()
{
    // The ids are written to the resolved collection, whose materialIdsValid flag makes later
    // calls return early.
    sk2dSpriteCollectionData* resolved = get_inst();
    if (resolved->materialIdsValid)
        return;
    // Keyed by instance id: engine-object identity, a material listed twice keeps its last index.
    auto* indexOf = ScriptNew<System::Collections::Generic::Dictionary<int32_t, int32_t>>();
    int32_t firstValid = -1;
    for (int32_t i = 0; i < Length(resolved->materials); ++i)
    {
        // Remembers the first live material as the fallback for definitions whose own material is
        // missing or not listed.
        if (firstValid == -1 && SE::Object::op_Implicit((*resolved->materials)[i]))
            firstValid = i;
        SE::Material* key = At(materials, i);
        indexOf->set_Item(SE::Object::op_Implicit(key) ? key->GetInstanceID() : 0, i);
    }
    // With no live material there is nothing to point at. materialIdsValid stays false, so a later
    // call tries again.
    if (firstValid == -1)
    {
        Sk2d::LogError("Init material ids failed.");
        return;
    }
    for (sk2dSpriteDefinition* definition : *Sk2d::Required(resolved->spriteDefinitions))
    {
        Sk2d::Required(definition);
        int32_t index = firstValid;
        // The other branch reads firstValid instead of index, because a failed TryGetValue in .NET
        // resets its output to 0, which may not be a valid material.
        if (definition->material && indexOf->TryGetValue(definition->material->GetInstanceID(), &index))
            definition->materialId = index;
        else
            definition->materialId = firstValid;
    }
    resolved->materialIdsValid = true;
}

// Builds the name lookup once, on first need. If two definitions share a name, the later index
// replaces the earlier one.
void sk2dSpriteCollectionData::InitDictionary()
{
    if (spriteNameLookupDict != nullptr)
        return;
    spriteNameLookupDict = ScriptNew<System::Collections::Generic::Dictionary<ScriptString*, int32_t>>();
    for (int32_t i = 0; i < Length(spriteDefinitions); ++i)
    {
        sk2dSpriteDefinition* definition = Sk2d::Required((*spriteDefinitions)[i]);
        spriteNameLookupDict->set_Item(definition->name != nullptr ? definition->name : Sk2d::Text(""), i);
    }
}

// Prepares the materials that sprites draw with, either by sharing the stored ones or by making
// copies. The result goes into the field only at the end, so an error on the way leaves
// materialInsts null and the next call starts again.
void sk2dSpriteCollectionData::Init()
{
    if (materialInsts != nullptr)
        return;
    if (spriteDefinitions == nullptr)
        spriteDefinitions = Sk2d::NewArray<sk2dSpriteDefinition*>(0);
    if (materials == nullptr)
        materials = Sk2d::NewArray<SE::Material*>(0);
    auto* instances = Sk2d::NewArray<SE::Material*>(materials->GetLength());
    // Here the new array only points at the stored materials. They are shared assets and not owned
    // by this object, which is why OnDestroy destroys materialInsts only when needMaterialInstance
    // is set.
    if (!needMaterialInstance)
    {
        for (int32_t i = 0; i < materials->GetLength(); ++i)
            (*instances)[i] = (*materials)[i];
        for (sk2dSpriteDefinition* definition : *spriteDefinitions)
            Sk2d::Required(definition)->materialInst = definition->material;
    }
    else
    {
        CheckInstanceSources();
        bool madeTextures = false;
        if (Sk2d::LengthOrZero(pngTextures) > 0)
        {
            madeTextures = true;
            textureInsts = Sk2d::NewArray<SE::Texture2D*>(pngTextures->GetLength());
            for (int32_t i = 0; i < pngTextures->GetLength(); ++i)
            {
                // The 4 by 4 size is just a start: LoadImage gives the texture the size of the
                // decoded image.
                auto* texture = ScriptNew<SE::Texture2D>(4, 4, SE::TextureFormat::ARGB32, textureMipMaps);
                SE::TextAsset* png = (*pngTextures)[i];
                if (!SE::Object::op_Implicit(png))
                    ScriptRuntime::RaiseNullReference();
                texture->LoadImage(png->get_bytes());
                (*textureInsts)[i] = texture;
                texture->set_filterMode(textureFilterMode);
                // Must come last, because the second argument drops the CPU copy of the pixels and
                // the texture can no longer be read or changed from script afterwards.
                texture->Apply(textureMipMaps, true);
            }
        }
        for (int32_t i = 0; i < materials->GetLength(); ++i)
        {
            // Each material is copied so that the texture set below stays out of the source asset.
            auto* copy = ScriptViewAs<SE::Material>(SE::Object::Instantiate((*materials)[i]));
            (*instances)[i] = copy;
            if (madeTextures)
            {
                // Without an id table all materials use texture 0. Otherwise entry i names the
                // texture for material i: with 0, 0, 1 the third material gets texture 1.
                int32_t textureIndex = Sk2d::LengthOrZero(materialPngTextureId) == 0 ? 0 : At(materialPngTextureId, i);
                Sk2d::Required(copy)->set_mainTexture(At(textureInsts, textureIndex));
            }
        }
        // Definitions pick their copy by materialId and not by their material reference, so the
        // ids must match the order of materials. CheckInstanceSources has already checked their
        // range.
        for (sk2dSpriteDefinition* definition : *spriteDefinitions)
            Sk2d::Required(definition)->materialInst = At(instances, definition->materialId);
    }
    // Marks the work as done, so keep it after everything that can raise an error.
    materialInsts = instances;
    // Paired with the Unregister in ResetPlatformData.
    sk2dEditorSpriteDataUnloader::Register(this);
}

// What Init copies and the stored indices it follows while it makes textures and material copies
// are checked before it makes any: a missing source or a damaged index raises its error here,
// instead of part-way, where the textures and copies made so far would be left behind and made
// again by the next attempt.
void sk2dSpriteCollectionData::CheckInstanceSources()
{
    for (SE::Material* source : *materials)
        if (!SE::Object::op_Implicit(source))
            ScriptRuntime::RaiseNew("System", "ArgumentException", "The thing you want to instantiate is null.");
    const int32_t pngCount = Sk2d::LengthOrZero(pngTextures);
    for (int32_t i = 0; i < pngCount; ++i)
        if (!SE::Object::op_Implicit((*pngTextures)[i]))
            ScriptRuntime::RaiseNullReference();
    // The id table matters only when there are images to decode; if either array is empty, Init
    // does not follow it and there is nothing to check.
    if (pngCount > 0 && Sk2d::LengthOrZero(materialPngTextureId) > 0)
        for (int32_t i = 0; i < materials->GetLength(); ++i)
        {
            const int32_t textureIndex = At(materialPngTextureId, i);
            if (textureIndex < 0 || textureIndex >= pngCount)
                ScriptRuntime::RaiseIndexOutOfRange();
        }
    for (sk2dSpriteDefinition* definition : *spriteDefinitions)
    {
        const int32_t materialId = Sk2d::Required(definition)->materialId;
        // With three materials, ids 0 to 2 pass and 3 or -1 raises the error.
        if (materialId < 0 || materialId >= materials->GetLength())
            ScriptRuntime::RaiseIndexOutOfRange();
    }
}

void sk2dSpriteCollectionData::DestroyTextureInsts()
{
    if (textureInsts != nullptr)
        for (SE::Texture2D* texture : *textureInsts)
            sk2dUtil::DestroyImmediate(texture);
    // Swaps in an empty array so that destroyed textures are not kept, and a second call finds
    // nothing to destroy.
    textureInsts = Sk2d::NewArray<SE::Texture2D*>(0);
}

// Forgets the resolved variant so that the next get_inst chooses afresh, for example after the
// current platform changed.
void sk2dSpriteCollectionData::ResetPlatformData()
{
    sk2dEditorSpriteDataUnloader::Unregister(this);
    // Must run before the reference is cleared below, since that is the way to the variant's
    // textures. When the collection resolved to itself, the call after this one does the job.
    if (platformSpecificData && platformSpecificData.Get() != this)
        platformSpecificData->DestroyTextureInsts();
    DestroyTextureInsts();
    platformSpecificData = nullptr;
    // Reopens the guard in Init, so materials are prepared again on the next use.
    materialInsts = nullptr;
}

void sk2dSpriteCollectionData::UnloadTextures()
{
    // Acts on the resolved collection, so with platform data it is the variant's textures that are
    // unloaded, not those stored on this object.
    sk2dSpriteCollectionData* resolved = get_inst();
    for (SE::Texture* texture : *Sk2d::Required(resolved->textures))
        SE::Resources::UnloadAsset(texture);
    resolved->DestroyTextureInsts();
}

void sk2dSpriteCollectionData::OnDestroy()
{
    // A transient collection owns its source materials, so those are destroyed. A collection that
    // made copies destroys the copies and leaves the sources. One that only shares materials
    // destroys none.
    if (transient)
    {
        if (materials != nullptr)
            for (SE::Material* owned : *materials)
                sk2dUtil::DestroyImmediate(owned);
    }
    else if (needMaterialInstance)
    {
        if (materialInsts != nullptr)
            for (SE::Material* owned : *materialInsts)
                sk2dUtil::DestroyImmediate(owned);
        materialInsts = Sk2d::NewArray<SE::Material*>(0);
        DestroyTextureInsts();
    }
    // Runs in every case, so the object is also unregistered when it owned no materials.
    ResetPlatformData();
}

// An interface for script classes: both methods are abstract, so the implementing class supplies
// the bodies.
SCRIPT_MEMBERS(ISpriteCollectionForceBuild)
{
    builder.AbstractMethod<bool(sk2dSpriteCollectionData*)>("UsesSpriteCollection");
    builder.AbstractMethod<void()>("ForceBuild");
}

// In this and the following blocks, a field missing from the list is unknown to the script side,
// so a new member of the class needs a line here too.
SCRIPT_MEMBERS(AttachPoint)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(angle);
}

SCRIPT_MEMBERS(sk2dCollider2DData)
{
    builder.Serializable();
    SCRIPT_FIELD(points);
}

SCRIPT_ENUM_MEMBERS(sk2dSpriteColliderType)
{
    SCRIPT_ENUM_MEMBER(Box);
    SCRIPT_ENUM_MEMBER(Circle);
}

SCRIPT_MEMBERS(sk2dSpriteColliderDefinition)
{
    builder.Serializable();
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(origin);
    SCRIPT_FIELD(angle);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(vectors);
    SCRIPT_FIELD(floats);
    SCRIPT_METHOD(get_Radius);
    SCRIPT_METHOD(get_Size);
}

SCRIPT_ENUM_MEMBERS(FlipMode)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Sk2d);
    SCRIPT_ENUM_MEMBER(TPackerCW);
}

SCRIPT_ENUM_MEMBERS(PhysicsEngine)
{
    SCRIPT_ENUM_MEMBER(Physics3D);
    SCRIPT_ENUM_MEMBER(Physics2D);
}

SCRIPT_ENUM_MEMBERS(ColliderType)
{
    SCRIPT_ENUM_MEMBER(Unset);
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Box);
    SCRIPT_ENUM_MEMBER(Mesh);
    SCRIPT_ENUM_MEMBER(Custom);
}

SCRIPT_MEMBERS(sk2dSpriteDefinition)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(boundsData);
    SCRIPT_FIELD(untrimmedBoundsData);
    SCRIPT_FIELD(texelSize);
    SCRIPT_FIELD(positions);
    SCRIPT_FIELD(normals);
    SCRIPT_FIELD(tangents);
    SCRIPT_FIELD(uvs);
    SCRIPT_FIELD(indices);
    SCRIPT_FIELD(material);
    // Not stored, because Init sets it again at run time from material or from the copy it made.
    SCRIPT_FIELD(materialInst).NotSerialized();
    SCRIPT_FIELD(materialId);
    SCRIPT_FIELD(sourceTextureGUID);
    SCRIPT_FIELD(extractRegion);
    SCRIPT_FIELD(regionX);
    SCRIPT_FIELD(regionY);
    SCRIPT_FIELD(regionW);
    SCRIPT_FIELD(regionH);
    SCRIPT_FIELD(flipped);
    SCRIPT_FIELD(complexGeometry);
    SCRIPT_FIELD(physicsEngine);
    SCRIPT_FIELD(colliderType);
    SCRIPT_FIELD(customColliders);
    SCRIPT_FIELD(colliderVertices);
    SCRIPT_FIELD(colliderIndicesFwd);
    SCRIPT_FIELD(colliderIndicesBack);
    SCRIPT_FIELD(colliderConvex);
    SCRIPT_FIELD(colliderSmoothSphereCollisions);
    SCRIPT_FIELD(polygonCollider2D);
    SCRIPT_FIELD(edgeCollider2D);
    SCRIPT_FIELD(attachPoints);
    SCRIPT_METHOD(get_Valid);
    SCRIPT_METHOD(GetBounds);
    SCRIPT_METHOD(GetUntrimmedBounds);
}

SCRIPT_MEMBERS(sk2dAssetPlatform)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(scale);
}

SCRIPT_MEMBERS(sk2dResourceTocEntry)
{
    builder.Serializable();
    SCRIPT_FIELD(resourceGUID);
    SCRIPT_FIELD(assetName);
    SCRIPT_FIELD(assetGUID);
}

SCRIPT_MEMBERS(sk2dResource)
{
    SCRIPT_FIELD(objectReference);
}

SCRIPT_MEMBERS(sk2dSystem)
{
    // Left out of the saved data, so the list built in the constructor stays in force.
    SCRIPT_FIELD(assetPlatforms).NotSerialized();
    SCRIPT_FIELD(allResourceEntries);
    SCRIPT_STATIC_FIELD(s_Instance).Private();
    SCRIPT_STATIC_FIELD(s_CurrentPlatform).Private();
    SCRIPT_METHOD(get_inst);
    SCRIPT_METHOD(get_inst_NoCreate);
    SCRIPT_METHOD(get_CurrentPlatform);
    SCRIPT_METHOD(set_CurrentPlatform);
    SCRIPT_METHOD(get_OverrideBuildMaterial);
    SCRIPT_METHOD(GetAssetPlatform);
}

SCRIPT_MEMBERS(sk2dSpriteCollectionData)
{
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(materialIdsValid);
    SCRIPT_FIELD(needMaterialInstance);
    SCRIPT_FIELD(spriteDefinitions);
    SCRIPT_FIELD(premultipliedAlpha);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(materials);
    SCRIPT_FIELD(textures);
    SCRIPT_FIELD(pngTextures);
    SCRIPT_FIELD(materialPngTextureId);
    SCRIPT_FIELD(textureFilterMode);
    SCRIPT_FIELD(textureMipMaps);
    SCRIPT_FIELD(allowMultipleAtlases);
    SCRIPT_FIELD(spriteCollectionGUID);
    SCRIPT_FIELD(spriteCollectionName);
    SCRIPT_FIELD(assetName);
    SCRIPT_FIELD(loadable);
    SCRIPT_FIELD(invOrthoSize);
    SCRIPT_FIELD(halfTargetHeight);
    SCRIPT_FIELD(buildKey);
    SCRIPT_FIELD(dataGuid);
    SCRIPT_FIELD(managedSpriteCollection);
    SCRIPT_FIELD(hasPlatformData);
    SCRIPT_FIELD(spriteCollectionPlatforms);
    SCRIPT_FIELD(spriteCollectionPlatformGUIDs);
    // Not stored: a loaded collection must start with null here, or Init would return early
    // without preparing its materials. textureInsts is likewise made at run time.
    SCRIPT_FIELD(materialInsts).NotSerialized();
    SCRIPT_FIELD(textureInsts).NotSerialized();
    SCRIPT_FIELD(spriteNameLookupDict).Private();
    SCRIPT_FIELD(platformSpecificData).Private();
    SCRIPT_FIELD(transient).Private();
    SCRIPT_METHOD(get_inst);
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(get_Transient);
    SCRIPT_METHOD(set_Transient);
    // The cast spells out the exact signature to register, so the choice does not depend on other
    // overloads of the same name.
    builder.Method<static_cast<int32_t (sk2dSpriteCollectionData::*)(ScriptString*, int32_t)>(
        &sk2dSpriteCollectionData::GetSpriteIdByName)>("GetSpriteIdByName");
    SCRIPT_METHOD(GetSpriteDefinition);
    SCRIPT_METHOD(IsValidSpriteId);
    SCRIPT_METHOD(get_FirstValidDefinition);
    SCRIPT_METHOD(get_FirstValidDefinitionIndex);
    SCRIPT_METHOD(InitMaterialIds);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(ResetPlatformData);
    SCRIPT_METHOD(UnloadTextures);
    SCRIPT_METHOD(OnDestroy);
}
