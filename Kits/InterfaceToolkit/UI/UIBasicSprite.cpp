/*
 * Turns a sprite's rectangle, border and texture coordinates into quads, four entries at a time in
 * the vertex, coordinate and colour lists. Fill stores the outer and inner coordinates and hands
 * over to the method for the sprite's type: one stretched quad, a nine-part grid, repeated tiles,
 * a partial fill, or a grid whose parts are styled one by one. The grid and partial fills work in
 * two small static arrays shared by all sprites, so their contents hold only until the next such
 * fill. Tiled fills count their quads first and add nothing if the count is too large.
 */
#include "Kits/InterfaceToolkit/UI/UIBasicSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Rendering.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Texture;

namespace
{
// A quarter turn in radians, the angle a radial cut of fill 1 sweeps about its corner.
constexpr float kQuarterTurn = 1.5707964f;

float FillLerp(float from, float to, float t)
{
    return Mathf::Lerp(from, to, t);
}

// One draw call holds fewer than 65000 vertices, so a fill of this many quads or more could never
// be drawn; the spans that need them (a huge widget, an infinite one) would only stall the frame
// and exhaust memory tile by tile.
constexpr double kFillQuadLimit = 65000.0 / 4.0;

// The tiles a tile loop lays from `from` while below `to`: 0 when it lays none, infinity when it
// could never end (an infinite span, or one so far out that adding a tile no longer moves the pen:
// within 2^22 tiles of zero a step always does).
double TileCount(float from, float to, float tile)
{
    // Written as a negation so that a NaN bound also counts as no tiles.
    if (!(to > from))
        return 0.0;
    const double reach = std::max(std::fabs(static_cast<double>(from)), std::fabs(static_cast<double>(to)));
    if (!(reach < static_cast<double>(tile) * 4194304.0))
        return INFINITY;
    // A partly covered tile counts whole: from 0 to 250 with tiles of 100 gives ceil(2.5), so 3.
    return std::ceil((static_cast<double>(to) - static_cast<double>(from)) / static_cast<double>(tile));
}

// Quads of rows of tiles: each row is walked even when it holds no tile.
double TiledQuads(double rows, double columns)
{
    // Zero rows are answered separately because zero times an endless column count would be NaN,
    // which the limit test would turn down. Five rows without columns count as 5.
    return rows == 0.0 ? 0.0 : rows * std::max(columns, 1.0);
}

// The corners of a radial cut: a missing array, a short one or a corner outside 0..3 raise as the
// out-of-range index would, before anything is cut.
void CheckRadialCut(ScriptArrayOf<RevazErevav::Vector2>* xy, int32_t corner)
{
    if (xy == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (xy->GetLength() < 4 || corner < 0 || corner > 3)
        ScriptRuntime::RaiseIndexOutOfRange();
}
}

// The defaults draw the whole sprite as one quad. Both coordinate rectangles stay zero until Fill
// receives the real ones.
UIBasicSprite::UIBasicSprite()
    : mType(Type::Simple), mFillDirection(FillDirection::Radial360), mFillAmount(1.0f), mInvert(false),
      mFlip(Flip::Nothing), mInnerUV(0.0f, 0.0f, 0.0f, 0.0f), mOuterUV(0.0f, 0.0f, 0.0f, 0.0f),
      centerType(AdvancedType::Sliced), leftType(AdvancedType::Sliced), rightType(AdvancedType::Sliced),
      bottomType(AdvancedType::Sliced), topType(AdvancedType::Sliced), mReportedMissingStreams(false),
      mReportedTooManyTiles(false), mReportedEmptyImage(false)
{
}

void UIBasicSprite::set_type(Type value)
{
    if (mType != value)
    {
        mType = value;
        MarkAsChanged();
    }
}

void UIBasicSprite::set_flip(Flip value)
{
    if (mFlip != value)
    {
        mFlip = value;
        MarkAsChanged();
    }
}

void UIBasicSprite::set_fillDirection(FillDirection value)
{
    if (mFillDirection != value)
    {
        mFillDirection = value;
        mChanged = true;
    }
}

// Clamped before the comparison, so writing 1.5 to a full sprite changes nothing. Like the other
// fill setters it only raises mChanged, while type and flip go through MarkAsChanged.
void UIBasicSprite::set_fillAmount(float value)
{
    const float val = Mathf::Clamp01(value);
    if (mFillAmount != val)
    {
        mFillAmount = val;
        mChanged = true;
    }
}

void UIBasicSprite::set_invert(bool value)
{
    if (mInvert != value)
    {
        mInvert = value;
        mChanged = true;
    }
}

bool UIBasicSprite::get_hasBorder()
{
    const Vector4 br = get_border();
    return br.x != 0.0f || br.y != 0.0f || br.z != 0.0f || br.w != 0.0f;
}

// A sliced sprite may not become narrower than its left and right borders together. The sum is
// rounded and raised to an even number, with 2 as the least: borders of 5 and 6 at vader size 1
// give 11, so 12. Other types use the widget's own minimum.
int32_t UIBasicSprite::get_minWidth()
{
    const Type t = get_type();
    if (t == Type::Sliced || t == Type::Advanced)
    {
        const Vector4 b = get_border() * get_vaderSize();
        int32_t w = Mathf::RoundToInt(b.x + b.z);
        if ((w & 1) != 0)
            ++w;
        return Mathf::Max(2, w);
    }
    return UIWidget::get_minWidth();
}

// The same rule as for the width, with the bottom and top borders, y and w.
int32_t UIBasicSprite::get_minHeight()
{
    const Type t = get_type();
    if (t == Type::Sliced || t == Type::Advanced)
    {
        const Vector4 b = get_border() * get_vaderSize();
        int32_t h = Mathf::RoundToInt(b.y + b.w);
        if ((h & 1) != 0)
            ++h;
        return Mathf::Max(2, h);
    }
    return UIWidget::get_minHeight();
}

// Returns left, bottom, right and top coordinates in x, y, z and w. A flip swaps the ends and
// leaves the vertices alone: with outer x from 0.25 to 0.5 a horizontal flip gives x 0.5 and z
// 0.25, so the left edge shows the right end of the image.
UIWidget::Vector4 UIBasicSprite::get_drawingUVs()
{
    switch (mFlip)
    {
    case Flip::Horizontally:
        return Vector4(mOuterUV.get_xMax(), mOuterUV.get_yMin(), mOuterUV.get_xMin(), mOuterUV.get_yMax());
    case Flip::Vertically:
        return Vector4(mOuterUV.get_xMin(), mOuterUV.get_yMax(), mOuterUV.get_xMax(), mOuterUV.get_yMin());
    case Flip::Both:
        return Vector4(mOuterUV.get_xMax(), mOuterUV.get_yMax(), mOuterUV.get_xMin(), mOuterUV.get_yMin());
    default:
        return Vector4(mOuterUV.get_xMin(), mOuterUV.get_yMin(), mOuterUV.get_xMax(), mOuterUV.get_yMax());
    }
}

UIBasicSprite::Color32 UIBasicSprite::get_drawingColor()
{
    Color colF = mColor;
    colF.a = finalAlpha;
    // Alpha is multiplied in before the linear conversion, and the order matters: white at alpha
    // 0.5 becomes 0.5 and then about 0.218, whereas converting first would leave 0.5.
    if (get_premultipliedAlpha() && colF.a != 1.0f)
    {
        colF.r *= colF.a;
        colF.g *= colF.a;
        colF.b *= colF.a;
    }
    // Only the three colour channels are raised to 2.2; alpha stays as it is.
    if (RevazErevav::QualitySettings::get_activeColorSpace() == RevazErevav::ColorSpace::Linear)
    {
        colF.r = Mathf::Pow(colF.r, 2.2f);
        colF.g = Mathf::Pow(colF.g, 2.2f);
        colF.b = Mathf::Pow(colF.b, 2.2f);
    }
    return Color32(colF);
}

void UIBasicSprite::Fill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, Rect outer,
                         Rect inner)
{
    // Stored before the streams are tested, because the fill methods and get_drawingUVs read these
    // members and not the parameters.
    mOuterUV = outer;
    mInnerUV = inner;
    if (verts == nullptr || uvs == nullptr || cols == nullptr)
    {
        // Reported once per sprite, since a fill can be repeated many times.
        if (!mReportedMissingStreams)
        {
            mReportedMissingStreams = true;
            const std::string message = "The sprite " + ScriptRuntime::StringToUTF8(get_name()) +
                                        " has no geometry streams to fill; it draws nothing";
            RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
        }
        return;
    }
    // The type comes from the virtual getter, so a derived class can decide it. A value outside
    // the list adds nothing.
    switch (get_type())
    {
    case Type::Simple:
        SimpleFill(verts, uvs, cols);
        break;
    case Type::Sliced:
        SlicedFill(verts, uvs, cols);
        break;
    case Type::Filled:
        FilledFill(verts, uvs, cols);
        break;
    case Type::Tiled:
        TiledFill(verts, uvs, cols);
        break;
    case Type::Advanced:
        AdvancedFill(verts, uvs, cols);
        break;
    }
}

// Appends one quad from two x, two y, two u and two v values. The corners run (x0, y0), (x0, y1),
// (x1, y1), (x1, y0), the order used by the other fills too, and each list grows by four so that
// the three stay in step. With one list missing, none is touched.
void UIBasicSprite::Fill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, float v0x,
                         float v1x, float v0y, float v1y, float u0x, float u1x, float u0y, float u1y, Color col)
{
    if (verts == nullptr || uvs == nullptr || cols == nullptr)
        return;
    verts->Add(Vector3(v0x, v0y, 0.0f));
    verts->Add(Vector3(v0x, v1y, 0.0f));
    verts->Add(Vector3(v1x, v1y, 0.0f));
    verts->Add(Vector3(v1x, v0y, 0.0f));

    uvs->Add(Vector2(u0x, u0y));
    uvs->Add(Vector2(u0x, u1y));
    uvs->Add(Vector2(u1x, u1y));
    uvs->Add(Vector2(u1x, u0y));

    const Color32 c(col);
    cols->Add(c);
    cols->Add(c);
    cols->Add(c);
    cols->Add(c);
}

// Creates the two shared arrays on first use. Both have four elements, which is what the grid's
// four lines, the quad's four corners and the length check of the radial cut need.
void UIBasicSprite::EnsureScratch()
{
    if (mTempPos == nullptr)
        mTempPos = ScriptNewArray<Vector2>(4);
    if (mTempUVs == nullptr)
        mTempUVs = ScriptNewArray<Vector2>(4);
}

// The limit is 65000 / 4 = 16250 quads: 16249 pass and 16250 do not. The comparison also turns
// down an infinite count.
bool UIBasicSprite::FitsOneDrawCall(double quads)
{
    if (quads < kFillQuadLimit)
        return true;
    if (!mReportedTooManyTiles)
    {
        mReportedTooManyTiles = true;
        // Infinity gets a word of its own because casting it to an integer is undefined.
        const std::string count = std::isinf(quads) ? std::string("endless") : std::to_string(static_cast<int64_t>(quads));
        const std::string message = "The sprite " + ScriptRuntime::StringToUTF8(get_name()) + " would need " + count +
                                    " quads, more than one draw call holds; it draws nothing";
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
    }
    return false;
}

// One quad over the drawing rectangle, whose x, y, z and w are left, bottom, right and top. A flip
// needs no work here, as get_drawingUVs has swapped the coordinates already.
void UIBasicSprite::SimpleFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    const Vector4 v = get_drawingDimensions();
    const Vector4 u = get_drawingUVs();
    const Color32 c = get_drawingColor();

    verts->Add(Vector3(v.x, v.y, 0.0f));
    verts->Add(Vector3(v.x, v.w, 0.0f));
    verts->Add(Vector3(v.z, v.w, 0.0f));
    verts->Add(Vector3(v.z, v.y, 0.0f));

    uvs->Add(Vector2(u.x, u.y));
    uvs->Add(Vector2(u.x, u.w));
    uvs->Add(Vector2(u.z, u.w));
    uvs->Add(Vector2(u.z, u.y));

    cols->Add(c);
    cols->Add(c);
    cols->Add(c);
    cols->Add(c);
}

// Prepares the four vertical and four horizontal lines of a nine-part grid. The elements are not
// points: pos[i].x is the i-th line across and pos[i].y the i-th line up, and a cell combines the
// x of one with the y of another. The coordinates in uv are laid out the same way.
void UIBasicSprite::SlicedGrid(Vector4 v, Vector4 b)
{
    EnsureScratch();
    ScriptArrayOf<Vector2>& pos = *mTempPos;
    ScriptArrayOf<Vector2>& uv = *mTempUVs;
    pos[0].x = v.x;
    pos[0].y = v.y;
    pos[3].x = v.z;
    pos[3].y = v.w;

    // Mirroring exchanges the border widths as well as the coordinates, so each border keeps its
    // own part of the image. For a span of 0 to 100 with left border 10 and right border 20 the
    // lines are 0, 10, 80, 100; mirrored they are 0, 20, 90, 100 and the coordinates run from the
    // outer maximum down to the outer minimum.
    if (MirroredHorizontally())
    {
        pos[1].x = pos[0].x + b.z;
        pos[2].x = pos[3].x - b.x;
        uv[3].x = mOuterUV.get_xMin();
        uv[2].x = mInnerUV.get_xMin();
        uv[1].x = mInnerUV.get_xMax();
        uv[0].x = mOuterUV.get_xMax();
    }
    else
    {
        pos[1].x = pos[0].x + b.x;
        pos[2].x = pos[3].x - b.z;
        uv[0].x = mOuterUV.get_xMin();
        uv[1].x = mInnerUV.get_xMin();
        uv[2].x = mInnerUV.get_xMax();
        uv[3].x = mOuterUV.get_xMax();
    }

    // The same exchange for bottom and top, independent of the horizontal one, so a sprite flipped
    // both ways passes through both.
    if (MirroredVertically())
    {
        pos[1].y = pos[0].y + b.w;
        pos[2].y = pos[3].y - b.y;
        uv[3].y = mOuterUV.get_yMin();
        uv[2].y = mInnerUV.get_yMin();
        uv[1].y = mInnerUV.get_yMax();
        uv[0].y = mOuterUV.get_yMax();
    }
    else
    {
        pos[1].y = pos[0].y + b.y;
        pos[2].y = pos[3].y - b.w;
        uv[0].y = mOuterUV.get_yMin();
        uv[1].y = mInnerUV.get_yMin();
        uv[2].y = mInnerUV.get_yMax();
        uv[3].y = mOuterUV.get_yMax();
    }
}

void UIBasicSprite::SlicedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    const Vector4 br = get_border() * get_vaderSize();
    // Without borders the grid would shrink to its centre, so a single quad does the work. This
    // comes before the centre type is looked at.
    if (br.x == 0.0f && br.y == 0.0f && br.z == 0.0f && br.w == 0.0f)
    {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color32 c = get_drawingColor();
    SlicedGrid(get_drawingDimensions(), br);
    const ScriptArrayOf<Vector2>& pos = *mTempPos;
    const ScriptArrayOf<Vector2>& uv = *mTempUVs;

    for (int32_t x = 0; x < 3; ++x)
    {
        const int32_t x2 = x + 1;
        for (int32_t y = 0; y < 3; ++y)
        {
            // Leaving out the centre gives 8 quads in place of 9. Only Invisible makes a
            // difference here; a centre marked Tiled is stretched like a sliced one.
            if (centerType == AdvancedType::Invisible && x == 1 && y == 1)
                continue;
            const int32_t y2 = y + 1;
            verts->Add(Vector3(pos[x].x, pos[y].y, 0.0f));
            verts->Add(Vector3(pos[x].x, pos[y2].y, 0.0f));
            verts->Add(Vector3(pos[x2].x, pos[y2].y, 0.0f));
            verts->Add(Vector3(pos[x2].x, pos[y].y, 0.0f));

            uvs->Add(Vector2(uv[x].x, uv[y].y));
            uvs->Add(Vector2(uv[x].x, uv[y2].y));
            uvs->Add(Vector2(uv[x2].x, uv[y2].y));
            uvs->Add(Vector2(uv[x2].x, uv[y].y));

            cols->Add(c);
            cols->Add(c);
            cols->Add(c);
            cols->Add(c);
        }
    }
}

void UIBasicSprite::TiledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;

    // A tile is the inner part of the image at its size in texels times the vader size: an inner
    // width of 0.25 on a texture 256 wide gives 64, and 32 at vader size 0.5.
    Vector2 size(mInnerUV.get_width() * static_cast<float>(tex->get_width()),
                 mInnerUV.get_height() * static_cast<float>(tex->get_height()));
    size = size * get_vaderSize();
    // Tiles under 2 units on either side draw nothing. The negated comparisons catch a NaN size
    // too.
    if (!(size.x >= 2.0f) || !(size.y >= 2.0f))
        return;

    const Vector4 v = get_drawingDimensions();
    // Tested before the first vertex is added, so a sprite that is too large leaves the lists as
    // they were and the loops below are known to end.
    if (!FitsOneDrawCall(TiledQuads(TileCount(v.y, v.w, size.y), TileCount(v.x, v.z, size.x))))
        return;
    const Color32 c = get_drawingColor();
    Vector4 u;
    // When mirrored, the coordinates run from maximum to minimum. The cuts below interpolate from
    // the start value, so they work for both directions.
    if (MirroredHorizontally())
    {
        u.x = mInnerUV.get_xMax();
        u.z = mInnerUV.get_xMin();
    }
    else
    {
        u.x = mInnerUV.get_xMin();
        u.z = mInnerUV.get_xMax();
    }
    if (MirroredVertically())
    {
        u.y = mInnerUV.get_yMax();
        u.w = mInnerUV.get_yMin();
    }
    else
    {
        u.y = mInnerUV.get_yMin();
        u.w = mInnerUV.get_yMax();
    }

    float y0 = v.y;
    if (!(y0 < v.w))
        return;
    do
    {
        float x0 = v.x;
        float y1 = y0 + size.y;
        float v1 = u.w;
        // The last row is cut at the top edge, and its coordinate is cut by the same share so that
        // the image is cropped and not squeezed.
        if (y1 > v.w)
        {
            v1 = FillLerp(u.y, u.w, (v.w - y0) / size.y);
            y1 = v.w;
        }
        if (x0 < v.z)
        {
            do
            {
                float x1 = x0 + size.x;
                float u1 = u.z;
                // For a width of 100 and tiles of 40 the pen stands at 0, 40 and 80; the third
                // tile would reach 120, so it ends at 100 and shows (100 - 80) / 40, half of the
                // image.
                if (x1 > v.z)
                {
                    u1 = FillLerp(u.x, u.z, (v.z - x0) / size.x);
                    x1 = v.z;
                }
                verts->Add(Vector3(x0, y0, 0.0f));
                verts->Add(Vector3(x0, y1, 0.0f));
                verts->Add(Vector3(x1, y1, 0.0f));
                verts->Add(Vector3(x1, y0, 0.0f));

                uvs->Add(Vector2(u.x, u.y));
                uvs->Add(Vector2(u.x, v1));
                uvs->Add(Vector2(u1, v1));
                uvs->Add(Vector2(u1, u.y));

                cols->Add(c);
                cols->Add(c);
                cols->Add(c);
                cols->Add(c);
                x0 += size.x;
            } while (x0 < v.z);
        }
        y0 += size.y;
    } while (y0 < v.w);
}

void UIBasicSprite::FilledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    // Below a thousandth nothing is drawn. The negated comparison also stops a NaN amount.
    if (!(mFillAmount >= 0.001f))
        return;

    Vector4 v = get_drawingDimensions();
    Vector4 u = get_drawingUVs();
    const Color32 c = get_drawingColor();
    const float f = mFillAmount;

    // Straight fills shorten the rectangle and its coordinates by the same share, so the visible
    // part is not stretched. Across 0 to 200 at 0.25 the sprite covers 0 to 50, or 150 to 200 when
    // inverted. The coordinate difference is signed, so a flipped sprite works as well.
    if (mFillDirection == FillDirection::Horizontal || mFillDirection == FillDirection::Vertical)
    {
        if (mFillDirection == FillDirection::Horizontal)
        {
            const float fill = (u.z - u.x) * f;
            if (mInvert)
            {
                v.x = v.z - (v.z - v.x) * f;
                u.x = u.z - fill;
            }
            else
            {
                v.z = v.x + (v.z - v.x) * f;
                u.z = u.x + fill;
            }
        }
        else
        {
            const float fill = (u.w - u.y) * f;
            if (mInvert)
            {
                v.y = v.w - (v.w - v.y) * f;
                u.y = u.w - fill;
            }
            else
            {
                v.w = v.y + (v.w - v.y) * f;
                u.w = u.y + fill;
            }
        }
    }

    EnsureScratch();
    ScriptArrayOf<Vector2>& pos = *mTempPos;
    ScriptArrayOf<Vector2>& uv = *mTempUVs;
    // Here the shared arrays hold real corners, unlike in the grid: 0 is bottom left, 1 top left,
    // 2 top right and 3 bottom right. The radial cut counts its corners in this order.
    pos[0] = Vector2(v.x, v.y);
    pos[1] = Vector2(v.x, v.w);
    pos[2] = Vector2(v.z, v.w);
    pos[3] = Vector2(v.z, v.y);
    uv[0] = Vector2(u.x, u.y);
    uv[1] = Vector2(u.x, u.w);
    uv[2] = Vector2(u.z, u.w);
    uv[3] = Vector2(u.z, u.y);

    // Captures by reference, so it appends whatever the two arrays hold at the moment of the call,
    // including the result of a cut.
    const auto appendQuad = [&]() {
        for (int32_t i = 0; i < 4; ++i)
        {
            verts->Add(Vector3(pos[i].x, pos[i].y, 0.0f));
            uvs->Add(uv[i]);
            cols->Add(c);
        }
    };

    // Only a partial radial fill needs cutting. Straight fills were shortened above and pass
    // through to the single quad at the end, as does a full radial one.
    if (f < 1.0f)
    {
        if (mFillDirection == FillDirection::Radial90)
        {
            if (RadialCut(mTempPos, mTempUVs, f, mInvert, 0))
                appendQuad();
            return;
        }
        if (mFillDirection == FillDirection::Radial180)
        {
            // The sprite is split into a left and a right half that both turn about the middle of
            // the bottom edge: corner 3 of the left half and corner 0 of the right.
            for (int32_t side = 0; side < 2; ++side)
            {
                const float fx0 = side == 0 ? 0.0f : 0.5f;
                const float fx1 = side == 0 ? 0.5f : 1.0f;
                pos[0].x = pos[1].x = FillLerp(v.x, v.z, fx0);
                pos[2].x = pos[3].x = FillLerp(v.x, v.z, fx1);
                pos[0].y = pos[3].y = FillLerp(v.y, v.w, 0.0f);
                pos[1].y = pos[2].y = FillLerp(v.y, v.w, 1.0f);
                uv[0].x = uv[1].x = FillLerp(u.x, u.z, fx0);
                uv[2].x = uv[3].x = FillLerp(u.x, u.z, fx1);
                uv[0].y = uv[3].y = FillLerp(u.y, u.w, 0.0f);
                uv[1].y = uv[2].y = FillLerp(u.y, u.w, 1.0f);

                const float s = mInvert ? static_cast<float>(1 - side) : static_cast<float>(side);
                // The halves fill one after the other. At 0.75 the left gets 1.5 cut to 1 and the
                // right 1.5 - 1 = 0.5; inverted, the right half goes first.
                const float val = Mathf::Clamp01(f * 2.0f - s);
                // The direction is passed negated, because the sweep runs from the left over the
                // top to the right, against the sense the cut uses when it is not inverted.
                if (RadialCut(mTempPos, mTempUVs, val, !mInvert, (side + 3) % 4))
                    appendQuad();
            }
            return;
        }
        if (mFillDirection == FillDirection::Radial360)
        {
            // The quarters are bottom left, top left, top right and bottom right. The arrays are
            // refilled for each one because the cut before may have moved their corners.
            for (int32_t corner = 0; corner < 4; ++corner)
            {
                const float fx0 = corner < 2 ? 0.0f : 0.5f;
                const float fx1 = corner < 2 ? 0.5f : 1.0f;
                const float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f;
                const float fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
                pos[0].x = pos[1].x = FillLerp(v.x, v.z, fx0);
                pos[2].x = pos[3].x = FillLerp(v.x, v.z, fx1);
                pos[0].y = pos[3].y = FillLerp(v.y, v.w, fy0);
                pos[1].y = pos[2].y = FillLerp(v.y, v.w, fy1);
                uv[0].x = uv[1].x = FillLerp(u.x, u.z, fx0);
                uv[2].x = uv[3].x = FillLerp(u.x, u.z, fx1);
                uv[0].y = uv[3].y = FillLerp(u.y, u.w, fy0);
                uv[1].y = uv[2].y = FillLerp(u.y, u.w, fy1);

                // The corner opposite the quarter's own outer corner lies at the sprite's centre,
                // and all four cuts turn about that point.
                const int32_t pivot = (corner + 2) % 4;
                // The rank of the quarter in the sweep. Not inverted, the order is top left,
                // bottom left, bottom right, top right; inverted, it starts at the top right and
                // runs the other way. At 0.4 the product is 1.6, so the first quarter is whole,
                // the second gets 0.6 and the rest nothing.
                const float k = mInvert ? static_cast<float>(pivot) : static_cast<float>(3 - pivot);
                const float val = Mathf::Clamp01(f * 4.0f - k);
                if (RadialCut(mTempPos, mTempUVs, val, mInvert, pivot))
                    appendQuad();
            }
            return;
        }
    }
    appendQuad();
}

// Cuts a quad to the part swept about one of its corners, in positions and coordinates alike.
// False means there is nothing to draw; true means the arrays hold the shape to append, which may
// be the uncut quad.
bool UIBasicSprite::RadialCut(ScriptArrayOf<Vector2>* xy, ScriptArrayOf<Vector2>* uv, float fill, bool invert,
                              int32_t corner)
{
    if (!(fill >= 0.001f))
        return false;
    // The angle is measured from the horizontal edge at the corner, and that edge lies on the
    // other side of the sweep at corners 1 and 3. Toggling there makes one value of invert turn
    // the same way round at all four corners.
    if ((corner & 1) == 1)
        invert = !invert;
    // A full sweep leaves the quad as it is. The inverted case needs no shortcut: its angle comes
    // out as 0 and the cut then moves no corner.
    if (!invert && fill > 0.999f)
        return true;
    // Both arrays are checked before either is cut, so an error does not leave positions changed
    // and coordinates whole.
    CheckRadialCut(xy, corner);
    CheckRadialCut(uv, corner);

    float angle = Mathf::Clamp01(fill);
    if (invert)
        angle = 1.0f - angle;
    angle *= kQuarterTurn;

    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    // The same angle cuts both arrays, which keeps the image in place under the cut instead of
    // bending it.
    RadialCut(xy, cos, sin, invert, corner);
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

// Moves three corners so that the quad ends at a ray from the given corner, which itself stays
// put. The larger of cosine and sine is scaled to 1, giving the point where the ray leaves the
// rectangle. At corner 0, not inverted, 30 degrees gives 0.866 and 0.5, scaled to 1 and 0.577:
// corners 1 and 2 both move to the right edge at 0.577 of the height, and the quad becomes a
// triangle with a doubled corner.
void UIBasicSprite::RadialCut(ScriptArrayOf<Vector2>* xyArray, float cos, float sin, bool invert, int32_t corner)
{
    CheckRadialCut(xyArray, corner);
    ScriptArrayOf<Vector2>& xy = *xyArray;
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;

    // Odd corners have their neighbours in the opposite order, so i1 and i3 change places compared
    // with the branch below.
    if ((corner & 1) == 1)
    {
        if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                xy[i1].x = FillLerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cos > sin)
        {
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                xy[i2].y = FillLerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            // At exactly 45 degrees the ray meets the opposite corner, so neither factor needs
            // scaling and one neighbour moves onto that corner.
            cos = 1.0f;
            sin = 1.0f;
        }
        // The moves above changed one axis only, and this last one reads the other axis of the
        // opposite corner, which still has its original value.
        if (!invert)
            xy[i3].x = FillLerp(xy[i0].x, xy[i2].x, cos);
        else
            xy[i1].y = FillLerp(xy[i0].y, xy[i2].y, sin);
    }
    else
    {
        if (cos > sin)
        {
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                xy[i1].y = FillLerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        }
        else if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                xy[i2].x = FillLerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        }
        else
        {
            cos = 1.0f;
            sin = 1.0f;
        }
        // Not inverted, the part next to the horizontal edge remains and i1 moves to the ray;
        // inverted, the part next to the vertical edge remains and i3 moves.
        if (invert)
            xy[i3].y = FillLerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i1].x = FillLerp(xy[i0].x, xy[i2].x, cos);
    }
}

void UIBasicSprite::AdvancedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    Texture* tex = get_mainTexture();
    if (!Object::op_Implicit(tex))
        return;

    const Vector4 br = get_border() * get_vaderSize();
    if (br.x == 0.0f && br.y == 0.0f && br.z == 0.0f && br.w == 0.0f)
    {
        SimpleFill(verts, uvs, cols);
        return;
    }

    // Converted back to a float colour because the quad helper takes one and makes its own 32-bit
    // value from it.
    const Color c = static_cast<Color>(get_drawingColor());
    Vector2 tileSize(mInnerUV.get_width() * static_cast<float>(tex->get_width()),
                     mInnerUV.get_height() * static_cast<float>(tex->get_height()));
    tileSize = tileSize * get_vaderSize();
    // Tiles smaller than 1 unit, or NaN, are raised to 1, whereas the plain tiled fill gives up on
    // sizes below 2. The loops below therefore have a positive step.
    if (!(tileSize.x >= 1.0f))
        tileSize.x = 1.0f;
    if (!(tileSize.y >= 1.0f))
        tileSize.y = 1.0f;

    SlicedGrid(get_drawingDimensions(), br);
    const ScriptArrayOf<Vector2>& pos = *mTempPos;
    const ScriptArrayOf<Vector2>& uv = *mTempUVs;

    // Counted before anything is appended: the fill draws whole or not at all.
    const double across = TileCount(pos[1].x, pos[2].x, tileSize.x);
    const double up = TileCount(pos[1].y, pos[2].y, tileSize.y);
    const auto sideQuads = [](AdvancedType type, double tiles) {
        return type == AdvancedType::Tiled ? tiles : (type == AdvancedType::Sliced ? 1.0 : 0.0);
    };
    // The 4 stands for the corners, which are drawn whatever the types say. With a middle of 100
    // by 50 and tiles of 40 there are 3 across and 2 up, so everything tiled makes 4 + 3 + 3 + 2 +
    // 2 + 6 = 20.
    const double quads = 4.0 + sideQuads(bottomType, across) + sideQuads(topType, across) +
                         sideQuads(leftType, up) + sideQuads(rightType, up) +
                         (centerType == AdvancedType::Tiled ? TiledQuads(up, across) : sideQuads(centerType, 1.0));
    if (!FitsOneDrawCall(quads))
        return;

    const auto tileAcross = [&](int32_t y) {
        for (float x0 = pos[1].x; x0 < pos[2].x; x0 += tileSize.x)
        {
            float x1 = x0 + tileSize.x;
            float u1 = uv[2].x;
            if (x1 > pos[2].x)
            {
                u1 = FillLerp(uv[1].x, uv[2].x, (pos[2].x - x0) / tileSize.x);
                x1 = pos[2].x;
            }
            Fill(verts, uvs, cols, x0, x1, pos[y].y, pos[y + 1].y, uv[1].x, u1, uv[y].y, uv[y + 1].y, c);
        }
    };
    // The same for the left and right strips, repeated along y with the width stretched.
    const auto tileUp = [&](int32_t x) {
        for (float y0 = pos[1].y; y0 < pos[2].y; y0 += tileSize.y)
        {
            float y1 = y0 + tileSize.y;
            float v1 = uv[2].y;
            if (y1 > pos[2].y)
            {
                v1 = FillLerp(uv[1].y, uv[2].y, (pos[2].y - y0) / tileSize.y);
                y1 = pos[2].y;
            }
            Fill(verts, uvs, cols, pos[x].x, pos[x + 1].x, y0, y1, uv[x].x, uv[x + 1].x, uv[1].y, v1, c);
        }
    };
    // One grid cell as a single stretched quad; used for the corners and for parts of type Sliced.
    const auto cell = [&](int32_t x, int32_t y) {
        Fill(verts, uvs, cols, pos[x].x, pos[x + 1].x, pos[y].y, pos[y + 1].y, uv[x].x, uv[x + 1].x, uv[y].y,
             uv[y + 1].y, c);
    };

    for (int32_t x = 0; x < 3; ++x)
    {
        for (int32_t y = 0; y < 3; ++y)
        {
            // The centre has its own type, the strips beside it take one of the four side types,
            // and the corners ignore them all. Invisible matches none of the branches and so adds
            // nothing.
            if (x == 1 && y == 1)
            {
                if (centerType == AdvancedType::Tiled)
                {
                    // The centre repeats in both directions; the last row and the last column are
                    // cut along with their coordinates, as in the plain tiled fill.
                    for (float y0 = pos[1].y; y0 < pos[2].y; y0 += tileSize.y)
                    {
                        float y1 = y0 + tileSize.y;
                        float v1 = uv[2].y;
                        if (y1 > pos[2].y)
                        {
                            v1 = FillLerp(uv[1].y, uv[2].y, (pos[2].y - y0) / tileSize.y);
                            y1 = pos[2].y;
                        }
                        for (float x0 = pos[1].x; x0 < pos[2].x; x0 += tileSize.x)
                        {
                            float x1 = x0 + tileSize.x;
                            float u1 = uv[2].x;
                            if (x1 > pos[2].x)
                            {
                                u1 = FillLerp(uv[1].x, uv[2].x, (pos[2].x - x0) / tileSize.x);
                                x1 = pos[2].x;
                            }
                            Fill(verts, uvs, cols, x0, x1, y0, y1, uv[1].x, u1, uv[1].y, v1, c);
                        }
                    }
                }
                else if (centerType == AdvancedType::Sliced)
                    cell(x, y);
            }
            else if (x == 1)
            {
                const AdvancedType side = y == 0 ? bottomType : topType;
                if (side == AdvancedType::Tiled)
                    tileAcross(y);
                else if (side == AdvancedType::Sliced)
                    cell(x, y);
            }
            else if (y == 1)
            {
                const AdvancedType side = x == 0 ? leftType : rightType;
                if (side == AdvancedType::Tiled)
                    tileUp(x);
                else if (side == AdvancedType::Sliced)
                    cell(x, y);
            }
            else
                cell(x, y);
        }
    }
}

SCRIPT_ENUM_MEMBERS(UIBasicSprite::Type)
{
    SCRIPT_ENUM_MEMBER(Simple);
    SCRIPT_ENUM_MEMBER(Sliced);
    SCRIPT_ENUM_MEMBER(Tiled);
    SCRIPT_ENUM_MEMBER(Filled);
    SCRIPT_ENUM_MEMBER(Advanced);
}

SCRIPT_ENUM_MEMBERS(UIBasicSprite::FillDirection)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Radial90);
    SCRIPT_ENUM_MEMBER(Radial180);
    SCRIPT_ENUM_MEMBER(Radial360);
}

SCRIPT_ENUM_MEMBERS(UIBasicSprite::AdvancedType)
{
    SCRIPT_ENUM_MEMBER(Invisible);
    SCRIPT_ENUM_MEMBER(Sliced);
    SCRIPT_ENUM_MEMBER(Tiled);
}

SCRIPT_ENUM_MEMBERS(UIBasicSprite::Flip)
{
    SCRIPT_ENUM_MEMBER(Nothing);
    SCRIPT_ENUM_MEMBER(Horizontally);
    SCRIPT_ENUM_MEMBER(Vertically);
    SCRIPT_ENUM_MEMBER(Both);
}

// An image of no texels has no texture coordinates and no aspect (both divide by its size): the
// widget adds no geometry and keeps its draw region rather than carry numbers that are none.
bool UIBasicSprite::IsEmptyImage(int32_t width, int32_t height)
{
    // One side of zero or less is enough to make the image empty, and true tells the caller to add
    // no geometry.
    if (width > 0 && height > 0)
        return false;
    if (!mReportedEmptyImage)
    {
        mReportedEmptyImage = true;
        const std::string message = "The image of " + ScriptRuntime::StringToUTF8(get_name()) + " is " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " texels; it draws nothing";
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
    }
    return true;
}

SCRIPT_MEMBERS(UIBasicSprite)
{
    builder.Abstract();
    SCRIPT_FIELD(mType).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFillDirection).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFillAmount).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mInvert).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFlip).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // Both rectangles are left out of stored data because Fill supplies them anew.
    SCRIPT_FIELD(mInnerUV).Protected().NotSerialized();
    SCRIPT_FIELD(mOuterUV).Protected().NotSerialized();
    SCRIPT_FIELD(centerType);
    SCRIPT_FIELD(leftType);
    SCRIPT_FIELD(rightType);
    SCRIPT_FIELD(bottomType);
    SCRIPT_FIELD(topType);
    SCRIPT_FIELD(mReportedMissingStreams).Private().NotSerialized();
    SCRIPT_FIELD(mReportedTooManyTiles).Private().NotSerialized();
    SCRIPT_FIELD(mReportedEmptyImage).Private().NotSerialized();
    // Registered as static: one pair of arrays serves all sprites.
    SCRIPT_STATIC_FIELD(mTempPos).Protected();
    SCRIPT_STATIC_FIELD(mTempUVs).Protected();
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(get_type).Virtual();
    SCRIPT_METHOD(set_type).Virtual();
    SCRIPT_METHOD(get_premultipliedAlpha).Virtual();
    SCRIPT_METHOD(get_vaderSize).Virtual();
    SCRIPT_METHOD(get_flip);
    SCRIPT_METHOD(set_flip);
    SCRIPT_METHOD(get_fillDirection);
    SCRIPT_METHOD(set_fillDirection);
    SCRIPT_METHOD(get_fillAmount);
    SCRIPT_METHOD(set_fillAmount);
    SCRIPT_METHOD(get_invert);
    SCRIPT_METHOD(set_invert);
    SCRIPT_METHOD(get_hasBorder);
    SCRIPT_METHOD(get_drawingUVs);
    SCRIPT_METHOD(get_drawingColor);
    // The casts tell the overloads apart. This one belongs to an instance and is a member pointer;
    // the quad helper and both radial cuts are static and take plain function pointers.
    builder.Method<static_cast<void (UIBasicSprite::*)(BetterList<Vector3>*, BetterList<Vector2>*,
                                                       BetterList<Color32>*, Rect, Rect)>(&UIBasicSprite::Fill)>("Fill");
    builder.Method<static_cast<void (*)(BetterList<Vector3>*, BetterList<Vector2>*, BetterList<Color32>*, float, float,
                                        float, float, float, float, float, float, Color)>(&UIBasicSprite::Fill)>("Fill");
    builder.Method<static_cast<bool (*)(ScriptArrayOf<Vector2>*, ScriptArrayOf<Vector2>*, float, bool, int32_t)>(
        &UIBasicSprite::RadialCut)>("RadialCut");
    builder.Method<static_cast<void (*)(ScriptArrayOf<Vector2>*, float, float, bool, int32_t)>(
        &UIBasicSprite::RadialCut)>("RadialCut");
    SCRIPT_METHOD(SimpleFill);
    SCRIPT_METHOD(SlicedFill);
    SCRIPT_METHOD(TiledFill);
    SCRIPT_METHOD(FilledFill);
    SCRIPT_METHOD(AdvancedFill);
}
