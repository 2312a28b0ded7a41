/*
 * Scrolls content by moving the view's own transform and shifting the panel's clip offset by the
 * opposite amount, so the window stays in place while the widgets pass beneath it. Press and Drag
 * turn a touch into movement and momentum, Scroll collects wheel input, and LateUpdate spends both
 * frame by frame until the view rests. UpdateScrollbars writes the position to the bars and
 * OnScrollBar reads it back, with mIgnoreCallbacks keeping one from setting off the other. The
 * content bounds are cached until mCalculatedBounds is cleared, and mShouldMove gates both
 * dragging and momentum.
 */
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Scrolling/SpringPanel.h"
#include "Kits/InterfaceToolkit/Scrolling/UICenterOnChild.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Values/Quaternion.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using Clipping = UIDrawCall::Clipping;

namespace
{
// The OnScrollBar handler of the scroll view as a callback of a bar's change list.
EventDelegate::Callback* ScrollBarCallback(UIScrollView* view)
{
    // The handler is looked up by name at run time, so OnScrollBar must stay registered under
    // exactly that name in the member table below; otherwise the result is null.
    ScriptClass* klass = ScriptClassOf<UIScrollView>();
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(method), "OnScrollBar") == 0)
            return ScriptDelegateCreate<EventDelegate::Callback>(view, method);
    }
    return nullptr;
}

// Sign with zero counting as positive.
float Sign(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}
}

// A mDragID of -10 means that no touch owns a drag. The initial scale of (1, 0, 0) is the older
// form of horizontal movement, which Awake converts and clears.
UIScrollView::UIScrollView()
    : movement(Movement::Horizontal), dragEffect(DragEffect::MomentumAndSpring), restrictWithinPanel(true),
      disableDragIfFits(false), smoothDragStart(true), iOSDragEmulation(true), scrollWheelFactor(0.25f),
      momentumAmount(35.0f), showScrollBars(ShowCondition::OnlyIfNeeded), customMovement(1.0f, 0.0f),
      contentPivot(UIWidgetPivot::TopLeft), onDragStarted(nullptr), onDragFinished(nullptr), onMomentumMove(nullptr),
      onStoppedMoving(nullptr), scale(1.0f, 0.0f, 0.0f), relativePositionOnReset(0.0f, 0.0f), mLastPos(0.0f, 0.0f, 0.0f),
      mPressed(false), mMomentum(0.0f, 0.0f, 0.0f), mScroll(0.0f), mCalculatedBounds(false), mShouldMove(false),
      mIgnoreCallbacks(false), mDragID(-10), mDragStartOffset(0.0f, 0.0f), mDragStarted(false)
{
}

// Fills both references on demand, so public methods also work before Awake has run. Methods that
// dereference mPanel or mTrans check this first.
bool UIScrollView::HasPanel()
{
    if (!mTrans)
        mTrans = get_transform();
    if (!mPanel)
        mPanel = GetComponent<UIPanel>();
    return static_cast<bool>(mPanel);
}

void UIScrollView::Notify(OnDragNotification* notification)
{
    if (notification != nullptr)
        notification->Invoke();
}

// The bounds are measured relative to the view's own transform, so scrolling does not make them
// stale. Only a change in the content does, and then mCalculatedBounds has to be cleared.
UIScrollView::Bounds UIScrollView::get_bounds()
{
    if (!mCalculatedBounds)
    {
        mCalculatedBounds = true;
        RevazErevav::Transform* t = mTrans ? mTrans.Get() : get_transform();
        mBounds = RIRIMath::CalculateRelativeWidgetBounds(t, t);
    }
    return mBounds;
}

bool UIScrollView::get_canMoveHorizontally() const
{
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::get_canMoveVertically() const
{
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

// Tells whether the content is wider than the panel once the soft edges are counted. Content of
// 390 with a softness of 10 needs 410, which exceeds a panel of 400. The difference is rounded
// first, so an excess of 0.4 still counts as fitting. This decides bar visibility, while
// get_shouldMove decides whether the view can be dragged.
bool UIScrollView::get_shouldMoveHorizontally()
{
    if (!HasPanel())
        return false;
    float size = get_bounds().get_size().x;
    if (mPanel->get_clipping() == Clipping::SoftClip)
        size += mPanel->get_clipSoftness().x * 2.0f;
    return Mathf::RoundToInt(size - mPanel->get_width()) > 0;
}

bool UIScrollView::get_shouldMoveVertically()
{
    if (!HasPanel())
        return false;
    float size = get_bounds().get_size().y;
    if (mPanel->get_clipping() == Clipping::SoftClip)
        size += mPanel->get_clipSoftness().y * 2.0f;
    return Mathf::RoundToInt(size - mPanel->get_height()) > 0;
}

bool UIScrollView::get_shouldMove()
{
    // Without disableDragIfFits even content that fits can be dragged.
    if (!disableDragIfFits)
        return true;
    if (!HasPanel())
        return false;
    const RevazErevav::Vector4 clip = mPanel->get_finalClipRegion();
    const Bounds b = get_bounds();
    const float hx = clip.z == 0.0f ? static_cast<float>(RevazErevav::Screen::get_width()) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? static_cast<float>(RevazErevav::Screen::get_height()) : clip.w * 0.5f;
    // Compares edges rather than sizes: with a window from -200 to 200, content from -100 to 250
    // is movable because 250 lies outside, although its width of 350 would fit.
    if (get_canMoveHorizontally() && (b.get_min().x < clip.x - hx || b.get_max().x > clip.x + hx))
        return true;
    if (get_canMoveVertically() && (b.get_min().y < clip.y - hy || b.get_max().y > clip.y + hy))
        return true;
    return false;
}

void UIScrollView::set_currentMomentum(Vector3 value)
{
    mMomentum = value;
    // LateUpdate returns early while this is false, so the new momentum would otherwise never be
    // spent.
    mShouldMove = true;
}

void UIScrollView::Awake()
{
    mTrans = get_transform();
    mPanel = GetComponent<UIPanel>();
    if (!mPanel)
    {
        RevazErevav::Debug::LogError(
            ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(get_gameObject())) +
                                          " needs a UIPanel on its object to scroll")
                                             .c_str()),
            this);
        return;
    }
    // Press, Drag and LateUpdate skip their edge checks while clipping is None, so the panel gets
    // a mode that has a region to constrain to.
    if (mPanel->get_clipping() == Clipping::None)
        mPanel->set_clipping(Clipping::ConstrainButDontClip);
    // Converts the older per-axis factors to a movement mode, for example (0, 1) to Vertical and
    // (1, 0.5) to Custom with the same factors. Zeroing scale afterwards keeps the conversion from
    // running again on stored data.
    if (movement != Movement::Custom && scale.get_sqrMagnitude() > 0.001f)
    {
        if (scale.x == 1.0f && scale.y == 0.0f)
            movement = Movement::Horizontal;
        else if (scale.x == 0.0f && scale.y == 1.0f)
            movement = Movement::Vertical;
        else if (scale.x == 1.0f && scale.y == 1.0f)
            movement = Movement::Unrestricted;
        else
        {
            movement = Movement::Custom;
            customMovement = Vector2(scale.x, scale.y);
        }
        scale = Vector3(0.0f, 0.0f, 0.0f);
    }
    // The older position counts y from the top and pivot offsets count it from the bottom, hence
    // the flip: (0.5, 0) becomes (0.5, 1), the middle of the top edge. A pivot other than TopLeft
    // was chosen explicitly and is kept.
    if (contentPivot == UIWidgetPivot::TopLeft && relativePositionOnReset != Vector2(0.0f, 0.0f))
    {
        contentPivot = RIRIMath::GetPivot(Vector2(relativePositionOnReset.x, 1.0f - relativePositionOnReset.y));
        relativePositionOnReset = Vector2(0.0f, 0.0f);
    }
}

void UIScrollView::OnEnable()
{
    // The static list is created by the first view to be enabled, so other code can find it null
    // before that.
    if (list == nullptr)
        list = ScriptNew<BetterList<UIScrollView*>>();
    list->Add(this);
    if (!RevazErevav::Application::get_isPlaying() || !mPanel)
        return;
    if (horizontalScrollBar)
    {
        EventDelegate::Add(horizontalScrollBar->onChange, ScrollBarCallback(this));
        // Sets the starting alpha at once so that a needed bar does not fade in. With
        // WhenDragging, LateUpdate then fades it out if nothing moves.
        horizontalScrollBar->set_alpha(showScrollBars == ShowCondition::Always || get_shouldMoveHorizontally() ? 1.0f : 0.0f);
    }
    if (verticalScrollBar)
    {
        EventDelegate::Add(verticalScrollBar->onChange, ScrollBarCallback(this));
        verticalScrollBar->set_alpha(showScrollBars == ShowCondition::Always || get_shouldMoveVertically() ? 1.0f : 0.0f);
    }
}

void UIScrollView::OnDisable()
{
    if (list != nullptr)
        list->Remove(this);
}

bool UIScrollView::RestrictWithinBounds(bool instant)
{
    return RestrictWithinBounds(instant, true, true);
}

// Returns true when the content was out of place and a correction was made or started. The
// horizontal and vertical flags drop the correction on an axis that must not move.
bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical)
{
    if (!HasPanel())
        return false;
    const Bounds b = get_bounds();
    Vector3 constraint = mPanel->CalculateConstrainOffset(Vector2(b.get_min().x, b.get_min().y),
                                                          Vector2(b.get_max().x, b.get_max().y));
    if (!horizontal)
        constraint.x = 0.0f;
    if (!vertical)
        constraint.y = 0.0f;
    // Corrections up to about 0.32 units (0.1 squared) are ignored, so rounding leftovers do not
    // start a new correction each frame.
    if (constraint.get_sqrMagnitude() <= 0.1f)
        return false;
    // The immediate path clears momentum only on corrected axes, so a view that hits its right
    // edge can keep gliding vertically.
    if (instant || dragEffect != DragEffect::MomentumAndSpring)
    {
        MoveRelative(constraint);
        if (std::fabs(constraint.x) > 0.01f)
            mMomentum.x = 0.0f;
        if (std::fabs(constraint.y) > 0.01f)
            mMomentum.y = 0.0f;
        if (std::fabs(constraint.z) > 0.01f)
            mMomentum.z = 0.0f;
        mScroll = 0.0f;
        return true;
    }
    // The spring gets the corrected position, rounded to whole units so that the content comes to
    // rest on them. Momentum is not cleared on this path.
    Vector3 pos = mTrans->get_localPosition() + constraint;
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    SpringPanel::Begin(mPanel->get_gameObject(), pos, 13.0f)->strength = 8.0f;
    return true;
}

// A running spring would pull the content back towards its old target and fight the new input.
void UIScrollView::DisableSpring()
{
    SpringPanel* sp = GetComponent<SpringPanel>();
    if (Object::op_Implicit(sp))
        sp->set_enabled(false);
}

void UIScrollView::UpdateScrollbars()
{
    UpdateScrollbars(true);
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds)
{
    if (!mPanel)
        return;
    // With no bars there is nothing to write, but the request to measure the content again must
    // still be honoured for the next get_bounds.
    if (!horizontalScrollBar && !verticalScrollBar)
    {
        if (recalculateBounds)
            mCalculatedBounds = false;
        return;
    }
    if (recalculateBounds)
    {
        mCalculatedBounds = false;
        // A change in the content can decide whether the view may move at all, so the gate is
        // refreshed together with the bounds.
        mShouldMove = get_shouldMove();
    }
    const Bounds b = get_bounds();
    const Vector2 bmin(b.get_min().x, b.get_min().y), bmax(b.get_max().x, b.get_max().y);
    const RevazErevav::Vector4 clip = mPanel->get_finalClipRegion();
    const bool soft = mPanel->get_clipping() == Clipping::SoftClip;
    if (horizontalScrollBar && bmax.x > bmin.x)
    {
        int32_t width = Mathf::RoundToInt(clip.z);
        // An odd width is reduced by one so that half of it is a whole number: 401 becomes 400 and
        // half becomes 200.
        if ((width & 1) != 0)
            width -= 1;
        float half = Mathf::Round(static_cast<float>(width) * 0.5f);
        if (soft)
            half -= mPanel->get_clipSoftness().x;
        const float contentSize = bmax.x - bmin.x;
        // Passes how much content is hidden on the left and on the right. With content from 0 to
        // 1000 and a window of 400 centred at 300, these are 100 and 500. Negative amounts mean
        // empty space on that side.
        UpdateScrollbars(horizontalScrollBar.Get(), clip.x - half - bmin.x, bmax.x - (clip.x + half), contentSize,
                         half * 2.0f, false);
    }
    if (verticalScrollBar && bmax.y > bmin.y)
    {
        int32_t height = Mathf::RoundToInt(clip.w);
        if ((height & 1) != 0)
            height -= 1;
        float half = Mathf::Round(static_cast<float>(height) * 0.5f);
        if (soft)
            half -= mPanel->get_clipSoftness().y;
        const float contentSize = bmax.y - bmin.y;
        // For the vertical bar the first amount is what is hidden below, so the value is inverted
        // to make 0 the top.
        UpdateScrollbars(verticalScrollBar.Get(), clip.y - half - bmin.y, bmax.y - (clip.y + half), contentSize,
                         half * 2.0f, true);
    }
}

// Turns the hidden amounts into a bar value and size. The content size must be above zero, which
// the callers check by comparing the bounds first.
void UIScrollView::UpdateScrollbars(UIProgressBar* slider, float contentMin, float contentMax, float contentSize,
                                    float viewSize, bool inverted)
{
    if (slider == nullptr)
        return;
    // Setting the value can fire the bar's change event, and OnScrollBar would then move the
    // content in answer to its own position. The flag is off when this returns, whatever it was
    // before, so a caller relying on it must finish its guarded work first.
    mIgnoreCallbacks = true;
    float contentPadding;
    if (viewSize < contentSize)
    {
        // Amounts of 100 and 500 in a size of 1000 become 0.1 and 0.5. The value is 0.1 / 0.6,
        // about 0.17, and the bar size is 1 - 0.6 = 0.4, the visible share of the content.
        contentMin = Mathf::Clamp01(contentMin / contentSize);
        contentMax = Mathf::Clamp01(contentMax / contentSize);
        contentPadding = contentMin + contentMax;
        slider->set_value(inverted ? (contentPadding > 0.001f ? 1.0f - contentMin / contentPadding : 0.0f)
                                   : (contentPadding > 0.001f ? contentMin / contentPadding : 1.0f));
    }
    else
    {
        // The content fits, so the amounts are negative and their negation is the free space
        // beside it. Content of 200 at the left edge of a view of 400 gives 0 and 1, hence the
        // value 0.
        contentMin = Mathf::Clamp01(-contentMin / contentSize);
        contentMax = Mathf::Clamp01(-contentMax / contentSize);
        contentPadding = contentMin + contentMax;
        slider->set_value(inverted ? (contentPadding > 0.001f ? 1.0f - contentMin / contentPadding : 0.0f)
                                   : (contentPadding > 0.001f ? contentMin / contentPadding : 1.0f));
        // Stored scenes rely on the shares being divided by the content size a second time.
        if (contentSize > 0.0f)
        {
            // Only the bar size is affected, since the value has been set already. A share of 1
            // with a content size of 200 becomes 0.005, which leaves a bar size of 0.995.
            contentMin = Mathf::Clamp01(contentMin / contentSize);
            contentMax = Mathf::Clamp01(contentMax / contentSize);
            contentPadding = contentMin + contentMax;
        }
    }
    // A plain progress bar or slider has a value but no bar size.
    UIScrollBar* sb = ScriptViewAs<UIScrollBar>(slider);
    if (sb != nullptr)
        sb->set_barSize(1.0f - contentPadding);
    mIgnoreCallbacks = false;
}

// Places the window at a fraction of the scroll range, where x runs from 0 at the left to 1 at the
// right and y from 0 at the top to 1 at the bottom. With updateScrollbars false the content is
// moved along with the clip offset; with true only the clip offset is set and the bars are
// refreshed.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars)
{
    if (!HasPanel())
        return;
    DisableSpring();
    const Bounds b = get_bounds();
    // Content without extent on either axis offers no range to place the window in.
    if (b.get_min().x == b.get_max().x || b.get_min().y == b.get_max().y)
        return;
    const RevazErevav::Vector4 clip = mPanel->get_finalClipRegion();
    const float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
    // These are the limits for the window's centre. Content from 0 to 1000 with a window of 400
    // gives 200 to 800, so x = 0.5 centres the window at 500. Soft edges widen the range so that
    // the outermost content can clear the faded border.
    float left = b.get_min().x + hx, right = b.get_max().x - hx;
    float bottom = b.get_min().y + hy, top = b.get_max().y - hy;
    if (mPanel->get_clipping() == Clipping::SoftClip)
    {
        const Vector2 s = mPanel->get_clipSoftness();
        left -= s.x;
        right += s.x;
        bottom -= s.y;
        top += s.y;
    }
    const float ox = Mathf::Lerp(left, right, x);
    const float oy = Mathf::Lerp(top, bottom, y);
    if (!updateScrollbars)
    {
        Vector3 pos = mTrans->get_localPosition();
        // If the window centre goes from 200 to 500, the content moves by -300 while the clip
        // offset grows by 300, so the window does not move on screen.
        if (get_canMoveHorizontally())
            pos.x += clip.x - ox;
        if (get_canMoveVertically())
            pos.y += clip.y - oy;
        mTrans->set_localPosition(pos);
    }
    // An axis that cannot move keeps its present centre.
    const float cx = get_canMoveHorizontally() ? ox : clip.x;
    const float cy = get_canMoveVertically() ? oy : clip.y;
    const RevazErevav::Vector4 base = mPanel->get_baseClipRegion();
    mPanel->set_clipOffset(Vector2(cx - base.x, cy - base.y));
    // The bounds are measured again only when no touch is dragging.
    if (updateScrollbars)
        UpdateScrollbars(mDragID == -10);
}

void UIScrollView::ResetPosition()
{
    if (!RIRITools::GetActive(this) || !HasPanel())
        return;
    mCalculatedBounds = false;
    const Vector2 pv = RIRIMath::GetPivotOffset(contentPivot);
    // Pivot offsets count y from the bottom but drag amounts count it from the top. The first call
    // moves content and window, the second refreshes the bars.
    SetDragAmount(pv.x, 1.0f - pv.y, false);
    SetDragAmount(pv.x, 1.0f - pv.y, true);
}

// Puts the content where the bars say, after measuring it anew. An axis without a bar falls back
// to the content pivot, whereas OnScrollBar uses 0.
void UIScrollView::UpdatePosition()
{
    if (mIgnoreCallbacks || (!horizontalScrollBar && !verticalScrollBar) || !HasPanel())
        return;
    mIgnoreCallbacks = true;
    mCalculatedBounds = false;
    const Vector2 pv = RIRIMath::GetPivotOffset(contentPivot);
    const float x = horizontalScrollBar ? horizontalScrollBar->get_value() : pv.x;
    const float y = verticalScrollBar ? verticalScrollBar->get_value() : 1.0f - pv.y;
    SetDragAmount(x, y, false);
    // Comes last because writing the bars clears mIgnoreCallbacks.
    UpdateScrollbars(true);
    mIgnoreCallbacks = false;
}

// Runs when a bar's value changes. Changes made by the view itself arrive with mIgnoreCallbacks
// set and are dropped.
void UIScrollView::OnScrollBar()
{
    if (mIgnoreCallbacks)
        return;
    mIgnoreCallbacks = true;
    const float x = horizontalScrollBar ? horizontalScrollBar->get_value() : 0.0f;
    const float y = verticalScrollBar ? verticalScrollBar->get_value() : 0.0f;
    SetDragAmount(x, y, false);
    mIgnoreCallbacks = false;
}

// Each movement by a local offset goes through here, which keeps transform and clip offset in
// step: a relative x of 10 turns a clip offset of 50 into 40. Changing just one of them would
// slide the window across the screen.
void UIScrollView::MoveRelative(Vector3 relative)
{
    if (!HasPanel())
        return;
    mTrans->set_localPosition(mTrans->get_localPosition() + relative);
    const Vector2 co = mPanel->get_clipOffset();
    mPanel->set_clipOffset(Vector2(co.x - relative.x, co.y - relative.y));
    // Passing false keeps the cached bounds, which are relative to the moved transform and so
    // still hold.
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute)
{
    RevazErevav::Transform* t = mTrans.operator->();
    const Vector3 a = t->InverseTransformPoint(absolute);
    const Vector3 b = t->InverseTransformPoint(Vector3(0.0f, 0.0f, 0.0f));
    MoveRelative(a - b);
}

void UIScrollView::Press(bool pressed)
{
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        return;
    if (smoothDragStart && pressed)
    {
        mDragStarted = false;
        mDragStartOffset = Vector2(0.0f, 0.0f);
    }
    if (!RIRITools::GetActive(this) || !HasPanel())
        return;
    // Only the touch that owns the drag gives it up when released.
    if (!pressed && mDragID == UICamera::currentTouchID)
        mDragID = -10;
    // The content may have changed since the last event, so the bounds and the gate are worked out
    // again on press and on release.
    mCalculatedBounds = false;
    mShouldMove = get_shouldMove();
    if (!mShouldMove)
        return;
    mPressed = pressed;
    if (pressed)
    {
        // Touching a gliding view stops it: momentum, pending wheel input and any spring all end
        // here.
        mMomentum = Vector3(0.0f, 0.0f, 0.0f);
        mScroll = 0.0f;
        DisableSpring();
        mLastPos = UICamera::lastWorldPosition;
        // The drag plane passes through the pressed point and faces along the view's local z axis.
        // Drag intersects its rays with this plane, so the content follows the touch even when the
        // view is rotated.
        mPlane = RevazErevav::Plane(mTrans->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), mLastPos);
        // Momentum can leave fractions behind, so the clip offset and the position are both
        // rounded to start the drag on whole units.
        const Vector2 co = mPanel->get_clipOffset();
        mPanel->set_clipOffset(Vector2(Mathf::Round(co.x), Mathf::Round(co.y)));
        Vector3 v = mTrans->get_localPosition();
        v.x = Mathf::Round(v.x);
        v.y = Mathf::Round(v.y);
        mTrans->set_localPosition(v);
        // Without a smooth start the drag begins with the press itself; otherwise the first Drag
        // call begins it.
        if (!smoothDragStart)
        {
            mDragStarted = true;
            mDragStartOffset = Vector2(0.0f, 0.0f);
            Notify(onDragStarted);
        }
        return;
    }
    // On release, content past its edge jumps back when dragEffect is None or Momentum and springs
    // back with MomentumAndSpring.
    if (restrictWithinPanel && mPanel->get_clipping() != Clipping::None)
        RestrictWithinBounds(dragEffect == DragEffect::None, get_canMoveHorizontally(), get_canMoveVertically());
    if (mDragStarted)
        Notify(onDragFinished);
    if (!mShouldMove)
        Notify(onStoppedMoving);
}

void UIScrollView::Drag()
{
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        return;
    if (!RIRITools::GetActive(this) || !mShouldMove || !HasPanel())
        return;
    if (mDragID == -10)
        mDragID = UICamera::currentTouchID;
    UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    if (touch == nullptr)
        return;
    touch->clickNotification = UICamera::MouseOrTouch::ClickNotification::BasedOnDelta;
    // The distance covered before the drag was recognised is remembered and subtracted below, so
    // the content does not jump. After a press at 100 and a first drag at 120, later positions are
    // reduced by 20.
    if (smoothDragStart && !mDragStarted)
    {
        mDragStarted = true;
        mDragStartOffset = touch->totalDelta;
        Notify(onDragStarted);
    }
    RevazErevav::Camera* cam = UICamera::currentCamera ? UICamera::currentCamera.Get() : nullptr;
    if (cam == nullptr)
        return;
    const Vector2 pos = smoothDragStart ? touch->pos - mDragStartOffset : touch->pos;
    const RevazErevav::Ray ray = cam->ScreenPointToRay(Vector3(pos.x, pos.y, 0.0f));
    float dist = 0.0f;
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 currentPos = ray.GetPoint(dist);
    Vector3 offset = currentPos - mLastPos;
    mLastPos = currentPos;
    // The offset goes to local space so that locked axes can be zeroed in the view's own
    // directions, then back to world space because MoveAbsolute expects that.
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f)
    {
        offset = mTrans->InverseTransformDirection(offset);
        switch (movement)
        {
        case Movement::Horizontal: offset.y = 0.0f; offset.z = 0.0f; break;
        case Movement::Vertical: offset.x = 0.0f; offset.z = 0.0f; break;
        case Movement::Unrestricted: offset.z = 0.0f; break;
        case Movement::Custom: offset = Vector3(offset.x * customMovement.x, offset.y * customMovement.y, 0.0f); break;
        }
        offset = mTrans->TransformDirection(offset);
    }
    // The Lerp adds 67% of the new impulse to the existing momentum. With the default
    // momentumAmount of 35, each drag step adds 0.35 * 0.67, about 0.23 of its offset.
    if (dragEffect == DragEffect::None)
        mMomentum = Vector3(0.0f, 0.0f, 0.0f);
    else
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    // Once the content is more than one unit past its edge, it follows the touch at half speed and
    // loses half its momentum at each step, which feels like stretching.
    if (iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring)
    {
        const Bounds b = get_bounds();
        const Vector3 constraint = mPanel->CalculateConstrainOffset(Vector2(b.get_min().x, b.get_min().y),
                                                                    Vector2(b.get_max().x, b.get_max().y));
        if (constraint.get_magnitude() > 1.0f)
        {
            MoveAbsolute(offset * 0.5f);
            mMomentum = mMomentum * 0.5f;
        }
        else
            MoveAbsolute(offset);
    }
    else
        MoveAbsolute(offset);
    // Without springs the content is put back at once, so it does not leave its limits even while
    // dragged.
    if (restrictWithinPanel && mPanel->get_clipping() != Clipping::None && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true, get_canMoveHorizontally(), get_canMoveVertically());
}

void UIScrollView::Scroll(float delta)
{
    if (!RIRITools::GetActive(this) || scrollWheelFactor == 0.0f || !HasPanel())
        return;
    // A NaN or infinite amount would turn into momentum that moves the content and its clip
    // offset to NaN for good.
    if (!std::isfinite(delta))
    {
        RevazErevav::Debug::LogError(
            ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(get_gameObject())) +
                                          " ignores a scroll amount that is not a finite number")
                                             .c_str()),
            this);
        return;
    }
    DisableSpring();
    // Wakes LateUpdate if the view was at rest. An already moving view is not tested again.
    mShouldMove = mShouldMove || get_shouldMove();
    // Turning the wheel the other way discards what is left of the old direction. With 0.5
    // pending, a delta of -1 at the default factor leaves -0.25 rather than 0.25.
    if (Sign(mScroll) != Sign(delta))
        mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

// Fades in at 6 per second, about 0.17 s in full, and out at 3 per second, about 0.33 s. The alpha
// is written only when it changes.
void UIScrollView::FadeBar(UIProgressBar* bar, bool shown, float dt)
{
    const float alpha = bar->get_alpha();
    const float a = Mathf::Clamp01(alpha + (shown ? dt * 6.0f : -dt * 3.0f));
    if (alpha != a)
        bar->set_alpha(a);
}

void UIScrollView::LateUpdate()
{
    if (!RevazErevav::Application::get_isPlaying() || !mPanel)
        return;
    const float dt = RealTime::get_deltaTime();
    if (showScrollBars != ShowCondition::Always && (verticalScrollBar || horizontalScrollBar))
    {
        bool showV = false, showH = false;
        // OnlyIfNeeded tests the content size every frame. WhenDragging does so only during a drag
        // or while momentum remains, and otherwise both bars fade out.
        if (showScrollBars != ShowCondition::WhenDragging || mDragID != -10 || mMomentum.get_magnitude() > 0.01f)
        {
            showV = get_shouldMoveVertically();
            showH = get_shouldMoveHorizontally();
        }
        if (verticalScrollBar)
            FadeBar(verticalScrollBar.Get(), showV, dt);
        if (horizontalScrollBar)
            FadeBar(horizontalScrollBar.Get(), showH, dt);
    }
    if (!mShouldMove)
        return;
    // Drag moves the content while the touch is held, so the offset returned here is dropped. The
    // momentum still decays, so holding still before letting go does not fling the content.
    if (mPressed)
    {
        mScroll = 0.0f;
        RIRIMath::SpringDampen(mMomentum, 9.0f, dt);
        return;
    }
    if (mMomentum.get_magnitude() > 0.0001f || mScroll != 0.0f)
    {
        // Wheel input feeds momentum instead of moving the content directly. A pending 0.25
        // contributes 0.0125 in the first frame, and SpringLerp then eases mScroll towards 0, so
        // one notch spreads over several frames.
        const float s = mScroll * 0.05f;
        Vector3 wheel(0.0f, 0.0f, 0.0f);
        switch (movement)
        {
        case Movement::Horizontal: wheel = Vector3(s, 0.0f, 0.0f); break;
        case Movement::Vertical: wheel = Vector3(0.0f, s, 0.0f); break;
        case Movement::Unrestricted: wheel = Vector3(s, s, 0.0f); break;
        case Movement::Custom: wheel = Vector3(s * customMovement.x, s * customMovement.y, 0.0f); break;
        }
        mMomentum = mMomentum - mTrans->TransformDirection(wheel);
        mScroll = RIRIMath::SpringLerp(mScroll, 0.0f, 20.0f, dt);
        const Vector3 offset = RIRIMath::SpringDampen(mMomentum, 9.0f, dt);
        MoveAbsolute(offset);
        if (restrictWithinPanel && mPanel->get_clipping() != Clipping::None)
        {
            // An active centerOnChild decides where the view stops, so it replaces the edge check.
            // With a page threshold the momentum is simply cut, otherwise the view is centred
            // again on each moving frame.
            if (centerOnChild && RIRITools::GetActive(centerOnChild.Get()))
            {
                if (centerOnChild->nextPageThreshold != 0.0f)
                {
                    mMomentum = Vector3(0.0f, 0.0f, 0.0f);
                    mScroll = 0.0f;
                }
                else
                    centerOnChild->Recenter();
            }
            else
                RestrictWithinBounds(false, get_canMoveHorizontally(), get_canMoveVertically());
        }
        Notify(onMomentumMove);
        return;
    }
    // Clears leftovers too small to matter, so that they do not add to the next movement.
    mScroll = 0.0f;
    mMomentum = Vector3(0.0f, 0.0f, 0.0f);
    // A spring may still be carrying the content, so the stop is announced only after it has
    // switched off.
    SpringPanel* sp = GetComponent<SpringPanel>();
    if (Object::op_Implicit(sp) && sp->get_enabled())
        return;
    // Closes the gate before notifying, so LateUpdate does not report the same stop again on the
    // next frame.
    mShouldMove = false;
    Notify(onStoppedMoving);
}

SCRIPT_ENUM_MEMBERS(UIScrollView::Movement)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Unrestricted);
    SCRIPT_ENUM_MEMBER(Custom);
}

SCRIPT_ENUM_MEMBERS(UIScrollView::DragEffect)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Momentum);
    SCRIPT_ENUM_MEMBER(MomentumAndSpring);
}

SCRIPT_ENUM_MEMBERS(UIScrollView::ShowCondition)
{
    SCRIPT_ENUM_MEMBER(Always);
    SCRIPT_ENUM_MEMBER(OnlyIfNeeded);
    SCRIPT_ENUM_MEMBER(WhenDragging);
}

SCRIPT_DELEGATE_MEMBERS(UIScrollViewOnDragNotification);

SCRIPT_MEMBERS(UIScrollView)
{
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_FIELD(movement);
    SCRIPT_FIELD(dragEffect);
    SCRIPT_FIELD(restrictWithinPanel);
    SCRIPT_FIELD(disableDragIfFits);
    SCRIPT_FIELD(smoothDragStart);
    SCRIPT_FIELD(iOSDragEmulation);
    SCRIPT_FIELD(scrollWheelFactor);
    SCRIPT_FIELD(momentumAmount);
    SCRIPT_FIELD(horizontalScrollBar);
    SCRIPT_FIELD(verticalScrollBar);
    SCRIPT_FIELD(showScrollBars);
    SCRIPT_FIELD(customMovement);
    SCRIPT_FIELD(contentPivot);
    // The callbacks are not serialized, so they have to be assigned from code at run time.
    SCRIPT_FIELD(onDragStarted).NotSerialized();
    SCRIPT_FIELD(onDragFinished).NotSerialized();
    SCRIPT_FIELD(onMomentumMove).NotSerialized();
    SCRIPT_FIELD(onStoppedMoving).NotSerialized();
    // The two older settings stay serialized but hidden, so that Awake can convert values from
    // stored scenes.
    SCRIPT_FIELD(scale).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(relativePositionOnReset).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_FIELD(mPanel).Protected().NotSerialized();
    SCRIPT_FIELD(mPlane).Protected().NotSerialized();
    SCRIPT_FIELD(mLastPos).Protected().NotSerialized();
    SCRIPT_FIELD(mPressed).Protected().NotSerialized();
    SCRIPT_FIELD(mMomentum).Protected().NotSerialized();
    SCRIPT_FIELD(mScroll).Protected().NotSerialized();
    SCRIPT_FIELD(mBounds).Protected().NotSerialized();
    SCRIPT_FIELD(mCalculatedBounds).Protected().NotSerialized();
    SCRIPT_FIELD(mShouldMove).Protected().NotSerialized();
    SCRIPT_FIELD(mIgnoreCallbacks).Protected().NotSerialized();
    SCRIPT_FIELD(mDragID).Protected().NotSerialized();
    SCRIPT_FIELD(mDragStartOffset).Protected().NotSerialized();
    SCRIPT_FIELD(mDragStarted).Protected().NotSerialized();
    SCRIPT_FIELD(centerOnChild).Attribute<RevazErevav::HideInInspector>();
    SCRIPT_METHOD(get_panel);
    SCRIPT_METHOD(get_isDragging);
    SCRIPT_METHOD(get_bounds).Virtual();
    SCRIPT_METHOD(get_canMoveHorizontally);
    SCRIPT_METHOD(get_canMoveVertically);
    SCRIPT_METHOD(get_shouldMoveHorizontally).Virtual();
    SCRIPT_METHOD(get_shouldMoveVertically).Virtual();
    SCRIPT_METHOD(get_shouldMove).Virtual();
    SCRIPT_METHOD(get_currentMomentum);
    SCRIPT_METHOD(set_currentMomentum);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    // The overloads share one name, so each cast selects the function that an entry registers.
    builder.Method<static_cast<bool (UIScrollView::*)(bool)>(&UIScrollView::RestrictWithinBounds)>("RestrictWithinBounds");
    builder.Method<static_cast<bool (UIScrollView::*)(bool, bool, bool)>(&UIScrollView::RestrictWithinBounds)>(
        "RestrictWithinBounds");
    SCRIPT_METHOD(DisableSpring);
    builder.Method<static_cast<void (UIScrollView::*)()>(&UIScrollView::UpdateScrollbars)>("UpdateScrollbars");
    builder.Method<static_cast<void (UIScrollView::*)(bool)>(&UIScrollView::UpdateScrollbars)>("UpdateScrollbars").Virtual();
    builder.Method<static_cast<void (UIScrollView::*)(UIProgressBar*, float, float, float, float, bool)>(
        &UIScrollView::UpdateScrollbars)>("UpdateScrollbars");
    SCRIPT_METHOD(SetDragAmount).Virtual();
    SCRIPT_METHOD(InvalidateBounds);
    SCRIPT_METHOD(ResetPosition);
    SCRIPT_METHOD(UpdatePosition);
    // ScrollBarCallback searches for this entry by its name, so renaming or removing it cuts the
    // bars off from the view.
    SCRIPT_METHOD(OnScrollBar);
    SCRIPT_METHOD(MoveRelative).Virtual();
    SCRIPT_METHOD(MoveAbsolute);
    SCRIPT_METHOD(Press);
    SCRIPT_METHOD(Drag);
    SCRIPT_METHOD(Scroll);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(HasPanel).Private();
    SCRIPT_METHOD(Notify).Private();
    SCRIPT_METHOD(FadeBar).Private();
}
