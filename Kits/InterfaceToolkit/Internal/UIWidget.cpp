/*
 * Gives a rectangle its size, pivot, colour and depth, and keeps the geometry that a panel draws
 * for it. Setters mostly just raise mChanged or mMoved; UpdateTransform then detects motion
 * against the panel, and UpdateGeometry turns both flags into a refill, a new transform or a
 * clear, so the two are meant to run in that order within a frame. Panel membership starts in
 * CreatePanel, once the widget has started, and ends in RemoveFromPanel. Corner queries share one
 * array, so a result holds until the next query on the same widget. The end of the code describes
 * these classes to the script runtime.
 */
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

using RevazErevav::Bounds;
using RevazErevav::GameObject;
using RevazErevav::Material;
using RevazErevav::Mathf;
using RevazErevav::Matrix4x4;
using RevazErevav::Object;
using RevazErevav::Shader;
using RevazErevav::Texture;
using RevazErevav::Transform;

namespace
{
// The test goes through the engine's own conversion, because a destroyed object can still have a
// pointer that is not null.
bool IsLive(const Object* obj)
{
    return Object::op_Implicit(const_cast<Object*>(obj));
}

// Clears the lowest bit, which rounds down to an even number: 7 gives 6, and -3 gives -4. A
// centred widget of even size has whole-number distances from its pivot to both edges.
int32_t EvenSize(int32_t v)
{
    return v & ~1;
}

// The four pivot tests below tell the size setters which edge must stay put when an anchored
// widget grows.
bool InLeftColumn(UIWidgetPivot p)
{
    return p == UIWidgetPivot::TopLeft || p == UIWidgetPivot::Left || p == UIWidgetPivot::BottomLeft;
}

bool InRightColumn(UIWidgetPivot p)
{
    return p == UIWidgetPivot::TopRight || p == UIWidgetPivot::Right || p == UIWidgetPivot::BottomRight;
}

bool InTopRow(UIWidgetPivot p)
{
    return p == UIWidgetPivot::TopLeft || p == UIWidgetPivot::Top || p == UIWidgetPivot::TopRight;
}

bool InBottomRow(UIWidgetPivot p)
{
    return p == UIWidgetPivot::BottomLeft || p == UIWidgetPivot::Bottom || p == UIWidgetPivot::BottomRight;
}

// The message is the widget's class name followed by the text given.
[[noreturn]] void NoSetter(UIWidget* widget, const char* text)
{
    // The runtime class is asked for, so the message names the derived class that lacks the
    // setter, not UIWidget.
    std::string message = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(widget));
    message += text;
    ScriptRuntime::RaiseNew("System", "NotImplementedException", message.c_str());
}
}

// Both frame stamps start at -1, which matches no real frame, so the first alpha and matrix
// requests are computed. mCorners is allocated once here and reused by the corner and side
// queries.
UIWidget::UIWidget()
    : mColor(Color(1.0f, 1.0f, 1.0f, 1.0f)), mPivot(Pivot::Center), mWidth(100), mHeight(100), mDepth(0),
      onChange(nullptr), onPostFill(nullptr), mOnRender(nullptr), autoResizeBoxCollider(false), hideIfOffScreen(false), keepAspectRatio(AspectRatioSource::Free),
      aspectRatio(1.0f), hitCheck(nullptr), geometry(ScriptNew<UIGeometry>()), fillGeometry(true), mPlayMode(true),
      mDrawRegion(0.0f, 0.0f, 1.0f, 1.0f), mLocalToPanel(Matrix4x4::get_zero()), mIsVisibleByAlpha(true),
      mIsVisibleByPanel(true), mIsInFront(true), mLastAlpha(0.0f), mMoved(false),
      mCorners(ScriptNewArray<Vector3>(4)), mAlphaFrameID(-1), mMatrixFrame(-1), mOldV0(Vector3::get_zero()),
      mOldV1(Vector3::get_zero())
{
}

// Swaps this widget's callback within the draw call's delegate chain. The old one has to be taken
// out before mOnRender is overwritten, or it would stay in the chain with nothing left to remove
// it by; other callbacks in the chain are kept.
void UIWidget::set_onRender(UIDrawCall::OnRenderCallback* value)
{
    if (mOnRender == value)
        return;
    if (drawCall && drawCall->onRender != nullptr && mOnRender != nullptr)
        drawCall->onRender = ScriptDelegateRemove(drawCall->onRender, mOnRender);
    mOnRender = value;
    if (drawCall)
        drawCall->onRender = ScriptDelegateCombine(drawCall->onRender, value);
}

void UIWidget::set_drawRegion(Vector4 value)
{
    if (mDrawRegion != value)
    {
        mDrawRegion = value;
        if (autoResizeBoxCollider)
            ResizeCollider();
        MarkAsChanged();
    }
}

UIWidget::Vector2 UIWidget::get_pivotOffset() const
{
    return RIRIMath::GetPivotOffset(mPivot);
}

// A width below the minimum is raised to it. When the width follows the height the call has no
// effect. An unanchored widget is simply resized; an anchored one has its edges moved instead,
// since OnAnchor derives the size from the anchors and would undo a plain resize.
void UIWidget::set_width(int32_t value)
{
    const int32_t min = get_minWidth();
    if (value < min)
        value = min;
    if (value == mWidth || keepAspectRatio == AspectRatioSource::BasedOnHeight)
        return;
    if (!get_isAnchoredHorizontally())
    {
        SetDimensions(value, mHeight);
        return;
    }
    const float grow = static_cast<float>(value - mWidth);
    // With both sides anchored the pivot picks the edge that moves: a left pivot moves the right
    // edge, a right pivot the left edge.
    if (leftAnchor->target && rightAnchor->target)
    {
        if (InLeftColumn(mPivot))
            RIRIMath::AdjustWidget(this, 0.0f, 0.0f, grow, 0.0f);
        else if (InRightColumn(mPivot))
            RIRIMath::AdjustWidget(this, -grow, 0.0f, 0.0f, 0.0f);
        else
        {
            // A centred pivot splits the change between the two edges, so it must be even. Going
            // from 100 to 107 gives a difference of 6, moving the left edge by -3 and the right by
            // 3; growing by 1 gives 0 and changes nothing.
            const int32_t diff = EvenSize(value - mWidth);
            if (diff != 0)
                RIRIMath::AdjustWidget(this, static_cast<float>(-diff) * 0.5f, 0.0f, static_cast<float>(diff) * 0.5f,
                                       0.0f);
        }
    }
    else if (leftAnchor->target)
        RIRIMath::AdjustWidget(this, 0.0f, 0.0f, grow, 0.0f);
    else
        RIRIMath::AdjustWidget(this, -grow, 0.0f, 0.0f, 0.0f);
}

// The vertical twin of set_width: a top pivot moves the bottom edge, a bottom pivot the top edge,
// and a middle pivot shares an even difference between them. It has no effect when the height
// follows the width.
void UIWidget::set_height(int32_t value)
{
    const int32_t min = get_minHeight();
    if (value < min)
        value = min;
    if (value == mHeight || keepAspectRatio == AspectRatioSource::BasedOnWidth)
        return;
    if (!get_isAnchoredVertically())
    {
        SetDimensions(mWidth, value);
        return;
    }
    const float grow = static_cast<float>(value - mHeight);
    if (bottomAnchor->target && topAnchor->target)
    {
        if (InTopRow(mPivot))
            RIRIMath::AdjustWidget(this, 0.0f, -grow, 0.0f, 0.0f);
        else if (InBottomRow(mPivot))
            RIRIMath::AdjustWidget(this, 0.0f, 0.0f, 0.0f, grow);
        else
        {
            const int32_t diff = EvenSize(value - mHeight);
            if (diff != 0)
                RIRIMath::AdjustWidget(this, 0.0f, static_cast<float>(-diff) * 0.5f, 0.0f,
                                       static_cast<float>(diff) * 0.5f);
        }
    }
    else if (bottomAnchor->target)
        RIRIMath::AdjustWidget(this, 0.0f, 0.0f, 0.0f, grow);
    else
        RIRIMath::AdjustWidget(this, 0.0f, -grow, 0.0f, 0.0f);
}

// Children multiply their alpha by this widget's, so they are refreshed when the alpha differs but
// left alone for a mere change of red, green or blue.
void UIWidget::set_color(Color value)
{
    if (mColor != value)
    {
        const bool alphaChange = mColor.a != value.a;
        mColor = value;
        Invalidate(alphaChange);
    }
}

void UIWidget::set_alpha(float value)
{
    if (mColor.a != value)
    {
        mColor.a = value;
        Invalidate(true);
    }
}

// Reads the flags and finalAlpha as last computed and does not refresh them, so the answer is as
// old as the latest Invalidate or alpha update.
bool UIWidget::get_isVisible()
{
    return mIsVisibleByPanel && mIsVisibleByAlpha && mIsInFront && finalAlpha > 0.001f && RIRITools::GetActive(this);
}

bool UIWidget::get_hasVertices()
{
    return geometry != nullptr && geometry->get_hasVertices();
}

// Leaves the transform where it is, so the drawn rectangle shifts around it. set_pivot is the one
// that keeps the rectangle in place.
void UIWidget::set_rawPivot(Pivot value)
{
    if (mPivot != value)
    {
        mPivot = value;
        if (autoResizeBoxCollider)
            ResizeCollider();
        MarkAsChanged();
    }
}

// Changes the pivot and moves the transform to make up for it. A widget 100 wide whose pivot
// offset goes from 0.5 to 0 has its left corner jump from -50 to 0, so the position moves by -50
// and the rectangle stays where it was.
void UIWidget::set_pivot(Pivot value)
{
    if (mPivot == value)
        return;
    // The corner is copied out because the second get_worldCorners call overwrites the same array.
    const Vector3 before = (*get_worldCorners())[0];
    mPivot = value;
    mChanged = true;
    const Vector3 after = (*get_worldCorners())[0];

    Transform* t = get_cachedTransform();
    Vector3 pos = t->get_position();
    // The shift is made in world space, which under a turned parent can alter the local z, so the
    // old local z is kept and put back below.
    const float z = t->get_localPosition().z;
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->set_position(pos);

    // Rounding is done on the local position, so the rectangle may end up a fraction away from its
    // old place.
    pos = t->get_localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = z;
    t->set_localPosition(pos);
}

void UIWidget::set_depth(int32_t value)
{
    if (mDepth == value)
        return;
    // PanelCompareFunc orders by mDepth, so the widget is taken out of the panel while the value
    // changes and is put in again with the new one.
    if (panel)
        panel->RemoveWidget(this);
    mDepth = value;
    if (panel)
    {
        panel->AddWidget(this);
        // Outside play mode the order and the draw calls are rebuilt at once.
        if (!RevazErevav::Application::get_isPlaying())
        {
            panel->SortWidgets();
            panel->RebuildAllDrawCalls();
        }
    }
}

// Puts the panel's depth above the widget's own: depth 5 in a panel of depth 3 gives 3005. Asking
// can place the widget in a panel as a side effect; if there is still none, the plain depth is
// returned.
int32_t UIWidget::get_raycastDepth()
{
    if (!panel)
        CreatePanel();
    if (!panel)
        return mDepth;
    // Summed wide and held at the ends of the range: a panel depth past two million would
    // otherwise wrap round and send the deepest panel's widgets behind the shallowest.
    const int64_t depth = static_cast<int64_t>(mDepth) + static_cast<int64_t>(panel->get_depth()) * 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(depth, INT32_MIN, INT32_MAX));
}

// Returns left, bottom, right and top around the pivot in local space. A 100 by 40 widget with a
// pivot offset of 0.5 on both axes gives -50, -20, 50, 20.
UIWidget::Vector4 UIWidget::LocalRect() const
{
    const Vector2 offset = RIRIMath::GetPivotOffset(mPivot);
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    const float x0 = -offset.x * w;
    const float y0 = -offset.y * h;
    return Vector4(x0, y0, x0 + w, y0 + h);
}

// Corner order is bottom left, top left, top right, bottom right; callers rely on 0 and 2 being
// opposite. The array belongs to the widget and is overwritten by get_worldCorners and GetSides,
// so copy what must be kept.
ScriptArrayOf<UIWidget::Vector3>* UIWidget::get_localCorners()
{
    const Vector4 r = LocalRect();
    (*mCorners)[0] = Vector3(r.x, r.y, 0.0f);
    (*mCorners)[1] = Vector3(r.x, r.w, 0.0f);
    (*mCorners)[2] = Vector3(r.z, r.w, 0.0f);
    (*mCorners)[3] = Vector3(r.z, r.y, 0.0f);
    return mCorners;
}

// Goes through the virtual get_localCorners, so a derived class that changes the corners also
// changes the size and centre reported here.
UIWidget::Vector2 UIWidget::get_localSize()
{
    ScriptArrayOf<Vector3>* cr = get_localCorners();
    const Vector3 size = (*cr)[2] - (*cr)[0];
    return Vector2(size.x, size.y);
}

UIWidget::Vector3 UIWidget::get_localCenter()
{
    ScriptArrayOf<Vector3>* cr = get_localCorners();
    return Vector3::Lerp((*cr)[0], (*cr)[2], 0.5f);
}

// Same order and same array as get_localCorners, with each corner carried through the transform.
ScriptArrayOf<UIWidget::Vector3>* UIWidget::get_worldCorners()
{
    const Vector4 r = LocalRect();
    Transform* t = get_cachedTransform();
    (*mCorners)[0] = t->TransformPoint(Vector3(r.x, r.y, 0.0f));
    (*mCorners)[1] = t->TransformPoint(Vector3(r.x, r.w, 0.0f));
    (*mCorners)[2] = t->TransformPoint(Vector3(r.z, r.w, 0.0f));
    (*mCorners)[3] = t->TransformPoint(Vector3(r.z, r.y, 0.0f));
    return mCorners;
}

UIWidget::Vector3 UIWidget::get_worldCenter()
{
    return get_cachedTransform()->TransformPoint(get_localCenter());
}

// The draw region holds fractions of the rectangle: with edges at -50 and 50, a left fraction of
// 0.25 puts the drawn left edge at -25. Fractions of exactly 0 and 1 take the edge itself, which
// avoids rounding in the interpolation.
UIWidget::Vector4 UIWidget::get_drawingDimensions()
{
    const Vector4 r = LocalRect();
    const Vector4 d = mDrawRegion;
    return Vector4(d.x == 0.0f ? r.x : Mathf::Lerp(r.x, r.z, d.x), d.y == 0.0f ? r.y : Mathf::Lerp(r.y, r.w, d.y),
                   d.z == 1.0f ? r.z : Mathf::Lerp(r.x, r.z, d.z), d.w == 1.0f ? r.w : Mathf::Lerp(r.y, r.w, d.w));
}

// The base has no material, so get_shader also yields null and UpdateGeometry fills nothing until
// a derived class supplies one of them.
Material* UIWidget::get_material()
{
    return nullptr;
}

void UIWidget::set_material(Material*)
{
    NoSetter(this, " has no material setter");
}

Texture* UIWidget::get_mainTexture()
{
    Material* mat = get_material();
    return IsLive(mat) ? mat->get_mainTexture() : nullptr;
}

void UIWidget::set_mainTexture(Texture*)
{
    NoSetter(this, " has no mainTexture setter");
}

Shader* UIWidget::get_shader()
{
    Material* mat = get_material();
    return IsLive(mat) ? mat->get_shader() : nullptr;
}

void UIWidget::set_shader(Shader*)
{
    NoSetter(this, " has no shader setter");
}

// The general collider lookup is tried first; a 2D box is a different component type and needs its
// own lookup.
bool UIWidget::get_hasBoxCollider()
{
    RevazErevav::Component* collider = get_collider();
    if (IsLive(collider) && ScriptRuntime::ObjectIsInstanceOf(collider, ScriptClassOf<RevazErevav::BoxCollider>()))
        return true;
    return IsLive(GetComponent<RevazErevav::BoxCollider2D>());
}

// Under an aspect rule the argument for the dependent side is discarded: with BasedOnWidth and a
// ratio of 2, a call with 100 and 80 stores 100 and 50. In Free mode the ratio is instead
// refreshed from the new sides, so a rule switched on later starts from the current shape.
void UIWidget::SetDimensions(int32_t w, int32_t h)
{
    if (mWidth == w && mHeight == h)
        return;
    mWidth = w;
    mHeight = h;
    // As in OnAnchor, a stored ratio of 0 keeps no rule (the height would be w / 0), and the side
    // that follows the other never drops below its minimum.
    const bool ruled = aspectRatio != 0.0f;
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth)
    {
        if (ruled)
            mHeight = Mathf::Max(Mathf::RoundToInt(static_cast<float>(mWidth) / aspectRatio), get_minHeight());
    }
    else if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
    {
        if (ruled)
            mWidth = Mathf::Max(Mathf::RoundToInt(static_cast<float>(mHeight) * aspectRatio), get_minWidth());
    }
    else
        aspectRatio = static_cast<float>(w) / static_cast<float>(h);
    // A resize does not touch the transform's own change flag, so the motion is recorded by hand;
    // UpdateTransform then reports it and calls onChange.
    mMoved = true;
    if (autoResizeBoxCollider)
        ResizeCollider();
    MarkAsChanged();
}

// Takes the bottom-left corner and the size in the parent's space. The transform goes to the
// pivot's place within that rectangle, then the size is set, and last the anchors are rewritten to
// agree.
void UIWidget::SetRect(float x, float y, float width, float height)
{
    const Vector2 po = get_pivotOffset();
    const float fx = Mathf::Lerp(x, x + width, po.x);
    const float fy = Mathf::Lerp(y, y + height, po.y);
    int32_t finalWidth = Mathf::FloorToInt(width + 0.5f);
    int32_t finalHeight = Mathf::FloorToInt(height + 0.5f);
    // A centred widget gets an even size so that its edges stay on whole units. With x 10 and
    // width 101 the pivot point 60.5 becomes 61 and the width 100, so the widget spans 11 to 111.
    if (po.x == 0.5f)
        finalWidth = EvenSize(finalWidth);
    if (po.y == 0.5f)
        finalHeight = EvenSize(finalHeight);

    Transform* t = get_cachedTransform();
    Vector3 pos = t->get_localPosition();
    // Adding 0.5 before Floor rounds halves upwards on both sides of zero: 2.5 gives 3 and -2.5
    // gives -2.
    pos.x = Mathf::Floor(fx + 0.5f);
    pos.y = Mathf::Floor(fy + 0.5f);
    t->set_localPosition(pos);

    finalWidth = Mathf::Max(finalWidth, get_minWidth());
    finalHeight = Mathf::Max(finalHeight, get_minHeight());
    set_width(finalWidth);
    set_height(finalHeight);

    // Without this the next OnAnchor would pull the widget back to where the old offsets put it.
    // Edges that have no target follow the position and size already set.
    if (get_isAnchored())
    {
        Transform* parent = t->get_parent();
        if (leftAnchor->target)
            leftAnchor->SetHorizontal(parent, x);
        if (rightAnchor->target)
            rightAnchor->SetHorizontal(parent, x + width);
        if (bottomAnchor->target)
            bottomAnchor->SetVertical(parent, y);
        if (topAnchor->target)
            topAnchor->SetVertical(parent, y + height);
    }
}

// Gives the midpoints of the left, top, right and bottom sides, in that order. OnAnchor depends on
// it, taking x from entries 0 and 2 and y from entries 3 and 1. Without a live relativeTo the
// points stay in world space.
ScriptArrayOf<UIWidget::Vector3>* UIWidget::GetSides(Transform* relativeTo)
{
    const Vector4 r = LocalRect();
    const float cx = (r.x + r.z) * 0.5f;
    const float cy = (r.y + r.w) * 0.5f;
    Transform* t = get_cachedTransform();
    (*mCorners)[0] = t->TransformPoint(Vector3(r.x, cy, 0.0f));
    (*mCorners)[1] = t->TransformPoint(Vector3(cx, r.w, 0.0f));
    (*mCorners)[2] = t->TransformPoint(Vector3(r.z, cy, 0.0f));
    (*mCorners)[3] = t->TransformPoint(Vector3(cx, r.y, 0.0f));
    if (IsLive(relativeTo))
    {
        for (int32_t i = 0; i < 4; ++i)
            (*mCorners)[i] = relativeTo->InverseTransformPoint((*mCorners)[i]);
    }
    return mCorners;
}

Bounds UIWidget::CalculateBounds()
{
    return CalculateBounds(nullptr);
}

// Without a live parent the bounds are in the widget's own space, otherwise in the parent's.
Bounds UIWidget::CalculateBounds(Transform* relativeParent)
{
    if (!IsLive(relativeParent))
    {
        ScriptArrayOf<Vector3>* cr = get_localCorners();
        // The box starts as a point on the first corner; starting from an empty box at the origin
        // would pull the origin into the result.
        Bounds b((*cr)[0], Vector3::get_zero());
        for (int32_t i = 1; i < 4; ++i)
            b.Encapsulate((*cr)[i]);
        return b;
    }
    const Matrix4x4 toLocal = relativeParent->get_worldToLocalMatrix();
    ScriptArrayOf<Vector3>* cr = get_worldCorners();
    Bounds b(toLocal.MultiplyPoint3x4((*cr)[0]), Vector3::get_zero());
    for (int32_t i = 1; i < 4; ++i)
        b.Encapsulate(toLocal.MultiplyPoint3x4((*cr)[i]));
    return b;
}

// Computes at most once per frame number, so many children asking the same parent cost one walk up
// the chain. Invalidate sets the stamp to -1 to force a new computation.
float UIWidget::CalculateFinalAlpha(int32_t frameID)
{
    if (mAlphaFrameID != frameID)
    {
        mAlphaFrameID = frameID;
        UpdateFinalAlpha(frameID);
    }
    return finalAlpha;
}

// The parent's final alpha times the widget's own: 0.5 and 0.8 give 0.4. A widget hidden by alpha
// or lying behind the view gets 0, and so do the children that multiply by it. Being hidden by the
// panel does not count here.
void UIWidget::UpdateFinalAlpha(int32_t frameID)
{
    if (!mIsVisibleByAlpha || !mIsInFront)
    {
        finalAlpha = 0.0f;
        return;
    }
    UIRect* pt = get_parent();
    finalAlpha = IsLive(pt) ? pt->CalculateFinalAlpha(frameID) * mColor.a : mColor.a;
}

// Leaves out the widget's own visibility flags on purpose. Invalidate derives mIsVisibleByAlpha
// from this value; were it taken from finalAlpha, a widget once hidden would read 0 from then on
// and could not come back.
float UIWidget::CalculateCumulativeAlpha(int32_t frameID)
{
    UIRect* pt = get_parent();
    return IsLive(pt) ? pt->CalculateFinalAlpha(frameID) * mColor.a : mColor.a;
}

void UIWidget::Invalidate(bool includeChildren)
{
    mChanged = true;
    mAlphaFrameID = -1;
    // Without a panel the children are left alone: the panel that takes the widget in refreshes them.
    if (!panel)
        return;
    // The panel's visibility test is skipped unless off-screen hiding or clipping makes its answer
    // matter.
    const bool visibleByPanel =
        (hideIfOffScreen || panel->get_hasCumulativeClipping()) ? panel->IsVisible(this) : true;
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // The flags must be settled first, because UpdateFinalAlpha reads mIsVisibleByAlpha. The frame
    // stamp stays at -1, so the next CalculateFinalAlpha still computes afresh.
    UpdateVisibility(CalculateCumulativeAlpha(frame) > 0.001f, visibleByPanel);
    UpdateFinalAlpha(frame);
    if (includeChildren)
        UIRect::Invalidate(true);
}

// Returns whether either flag changed. A change also raises mChanged, so the next UpdateGeometry
// fills or clears the geometry to match.
bool UIWidget::UpdateVisibility(bool visibleByAlpha, bool visibleByPanel)
{
    if (mIsVisibleByAlpha != visibleByAlpha || mIsVisibleByPanel != visibleByPanel)
    {
        mChanged = true;
        mIsVisibleByAlpha = visibleByAlpha;
        mIsVisibleByPanel = visibleByPanel;
        return true;
    }
    return false;
}

// Inactive widgets are skipped. Outside play mode the draw call is marked and the layer checked at
// once.
void UIWidget::MarkAsChanged()
{
    if (!RIRITools::GetActive(this))
        return;
    mChanged = true;
    // While the game runs the panel's next pass picks the change up.
    if (!mPlayMode && panel)
    {
        SetDirty();
        CheckLayer();
    }
}

// A widget with no draw call yet has nothing to mark; if it is visible and has vertices, it tries
// to join a panel instead.
void UIWidget::SetDirty()
{
    if (drawCall)
        drawCall->isDirty = true;
    else if (get_isVisible() && get_hasVertices())
        CreatePanel();
}

// Needs a panel. The right-hand factor applies first: local to world, then world to panel. The
// frame stamp tells UpdateGeometry that the matrix is current.
void UIWidget::UpdateLocalToPanel(int32_t frame)
{
    Transform* trans = get_cachedTransform();
    mLocalToPanel = panel->worldToLocal * trans->get_localToWorldMatrix();
    mMatrixFrame = frame;
}

void UIWidget::RecordPlacement(int32_t frame)
{
    // The corners that the transformed geometry stands on, so that the next motion test compares
    // against them and a widget that has not moved since is not transformed again.
    Transform* trans = get_cachedTransform();
    // The placement is read just below, so the change flag is cleared here; left set, it would
    // make UpdateTransform test the same motion again.
    trans->set_hasChanged(false);
    UpdateLocalToPanel(frame);
    const Vector4 r = LocalRect();
    mOldV0 = panel->worldToLocal.MultiplyPoint3x4(trans->TransformPoint(Vector3(r.x, r.y, 0.0f)));
    mOldV1 = panel->worldToLocal.MultiplyPoint3x4(trans->TransformPoint(Vector3(r.z, r.w, 0.0f)));
}

// Returns true when the widget moved or has a pending change. mMoved stays set until
// UpdateGeometry handles it, and a widget already marked as moved skips the corner test. Panels
// with static widgets skip it too.
bool UIWidget::UpdateTransform(int32_t frame)
{
    Transform* trans = get_cachedTransform();
    if (!mMoved && !panel->widgetsAreStatic && trans->get_hasChanged())
    {
        trans->set_hasChanged(false);
        UpdateLocalToPanel(frame);
        const Vector4 r = LocalRect();
        // Two opposite corners stand for the whole rectangle, which catches scaling and turning in
        // the plane as well as shifts.
        const Vector3 c0 = panel->worldToLocal.MultiplyPoint3x4(trans->TransformPoint(Vector3(r.x, r.y, 0.0f)));
        const Vector3 c1 = panel->worldToLocal.MultiplyPoint3x4(trans->TransformPoint(Vector3(r.z, r.w, 0.0f)));
        // Motions below a thousandth of a unit do not count.
        if ((mOldV0 - c0).get_sqrMagnitude() > 0.000001f || (mOldV1 - c1).get_sqrMagnitude() > 0.000001f)
        {
            mMoved = true;
            // The old corners are replaced only when the motion counts, so slow drift adds up: at
            // 0.0004 per frame the third frame reaches 0.0012 and is noticed.
            mOldV0 = c0;
            mOldV1 = c1;
        }
    }
    if (!mMoved)
        return mChanged;
    if (onChange != nullptr)
        onChange->Invoke();
    return true;
}

// Returns true when the vertices that the panel should draw may differ from before. A pending
// change refills or clears them, a mere motion transforms the existing ones again, and otherwise
// nothing is done.
bool UIWidget::UpdateGeometry(int32_t frame)
{
    const float a = CalculateFinalAlpha(frame);
    // Alpha inherited from a parent can change without any call on this widget, so it is compared
    // with the value of the last pass.
    if (mIsVisibleByAlpha && mLastAlpha != a)
        mChanged = true;
    mLastAlpha = a;

    if (mChanged)
    {
        mChanged = false;
        if (mIsVisibleByAlpha && a > 0.001f && IsLive(get_shader()))
        {
            // Remembered before clearing: if OnFill adds nothing now, the result must still be
            // true when there were vertices before, so that the old ones disappear.
            const bool hadVertices = geometry->get_hasVertices();
            // With fillGeometry off, the vertices already in the geometry are kept and are just
            // transformed.
            if (fillGeometry)
            {
                geometry->Clear();
                OnFill(geometry->verts, geometry->uvs, geometry->cols);
            }
            if (geometry->get_hasVertices())
            {
                // UpdateTransform refreshes the matrix only when it sees the transform change, so
                // a matrix from another frame is renewed before use.
                if (mMatrixFrame != frame)
                    RecordPlacement(frame);
                geometry->ApplyTransform(mLocalToPanel);
                mMoved = false;
                return true;
            }
            return hadVertices;
        }
        // The widget became invisible or lost its shader. Clearing and returning true removes its
        // vertices once; the next pass finds none and returns false.
        if (geometry->get_hasVertices())
        {
            if (fillGeometry)
                geometry->Clear();
            mMoved = false;
            return true;
        }
    }
    else if (mMoved && geometry->get_hasVertices())
    {
        // The shape is unchanged, so OnFill is not called and the present vertices are placed with
        // a current matrix.
        if (mMatrixFrame != frame)
            RecordPlacement(frame);
        geometry->ApplyTransform(mLocalToPanel);
        mMoved = false;
        return true;
    }
    mMoved = false;
    return false;
}

// Snaps the local position to whole units and reduces the scale to its signs, which keeps
// mirroring: a scale of -3, 2, 5 becomes -1, 1, 1.
void UIWidget::MakeVaderPerfect()
{
    Transform* t = get_cachedTransform();
    Vector3 pos = t->get_localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = Mathf::Round(pos.z);
    t->set_localPosition(pos);
    const Vector3 ls = t->get_localScale();
    t->set_localScale(Vector3(Mathf::Sign(ls.x), Mathf::Sign(ls.y), 1.0f));
}

void UIWidget::WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<RevazErevav::Color32>* c,
                              BetterList<Vector3>* n, BetterList<Vector4>* t)
{
    geometry->WriteToBuffers(v, u, c, n, t);
}

// Adds no vertices. UpdateGeometry clears the buffers before the call, so an override has just to
// append its own.
void UIWidget::OnFill(BetterList<Vector3>*, BetterList<Vector2>*, BetterList<RevazErevav::Color32>*) {}

// Orders by depth, then by material, so that widgets of equal depth that share a material lie side
// by side. It returns 0 for equal depth and the same material, including none on both.
int32_t UIWidget::PanelCompareFunc(UIWidget* left, UIWidget* right)
{
    if (left->mDepth < right->mDepth)
        return -1;
    if (left->mDepth > right->mDepth)
        return 1;
    Material* leftMat = left->get_material();
    Material* rightMat = right->get_material();
    if (leftMat == rightMat)
        return 0;
    // A live material sorts before one that is missing or destroyed.
    const bool leftLive = IsLive(leftMat);
    const bool rightLive = IsLive(rightMat);
    if (leftLive != rightLive)
        return leftLive ? -1 : 1;
    // Of two that are not live, a destroyed material comes before none at all: were none equal to
    // every destroyed one, two destroyed ones apart in order would both equal it, and a sort by
    // this order would have no consistent answer.
    if (leftMat == nullptr || rightMat == nullptr)
        return leftMat == nullptr ? 1 : -1;
    // Reached when both materials are live or both destroyed. The instance number has no meaning
    // of its own here; it just gives different materials a fixed order.
    return leftMat->GetInstanceID() < rightMat->GetInstanceID() ? -1 : 1;
}

int32_t UIWidget::FullCompareFunc(UIWidget* left, UIWidget* right)
{
    // A widget without a live panel has no place among the panels and comes after every widget
    // that has one. Compared by depth alone with the others, it would sort before one panel's
    // widgets and after the next panel's, while those two panels sort the other way round.
    const bool leftPlaced = IsLive(left->panel.Get());
    const bool rightPlaced = IsLive(right->panel.Get());
    if (leftPlaced != rightPlaced)
        return leftPlaced ? -1 : 1;
    // The panels decide first and depth within the panel second, so a widget of depth 9 in an
    // earlier panel precedes one of depth 0 in a later panel.
    const int32_t val = UIPanel::CompareFunc(left->panel.Get(), right->panel.Get());
    return val == 0 ? PanelCompareFunc(left, right) : val;
}

// Joins the panel found for this transform and layer, provided the widget has started, is enabled
// and active, and has no panel yet. Otherwise it returns the present panel, possibly null, so
// callers can repeat the call freely.
UIPanel* UIWidget::CreatePanel()
{
    if (mStarted && !panel && get_enabled() && RIRITools::GetActive(get_gameObject()))
    {
        panel = UIPanel::Find(get_cachedTransform(), true, get_cachedGameObject()->get_layer());
        if (panel)
        {
            mParentFound = false;
            panel->AddWidget(this);
            CheckLayer();
            // Has to follow the assignment of panel, since Invalidate stops before the visibility
            // and children steps when there is none.
            Invalidate(true);
        }
    }
    return panel.Get();
}

// The panel is told while the link to it still exists. The draw call is dropped even without a
// panel, and a second call finds nothing left to do.
void UIWidget::RemoveFromPanel()
{
    if (panel)
    {
        panel->RemoveWidget(this);
        panel = nullptr;
    }
    drawCall = nullptr;
}

// Forces the widget onto its panel's layer and logs a warning. Because the layers then agree, a
// repeated call stays silent until one of them changes again.
void UIWidget::CheckLayer()
{
    if (!panel)
        return;
    GameObject* mine = get_cachedGameObject();
    GameObject* theirs = panel->get_cachedGameObject();
    if (theirs->get_layer() == mine->get_layer())
        return;
    const auto layerName = [](int32_t layer) { return ScriptRuntime::StringToUTF8(RevazErevav::LayerMask::LayerToName(layer)); };
    const std::string message =
        std::to_string(RevazErevav::Time::get_frameCount()) +
        " You can't place widgets on a layer different than the UIPanel that manages them.\n"
        "If you want to move widgets to a different layer, parent them to a new panel instead. Widget " +
        ScriptRuntime::StringToUTF8(mine->get_name()) + " has layer " + layerName(mine->get_layer()) +
        " which does not match managing UIPanel " + ScriptRuntime::StringToUTF8(theirs->get_name()) + " on layer " +
        layerName(theirs->get_layer()) + ".";
    RevazErevav::Debug::LogWarning(ScriptRuntime::StringNewUTF8(message.c_str()), this);
    mine->set_layer(theirs->get_layer());
}

void UIWidget::ParentHasChanged()
{
    UIRect::ParentHasChanged();
    if (panel)
    {
        UIPanel* p = UIPanel::Find(get_cachedTransform(), true, get_cachedGameObject()->get_layer());
        // Moving within the same panel costs nothing more. For a different one the old panel must
        // be left first, because CreatePanel does nothing while panel is set. A widget without a
        // panel is left to OnUpdate.
        if (panel.Get() != p)
        {
            RemoveFromPanel();
            CreatePanel();
        }
    }
}

void UIWidget::OnInit()
{
    UIRect::OnInit();
    RemoveFromPanel();
    // Counts as moved from the start, so the first pass handles its placement even if the
    // transform reports no change.
    mMoved = true;
    Transform* t = get_cachedTransform();
    // Sizes of old scenes were held in the scale.
    if (mWidth == 100 && mHeight == 100 && t->get_localScale().get_magnitude() > 8.0f)
    {
        // Both sides at their default of 100 together with a large scale mark such a widget; an
        // ordinary scale of one has a magnitude of about 1.73. A scale of 200 by 50 becomes that
        // width and height, and must be read before it is reset to one.
        UpgradeFrom265();
        t->set_localScale(Vector3::get_one());
    }
    // Runs the rect's update right away, so anchors need not wait for the next frame.
    Update();
}

void UIWidget::UpgradeFrom265()
{
    // The absolute value is taken because a mirrored widget has a negative scale: -200 becomes a
    // width of 200.
    const Vector3 scale = get_cachedTransform()->get_localScale();
    mWidth = Mathf::RoundToInt(Mathf::Abs(scale.x));
    mHeight = Mathf::RoundToInt(Mathf::Abs(scale.y));
    RIRITools::UpdateWidgetCollider(get_gameObject(), true);
}

// Inactive widgets keep their collider as it is.
void UIWidget::ResizeCollider()
{
    if (RIRITools::GetActive(this))
        RIRITools::UpdateWidgetCollider(get_gameObject());
}

void UIWidget::OnStart()
{
    CreatePanel();
}

// Tries again on each update until a panel takes the widget in, since the attempt at start can
// fail.
void UIWidget::OnUpdate()
{
    if (!panel)
        CreatePanel();
}

void UIWidget::OnDisable()
{
    RemoveFromPanel();
    UIRect::OnDisable();
}

// After OnDisable this finds nothing to do; it covers a widget that still holds a panel or a draw
// call.
void UIWidget::OnDestroy()
{
    RemoveFromPanel();
}

void UIWidget::Awake()
{
    mGo = get_gameObject();
    // Read once and kept; MarkAsChanged uses it to decide whether to act at once or leave the
    // change to the panel's pass.
    mPlayMode = RevazErevav::Application::get_isPlaying();
}

// On resuming, the widget is marked so that its geometry is built again.
void UIWidget::OnApplicationPause(bool paused)
{
    if (!paused)
        MarkAsChanged();
}

// Works out the four edges in the parent's space, then derives position and size from them. Edges
// come from the target's sides if it has any, else from its position; an edge without a target
// stays where it is now.
void UIWidget::OnAnchor()
{
    Transform* t = get_cachedTransform();
    Transform* parent = t->get_parent();
    const Vector3 pos = t->get_localPosition();
    const Vector2 pvt = get_pivotOffset();
    float lt, bt, rt, tt;

    // Not clamped, so a relative position outside 0 to 1 lies beyond the target: between 0 and
    // 200, 1.5 gives 300.
    const auto lerp = [](float a, float b, float f) { return a * (1.0f - f) + b * f; };

    // With one target for all edges its sides are asked for once.
    if (leftAnchor->target == bottomAnchor->target && leftAnchor->target == rightAnchor->target &&
        leftAnchor->target == topAnchor->target)
    {
        ScriptArrayOf<Vector3>* sides = leftAnchor->GetSides(parent);
        if (sides != nullptr)
        {
            // For a target spanning -100 to 100, relative 0 with offset 10 puts the left edge at
            // -90.
            lt = lerp((*sides)[0].x, (*sides)[2].x, leftAnchor->relative) + static_cast<float>(leftAnchor->absolute);
            rt = lerp((*sides)[0].x, (*sides)[2].x, rightAnchor->relative) + static_cast<float>(rightAnchor->absolute);
            bt = lerp((*sides)[3].y, (*sides)[1].y, bottomAnchor->relative) +
                 static_cast<float>(bottomAnchor->absolute);
            tt = lerp((*sides)[3].y, (*sides)[1].y, topAnchor->relative) + static_cast<float>(topAnchor->absolute);
            mIsInFront = true;
        }
        else
        {
            // A plain transform has no extent, so the relative parts are ignored and all four
            // edges are offsets from one point.
            const Vector3 lp = GetLocalPos(leftAnchor, parent);
            lt = lp.x + static_cast<float>(leftAnchor->absolute);
            bt = lp.y + static_cast<float>(bottomAnchor->absolute);
            rt = lp.x + static_cast<float>(rightAnchor->absolute);
            tt = lp.y + static_cast<float>(topAnchor->absolute);
            // A negative z puts the target behind the view. This counts only with hideIfOffScreen;
            // UpdateFinalAlpha then gives the widget an alpha of 0.
            mIsInFront = !hideIfOffScreen || lp.z >= 0.0f;
        }
    }
    else
    {
        mIsInFront = true;
        const auto horizontal = [&](AnchorPoint* anchor, float free) {
            if (!anchor->target)
                return free;
            // The array may be one that its owner reuses, as a widget does, so the values are read
            // before another anchor asks for sides.
            ScriptArrayOf<Vector3>* sides = anchor->GetSides(parent);
            if (sides != nullptr)
                return lerp((*sides)[0].x, (*sides)[2].x, anchor->relative) + static_cast<float>(anchor->absolute);
            return GetLocalPos(anchor, parent).x + static_cast<float>(anchor->absolute);
        };
        const auto vertical = [&](AnchorPoint* anchor, float free) {
            if (!anchor->target)
                return free;
            ScriptArrayOf<Vector3>* sides = anchor->GetSides(parent);
            if (sides != nullptr)
                return lerp((*sides)[3].y, (*sides)[1].y, anchor->relative) + static_cast<float>(anchor->absolute);
            return GetLocalPos(anchor, parent).y + static_cast<float>(anchor->absolute);
        };
        // The present left edge: at position 0 with pivot offset 0.5 and width 100 it is -50.
        const float freeLeft = pos.x - pvt.x * static_cast<float>(mWidth);
        const float freeBottom = pos.y - pvt.y * static_cast<float>(mHeight);
        lt = horizontal(leftAnchor, freeLeft);
        rt = horizontal(rightAnchor, freeLeft + static_cast<float>(mWidth));
        bt = vertical(bottomAnchor, freeBottom);
        tt = vertical(topAnchor, freeBottom + static_cast<float>(mHeight));
    }

    // The pivot's place between the edges; z is left to the transform. It is fixed before the
    // aspect rule and minimums below, so those resize the widget around its pivot.
    const Vector3 newPos(Mathf::Lerp(lt, rt, pvt.x), Mathf::Lerp(bt, tt, pvt.y), pos.z);
    int32_t w = Mathf::FloorToInt(rt - lt + 0.5f);
    int32_t h = Mathf::FloorToInt(tt - bt + 0.5f);

    if (keepAspectRatio != AspectRatioSource::Free && aspectRatio != 0.0f)
    {
        if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
            w = Mathf::RoundToInt(static_cast<float>(h) * aspectRatio);
        else
            h = Mathf::RoundToInt(static_cast<float>(w) / aspectRatio);
    }
    // Applied after the aspect rule, so a minimum wins over the ratio. It also catches edges that
    // have crossed and given a negative size.
    w = Mathf::Max(w, get_minWidth());
    h = Mathf::Max(h, get_minHeight());

    // The squared distance is compared, so shifts under about 0.03 units are ignored and rounding
    // noise does not mark the widget as changed in each frame.
    if ((pos - newPos).get_sqrMagnitude() > 0.001f)
    {
        t->set_localPosition(newPos);
        if (mIsInFront)
            mChanged = true;
    }
    if (mWidth != w || mHeight != h)
    {
        // The fields are written directly, because set_width and set_height would adjust the
        // anchors of an anchored widget, the very values this size came from.
        mWidth = w;
        mHeight = h;
        if (mIsInFront)
            mChanged = true;
        if (autoResizeBoxCollider)
            ResizeCollider();
    }
}

UISnapshotPoint::UISnapshotPoint()
    : isOrthographic(true), nearClip(-100.0f), farClip(100.0f), fieldOfView(35), orthoSize(30.0f)
{
}

// Sets the tag on start unless it is already there, which avoids a needless write.
void UISnapshotPoint::Start()
{
    static constexpr char16_t kEditorOnly[] = u"EditorOnly";
    const ScriptString* tag = get_tag();
    // A missing tag counts as length -1, so the comparison fails on length and the characters are
    // not read.
    const int32_t length = tag != nullptr ? ScriptRuntime::StringLength(tag) : -1;
    if (length == 10 && std::u16string_view(ScriptRuntime::StringChars(tag), 10) == kEditorOnly)
        return;
    set_tag(ScriptRuntime::StringNewUTF8("EditorOnly"));
}

SCRIPT_DELEGATE_MEMBERS(UIWidgetOnDimensionsChanged);
SCRIPT_DELEGATE_MEMBERS(UIWidgetOnPostFillCallback);
SCRIPT_DELEGATE_MEMBERS(UIWidgetHitCheck);

// The container adds no script-visible members of its own.
SCRIPT_MEMBERS(UIWidgetContainer) {}

SCRIPT_MEMBERS(UISnapshotPoint)
{
    SCRIPT_FIELD(isOrthographic);
    SCRIPT_FIELD(nearClip);
    SCRIPT_FIELD(farClip);
    SCRIPT_FIELD(fieldOfView);
    SCRIPT_FIELD(orthoSize);
    SCRIPT_FIELD(thumbnail);
    SCRIPT_METHOD(Start);
}

SCRIPT_ENUM_MEMBERS(UIWidget::AspectRatioSource)
{
    SCRIPT_ENUM_MEMBER(Free);
    SCRIPT_ENUM_MEMBER(BasedOnWidth);
    SCRIPT_ENUM_MEMBER(BasedOnHeight);
}

// The protected fields marked SerializeField hold the saved state, hidden from the inspector;
// those marked NotSerialized are run-time state that the constructor and the update passes set up.
// LocalRect, UpdateLocalToPanel and RecordPlacement are native helpers and are not registered.
SCRIPT_MEMBERS(UIWidget)
{
    SCRIPT_FIELD(mColor).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mPivot).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mWidth).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mHeight).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mDepth).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(onChange).NotSerialized();
    SCRIPT_FIELD(onPostFill).NotSerialized();
    SCRIPT_FIELD(mOnRender).Protected().NotSerialized();
    SCRIPT_FIELD(autoResizeBoxCollider);
    SCRIPT_FIELD(hideIfOffScreen);
    SCRIPT_FIELD(keepAspectRatio);
    SCRIPT_FIELD(aspectRatio);
    SCRIPT_FIELD(hitCheck).NotSerialized();
    SCRIPT_FIELD(panel).NotSerialized();
    SCRIPT_FIELD(geometry).NotSerialized();
    SCRIPT_FIELD(fillGeometry).NotSerialized();
    SCRIPT_FIELD(mPlayMode).Protected().NotSerialized();
    SCRIPT_FIELD(mDrawRegion).Protected().NotSerialized();
    SCRIPT_FIELD(mLocalToPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mIsVisibleByAlpha).Protected().NotSerialized();
    SCRIPT_FIELD(mIsVisibleByPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mIsInFront).Protected().NotSerialized();
    SCRIPT_FIELD(mLastAlpha).Protected().NotSerialized();
    SCRIPT_FIELD(mMoved).Protected().NotSerialized();
    SCRIPT_FIELD(drawCall).NotSerialized();
    SCRIPT_FIELD(mCorners).Protected().NotSerialized();
    SCRIPT_FIELD(mAlphaFrameID).Protected().NotSerialized();
    SCRIPT_FIELD(mMatrixFrame).Protected().NotSerialized();
    SCRIPT_FIELD(mOldV0).Protected().NotSerialized();
    SCRIPT_FIELD(mOldV1).Protected().NotSerialized();
    SCRIPT_METHOD(get_onRender);
    SCRIPT_METHOD(set_onRender);
    SCRIPT_METHOD(get_drawRegion);
    SCRIPT_METHOD(set_drawRegion);
    SCRIPT_METHOD(get_pivotOffset);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(set_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_height);
    SCRIPT_METHOD(get_color);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(get_alpha).Virtual();
    SCRIPT_METHOD(set_alpha).Virtual();
    SCRIPT_METHOD(get_isVisible);
    SCRIPT_METHOD(get_hasVertices);
    SCRIPT_METHOD(get_rawPivot);
    SCRIPT_METHOD(set_rawPivot);
    SCRIPT_METHOD(get_pivot);
    SCRIPT_METHOD(set_pivot);
    SCRIPT_METHOD(get_depth);
    SCRIPT_METHOD(set_depth);
    SCRIPT_METHOD(get_raycastDepth);
    SCRIPT_METHOD(get_localCorners).Virtual();
    SCRIPT_METHOD(get_localSize).Virtual();
    SCRIPT_METHOD(get_localCenter);
    SCRIPT_METHOD(get_worldCorners).Virtual();
    SCRIPT_METHOD(get_worldCenter);
    SCRIPT_METHOD(get_drawingDimensions).Virtual();
    SCRIPT_METHOD(get_material).Virtual();
    SCRIPT_METHOD(set_material).Virtual();
    SCRIPT_METHOD(get_mainTexture).Virtual();
    SCRIPT_METHOD(set_mainTexture).Virtual();
    SCRIPT_METHOD(get_shader).Virtual();
    SCRIPT_METHOD(set_shader).Virtual();
    SCRIPT_METHOD(get_relativeSize);
    SCRIPT_METHOD(get_hasBoxCollider);
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(get_border).Virtual();
    SCRIPT_METHOD(set_border).Virtual();
    SCRIPT_METHOD(SetDimensions);
    SCRIPT_METHOD(ResizeCollider);
    SCRIPT_METHOD(SetRect).Virtual();
    SCRIPT_METHOD(GetSides).Virtual();
    // The two overloads share a name, so a cast must pick each member function; a bare reference
    // to CalculateBounds would be ambiguous.
    builder.Method<static_cast<Bounds (UIWidget::*)()>(&UIWidget::CalculateBounds)>("CalculateBounds");
    builder.Method<static_cast<Bounds (UIWidget::*)(Transform*)>(&UIWidget::CalculateBounds)>("CalculateBounds");
    SCRIPT_METHOD(CalculateFinalAlpha).Virtual();
    SCRIPT_METHOD(UpdateFinalAlpha);
    SCRIPT_METHOD(CalculateCumulativeAlpha);
    SCRIPT_METHOD(Invalidate).Virtual();
    SCRIPT_METHOD(UpdateVisibility);
    SCRIPT_METHOD(MarkAsChanged).Virtual();
    SCRIPT_METHOD(SetDirty);
    SCRIPT_METHOD(UpdateTransform);
    SCRIPT_METHOD(UpdateGeometry);
    SCRIPT_METHOD(MakeVaderPerfect).Virtual();
    SCRIPT_METHOD(WriteToBuffers);
    SCRIPT_METHOD(OnFill).Virtual();
    SCRIPT_METHOD(PanelCompareFunc);
    SCRIPT_METHOD(FullCompareFunc);
    SCRIPT_METHOD(CreatePanel);
    SCRIPT_METHOD(RemoveFromPanel);
    SCRIPT_METHOD(CheckLayer);
    SCRIPT_METHOD(ParentHasChanged).Virtual();
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnStart).Virtual();
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(UpgradeFrom265).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Awake).Virtual();
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(OnAnchor).Virtual();
}
