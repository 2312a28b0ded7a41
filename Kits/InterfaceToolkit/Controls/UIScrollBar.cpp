/*
 * Turns a value and a bar length into the part of the foreground that is drawn, and a pointer
 * position back into a value. ForceUpdate and LocalToValue must agree on the same travel: the
 * middle of the bar runs from half a bar after one end to half a bar before the other. Pointer
 * handling comes from the slider, whose foreground handlers are also hooked to the bar here.
 * Without a foreground both directions fall back to the progress bar.
 */
#include "Kits/InterfaceToolkit/Controls/UIScrollBar.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"

using RevazErevav::Mathf;
using RevazErevav::Object;

UIScrollBar::UIScrollBar() : mSize(1.0f), mScroll(0.0f), mDir(Direction::Upgraded)
{
}

void UIScrollBar::set_barSize(float value)
{
    const float v = Mathf::Clamp01(value);
    if (mSize == v)
        return;
    mSize = v;
    mIsDirty = true;
    if (!RIRITools::GetActive(this))
        return;
    // The report comes before the redraw and is skipped while `current` is set, that is, during
    // another report.
    if (!current && onChange != nullptr)
        NotifyChange();
    ForceUpdate();
}

// Replaces the slider's conversion without calling it, so mScroll and mDir are read here, not
// rawValue and direction. A vertical bar fills from the top unless inverted, the opposite of the
// slider's rule.
void UIScrollBar::Upgrade()
{
    if (mDir == Direction::Upgraded)
        return;
    // Older data can hold a value outside the bar, or none at all: it is taken into 0..1 (none as 0).
    mValue = Mathf::Clamp01(mScroll);
    if (mDir == Direction::Horizontal)
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    else
        mFill = mInverted ? FillDirection::BottomToTop : FillDirection::TopToBottom;
    mDir = Direction::Upgraded;
}

void UIScrollBar::OnStart()
{
    UISlider::OnStart();
    if (!mFG)
        return;
    RevazErevav::GameObject* fg = mFG->get_gameObject();
    // The slider may already have hooked its background handlers to its own object; adding the
    // foreground ones there would make one press run both sets.
    if (fg->GetInstanceID() == get_gameObject()->GetInstanceID())
        return;
    if (!Object::op_Implicit(fg->GetComponent<RevazErevav::Collider>()) &&
        !Object::op_Implicit(fg->GetComponent<RevazErevav::Collider2D>()))
        return;
    ListenToForeground(fg);
    mFG->autoResizeBoxCollider = true;
}

// With size 0.2 on a foreground from x 0 to 100, the travel is 10 to 90: a pointer at 30 gives
// 0.25, or 0.75 when inverted. A pointer outside the travel gives a result outside 0..1, for
// example -0.125 at x 0.
float UIScrollBar::LocalToValue(Vector2 localPos)
{
    if (!mFG)
        return UIProgressBar::LocalToValue(localPos);
    const float half = Mathf::Clamp01(mSize) * 0.5f;
    ScriptArrayOf<Vector3>* corners = mFG->get_localCorners();
    const Vector3 bl = (*corners)[0], tl = (*corners)[1], tr = (*corners)[2], br = (*corners)[3];
    float a0, a1, c;
    if (get_isHorizontal())
    {
        a0 = Mathf::Lerp(bl.x, tr.x, half);
        a1 = Mathf::Lerp(bl.x, tr.x, 1.0f - half);
        c = localPos.x;
    }
    else
    {
        a0 = Mathf::Lerp(bl.y, tl.y, half);
        a1 = Mathf::Lerp(br.y, tr.y, 1.0f - half);
        c = localPos.y;
    }
    const float diff = a1 - a0;
    // A bar of size 1 has no travel (both ends fall at 0.5), so the value stays put instead of
    // being divided by zero.
    if (diff == 0.0f)
        return get_value();
    return get_isInverted() ? (a1 - c) / diff : (c - a0) / diff;
}

void UIScrollBar::ForceUpdate()
{
    if (!mFG)
    {
        UIProgressBar::ForceUpdate();
        return;
    }
    mIsDirty = false;
    const float half = Mathf::Clamp01(mSize) * 0.5f;
    // With size 0.2, value 0 draws 0 to 0.2 and value 0.5 draws 0.4 to 0.6. The inverted
    // directions mirror this, so value 0 draws 0.8 to 1.
    const float pos = Mathf::Lerp(half, 1.0f - half, get_value());
    const float lo = pos - half, hi = pos + half;
    switch (mFill)
    {
    case FillDirection::LeftToRight: mFG->set_drawRegion(RevazErevav::Vector4(lo, 0.0f, hi, 1.0f)); break;
    case FillDirection::RightToLeft: mFG->set_drawRegion(RevazErevav::Vector4(1.0f - hi, 0.0f, 1.0f - lo, 1.0f)); break;
    case FillDirection::BottomToTop: mFG->set_drawRegion(RevazErevav::Vector4(0.0f, lo, 1.0f, hi)); break;
    case FillDirection::TopToBottom: mFG->set_drawRegion(RevazErevav::Vector4(0.0f, 1.0f - hi, 1.0f, 1.0f - lo)); break;
    }
    if (!thumb)
        return;
    // Read after the draw region is set, so that the thumb lands on the middle of the bar as it is
    // now drawn.
    const RevazErevav::Vector4 dim = mFG->get_drawingDimensions();
    const Vector3 middle(Mathf::Lerp(dim.x, dim.z, 0.5f), Mathf::Lerp(dim.y, dim.w, 0.5f), 0.0f);
    SetThumbPosition(mFG->get_cachedTransform()->TransformPoint(middle));
}

SCRIPT_ENUM_MEMBERS(UIScrollBar::Direction)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Upgraded);
}

SCRIPT_MEMBERS(UIScrollBar)
{
    SCRIPT_FIELD(mSize).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mScroll).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mDir).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_METHOD(get_scrollValue);
    SCRIPT_METHOD(set_scrollValue);
    SCRIPT_METHOD(get_barSize);
    SCRIPT_METHOD(set_barSize);
    SCRIPT_METHOD(Upgrade).Virtual();
    SCRIPT_METHOD(OnStart).Virtual();
    SCRIPT_METHOD(LocalToValue).Virtual();
    SCRIPT_METHOD(ForceUpdate).Virtual();
}
