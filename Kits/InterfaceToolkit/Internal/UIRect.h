// UIRect: the base of every toolkit component that occupies a rectangle (widgets and panels).
// Each edge may be anchored to another rect, a camera's view or any transform, by a relative
// position along the target plus a whole-vader offset; the per-frame `Update` brings anchor
// targets up to date first, applies the anchors through the derived class's `OnAnchor` and then
// runs its `OnUpdate`. It also links the rect to the nearest rect above (`parent`), the rects below
// that name it (`mChildren`) and the interface root, and carries the alpha contract.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

class UIRect;
class UIRoot;

// One anchored edge (script class "UIRect/AnchorPoint").
class UIRectAnchorPoint : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIRectAnchorPoint, ScriptObject, kInterfaceToolkitAssemblyName, "",
                                   "UIRect/AnchorPoint")
public:
    UIRectAnchorPoint() = default;
    explicit UIRectAnchorPoint(float relative) : relative(relative) {}

    RevazErevav::ObjectRef<RevazErevav::Transform> target;
    float relative = 0.0f;
    int32_t absolute = 0;
    // Found by the last anchor reset: the rect on target, else the camera that renders its layer.
    RevazErevav::ObjectRef<UIRect> rect;
    RevazErevav::ObjectRef<RevazErevav::Camera> targetCam;

    // absolute = floor(absolute + 0.5).
    void Set(float relative, float absolute);
    void Set(RevazErevav::Transform* target, float relative, float absolute);
    // The pair of the smallest offset; ties fall to the later candidate.
    void SetToNearest(float abs0, float abs1, float abs2);
    void SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2);
    // The offset that puts the edge at the given local x (y) of parent's space.
    void SetHorizontal(RevazErevav::Transform* parent, float localPos);
    void SetVertical(RevazErevav::Transform* parent, float localPos);
    // The target rect's or camera's sides relative to relativeTo; absent for a plain transform.
    ScriptArrayOf<RevazErevav::Vector3>* GetSides(RevazErevav::Transform* relativeTo);
};

class UIRect : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIRect, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIRect")
public:
    using AnchorPoint = UIRectAnchorPoint;
    enum class AnchorUpdate : int32_t
    {
        OnEnable = 0,
        OnUpdate = 1,
        OnStart = 2,
    };

    UIRect();

    AnchorPoint* leftAnchor;
    AnchorPoint* rightAnchor;
    AnchorPoint* bottomAnchor;
    AnchorPoint* topAnchor;
    AnchorUpdate updateAnchors;

    RevazErevav::GameObject* get_cachedGameObject();
    RevazErevav::Transform* get_cachedTransform();
    RevazErevav::Camera* get_anchorCamera();
    bool get_isFullyAnchored();
    virtual bool get_isAnchoredHorizontally();
    virtual bool get_isAnchoredVertically();
    virtual bool get_canBeAnchored();
    bool get_isAnchored();
    UIRect* get_parent();
    UIRoot* get_root();

    virtual float get_alpha() = 0;
    virtual void set_alpha(float value) = 0;
    virtual float CalculateFinalAlpha(int32_t frameID) = 0;
    virtual ScriptArrayOf<RevazErevav::Vector3>* get_localCorners() = 0;
    virtual ScriptArrayOf<RevazErevav::Vector3>* get_worldCorners() = 0;
    virtual void Invalidate(bool includeChildren);
    virtual ScriptArrayOf<RevazErevav::Vector3>* GetSides(RevazErevav::Transform* relativeTo);

    // The engine's messages.
    virtual void OnEnable();
    virtual void OnDisable();
    void Start();
    void Update();
    // Starts a rect that was switched on before its start (the panels do so before they draw);
    // the engine's own start that follows then does nothing.
    void StartBeforeDrawing();

    virtual void SetRect(float x, float y, float width, float height) = 0;
    virtual void ParentHasChanged();

    // Applies the anchors at once (modes OnUpdate and OnEnable only).
    void UpdateAnchors();
    void ResetAnchors();
    void ResetAndUpdateAnchors();
    void SetAnchor(RevazErevav::Transform* t);
    void SetAnchor(RevazErevav::GameObject* go);
    void SetAnchor(RevazErevav::GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top);

protected:
    virtual void OnInit();
    virtual void OnAnchor() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() {}
    float get_cameraRayDistance();
    RevazErevav::Vector3 GetLocalPos(AnchorPoint* ac, RevazErevav::Transform* trans);

    RevazErevav::ObjectRef<RevazErevav::GameObject> mGo;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    BetterList<UIRect*>* mChildren;
    bool mChanged;
    bool mStarted;
    bool mParentFound;

private:
    bool mUpdateAnchors;
    int32_t mUpdateFrame;
    bool mAnchorsCached;
    bool mStartedBeforeDrawing;

public:
    // The cumulative alpha of the current frame.
    float finalAlpha;

private:
    RevazErevav::ObjectRef<UIRoot> mRoot;
    RevazErevav::ObjectRef<UIRect> mParent;
    bool mRootSet;

protected:
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;

    // The base GetSides' one shared result.
    static inline ScriptArrayOf<RevazErevav::Vector3>* mSides = nullptr;
};
SCRIPT_ENUM(UIRect::AnchorUpdate, kInterfaceToolkitAssemblyName, "", "UIRect/AnchorUpdate");
