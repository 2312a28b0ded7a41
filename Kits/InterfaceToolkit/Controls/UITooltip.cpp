/*
 * Shows one shared tooltip window and fades it in and out. The static calls only set a goal:
 * SetText measures the text, sizes the background and fixes the resting place, then Update moves
 * mCurrent towards mTarget and derives alpha, scale and position from it. The window hangs to the
 * right of and below its position, which is why it is held back from the right and bottom screen
 * edges.
 */
#include "Kits/InterfaceToolkit/Controls/UITooltip.h"

#include <algorithm>
#include <cmath>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Int32Conversion.h"

using RevazErevav::Object;
using RevazErevav::Screen;
using RevazErevav::Vector3;

namespace
{
float TooltipClamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}
}

// Does nothing without an instance; a null or empty text fades the window out.
void UITooltip::Show(ScriptString* tooltipText)
{
    if (mInstance)
        mInstance->SetText(tooltipText);
}

void UITooltip::Hide()
{
    if (mInstance)
    {
        mInstance->mHover = nullptr;
        mInstance->mTarget = 0.0f;
    }
}

void UITooltip::Start()
{
    mTrans = get_transform();
    // Collected once, so widgets added below the window later do not take part in the fade.
    mWidgets = GetComponentsInChildren<UIWidget>();
    mPos = mTrans->get_localPosition();
    if (!uiCamera)
        uiCamera = RIRITools::FindCameraForLayer(get_gameObject()->get_layer());
    SetAlpha(0.0f);
}

void UITooltip::Update()
{
    // The tooltip belongs to the object hovered when it was shown; once another is hovered, or
    // none, it fades out.
    if (mHover.Get() != UICamera::hoveredObject.Get())
    {
        mHover = nullptr;
        mTarget = 0.0f;
    }
    if (mCurrent != mTarget)
    {
        // Covers a share of the remaining way each frame: at speed 10 and 0.02 seconds the share
        // is 0.2, so 0 goes to 0.2, then 0.36. The clamp keeps a long frame from overshooting.
        mCurrent = mCurrent + (mTarget - mCurrent) * TooltipClamp01(RealTime::get_deltaTime() * appearSpeed);
        // Steps that shrink with the distance would hardly ever arrive, so the last 0.001 is
        // skipped.
        if (std::fabs(mCurrent - mTarget) < 0.001f)
            mCurrent = mTarget;
        // Squared for a softer start: halfway through, the alpha is 0.25.
        SetAlpha(mCurrent * mCurrent);
    }
    // Every frame, not only while fading: without a camera SetText only keeps the resting place,
    // and a Show while fully shown must still move the window there.
    if (scalingTransitions)
    {
        // Scale runs from 1.5 down to 1 while the window keeps its middle. At size 200 by 40 it
        // starts 50 to the left and 10 higher, which is half of what the larger scale adds on each
        // axis.
        Vector3 offset = mSize * 0.25f;
        offset.y = -offset.y;
        const float scale = 1.5f - mCurrent * 0.5f;
        mTrans->set_localScale(Vector3(scale, scale, scale));
        mTrans->set_localPosition(Vector3::Lerp(mPos - offset, mPos, mCurrent));
    }
}

// Overwrites the alpha of each widget, so a widget's own transparency is not kept; the colour
// channels are.
void UITooltip::SetAlpha(float val)
{
    for (int32_t i = 0; mWidgets != nullptr && i < mWidgets->GetLength(); ++i)
    {
        UIWidget* w = (*mWidgets)[i];
        if (!Object::op_Implicit(w))
            continue;
        RevazErevav::Color c = w->get_color();
        c.a = val;
        w->set_color(c);
    }
}

void UITooltip::SetText(ScriptString* tooltipText)
{
    if (!text || tooltipText == nullptr || tooltipText->GetLength() == 0)
    {
        mHover = nullptr;
        mTarget = 0.0f;
        return;
    }
    mTarget = 1.0f;
    mHover = UICamera::hoveredObject.Get();
    text->set_text(tooltipText);
    mPos = RevazErevav::Input::get_mousePosition();

    RevazErevav::Transform* textTrans = text->get_transform();
    const Vector3 offset = textTrans->get_localPosition();
    const Vector3 textScale = textTrans->get_localScale();
    const RevazErevav::Vector2 printed = text->get_printedSize();
    mSize = Vector3(printed.x * textScale.x, printed.y * textScale.y, 0.0f);
    if (background)
    {
        const RevazErevav::Vector4 border = background->get_border();
        // The text's inset is repeated on the far side. With printed width 100, side borders of 4
        // and the text at x 10, the width is 100 + 8 + 12 = 120. The y offset is negated because
        // the text lies below the top edge.
        mSize.x += border.x + border.z + (offset.x - border.x) * 2.0f;
        mSize.y += border.y + border.w + (-offset.y - border.y) * 2.0f;
        background->set_width(RevazErevav::SaturatingInt32(std::round(mSize.x)));
        background->set_height(RevazErevav::SaturatingInt32(std::round(mSize.y)));
    }

    const float width = static_cast<float>(Screen::get_width());
    const float height = static_cast<float>(Screen::get_height());
    if (uiCamera)
    {
        // From pixels to the camera's 0..1 range, which also pulls a pointer outside the window
        // back in.
        mPos.x = TooltipClamp01(mPos.x / width);
        mPos.y = TooltipClamp01(mPos.y / height);
        RevazErevav::Transform* parent = mTrans->get_parent();
        const float parentScale = Object::op_Implicit(parent) ? parent->get_lossyScale().y : 1.0f;
        // Half the view height in the parent's units, which makes ratio the pixels per unit. With
        // height 720 and activeSize 360 it is 1, so on a 1280 wide screen a 200 wide window may
        // start no further right than 0.84375.
        const float activeSize = uiCamera->get_orthographicSize() / parentScale;
        const float ratio = height * 0.5f / activeSize;
        const float maxX = ratio * mSize.x / width;
        const float maxY = ratio * mSize.y / height;
        mPos.x = std::min(mPos.x, 1.0f - maxX);
        mPos.y = std::max(mPos.y, maxY);
        mTrans->set_position(uiCamera->ViewportToWorldPoint(mPos));
        // From here mPos is a local position, the space in which Update places the window.
        mPos = mTrans->get_localPosition();
        // Whole units, halves away from zero.
        mPos.x = std::round(mPos.x);
        mPos.y = std::round(mPos.y);
        mTrans->set_localPosition(mPos);
    }
    else
    {
        // Works in pixels from the lower left corner, then moves the origin to the screen centre.
        // On a 1280 wide screen a pointer at 1200 with a 200 wide window gives 1080, then 440.
        if (mPos.x + mSize.x > width)
            mPos.x = width - mSize.x;
        if (mPos.y - mSize.y < 0.0f)
            mPos.y = mSize.y;
        mPos.x -= width * 0.5f;
        mPos.y -= height * 0.5f;
    }
}

SCRIPT_MEMBERS(UITooltip)
{
    SCRIPT_STATIC_FIELD(mInstance).Protected();
    SCRIPT_FIELD(uiCamera);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(background);
    SCRIPT_FIELD(appearSpeed);
    SCRIPT_FIELD(scalingTransitions);
    // The working state from here on is left out of stored data; Start, SetText and Update fill it
    // again.
    SCRIPT_FIELD(mHover).Protected().NotSerialized();
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_FIELD(mTarget).Protected().NotSerialized();
    SCRIPT_FIELD(mCurrent).Protected().NotSerialized();
    SCRIPT_FIELD(mPos).Protected().NotSerialized();
    SCRIPT_FIELD(mSize).Protected().NotSerialized();
    SCRIPT_FIELD(mWidgets).Protected().NotSerialized();
    SCRIPT_METHOD(get_isVisible);
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(ShowText);
    SCRIPT_METHOD(Hide);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(Update).Virtual();
    SCRIPT_METHOD(SetAlpha).Virtual();
    SCRIPT_METHOD(SetText).Virtual();
}
