/*
 * Keeps a font's data, either a glyph table drawn from an atlas sprite or an engine font, and lets
 * one font stand in for another through a chain of replacements. Accessors that go through
 * `Effective` read and write the font at the end of that chain, so a setter called on a replaced
 * font changes the replacement. The sprite and the shader answers are worked out on first use and
 * cached. Setters that alter the look end in `MarkAsChanged`, which drops cached sprites along the
 * chain and makes related labels take their font again. Chain walks rely on the chain having an
 * end, so rings are refused when set and cut when found in stored data.
 */
#include "Kits/InterfaceToolkit/UI/UIFont.h"

#include <string_view>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Font;
using RevazErevav::Mathf;
using RevazErevav::FontStyle;
using RevazErevav::Material;
using RevazErevav::Object;
using RevazErevav::Rect;

namespace
{
// A case-sensitive search in the shader's name. A missing material, shader or name answers false,
// so callers may pass whatever `get_material` returns.
bool ShaderNameContains(Material* material, std::u16string_view word)
{
    if (!Object::op_Implicit(material))
        return false;
    RevazErevav::Shader* shader = material->get_shader();
    if (!Object::op_Implicit(shader))
        return false;
    ScriptString* name = shader->get_name();
    if (name == nullptr)
        return false;
    const std::u16string_view text(name->GetChars(), static_cast<std::size_t>(name->GetLength()));
    return text.find(word) != std::u16string_view::npos;
}

// Compares by characters, not by address. Null equals only null, so a null name and an empty one
// count as different.
bool SameFontText(ScriptString* a, ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::u16string_view(a->GetChars(), static_cast<std::size_t>(a->GetLength())) ==
           std::u16string_view(b->GetChars(), static_cast<std::size_t>(b->GetLength()));
}

// The result can be null even for a list with entries, so `CheckIfRelated` tests it before
// comparing.
ScriptString* FirstFontName(Font* font)
{
    ScriptArrayOf<ScriptString*>* names = font->get_fontNames();
    if (names == nullptr || names->GetLength() == 0)
        return nullptr;
    return (*names)[0];
}
}

// The two -1 values mean the shader has not been asked yet; 0 and 1 are the cached answers. The
// rectangle starts as the whole texture.
UIFont::UIFont()
    : mUVRect(0.0f, 0.0f, 1.0f, 1.0f), mFont(ScriptNew<BMFont>()), mSymbols(ScriptNew<SymbolList>()),
      mDynamicFontSize(16), mDynamicFontStyle(FontStyle::Normal), mSprite(nullptr), mPMA(-1), mPacked(-1)
{
}

// A reference that fails the engine's object test counts as no replacement, so a walk ends there
// instead of stepping onto it.
UIFont* UIFont::LiveReplacement()
{
    UIFont* replacement = mReplacement.Get();
    return Object::op_Implicit(replacement) ? replacement : nullptr;
}

// With A→B→C→B, the walkers go from A, A to B, C and then meet at C. Stepping from A and C
// together, both reach B, the ring's first font. The walk from B then stops at C, whose link back
// to B is cleared, leaving A→B→C.
void UIFont::CutReplacementRing()
{
    // Stored data can close a ring the setter refuses, and every chain walk would go round it
    // forever: find it (two walkers, one twice as fast, meet inside a ring) and cut its last link.
    UIFont* slow = this;
    UIFont* fast = this;
    bool ring = false;
    // Both links ahead of the fast walker are tested before it jumps two, so a chain without a
    // ring ends the loop with `ring` still false. A font linked to itself is caught on the first
    // pass.
    while (!ring && fast->LiveReplacement() != nullptr && fast->LiveReplacement()->LiveReplacement() != nullptr)
    {
        slow = slow->LiveReplacement();
        fast = fast->LiveReplacement()->LiveReplacement();
        ring = slow == fast;
    }
    if (!ring)
        return;
    // The ring's first font lies as far from this font as from the walkers' meeting point.
    UIFont* first = this;
    while (first != slow)
    {
        first = first->LiveReplacement();
        slow = slow->LiveReplacement();
    }
    // The last font is the one whose link leads back to the first. Cutting there keeps the fonts
    // of the ring reachable from this one.
    UIFont* last = first;
    while (last->LiveReplacement() != first)
        last = last->LiveReplacement();
    last->mReplacement = nullptr;
    RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8("A ring of font replacements was cut where it closed"),
                                 last);
}

// Returns this font itself when there is no replacement, and never null. The ring must be cut
// first, or the loop below might not end.
UIFont* UIFont::Effective()
{
    CutReplacementRing();
    UIFont* font = this;
    while (Object::op_Implicit(font->mReplacement.Get()))
        font = font->mReplacement.Get();
    return font;
}

// Can be null: `set_replacement` drops the table of a font that gets a replacement, and clearing
// the replacement later does not bring it back. Callers here test for it.
BMFont* UIFont::get_bmFont()
{
    return Effective()->mFont;
}

void UIFont::set_bmFont(BMFont* value)
{
    Effective()->mFont = value;
}

// Without a glyph table the size reads as 1, not 0, so dividing by it stays defined. The setter
// then does nothing.
int32_t UIFont::get_texWidth()
{
    BMFont* font = get_bmFont();
    return font != nullptr ? font->get_texWidth() : 1;
}

void UIFont::set_texWidth(int32_t value)
{
    if (BMFont* font = get_bmFont(); font != nullptr)
        font->set_texWidth(value);
}

int32_t UIFont::get_texHeight()
{
    BMFont* font = get_bmFont();
    return font != nullptr ? font->get_texHeight() : 1;
}

void UIFont::set_texHeight(int32_t value)
{
    if (BMFont* font = get_bmFont(); font != nullptr)
        font->set_texHeight(value);
}

bool UIFont::get_hasSymbols()
{
    SymbolList* symbols = Effective()->mSymbols;
    return symbols != nullptr && symbols->Count() > 0;
}

UIFont::SymbolList* UIFont::get_symbols()
{
    return Effective()->mSymbols;
}

UIAtlas* UIFont::get_atlas()
{
    return Effective()->mAtlas.Get();
}

// Assigning the atlas already held changes nothing and refreshes no label.
void UIFont::set_atlas(UIAtlas* value)
{
    UIFont* font = Effective();
    if (font->mAtlas.Get() == value)
        return;
    // Done while the old atlas is still in place: its material becomes the font's own, so
    // `get_material` still has one to return once the atlas is gone.
    if (!Object::op_Implicit(value))
    {
        if (font->mAtlas)
            font->mMat = font->mAtlas->get_spriteMaterial();
        if (get_sprite() != nullptr)
            font->mUVRect = get_uvRect();
    }
    // The cached answer belonged to the previous material, so the shader must be asked again.
    font->mPMA = -1;
    font->mAtlas = value;
    MarkAsChanged();
}

// Looks the sprite up once and keeps it until `MarkAsChanged` clears it. With no atlas or no
// sprite name there is nothing to look up, and the cached value, normally null, is returned.
UISpriteData* UIFont::get_sprite()
{
    UIFont* font = Effective();
    BMFont* table = font->mFont;
    ScriptString* name = table != nullptr ? table->get_spriteName() : nullptr;
    if (font->mSprite != nullptr || !font->mAtlas || name == nullptr || name->GetLength() == 0)
        return font->mSprite;
    // The table's sprite name is tried first, then the font object's own name. If neither is in
    // the atlas, the stored name is cleared below, so later calls return early instead of
    // searching again.
    font->mSprite = font->mAtlas->GetSprite(name);
    if (font->mSprite == nullptr)
        font->mSprite = font->mAtlas->GetSprite(font->get_name());
    if (font->mSprite != nullptr)
        font->UpdateUVRect();
    else
        table->set_spriteName(nullptr);
    // Reached only on a call that did a lookup, not when the cached sprite is returned.
    for (int32_t i = 0; font->mSymbols != nullptr && i < font->mSymbols->Count(); ++i)
        (*font->mSymbols)[i]->MarkAsChanged();
    return font->mSprite;
}

Rect UIFont::get_uvRect()
{
    UIFont* font = Effective();
    // `get_sprite` has to run before the rectangle is read, because resolving the sprite is what
    // computes it.
    if (font->mAtlas && get_sprite() != nullptr)
        return font->mUVRect;
    // Without an atlas sprite the font covers its whole texture.
    return Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

// Ignored while the font has a sprite, since `UpdateUVRect` derives the rectangle from that
// sprite.
void UIFont::set_uvRect(Rect value)
{
    UIFont* font = Effective();
    if (get_sprite() == nullptr && font->mUVRect != value)
    {
        font->mUVRect = value;
        MarkAsChanged();
    }
}

// The rectangle covers the sprite with its padding put back. A sprite at 10, 20 of 100 x 50 with
// padding left 2, top 3, right 4, bottom 5 gives x 8, y 17, width 106, height 58, which is then
// turned into texture coordinates.
void UIFont::UpdateUVRect()
{
    if (!mAtlas || mSprite == nullptr)
        return;
    RevazErevav::Texture* tex = mAtlas->get_texture();
    if (!Object::op_Implicit(tex))
        return;
    const UISpriteData* sp = mSprite;
    const Rect padded(static_cast<float>(sp->x - sp->paddingLeft), static_cast<float>(sp->y - sp->paddingTop),
                      static_cast<float>(sp->paddingLeft + sp->width + sp->paddingRight),
                      static_cast<float>(sp->height + sp->paddingTop + sp->paddingBottom));
    mUVRect = RIRIMath::ConvertToTexCoords(padded, tex->get_width(), tex->get_height());
    // `Trim` reads the rectangle just stored, so it must come after the assignment.
    if (sp->get_hasPadding())
        Trim();
}

// Gives the glyph table the sprite's real area, measured from the corner of the padded one. For a
// sprite at 10, 20 of 100 x 50 whose padded area starts at 8, 17, the table gets 2, 3, 102, 53:
// two corners, not a corner and a size.
void UIFont::Trim()
{
    if (!mAtlas || mSprite == nullptr || mFont == nullptr)
        return;
    RevazErevav::Texture* tex = mAtlas->get_texture();
    if (!Object::op_Implicit(tex))
        return;
    const Rect full = RIRIMath::ConvertToPixels(mUVRect, tex->get_width(), tex->get_height(), true);
    const Rect trimmed(static_cast<float>(mSprite->x), static_cast<float>(mSprite->y),
                       static_cast<float>(mSprite->width), static_cast<float>(mSprite->height));
    mFont->Trim(Mathf::RoundToInt(trimmed.get_xMin() - full.get_xMin()),
                Mathf::RoundToInt(trimmed.get_yMin() - full.get_yMin()),
                Mathf::RoundToInt(trimmed.get_xMax() - full.get_xMin()),
                Mathf::RoundToInt(trimmed.get_yMax() - full.get_yMin()));
}

ScriptString* UIFont::get_spriteName()
{
    BMFont* font = get_bmFont();
    return font != nullptr ? font->get_spriteName() : nullptr;
}

// The name is kept in the glyph table, so without a table the call does nothing. `MarkAsChanged`
// clears the cached sprite, and the next `get_sprite` looks up the new name.
void UIFont::set_spriteName(ScriptString* value)
{
    BMFont* font = get_bmFont();
    if (font != nullptr && !SameFontText(font->get_spriteName(), value))
    {
        font->set_spriteName(value);
        MarkAsChanged();
    }
}

bool UIFont::get_isValid()
{
    return Object::op_Implicit(mDynamicFont.Get()) || (mFont != nullptr && mFont->get_isValid());
}

// An engine font, or a missing glyph table, answers with the stored dynamic size; otherwise the
// size comes from the table.
int32_t UIFont::get_defaultSize()
{
    UIFont* font = Effective();
    if (Object::op_Implicit(font->mDynamicFont.Get()) || font->mFont == nullptr)
        return font->mDynamicFontSize;
    return font->mFont->get_charSize();
}

void UIFont::set_defaultSize(int32_t value)
{
    Effective()->mDynamicFontSize = value;
}

bool UIFont::get_isDynamic()
{
    return Object::op_Implicit(Effective()->mDynamicFont.Get());
}

// The atlas's material wins, then the font's own, then the engine font's. This getter can write:
// it may put the engine font's current texture into the own material before returning it.
Material* UIFont::get_material()
{
    UIFont* font = Effective();
    if (font->mAtlas)
        return font->mAtlas->get_spriteMaterial();
    Font* dynamicFont = font->mDynamicFont.Get();
    if (Object::op_Implicit(font->mMat.Get()))
    {
        Material* own = font->mMat.Get();
        // The dynamic texture grows and is replaced at run time; the own material follows it.
        // An engine font without a material of its own has no texture to follow yet.
        Material* dynamicMaterial = Object::op_Implicit(dynamicFont) ? dynamicFont->get_material() : nullptr;
        if (Object::op_Implicit(dynamicMaterial) && own != dynamicMaterial)
            own->set_mainTexture(dynamicMaterial->get_mainTexture());
        return own;
    }
    return Object::op_Implicit(dynamicFont) ? dynamicFont->get_material() : nullptr;
}

void UIFont::set_material(Material* value)
{
    UIFont* font = Effective();
    if (font->mMat.Get() != value)
    {
        font->mPMA = -1;
        font->mMat = value;
        MarkAsChanged();
    }
}

// An atlas answers for itself. Otherwise the shader's name is searched once and the result kept
// until the atlas, material or replacement is set anew.
bool UIFont::get_premultipliedAlphaShader()
{
    UIFont* font = Effective();
    if (font->mAtlas)
        return font->mAtlas->get_premultipliedAlpha();
    if (font->mPMA == -1)
        font->mPMA = ShaderNameContains(get_material(), u"Premultiplied") ? 1 : 0;
    return font->mPMA == 1;
}

// A font on an atlas is never packed, whatever its shader is called.
bool UIFont::get_packedFontShader()
{
    UIFont* font = Effective();
    if (font->mAtlas)
        return false;
    if (font->mPacked == -1)
        font->mPacked = ShaderNameContains(get_material(), u"Packed") ? 1 : 0;
    return font->mPacked == 1;
}

// Goes through `get_material`, so an own material has already taken over the engine font's current
// texture when its main texture is read.
RevazErevav::Texture2D* UIFont::get_texture()
{
    Material* material = get_material();
    if (!Object::op_Implicit(material))
        return nullptr;
    return ScriptViewAs<RevazErevav::Texture2D>(material->get_mainTexture());
}

// Naming the font itself means no replacement. A refused ring leaves this font's link and data as
// they were.
void UIFont::set_replacement(UIFont* value)
{
    UIFont* rep = value == this ? nullptr : value;
    if (mReplacement.Get() == rep)
        return;
    // If the new replacement already points back here, its link is dropped and the new one wins.
    // Only rings through further fonts are left for the check below to refuse.
    if (Object::op_Implicit(rep) && rep->mReplacement.Get() == this)
        rep->mReplacement = nullptr;
    // Every chain walk follows replacements to their end, so a longer ring would never return.
    if (Object::op_Implicit(rep) && rep->References(this))
    {
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8("A font replacement would form a ring; refused"),
                                     this);
        return;
    }
    // The first refresh runs while the old link still stands, so it reaches the old replacement
    // and labels related through it. The one at the end follows the new chain.
    if (Object::op_Implicit(mReplacement.Get()))
        MarkAsChanged();
    mReplacement = rep;
    // A replaced font gives up its own table, engine font and material. Its atlas and symbols
    // stay.
    if (Object::op_Implicit(rep))
    {
        mPMA = -1;
        mMat = nullptr;
        mFont = nullptr;
        mDynamicFont = nullptr;
    }
    MarkAsChanged();
}

Font* UIFont::get_dynamicFont()
{
    return Effective()->mDynamicFont.Get();
}

// The own material may hold the previous engine font's texture, so it is dropped before the new
// font is stored.
void UIFont::set_dynamicFont(Font* value)
{
    UIFont* font = Effective();
    if (font->mDynamicFont.Get() == value)
        return;
    if (Object::op_Implicit(font->mDynamicFont.Get()))
        set_material(nullptr);
    font->mDynamicFont = value;
    MarkAsChanged();
}

FontStyle UIFont::get_dynamicFontStyle()
{
    return Effective()->mDynamicFontStyle;
}

void UIFont::set_dynamicFontStyle(FontStyle value)
{
    UIFont* font = Effective();
    if (font->mDynamicFontStyle != value)
    {
        font->mDynamicFontStyle = value;
        MarkAsChanged();
    }
}

// Taken straight from the engine font's material, even when the font has an atlas or a material of
// its own.
RevazErevav::Texture* UIFont::get_dynamicTexture()
{
    Font* dynamicFont = get_dynamicFont();
    if (!Object::op_Implicit(dynamicFont))
        return nullptr;
    Material* material = dynamicFont->get_material();
    return Object::op_Implicit(material) ? material->get_mainTexture() : nullptr;
}

// Passes along the chain first, so each font on it clears its cached sprite and refreshes its own
// related labels. The ring is cut beforehand because this recursion would not end in one.
void UIFont::MarkAsChanged()
{
    CutReplacementRing();
    if (Object::op_Implicit(mReplacement.Get()))
        mReplacement->MarkAsChanged();
    mSprite = nullptr;
    // Setting a label's font away and back takes it out of its panel and flags it for processing.
    ScriptArrayOf<UILabel*>* labels = RIRITools::FindActive<UILabel>();
    for (int32_t i = 0; labels != nullptr && i < labels->GetLength(); ++i)
    {
        UILabel* label = (*labels)[i];
        if (!label->get_enabled() || !RIRITools::GetActive(label->get_gameObject()) ||
            !CheckIfRelated(this, label->get_bitmapFont()))
            continue;
        // Held in a local because the label's font is set to null before being put back.
        UIFont* font = label->get_bitmapFont();
        label->set_bitmapFont(nullptr);
        label->set_bitmapFont(font);
    }
    SymbolList* symbols = Effective()->mSymbols;
    for (int32_t i = 0; symbols != nullptr && i < symbols->Count(); ++i)
        (*symbols)[i]->MarkAsChanged();
}

// The first symbol with that text wins. A new one has no sprite name yet and nothing is refreshed
// here; `AddSymbol` does both.
BMSymbol* UIFont::GetSymbol(ScriptString* sequence, bool createIfMissing)
{
    for (int32_t i = 0; mSymbols != nullptr && i < mSymbols->Count(); ++i)
    {
        if (SameFontText((*mSymbols)[i]->sequence, sequence))
            return (*mSymbols)[i];
    }
    if (!createIfMissing)
        return nullptr;
    if (mSymbols == nullptr)
        mSymbols = ScriptNew<SymbolList>();
    BMSymbol* symbol = ScriptNew<BMSymbol>();
    symbol->sequence = sequence;
    mSymbols->Add(symbol);
    return symbol;
}

// Finds the symbol whose text starts at `offset`. With text "a:)", offset 1 and length 3, two
// characters remain, so ":)" can match while ":-)" is skipped as too long. A null text raises only
// if there are symbols to compare.
BMSymbol* UIFont::MatchSymbol(ScriptString* text, int32_t offset, int32_t textLength)
{
    if (mSymbols == nullptr || mSymbols->Count() == 0)
        return nullptr;
    if (text == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t remaining = textLength - offset;
    const char16_t* chars = text->GetChars();
    UIAtlas* atlas = Effective()->mAtlas.Get();
    // The first match in list order is returned, not the longest. With ":)" listed before ":))",
    // the text ":))" yields ":)" if that symbol validates.
    for (int32_t i = 0; i < mSymbols->Count(); ++i)
    {
        BMSymbol* symbol = (*mSymbols)[i];
        const int32_t length = symbol->get_length();
        // The symbol reports its length separately from its text, so the text is checked to be at
        // least that long before its characters are read.
        if (length == 0 || length > remaining || symbol->sequence == nullptr || symbol->sequence->GetLength() < length)
            continue;
        bool match = true;
        for (int32_t c = 0; c < length && match; ++c)
        {
            // A position outside the text is the caller's error, never a read past it.
            if (offset + c < 0 || offset + c >= text->GetLength())
                ScriptRuntime::RaiseIndexOutOfRange();
            match = chars[offset + c] == symbol->sequence->GetChars()[c];
        }
        // Validation comes last, only for symbols whose text matched. One that fails is passed
        // over and the search goes on.
        if (match && symbol->Validate(atlas))
            return symbol;
    }
    return nullptr;
}

void UIFont::AddSymbol(ScriptString* sequence, ScriptString* spriteName)
{
    GetSymbol(sequence, true)->spriteName = spriteName;
    MarkAsChanged();
}

void UIFont::RemoveSymbol(ScriptString* sequence)
{
    BMSymbol* symbol = GetSymbol(sequence, false);
    SymbolList* symbols = Effective()->mSymbols;
    if (symbol != nullptr && symbols != nullptr)
    {
        for (int32_t i = 0; i < symbols->Count(); ++i)
        {
            if ((*symbols)[i] != symbol)
                continue;
            // Closes the gap in place, keeping the order of the rest: a, b, c without b becomes a,
            // c, c, and then the spare last slot is set to null. That write needs the old count,
            // so the size is lowered afterwards.
            for (int32_t k = i + 1; k < symbols->Count(); ++k)
                (*symbols)[k - 1] = (*symbols)[k];
            (*symbols)[symbols->Count() - 1] = nullptr;
            --symbols->_size;
            // The list is edited through its fields, so its change counter is raised by hand, as
            // the list's own methods would do.
            ++symbols->_version;
            break;
        }
    }
    MarkAsChanged();
}

void UIFont::RenameSymbol(ScriptString* before, ScriptString* after)
{
    if (BMSymbol* symbol = GetSymbol(before, false); symbol != nullptr)
        symbol->sequence = after;
    MarkAsChanged();
}

// An empty or null name is turned away first; otherwise null would equal the unset name of a font
// or symbol and count as used.
bool UIFont::UsesSprite(ScriptString* spriteName)
{
    if (spriteName == nullptr || spriteName->GetLength() == 0)
        return false;
    if (SameFontText(spriteName, get_spriteName()))
        return true;
    SymbolList* symbols = Effective()->mSymbols;
    for (int32_t i = 0; symbols != nullptr && i < symbols->Count(); ++i)
    {
        if (SameFontText(spriteName, (*symbols)[i]->spriteName))
            return true;
    }
    return false;
}

// True for the font itself and for any font further down its chain. `set_replacement` asks the new
// replacement this question to detect a ring before linking.
bool UIFont::References(UIFont* font)
{
    if (!Object::op_Implicit(font))
        return false;
    if (font == this)
        return true;
    CutReplacementRing();
    return Object::op_Implicit(mReplacement.Get()) ? mReplacement->References(font) : false;
}

// Two engine fonts with the same first font name are related even without a replacement between
// them, so a change to one also refreshes labels using the other. `References` follows links one
// way only, so both directions are asked.
bool UIFont::CheckIfRelated(UIFont* a, UIFont* b)
{
    if (!Object::op_Implicit(a) || !Object::op_Implicit(b))
        return false;
    if (a->get_isDynamic() && b->get_isDynamic())
    {
        ScriptString* nameA = FirstFontName(a->get_dynamicFont());
        ScriptString* nameB = FirstFontName(b->get_dynamicFont());
        if (nameA != nullptr && nameB != nullptr && SameFontText(nameA, nameB))
            return true;
    }
    return a == b || a->References(b) || b->References(a);
}

// Names registered here are what the script side can find, and the field marks decide what is
// stored with the font.
SCRIPT_MEMBERS(UIFont)
{
    SCRIPT_FIELD(mMat).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mUVRect).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFont).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mAtlas).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mReplacement).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSymbols).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mDynamicFont).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mDynamicFontSize).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mDynamicFontStyle).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // These three are caches. Left out of the stored data, they start unset and are filled again
    // on demand.
    SCRIPT_FIELD(mSprite).Private().NotSerialized();
    SCRIPT_FIELD(mPMA).Private().NotSerialized();
    SCRIPT_FIELD(mPacked).Private().NotSerialized();
    SCRIPT_METHOD(get_bmFont);
    SCRIPT_METHOD(set_bmFont);
    SCRIPT_METHOD(get_texWidth);
    SCRIPT_METHOD(set_texWidth);
    SCRIPT_METHOD(get_texHeight);
    SCRIPT_METHOD(set_texHeight);
    SCRIPT_METHOD(get_hasSymbols);
    SCRIPT_METHOD(get_symbols);
    SCRIPT_METHOD(get_atlas);
    SCRIPT_METHOD(set_atlas);
    SCRIPT_METHOD(get_sprite);
    SCRIPT_METHOD(UpdateUVRect);
    SCRIPT_METHOD(Trim);
    SCRIPT_METHOD(GetSymbol);
    SCRIPT_METHOD(MatchSymbol);
    SCRIPT_METHOD(AddSymbol);
    SCRIPT_METHOD(RemoveSymbol);
    SCRIPT_METHOD(RenameSymbol);
    SCRIPT_METHOD(UsesSprite);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(set_uvRect);
    SCRIPT_METHOD(get_spriteName);
    SCRIPT_METHOD(set_spriteName);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(set_size);
    SCRIPT_METHOD(get_defaultSize);
    SCRIPT_METHOD(set_defaultSize);
    SCRIPT_METHOD(get_isDynamic);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(set_material);
    SCRIPT_METHOD(get_premultipliedAlpha);
    SCRIPT_METHOD(get_premultipliedAlphaShader);
    SCRIPT_METHOD(get_packedFontShader);
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(get_replacement);
    SCRIPT_METHOD(set_replacement);
    SCRIPT_METHOD(get_dynamicFont);
    SCRIPT_METHOD(set_dynamicFont);
    SCRIPT_METHOD(get_dynamicFontStyle);
    SCRIPT_METHOD(set_dynamicFontStyle);
    SCRIPT_METHOD(get_dynamicTexture);
    SCRIPT_METHOD(MarkAsChanged);
    SCRIPT_METHOD(References);
    SCRIPT_METHOD(CheckIfRelated);
}
