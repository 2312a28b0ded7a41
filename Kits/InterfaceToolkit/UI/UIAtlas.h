// UIAtlas: one texture of many sprites and the table that says where each lies (`UISpriteData`),
// the material that draws it, its vader size, and an optional replacement atlas to which every
// query is forwarded, so that every widget of an atlas can be pointed at another one by changing
// a single reference. Lookups go through a name index rebuilt whenever its size no longer matches
// the table; a table stored in the older layout (`UIAtlas.Sprite`) is converted once, on first use.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/UI/UISpriteData.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Rect.h"

// The older sprite record: rectangles in pixels or texture coordinates, padding as fractions of
// the outer rectangle's size. Only the conversion reads it; `rotated` is ignored.
class UIAtlasSprite : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIAtlasSprite, ScriptObject, kInterfaceToolkitAssemblyName, "", "UIAtlas/Sprite")
public:
    UIAtlasSprite();

    ScriptString* name;
    RevazErevav::Rect outer;
    RevazErevav::Rect inner;
    bool rotated;
    float paddingLeft;
    float paddingRight;
    float paddingTop;
    float paddingBottom;

    bool get_hasPadding() const
    {
        return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
    }
};

class UIAtlas : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIAtlas, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIAtlas")
public:
    using Sprite = UIAtlasSprite;
    using SpriteList = System::Collections::Generic::List<UISpriteData*>;
    using OldSpriteList = System::Collections::Generic::List<UIAtlasSprite*>;

    enum class Coordinates : int32_t
    {
        Pixels = 0,
        TexCoords = 1,
    };

    UIAtlas();

    RevazErevav::ObjectRef<RevazErevav::Material> material;

private:
    SpriteList* mSprites;
    float mVaderSize;
    RevazErevav::ObjectRef<UIAtlas> mReplacement;
    Coordinates mCoordinates;
    OldSpriteList* sprites;
    int32_t mPMA;
    System::Collections::Generic::Dictionary<ScriptString*, int32_t>* mSpriteIndices;
    // Set once a replacement ring in stored data has been reported.
    bool mReportedRing;

public:
    // "Effective" members walk the replacement chain first and act on its last atlas.
    RevazErevav::Material* get_spriteMaterial();
    void set_spriteMaterial(RevazErevav::Material* value);
    bool get_premultipliedAlpha();
    // The table itself, not a copy; converted from the older layout first when empty.
    SpriteList* get_spriteList();
    // Stored as given: the index is not rebuilt, nothing is told. An absent list raises.
    void set_spriteList(SpriteList* value);
    RevazErevav::Texture* get_texture();
    float get_vaderSize();
    // Kept within 0.25..4.
    void set_vaderSize(float value);
    UIAtlas* get_replacement() { return mReplacement.Get(); }
    // The atlas itself counts as none; a direct two-atlas loop is broken, and a replacement whose
    // chain leads back here is refused (logged) with the old one kept.
    void set_replacement(UIAtlas* value);

    // Exact, case-sensitive name; none for an absent or unknown name.
    UISpriteData* GetSprite(ScriptString* name);
    void MarkSpriteListAsChanged();
    // By the culture-aware name order; the index is left as it was (a caller rebuilds it). An
    // absent entry raises before anything moves.
    void SortAlphabetically();
    BetterList<ScriptString*>* GetListOfSprites();
    // A case-insensitive exact name alone; else every name holding all the space-separated words.
    BetterList<ScriptString*>* GetListOfSprites(ScriptString* match);
    bool References(UIAtlas* atlas);
    static bool CheckIfRelated(UIAtlas* a, UIAtlas* b);
    // Makes every sprite of this atlas or a related one look its sprite up again and redraw.
    void MarkAsChanged();
    bool Upgrade();

private:
    // The live replacement, or none.
    static UIAtlas* Next(UIAtlas* atlas);
    // The last atlas of the replacement chain; a ring in stored data ends before its first repeat.
    UIAtlas* Effective();
    UISpriteData* GetOwnSprite(ScriptString* name);
    bool UpgradeOwnTable();
    // Refreshes the sprites, fonts and labels related to this atlas.
    void RefreshUsers();
};
SCRIPT_ENUM(UIAtlas::Coordinates, kInterfaceToolkitAssemblyName, "", "UIAtlas/Coordinates");
