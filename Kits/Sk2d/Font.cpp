/*
 * Resolves a font to the data of the current platform, gives it a material to draw with and looks
 * up glyphs and kerning in it. get_inst picks the variant and runs Init on it. Glyphs come from an
 * array indexed by character code or from a dictionary built on first use out of two stored lists.
 * The font source class only carries build settings and moves old ones into sizeDef.
 */
#include "Kits/Sk2d/Font.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;

sk2dFontChar::sk2dFontChar()
    : p0(), p1(), uv0(), uv1(), flipped(false), gradientUv(nullptr), advance(0.0f), channel(0)
{
}

// Both lists exist from the start, because SetDictionary and InitDictionary use them without a
// null check.
sk2dFontData::sk2dFontData()
    : version(0), lineHeight(0.0f), chars(nullptr),
      charDictKeys(ScriptNew<System::Collections::Generic::List<int32_t>>()),
      charDictValues(ScriptNew<System::Collections::Generic::List<sk2dFontChar*>>()), fontPlatforms(nullptr),
      fontPlatformGUIDs(nullptr), hasPlatformData(false), managedFont(false), needMaterialInstance(false),
      isPacked(false), premultipliedAlpha(false), useDictionary(false), kerning(nullptr), largestWidth(0.0f),
      textureGradients(false), gradientCount(1), texelSize(0.0f, 0.0f), invOrthoSize(1.0f), halfTargetHeight(1.0f),
      charDict(nullptr)
{
}

// Returns the data to draw with: this object, or the variant loaded for the current platform. The
// result is cached in platformSpecificData and reused as long as it has a material instance;
// otherwise it is resolved and initialised again.
sk2dFontData* sk2dFontData::get_inst()
{
    if (platformSpecificData && platformSpecificData->materialInst)
        return platformSpecificData.Get();
    sk2dFontData* resolved = this;
    if (hasPlatformData)
    {
        ScriptString* current = sk2dSystem::get_CurrentPlatform();
        ScriptString* guid = nullptr;
        // The first platform equal to the current one wins, and its index selects the GUID. With
        // no match, or an empty GUID at that index, the first GUID serves as the fallback.
        for (int32_t i = 0; i < Sk2d::LengthOrZero(fontPlatforms); ++i)
            if (Sk2d::TextEquals((*fontPlatforms)[i], current))
            {
                guid = At(fontPlatformGUIDs, i);
                break;
            }
        if (Sk2d::IsNullOrEmpty(guid))
            guid = At(fontPlatformGUIDs, 0);
        resolved = sk2dSystem::LoadResourceByGUID<sk2dFontData>(guid);
    }
    platformSpecificData = resolved;
    Required(resolved)->Init();
    return resolved;
}

// Sets materialInst in one of three ways: the material itself, the matching instance of the sprite
// collection, or a private copy. OnDestroy repeats these conditions to find out whether the
// instance is its own, so change both together.
void sk2dFontData::Init()
{
    if (!needMaterialInstance)
    {
        materialInst = material;
        return;
    }
    if (spriteCollection)
    {
        sk2dSpriteCollectionData* collectionInst = spriteCollection->get_inst();
        // materials and materialInsts run in step: a font material found at index 2 takes instance
        // 2. Without a match materialInst stays as it was, so while it is null get_inst comes back
        // here on its next call.
        for (int32_t i = 0; i < Sk2d::LengthOrZero(collectionInst->materials); ++i)
            if (SE::ObjectRef<SE::Material>((*collectionInst->materials)[i]) == material)
            {
                materialInst = At(collectionInst->materialInsts, i);
                return;
            }
        Sk2d::LogError("Fatal error - font from sprite collection is has an invalid material");
        return;
    }
    auto* copy = ScriptNew<SE::Material>(material.Get());
    // The copy exists only at run time and must not be written into a scene.
    copy->set_hideFlags(SE::HideFlags::DontSave);
    materialInst = copy;
}

// Builds charDict once from the two lists, pairing key i with value i; a repeated key keeps its
// last glyph. The lookups call it each time, so it returns at once when the dictionary exists.
void sk2dFontData::InitDictionary()
{
    if (!useDictionary || charDict != nullptr)
        return;
    charDict = ScriptNew<System::Collections::Generic::Dictionary<int32_t, sk2dFontChar*>>();
    for (int32_t i = 0; i < charDictKeys->Count(); ++i)
        charDict->set_Item((*charDictKeys)[i], (*charDictValues)[i]);
}

// Writes only the stored lists, keeping key and glyph at the same index as InitDictionary expects.
void sk2dFontData::SetDictionary(System::Collections::Generic::Dictionary<int32_t, sk2dFontChar*>* dict)
{
    charDictKeys->Clear();
    charDictValues->Clear();
    for (int32_t i = 0; i < Required(dict)->get_Count(); ++i)
    {
        charDictKeys->Add(dict->KeyAt(i));
        charDictValues->Add(dict->ValueAt(i));
    }
}

// Clearing materialInst makes the next get_inst run Init again even where platformSpecificData is
// kept, as it is for a font without platform variants.
void sk2dFontData::ResetPlatformData()
{
    if (hasPlatformData)
        platformSpecificData = nullptr;
    materialInst = nullptr;
}

void sk2dFontData::OnDestroy()
{
    // Only the copy made by Init is destroyed; a material shared with the collection or used
    // directly belongs to others.
    if (needMaterialInstance && !spriteCollection && materialInst)
        SE::Object::DestroyImmediate(materialInst.Get());
}

sk2dFontChar* sk2dFontData::GlyphFor(int32_t code)
{
    if (useDictionary)
    {
        InitDictionary();
        sk2dFontChar* glyph = nullptr;
        if (charDict->TryGetValue(code, &glyph))
            return glyph;
        // The fallback is looked up by key 0, so a dictionary font needs an entry for that code.
        return charDict->get_Item(0);
    }
    // With 256 entries, code 65 gives entry 65, while 300 or -1 gives entry 0.
    return At(chars, code >= 0 && code < Sk2d::Length(chars) ? code : 0);
}

bool sk2dFontData::HasGlyph(int32_t code)
{
    if (useDictionary)
    {
        InitDictionary();
        return charDict->ContainsKey(code);
    }
    // The same range test as in GlyphFor, so true here means that GlyphFor does not fall back.
    return code >= 0 && code < Sk2d::Length(chars);
}

float sk2dFontData::KerningAmount(int32_t c0, int32_t c1)
{
    // A linear scan in stored order; a font with no kerning array counts as having no pairs.
    for (int32_t i = 0; i < Sk2d::LengthOrZero(kerning); ++i)
    {
        sk2dFontKerning* pair = (*kerning)[i];
        if (pair->c0 == c0 && pair->c1 == c1)
            return pair->amount;
    }
    return 0.0f;
}

// version starts at 0, so Upgrade treats a font with no stored version as one that still has the
// old size fields.
sk2dFont::sk2dFont()
    : dupeCaps(false), flipTextureY(false), proxyFont(false), useSk2dCamera(false), targetHeight(640),
      targetOrthoSize(1.0f), sizeDef(sk2dSpriteCollectionSize::Default()), gradientCount(1), manageMaterial(false),
      loadable(false), charPadX(0), version(0)
{
}

void sk2dFont::Upgrade()
{
    if (version >= CURRENT_VERSION)
        return;
    Sk2d::Log("Font '" + Sk2d::UTF8(get_name()) + "' - Upgraded from version " + std::to_string(version));
    // Only version 0 kept its size in separate fields. With the defaults (no sk2d camera, size 1,
    // height 640) sizeDef becomes Explicit with orthoSize 1 and height 640. Raising the version
    // afterwards keeps later calls from overwriting sizeDef.
    if (version == 0)
        sizeDef->CopyFromLegacy(useSk2dCamera, targetOrthoSize, static_cast<float>(targetHeight));
    version = CURRENT_VERSION;
}

SCRIPT_MEMBERS(sk2dFontChar)
{
    builder.Serializable();
    SCRIPT_FIELD(p0);
    SCRIPT_FIELD(p1);
    SCRIPT_FIELD(uv0);
    SCRIPT_FIELD(uv1);
    SCRIPT_FIELD(flipped);
    SCRIPT_FIELD(gradientUv);
    SCRIPT_FIELD(advance);
    SCRIPT_FIELD(channel);
}

SCRIPT_MEMBERS(sk2dFontKerning)
{
    builder.Serializable();
    SCRIPT_FIELD(c0);
    SCRIPT_FIELD(c1);
    SCRIPT_FIELD(amount);
}

SCRIPT_MEMBERS(sk2dFontData)
{
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(lineHeight);
    SCRIPT_FIELD(chars);
    // Private to scripts but still stored through SerializeField: these lists are the lasting form
    // of the dictionary, while charDict below is rebuilt from them.
    SCRIPT_FIELD(charDictKeys).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(charDictValues).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(fontPlatforms);
    SCRIPT_FIELD(fontPlatformGUIDs);
    SCRIPT_FIELD(hasPlatformData);
    SCRIPT_FIELD(managedFont);
    SCRIPT_FIELD(needMaterialInstance);
    SCRIPT_FIELD(isPacked);
    SCRIPT_FIELD(premultipliedAlpha);
    SCRIPT_FIELD(spriteCollection);
    SCRIPT_FIELD(useDictionary);
    SCRIPT_FIELD(kerning);
    SCRIPT_FIELD(largestWidth);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(gradientTexture);
    SCRIPT_FIELD(textureGradients);
    SCRIPT_FIELD(gradientCount);
    SCRIPT_FIELD(texelSize);
    SCRIPT_FIELD(invOrthoSize);
    SCRIPT_FIELD(halfTargetHeight);
    SCRIPT_FIELD(platformSpecificData).NotSerialized();
    SCRIPT_FIELD(charDict).NotSerialized();
    SCRIPT_FIELD(materialInst).NotSerialized();
    SCRIPT_METHOD(get_inst);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(InitDictionary);
    SCRIPT_METHOD(ResetPlatformData);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(sk2dFont)
{
    SCRIPT_FIELD(bmFont);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(gradientTexture);
    SCRIPT_FIELD(dupeCaps);
    SCRIPT_FIELD(flipTextureY);
    SCRIPT_FIELD(proxyFont);
    SCRIPT_FIELD(useSk2dCamera);
    SCRIPT_FIELD(targetHeight);
    SCRIPT_FIELD(targetOrthoSize);
    SCRIPT_FIELD(sizeDef);
    SCRIPT_FIELD(gradientCount);
    SCRIPT_FIELD(manageMaterial);
    SCRIPT_FIELD(loadable);
    SCRIPT_FIELD(charPadX);
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(version);
    SCRIPT_METHOD(Upgrade);
}
