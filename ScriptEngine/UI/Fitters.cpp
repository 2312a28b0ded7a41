/*
 * Computes sizes and scale factors for three components and writes them to a rect transform or a
 * canvas. The content size fitter only marks its rect for rebuild when something changes, and does
 * its sizing when the layout pass calls it, horizontal axis first. The aspect ratio fitter skips
 * that pass and resizes as soon as it is enabled, changed or told of new dimensions. Both record
 * the properties they drive in a tracker, cleared before each new round and on disable. The canvas
 * scaler recomputes through Handle and passes results through two setters that drop repeated
 * values.
 */
#include "ScriptEngine/UI/Fitters.h"

#include <algorithm>
#include <cmath>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/LayoutRebuilder.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
namespace
{
// Axis 0 is horizontal and anything else vertical, the numbering used by the fitters' axis
// parameters.
float AxisOf(Vector2 v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}
}

void ContentSizeFitter::set_horizontalFit(FitMode value)
{
    // The rebuild is requested only when SetStruct returns true, so a setter call it turns down
    // costs no layout pass.
    if (SetPropertyUtility::SetStruct(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value)
{
    if (SetPropertyUtility::SetStruct(m_VerticalFit, value))
        SetDirty();
}

RectTransform* ContentSizeFitter::get_rectTransform()
{
    // Looked up on first use and again whenever the held reference no longer tests as valid.
    if (!m_Rect)
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

void ContentSizeFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    // Releases the driven size properties, so they are no longer held by a fitter that is off.
    m_Tracker.Clear();
    // Marks directly instead of through SetDirty, whose IsActive test could swallow the request
    // while the component is being disabled.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    // Cleared only in the horizontal step, which has to run first: clearing in the vertical step
    // as well would drop the width entry just added.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical()
{
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::SetDirty()
{
    // An inactive fitter requests nothing; OnEnable makes the request once it is active again.
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis)
{
    const FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Returns before the tracker is touched, so an unconstrained axis stays free to be edited or
    // sized by others.
    if (fitting == FitMode::Unconstrained)
        return;
    // The get_rectTransform call here also fills m_Rect, which the size queries below read
    // directly; keep it ahead of them.
    m_Tracker.Add(this, get_rectTransform(),
                  axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    const float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(m_Rect.Get(), axis)
                                                   : LayoutUtility::GetPreferredSize(m_Rect.Get(), axis);
    // Sets the size through the size delta and leaves the anchors alone. The cast relies on axis 0
    // and 1 matching the Horizontal and Vertical values.
    get_rectTransform()->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void AspectRatioFitter::set_aspectMode(AspectMode value)
{
    if (SetPropertyUtility::SetStruct(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value)
{
    if (SetPropertyUtility::SetStruct(m_AspectRatio, value))
        SetDirty();
}

RectTransform* AspectRatioFitter::get_rectTransform()
{
    if (!m_Rect)
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

void AspectRatioFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable()
{
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void AspectRatioFitter::SetDirty()
{
    // Applies the ratio at once instead of queueing a layout rebuild, so a changed mode or ratio
    // shows in the rect when the setter returns.
    if (IsActive())
        UpdateRect();
}

Vector2 AspectRatioFitter::GetParentSize()
{
    RectTransform* parent = AsRectTransform(get_rectTransform()->get_parent());
    // With no parent, or a parent that is a plain transform, the size is zero, and the size delta
    // computed from it is then the full wanted size.
    if (!Object::op_Implicit(parent))
        return Vector2(0, 0);
    return parent->get_rect().get_size();
}

float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis)
{
    RectTransform* rect = get_rectTransform();
    // A rect's size is its size delta plus the part of the parent its anchors span, so that part
    // is taken off. With a parent 400 wide, anchors 0 to 1 and a wanted width of 300, the result
    // is 300 - 400 * 1 = -100. With both anchors at one point it is 300.
    return size - AxisOf(GetParentSize(), axis) *
                      (AxisOf(rect->get_anchorMax(), axis) - AxisOf(rect->get_anchorMin(), axis));
}

void AspectRatioFitter::UpdateRect()
{
    // Needed although SetDirty tests the same, because OnRectTransformDimensionsChange calls this
    // method directly.
    if (!IsActive())
        return;
    // Runs before the early returns below, so a ratio of 0 or mode None also lets go of whatever
    // was driven before.
    m_Tracker.Clear();
    // A ratio of 0 has no side to follow, and one that is not a finite number (stored data can
    // hold one) would make the rect NaN or infinite: the rect transform is left as it is.
    if (m_AspectRatio == 0)
        return;
    if (!std::isfinite(m_AspectRatio))
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8("AspectRatioFitter needs a finite aspect ratio: the rect is left "
                                                     "as it is."),
                        this);
        return;
    }
    RectTransform* rect = get_rectTransform();
    switch (m_AspectMode)
    {
    case AspectMode::HeightControlsWidth:
        m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaX);
        // Height 100 with ratio 1.5 gives width 150. Only the width is written, so running again
        // on the resulting dimension change gives the same answer.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->get_rect().get_height() * m_AspectRatio);
        break;
    case AspectMode::WidthControlsHeight:
        m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaY);
        // The inverse case: width 300 with ratio 1.5 gives height 200.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->get_rect().get_width() / m_AspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        m_Tracker.Add(this, rect,
                      static_cast<DrivenTransformProperties>(static_cast<int32_t>(DrivenTransformProperties::Anchors) |
                                                             static_cast<int32_t>(DrivenTransformProperties::AnchoredPosition) |
                                                             static_cast<int32_t>(DrivenTransformProperties::SizeDelta)));
        // The anchors are stretched over the parent before the size delta is computed, since
        // GetSizeDeltaToProduceSize reads them back from the rect.
        rect->set_anchorMin(Vector2(0, 0));
        rect->set_anchorMax(Vector2(1, 1));
        rect->set_anchoredPosition(Vector2(0, 0));
        // With stretched anchors a delta of 0 means exactly the parent's size, so only one axis
        // needs a value.
        Vector2 sizeDelta(0, 0);
        const Vector2 parentSize = GetParentSize();
        // Picks the axis to adjust. For a 400 by 200 parent and ratio 1, the test 200 * 1 < 400 is
        // true. FitInParent then sets x to 200 - 400 = -200, a 200 by 200 rect inside the parent.
        // EnvelopeParent sets y to 400 - 200 = 200, a 400 by 400 rect covering it.
        if ((parentSize.y * m_AspectRatio < parentSize.x) != (m_AspectMode == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parentSize.x / m_AspectRatio, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parentSize.y * m_AspectRatio, 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    default:
        break;
    }
}

void CanvasScaler::OnEnable()
{
    UIBehaviour::OnEnable();
    m_Canvas = GetComponent<Canvas>();
    // Applies the scale right away instead of waiting for the next Update; m_Canvas must be set
    // first, or Handle returns without effect.
    Handle();
}

void CanvasScaler::OnDisable()
{
    // Puts back 1 and 100, the values the m_Prev fields start with, so a scaler that never changed
    // the canvas writes nothing here.
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Handle()
{
    // A nested canvas is left alone; only a root canvas takes its scale from this component.
    if (!m_Canvas || !m_Canvas->get_isRootCanvas())
        return;
    // World space is tested before the scale mode, so m_UiScaleMode has no effect on such a
    // canvas.
    if (m_Canvas->get_renderMode() == RenderMode::WorldSpace)
    {
        HandleWorldCanvas();
        return;
    }
    switch (m_UiScaleMode)
    {
    case ScaleMode::ConstantVaderSize:
        HandleConstantVaderSize();
        break;
    case ScaleMode::ScaleWithScreenSize:
        HandleScaleWithScreenSize();
        break;
    case ScaleMode::ConstantPhysicalSize:
        HandleConstantPhysicalSize();
        break;
    }
}

void CanvasScaler::HandleWorldCanvas()
{
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantVaderSize()
{
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize()
{
    const Vector2 screenSize(static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height()));
    float scaleFactor = 0;
    switch (m_ScreenMatchMode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        // Blending logarithms makes doubling and halving cancel out. At twice the reference width,
        // half the reference height and a match of 0.5, the logs are 1 and -1, the blend is 0 and
        // the scale is 1; a plain average of 2 and 0.5 would give 1.25.
        const float logWidth = Mathf::Log(screenSize.x / m_ReferenceResolution.x, kLogBase);
        const float logHeight = Mathf::Log(screenSize.y / m_ReferenceResolution.y, kLogBase);
        const float logWeightedAverage = Mathf::Lerp(logWidth, logHeight, m_MatchWidthOrHeight);
        scaleFactor = std::pow(kLogBase, logWeightedAverage);
        break;
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the canvas at least as large as the reference on both axes: 1600
        // by 900 against 800 by 600 gives min(2, 1.5) = 1.5.
        scaleFactor = std::min(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
        break;
    case ScreenMatchMode::Shrink:
        // The larger ratio keeps the canvas within the reference on both axes: the same screen
        // gives 2, a canvas of 800 by 450.
        scaleFactor = std::max(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
        break;
    }
    SetScaleFactor(scaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize()
{
    const float currentDpi = Screen::get_dpi();
    // A reported DPI of 0 means the screen's density is unknown, so the configured fallback stands
    // in.
    const float dpi = currentDpi == 0 ? m_FallbackScreenDPI : currentDpi;
    float targetDPI = 1;
    // Each value is the number of that unit in one inch, so dpi / targetDPI is the pixels per
    // unit.
    switch (m_PhysicalUnit)
    {
    case Unit::Centimeters: targetDPI = 2.54f; break;
    case Unit::Millimeters: targetDPI = 25.4f; break;
    case Unit::Inches: targetDPI = 1; break;
    case Unit::Points: targetDPI = 72; break;
    case Unit::Picas: targetDPI = 6; break;
    }
    SetScaleFactor(dpi / targetDPI);
    // Scales sprites to match the unit. With points, 96 DPI and the default settings, the scale
    // factor is 96 / 72 = 1.33 and this is 100 * 72 / 96 = 75.
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit * targetDPI / m_DefaultSpriteDPI);
}

// A canvas destroyed after the scaler wrote to it takes nothing more: disabling the scaler then
// restores nothing and goes on with the rest of its disable.
void CanvasScaler::SetScaleFactor(float scaleFactor)
{
    // Compares with the last value written here, not with the canvas's current one, so a factor
    // set on the canvas by other code stays until the computed factor changes.
    if (scaleFactor == m_PrevScaleFactor || !m_Canvas)
        return;
    m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit)
{
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit || !m_Canvas)
        return;
    m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    // Remembered only after a real write, so a value skipped for lack of a canvas is tried again
    // on the next call.
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_MEMBERS(ContentSizeFitter)
{
    builder.Interface<ILayoutSelfController>();
    SCRIPT_FIELD(m_HorizontalFit).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_VerticalFit).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Rect).Private();
    SCRIPT_FIELD(m_Tracker).Private();
    SCRIPT_METHOD(get_horizontalFit);
    SCRIPT_METHOD(set_horizontalFit);
    SCRIPT_METHOD(get_verticalFit);
    SCRIPT_METHOD(set_verticalFit);
    SCRIPT_METHOD(SetLayoutHorizontal).Virtual();
    SCRIPT_METHOD(SetLayoutVertical).Virtual();
}

SCRIPT_MEMBERS(AspectRatioFitter)
{
    builder.Interface<ILayoutSelfController>();
    SCRIPT_FIELD(m_AspectMode).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_AspectRatio).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Rect).Private();
    SCRIPT_FIELD(m_Tracker).Private();
    SCRIPT_METHOD(get_aspectMode);
    SCRIPT_METHOD(set_aspectMode);
    SCRIPT_METHOD(get_aspectRatio);
    SCRIPT_METHOD(set_aspectRatio);
    SCRIPT_METHOD(SetLayoutHorizontal).Virtual();
    SCRIPT_METHOD(SetLayoutVertical).Virtual();
}

SCRIPT_MEMBERS(CanvasScaler)
{
    SCRIPT_FIELD(m_UiScaleMode).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ReferencePixelsPerUnit).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ScaleFactor).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ReferenceResolution).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_ScreenMatchMode).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MatchWidthOrHeight).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_PhysicalUnit).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FallbackScreenDPI).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DefaultSpriteDPI).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_DynamicPixelsPerUnit).Protected().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Canvas).Private();
    // The two m_Prev fields carry no SerializeField, unlike the settings above: they track what
    // was written at run time.
    SCRIPT_FIELD(m_PrevScaleFactor).Private();
    SCRIPT_FIELD(m_PrevReferencePixelsPerUnit).Private();
    SCRIPT_METHOD(Update).Virtual();
    SCRIPT_METHOD(Handle).Virtual();
    SCRIPT_METHOD(HandleWorldCanvas).Virtual();
    SCRIPT_METHOD(HandleConstantVaderSize).Virtual();
    SCRIPT_METHOD(HandleScaleWithScreenSize).Virtual();
    SCRIPT_METHOD(HandleConstantPhysicalSize).Virtual();
}
