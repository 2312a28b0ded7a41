/*
 * Turns pointer drags and wheel input into movement of a transform, resizing of a widget or
 * movement of a camera. Transform and widget drags intersect the pointer ray with a plane fixed
 * when the gesture begins and work from the distance between hits; the camera takes screen deltas,
 * forwarded by UIDragCamera. Transform and camera share one cycle: a press stops old motion, drags
 * move at once and build momentum, and a per-frame update spends the momentum after release and
 * keeps the content within bounds. Wheel input is held apart and fed into the momentum frame by
 * frame.
 */
#include "Kits/InterfaceToolkit/Scrolling/UIDragObject.h"

#include <cmath>
#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Scrolling/UIScrollView.h"
#include "Kits/InterfaceToolkit/Tweens/SpringPosition.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Values/Quaternion.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
// Snaps to whole units: (10.4, -3.6, 0) becomes (10, -4, 0).
Vector3 RoundXYZ(Vector3 v)
{
    return Vector3(Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z));
}

// An active spring would go on writing the position and work against a drag. An object without one
// is left as it is.
void DisableSpringOn(RevazErevav::Component* c)
{
    SpringPosition* sp = c->GetComponent<SpringPosition>();
    if (Object::op_Implicit(sp))
        sp->set_enabled(false);
}

// A NaN or infinite wheel amount would become momentum that moves its target to NaN for good:
// it is refused with an error naming the component's object.
bool FiniteScroll(RevazErevav::Component* c, float delta)
{
    if (std::isfinite(delta))
        return true;
    RevazErevav::Debug::LogError(
        ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(c->get_gameObject())) +
                                      " ignores a scroll amount that is not a finite number")
                                         .c_str()),
        c);
    return false;
}

// Leaves it to the distance the touch has moved whether its release still counts as a click.
// Without a current touch there is nothing to mark.
void ClickByDelta()
{
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->clickNotification = UICamera::MouseOrTouch::ClickNotification::BasedOnDelta;
}
}

// ---- UIDragObject ----

UIDragObject::UIDragObject()
    : scrollMomentum(0.0f, 0.0f, 0.0f), restrictWithinPanel(false), dragEffect(DragEffect::MomentumAndSpring),
      momentumAmount(35.0f), scale(1.0f, 1.0f, 0.0f), scrollWheelFactor(0.0f), mTargetPos(0.0f, 0.0f, 0.0f),
      mLastPos(0.0f, 0.0f, 0.0f), mMomentum(0.0f, 0.0f, 0.0f), mScroll(0.0f, 0.0f, 0.0f), mTouchID(0),
      mStarted(false), mPressed(false)
{
}

void UIDragObject::OnEnable()
{
    // Converts the single wheel factor into a per-axis amount, replacing scrollMomentum, and
    // zeroes it so that this happens once. A scale of (1, 1, 0) with a factor of 2 gives (2, 2,
    // 0).
    if (scrollWheelFactor != 0.0f)
    {
        scrollMomentum = scale * scrollWheelFactor;
        scrollWheelFactor = 0.0f;
    }
    // With the target's own widget as content, UpdateBounds measures just its four corners instead
    // of working out the bounds of the widgets under the target. It is filled in only during play,
    // so edit mode leaves the field as set.
    if (!contentRect && target && RevazErevav::Application::get_isPlaying())
    {
        UIWidget* w = target->GetComponent<UIWidget>();
        if (Object::op_Implicit(w))
            contentRect = w;
    }
}

void UIDragObject::OnDisable()
{
    // Makes the next OnDrag take a new anchor point instead of measuring from an old one.
    mStarted = false;
}

// The search begins at the target's parent, so a panel on the target itself is not chosen. Finding
// none also switches the restriction off, which lets callers use panelRegion without a further
// test while restrictWithinPanel is still set.
void UIDragObject::FindPanel()
{
    panelRegion = target ? UIPanel::Find(target->get_parent()) : nullptr;
    if (!panelRegion)
        restrictWithinPanel = false;
}

// Measures the content in the panel's local space. Callers must make sure that both the panel and
// the target exist.
void UIDragObject::UpdateBounds()
{
    RevazErevav::Transform* panelTrans = panelRegion->get_cachedTransform();
    if (contentRect)
    {
        const RevazErevav::Matrix4x4 toLocal = panelTrans->get_worldToLocalMatrix();
        ScriptArrayOf<Vector3>* corners = contentRect->get_worldCorners();
        // The box starts as a point on the first corner, since a default box would also take in
        // the origin. Corners from (10, 10) to (50, 30) give the centre (30, 20) and the size (40,
        // 20).
        RevazErevav::Bounds b(toLocal.MultiplyPoint3x4((*corners)[0]), Vector3(0.0f, 0.0f, 0.0f));
        for (int i = 1; i < 4; ++i)
            b.Encapsulate(toLocal.MultiplyPoint3x4((*corners)[i]));
        mBounds = b;
    }
    else
        mBounds = RIRIMath::CalculateRelativeWidgetBounds(panelTrans, target.Get());
}

void UIDragObject::OnPress(bool pressed)
{
    if (!RIRITools::GetActive(this) || !target)
        return;
    if (pressed)
    {
        // A second finger cannot take over a drag that is under way.
        if (mPressed)
            return;
        mTouchID = UICamera::currentTouchID;
        mPressed = true;
        mStarted = false;
        // Besides stopping old motion, this stores the world position from which Move accumulates
        // on a panel.
        CancelMovement();
        if (restrictWithinPanel && !panelRegion)
            FindPanel();
        if (restrictWithinPanel)
            UpdateBounds();
        CancelSpring();
        // The drag plane passes through the pressed point and faces against the panel's forward
        // axis, or the camera's when there is no panel, so that pointer movement maps to movement
        // in the plane of the content.
        RevazErevav::Transform* normalOf = panelRegion ? panelRegion->get_cachedTransform()
                                           : (UICamera::currentCamera ? UICamera::currentCamera->get_transform() : nullptr);
        const Vector3 normal = normalOf != nullptr ? normalOf->get_rotation() * Vector3(0.0f, 0.0f, -1.0f)
                                                   : Vector3(0.0f, 0.0f, -1.0f);
        mPlane = RevazErevav::Plane(normal, UICamera::lastWorldPosition);
        return;
    }
    if (!mPressed || mTouchID != UICamera::currentTouchID)
        return;
    mPressed = false;
    // In spring mode the content may be dragged past the edge and is pulled back only now. If a
    // correction was needed, the momentum is dropped so that it does not push against the spring;
    // otherwise LateUpdate carries the throw on.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && panelRegion &&
        panelRegion->ConstrainTargetToBounds(target.Get(), mBounds, false))
        CancelMovement();
}

void UIDragObject::OnDrag(Vector2)
{
    if (!mPressed || mTouchID != UICamera::currentTouchID || !RIRITools::GetActive(this) || !target)
        return;
    ClickByDelta();
    if (UICamera::currentTouch == nullptr || !UICamera::currentCamera)
        return;
    const RevazErevav::Ray ray = UICamera::currentCamera->ScreenPointToRay(
        Vector3(UICamera::currentTouch->pos.x, UICamera::currentTouch->pos.y, 0.0f));
    float dist = 0.0f;
    // A ray that runs parallel to the plane or points away from it gives no usable point, so this
    // event is skipped.
    if (!mPlane.Raycast(ray, dist))
        return;
    const Vector3 hit = ray.GetPoint(dist);
    Vector3 offset = hit - mLastPos;
    mLastPos = hit;
    // The first event only sets the anchor. mLastPos still holds a point from an earlier drag, and
    // using the difference would make the target jump.
    if (!mStarted)
    {
        mStarted = true;
        offset = Vector3(0.0f, 0.0f, 0.0f);
    }
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        // The per-axis factors apply along the target's own axes, so a scale of (1, 0, 0) allows
        // movement along its local x even when it is rotated.
        offset = Vector3::Scale(target->InverseTransformDirection(offset), scale);
        offset = target->TransformDirection(offset);
    }
    // With the default amount of 35, each event adds 0.67 * 0.35, about 0.23, of its offset: a
    // move of 10 units adds roughly 2.35 to the momentum.
    if (dragEffect != DragEffect::None)
        mMomentum = Vector3::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    const Vector3 before = target->get_localPosition();
    Move(offset);
    if (restrictWithinPanel && panelRegion)
    {
        // The bounds are shifted by the actual local movement, rounding included, which spares
        // measuring the content on each drag event.
        mBounds.set_center(mBounds.get_center() + (target->get_localPosition() - before));
        // The modes without a spring clamp at once during the drag. CancelMovement then takes the
        // clamped position as the new base, or mTargetPos would run on beyond the edge.
        if (dragEffect != DragEffect::MomentumAndSpring && panelRegion->ConstrainTargetToBounds(target.Get(), mBounds, true))
            CancelMovement();
    }
}

void UIDragObject::Move(Vector3 worldDelta)
{
    RevazErevav::Transform* t = target.Get();
    if (panelRegion)
    {
        // The exact position is accumulated apart from the rounded one shown. Three moves of 0.4
        // from zero show 0, 1 and 1; adding to the rounded position instead would stay at 0 for
        // good.
        mTargetPos = mTargetPos + worldDelta;
        t->set_position(mTargetPos);
        Vector3 pos = t->get_localPosition();
        pos.x = Mathf::Round(pos.x);
        pos.y = Mathf::Round(pos.y);
        t->set_localPosition(pos);
        UIScrollView* sv = panelRegion->GetComponent<UIScrollView>();
        if (Object::op_Implicit(sv))
            sv->UpdateScrollbars(true);
    }
    else
        t->set_position(t->get_position() + worldDelta);
}

void UIDragObject::LateUpdate()
{
    if (!target)
        return;
    const float dt = RealTime::get_deltaTime();
    // OnScroll stores its amount negated, so subtracting it here pushes along scrollMomentum for a
    // positive wheel delta. The stored amount then eases towards zero, which spreads one wheel
    // step over several frames.
    mMomentum = mMomentum - mScroll;
    mScroll = RIRIMath::SpringLerp(mScroll, Vector3(0.0f, 0.0f, 0.0f), 20.0f, dt);
    if (mMomentum.get_magnitude() < 0.0001f)
        return;
    // While the touch is down OnDrag does the moving, so the step returned here is dropped. The
    // momentum still fades, and holding still before letting go therefore weakens the throw.
    if (mPressed)
    {
        RIRIMath::SpringDampen(mMomentum, 9.0f, dt);
        return;
    }
    if (!panelRegion)
        FindPanel();
    Move(RIRIMath::SpringDampen(mMomentum, 9.0f, dt));
    if (restrictWithinPanel && panelRegion)
    {
        // Measured again each frame, as the target has just moved and its content may have changed
        // since the press.
        UpdateBounds();
        // A correction ends the throw; content that fits needs no spring, so one left from an
        // earlier overshoot is switched off.
        if (panelRegion->ConstrainTargetToBounds(target.Get(), mBounds, dragEffect == DragEffect::None))
            CancelMovement();
        else
            CancelSpring();
    }
    // Damps a second time in the same frame without moving anything, so the throw dies away faster
    // than the step above alone would make it.
    RIRIMath::SpringDampen(mMomentum, 9.0f, dt);
    // Coming to rest goes through CancelMovement, which leaves the target on whole local units.
    if (mMomentum.get_magnitude() < 0.0001f)
        CancelMovement();
}

void UIDragObject::OnScroll(float delta)
{
    // Only stored here; LateUpdate does the moving. With a scrollMomentum of (0, 20, 0), a delta
    // of 1 stores (0, -1, 0), which adds 1 to the vertical momentum in the next update.
    if (RIRITools::GetActive(this) && FiniteScroll(this, delta))
        mScroll = mScroll - scrollMomentum * (delta * 0.05f);
}

void UIDragObject::CancelMovement()
{
    if (target)
    {
        // Rounding must come before the world position is read, so that the stored base matches
        // where the target really is.
        target->set_localPosition(RoundXYZ(target->get_localPosition()));
        mTargetPos = target->get_position();
    }
    else
        mTargetPos = Vector3(0.0f, 0.0f, 0.0f);
    mMomentum = Vector3(0.0f, 0.0f, 0.0f);
    mScroll = Vector3(0.0f, 0.0f, 0.0f);
}

void UIDragObject::CancelSpring()
{
    if (target)
        DisableSpringOn(target.Get());
}

// ---- UIDragResize ----

UIDragResize::UIDragResize()
    : pivot(UIWidgetPivot::BottomRight), minWidth(100), minHeight(100), maxWidth(100000), maxHeight(100000), mWidth(0),
      mHeight(0), mDragging(false)
{
}

void UIDragResize::OnDragStart()
{
    if (!target)
        return;
    ScriptArrayOf<Vector3>* corners = target->get_worldCorners();
    // Three corners that do not lie on one line fix the widget's own plane, whatever its rotation.
    mPlane = RevazErevav::Plane((*corners)[0], (*corners)[1], (*corners)[3]);
    const RevazErevav::Ray ray = UICamera::get_currentRay();
    float dist = 0.0f;
    if (!mPlane.Raycast(ray, dist))
        return;
    // Position, size and pointer are recorded together, and the drag counts as started only once
    // the ray has hit, so OnDrag never works from a missing start point.
    mRayPos = ray.GetPoint(dist);
    mLocalPos = target->get_cachedTransform()->get_localPosition();
    mWidth = target->get_width();
    mHeight = target->get_height();
    mDragging = true;
}

void UIDragResize::OnDrag(Vector2)
{
    if (!mDragging || !target)
        return;
    const RevazErevav::Ray ray = UICamera::get_currentRay();
    float dist = 0.0f;
    if (!mPlane.Raycast(ray, dist))
        return;
    RevazErevav::Transform* t = target->get_cachedTransform();
    // Each event starts again from the recorded position and size and applies the whole offset
    // since the start. Limits and rounding therefore do not add up: a pointer dragged 50 units
    // past the minimum size has to come back those 50 before the widget grows.
    t->set_localPosition(mLocalPos);
    target->set_width(mWidth);
    target->set_height(mHeight);
    // Moves the widget for a moment to let the engine convert the world offset into the parent's
    // space; the position is put back below before the resize.
    t->set_position(t->get_position() + (ray.GetPoint(dist) - mRayPos));
    // Undoing the local rotation gives the offset along the widget's own axes. For a widget turned
    // 90 degrees about z, an offset of (0, 10) in the parent becomes (10, 0).
    const Vector3 offset = RevazErevav::Quaternion::Inverse(t->get_localRotation()) * (t->get_localPosition() - mLocalPos);
    t->set_localPosition(mLocalPos);
    RIRIMath::ResizeWidget(target.Get(), pivot, offset.x, offset.y, minWidth, minHeight, maxWidth, maxHeight);
}

void UIDragResize::OnDragEnd()
{
    mDragging = false;
}

// ---- UIDraggableCamera ----

UIDraggableCamera::UIDraggableCamera()
    : scale(1.0f, 1.0f), scrollWheelFactor(0.0f), dragEffect(UIDragObject::DragEffect::MomentumAndSpring),
      smoothDragStart(true), momentumAmount(35.0f), mPressed(false), mMomentum(0.0f, 0.0f), mScroll(0.0f),
      mDragStarted(false)
{
}

void UIDraggableCamera::Start()
{
    RevazErevav::Camera* cam = GetComponent<RevazErevav::Camera>();
    mCam = Object::op_Implicit(cam) ? cam : nullptr;
    mTrans = get_transform();
    mRoot = RIRITools::FindInParents<UIRoot>(get_gameObject());
    if (!rootForBounds)
    {
        RevazErevav::Debug::LogError(
            ScriptRuntime::StringNewUTF8((ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(get_gameObject())) +
                                          " needs the 'Root For Bounds' parameter to be set")
                                             .c_str()),
            this);
        // Update measures rootForBounds without a test of its own, so the component must not run
        // without it.
        set_enabled(false);
    }
}

// Works on mBounds as last measured by Press or Update, and returns true only when the camera had
// to be corrected, which callers use to stop momentum or to leave a spring running.
bool UIDraggableCamera::ConstrainToBounds(bool immediate)
{
    if (!mTrans || !rootForBounds || !mCam)
        return false;
    Vector3 offset(0.0f, 0.0f, 0.0f);
    if (rootForBounds->get_childCount() > 0)
    {
        // The view rectangle is normalised, so it is scaled to pixels before the conversion to
        // world space: a left half view on a 1920 by 1080 screen has its upper corner at (960,
        // 1080).
        const RevazErevav::Rect rect = mCam->get_rect();
        const float sw = static_cast<float>(RevazErevav::Screen::get_width());
        const float sh = static_cast<float>(RevazErevav::Screen::get_height());
        const Vector3 min = mCam->ScreenToWorldPoint(Vector3(rect.get_xMin() * sw, rect.get_yMin() * sh, 0.0f));
        const Vector3 max = mCam->ScreenToWorldPoint(Vector3(rect.get_xMax() * sw, rect.get_yMax() * sh, 0.0f));
        const Vector2 o = RIRIMath::ConstrainRect(Vector2(mBounds.get_min().x, mBounds.get_min().y),
                                                  Vector2(mBounds.get_max().x, mBounds.get_max().y),
                                                  Vector2(min.x, min.y), Vector2(max.x, max.y));
        offset = Vector3(o.x, o.y, 0.0f);
    }
    if (offset.get_sqrMagnitude() <= 0.0f)
        return false;
    // The camera moves instead of the content, so the correction is subtracted from its position.
    if (immediate)
        mTrans->set_position(mTrans->get_position() - offset);
    else
    {
        SpringPosition* sp = SpringPosition::Begin(get_gameObject(), mTrans->get_position() - offset, 13.0f);
        // The goal is a world position, and the spring should also run while game time is paused.
        sp->ignoreTimeScale = true;
        sp->worldSpace = true;
    }
    return true;
}

void UIDraggableCamera::DisableSpring()
{
    DisableSpringOn(this);
}

void UIDraggableCamera::Press(bool isPressed)
{
    if (isPressed)
        mDragStarted = false;
    if (!rootForBounds)
        return;
    mPressed = isPressed;
    if (isPressed)
    {
        // The bounds taken here serve the whole drag and the check on release; Update measures
        // again once momentum moves the camera.
        mBounds = RIRIMath::CalculateAbsoluteWidgetBounds(rootForBounds.Get());
        mMomentum = Vector2(0.0f, 0.0f);
        mScroll = 0.0f;
        DisableSpring();
    }
    else if (dragEffect == UIDragObject::DragEffect::MomentumAndSpring)
        ConstrainToBounds(false);
}

void UIDraggableCamera::Drag(Vector2 delta)
{
    // Drops the first delta of a drag, so the camera does not leap by the distance the touch
    // covered before the drag was recognised.
    if (smoothDragStart && !mDragStarted)
    {
        mDragStarted = true;
        return;
    }
    ClickByDelta();
    if (mRoot)
        delta = delta * mRoot->get_vaderSizeAdjustment();
    // The camera goes against the finger so that the content appears to follow it: a delta of (10,
    // 0) at scale 1 moves the camera 10 to the left.
    const Vector2 offset = Vector2::Scale(delta, Vector2(-scale.x, -scale.y));
    mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(offset.x, offset.y, 0.0f));
    mMomentum = Vector2::Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
    // Without the spring the camera is held inside on each event, and a correction also wipes the
    // momentum gathered against the edge.
    if (dragEffect != UIDragObject::DragEffect::MomentumAndSpring && ConstrainToBounds(true))
    {
        mMomentum = Vector2(0.0f, 0.0f);
        mScroll = 0.0f;
    }
}

void UIDraggableCamera::Scroll(float delta)
{
    if (!RIRITools::GetActive(this) || !FiniteScroll(this, delta))
        return;
    // Reversing the wheel discards what is left of the old direction. With 0.5 stored, a delta of
    // -1 and a factor of 2 give -2, not -1.5. The default factor of 0 makes the wheel do nothing.
    if ((mScroll < 0.0f) != (delta < 0.0f))
        mScroll = 0.0f;
    mScroll += delta * scrollWheelFactor;
}

void UIDraggableCamera::Update()
{
    const float dt = RealTime::get_deltaTime();
    if (mPressed)
        DisableSpring();
    else
    {
        // Feeds the stored wheel amount into the momentum and then eases it towards zero, so a
        // wheel step turns into a short glide.
        mMomentum = mMomentum + scale * (mScroll * 20.0f);
        mScroll = RIRIMath::SpringLerp(mScroll, 0.0f, 20.0f, dt);
        if (mMomentum.get_magnitude() > 0.01f)
        {
            const Vector2 d = RIRIMath::SpringDampen(mMomentum, 9.0f, dt);
            mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(d.x, d.y, 0.0f));
            // The content may have changed since the press, so the limits are measured anew before
            // the camera is checked against them.
            mBounds = RIRIMath::CalculateAbsoluteWidgetBounds(rootForBounds.Get());
            if (!ConstrainToBounds(dragEffect == UIDragObject::DragEffect::None))
                DisableSpring();
            // Returning here keeps the rest of the wheel amount for the next frame.
            return;
        }
    }
    // Reached while pressed or once the momentum is nearly spent: the remaining wheel amount is
    // dropped, and the momentum keeps fading without moving the camera, so a pause before release
    // weakens the throw.
    mScroll = 0.0f;
    RIRIMath::SpringDampen(mMomentum, 9.0f, dt);
}

// ---- UIDragCamera ----

void UIDragCamera::Awake()
{
    // A camera set by hand wins; otherwise the nearest one up the hierarchy is used. If none is
    // found, the handlers below do nothing.
    if (!draggableCamera)
        draggableCamera = RIRITools::FindInParents<UIDraggableCamera>(get_gameObject());
}

// Press and release both go through, since the camera moves on its own momentum only after it has
// been told of the release.
void UIDragCamera::OnPress(bool isPressed)
{
    if (RIRITools::GetActive(this) && draggableCamera)
        draggableCamera->Press(isPressed);
}

void UIDragCamera::OnDrag(Vector2 delta)
{
    if (RIRITools::GetActive(this) && draggableCamera)
        draggableCamera->Drag(delta);
}

void UIDragCamera::OnScroll(float delta)
{
    if (RIRITools::GetActive(this) && draggableCamera)
        draggableCamera->Scroll(delta);
}

SCRIPT_ENUM_MEMBERS(UIDragObject::DragEffect)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Momentum);
    SCRIPT_ENUM_MEMBER(MomentumAndSpring);
}

SCRIPT_MEMBERS(UIDragObject)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(panelRegion);
    SCRIPT_FIELD(scrollMomentum);
    SCRIPT_FIELD(restrictWithinPanel);
    SCRIPT_FIELD(contentRect);
    SCRIPT_FIELD(dragEffect);
    SCRIPT_FIELD(momentumAmount);
    SCRIPT_FIELD(scale).Protected().Attribute<RevazErevav::SerializeField>();
    // Serialized so that a saved value reaches OnEnable, yet hidden because OnEnable converts and
    // clears it.
    SCRIPT_FIELD(scrollWheelFactor).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mPlane).Private().NotSerialized();
    SCRIPT_FIELD(mTargetPos).Private().NotSerialized();
    SCRIPT_FIELD(mLastPos).Private().NotSerialized();
    SCRIPT_FIELD(mMomentum).Private().NotSerialized();
    SCRIPT_FIELD(mScroll).Private().NotSerialized();
    SCRIPT_FIELD(mBounds).Private().NotSerialized();
    SCRIPT_FIELD(mTouchID).Private().NotSerialized();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_FIELD(mPressed).Private().NotSerialized();
    SCRIPT_METHOD(get_dragMovement);
    SCRIPT_METHOD(set_dragMovement);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(CancelMovement);
    SCRIPT_METHOD(CancelSpring);
    SCRIPT_METHOD(FindPanel).Private();
    SCRIPT_METHOD(UpdateBounds).Private();
    SCRIPT_METHOD(Move).Private();
}

SCRIPT_MEMBERS(UIDragResize)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(minWidth);
    SCRIPT_FIELD(minHeight);
    SCRIPT_FIELD(maxWidth);
    SCRIPT_FIELD(maxHeight);
    // The drag plane and start values are rewritten by each OnDragStart that hits, so there is
    // nothing in them worth saving.
    SCRIPT_FIELD(mPlane).Private().NotSerialized();
    SCRIPT_FIELD(mRayPos).Private().NotSerialized();
    SCRIPT_FIELD(mLocalPos).Private().NotSerialized();
    SCRIPT_FIELD(mWidth).Private().NotSerialized();
    SCRIPT_FIELD(mHeight).Private().NotSerialized();
    SCRIPT_FIELD(mDragging).Private().NotSerialized();
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDragEnd);
}

SCRIPT_MEMBERS(UIDraggableCamera)
{
    SCRIPT_FIELD(rootForBounds);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(scrollWheelFactor);
    SCRIPT_FIELD(dragEffect);
    SCRIPT_FIELD(smoothDragStart);
    SCRIPT_FIELD(momentumAmount);
    SCRIPT_FIELD(mCam).Private().NotSerialized();
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mPressed).Private().NotSerialized();
    SCRIPT_FIELD(mMomentum).Private().NotSerialized();
    SCRIPT_FIELD(mBounds).Private().NotSerialized();
    SCRIPT_FIELD(mScroll).Private().NotSerialized();
    SCRIPT_FIELD(mRoot).Private().NotSerialized();
    SCRIPT_FIELD(mDragStarted).Private().NotSerialized();
    SCRIPT_METHOD(get_currentMomentum);
    SCRIPT_METHOD(set_currentMomentum);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(ConstrainToBounds);
    SCRIPT_METHOD(Press);
    SCRIPT_METHOD(Drag);
    SCRIPT_METHOD(Scroll);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(DisableSpring).Private();
}

SCRIPT_MEMBERS(UIDragCamera)
{
    SCRIPT_FIELD(draggableCamera);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnScroll);
}
