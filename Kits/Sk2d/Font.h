// Bitmap fonts: sk2dFontData (the glyph table of a font atlas, optionally a dictionary, kerning
// pairs, gradient rows, per-platform variants), its records sk2dFontChar and sk2dFontKerning, and
// sk2dFont, the source a font data is built from outside the game. Over the collections (a font's
// atlas may belong to one) and the script side's materials.
#pragma once

#include "Kits/Sk2d/RuntimeSpriteCollection.h"

class sk2dFontChar : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dFontChar, ScriptObject, kSk2dAssemblyName, "", "sk2dFontChar")
public:
    sk2dFontChar();

    RevazErevav::Vector3 p0, p1;
    RevazErevav::Vector3 uv0, uv1;
    bool flipped;
    ScriptArrayOf<RevazErevav::Vector2>* gradientUv;
    float advance;
    int32_t channel;
};

class sk2dFontKerning : public ScriptObject
{
    SCRIPT_CLASS(sk2dFontKerning, ScriptObject, kSk2dAssemblyName, "", "sk2dFontKerning")
public:
    int32_t c0 = 0;
    int32_t c1 = 0;
    float amount = 0.0f;
};

class sk2dFontData : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dFontData, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dFontData")
public:
    sk2dFontData();

    int32_t version;
    float lineHeight;
    ScriptArrayOf<sk2dFontChar*>* chars;
    System::Collections::Generic::List<int32_t>* charDictKeys;
    System::Collections::Generic::List<sk2dFontChar*>* charDictValues;
    ScriptArrayOf<ScriptString*>* fontPlatforms;
    ScriptArrayOf<ScriptString*>* fontPlatformGUIDs;
    bool hasPlatformData;
    bool managedFont;
    bool needMaterialInstance;
    bool isPacked;
    bool premultipliedAlpha;
    RevazErevav::ObjectRef<sk2dSpriteCollectionData> spriteCollection;
    bool useDictionary;
    ScriptArrayOf<sk2dFontKerning*>* kerning;
    float largestWidth;
    RevazErevav::ObjectRef<RevazErevav::Material> material;
    RevazErevav::ObjectRef<RevazErevav::Texture> gradientTexture;
    bool textureGradients;
    int32_t gradientCount;
    RevazErevav::Vector2 texelSize;
    float invOrthoSize;
    float halfTargetHeight;

    // Run-time state, not stored.
    RevazErevav::ObjectRef<sk2dFontData> platformSpecificData;
    System::Collections::Generic::Dictionary<int32_t, sk2dFontChar*>* charDict;
    RevazErevav::ObjectRef<RevazErevav::Material> materialInst;

    sk2dFontData* get_inst();
    void Init();
    void InitDictionary();
    void SetDictionary(System::Collections::Generic::Dictionary<int32_t, sk2dFontChar*>* dict);
    void ResetPlatformData();
    void OnDestroy();

    // The glyph of a character code: the dictionary's or the array's entry, code 0's when missing.
    sk2dFontChar* GlyphFor(int32_t code);
    // Whether the font has its own entry for the code (a line break draws only when it has).
    bool HasGlyph(int32_t code);
    // The extra advance after c0 when c1 follows (the first matching pair), 0 without one.
    float KerningAmount(int32_t c0, int32_t c1);
};

class sk2dFont : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dFont, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dFont")
public:
    static constexpr int32_t CURRENT_VERSION = 1;

    sk2dFont();

    RevazErevav::ObjectRef<RevazErevav::TextAsset> bmFont;
    RevazErevav::ObjectRef<RevazErevav::Material> material;
    RevazErevav::ObjectRef<RevazErevav::Texture> texture;
    RevazErevav::ObjectRef<RevazErevav::Texture> gradientTexture;
    bool dupeCaps;
    bool flipTextureY;
    bool proxyFont;
    bool useSk2dCamera;
    int32_t targetHeight;
    float targetOrthoSize;
    sk2dSpriteCollectionSize* sizeDef;
    int32_t gradientCount;
    bool manageMaterial;
    bool loadable;
    int32_t charPadX;
    RevazErevav::ObjectRef<sk2dFontData> data;
    int32_t version;

    void Upgrade();
};
