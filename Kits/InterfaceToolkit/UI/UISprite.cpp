/*
 * Resolves a sprite name to atlas data and derives the widget's border, size limits, drawn
 * rectangle and geometry from it. The name is the lasting choice, while mSprite is a cache that
 * counts only while mSpriteSet is true. Setters drop the cache and mark the widget changed;
 * GetAtlasSprite refills it on demand for the measuring methods. OnUpdate clears it again after a
 * change, so that OnFill fetches the data afresh by name before it builds vertices.
 */
#include "Kits/InterfaceToolkit/UI/UISprite.h"

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Texture;

namespace
{
bool SpriteNameEmpty(const ScriptString* s)
{
    return s == nullptr || ScriptRuntime::StringLength(s) == 0;
}

// Adds one to an odd size, such as 31 to 32, so that a centred widget has whole halves on both
// sides.
int32_t SpriteEvenUp(int32_t v)
{
    return (v & 1) != 0 ? v + 1 : v;
}
}

UISprite::UISprite() : mSpriteName(nullptr), mFillCenter(true), mSprite(nullptr), mSpriteSet(false) {}

// A name already chosen survives the switch and is looked up in the new atlas. Assigning the atlas
// already held does nothing, so the cache stays.
void UISprite::set_atlas(UIAtlas* value)
{
    if (mAtlas == RevazErevav::ObjectRef<UIAtlas>(value))
        return;
    // Done while the old atlas is still set, before any field changes.
    RemoveFromPanel();
    mAtlas = value;
    mSpriteSet = false;
    mSprite = nullptr;

    if (SpriteNameEmpty(mSpriteName) && HasAtlas() && mAtlas->get_spriteList()->Count() > 0)
    {
        UISpriteData* first = (*mAtlas->get_spriteList())[0];
        SetAtlasSprite(first);
        mSpriteName = first != nullptr ? first->name : nullptr;
    }
    if (!SpriteNameEmpty(mSpriteName))
    {
        ScriptString* name = mSpriteName;
        // The held name is replaced first, because set_spriteName returns early when given the
        // name it already has and would then not reset the cache.
        mSpriteName = ScriptRuntime::StringNewUTF8("");
        set_spriteName(name);
        MarkAsChanged();
    }
}

// Only records the name: whether the atlas has it is not checked here. Setting the same name
// again, or empty over empty, leaves the cache and the changed flag alone.
void UISprite::set_spriteName(ScriptString* value)
{
    if (SpriteNameEmpty(value))
    {
        if (SpriteNameEmpty(mSpriteName))
            return;
        mSpriteName = ScriptRuntime::StringNewUTF8("");
    }
    else
    {
        if (InterfaceToolkit::ElementsEqual(mSpriteName, value))
            return;
        mSpriteName = value;
    }
    mSprite = nullptr;
    mChanged = true;
    mSpriteSet = false;
}

void UISprite::set_fillCenter(bool value)
{
    // Every centre type other than Invisible counts as filled, so passing true leaves such a type
    // as it is, and Sliced is chosen only when coming back from Invisible.
    if (value != (centerType != AdvancedType::Invisible))
    {
        centerType = value ? AdvancedType::Sliced : AdvancedType::Invisible;
        MarkAsChanged();
    }
}

// Packed as left, bottom, right, top, in the atlas's own units; callers multiply by get_vaderSize.
// Without a sprite the base class's border applies.
UIWidget::Vector4 UISprite::get_border()
{
    UISpriteData* sp = GetAtlasSprite();
    if (sp == nullptr)
        return UIBasicSprite::get_border();
    return Vector4(static_cast<float>(sp->borderLeft), static_cast<float>(sp->borderBottom),
                   static_cast<float>(sp->borderRight), static_cast<float>(sp->borderTop));
}

float UISprite::get_vaderSize()
{
    return HasAtlas() ? mAtlas->get_vaderSize() : 1.0f;
}

bool UISprite::get_premultipliedAlpha()
{
    return HasAtlas() && mAtlas->get_premultipliedAlpha();
}

RevazErevav::Material* UISprite::get_material()
{
    return HasAtlas() ? mAtlas->get_spriteMaterial() : nullptr;
}

// Sliced and Advanced sprites need room for both side borders. With a vader size of 1, borders of
// 10 and 11 and a left padding of 2 make 23, evened up to 24; the base minimum wins if it is
// larger.
int32_t UISprite::get_minWidth()
{
    const Type t = get_type();
    if (t == Type::Sliced || t == Type::Advanced)
    {
        const Vector4 b = get_border() * get_vaderSize();
        int32_t min = Mathf::RoundToInt(b.x + b.z);
        UISpriteData* sp = GetAtlasSprite();
        if (sp != nullptr)
            min += sp->paddingLeft + sp->paddingRight;
        return Mathf::Max(UIBasicSprite::get_minWidth(), SpriteEvenUp(min));
    }
    return UIBasicSprite::get_minWidth();
}

int32_t UISprite::get_minHeight()
{
    const Type t = get_type();
    if (t == Type::Sliced || t == Type::Advanced)
    {
        const Vector4 b = get_border() * get_vaderSize();
        int32_t min = Mathf::RoundToInt(b.y + b.w);
        UISpriteData* sp = GetAtlasSprite();
        if (sp != nullptr)
            min += sp->paddingTop + sp->paddingBottom;
        return Mathf::Max(UIBasicSprite::get_minHeight(), SpriteEvenUp(min));
    }
    return UIBasicSprite::get_minHeight();
}

// Returns left, bottom, right and top relative to the pivot. The full widget rectangle is first
// inset by the sprite's transparent padding, then narrowed to mDrawRegion. Tiled sprites skip the
// padding step.
UIWidget::Vector4 UISprite::get_drawingDimensions()
{
    const Vector2 offset = get_pivotOffset();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    float x0 = -offset.x * w;
    float y0 = -offset.y * h;
    float x1 = x0 + w;
    float y1 = y0 + h;

    UISpriteData* sp = GetAtlasSprite();
    const Type t = get_type();
    if (sp != nullptr && t != Type::Tiled)
    {
        const int32_t padLeft = sp->paddingLeft;
        const int32_t padBottom = sp->paddingBottom;
        int32_t padRight = sp->paddingRight;
        int32_t padTop = sp->paddingTop;
        const int32_t tw = sp->width + padLeft + padRight;
        const int32_t th = sp->height + padBottom + padTop;
        float px = 1.0f;
        float py = 1.0f;

        if (tw > 0 && th > 0 && (t == Type::Simple || t == Type::Filled))
        {
            // An odd image size has no centre texel: the missing half goes to the right and top.
            if ((th & 1) != 0)
                ++padTop;
            if ((tw & 1) != 0)
                ++padRight;
            // Padding stretches with the widget for Simple and Filled, and stays unscaled for the
            // other types. A sprite 28 wide with paddings 2 and 1 has tw 31, so padRight becomes
            // 2; at a widget width of 62, px is 2 and each side is inset by 4, turning -31..31
            // into -27..27 with a centred pivot.
            px = (1.0f / static_cast<float>(tw)) * w;
            py = (1.0f / static_cast<float>(th)) * h;
        }

        if (mFlip == Flip::Horizontally || mFlip == Flip::Both)
        {
            // A flipped image carries its padding to the opposite side, so left and right trade
            // places here, as top and bottom do below.
            x0 += static_cast<float>(padRight) * px;
            x1 -= static_cast<float>(padLeft) * px;
        }
        else
        {
            x0 += static_cast<float>(padLeft) * px;
            x1 -= static_cast<float>(padRight) * px;
        }
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
        {
            y0 += static_cast<float>(padTop) * py;
            y1 -= static_cast<float>(padBottom) * py;
        }
        else
        {
            y0 += static_cast<float>(padBottom) * py;
            y1 -= static_cast<float>(padTop) * py;
        }
    }

    const Vector4 br = HasAtlas() ? get_border() * get_vaderSize() : Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    const float fw = br.x + br.z;
    const float fh = br.y + br.w;
    // Each edge slides over the range that leaves room for both borders. From 0 to 100 with fw 20,
    // a region of 0.25 to 0.75 gives 20 to 80; even when both ends are equal, the width stays 20.
    // A region of 0 to 1 gives the full rectangle.
    return Vector4(Mathf::Lerp(x0, x1 - fw, mDrawRegion.x), Mathf::Lerp(y0, y1 - fh, mDrawRegion.y),
                   Mathf::Lerp(x0 + fw, x1, mDrawRegion.z), Mathf::Lerp(y0 + fh, y1, mDrawRegion.w));
}

// Not a plain getter: a successful lookup goes through SetAtlasSprite, which marks the widget
// changed and may rewrite the name. A name the atlas lacks yields null with no fallback, and is
// looked up again on the next call.
UISpriteData* UISprite::GetAtlasSprite()
{
    if (!mSpriteSet)
        mSprite = nullptr;
    else if (mSprite != nullptr)
        return mSprite;

    if (!HasAtlas())
        return mSprite;

    if (!SpriteNameEmpty(mSpriteName))
    {
        UISpriteData* sp = mAtlas->GetSprite(mSpriteName);
        if (sp == nullptr)
            return nullptr;
        SetAtlasSprite(sp);
    }
    if (mSprite != nullptr)
        return mSprite;

    // Reached only with an empty name. The first sprite's name is stored, so the choice then holds
    // like an explicit one.
    UIAtlas::SpriteList* list = mAtlas->get_spriteList();
    if (list->Count() == 0)
        return nullptr;
    UISpriteData* first = (*list)[0];
    if (first == nullptr)
        return nullptr;
    SetAtlasSprite(first);
    mSpriteName = first->name;
    return mSprite;
}

// Keeps name and cache in step. Passing null drops the cached data but keeps its name, so the next
// GetAtlasSprite call searches for that name again.
void UISprite::SetAtlasSprite(UISpriteData* sp)
{
    mChanged = true;
    mSpriteSet = true;
    if (sp != nullptr)
    {
        mSprite = sp;
        mSpriteName = sp->name;
    }
    else
    {
        // Must read the name before the next line clears mSprite.
        mSpriteName = mSprite != nullptr ? mSprite->name : ScriptRuntime::StringNewUTF8("");
        mSprite = sp;
    }
}

void UISprite::MakeVaderPerfect()
{
    if (GetAtlasSprite() == nullptr)
        return;
    UIBasicSprite::MakeVaderPerfect();

    const Type t = get_type();
    if (t == Type::Tiled)
        return;
    UISpriteData* sp = GetAtlasSprite();
    if (sp == nullptr)
        return;
    if (!Object::op_Implicit(get_mainTexture()))
        return;

    // Sprites that stretch between borders keep the size the base call left them; the others take
    // the image's size including padding. At a vader size of 0.5, a width of 60 with paddings of 1
    // and 1 gives 31, which becomes 32.
    if (t == Type::Simple || t == Type::Filled || !sp->get_hasBorder())
    {
        const float vader = get_vaderSize();
        int32_t x = Mathf::RoundToInt(vader * static_cast<float>(sp->width + sp->paddingLeft + sp->paddingRight));
        int32_t y = Mathf::RoundToInt(vader * static_cast<float>(sp->height + sp->paddingTop + sp->paddingBottom));
        set_width(SpriteEvenUp(x));
        set_height(SpriteEvenUp(y));
    }
}

void UISprite::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;
    // Asks the atlas directly instead of using GetAtlasSprite, so filling neither marks the widget
    // changed again nor adopts a first sprite. A name that is not found draws nothing.
    if (mSprite == nullptr)
        mSprite = mAtlas->GetSprite(mSpriteName);
    if (mSprite == nullptr)
        return;

    Rect outer(static_cast<float>(mSprite->x), static_cast<float>(mSprite->y), static_cast<float>(mSprite->width),
               static_cast<float>(mSprite->height));
    // The part inside the borders: x 10, width 40 and side borders 5 and 7 give x 15 and width 28.
    // The y offset uses borderTop because sprite rows count down from the top of the atlas.
    Rect inner(static_cast<float>(mSprite->x + mSprite->borderLeft),
               static_cast<float>(mSprite->y + mSprite->borderTop),
               static_cast<float>(mSprite->width - mSprite->borderLeft - mSprite->borderRight),
               static_cast<float>(mSprite->height - mSprite->borderBottom - mSprite->borderTop));
    outer = RIRIMath::ConvertToTexCoords(outer, tex->get_width(), tex->get_height());
    inner = RIRIMath::ConvertToTexCoords(inner, tex->get_width(), tex->get_height());

    // Recorded before Fill appends, so the callback can tell where this sprite's vertices begin in
    // lists that may already hold others.
    const int32_t offset = verts->size;
    Fill(verts, uvs, cols, outer, inner);
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, offset, verts, uvs, cols);
}

// Moves a stored mFillCenter of false over to centerType. The flag is then set to true so that a
// later initialization cannot undo a centre switched on since.
void UISprite::OnInit()
{
    if (!mFillCenter)
    {
        mFillCenter = true;
        centerType = AdvancedType::Invisible;
    }
    UIBasicSprite::OnInit();
}

void UISprite::OnUpdate()
{
    UIBasicSprite::OnUpdate();
    if (mChanged || !mSpriteSet)
    {
        // Set although no data is cached yet: left false, it would bring the next update back into
        // this branch and force another refill.
        mSpriteSet = true;
        mSprite = nullptr;
        mChanged = true;
    }
}

SCRIPT_MEMBERS(UISprite)
{
    SCRIPT_FIELD(mAtlas).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSpriteName).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFillCenter).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // Neither the cache nor its flag is saved; the constructor leaves the flag false, so the
    // sprite is found again from the saved name and atlas.
    SCRIPT_FIELD(mSprite).Protected().NotSerialized();
    SCRIPT_FIELD(mSpriteSet).Protected().NotSerialized();
    SCRIPT_METHOD(get_atlas);
    SCRIPT_METHOD(set_atlas);
    SCRIPT_METHOD(get_spriteName);
    SCRIPT_METHOD(set_spriteName);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_fillCenter);
    SCRIPT_METHOD(set_fillCenter);
    SCRIPT_METHOD(get_border).Virtual();
    SCRIPT_METHOD(get_vaderSize).Virtual();
    SCRIPT_METHOD(get_premultipliedAlpha).Virtual();
    SCRIPT_METHOD(get_material).Virtual();
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(get_drawingDimensions).Virtual();
    SCRIPT_METHOD(GetAtlasSprite);
    SCRIPT_METHOD(SetAtlasSprite);
    SCRIPT_METHOD(MakeVaderPerfect).Virtual();
    SCRIPT_METHOD(OnFill).Virtual();
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnUpdate).Virtual();
}
