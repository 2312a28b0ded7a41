/*
 * Builds the quad for a texture and lets vertex effects rework a graphic's vertex list before it
 * is drawn. Setters store a value and mark the graphic dirty; the geometry itself is made later,
 * in OnFillVBO and ModifyVertices. The effects change the list they are given in place, so each
 * one works on what the ones before it left. The shadow effects can at once double the list or,
 * for an outline, make it five times as long.
 */
#include "ScriptEngine/UI/RawImage.h"

#include <algorithm>
#include <cmath>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace RevazErevav::UI
{
namespace
{
// The share of the rect an odd texture size leaves to the quad: size / (size + 1), 1 for an even
// one. A flipped texture area (negative size) pads its magnitude: size + 1 of -1 would be 0 and put
// the quad's edge at minus infinity, and of -3 would stretch the quad past its rect.
float PaddedShare(int32_t size)
{
    // Widened first, because the magnitude of the lowest 32-bit integer does not fit in 32 bits. A
    // size of 5 gives 5 / 6 and a size of 4 gives 1. Size 0 would divide 0 by 0, so the caller has
    // to rule it out.
    const int64_t magnitude = std::abs(static_cast<int64_t>(size));
    const int64_t padded = (magnitude & 1) == 0 ? magnitude : magnitude + 1;
    return static_cast<float>(magnitude) / static_cast<float>(padded);
}

// The distance a shadow is drawn at on one axis: within -600..600, and none for a value that is no
// number (a stored NaN would put NaN in every copied vertex).
float DrawnShadowOffset(float value)
{
    // NaN is tested first because clamp would pass it through. The range is applied here as well
    // as in the setter, since m_EffectDistance is serialized and can be filled without the setter.
    return std::isnan(value) ? 0.0f : std::clamp(value, -600.0f, 600.0f);
}
}

Texture* RawImage::get_mainTexture()
{
    return m_Texture ? m_Texture.Get() : s_WhiteTexture;
}

// The vertices depend on the texture too: its size decides the padding of the quad.
void RawImage::set_texture(Texture* value)
{
    if (m_Texture == ObjectRef<Texture>(value))
        return;
    m_Texture = value;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_uvRect(Rect value)
{
    if (m_UVRect == value)
        return;
    m_UVRect = value;
    SetVerticesDirty();
}

// A 256 by 128 texture with a uv rect 0.5 wide and 1 high gives a rect of 128 by 128.
void RawImage::SetNativeSize()
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;
    const float width = tex->get_width() * m_UVRect.get_width();
    const float height = tex->get_height() * m_UVRect.get_height();
    // A uv rect of no number, an infinite one or one far past the texture gives a size that no
    // integer holds (it would round to -2147483648): the rect transform is left as it is.
    if (!FitsInt32(std::fabs(width)) || !FitsInt32(std::fabs(height)))
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8("RawImage.SetNativeSize needs a texture size times uv rect size "
                                                     "that an integer holds: the rect is left as it is."),
                        this);
        return;
    }
    const int32_t w = Mathf::RoundToInt(width);
    const int32_t h = Mathf::RoundToInt(height);
    // With both anchors on one point, sizeDelta is the size itself; with anchors apart it would be
    // added to the distance between them.
    get_rectTransform()->set_anchorMax(get_rectTransform()->get_anchorMin());
    get_rectTransform()->set_sizeDelta(Vector2(static_cast<float>(w), static_cast<float>(h)));
}

void RawImage::OnFillVBO(VertexList* vbo)
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;
    const int32_t w = Mathf::RoundToInt(tex->get_width() * m_UVRect.get_width());
    const int32_t h = Mathf::RoundToInt(tex->get_height() * m_UVRect.get_height());
    // This also keeps 0 away from PaddedShare.
    if (w == 0 || h == 0)
        return;
    const Vector2 pivot = get_rectTransform()->get_pivot();
    const Rect r = get_rectTransform()->get_rect();
    // Positions are relative to the pivot. With pivot 0.5, a rect 100 wide and a texture area 5
    // wide, left is -50 and right is (5 / 6 - 0.5) * 100, about 33.3.
    const float left = -pivot.x * r.get_width();
    const float bottom = -pivot.y * r.get_height();
    const float right = (PaddedShare(w) - pivot.x) * r.get_width();
    const float top = (PaddedShare(h) - pivot.y) * r.get_height();

    vbo->Clear();
    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(m_Color);
    // Each row is x, y, u, v. The corners run around the quad from bottom left, so that four
    // vertices in a row form one face.
    const float corners[4][4] = {{left, bottom, m_UVRect.get_xMin(), m_UVRect.get_yMin()},
                                 {left, top, m_UVRect.get_xMin(), m_UVRect.get_yMax()},
                                 {right, top, m_UVRect.get_xMax(), m_UVRect.get_yMax()},
                                 {right, bottom, m_UVRect.get_xMax(), m_UVRect.get_yMin()}};
    for (const auto& corner : corners)
    {
        vert.position = Vector3(corner[0], corner[1], 0);
        vert.uv0 = Vector2(corner[2], corner[3]);
        vbo->Add(vert);
    }
}

Graphic* BaseVertexEffect::get_graphic()
{
    if (!m_Graphic)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic.Get();
}

// An effect acts only while vertices are being built, so switching it on or off has to ask for new
// ones.
void BaseVertexEffect::OnEnable()
{
    UIBehaviour::OnEnable();
    if (Graphic* graphic = get_graphic())
        graphic->SetVerticesDirty();
}

void BaseVertexEffect::OnDisable()
{
    if (Graphic* graphic = get_graphic())
        graphic->SetVerticesDirty();
    UIBehaviour::OnDisable();
}

void Shadow::set_effectColor(Color value)
{
    m_EffectColor = value;
    if (Graphic* graphic = get_graphic())
        graphic->SetVerticesDirty();
}

// With (1, -1) stored, a value of (1000, NaN) becomes (600, -1).
void Shadow::set_effectDistance(Vector2 value)
{
    // A component that is no number is no distance: it keeps the value it had.
    value = Vector2(std::isnan(value.x) ? m_EffectDistance.x : std::clamp(value.x, -600.0f, 600.0f),
                    std::isnan(value.y) ? m_EffectDistance.y : std::clamp(value.y, -600.0f, 600.0f));
    if (m_EffectDistance == value)
        return;
    m_EffectDistance = value;
    if (Graphic* graphic = get_graphic())
        graphic->SetVerticesDirty();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    if (Graphic* graphic = get_graphic())
        graphic->SetVerticesDirty();
}

// Appends each vertex of start..end to the list and turns its old slot into the shadow. A B C D
// becomes A' B' C' D' A B C D, so the shadow is drawn first and lies beneath, and the originals
// end up last.
void Shadow::ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y)
{
    // Doubling is enough, as a range within the list adds at most Count vertices. The array is
    // swapped once up front, so the Add calls below need not grow it.
    const int32_t neededCapacity = verts->Count() * 2;
    if (verts->_items == nullptr || verts->_items->GetLength() < neededCapacity)
    {
        ScriptArrayOf<UIVertex>* items = ScriptNewArray<UIVertex>(neededCapacity);
        for (int32_t i = 0; i < verts->Count(); ++i)
            (*items)[i] = (*verts)[i];
        verts->_items = items;
    }
    for (int32_t i = start; i < end; ++i)
    {
        UIVertex vt = (*verts)[i];
        verts->Add(vt);
        vt.position = Vector3(vt.position.x + x, vt.position.y + y, vt.position.z);
        Color32 newColor = color;
        // The slot still holds the original here, since it is overwritten last. A shadow alpha of
        // 128 on a vertex alpha of 128 gives 128 * 128 / 255 = 64.
        if (m_UseGraphicAlpha)
            newColor.a = static_cast<uint8_t>(newColor.a * (*verts)[i].color.a / 255);
        vt.color = newColor;
        (*verts)[i] = vt;
    }
}

void Shadow::ModifyVertices(VertexList* verts)
{
    if (!IsActive())
        return;
    // The count is read before the call, so the vertices it appends are not shadowed again.
    ApplyShadow(verts, Color32(m_EffectColor), 0, verts->Count(), DrawnShadowOffset(m_EffectDistance.x),
                DrawnShadowOffset(m_EffectDistance.y));
}

// Each pass moves the originals n places on, and the next pass starts there. With n = 4 the ranges
// are 0..4, 4..8, 8..12 and 12..16; the list ends with 20 vertices, the untouched originals in
// 16..20. Starting a later pass at 0 would shadow the shadows.
void Outline::ModifyVertices(VertexList* verts)
{
    if (!IsActive())
        return;
    const int32_t n = verts->Count();
    const float x = DrawnShadowOffset(m_EffectDistance.x);
    const float y = DrawnShadowOffset(m_EffectDistance.y);
    ApplyShadow(verts, Color32(m_EffectColor), 0, n, x, y);
    ApplyShadow(verts, Color32(m_EffectColor), n, verts->Count(), x, -y);
    ApplyShadow(verts, Color32(m_EffectColor), 2 * n, verts->Count(), -x, y);
    ApplyShadow(verts, Color32(m_EffectColor), 3 * n, verts->Count(), -x, -y);
}

// Takes the positions as they are at this moment. A shadow applied afterwards copies uv1
// unchanged, because it alters position and colour only.
void PositionAsUV1::ModifyVertices(VertexList* verts)
{
    if (!IsActive())
        return;
    for (int32_t i = 0; i < verts->Count(); ++i)
    {
        UIVertex& vert = (*verts)[i];
        vert.uv1 = Vector2(vert.position.x, vert.position.y);
    }
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_MEMBERS(RawImage)
{
    // Data saved under the name m_Tex still fills this field.
    SCRIPT_FIELD(m_Texture).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_Tex");
    SCRIPT_FIELD(m_UVRect).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(set_texture);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(set_uvRect);
    SCRIPT_METHOD(SetNativeSize).Virtual();
    SCRIPT_METHOD(OnFillVBO).Virtual();
}

SCRIPT_MEMBERS(BaseVertexEffect)
{
    builder.Abstract();
    builder.Interface<IVertexModifier>();
    SCRIPT_FIELD(m_Graphic).Private();
    SCRIPT_METHOD(get_graphic);
    builder.AbstractMethod<void(VertexList*)>("ModifyVertices");
}

SCRIPT_MEMBERS(Shadow)
{
    SCRIPT_FIELD(m_EffectColor).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_EffectDistance).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_UseGraphicAlpha).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_effectColor);
    SCRIPT_METHOD(set_effectColor);
    SCRIPT_METHOD(get_effectDistance);
    SCRIPT_METHOD(set_effectDistance);
    SCRIPT_METHOD(get_useGraphicAlpha);
    SCRIPT_METHOD(set_useGraphicAlpha);
    SCRIPT_METHOD(ModifyVertices).Virtual();
}

// No fields of its own: colour, distance and alpha use come from Shadow.
SCRIPT_MEMBERS(Outline)
{
    SCRIPT_METHOD(ModifyVertices).Virtual();
}

SCRIPT_MEMBERS(PositionAsUV1)
{
    SCRIPT_METHOD(ModifyVertices).Virtual();
}
