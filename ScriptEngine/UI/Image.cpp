/*
 * Turns an image's current sprite into vertices and registers the class with the script side. The
 * setters store a value and mark the graphic dirty; OnFillVBO then picks one generator by image
 * type, and the generator maps the rect and the sprite's UVs to quads of four vertices. Borders
 * and sizes given in sprite pixels are divided by get_pixelsPerUnit before they meet the rect. The
 * sliced and filled generators work in static arrays shared by all images, so one fill has to
 * finish before the next begins. Hit testing runs the other way, from a screen point back to a
 * texel's alpha.
 */
#include "ScriptEngine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
namespace
{
// For the sliced fill, entry i holds the i-th cut line on both axes: its x is a vertical line, its
// y a horizontal one. The entries are not corner points.
Vector2 s_VertScratch[4];
Vector2 s_UVScratch[4];
// For the filled sprite these are real corners, in the order bottom left, top left, top right,
// bottom right. The radial cuts depend on that order, and the cuts change the points in place.
Vector2 s_Xy[4];
Vector2 s_Uv[4];

float Lerp(float a, float b, float t)
{
    return Mathf::Lerp(a, b, t);
}

// One array of four points cut like a clock hand pivoting on the given corner.
void RadialCutPoints(Vector2* xy, float cos, float sin, bool invert, int32_t corner)
{
    // i0 is the pivot and i2 the corner opposite it; i1 and i3 are the neighbours. Without invert
    // the part between the pivot's horizontal edge and the ray is kept, with invert the part
    // between the ray and its vertical edge.
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;
    // From an odd corner the next index lies along the horizontal edge, from an even one along the
    // vertical edge. The two branches do the same cut with i1 and i3 in swapped roles.
    if ((corner & 1) == 1)
    {
        // Above 45 degrees the ray leaves through the far horizontal edge. Dividing by the larger
        // value gives the exit point as a share of the width: at 60 degrees 0.5 / 0.866 is about
        // 0.577.
        if (sin > cos)
        {
            cos /= sin;
            sin = 1;
            if (invert)
            {
                // The kept part is now a triangle, so two corners fall on the same point and the
                // quad still has four vertices.
                xy[i1].x = Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cos > sin)
        {
            sin /= cos;
            cos = 1;
            if (!invert)
            {
                xy[i2].y = Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            // At exactly 45 degrees the ray runs through the opposite corner, which both factors
            // at 1 express.
            cos = 1;
            sin = 1;
        }
        if (!invert)
            xy[i3].x = Lerp(xy[i0].x, xy[i2].x, cos);
        else
            xy[i1].y = Lerp(xy[i0].y, xy[i2].y, sin);
    }
    else
    {
        // Below 45 degrees the ray leaves through the far vertical edge, at tan(angle) of the
        // height: at 22.5 degrees 0.383 / 0.924 is about 0.414. Width and height are scaled apart,
        // so 45 degrees means the diagonal even in a rect that is not square.
        if (cos > sin)
        {
            sin /= cos;
            cos = 1;
            if (!invert)
            {
                xy[i1].y = Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        }
        else if (sin > cos)
        {
            cos /= sin;
            sin = 1;
            if (invert)
            {
                xy[i2].x = Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        }
        else
        {
            cos = 1;
            sin = 1;
        }
        // This moves the neighbour that lies on the removed side. It relies on sin and cos having
        // been rescaled above, so it has to stay after the branches.
        if (invert)
            xy[i3].y = Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i1].x = Lerp(xy[i0].x, xy[i2].x, cos);
    }
}

// Cuts one rectangle to the given share of its quarter turn and returns false when nothing is left
// to draw. Callers pass the clockwise flag as invert.
bool RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    // A clockwise sweep starts at the vertical edge when the pivot is an even corner and at the
    // horizontal edge when it is an odd one. The flip keeps the direction the same for all four
    // corners.
    if ((corner & 1) == 1)
        invert = !invert;
    // A full part stays uncut here. With invert a full part needs no such exit, since its angle
    // becomes 0 and the cut leaves the corners where they are.
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    // The inverted cut keeps what lies beyond the ray, so the angle is counted from the other end.
    // A fill of 0.25 gives 0.75 * 90 = 67.5 degrees, which leaves 22.5 degrees beside the vertical
    // edge.
    if (invert)
        angle = 1.0f - angle;
    angle *= 90.0f * 0.017453292f;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    // Positions and UVs get the identical cut, so the picture is clipped. Cutting the positions
    // alone would squeeze the whole sprite into the remaining shape.
    RadialCutPoints(xy, cos, sin, invert, corner);
    RadialCutPoints(uv, cos, sin, invert, corner);
    return true;
}

// The divisor must not be 0; the callers pass get_pixelsPerUnit, which returns 1 in place of 0 or
// a value that is not finite.
Vector4 Divide(Vector4 v, float d)
{
    return Vector4(v.x / d, v.y / d, v.z / d, v.w / d);
}
}

void Image::set_sprite(Sprite* value)
{
    // Everything is marked dirty, not just the vertices, because the sprite also decides the
    // texture and the preferred size.
    if (SetPropertyUtility::SetClass(m_Sprite, value))
        SetAllDirty();
}

void Image::set_overrideSprite(Sprite* value)
{
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value))
        SetAllDirty();
}

void Image::set_type(Type value)
{
    if (SetPropertyUtility::SetStruct(m_Type, value))
        SetVerticesDirty();
}

void Image::set_preserveAspect(bool value)
{
    if (SetPropertyUtility::SetStruct(m_PreserveAspect, value))
        SetVerticesDirty();
}

void Image::set_fillCenter(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillCenter, value))
        SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod value)
{
    if (SetPropertyUtility::SetStruct(m_FillMethod, value))
    {
        SetVerticesDirty();
        // The same origin number means another side under another method: 1 is the left for
        // Radial180 but the right for Radial360. A caller that sets both therefore has to set the
        // method first and the origin after it.
        m_FillOrigin = 0;
    }
}

void Image::set_fillAmount(float value)
{
    // The value is clamped before it is compared, so setting 1.5 on an image already at 1 compares
    // 1 with 1.
    if (SetPropertyUtility::SetStruct(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirty();
}

void Image::set_fillClockwise(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillClockwise, value))
        SetVerticesDirty();
}

void Image::set_fillOrigin(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_FillOrigin, value))
        SetVerticesDirty();
}

Texture* Image::get_mainTexture()
{
    Sprite* sprite = get_overrideSprite();
    // Without a sprite the white texture is used, which goes with the plain quad that OnFillVBO
    // takes from Graphic in that case.
    return Object::op_Implicit(sprite) ? static_cast<Texture*>(sprite->get_texture()) : s_WhiteTexture;
}

bool Image::get_hasBorder()
{
    Sprite* sprite = get_overrideSprite();
    // The squared length is above 0 as soon as one of the four border sides is not 0.
    return Object::op_Implicit(sprite) && sprite->get_border().get_sqrMagnitude() > 0.0f;
}

// Gives the number of sprite pixels per canvas unit. A sprite of 200 pixels per unit on a canvas
// of 100 reference pixels gives 2, so a border of 64 pixels becomes 32 units. Both inputs count as
// 100 when the sprite or canvas is absent. The sprite's figure comes from m_Sprite, also while an
// override is drawn.
float Image::get_pixelsPerUnit()
{
    float spritePixelsPerUnit = 100;
    if (m_Sprite)
        spritePixelsPerUnit = m_Sprite->get_pixelsPerUnit();
    float referencePixelsPerUnit = 100;
    if (Canvas* c = get_canvas())
        referencePixelsPerUnit = c->get_referencePixelsPerUnit();
    // Sprite pixels that map to no canvas unit (a sprite of 0 or endless pixels per unit, a canvas
    // of endless reference pixels) count one to the unit, as a text whose font has no size does:
    // the borders, tiles and sizes are divided by this value.
    const float pixelsPerUnit = spritePixelsPerUnit / referencePixelsPerUnit;
    // The test covers 0 / 0 as well, since NaN is not finite.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit == 0.0f)
        return 1.0f;
    return pixelsPerUnit;
}

void Image::SetNativeSize()
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return;
    const float w = sprite->get_rect().get_width() / get_pixelsPerUnit();
    const float h = sprite->get_rect().get_height() / get_pixelsPerUnit();
    // With both anchors on one point sizeDelta is the size itself and no longer an amount added to
    // the distance between the anchors. A sprite 128 pixels wide at 2 pixels per unit then becomes
    // 64 units wide.
    get_rectTransform()->set_anchorMax(get_rectTransform()->get_anchorMin());
    get_rectTransform()->set_sizeDelta(Vector2(w, h));
    SetAllDirty();
}

void Image::OnFillVBO(VertexList* toFill)
{
    // The generators below run only with a sprite present; GenerateSlicedSprite uses it without a
    // check of its own.
    if (!Object::op_Implicit(get_overrideSprite()))
    {
        Graphic::OnFillVBO(toFill);
        return;
    }
    // A type outside these four values adds no vertices.
    switch (m_Type)
    {
    case Type::Simple:
        GenerateSimpleSprite(toFill, m_PreserveAspect);
        break;
    case Type::Sliced:
        GenerateSlicedSprite(toFill);
        break;
    case Type::Tiled:
        GenerateTiledSprite(toFill);
        break;
    case Type::Filled:
        GenerateFilledSprite(toFill, m_PreserveAspect);
        break;
    }
}

void Image::AddQuad(VertexList* vbo, UIVertex v, Vector2 posMin, Vector2 posMax, Vector2 uvMin, Vector2 uvMax)
{
    // The corners go in as bottom left, top left, top right, bottom right. The vertex is passed by
    // value, so the colour and the other fields set by the caller carry over to all four while the
    // caller's copy stays unchanged.
    v.position = Vector3(posMin.x, posMin.y, 0);
    v.uv0 = Vector2(uvMin.x, uvMin.y);
    vbo->Add(v);
    v.position = Vector3(posMin.x, posMax.y, 0);
    v.uv0 = Vector2(uvMin.x, uvMax.y);
    vbo->Add(v);
    v.position = Vector3(posMax.x, posMax.y, 0);
    v.uv0 = Vector2(uvMax.x, uvMax.y);
    vbo->Add(v);
    v.position = Vector3(posMax.x, posMin.y, 0);
    v.uv0 = Vector2(uvMax.x, uvMin.y);
    vbo->Add(v);
}

// Returns the area to draw as x min, y min, x max, y max. Padding is first turned into shares of
// the sprite: 10 on the left and 20 on the right of a 100 pixel sprite give 0.1 and 0.8, which in
// a rect 50 wide at x 0 means 5 to 40.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect)
{
    Sprite* sprite = get_overrideSprite();
    const Vector4 padding = Object::op_Implicit(sprite) ? Sprites::DataUtility::GetPadding(sprite) : Vector4(0, 0, 0, 0);
    const Vector2 size = Object::op_Implicit(sprite) ? Vector2(sprite->get_rect().get_width(), sprite->get_rect().get_height())
                                                      : Vector2(0, 0);
    Rect r = GetVaderAdjustedRect();
    const float spriteW = std::round(size.x);
    const float spriteH = std::round(size.y);
    // A sprite that rounds to no pixels on an axis has no padding to cut away there: 0 / 0 would
    // put NaN into every corner.
    const Vector4 v(spriteW != 0 ? padding.x / spriteW : 0, spriteH != 0 ? padding.y / spriteH : 0,
                    spriteW != 0 ? (spriteW - padding.z) / spriteW : 1,
                    spriteH != 0 ? (spriteH - padding.w) / spriteH : 1);
    // A sprite of 0 by 0 is skipped because its ratio would be NaN.
    if (shouldPreserveAspect && size.get_sqrMagnitude() > 0.0f)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.get_width() / r.get_height();
        // The sprite is wider in shape than the rect, so the width stays and the height shrinks. A
        // 2:1 sprite in a 100 by 100 rect gets height 50, and a pivot of 0.5 moves y up by 25,
        // which centres it.
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.get_height();
            r.set_height(r.get_width() * (1.0f / spriteRatio));
            r.set_y(r.get_y() + (oldHeight - r.get_height()) * get_rectTransform()->get_pivot().y);
        }
        else
        {
            const float oldWidth = r.get_width();
            // The opposite case keeps the height. The freed width is again shared out by the
            // pivot: at 0 the image stays at the left edge, at 1 it moves to the right edge.
            r.set_width(r.get_height() * spriteRatio);
            r.set_x(r.get_x() + (oldWidth - r.get_width()) * get_rectTransform()->get_pivot().x);
        }
    }
    return Vector4(r.get_x() + r.get_width() * v.x, r.get_y() + r.get_height() * v.y,
                   r.get_x() + r.get_width() * v.z, r.get_y() + r.get_height() * v.w);
}

void Image::GenerateSimpleSprite(VertexList* vbo, bool preserveAspect)
{
    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(m_Color);
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = get_overrideSprite();
    const Vector4 uv = Object::op_Implicit(sprite) ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4(0, 0, 0, 0);
    AddQuad(vbo, vert, Vector2(v.x, v.y), Vector2(v.z, v.w), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

// Shrinks the two borders of an axis when they do not fit, so that they meet without overlapping.
// Borders of 30 and 50 on a size of 40 are scaled by 0.5 to 15 and 25, which keeps their
// proportion. The axes are handled separately, so a narrow rect leaves the top and bottom borders
// alone.
Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect)
{
    for (int axis = 0; axis <= 1; ++axis)
    {
        float& low = axis == 0 ? border.x : border.y;
        float& high = axis == 0 ? border.z : border.w;
        const float size = axis == 0 ? rect.get_width() : rect.get_height();
        const float combined = low + high;
        // A negative size could be below a sum of 0, so the second test keeps the division away
        // from 0.
        if (size < combined && combined != 0)
        {
            const float borderScaleRatio = size / combined;
            low *= borderScaleRatio;
            high *= borderScaleRatio;
        }
    }
    return border;
}

void Image::GenerateSlicedSprite(VertexList* toFill)
{
    // The sprite is there (the fill is not called without one); its border is read once.
    Sprite* sprite = get_overrideSprite();
    const Vector4 spriteBorder = sprite->get_border();
    // With no border there is nothing to slice, and the whole sprite is stretched. m_FillCenter
    // has no effect in that case.
    if (spriteBorder.get_sqrMagnitude() <= 0.0f)
    {
        GenerateSimpleSprite(toFill, false);
        return;
    }
    const float ppu = get_pixelsPerUnit();
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(sprite);
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(sprite);
    const Vector4 padding = Divide(Sprites::DataUtility::GetPadding(sprite), ppu);
    const Rect rect = GetVaderAdjustedRect();
    const Vector4 border = GetAdjustedBorders(Divide(spriteBorder, ppu), rect);

    // The lines are first measured from the rect's lower left corner and moved by its position
    // afterwards. A rect 100 wide at x -50 with borders of 10 and no padding has lines at 0, 10,
    // 90 and 100, which become -50, -40, 40 and 50.
    s_VertScratch[0] = Vector2(padding.x, padding.y);
    s_VertScratch[3] = Vector2(rect.get_width() - padding.z, rect.get_height() - padding.w);
    s_VertScratch[1] = Vector2(border.x, border.y);
    s_VertScratch[2] = Vector2(rect.get_width() - border.z, rect.get_height() - border.w);
    for (Vector2& line : s_VertScratch)
        line = Vector2(line.x + rect.get_x(), line.y + rect.get_y());
    // These UV lines pair with the position lines by index. Outer cells therefore show the border
    // part of the sprite at border size, while the middle cells stretch.
    s_UVScratch[0] = Vector2(outer.x, outer.y);
    s_UVScratch[1] = Vector2(inner.x, inner.y);
    s_UVScratch[2] = Vector2(inner.z, inner.w);
    s_UVScratch[3] = Vector2(outer.z, outer.w);

    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(m_Color);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
        {
            // Cell 1, 1 is the centre; leaving it out draws eight quads instead of nine.
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            AddQuad(toFill, vert, Vector2(s_VertScratch[x].x, s_VertScratch[y].y),
                    Vector2(s_VertScratch[x + 1].x, s_VertScratch[y + 1].y), Vector2(s_UVScratch[x].x, s_UVScratch[y].y),
                    Vector2(s_UVScratch[x + 1].x, s_UVScratch[y + 1].y));
        }
}

void Image::GenerateTiledSprite(VertexList* toFill)
{
    Sprite* sprite = get_overrideSprite();
    Vector4 outer(0, 0, 0, 0);
    Vector4 inner(0, 0, 0, 0);
    Vector4 border(0, 0, 0, 0);
    Vector2 spriteSize(100, 100);
    if (Object::op_Implicit(sprite))
    {
        outer = Sprites::DataUtility::GetOuterUV(sprite);
        inner = Sprites::DataUtility::GetInnerUV(sprite);
        border = sprite->get_border();
        spriteSize = Vector2(sprite->get_rect().get_width(), sprite->get_rect().get_height());
    }
    const Rect rect = GetVaderAdjustedRect();
    // A tile is the sprite without its borders: 64 pixels with borders of 8 at 2 pixels per unit
    // give (64 - 16) / 2 = 24 units. This needs the border still in pixels, so it has to come
    // before the next step turns it into units.
    float tileWidth = (spriteSize.x - border.x - border.z) / get_pixelsPerUnit();
    float tileHeight = (spriteSize.y - border.y - border.w) / get_pixelsPerUnit();
    border = GetAdjustedBorders(Divide(border, get_pixelsPerUnit()), rect);

    const Vector2 uvMin(inner.x, inner.y);
    const Vector2 uvMax(inner.z, inner.w);
    UIVertex v = UIVertex::simpleVert;
    v.color = Color32(m_Color);

    const float xMin = border.x;
    const float xMax = rect.get_width() - border.z;
    const float yMin = border.y;
    const float yMax = rect.get_height() - border.w;
    // When one axis needs more than 100 tiles, both tile sizes are replaced: an area 5000 wide
    // with tiles of 10 gets tiles of 50, and the height is divided by 100 too. A tile size of 0 or
    // less also ends up here if the area has any extent, which lets the loops advance.
    if (xMax - xMin > tileWidth * 100 || yMax - yMin > tileHeight * 100)
    {
        tileWidth = (xMax - xMin) / 100;
        tileHeight = (yMax - yMin) / 100;
    }
    const Vector2 clipped = uvMax;
    const Vector2 offset(rect.get_x(), rect.get_y());
    // Takes coordinates measured from the rect's lower left corner and adds the rect's position.
    auto quad = [&](float x1, float y1, float x2, float y2, Vector2 uvLow, Vector2 uvHigh) {
        AddQuad(toFill, v, Vector2(x1 + offset.x, y1 + offset.y), Vector2(x2 + offset.x, y2 + offset.y), uvLow, uvHigh);
    };

    // A tile too thin to move a float at its position (a huge border beside a small tiled area)
    // would never reach the end of its row or column: the walk stops where a tile adds nothing.
    if (m_FillCenter)
    {
        Vector2 c = clipped;
        for (float y1 = yMin; y1 < yMax; )
        {
            float y2 = y1 + tileHeight;
            if (y2 > yMax)
            {
                // The last row shows just the part of the tile that fits. This has to be worked
                // out before y2 is cut back, as it needs the full tile height: 12 units left of a
                // 24 unit tile end halfway through the UV range.
                c.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            // Written as a negation so that NaN ends the loop too.
            if (!(y2 > y1))
                break;
            // The previous row may have ended with a cut tile, so each row starts again from the
            // full UV width.
            c.x = uvMax.x;
            for (float x1 = xMin; x1 < xMax; )
            {
                float x2 = x1 + tileWidth;
                if (x2 > xMax)
                {
                    c.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                    x2 = xMax;
                }
                if (!(x2 > x1))
                    break;
                quad(x1, y1, x2, y2, uvMin, c);
                x1 = x2;
            }
            y1 = y2;
        }
    }

    // The frame below is drawn whether or not the centre is filled.
    if (!get_hasBorder())
        return;
    // The left and right strips repeat along y only. Across their width they span the UVs from the
    // outer to the inner edge, and the last pair is cut like the last row of tiles.
    Vector2 c = clipped;
    for (float y1 = yMin; y1 < yMax; )
    {
        float y2 = y1 + tileHeight;
        if (y2 > yMax)
        {
            c.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
            y2 = yMax;
        }
        if (!(y2 > y1))
            break;
        quad(0, y1, xMin, y2, Vector2(outer.x, uvMin.y), Vector2(uvMin.x, c.y));
        quad(xMax, y1, rect.get_width(), y2, Vector2(uvMax.x, uvMin.y), Vector2(outer.z, c.y));
        y1 = y2;
    }
    // The reset drops the cut made in c.y; from here the bottom and top strips repeat along x and
    // shorten c.x.
    c = clipped;
    for (float x1 = xMin; x1 < xMax; )
    {
        float x2 = x1 + tileWidth;
        if (x2 > xMax)
        {
            c.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
            x2 = xMax;
        }
        if (!(x2 > x1))
            break;
        quad(x1, 0, x2, yMin, Vector2(uvMin.x, outer.y), Vector2(c.x, uvMin.y));
        quad(x1, yMax, x2, rect.get_height(), Vector2(uvMin.x, uvMax.y), Vector2(c.x, outer.w));
        x1 = x2;
    }
    // The four corners are drawn once each and are never repeated, so they come after the loops.
    quad(0, 0, xMin, yMin, Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
    quad(xMax, 0, rect.get_width(), yMin, Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
    quad(0, yMax, xMin, rect.get_height(), Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
    quad(xMax, yMax, rect.get_width(), rect.get_height(), Vector2(uvMax.x, uvMax.y), Vector2(outer.z, outer.w));
}

void Image::GenerateFilledSprite(VertexList* toFill, bool preserveAspect)
{
    // Uses the same limit as RadialCut, so an amount too small to show adds no vertices whatever
    // the method.
    if (m_FillAmount < 0.001f)
        return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = get_overrideSprite();
    Vector4 outer = Object::op_Implicit(sprite) ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4(0, 0, 0, 0);
    UIVertex uiv = UIVertex::simpleVert;
    uiv.color = Color32(m_Color);

    float tx0 = outer.x;
    float ty0 = outer.y;
    float tx1 = outer.z;
    float ty1 = outer.w;
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical)
    {
        if (m_FillMethod == FillMethod::Horizontal)
        {
            // Straight fills shorten the rectangle and its UV range by the same share. With origin
            // 1, amount 0.25 and x from 0 to 200, x starts at 200 - 50 = 150, and UVs from 0 to 1
            // start at 0.75.
            const float fill = (tx1 - tx0) * m_FillAmount;
            if (m_FillOrigin == 1)
            {
                v.x = v.z - (v.z - v.x) * m_FillAmount;
                tx0 = tx1 - fill;
            }
            else
            {
                v.z = v.x + (v.z - v.x) * m_FillAmount;
                tx1 = tx0 + fill;
            }
        }
        else
        {
            const float fill = (ty1 - ty0) * m_FillAmount;
            if (m_FillOrigin == 1)
            {
                v.y = v.w - (v.w - v.y) * m_FillAmount;
                ty0 = ty1 - fill;
            }
            else
            {
                v.w = v.y + (v.w - v.y) * m_FillAmount;
                ty1 = ty0 + fill;
            }
        }
    }

    // By now v and the UV limits already include a straight fill, so these corners are final for
    // Horizontal and Vertical and the starting shape for the radial methods.
    s_Xy[0] = Vector2(v.x, v.y);
    s_Xy[1] = Vector2(v.x, v.w);
    s_Xy[2] = Vector2(v.z, v.w);
    s_Xy[3] = Vector2(v.z, v.y);
    s_Uv[0] = Vector2(tx0, ty0);
    s_Uv[1] = Vector2(tx0, ty1);
    s_Uv[2] = Vector2(tx1, ty1);
    s_Uv[3] = Vector2(tx1, ty0);

    auto addCorners = [&] {
        for (int i = 0; i < 4; ++i)
        {
            uiv.position = Vector3(s_Xy[i].x, s_Xy[i].y, 0);
            uiv.uv0 = s_Uv[i];
            toFill->Add(uiv);
        }
    };
    // Sets all four corners to a part of the full rectangle, given as shares from 0 to 1. It has
    // to run before each cut, because RadialCut overwrites the corners and a part would otherwise
    // start from the shape left by the one before.
    auto setPart = [&](float fx0, float fx1, float fy0, float fy1) {
        s_Xy[0].x = s_Xy[1].x = Lerp(v.x, v.z, fx0);
        s_Xy[2].x = s_Xy[3].x = Lerp(v.x, v.z, fx1);
        s_Xy[0].y = s_Xy[3].y = Lerp(v.y, v.w, fy0);
        s_Xy[1].y = s_Xy[2].y = Lerp(v.y, v.w, fy1);
        s_Uv[0].x = s_Uv[1].x = Lerp(tx0, tx1, fx0);
        s_Uv[2].x = s_Uv[3].x = Lerp(tx0, tx1, fx1);
        s_Uv[0].y = s_Uv[3].y = Lerp(ty0, ty1, fy0);
        s_Uv[1].y = s_Uv[2].y = Lerp(ty0, ty1, fy1);
    };

    // A full amount needs no cut and falls through to the single quad at the end, so the origin is
    // not checked then.
    if (m_FillAmount < 1 && m_FillMethod != FillMethod::Horizontal && m_FillMethod != FillMethod::Vertical)
    {
        // The radial cuts index the four corners by the origin, and fillOrigin takes any value
        // unchecked: one outside 0..3 would cut through memory past the corner arrays. It is
        // read as 0, as loading would have reset it.
        int32_t origin = m_FillOrigin;
        if (origin < 0 || origin > 3)
        {
            const std::string message = "Image fill origin " + std::to_string(origin) +
                                        " is outside 0..3 for a radial fill: origin 0 is used.";
            Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
            origin = 0;
        }
        if (m_FillMethod == FillMethod::Radial90)
        {
            // The origin is itself the index of the corner the hand turns on.
            if (RadialCut(s_Xy, s_Uv, m_FillAmount, m_FillClockwise, origin))
                addCorners();
            return;
        }
        if (m_FillMethod == FillMethod::Radial180)
        {
            for (int side = 0; side < 2; ++side)
            {
                // Decides which half comes first, so that side 0 is the first half a clockwise
                // sweep enters: the left one for origin 0, the right one for origin 2, the upper
                // one for origin 1 and the lower one for origin 3.
                const int even = origin > 1 ? 1 : 0;
                float fx0, fx1, fy0, fy1;
                if (origin == 0 || origin == 2)
                {
                    fy0 = 0;
                    fy1 = 1;
                    if (side == even)
                    {
                        fx0 = 0;
                        fx1 = 0.5f;
                    }
                    else
                    {
                        fx0 = 0.5f;
                        fx1 = 1;
                    }
                }
                else
                {
                    fx0 = 0;
                    fx1 = 1;
                    if (side == even)
                    {
                        fy0 = 0.5f;
                        fy1 = 1;
                    }
                    else
                    {
                        fy0 = 0;
                        fy1 = 0.5f;
                    }
                }
                setPart(fx0, fx1, fy0, fy1);
                // Each half covers 0.5 of the amount. At 0.75 clockwise, side 0 gets 1.5, clamped
                // to 1, and side 1 gets 0.5; counter-clockwise the halves swap.
                const float val = m_FillClockwise ? m_FillAmount * 2 - side : m_FillAmount * 2 - (1 - side);
                // The corner index picks the point both halves share. For origin 0 that is corner
                // 3 of the left half and corner 0 of the right half, both at the middle of the
                // bottom edge.
                if (RadialCut(s_Xy, s_Uv, Mathf::Clamp01(val), m_FillClockwise, (side + origin + 3) % 4))
                    addCorners();
            }
            return;
        }
        if (m_FillMethod == FillMethod::Radial360)
        {
            for (int corner = 0; corner < 4; ++corner)
            {
                const float fx0 = corner < 2 ? 0.0f : 0.5f;
                const float fx1 = corner < 2 ? 0.5f : 1.0f;
                const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
                const float fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
                setPart(fx0, fx1, fy0, fy1);
                // Gives the quarter's place in the clockwise order. For origin 0 at 0.6 the values
                // are 2.4, 1.4, 0.4 and -0.6, so the two left quarters are full, the top right one
                // is cut at 0.4 and the bottom right one is left out.
                const int quarterOrigin = (corner + origin) % 4;
                const float val =
                    m_FillClockwise ? m_FillAmount * 4 - static_cast<float>(quarterOrigin)
                                    : m_FillAmount * 4 - (3 - quarterOrigin);
                // The corner opposite a quarter's own outer corner is the centre of the image,
                // where the hand turns.
                if (RadialCut(s_Xy, s_Uv, Mathf::Clamp01(val), m_FillClockwise, (corner + 2) % 4))
                    addCorners();
            }
            return;
        }
    }
    // Reached by the straight fills and by a radial fill at full amount.
    addCorners();
}

void Image::OnAfterDeserialize()
{
    // Loading writes the fields without the setters, so the limits are applied here. Straight
    // fills know origins 0 and 1: a loaded 2 becomes 0 for Horizontal but stays 2 for Radial90.
    if (m_FillOrigin < 0)
        m_FillOrigin = 0;
    else if ((m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) && m_FillOrigin > 1)
        m_FillOrigin = 0;
    else if (m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

float Image::get_preferredWidth()
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return 0;
    // Sliced and tiled images can stretch or repeat their middle, so they ask for the sprite's
    // minimum size and not for its full one.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite).x / get_pixelsPerUnit();
    return sprite->get_rect().get_width() / get_pixelsPerUnit();
}

float Image::get_preferredHeight()
{
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite))
        return 0;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite).y / get_pixelsPerUnit();
    return sprite->get_rect().get_height() / get_pixelsPerUnit();
}

// Turns a point measured from the rect's lower left corner into sprite pixels. It reads m_Sprite
// without a check, so the caller has to make sure that it is set.
Vector2 Image::MapCoordinate(Vector2 local, Rect rect)
{
    const Rect spriteRect = m_Sprite->get_rect();
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return Vector2(local.x * spriteRect.get_width() / rect.get_width(),
                       local.y * spriteRect.get_height() / rect.get_height());
    const Vector4 border = m_Sprite->get_border();
    const Vector4 adjusted = GetAdjustedBorders(Divide(border, get_pixelsPerUnit()), rect);
    float coords[2] = {local.x, local.y};
    for (int i = 0; i < 2; ++i)
    {
        const float size = i == 0 ? rect.get_width() : rect.get_height();
        const float spriteSize = i == 0 ? spriteRect.get_width() : spriteRect.get_height();
        const float b1 = i == 0 ? border.x : border.y;
        const float b2 = i == 0 ? border.z : border.w;
        const float d1 = i == 0 ? adjusted.x : adjusted.y;
        const float d2 = i == 0 ? adjusted.z : adjusted.w;
        float& l = coords[i];
        if (l <= d1)
            continue;
        if (size - l <= d2)
        {
            // In the far border the distance to the far edge is kept: with a rect of 200 and a
            // sprite of 64, 195 becomes 59, still 5 from the end.
            l -= size - spriteSize;
            continue;
        }
        // In the middle a sliced image scales and a tiled one wraps. With borders of 10, a rect of
        // 200, a sprite of 64 and 1 pixel per unit, 100 maps to 32 when sliced; when tiled, 90
        // wraps at 44 to 2 and gives 12.
        if (m_Type == Type::Sliced)
            l = Lerp(b1, spriteSize - b2, Mathf::InverseLerp(d1, size - d2, l));
        else
            l = Mathf::Repeat(l - d1, spriteSize - b1 - b2) + b1;
    }
    return Vector2(coords[0], coords[1]);
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    // The default threshold is 1, so the alpha test is skipped unless a lower value has been set.
    if (m_EventAlphaThreshold >= 1)
        return true;
    Sprite* sprite = get_overrideSprite();
    if (!Object::op_Implicit(sprite) || !m_Sprite)
        return true;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(get_rectTransform(), screenPoint, eventCamera, local);
    const Rect rect = GetVaderAdjustedRect();
    const Vector2 pivot = get_rectTransform()->get_pivot();
    // The local point is relative to the pivot, while MapCoordinate counts from the lower left
    // corner. With a pivot of 0.5 and a width of 200, -100 becomes 0.
    local.x += pivot.x * rect.get_width();
    local.y += pivot.y * rect.get_height();
    local = MapCoordinate(local, rect);
    const Rect spriteRect = sprite->get_textureRect();
    const Vector2 normalized(local.x / spriteRect.get_width(), local.y / spriteRect.get_height());
    Texture2D* texture = sprite->get_texture();
    // Goes from the sprite's part of the texture to a share of the whole texture. A part 64 wide
    // starting at 128 in a texture 256 wide turns 32 into 160 / 256 = 0.625.
    const float x = Lerp(spriteRect.get_x(), spriteRect.get_xMax(), normalized.x) / texture->get_width();
    const float y = Lerp(spriteRect.get_y(), spriteRect.get_yMax(), normalized.y) / texture->get_height();
    try
    {
        return texture->GetVaderBilinear(x, y).a >= m_EventAlphaThreshold;
    }
    catch (const ScriptThrownException& thrown)
    {
        // Just this exception type is taken as a texture that cannot be read; it is logged and the
        // hit accepted, so the image still reacts. Other script exceptions continue to the caller.
        if (!ScriptRuntime::ObjectIsInstanceOf(thrown.GetException(), ScriptClassOf<DarevException>()))
            throw;
        const std::string message = "Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be "
                                    "read. " +
                                    ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())) +
                                    " Also make sure to disable sprite packing for this sprite.";
        Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
        return true;
    }
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

// Names the enumerators of the header's enum again, so a new image type has to be added in both
// places.
SCRIPT_ENUM_MEMBERS(ImageType)
{
    SCRIPT_ENUM_MEMBER(Simple);
    SCRIPT_ENUM_MEMBER(Sliced);
    SCRIPT_ENUM_MEMBER(Tiled);
    SCRIPT_ENUM_MEMBER(Filled);
}

SCRIPT_ENUM_MEMBERS(ImageFillMethod)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Radial90);
    SCRIPT_ENUM_MEMBER(Radial180);
    SCRIPT_ENUM_MEMBER(Radial360);
}

SCRIPT_MEMBERS(Image)
{
    // ISerializationCallbackReceiver is not among the bases the C++ class names; it is declared
    // here, and its two callbacks are bound as virtual script methods below.
    builder.Interface<ICanvasRaycastFilter>();
    builder.Interface<ISerializationCallbackReceiver>();
    builder.Interface<ILayoutElement>();
    // The second attribute lets data saved under the name m_Frame still load into this field.
    SCRIPT_FIELD(m_Sprite).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_Frame");
    // The override is not saved with the image, and neither is the alpha threshold below, so after
    // loading these two do not come from the stored data.
    SCRIPT_FIELD(m_OverrideSprite).Private().NotSerialized();
    SCRIPT_FIELD(m_Type).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_PreserveAspect).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FillCenter).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FillMethod).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FillAmount).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FillClockwise).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FillOrigin).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_EventAlphaThreshold).Private().NotSerialized();
    SCRIPT_METHOD(get_sprite);
    SCRIPT_METHOD(set_sprite);
    SCRIPT_METHOD(get_overrideSprite);
    SCRIPT_METHOD(set_overrideSprite);
    SCRIPT_METHOD(get_type);
    SCRIPT_METHOD(set_type);
    SCRIPT_METHOD(get_fillAmount);
    SCRIPT_METHOD(set_fillAmount);
    SCRIPT_METHOD(get_fillMethod);
    SCRIPT_METHOD(set_fillMethod);
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(get_hasBorder);
    SCRIPT_METHOD(get_pixelsPerUnit);
    SCRIPT_METHOD(SetNativeSize).Virtual();
    SCRIPT_METHOD(OnFillVBO).Virtual();
    SCRIPT_METHOD(OnBeforeSerialize).Virtual();
    SCRIPT_METHOD(OnAfterDeserialize).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(get_preferredWidth).Virtual();
    SCRIPT_METHOD(get_flexibleWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(get_preferredHeight).Virtual();
    SCRIPT_METHOD(get_flexibleHeight).Virtual();
    SCRIPT_METHOD(get_layoutPriority).Virtual();
    SCRIPT_METHOD(IsRaycastLocationValid).Virtual();
}
