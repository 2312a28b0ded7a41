// UIFont: the toolkit's font asset, a component kept on a prefab that labels reference. It is a
// bitmap font (a glyph table drawn from its own material's texture or from one sprite of an
// atlas, with symbols: character sequences drawn as atlas sprites), a dynamic font (an engine
// TrueType font at a default size and style) or a reference font that forwards every query to
// its replacement, so that one asset switches the font of every label using it.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BMFont.h"
#include "Kits/InterfaceToolkit/Internal/BMSymbol.h"
#include "Kits/InterfaceToolkit/UI/UIAtlas.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Rect.h"

class UIFont : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIFont, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIFont")
public:
    UIFont();

    using SymbolList = System::Collections::Generic::List<BMSymbol*>;

    BMFont* get_bmFont();
    void set_bmFont(BMFont* value);
    // 1 without a glyph table.
    int32_t get_texWidth();
    void set_texWidth(int32_t value);
    int32_t get_texHeight();
    void set_texHeight(int32_t value);
    bool get_hasSymbols();
    SymbolList* get_symbols();
    UIAtlas* get_atlas();
    // Leaving an atlas keeps its material and region, so the font draws the same.
    void set_atlas(UIAtlas* value);
    // The atlas sprite of the glyph table's sprite name (else of the asset's name), looked up
    // once; a name that finds neither is cleared.
    UISpriteData* get_sprite();
    // The font's region of its texture, in texture coordinates.
    RevazErevav::Rect get_uvRect();
    void set_uvRect(RevazErevav::Rect value);
    ScriptString* get_spriteName();
    void set_spriteName(ScriptString* value);
    // This font's own content, the replacement not consulted.
    bool get_isValid();
    int32_t get_size() { return get_defaultSize(); }
    void set_size(int32_t value) { set_defaultSize(value); }
    int32_t get_defaultSize();
    void set_defaultSize(int32_t value);
    bool get_isDynamic();
    RevazErevav::Material* get_material();
    void set_material(RevazErevav::Material* value);
    bool get_premultipliedAlpha() { return get_premultipliedAlphaShader(); }
    bool get_premultipliedAlphaShader();
    bool get_packedFontShader();
    RevazErevav::Texture2D* get_texture();
    UIFont* get_replacement() { return mReplacement.Get(); }
    // A font never replaces itself; a font naming this one loses that link first; a ring of
    // three or more is refused with an error (and one read from stored data is cut where it closes).
    void set_replacement(UIFont* value);
    RevazErevav::Font* get_dynamicFont();
    void set_dynamicFont(RevazErevav::Font* value);
    RevazErevav::FontStyle get_dynamicFontStyle();
    void set_dynamicFontStyle(RevazErevav::FontStyle value);
    RevazErevav::Texture* get_dynamicTexture();

    // The font at the end of the replacement chain.
    UIFont* Effective();
    void UpdateUVRect();
    // Cuts the glyph table to the atlas sprite when the sprite has padding.
    void Trim();
    // Rebuilds every active label that draws with this font or one related to it.
    void MarkAsChanged();
    // This font or one of its replacement chain.
    bool References(UIFont* font);
    // The same font, either referencing the other, or two dynamic fonts of one face.
    static bool CheckIfRelated(UIFont* a, UIFont* b);

    // This font's own symbol list; a missing one is made when asked.
    BMSymbol* GetSymbol(ScriptString* sequence, bool createIfMissing);
    // The first symbol of the list whose sequence stands at offset and whose sprite is found.
    BMSymbol* MatchSymbol(ScriptString* text, int32_t offset, int32_t textLength);
    void AddSymbol(ScriptString* sequence, ScriptString* spriteName);
    void RemoveSymbol(ScriptString* sequence);
    void RenameSymbol(ScriptString* before, ScriptString* after);
    bool UsesSprite(ScriptString* spriteName);

private:
    UIFont* LiveReplacement();
    void CutReplacementRing();

    RevazErevav::ObjectRef<RevazErevav::Material> mMat;
    RevazErevav::Rect mUVRect;
    BMFont* mFont;
    RevazErevav::ObjectRef<UIAtlas> mAtlas;
    RevazErevav::ObjectRef<UIFont> mReplacement;
    SymbolList* mSymbols;
    RevazErevav::ObjectRef<RevazErevav::Font> mDynamicFont;
    int32_t mDynamicFontSize;
    RevazErevav::FontStyle mDynamicFontStyle;
    UISpriteData* mSprite;
    int32_t mPMA;
    int32_t mPacked;
};
