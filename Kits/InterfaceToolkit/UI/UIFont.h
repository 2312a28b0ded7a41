// UIFont: the toolkit's font asset, a component kept on a prefab that labels reference. It is a
// bitmap font (a glyph table drawn from its own material's texture), a dynamic font (an engine
// TrueType font at a default size and style) or a reference font that forwards every query to
// its replacement, so that one asset switches the font of every label using it.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BMFont.h"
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

    BMFont* get_bmFont();
    void set_bmFont(BMFont* value);
    // 1 without a glyph table.
    int32_t get_texWidth();
    void set_texWidth(int32_t value);
    int32_t get_texHeight();
    void set_texHeight(int32_t value);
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
    // three or more is refused with an error.
    void set_replacement(UIFont* value);
    RevazErevav::Font* get_dynamicFont();
    void set_dynamicFont(RevazErevav::Font* value);
    RevazErevav::FontStyle get_dynamicFontStyle();
    void set_dynamicFontStyle(RevazErevav::FontStyle value);
    RevazErevav::Texture* get_dynamicTexture();

    // The font at the end of the replacement chain.
    UIFont* Effective();
    // Rebuilds every active label that draws with this font or one related to it.
    void MarkAsChanged();
    // This font or one of its replacement chain.
    bool References(UIFont* font);
    // The same font, either referencing the other, or two dynamic fonts of one face.
    static bool CheckIfRelated(UIFont* a, UIFont* b);

private:
    RevazErevav::ObjectRef<RevazErevav::Material> mMat;
    RevazErevav::Rect mUVRect;
    BMFont* mFont;
    RevazErevav::ObjectRef<UIFont> mReplacement;
    RevazErevav::ObjectRef<RevazErevav::Font> mDynamicFont;
    int32_t mDynamicFontSize;
    RevazErevav::FontStyle mDynamicFontStyle;
    int32_t mPMA;
    int32_t mPacked;
};
