/*
 * Keeps a four-vertex quad in step with a texture, a render camera and a clipping rectangle. Init
 * reads the first texture from the renderer's shared material, makes the mesh and sizes the quad;
 * UpdateTexture, set_ClippingRect and Unclip run it first, so they may come before Awake. Sizing,
 * clipping and unclipping all end in Rebuild, which writes the mesh, while m_topLeft and
 * m_bottomRight keep the uncut corners. Hide reads m_isActive and m_clipped100Pct, so both must be
 * current before it runs.
 */
#include "Game/Framework/UI/ClippableMeshView.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Materials.h"

namespace SE = RevazErevav;

// A renderer already set in the field is used as it is; the lookup on the game object runs only
// while the field is null, so a failed lookup is tried again at the next call.
SE::MeshRenderer* ClippableMeshView::get_meshRenderer()
{
    if (m_meshRenderer == nullptr)
        m_meshRenderer = ScriptViewAs<SE::MeshRenderer>(CvUtils::GetComponent<SE::Renderer>(get_gameObject()));
    return m_meshRenderer;
}

SE::MeshFilter* ClippableMeshView::get_meshFilter()
{
    if (m_meshFilter == nullptr)
        m_meshFilter = CvUtils::GetComponent<SE::MeshFilter>(get_gameObject());
    return m_meshFilter;
}

// Falls back to the main camera and then keeps it. The camera matters only when Init sizes the
// quad, so set_renderCamera has to come before the first Init or be followed by a forced one.
SE::Camera* ClippableMeshView::get_renderCamera()
{
    if (m_renderCamera == nullptr)
        m_renderCamera = SE::Camera::get_main();
    return m_renderCamera;
}

void ClippableMeshView::Awake()
{
    Init(false);
    // Init has already built the quad with m_isActive still as it was, so the renderer is switched
    // again once the flag is true.
    m_isActive = true;
    Hide(false);
}

void ClippableMeshView::Init(bool force)
{
    if (m_init && !force)
        return;
    m_initTexture = Framework::Required(Framework::Required(get_meshRenderer())->get_sharedMaterial())->get_mainTexture();
    MakeMesh();
    SizeFor(m_initTexture);
    // Set last, once the texture, mesh and size steps have run. A null texture still counts as
    // initialised: SizeFor returns early and the quad is left unsized.
    m_init = true;
}

void ClippableMeshView::set_IsActive(bool value)
{
    m_isActive = value;
    Hide(false);
}

void ClippableMeshView::Hide(bool tf)
{
    // The tf argument is not stored: a later Hide(false), such as the one in Rebuild or
    // set_IsActive, shows the view again if it is active and not fully clipped.
    Framework::Required(get_meshRenderer())->set_enabled(m_isActive && !tf && !m_clipped100Pct);
}

void ClippableMeshView::Reset(bool force)
{
    // Must come first, because it fills m_initTexture, which is put back below. With force the
    // shared material's texture is read again and the quad is resized to it.
    Init(force);
    UITexture* texture = this;
    texture->UpdateTexture(m_initTexture);
    Clippable* clippable = this;
    clippable->Unclip();
}

SE::Texture* ClippableMeshView::GetTexture()
{
    return Framework::Required(Framework::Required(get_meshRenderer())->get_material())->get_mainTexture();
}

void ClippableMeshView::UpdateTexture(SE::Texture* t)
{
    Init(false);
    SE::MeshRenderer* renderer = Framework::Required(get_meshRenderer());
    SE::Material* material = SE::Application::get_isPlaying() ? renderer->get_material() : renderer->get_sharedMaterial();
    Framework::Required(material)->set_mainTexture(t);
}

void ClippableMeshView::set_ClippingRect(Corvane::Util::Rect3D value)
{
    Init(false);
    m_clippingRect = value;
    const Corvane::Util::Rect3D local =
        Corvane::Util::Rect3D::MultFast(value, get_transform()->get_worldToLocalMatrix());
    // The result is axis-aligned in local space: x comes from the bottom-left and top-right
    // corners, y from the bottom-left and top-left ones.
    m_localClipRect = SE::Rect::MinMaxRect(local.get_bottomLeft().x, local.get_bottomLeft().y,
                                           local.get_topRight().x, local.get_topLeft().y);
    Clip(m_localClipRect);
}

void ClippableMeshView::Unclip()
{
    Init(false);
    // The uncut corners with zero fractions restore the full quad and clear m_clipped100Pct.
    Rebuild(m_topLeft, m_bottomRight, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClippableMeshView::SizeFor(SE::Texture* t)
{
    if (t == nullptr)
        return;
    SE::Camera* camera = Framework::Required(get_renderCamera());
    // World units per screen pixel: the view is 2 x orthographic size high.
    const float unitsPerPixel = 2.0f * camera->get_orthographicSize() / camera->get_vaderHeight();
    // With orthographic size 5 and a height of 1000, a unit is 10 / 1000 = 0.01, so a 256-wide
    // texture gives 2.56. An override above zero replaces its own side only, and is already in
    // world units.
    const float w = m_overrideTextureWidth > 0.0f ? m_overrideTextureWidth : unitsPerPixel * t->get_width();
    const float h = m_overrideTextureHeight > 0.0f ? m_overrideTextureHeight : unitsPerPixel * t->get_height();
    // A camera whose view has no height (or a size that is no number) gives no size per vader:
    // reported, and the quad keeps its size rather than taking corners at infinity.
    if (!std::isfinite(w) || !std::isfinite(h))
    {
        Framework::LogError(Framework::TimePrefix() + " " + Framework::Utf8(CvUtils::FullName(this)) +
                            " ClippableMeshView::SizeFor the render camera gives no finite size per vader "
                            "(orthographic size " +
                            ScriptRuntime::FormatFloat(camera->get_orthographicSize(), "") + ", vader height " +
                            ScriptRuntime::FormatFloat(camera->get_vaderHeight(), "") + "): the quad keeps its size");
        return;
    }
    SetSize(w, h);
}

void ClippableMeshView::SetSize(float w, float h)
{
    m_width = w;
    m_height = h;
    // A 4 x 2 quad runs from (-2, 1) to (2, -1), y pointing up.
    m_topLeft = SE::Vector2(-w * 0.5f, h * 0.5f);
    m_bottomRight = SE::Vector2(w * 0.5f, -h * 0.5f);
    Rebuild(m_topLeft, m_bottomRight, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClippableMeshView::MakeMesh()
{
    if (m_meshInit)
        return;
    m_mesh = ScriptNew<SE::Mesh>();
    Framework::Required(get_meshFilter())->set_mesh(m_mesh);
    m_meshInit = true;
}

void ClippableMeshView::Clip(SE::Rect c)
{
    // Sorted again so that a rectangle with swapped edges, as a mirroring transform can give,
    // still cuts correctly.
    const float left = std::min(c.get_xMin(), c.get_xMax());
    const float right = std::max(c.get_xMin(), c.get_xMax());
    const float top = std::max(c.get_yMin(), c.get_yMax());
    const float bottom = std::min(c.get_yMin(), c.get_yMax());
    SE::Vector2 topLeft = m_topLeft;
    SE::Vector2 bottomRight = m_bottomRight;
    float cl = 0.0f, cr = 0.0f, ct = 0.0f, cb = 0.0f;
    // An edge moves only when the rectangle lies inside it.
    if (left > m_topLeft.x)
    {
        topLeft.x = left;
        // On a quad 4 wide with its left edge at -2, a rectangle starting at -1 cuts (-1 + 2) / 4
        // = 0.25 of the width. A rectangle wholly to the right gives 1 or more, which Rebuild
        // takes as hidden.
        cl = (left - m_topLeft.x) / m_width;
    }
    if (top < m_topLeft.y)
    {
        topLeft.y = top;
        ct = (m_topLeft.y - top) / m_height;
    }
    if (right < m_bottomRight.x)
    {
        bottomRight.x = right;
        cr = (m_bottomRight.x - right) / m_width;
    }
    if (bottom > m_bottomRight.y)
    {
        bottomRight.y = bottom;
        cb = (bottom - m_bottomRight.y) / m_height;
    }
    Rebuild(topLeft, bottomRight, cl, cr, ct, cb);
}

void ClippableMeshView::Rebuild(SE::Vector2 topLeft, SE::Vector2 bottomRight, float cl, float cr, float ct, float cb)
{
    // Lets SetSize be called before Init: the mesh is made here if it does not exist yet.
    MakeMesh();
    // Assigned before either Hide call, since Hide reads it; otherwise a quad coming back into the
    // rectangle would stay invisible.
    m_clipped100Pct = cl >= 1.0f || cr >= 1.0f || ct >= 1.0f || cb >= 1.0f;
    if (m_clipped100Pct)
    {
        Hide(true);
        return;
    }
    Hide(false);
    const float xl = topLeft.x, yt = topLeft.y, xr = bottomRight.x, yb = bottomRight.y;
    (*m_vertices)[0] = SE::Vector3(xl, yt, 0.0f);
    (*m_vertices)[1] = SE::Vector3(xl, yb, 0.0f);
    (*m_vertices)[2] = SE::Vector3(xr, yb, 0.0f);
    (*m_vertices)[3] = SE::Vector3(xr, yt, 0.0f);
    m_mesh->set_vertices(m_vertices);

    // Left and right fractions go unclamped: the quad's own edges already stop at the texture's.
    const float top = 1.0f - std::clamp(ct, 0.0f, 1.0f);
    // Texture v runs upward from 0 to 1, so the top cut is taken from 1 and the bottom cut added
    // to 0: ct = 0.25 and cb = 0.1 show v from 0.1 to 0.75.
    const float bottom = std::clamp(cb, 0.0f, 1.0f);
    auto* uv = ScriptNewArray<SE::Vector2>(4);
    (*uv)[0] = SE::Vector2(cl, top);
    (*uv)[1] = SE::Vector2(cl, bottom);
    (*uv)[2] = SE::Vector2(1.0f - cr, bottom);
    (*uv)[3] = SE::Vector2(1.0f - cr, top);
    m_mesh->set_uv(uv);

    if (!m_facesInit)
    {
        auto* triangles = ScriptNewArray<int32_t>(6);
        // The vertices go top-left, bottom-left, bottom-right, top-right; both triangles wind the
        // same way, so they face the same side. Rebuild keeps that order, so the indices are set
        // once, after the vertices they refer to.
        const int32_t indices[6] = {0, 3, 1, 3, 2, 1};
        for (int32_t i = 0; i < 6; ++i)
            (*triangles)[i] = indices[i];
        m_mesh->set_triangles(triangles);
        m_facesInit = true;
    }
    m_mesh->RecalculateNormals();
    // The corners move with every cut, so bounds from an earlier shape would no longer match the
    // quad.
    m_mesh->RecalculateBounds();
}

SCRIPT_MEMBERS(ClippableMeshView)
{
    // The getters look for the renderer and the filter on this same object, hence both are
    // required components.
    builder.Attribute<SE::RequireComponent>(ScriptTypeArgument<SE::MeshRenderer>());
    builder.Attribute<SE::RequireComponent>(ScriptTypeArgument<SE::MeshFilter>());
    builder.Interface<Corvane::UI::UITexture>();
    builder.Interface<Clippable>();
    SCRIPT_FIELD(m_meshFilter);
    SCRIPT_FIELD(m_meshRenderer);
    SCRIPT_FIELD(m_overrideTextureWidth);
    SCRIPT_FIELD(m_overrideTextureHeight);
    SCRIPT_FIELD(m_isActive).Private();
    SCRIPT_FIELD(m_renderCamera).Private();
    SCRIPT_FIELD(m_initTexture).Private();
    SCRIPT_FIELD(m_vertices).Private();
    SCRIPT_FIELD(m_clipped100Pct).Private();
    SCRIPT_FIELD(m_init).Private();
    SCRIPT_FIELD(m_meshInit).Private();
    SCRIPT_FIELD(m_facesInit).Private();
    SCRIPT_FIELD(m_width).Private();
    SCRIPT_FIELD(m_height).Private();
    SCRIPT_FIELD(m_clippingRect).Private();
    SCRIPT_FIELD(m_localClipRect).Private();
    SCRIPT_FIELD(m_topLeft).Private();
    SCRIPT_FIELD(m_bottomRight).Private();
    SCRIPT_FIELD(m_mesh).Private();
    SCRIPT_METHOD(Awake);
}
