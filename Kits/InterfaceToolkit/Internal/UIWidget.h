// UIWidget: the drawable rectangle, base of every visible element. A widget is a rect with a size
// in whole units, a pivot that places the rectangle around the transform's origin, a colour whose
// alpha chains down the hierarchy, a depth that orders it among its neighbours and a geometry that
// its kind fills with quads. The size setters keep anchored edges consistent (through
// `RIRIMath::AdjustWidget`), `OnAnchor` follows the anchor targets in whole units, and the corner
// and side queries share one scratch array that the next query overwrites.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIDrawCall.h"
#include "Kits/InterfaceToolkit/Internal/UIGeometry.h"
#include "Kits/InterfaceToolkit/Internal/UIRect.h"
#include "Kits/InterfaceToolkit/Internal/WidgetPivot.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Vectors.h"

class UIPanel;
class UIWidget;

// Called while the widget has moved, once per frame.
class UIWidgetOnDimensionsChanged : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UIWidgetOnDimensionsChanged, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIWidget/OnDimensionsChanged")
};

// Called by a kind's fill after it appended its quads, from the first appended vertex on.
class UIWidgetOnPostFillCallback
    : public ScriptDelegateOf<void(UIWidget*, int32_t, BetterList<RevazErevav::Vector3>*,
                                   BetterList<RevazErevav::Vector2>*, BetterList<RevazErevav::Color32>*)>
{
    SCRIPT_CLASS(UIWidgetOnPostFillCallback, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIWidget/OnPostFillCallback")
};

// False rejects an event hit at that world point.
class UIWidgetHitCheck : public ScriptDelegateOf<bool(RevazErevav::Vector3)>
{
    SCRIPT_CLASS(UIWidgetHitCheck, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "", "UIWidget/HitCheck")
};

class UIWidget : public UIRect
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIWidget, UIRect, kInterfaceToolkitAssemblyName, "", "UIWidget")
public:
    using Pivot = UIWidgetPivot;
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using Vector4 = RevazErevav::Vector4;
    using Color = RevazErevav::Color;
    using OnDimensionsChanged = UIWidgetOnDimensionsChanged;
    using OnPostFillCallback = UIWidgetOnPostFillCallback;
    using HitCheck = UIWidgetHitCheck;

    enum class AspectRatioSource : int32_t
    {
        Free = 0,
        BasedOnWidth = 1,
        BasedOnHeight = 2,
    };

    UIWidget();

protected:
    Color mColor;
    Pivot mPivot;
    int32_t mWidth;
    int32_t mHeight;
    int32_t mDepth;

public:
    OnDimensionsChanged* onChange;
    OnPostFillCallback* onPostFill;

protected:
    UIDrawCall::OnRenderCallback* mOnRender;

public:
    bool autoResizeBoxCollider;
    bool hideIfOffScreen;
    AspectRatioSource keepAspectRatio;
    float aspectRatio;
    HitCheck* hitCheck;
    RevazErevav::ObjectRef<UIPanel> panel;
    UIGeometry* geometry;
    bool fillGeometry;

protected:
    bool mPlayMode;
    Vector4 mDrawRegion;
    RevazErevav::Matrix4x4 mLocalToPanel;
    bool mIsVisibleByAlpha;
    bool mIsVisibleByPanel;
    bool mIsInFront;
    float mLastAlpha;
    bool mMoved;

public:
    // Set by the panel that merges the widget's vertices into it.
    RevazErevav::ObjectRef<UIDrawCall> drawCall;

protected:
    ScriptArrayOf<Vector3>* mCorners;
    int32_t mAlphaFrameID;
    int32_t mMatrixFrame;
    Vector3 mOldV0;
    Vector3 mOldV1;

public:
    UIDrawCall::OnRenderCallback* get_onRender() const { return mOnRender; }
    void set_onRender(UIDrawCall::OnRenderCallback* value);
    Vector4 get_drawRegion() const { return mDrawRegion; }
    void set_drawRegion(Vector4 value);
    Vector2 get_pivotOffset() const;
    int32_t get_width() const { return mWidth; }
    void set_width(int32_t value);
    int32_t get_height() const { return mHeight; }
    void set_height(int32_t value);
    Color get_color() const { return mColor; }
    void set_color(Color value);
    float get_alpha() override { return mColor.a; }
    void set_alpha(float value) override;
    bool get_isVisible();
    bool get_hasVertices();
    Pivot get_rawPivot() const { return mPivot; }
    void set_rawPivot(Pivot value);
    Pivot get_pivot() const { return mPivot; }
    // Keeps the rectangle where it is on screen: the transform moves instead.
    void set_pivot(Pivot value);
    int32_t get_depth() const { return mDepth; }
    // Moves the widget within its panel's order.
    void set_depth(int32_t value);
    // Depth among all panels' widgets: the panel's depth counts a thousand.
    int32_t get_raycastDepth();

    // Bottom-left, top-left, top-right, bottom-right, in the shared scratch array.
    ScriptArrayOf<Vector3>* get_localCorners() override;
    virtual Vector2 get_localSize();
    Vector3 get_localCenter();
    ScriptArrayOf<Vector3>* get_worldCorners() override;
    Vector3 get_worldCenter();
    // The drawn part of the local rectangle: (left, bottom, right, top).
    virtual Vector4 get_drawingDimensions();
    // Kinds with a material override these; the base has none and refuses to be given one.
    virtual RevazErevav::Material* get_material();
    virtual void set_material(RevazErevav::Material* value);
    virtual RevazErevav::Texture* get_mainTexture();
    virtual void set_mainTexture(RevazErevav::Texture* value);
    virtual RevazErevav::Shader* get_shader();
    virtual void set_shader(RevazErevav::Shader* value);
    Vector2 get_relativeSize() const { return Vector2(1.0f, 1.0f); }
    bool get_hasBoxCollider();
    virtual int32_t get_minWidth() { return 2; }
    virtual int32_t get_minHeight() { return 2; }
    virtual Vector4 get_border() { return Vector4(0.0f, 0.0f, 0.0f, 0.0f); }
    virtual void set_border(Vector4) {}

    void SetDimensions(int32_t w, int32_t h);
    // Refits the object's box collider while the widget is enabled and active.
    void ResizeCollider();
    // x and y the bottom-left corner in the parent's space.
    void SetRect(float x, float y, float width, float height) override;
    // Left, top, right and bottom middles, in the shared scratch array.
    ScriptArrayOf<Vector3>* GetSides(RevazErevav::Transform* relativeTo) override;
    RevazErevav::Bounds CalculateBounds();
    RevazErevav::Bounds CalculateBounds(RevazErevav::Transform* relativeParent);

    float CalculateFinalAlpha(int32_t frameID) override;
    float CalculateCumulativeAlpha(int32_t frameID);
    void Invalidate(bool includeChildren) override;
    bool UpdateVisibility(bool visibleByAlpha, bool visibleByPanel);
    virtual void MarkAsChanged();
    void SetDirty();
    // The panel's per-frame calls: true when the widget moved or changed, and when its part of
    // the draw call changed (refilled, re-transformed or emptied).
    bool UpdateTransform(int32_t frame);
    bool UpdateGeometry(int32_t frame);
    virtual void MakeVaderPerfect();
    // Appends the panel-space copy of the geometry to a draw call's lists (n absent: no normals).
    void WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<RevazErevav::Color32>* c,
                        BetterList<Vector3>* n, BetterList<Vector4>* t);
    // A kind appends its quads in widget space inside drawingDimensions, four vertices each with one
    // texture coordinate and colour, then calls onPostFill; the base appends nothing.
    virtual void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<RevazErevav::Color32>* cols);

    // Depth first; at one depth, widgets of one material side by side, live materials first, then
    // destroyed ones, then widgets without one. A strict order, so sorts may use it.
    static int32_t PanelCompareFunc(UIWidget* left, UIWidget* right);
    // Panels first, then the order within a panel; widgets without a live panel last. A strict
    // order, so sorts may use it.
    static int32_t FullCompareFunc(UIWidget* left, UIWidget* right);

    // The nearest panel on the object or above, made with an interface root when there is none.
    UIPanel* CreatePanel();
    void RemoveFromPanel();
    // A widget on another layer than its panel is moved to the panel's layer, with a warning.
    void CheckLayer();
    void ParentHasChanged() override;

    virtual void Awake();
    void OnDisable() override;
    void OnDestroy();
    void OnApplicationPause(bool paused);

protected:
    void UpdateFinalAlpha(int32_t frameID);
    void OnInit() override;
    virtual void UpgradeFrom265();
    void OnStart() override;
    void OnUpdate() override;
    void OnAnchor() override;

private:
    // The local rectangle's (x0, y0, x1, y1).
    Vector4 LocalRect() const;
    void UpdateLocalToPanel(int32_t frame);
    void RecordPlacement(int32_t frame);
};
SCRIPT_ENUM(UIWidget::AspectRatioSource, kInterfaceToolkitAssemblyName, "", "UIWidget/AspectRatioSource");

// The common base of the toolkit's controls; no members of its own.
class UIWidgetContainer : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIWidgetContainer, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                 "UIWidgetContainer")
};

// A marker holding snapshot settings for the editor; tagged "EditorOnly" at start.
class UISnapshotPoint : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UISnapshotPoint, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UISnapshotPoint")
public:
    UISnapshotPoint();

    bool isOrthographic;
    float nearClip;
    float farClip;
    int32_t fieldOfView;
    float orthoSize;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> thumbnail;

    void Start();
};
