// Rules that size a rect transform or a canvas: the content size fitter (a self controller of
// the layout passes, sizing to the minimum or preferred size of the elements on it), the aspect
// ratio fitter (applied at once on its own changes) and the canvas scaler (a root canvas's scale
// factor and reference pixels per unit, every frame, written only on a change).
#pragma once

#include <cstdint>

#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/UI/LayoutInterfaces.h"

namespace RevazErevav::UI
{
// How one axis is sized: left alone, or set to the minimum or preferred size that LayoutUtility
// reports. The fitter keeps one value for each axis.
enum class ContentFitMode : int32_t
{
    Unconstrained = 0,
    MinSize = 1,
    PreferredSize = 2,
};

// Which side follows which. The first two sizing modes derive one side of the rect from its other
// side; the last two ignore the rect's own size and derive it from the parent's.
enum class AspectMode : int32_t
{
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4,
};

// Where the scale factor comes from for a canvas that is not in world space: a fixed number, the
// screen size against a reference, or the screen's DPI.
enum class CanvasScaleMode : int32_t
{
    ConstantVaderSize = 0,
    ScaleWithScreenSize = 1,
    ConstantPhysicalSize = 2,
};

// How the width and height ratios become one factor: a weighted blend, the smaller one, or the
// larger one.
enum class ScreenMatchMode : int32_t
{
    MatchWidthOrHeight = 0,
    Expand = 1,
    Shrink = 2,
};

// The physical unit that one canvas unit stands for in ConstantPhysicalSize mode.
enum class PhysicalUnit : int32_t
{
    Centimeters = 0,
    Millimeters = 1,
    Inches = 2,
    Points = 3,
    Picas = 4,
};
}
// The slash names a type nested in the script class. Here the enums sit at namespace level, so
// that they can be registered before the classes that use them, and some classes add a short
// alias.
SCRIPT_ENUM(RevazErevav::UI::ContentFitMode, kEngineAssemblyName, "RevazErevav.UI", "ContentSizeFitter/FitMode");
SCRIPT_ENUM(RevazErevav::UI::AspectMode, kEngineAssemblyName, "RevazErevav.UI", "AspectRatioFitter/AspectMode");
SCRIPT_ENUM(RevazErevav::UI::CanvasScaleMode, kEngineAssemblyName, "RevazErevav.UI", "CanvasScaler/ScaleMode");
SCRIPT_ENUM(RevazErevav::UI::ScreenMatchMode, kEngineAssemblyName, "RevazErevav.UI", "CanvasScaler/ScreenMatchMode");
SCRIPT_ENUM(RevazErevav::UI::PhysicalUnit, kEngineAssemblyName, "RevazErevav.UI", "CanvasScaler/Unit");

namespace RevazErevav::UI
{
class ContentSizeFitter : public EventSystems::UIBehaviour, public virtual ILayoutSelfController
{
    SCRIPT_CLASS(ContentSizeFitter, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI",
                 "ContentSizeFitter")
public:
    using FitMode = ContentFitMode;

    FitMode get_horizontalFit() { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode get_verticalFit() { return m_VerticalFit; }
    void set_verticalFit(FitMode value);
    RectTransform* get_rectTransform();

    void OnEnable() override;
    void OnDisable() override;
    // A resize from outside can change what the layout should produce, so it requests a new pass;
    // the size itself is not touched here.
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Both axes start unconstrained, so a newly added fitter changes nothing until a mode is set.
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    // A cache filled by get_rectTransform; go through that method unless it has already run.
    ObjectRef<RectTransform> m_Rect;
    // Holds the driven axes of the current layout round, collected over the horizontal and then
    // the vertical step.
    DrivenRectTransformTracker m_Tracker{};

protected:
    void SetDirty();

private:
    void HandleSelfFittingAlongAxis(int32_t axis);
};

class AspectRatioFitter : public EventSystems::UIBehaviour, public virtual ILayoutSelfController
{
    SCRIPT_CLASS(AspectRatioFitter, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI",
                 "AspectRatioFitter")
public:
    AspectMode get_aspectMode() { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float get_aspectRatio() { return m_AspectRatio; }
    void set_aspectRatio(float value);
    RectTransform* get_rectTransform();

    void OnEnable() override;
    void OnDisable() override;
    // Reapplies the ratio at once; UpdateRect makes its own active test, so this may arrive while
    // the fitter is disabled.
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    // Both layout steps are empty on purpose: the interface demands them, but the sizing happens
    // in UpdateRect, outside the layout passes.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    AspectMode m_AspectMode = AspectMode::None;
    // Width divided by height: 2 makes the rect twice as wide as it is high.
    float m_AspectRatio = 1;
    ObjectRef<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker{};

protected:
    void SetDirty();

private:
    // A ratio of 0 leaves the rect transform alone.
    void UpdateRect();
    // The size delta that gives the rect the wanted size on one axis under its present anchors, so
    // set the anchors before calling it.
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
    Vector2 GetParentSize();
};

// The setters only store their value; the canvas sees it at the next Handle, normally from Update.
// Override one of the Handle methods to change how a single mode computes its values.
class CanvasScaler : public EventSystems::UIBehaviour
{
    SCRIPT_CLASS(CanvasScaler, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI", "CanvasScaler")
public:
    using ScaleMode = CanvasScaleMode;
    using Unit = PhysicalUnit;
    // Used both to take the logarithms and to raise the blend back, so the two steps undo each
    // other.
    static constexpr float kLogBase = 2;

    ScaleMode get_uiScaleMode() { return m_UiScaleMode; }
    void set_uiScaleMode(ScaleMode value) { m_UiScaleMode = value; }
    float get_referencePixelsPerUnit() { return m_ReferencePixelsPerUnit; }
    void set_referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float get_scaleFactor() { return m_ScaleFactor; }
    void set_scaleFactor(float value) { m_ScaleFactor = value; }
    Vector2 get_referenceResolution() { return m_ReferenceResolution; }
    void set_referenceResolution(Vector2 value) { m_ReferenceResolution = value; }
    ScreenMatchMode get_screenMatchMode() { return m_ScreenMatchMode; }
    void set_screenMatchMode(ScreenMatchMode value) { m_ScreenMatchMode = value; }
    float get_matchWidthOrHeight() { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
    Unit get_physicalUnit() { return m_PhysicalUnit; }
    void set_physicalUnit(Unit value) { m_PhysicalUnit = value; }
    float get_fallbackScreenDPI() { return m_FallbackScreenDPI; }
    void set_fallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
    float get_defaultSpriteDPI() { return m_DefaultSpriteDPI; }
    void set_defaultSpriteDPI(float value) { m_DefaultSpriteDPI = value; }
    float get_dynamicPixelsPerUnit() { return m_DynamicPixelsPerUnit; }
    void set_dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

    void OnEnable() override;
    void OnDisable() override;
    // Polls instead of listening for changes, which is how a new screen size, DPI, render mode or
    // setting gets noticed.
    virtual void Update() { Handle(); }
    virtual void Handle();
    virtual void HandleWorldCanvas();
    virtual void HandleConstantVaderSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();

    ScaleMode m_UiScaleMode = ScaleMode::ConstantVaderSize;
    float m_ReferencePixelsPerUnit = 100;
    float m_ScaleFactor = 1;
    // Read only in ScaleWithScreenSize mode, as the divisor of the screen size.
    Vector2 m_ReferenceResolution = Vector2(800, 600);
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width alone, 1 the height alone, and values between blend the two; Expand and
    // Shrink ignore it.
    float m_MatchWidthOrHeight = 0;
    Unit m_PhysicalUnit = Unit::Points;
    // Used only when the screen reports a DPI of 0.
    float m_FallbackScreenDPI = 96;
    float m_DefaultSpriteDPI = 96;
    // Serves as the scale factor of a world space canvas, in place of m_ScaleFactor.
    float m_DynamicPixelsPerUnit = 1;
    ObjectRef<Canvas> m_Canvas;
    // The last values written to the canvas. Their starting values must stay equal to those
    // OnDisable restores, or the comparison in the setters would skip a needed write.
    float m_PrevScaleFactor = 1;
    float m_PrevReferencePixelsPerUnit = 100;

protected:
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);
};
}
