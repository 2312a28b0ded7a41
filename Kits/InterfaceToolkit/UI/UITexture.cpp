#include "Kits/InterfaceToolkit/UI/UITexture.h"

#include <string>

#include "Kits/InterfaceToolkit/Internal/UIDrawCall.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::Material;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Shader;
using RevazErevav::Texture;

namespace
{
bool TextureShaderIsPremultiplied(Shader* shader)
{
    return Object::op_Implicit(shader) &&
           ScriptRuntime::StringToUTF8(shader->get_name()).find("Premultiplied") != std::string::npos;
}
}

UITexture::UITexture()
    : mRect(0.0f, 0.0f, 1.0f, 1.0f), mBorder(0.0f, 0.0f, 0.0f, 0.0f), mFixedAspect(false), mPMA(-1)
{
}

Texture* UITexture::get_mainTexture()
{
    if (mTexture)
        return mTexture.Get();
    if (mMat)
        return mMat->get_mainTexture();
    return nullptr;
}

void UITexture::set_mainTexture(Texture* value)
{
    if (mTexture == RevazErevav::ObjectRef<Texture>(value))
        return;
    // A draw call of this widget alone takes the new texture as it is: no refill.
    if (drawCall && drawCall->widgetCount == 1 && !mMat)
    {
        mTexture = value;
        drawCall->set_mainTexture(value);
        return;
    }
    RemoveFromPanel();
    mTexture = value;
    mPMA = -1;
    MarkAsChanged();
}

void UITexture::set_material(Material* value)
{
    if (mMat == RevazErevav::ObjectRef<Material>(value))
        return;
    RemoveFromPanel();
    mShader = nullptr;
    mMat = value;
    mPMA = -1;
    MarkAsChanged();
}

Shader* UITexture::get_shader()
{
    if (mMat)
        return mMat->get_shader();
    if (!mShader)
        mShader = Shader::Find(ScriptRuntime::StringNewUTF8("Unlit/Transparent Colored"));
    return mShader.Get();
}

void UITexture::set_shader(Shader* value)
{
    if (mShader == RevazErevav::ObjectRef<Shader>(value))
        return;
    if (drawCall && drawCall->widgetCount == 1 && !mMat)
    {
        mShader = value;
        drawCall->set_shader(value);
        return;
    }
    RemoveFromPanel();
    mShader = value;
    mPMA = -1;
    mMat = nullptr;
    MarkAsChanged();
}

bool UITexture::get_premultipliedAlpha()
{
    if (mPMA == -1)
    {
        Material* mat = get_material();
        mPMA = Object::op_Implicit(mat) && TextureShaderIsPremultiplied(mat->get_shader()) ? 1 : 0;
    }
    return mPMA == 1;
}

void UITexture::set_border(Vector4 value)
{
    if (mBorder != value)
    {
        mBorder = value;
        MarkAsChanged();
    }
}

void UITexture::set_uvRect(Rect value)
{
    if (mRect != value)
    {
        mRect = value;
        MarkAsChanged();
    }
}

void UITexture::set_fixedAspect(bool value)
{
    if (mFixedAspect != value)
    {
        mFixedAspect = value;
        mDrawRegion = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
        MarkAsChanged();
    }
}

UIWidget::Vector4 UITexture::get_drawingDimensions()
{
    const Vector2 offset = get_pivotOffset();
    float x0 = -offset.x * static_cast<float>(mWidth);
    float y0 = -offset.y * static_cast<float>(mHeight);
    float x1 = x0 + static_cast<float>(mWidth);
    float y1 = y0 + static_cast<float>(mHeight);

    if (mTexture && get_type() != Type::Tiled)
    {
        const int32_t w = mTexture->get_width();
        const int32_t h = mTexture->get_height();
        int32_t padRight = 0;
        int32_t padTop = 0;
        float sx = 1.0f;
        float sy = 1.0f;
        const Type t = get_type();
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
            x0 += static_cast<float>(padRight) * sx;
        else
            x1 -= static_cast<float>(padRight) * sx;
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
            y0 += static_cast<float>(padTop) * sy;
        else
            y1 -= static_cast<float>(padTop) * sy;
    }

    float fw = 0.0f;
    float fh = 0.0f;
    if (!mFixedAspect)
    {
        const Vector4 br = get_border();
        fw = br.x + br.z;
        fh = br.y + br.w;
    }
    return Vector4(Mathf::Lerp(x0, x1 - fw, mDrawRegion.x), Mathf::Lerp(y0, y1 - fh, mDrawRegion.y),
                   Mathf::Lerp(x0 + fw, x1, mDrawRegion.z), Mathf::Lerp(y0 + fh, y1, mDrawRegion.w));
}

void UITexture::MakeVaderPerfect()
{
    UIBasicSprite::MakeVaderPerfect();
    const Type t = get_type();
    if (t == Type::Tiled)
        return;
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;
    if (t != Type::Simple && t != Type::Filled && get_hasBorder())
        return;
    int32_t w = tex->get_width();
    int32_t h = tex->get_height();
    set_width(w + (w & 1));
    set_height(h + (h & 1));
}

void UITexture::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex) || IsEmptyImage(tex->get_width(), tex->get_height()))
        return;
    const float tw = static_cast<float>(tex->get_width());
    const float th = static_cast<float>(tex->get_height());
    Rect outer(mRect.get_x() * tw, mRect.get_y() * th, tw * mRect.get_width(), th * mRect.get_height());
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

void UITexture::OnUpdate()
{
    UIBasicSprite::OnUpdate();
    if (!mFixedAspect)
        return;
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;
    int32_t w = tex->get_width();
    int32_t h = tex->get_height();
    if (IsEmptyImage(w, h))
        return;
    w += w & 1;
    h += h & 1;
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

SCRIPT_MEMBERS(UITexture)
{
    SCRIPT_FIELD(mRect).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mTexture).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mMat).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mShader).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mBorder).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFixedAspect).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mPMA).Protected().NotSerialized();
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(set_mainTexture).Virtual();
    SCRIPT_METHOD(get_material).Virtual();
    SCRIPT_METHOD(set_material).Virtual();
    SCRIPT_METHOD(get_shader).Virtual();
    SCRIPT_METHOD(set_shader).Virtual();
    SCRIPT_METHOD(get_premultipliedAlpha).Virtual();
    SCRIPT_METHOD(get_border).Virtual();
    SCRIPT_METHOD(set_border).Virtual();
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(set_uvRect);
    SCRIPT_METHOD(get_fixedAspect);
    SCRIPT_METHOD(set_fixedAspect);
    SCRIPT_METHOD(get_drawingDimensions).Virtual();
    SCRIPT_METHOD(MakeVaderPerfect).Virtual();
    SCRIPT_METHOD(OnFill).Virtual();
    SCRIPT_METHOD(OnUpdate).Virtual();
}
