#include "Kits/InterfaceToolkit/UI/UIFont.h"

#include <string_view>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Debug.h"

using RevazErevav::Font;
using RevazErevav::FontStyle;
using RevazErevav::Material;
using RevazErevav::Object;
using RevazErevav::Rect;

namespace
{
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

bool SameFontText(ScriptString* a, ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::u16string_view(a->GetChars(), static_cast<std::size_t>(a->GetLength())) ==
           std::u16string_view(b->GetChars(), static_cast<std::size_t>(b->GetLength()));
}

ScriptString* FirstFontName(Font* font)
{
    ScriptArrayOf<ScriptString*>* names = font->get_fontNames();
    if (names == nullptr || names->GetLength() == 0)
        return nullptr;
    return (*names)[0];
}
}

UIFont::UIFont()
    : mUVRect(0.0f, 0.0f, 1.0f, 1.0f), mFont(ScriptNew<BMFont>()), mDynamicFontSize(16),
      mDynamicFontStyle(FontStyle::Normal), mPMA(-1), mPacked(-1)
{
}

UIFont* UIFont::Effective()
{
    UIFont* font = this;
    while (Object::op_Implicit(font->mReplacement.Get()))
        font = font->mReplacement.Get();
    return font;
}

BMFont* UIFont::get_bmFont()
{
    return Effective()->mFont;
}

void UIFont::set_bmFont(BMFont* value)
{
    Effective()->mFont = value;
}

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

Rect UIFont::get_uvRect()
{
    // Without an atlas sprite the font covers its whole texture.
    return Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

void UIFont::set_uvRect(Rect value)
{
    UIFont* font = Effective();
    if (font->mUVRect != value)
    {
        font->mUVRect = value;
        MarkAsChanged();
    }
}

ScriptString* UIFont::get_spriteName()
{
    BMFont* font = get_bmFont();
    return font != nullptr ? font->get_spriteName() : nullptr;
}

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

Material* UIFont::get_material()
{
    UIFont* font = Effective();
    Font* dynamicFont = font->mDynamicFont.Get();
    if (Object::op_Implicit(font->mMat.Get()))
    {
        Material* own = font->mMat.Get();
        // The dynamic texture grows and is replaced at run time; the own material follows it.
        if (Object::op_Implicit(dynamicFont) && own != dynamicFont->get_material())
            own->set_mainTexture(dynamicFont->get_material()->get_mainTexture());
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

bool UIFont::get_premultipliedAlphaShader()
{
    UIFont* font = Effective();
    if (font->mPMA == -1)
        font->mPMA = ShaderNameContains(get_material(), u"Premultiplied") ? 1 : 0;
    return font->mPMA == 1;
}

bool UIFont::get_packedFontShader()
{
    UIFont* font = Effective();
    if (font->mPacked == -1)
        font->mPacked = ShaderNameContains(get_material(), u"Packed") ? 1 : 0;
    return font->mPacked == 1;
}

RevazErevav::Texture2D* UIFont::get_texture()
{
    Material* material = get_material();
    if (!Object::op_Implicit(material))
        return nullptr;
    return ScriptCastTo<RevazErevav::Texture2D>(material->get_mainTexture());
}

void UIFont::set_replacement(UIFont* value)
{
    UIFont* rep = value == this ? nullptr : value;
    if (mReplacement.Get() == rep)
        return;
    if (Object::op_Implicit(rep) && rep->mReplacement.Get() == this)
        rep->mReplacement = nullptr;
    // Every chain walk follows replacements to their end, so a longer ring would never return.
    if (Object::op_Implicit(rep) && rep->References(this))
    {
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8("A font replacement would form a ring; refused"),
                                     this);
        return;
    }
    if (Object::op_Implicit(mReplacement.Get()))
        MarkAsChanged();
    mReplacement = rep;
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

RevazErevav::Texture* UIFont::get_dynamicTexture()
{
    Font* dynamicFont = get_dynamicFont();
    if (!Object::op_Implicit(dynamicFont))
        return nullptr;
    Material* material = dynamicFont->get_material();
    return Object::op_Implicit(material) ? material->get_mainTexture() : nullptr;
}

void UIFont::MarkAsChanged()
{
    if (Object::op_Implicit(mReplacement.Get()))
        mReplacement->MarkAsChanged();
    // Setting a label's font away and back takes it out of its panel and flags it for processing.
    ScriptArrayOf<UILabel*>* labels = RIRITools::FindActive<UILabel>();
    for (int32_t i = 0; labels != nullptr && i < labels->GetLength(); ++i)
    {
        UILabel* label = (*labels)[i];
        if (!label->get_enabled() || !RIRITools::GetActive(label->get_gameObject()) ||
            !CheckIfRelated(this, label->get_bitmapFont()))
            continue;
        UIFont* font = label->get_bitmapFont();
        label->set_bitmapFont(nullptr);
        label->set_bitmapFont(font);
    }
}

bool UIFont::References(UIFont* font)
{
    if (!Object::op_Implicit(font))
        return false;
    if (font == this)
        return true;
    return Object::op_Implicit(mReplacement.Get()) ? mReplacement->References(font) : false;
}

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

SCRIPT_MEMBERS(UIFont)
{
    SCRIPT_FIELD(mMat).Private();
    SCRIPT_FIELD(mUVRect).Private();
    SCRIPT_FIELD(mFont).Private();
    SCRIPT_FIELD(mReplacement).Private();
    SCRIPT_FIELD(mDynamicFont).Private();
    SCRIPT_FIELD(mDynamicFontSize).Private();
    SCRIPT_FIELD(mDynamicFontStyle).Private();
    SCRIPT_FIELD(mPMA).Private().NotSerialized();
    SCRIPT_FIELD(mPacked).Private().NotSerialized();
    SCRIPT_METHOD(get_bmFont);
    SCRIPT_METHOD(set_bmFont);
    SCRIPT_METHOD(get_texWidth);
    SCRIPT_METHOD(set_texWidth);
    SCRIPT_METHOD(get_texHeight);
    SCRIPT_METHOD(set_texHeight);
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
