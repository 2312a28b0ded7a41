#include "Kits/InterfaceToolkit/UI/UI2DSprite.h"

#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Material;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Shader;
using RevazErevav::Sprite;
using RevazErevav::Texture;

UI2DSprite::UI2DSprite() : mBorder(0.0f, 0.0f, 0.0f, 0.0f), mFixedAspect(false), mVaderSize(1.0f), mPMA(-1) {}

void UI2DSprite::set_sprite2D(Sprite* value)
{
    if (mSprite == RevazErevav::ObjectRef<Sprite>(value))
        return;
    RemoveFromPanel();
    mSprite = value;
    nextSprite = nullptr;
    CreatePanel();
}

Texture* UI2DSprite::get_mainTexture()
{
    if (mSprite)
        return mSprite->get_texture();
    if (mMat)
        return mMat->get_mainTexture();
    return nullptr;
}

void UI2DSprite::set_material(Material* value)
{
    if (mMat == RevazErevav::ObjectRef<Material>(value))
        return;
    RemoveFromPanel();
    mMat = value;
    mPMA = -1;
    MarkAsChanged();
}

Shader* UI2DSprite::get_shader()
{
    if (mMat)
        return mMat->get_shader();
    if (!mShader)
        mShader = Shader::Find(ScriptRuntime::StringNewUTF8("Unlit/Transparent Colored"));
    return mShader.Get();
}

void UI2DSprite::set_shader(Shader* value)
{
    if (mShader == RevazErevav::ObjectRef<Shader>(value))
        return;
    RemoveFromPanel();
    mShader = value;
    if (!mMat)
    {
        mPMA = -1;
        MarkAsChanged();
    }
}

bool UI2DSprite::get_premultipliedAlpha()
{
    if (mPMA == -1)
    {
        Shader* shader = get_shader();
        mPMA = Object::op_Implicit(shader) &&
                       ScriptRuntime::StringToUTF8(shader->get_name()).find("Premultiplied") != std::string::npos
                   ? 1
                   : 0;
    }
    return mPMA == 1;
}

void UI2DSprite::set_border(Vector4 value)
{
    if (mBorder != value)
    {
        mBorder = value;
        MarkAsChanged();
    }
}

void UI2DSprite::TrimmedPadding(int32_t& left, int32_t& bottom, int32_t& right, int32_t& top)
{
    const Rect rect = mSprite->get_rect();
    const Rect inner = mSprite->get_textureRect();
    const Vector2 offset = mSprite->get_textureRectOffset();
    left = Mathf::RoundToInt(offset.x);
    bottom = Mathf::RoundToInt(offset.y);
    right = Mathf::RoundToInt(rect.get_width() - inner.get_width() - offset.x);
    top = Mathf::RoundToInt(rect.get_height() - inner.get_height() - offset.y);
}

UIWidget::Vector4 UI2DSprite::get_drawingDimensions()
{
    const Vector2 offset = RIRIMath::GetPivotOffset(mPivot);
    float x0 = -offset.x * static_cast<float>(mWidth);
    float y0 = -offset.y * static_cast<float>(mHeight);
    float x1 = x0 + static_cast<float>(mWidth);
    float y1 = y0 + static_cast<float>(mHeight);

    const Type t = get_type();
    if (mSprite && t != Type::Tiled)
    {
        int32_t padLeft, padBottom, padRight, padTop;
        TrimmedPadding(padLeft, padBottom, padRight, padTop);
        const Rect rect = mSprite->get_rect();
        const int32_t w = Mathf::RoundToInt(rect.get_width());
        const int32_t h = Mathf::RoundToInt(rect.get_height());
        float sx = 1.0f;
        float sy = 1.0f;
        if (w > 0 && h > 0 && (t == Type::Simple || t == Type::Filled))
        {
            if ((w & 1) != 0)
                ++padRight;
            if ((h & 1) != 0)
                ++padTop;
            sx = (1.0f / static_cast<float>(w)) * static_cast<float>(mWidth);
            sy = (1.0f / static_cast<float>(h)) * static_cast<float>(mHeight);
        }
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both)
        {
            x0 += static_cast<float>(padRight) * sx;
            x1 -= static_cast<float>(padLeft) * sx;
        }
        else
        {
            x0 += static_cast<float>(padLeft) * sx;
            x1 -= static_cast<float>(padRight) * sx;
        }
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
        {
            y0 += static_cast<float>(padTop) * sy;
            y1 -= static_cast<float>(padBottom) * sy;
        }
        else
        {
            y0 += static_cast<float>(padBottom) * sy;
            y1 -= static_cast<float>(padTop) * sy;
        }
    }

    float fw = 0.0f;
    float fh = 0.0f;
    if (!mFixedAspect)
    {
        const Vector4 br = get_border() * get_vaderSize();
        fw = br.x + br.z;
        fh = br.y + br.w;
    }
    return Vector4(Mathf::Lerp(x0, x1 - fw, mDrawRegion.x), Mathf::Lerp(y0, y1 - fh, mDrawRegion.y),
                   Mathf::Lerp(x0 + fw, x1, mDrawRegion.z), Mathf::Lerp(y0 + fh, y1, mDrawRegion.w));
}

void UI2DSprite::MakeVaderPerfect()
{
    UIBasicSprite::MakeVaderPerfect();
    const Type t = get_type();
    if (t == Type::Tiled || !Object::op_Implicit(get_mainTexture()))
        return;
    if (t != Type::Simple && t != Type::Filled && get_hasBorder())
        return;
    if (!mSprite)
        return;
    const Rect rect = mSprite->get_rect();
    const int32_t w = Mathf::RoundToInt(rect.get_width());
    const int32_t h = Mathf::RoundToInt(rect.get_height());
    set_width(w + (w & 1));
    set_height(h + (h & 1));
}

void UI2DSprite::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex) || IsEmptyImage(tex->get_width(), tex->get_height()))
        return;
    const float tw = static_cast<float>(tex->get_width());
    const float th = static_cast<float>(tex->get_height());
    Rect outer = mSprite ? mSprite->get_textureRect() : Rect(0.0f, 0.0f, tw, th);
    Rect inner = outer;
    const Vector4 br = get_border();
    inner.set_xMin(inner.get_xMin() + br.x);
    inner.set_yMin(inner.get_yMin() + br.y);
    inner.set_xMax(inner.get_xMax() - br.z);
    inner.set_yMax(inner.get_yMax() - br.w);

    const float w = 1.0f / tw;
    const float h = 1.0f / th;
    outer.set_xMin(outer.get_xMin() * w);
    outer.set_xMax(outer.get_xMax() * w);
    outer.set_yMin(outer.get_yMin() * h);
    outer.set_yMax(outer.get_yMax() * h);
    inner.set_xMin(inner.get_xMin() * w);
    inner.set_xMax(inner.get_xMax() * w);
    inner.set_yMin(inner.get_yMin() * h);
    inner.set_yMax(inner.get_yMax() * h);

    const int32_t offset = verts->size;
    Fill(verts, uvs, cols, outer, inner);
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, offset, verts, uvs, cols);
}

void UI2DSprite::OnUpdate()
{
    if (nextSprite)
    {
        if (nextSprite != mSprite)
            set_sprite2D(nextSprite.Get());
        nextSprite = nullptr;
    }
    UIBasicSprite::OnUpdate();
    if (!mFixedAspect || !Object::op_Implicit(get_mainTexture()) || !mSprite)
        return;

    int32_t padLeft, padBottom, padRight, padTop;
    TrimmedPadding(padLeft, padBottom, padRight, padTop);
    const Rect rect = mSprite->get_rect();
    const int32_t w = Mathf::RoundToInt(rect.get_width()) + padLeft + padRight;
    const int32_t h = Mathf::RoundToInt(rect.get_height()) + padBottom + padTop;
    if (IsEmptyImage(w, h))
        return;
    const float imageAspect = static_cast<float>(w) / static_cast<float>(h);
    const float widgetAspect = static_cast<float>(mWidth) / static_cast<float>(mHeight);
    if (imageAspect < widgetAspect)
    {
        const float x = (static_cast<float>(mWidth) - static_cast<float>(mHeight) * imageAspect) /
                        static_cast<float>(mWidth) * 0.5f;
        set_drawRegion(Vector4(x, 0.0f, 1.0f - x, 1.0f));
    }
    else
    {
        const float y = (static_cast<float>(mHeight) - static_cast<float>(mWidth) / imageAspect) /
                        static_cast<float>(mHeight) * 0.5f;
        set_drawRegion(Vector4(0.0f, y, 1.0f, 1.0f - y));
    }
}

SCRIPT_MEMBERS(UI2DSprite)
{
    SCRIPT_FIELD(mSprite).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMat).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mShader).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mBorder).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFixedAspect).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mVaderSize).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(nextSprite).NotSerialized();
    SCRIPT_FIELD(mPMA).Protected().NotSerialized();
    SCRIPT_METHOD(get_sprite2D);
    SCRIPT_METHOD(set_sprite2D);
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(get_material).Virtual();
    SCRIPT_METHOD(set_material).Virtual();
    SCRIPT_METHOD(get_shader).Virtual();
    SCRIPT_METHOD(set_shader).Virtual();
    SCRIPT_METHOD(get_premultipliedAlpha).Virtual();
    SCRIPT_METHOD(get_vaderSize).Virtual();
    SCRIPT_METHOD(get_border).Virtual();
    SCRIPT_METHOD(set_border).Virtual();
    SCRIPT_METHOD(get_drawingDimensions).Virtual();
    SCRIPT_METHOD(MakeVaderPerfect).Virtual();
    SCRIPT_METHOD(OnFill).Virtual();
    SCRIPT_METHOD(OnUpdate).Virtual();
}
