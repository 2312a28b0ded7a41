// UIPanel: owns the widgets below it that have no nearer panel and draws them. Once a frame the
// panels, in depth order, bring their widgets' transforms, visibility and geometry up to date and
// then rebuild their batches from scratch or refill only the dirty ones; a batch (`UIDrawCall`)
// collects neighbouring widgets of one material, texture and shader. Afterwards each panel places
// its draw calls at its own position and numbers their render queues so that panels and batches
// draw in order. A panel may clip its widgets to a rectangle (soft edges or a mask texture), nested
// panels clipping further; the same rectangle culls widgets, anchors the panel's edges and keeps
// dragged content inside it.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/Internal/UIDrawCall.h"
#include "Kits/InterfaceToolkit/Internal/UIRect.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Vectors.h"

class UIPanel;
class UIWidget;

// Called after a frame in which a widget's geometry changed.
class UIPanelOnGeometryUpdated : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UIPanelOnGeometryUpdated, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIPanel/OnGeometryUpdated")
};

// Called with the panel whose clip offset or region moved.
class UIPanelOnClippingMoved : public ScriptDelegateOf<void(UIPanel*)>
{
    SCRIPT_CLASS(UIPanelOnClippingMoved, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIPanel/OnClippingMoved")
};

class UIPanel : public UIRect
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIPanel, UIRect, kInterfaceToolkitAssemblyName, "", "UIPanel")
public:
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using Vector4 = RevazErevav::Vector4;
    using Matrix4x4 = RevazErevav::Matrix4x4;
    using OnGeometryUpdated = UIPanelOnGeometryUpdated;
    using OnClippingMoved = UIPanelOnClippingMoved;

    enum class RenderQueue : int32_t
    {
        Automatic = 0,
        StartAt = 1,
        Explicit = 2,
    };

    UIPanel();

    OnGeometryUpdated* onGeometryUpdated;
    bool showInPanelTool;
    bool generateNormals;
    bool widgetsAreStatic;
    bool cullWhileDragging;
    bool alwaysOnScreen;
    bool anchorOffset;
    bool softBorderPadding;
    RenderQueue renderQueue;
    int32_t startingRenderQueue;
    BetterList<UIWidget*>* widgets;
    BetterList<UIDrawCall*>* drawCalls;
    Matrix4x4 worldToLocal;
    // Centre x, centre y, half width, half height.
    Vector4 drawCallClipRange;
    OnClippingMoved* onClipMove;

private:
    RevazErevav::ObjectRef<RevazErevav::Texture2D> mClipTexture;
    float mAlpha;
    UIDrawCall::Clipping mClipping;
    Vector4 mClipRange;
    Vector2 mClipSoftness;
    int32_t mDepth;
    int32_t mSortingOrder;
    bool mRebuild;
    bool mResized;
    Vector2 mClipOffset;
    float mCullTime;
    float mUpdateTime;
    int32_t mMatrixFrame;
    int32_t mAlphaFrameID;
    int32_t mLayer;
    Vector2 mMin;
    Vector2 mMax;
    bool mHalfVaderOffset;
    bool mUpdateScroll;
    RevazErevav::ObjectRef<UIPanel> mParentPanel;
    UIDrawCall::OnRenderCallback* mOnRender;
    bool mForced;

public:
    // Every enabled, initialised panel, sorted by `CompareFunc`.
    static inline BetterList<UIPanel*>* list = nullptr;

private:
    static inline int32_t mUpdateFrame = -1;
    static inline ScriptArrayOf<Vector3>* mCorners = nullptr;
    // Rects and localizations switched on before their start, in the order they were switched on,
    // and the ones being started from it.
    static inline BetterList<RevazErevav::ScriptBehaviour*>* mWaitingStart = nullptr;
    static inline BetterList<RevazErevav::ScriptBehaviour*>* mStarting = nullptr;

public:
    static BetterList<UIPanel*>* get_list();
    // A rect or localization switched on before its start waits here, and the panels start it
    // before they draw. Shown after the frame's starts ran (an animator switches panels on between
    // the updates and the late updates), it would otherwise start after the panels drew, and for a
    // frame neither the panel it replaces nor the new one would show.
    static void WaitForStart(RevazErevav::ScriptBehaviour* component);
    static void StopWaitingForStart(RevazErevav::ScriptBehaviour* component);

private:
    static void StartWaiting();

public:
    static int32_t get_nextUnusedDepth();
    int32_t get_depth() const { return mDepth; }
    void set_depth(int32_t value);
    bool get_canBeAnchored() override { return mClipping != UIDrawCall::Clipping::None; }
    float get_alpha() override { return mAlpha; }
    void set_alpha(float value) override;
    int32_t get_sortingOrder() const { return mSortingOrder; }
    void set_sortingOrder(int32_t value);
    bool get_halfVaderOffset() const { return mHalfVaderOffset; }
    bool get_usedForUI();
    Vector3 get_drawCallOffset();

    // Clipping.
    UIDrawCall::Clipping get_clipping() const { return mClipping; }
    void set_clipping(UIDrawCall::Clipping value);
    // The panels of the chain up from this one that clip.
    int32_t get_clipCount();
    bool get_hasClipping() const
    {
        return mClipping == UIDrawCall::Clipping::SoftClip || mClipping == UIDrawCall::Clipping::TextureMask;
    }
    bool get_hasCumulativeClipping() { return get_clipCount() != 0; }
    bool get_clipsChildren() { return get_clipCount() != 0; }
    UIPanel* get_parentPanel() const { return mParentPanel.Get(); }
    Vector2 get_clipOffset() const { return mClipOffset; }
    void set_clipOffset(Vector2 value);
    RevazErevav::Texture2D* get_clipTexture() const { return mClipTexture.Get(); }
    void set_clipTexture(RevazErevav::Texture2D* value);
    Vector4 get_baseClipRegion() const { return mClipRange; }
    void set_baseClipRegion(Vector4 value);
    Vector4 get_clipRange() const { return mClipRange; }
    void set_clipRange(Vector4 value) { set_baseClipRegion(value); }
    Vector4 get_finalClipRegion();
    Vector2 get_clipSoftness() const { return mClipSoftness; }
    void set_clipSoftness(Vector2 value);
    float get_width() { return GetViewSize().x; }
    float get_height() { return GetViewSize().y; }
    Vector2 GetViewSize();
    ScriptArrayOf<Vector3>* get_localCorners() override;
    ScriptArrayOf<Vector3>* get_worldCorners() override;
    ScriptArrayOf<Vector3>* GetSides(RevazErevav::Transform* relativeTo) override;
    bool IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    bool IsVisible(Vector3 worldPos);
    bool IsVisible(UIWidget* w);
    bool Affects(UIWidget* w);
    virtual Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max);
    // Moves the target (at once, or by a spring of strength 13 on real time) so that the bounds,
    // in the panel's space, lie inside the clip window; false when they already do.
    bool ConstrainTargetToBounds(RevazErevav::Transform* target, RevazErevav::Bounds& targetBounds, bool immediate);
    // The same for the target's widgets.
    bool ConstrainTargetToBounds(RevazErevav::Transform* target, bool immediate);
    void SetRect(float x, float y, float width, float height) override;

    static int32_t CompareFunc(UIPanel* a, UIPanel* b);
    void SetDirty();
    void Invalidate(bool includeChildren) override;
    float CalculateFinalAlpha(int32_t frameID) override;
    void RebuildAllDrawCalls() { mRebuild = true; }
    void Refresh();
    void AddWidget(UIWidget* w);
    void RemoveWidget(UIWidget* w);
    void SortWidgets();
    UIDrawCall* FindDrawCall(UIWidget* w);
    void FillAllDrawCalls();
    bool FillDrawCall(UIDrawCall* dc);
    Vector2 GetWindowSize();

    static UIPanel* Find(RevazErevav::Transform* trans);
    static UIPanel* Find(RevazErevav::Transform* trans, bool createIfMissing);
    static UIPanel* Find(RevazErevav::Transform* trans, bool createIfMissing, int32_t layer);

    // The engine's messages.
    void Awake();
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate();
    void ParentHasChanged() override;

protected:
    void OnStart() override;
    void OnInit() override;
    void OnAnchor() override;

private:
    void InvalidateClipping();
    void RestartCullTimer();
    void UpdateTransformMatrix();
    void FindParent();
    void UpdateSelf();
    void UpdateLayers();
    void UpdateWidgets();
    void UpdateDrawCalls();
    void CloseDrawCall(UIDrawCall*& dc, int32_t& count);
    void WriteWidget(UIWidget* w, UIDrawCall* dc);
};
SCRIPT_ENUM(UIPanel::RenderQueue, kInterfaceToolkitAssemblyName, "", "UIPanel/RenderQueue");
