// UIBasicSprite: the widget that turns one image into quads, base of the atlas sprite, the texture
// and the engine-sprite widgets. A kind hands `Fill` the image's outer and inner rectangles in
// texture coordinates (the whole image and the image less its border) and answers the drawing
// rectangle, border, vader size and premultiplied-alpha questions; the fill of the sprite's type
// (simple, nine-sliced, tiled, filled straight or radially, advanced per side) appends the quads.
// Fills allocate nothing: grid lines and cut corners go through two class-wide four-point arrays.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/Values/Rect.h"

class UIBasicSprite : public UIWidget
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIBasicSprite, UIWidget, kInterfaceToolkitAssemblyName, "", "UIBasicSprite")
public:
    using Rect = RevazErevav::Rect;
    using Color32 = RevazErevav::Color32;

    enum class Type : int32_t
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
        Advanced = 4,
    };
    enum class FillDirection : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };
    enum class AdvancedType : int32_t
    {
        Invisible = 0,
        Sliced = 1,
        Tiled = 2,
    };
    enum class Flip : int32_t
    {
        Nothing = 0,
        Horizontally = 1,
        Vertically = 2,
        Both = 3,
    };

    UIBasicSprite();

protected:
    Type mType;
    FillDirection mFillDirection;
    float mFillAmount;
    bool mInvert;
    Flip mFlip;
    Rect mInnerUV;
    Rect mOuterUV;

public:
    AdvancedType centerType;
    AdvancedType leftType;
    AdvancedType rightType;
    AdvancedType bottomType;
    AdvancedType topType;

    virtual Type get_type() { return mType; }
    virtual void set_type(Type value);
    Flip get_flip() const { return mFlip; }
    void set_flip(Flip value);
    FillDirection get_fillDirection() const { return mFillDirection; }
    void set_fillDirection(FillDirection value);
    float get_fillAmount() const { return mFillAmount; }
    // Kept within 0..1.
    void set_fillAmount(float value);
    bool get_invert() const { return mInvert; }
    void set_invert(bool value);
    // Any border component non-zero (before the vader size).
    bool get_hasBorder();
    virtual bool get_premultipliedAlpha() { return false; }
    virtual float get_vaderSize() { return 1.0f; }
    int32_t get_minWidth() override;
    int32_t get_minHeight() override;
    // The outer rectangle's (left u, bottom v, right u, top v), mirrored by the flip.
    Vector4 get_drawingUVs();
    // The colour with the final alpha, premultiplied and linearised as the image and engine ask.
    Color32 get_drawingColor();

    // Keeps both rectangles and appends the quads of the current type. Without all three streams
    // nothing is drawn, and the first such fill of this sprite logs an error naming it.
    void Fill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, Rect outer, Rect inner);
    // One quad: (v0x, v0y), (v0x, v1y), (v1x, v1y), (v1x, v0y) with the matching coordinates;
    // nothing without all three streams.
    static void Fill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, float v0x,
                     float v1x, float v0y, float v1y, float u0x, float u1x, float u0y, float u1y, Color col);

    // False when nothing of the quad remains; otherwise both arrays are cut in place. A cut that
    // would reach past four corners raises before either array is touched.
    static bool RadialCut(ScriptArrayOf<Vector2>* xy, ScriptArrayOf<Vector2>* uv, float fill, bool invert,
                          int32_t corner);
    static void RadialCut(ScriptArrayOf<Vector2>* xy, float cos, float sin, bool invert, int32_t corner);

protected:
    void SimpleFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void SlicedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void TiledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void FilledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    void AdvancedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols);
    // Whether an image of width x height texels has none (such an image has no texture coordinates
    // and no aspect); the first such image of the widget is reported.
    bool IsEmptyImage(int32_t width, int32_t height);

    static inline ScriptArrayOf<Vector2>* mTempPos = nullptr;
    static inline ScriptArrayOf<Vector2>* mTempUVs = nullptr;

private:
    // Set once a fill without its streams has been reported, so a damaged sprite logs once.
    bool mReportedMissingStreams;
    // Set once a tiled or advanced fill too large for one draw call has been reported.
    bool mReportedTooManyTiles;
    // Set once an image of no texels has been reported.
    bool mReportedEmptyImage;

    bool MirroredHorizontally() const { return mFlip == Flip::Horizontally || mFlip == Flip::Both; }
    bool MirroredVertically() const { return mFlip == Flip::Vertically || mFlip == Flip::Both; }
    // Whether a fill of that many quads can be drawn at all; the first that cannot is logged.
    bool FitsOneDrawCall(double quads);
    // The sliced grid lines of the drawing rectangle v with border b into the scratch arrays.
    void SlicedGrid(Vector4 v, Vector4 b);
    static void EnsureScratch();
};
SCRIPT_ENUM(UIBasicSprite::Type, kInterfaceToolkitAssemblyName, "", "UIBasicSprite/Type");
SCRIPT_ENUM(UIBasicSprite::FillDirection, kInterfaceToolkitAssemblyName, "", "UIBasicSprite/FillDirection");
SCRIPT_ENUM(UIBasicSprite::AdvancedType, kInterfaceToolkitAssemblyName, "", "UIBasicSprite/AdvancedType");
SCRIPT_ENUM(UIBasicSprite::Flip, kInterfaceToolkitAssemblyName, "", "UIBasicSprite/Flip");
