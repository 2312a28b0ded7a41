/*
 * Turns a stored 0..1 value into what the bar shows, and a screen point back into a value. A
 * changed value or direction redraws at once through ForceUpdate, while a swapped widget only
 * raises mIsDirty, so several swaps before the next Update cost one redraw. ForceUpdate crops or
 * fills the foreground first, then places the thumb along the foreground, or along the background
 * if there is none. The static `current` is shared by all bars: while it is set, a changed value
 * still redraws but runs no callbacks, which keeps a callback that sets values from recursing.
 */
#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIBasicSprite.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Plane.h"
#include "ScriptEngine/Values/Quaternion.h"

using RevazErevav::Object;

namespace
{
// A reference that tests false comes back as plain nullptr, so callers can compare the pointer
// itself.
template <class T>
T* Live(const RevazErevav::ObjectRef<T>& ref)
{
    return ref ? ref.Get() : nullptr;
}

// Sets the widget's alpha and switches its object's collider (3D first) to whether it shows.
void FadeWithCollider(UIWidget* w, float alpha)
{
    w->set_alpha(alpha);
    // Visibility is read back from the widget, so the alpha it actually holds decides, not the
    // argument.
    const bool visible = w->get_alpha() > 0.001f;
    RevazErevav::Collider* col = w->GetComponent<RevazErevav::Collider>();
    if (Object::op_Implicit(col))
    {
        col->set_enabled(visible);
        return;
    }
    RevazErevav::Collider2D* c2d = w->GetComponent<RevazErevav::Collider2D>();
    if (Object::op_Implicit(c2d))
        c2d->set_enabled(visible);
}
}

// A new bar is full and continuous, so setting 1 on it returns early without a redraw or callback.
UIProgressBar::UIProgressBar()
    : onDragFinished(nullptr), mValue(1.0f), mFill(FillDirection::LeftToRight), mIsDirty(false), mOffset(0.0f),
      numberOfSteps(0), onChange(ScriptNew<EventDelegate::List>())
{
}

RevazErevav::Transform* UIProgressBar::get_cachedTransform()
{
    if (!mTrans)
        mTrans = get_transform();
    return mTrans.Get();
}

RevazErevav::Camera* UIProgressBar::get_cachedCamera()
{
    // The camera is looked up by the object's layer and then kept; a later layer change causes no
    // new lookup while the held camera still tests true. The result can be null, which
    // ScreenToValue checks.
    if (!mCam)
        mCam = RIRITools::FindCameraForLayer(get_gameObject()->get_layer());
    return Live(mCam);
}

void UIProgressBar::set_foregroundWidget(UIWidget* value)
{
    if (mFG != RevazErevav::ObjectRef<UIWidget>(value))
    {
        mFG = value;
        mIsDirty = true;
    }
}

void UIProgressBar::set_backgroundWidget(UIWidget* value)
{
    if (mBG != RevazErevav::ObjectRef<UIWidget>(value))
    {
        mBG = value;
        mIsDirty = true;
    }
}

void UIProgressBar::set_fillDirection(FillDirection value)
{
    if (mFill != value)
    {
        mFill = value;
        ForceUpdate();
    }
}

float UIProgressBar::SteppedValue(float raw) const
{
    if (numberOfSteps > 1)
    {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps the divisor is 4: 0.3 becomes 1.2, rounds to 1 and gives 0.25. A single
        // step would divide by zero, hence the test for more than 1.
        return RevazErevav::Mathf::Round(raw * steps) / steps;
    }
    return raw;
}

float UIProgressBar::get_value()
{
    return SteppedValue(mValue);
}

void UIProgressBar::set_value(float value)
{
    const float v = RevazErevav::Mathf::Clamp01(value);
    if (mValue == v)
        return;
    // Compares stepped values, not raw ones. With 5 steps, going from 0.30 to 0.35 stays at 0.25
    // and ends here with the new raw value stored; going to 0.40 moves to 0.5 and carries on.
    const float before = get_value();
    mValue = v;
    if (before == get_value())
        return;
    ForceUpdate();
    // The redraw comes first, so callbacks see the bar already updated. An inactive bar redraws
    // but reports nothing.
    if (!current && RIRITools::GetActive(this) && EventDelegate::IsValid(onChange))
        NotifyChange();
}

// Does not test `current` itself; both callers do so first. It resets to null instead of restoring
// the former bar, so a nested call would end the outer bar's turn early.
void UIProgressBar::NotifyChange()
{
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
}

// The foreground's alpha stands for the whole bar; a bar with no widgets counts as opaque.
float UIProgressBar::get_alpha()
{
    if (mFG)
        return mFG->get_alpha();
    if (mBG)
        return mBG->get_alpha();
    return 1.0f;
}

void UIProgressBar::set_alpha(float value)
{
    if (mFG)
        FadeWithCollider(mFG.Get(), value);
    if (mBG)
        FadeWithCollider(mBG.Get(), value);
    if (thumb)
    {
        UIWidget* w = thumb->GetComponent<UIWidget>();
        if (Object::op_Implicit(w))
            FadeWithCollider(w, value);
    }
}

void UIProgressBar::Start()
{
    // Upgrade runs before anything reads the fields, and also outside play mode.
    Upgrade();
    if (RevazErevav::Application::get_isPlaying())
    {
        if (mBG)
            mBG->autoResizeBoxCollider = true;
        OnStart();
        // Reports the starting value although nothing has changed. The final ForceUpdate then
        // draws whatever the callbacks left behind.
        if (!current && onChange != nullptr)
            NotifyChange();
    }
    ForceUpdate();
}

void UIProgressBar::Update()
{
    if (mIsDirty)
        ForceUpdate();
}

void UIProgressBar::OnValidate()
{
    const bool active = RIRITools::GetActive(this);
    if (active)
    {
        Upgrade();
        mIsDirty = true;
    }
    // Fields filled directly bypass set_value, so the ranges are restored here, even on an
    // inactive bar. This follows Upgrade, so converted data is clamped too, and precedes the
    // redraw that uses it.
    mValue = RevazErevav::Mathf::Clamp01(mValue);
    numberOfSteps = std::clamp(numberOfSteps, 0, 20);
    if (active)
        ForceUpdate();
}

float UIProgressBar::ScreenToValue(Vector2 screenPos)
{
    RevazErevav::Transform* t = get_cachedTransform();
    // The plane passes through the bar's position and faces along its local negative z, so it
    // follows a rotated bar.
    const RevazErevav::Plane plane(t->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), t->get_position());
    RevazErevav::Camera* cam = get_cachedCamera();
    if (cam == nullptr)
        return get_value();
    const RevazErevav::Ray ray = cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    float dist = 0.0f;
    if (!plane.Raycast(ray, dist))
        return get_value();
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(dist));
    return LocalToValue(Vector2(local.x, local.y));
}

float UIProgressBar::LocalToValue(Vector2 localPos)
{
    if (!mFG)
        return get_value();
    ScriptArrayOf<Vector3>* corners = mFG->get_localCorners();
    const Vector3 bottomLeft = (*corners)[0];
    const Vector3 size = (*corners)[2] - bottomLeft;
    // With a left edge at -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75, or 0.25
    // when inverted. Points beyond the foreground give results outside 0..1; set_value clamps
    // them.
    const float d = get_isHorizontal() ? (localPos.x - bottomLeft.x) / size.x : (localPos.y - bottomLeft.y) / size.y;
    return get_isInverted() ? 1.0f - d : d;
}

void UIProgressBar::ForceUpdate()
{
    // Cleared before drawing, so a flag raised during the redraw survives until the next Update.
    mIsDirty = false;
    const float v = get_value();
    if (mFG)
    {
        UIBasicSprite* sprite = ScriptViewAs<UIBasicSprite>(mFG.Get());
        if (sprite != nullptr && sprite->get_type() == UIBasicSprite::Type::Filled)
        {
            const UIBasicSprite::FillDirection fill = sprite->get_fillDirection();
            // Only straight fills take the bar's direction; other fill kinds keep their own and
            // receive just the amount.
            if (fill == UIBasicSprite::FillDirection::Horizontal || fill == UIBasicSprite::FillDirection::Vertical)
            {
                sprite->set_fillDirection(get_isHorizontal() ? UIBasicSprite::FillDirection::Horizontal
                                                             : UIBasicSprite::FillDirection::Vertical);
                sprite->set_invert(get_isInverted());
            }
            sprite->set_fillAmount(v);
        }
        else
        {
            // The region is left, bottom, right, top as fractions of the widget. At 0.25,
            // RightToLeft shows x from 0.75 to 1.
            switch (mFill)
            {
            case FillDirection::LeftToRight: mFG->set_drawRegion(RevazErevav::Vector4(0.0f, 0.0f, v, 1.0f)); break;
            case FillDirection::RightToLeft: mFG->set_drawRegion(RevazErevav::Vector4(1.0f - v, 0.0f, 1.0f, 1.0f)); break;
            case FillDirection::BottomToTop: mFG->set_drawRegion(RevazErevav::Vector4(0.0f, 0.0f, 1.0f, v)); break;
            case FillDirection::TopToBottom: mFG->set_drawRegion(RevazErevav::Vector4(0.0f, 1.0f - v, 1.0f, 1.0f)); break;
            }
            // An almost empty foreground is switched off entirely; the filled branch leaves the
            // enabled state alone.
            mFG->set_enabled(v > 0.001f);
        }
    }

    if (!thumb || (!mFG && !mBG))
        return;
    UIWidget* w = mFG ? mFG.Get() : mBG.Get();
    ScriptArrayOf<Vector3>* corners = w->get_localCorners();
    // Works on a copy, since the corners are changed below and the widget's own array must stay
    // intact. The order is bottom left, top left, top right, bottom right.
    Vector3 c[4] = {(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]};
    const RevazErevav::Vector4 border = w->get_border();
    // Pulls the corners in by the border (left, bottom, right, top), so the thumb travels between
    // the borders.
    c[0].x += border.x;
    c[1].x += border.x;
    c[2].x -= border.z;
    c[3].x -= border.z;
    c[0].y += border.y;
    c[3].y += border.y;
    c[1].y -= border.w;
    c[2].y -= border.w;
    RevazErevav::Transform* wt = w->get_cachedTransform();
    for (Vector3& corner : c)
        corner = wt->TransformPoint(corner);
    // The track runs from the middle of the left edge to the middle of the right one, or from
    // bottom to top for vertical bars.
    const Vector3 a = get_isHorizontal() ? RevazErevav::Vector3::Lerp(c[0], c[1], 0.5f)
                                         : RevazErevav::Vector3::Lerp(c[0], c[3], 0.5f);
    const Vector3 b = get_isHorizontal() ? RevazErevav::Vector3::Lerp(c[2], c[3], 0.5f)
                                         : RevazErevav::Vector3::Lerp(c[1], c[2], 0.5f);
    // Inverted bars measure from the far end: at 0.25 the thumb sits 0.75 along the track.
    SetThumbPosition(RevazErevav::Vector3::Lerp(a, b, get_isInverted() ? 1.0f - v : v));
}

// Uses the thumb without testing it, so callers must check it first, as ForceUpdate does.
void UIProgressBar::SetThumbPosition(Vector3 worldPos)
{
    RevazErevav::Transform* t = thumb.operator->();
    RevazErevav::Transform* parent = t->get_parent();
    if (Object::op_Implicit(parent))
    {
        Vector3 p = parent->InverseTransformPoint(worldPos);
        // Under a parent the thumb snaps to whole local units with z at 0: (10.4, -3.6, 2) becomes
        // (10, -4, 0). Without one, the world position is used unrounded.
        p.x = RevazErevav::Mathf::Round(p.x);
        p.y = RevazErevav::Mathf::Round(p.y);
        p.z = 0.0f;
        // Negligible moves are skipped, so repeated redraws do not write the transform again.
        if (RevazErevav::Vector3::Distance(t->get_localPosition(), p) > 0.001f)
            t->set_localPosition(p);
    }
    else if (RevazErevav::Vector3::Distance(t->get_position(), worldPos) > 0.00001f)
        t->set_position(worldPos);
}

SCRIPT_ENUM_MEMBERS(UIProgressBar::FillDirection)
{
    SCRIPT_ENUM_MEMBER(LeftToRight);
    SCRIPT_ENUM_MEMBER(RightToLeft);
    SCRIPT_ENUM_MEMBER(BottomToTop);
    SCRIPT_ENUM_MEMBER(TopToBottom);
}

SCRIPT_DELEGATE_MEMBERS(UIProgressBarOnDragFinished);

// The protected widgets, value and direction carry SerializeField because they must be saved with
// the object; the cached transform and camera, the dirty flag and the drag delegate are run-time
// state and stay out.
SCRIPT_MEMBERS(UIProgressBar)
{
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(onDragFinished).NotSerialized();
    SCRIPT_FIELD(thumb);
    SCRIPT_FIELD(mBG).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFG).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mValue).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mFill).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_FIELD(mIsDirty).Protected().NotSerialized();
    SCRIPT_FIELD(mCam).Protected().NotSerialized();
    SCRIPT_FIELD(mOffset).Protected().NotSerialized();
    SCRIPT_FIELD(numberOfSteps);
    SCRIPT_FIELD(onChange);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_cachedCamera);
    SCRIPT_METHOD(get_foregroundWidget);
    SCRIPT_METHOD(set_foregroundWidget);
    SCRIPT_METHOD(get_backgroundWidget);
    SCRIPT_METHOD(set_backgroundWidget);
    SCRIPT_METHOD(get_fillDirection);
    SCRIPT_METHOD(set_fillDirection);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_alpha);
    SCRIPT_METHOD(set_alpha);
    SCRIPT_METHOD(get_isHorizontal);
    SCRIPT_METHOD(get_isInverted);
    SCRIPT_METHOD(Upgrade).Virtual();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnStart).Virtual();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnValidate);
    SCRIPT_METHOD(ScreenToValue);
    SCRIPT_METHOD(LocalToValue).Virtual();
    SCRIPT_METHOD(ForceUpdate).Virtual();
    SCRIPT_METHOD(SetThumbPosition);
}
