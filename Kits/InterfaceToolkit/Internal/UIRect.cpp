/*
 * Ties a rectangle's edges to other objects and keeps its place in a tree of rectangles. An anchor
 * point holds a target, a fraction across the target's sides and a whole-number offset.
 * ResetAnchors finds the rect or camera behind each target, and Update brings the target rects up
 * to date before it calls OnAnchor, which subclasses supply. Start, or a later OnEnable, leads to
 * OnInit, which enters the rect in its parent's child list, and OnDisable takes it out. Parent,
 * root and camera are cached, so changing targets or the hierarchy calls for ResetAnchors or
 * ParentHasChanged.
 */
#include "Kits/InterfaceToolkit/Internal/UIRect.h"

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Plane.h"
#include "ScriptEngine/Values/Ray.h"

using RevazErevav::Camera;
using RevazErevav::GameObject;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Transform;
using RevazErevav::Vector3;

namespace
{
bool Live(const RevazErevav::Object* obj)
{
    return Object::op_Implicit(const_cast<RevazErevav::Object*>(obj));
}

template <class T>
bool Live(const RevazErevav::ObjectRef<T>& ref)
{
    return static_cast<bool>(ref);
}
}

void UIRectAnchorPoint::Set(float rel, float abs)
{
    relative = rel;
    // Halves round upwards: 2.5 is stored as 3 and -2.5 as -2.
    absolute = Mathf::FloorToInt(abs + 0.5f);
}

void UIRectAnchorPoint::Set(Transform* t, float rel, float abs)
{
    // Only the target changes here. The rect and targetCam found for the previous target stay in
    // place until the owner's ResetAnchors runs.
    target = t;
    relative = rel;
    absolute = Mathf::FloorToInt(abs + 0.5f);
}

void UIRectAnchorPoint::SetToNearest(float abs0, float abs1, float abs2)
{
    SetToNearest(0.0f, 0.5f, 1.0f, abs0, abs1, abs2);
}

// Each offset is paired with a fraction, and the pair with the smallest distance is kept with its
// sign. Offsets of 12, -3 and -18 select rel1 and store -3.
void UIRectAnchorPoint::SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2)
{
    const float a0 = Mathf::Abs(abs0);
    const float a1 = Mathf::Abs(abs1);
    const float a2 = Mathf::Abs(abs2);
    if (a0 < a1 && a0 < a2)
        Set(rel0, abs0);
    else if (a1 < a0 && a1 < a2)
        Set(rel1, abs1);
    else
        Set(rel2, abs2);
}

// Works the anchoring formula backwards: it keeps the fraction and finds the offset that puts the
// edge at localPos. With sides at -100 and 100, a fraction of 1 and a localPos of 90, the offset
// becomes -10.
void UIRectAnchorPoint::SetHorizontal(Transform* parent, float localPos)
{
    if (rect)
    {
        ScriptArrayOf<Vector3>* sides = rect->GetSides(parent);
        const float targetPos = Mathf::Lerp((*sides)[0].x, (*sides)[2].x, relative);
        absolute = Mathf::FloorToInt(localPos - targetPos + 0.5f);
        return;
    }
    // This path needs a target, so callers check for one first. The target counts as a single
    // point here, and the fraction is not used.
    Vector3 targetPos = target->get_position();
    if (Live(parent))
        targetPos = parent->InverseTransformPoint(targetPos);
    absolute = Mathf::FloorToInt(localPos - targetPos.x + 0.5f);
}

void UIRectAnchorPoint::SetVertical(Transform* parent, float localPos)
{
    if (rect)
    {
        ScriptArrayOf<Vector3>* sides = rect->GetSides(parent);
        // Entry 3 is the bottom and entry 1 the top, so a fraction of 0 means the bottom edge.
        const float targetPos = Mathf::Lerp((*sides)[3].y, (*sides)[1].y, relative);
        absolute = Mathf::FloorToInt(localPos - targetPos + 0.5f);
        return;
    }
    Vector3 targetPos = target->get_position();
    if (Live(parent))
        targetPos = parent->InverseTransformPoint(targetPos);
    absolute = Mathf::FloorToInt(localPos - targetPos.y + 0.5f);
}

// A null result means there is no target, or that the target has neither a rect nor a camera and
// so has no extent. Callers must be ready for it; UIPanel::OnAnchor then falls back to
// GetLocalPos.
ScriptArrayOf<Vector3>* UIRectAnchorPoint::GetSides(Transform* relativeTo)
{
    if (!target)
        return nullptr;
    if (rect)
        return rect->GetSides(relativeTo);
    Camera* cam = target->GetComponent<Camera>();
    if (Live(cam))
        return RIRITools::GetSides(cam, relativeTo);
    return nullptr;
}

// A frame of -1 matches no real frame, so the first Update is not skipped, and mUpdateAnchors
// starts true so that it handles the anchors once in every update mode.
UIRect::UIRect()
    : leftAnchor(ScriptNew<AnchorPoint>()), rightAnchor(ScriptNew<AnchorPoint>(1.0f)),
      bottomAnchor(ScriptNew<AnchorPoint>()), topAnchor(ScriptNew<AnchorPoint>(1.0f)),
      updateAnchors(AnchorUpdate::OnUpdate), mChildren(ScriptNew<BetterList<UIRect*>>()), mChanged(true),
      mStarted(false), mParentFound(false), mUpdateAnchors(true), mUpdateFrame(-1), mAnchorsCached(false),
      mStartedBeforeDrawing(false), finalAlpha(1.0f), mRootSet(false)
{
}

GameObject* UIRect::get_cachedGameObject()
{
    if (!mGo)
        mGo = get_gameObject();
    return mGo.Get();
}

Transform* UIRect::get_cachedTransform()
{
    if (!mTrans)
        mTrans = get_transform();
    return mTrans.Get();
}

Camera* UIRect::get_anchorCamera()
{
    // ResetAnchors is what fills mCam. Methods that read mCam directly, such as GetSides and
    // GetLocalPos, call this getter first for that reason.
    if (!mAnchorsCached)
        ResetAnchors();
    return mCam.Get();
}

bool UIRect::get_isFullyAnchored()
{
    return leftAnchor->target && rightAnchor->target && topAnchor->target && bottomAnchor->target;
}

bool UIRect::get_isAnchoredHorizontally()
{
    return leftAnchor->target || rightAnchor->target;
}

bool UIRect::get_isAnchoredVertically()
{
    return bottomAnchor->target || topAnchor->target;
}

// Subclasses can override this to return false, which makes get_isAnchored false even when targets
// are set.
bool UIRect::get_canBeAnchored()
{
    return true;
}

bool UIRect::get_isAnchored()
{
    return (leftAnchor->target || rightAnchor->target || topAnchor->target || bottomAnchor->target) &&
           get_canBeAnchored();
}

UIRect* UIRect::get_parent()
{
    if (!mParentFound)
    {
        // The flag is set whatever the search finds, so a rect without a parent doesn't search
        // again on each call. The search begins at the parent transform so that the rect can't
        // find itself.
        mParentFound = true;
        mParent = RIRITools::FindInParents<UIRect>(get_cachedTransform()->get_parent());
    }
    return mParent.Get();
}

UIRoot* UIRect::get_root()
{
    // The question is passed up the chain, so only the topmost rect searches for the root and
    // caches it, including a result of none.
    UIRect* pt = get_parent();
    if (Live(pt))
        return pt->get_root();
    if (!mRootSet)
    {
        mRootSet = true;
        mRoot = RIRITools::FindInParents<UIRoot>(get_cachedTransform());
    }
    return mRoot.Get();
}

float UIRect::get_cameraRayDistance()
{
    Camera* cam = get_anchorCamera();
    if (!Live(cam))
        return 0.0f;
    if (!cam->get_orthographic())
    {
        Transform* t = get_cachedTransform();
        Transform* c = cam->get_transform();
        // For a perspective camera the depth is where its forward ray meets the plane the rect
        // lies in. If the ray misses that plane, the midpoint below is used instead.
        const RevazErevav::Plane p(t->get_rotation() * Vector3::get_back(), t->get_position());
        const RevazErevav::Ray ray(c->get_position(), c->get_rotation() * Vector3::get_forward());
        float dist = 0.0f;
        if (p.Raycast(ray, dist))
            return dist;
    }
    // Halfway between the clip planes: near 1 and far 101 give 51.
    return Mathf::Lerp(cam->get_nearClipPlane(), cam->get_farClipPlane(), 0.5f);
}

void UIRect::Invalidate(bool includeChildren)
{
    mChanged = true;
    if (includeChildren)
    {
        // The recursion follows the child list, so it reaches only rects that entered themselves
        // through OnInit or ParentHasChanged.
        for (int32_t i = 0; i < mChildren->size; ++i)
            (*mChildren->buffer)[i]->Invalidate(true);
    }
}

ScriptArrayOf<Vector3>* UIRect::GetSides(Transform* relativeTo)
{
    if (Live(get_anchorCamera()))
        return RIRITools::GetSides(mCam.Get(), get_cameraRayDistance(), relativeTo);
    // The array is static and shared by all rects that take this path, so the result must be read
    // or copied before another such call.
    if (mSides == nullptr)
        mSides = ScriptNewArray<Vector3>(4);
    const Vector3 pos = get_cachedTransform()->get_position();
    // Without a camera the rect has no extent here, so all four sides are its own position and any
    // fraction between them gives the same point.
    for (int32_t i = 0; i < 4; ++i)
        (*mSides)[i] = pos;
    if (Live(relativeTo))
    {
        for (int32_t i = 0; i < 4; ++i)
            (*mSides)[i] = relativeTo->InverseTransformPoint((*mSides)[i]);
    }
    return mSides;
}

Vector3 UIRect::GetLocalPos(AnchorPoint* ac, Transform* trans)
{
    // ResetAnchors leaves targetCam empty for targets that have a rect. Without both cameras there
    // is nothing to map between, so the rect's own local position is returned.
    if (!Live(get_anchorCamera()) || !ac->targetCam)
        return get_cachedTransform()->get_localPosition();
    // The target may be drawn by another camera, so its place is carried over by its position in
    // the view. A target in the middle of its own camera's view lands in the middle of this one's.
    const Vector3 viewPos = ac->targetCam->WorldToViewportPoint(ac->target->get_position());
    Vector3 pos = mCam->ViewportToWorldPoint(viewPos);
    if (Live(trans))
        pos = trans->InverseTransformPoint(pos);
    // Rounding to whole units comes last, after the conversion, so it applies in the space the
    // caller asked for.
    pos.x = Mathf::Floor(pos.x + 0.5f);
    pos.y = Mathf::Floor(pos.y + 0.5f);
    return pos;
}

void UIRect::OnEnable()
{
    mUpdateFrame = -1;
    if (updateAnchors == AnchorUpdate::OnEnable)
    {
        // In this mode each enabling looks the targets up again and lets the next Update place the
        // rect once.
        mAnchorsCached = false;
        mUpdateAnchors = true;
    }
    // Before the first Start, OnInit is left to Start and the rect is only put on the waiting
    // list. On later enables Start won't run again, so OnInit is called here.
    if (mStarted)
        OnInit();
    else
        UIPanel::WaitForStart(this);
    mUpdateFrame = -1;
}

void UIRect::OnInit()
{
    mChanged = true;
    // The flags are cleared before get_parent so that it searches afresh instead of returning a
    // parent cached earlier.
    mRootSet = false;
    mParentFound = false;
    UIRect* pt = get_parent();
    if (Live(pt))
        pt->mChildren->Add(this);
}

void UIRect::OnDisable()
{
    // A rect disabled before it was started is still on the waiting list that OnEnable put it on.
    if (!mStarted)
        UIPanel::StopWaitingForStart(this);
    // The cached mParent is used rather than get_parent, which could start a new search and find a
    // parent whose list never held this rect. It must be cleared only after the removal.
    if (mParent)
        mParent->mChildren->Remove(this);
    mParent = nullptr;
    mRoot = nullptr;
    mRootSet = false;
    mParentFound = false;
}

void UIRect::Start()
{
    // StartBeforeDrawing has already done the work in this case, so this one call is swallowed and
    // the flag is cleared.
    if (mStartedBeforeDrawing)
    {
        mStartedBeforeDrawing = false;
        return;
    }
    mStarted = true;
    OnInit();
    OnStart();
}

void UIRect::StartBeforeDrawing()
{
    if (mStarted || !get_isActiveAndEnabled())
        return;
    Start();
    // The flag must be set after Start has run; set earlier, it would make Start return before
    // doing anything.
    mStartedBeforeDrawing = true;
}

void UIRect::Update()
{
    if (!mAnchorsCached)
        ResetAnchors();
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // Once the anchors have been handled in this frame, further calls return here and skip
    // OnUpdate as well.
    if (mUpdateFrame == frame)
        return;
    if (updateAnchors == AnchorUpdate::OnUpdate || mUpdateAnchors)
    {
        // The frame is recorded before the target rects are updated. Two rects anchored to each
        // other would otherwise call Update back and forth without end.
        mUpdateFrame = frame;
        mUpdateAnchors = false;
        bool anchored = false;
        for (AnchorPoint* anchor : {leftAnchor, bottomAnchor, rightAnchor, topAnchor})
        {
            if (anchor->target)
            {
                anchored = true;
                // A target rect is updated first so that OnAnchor reads its sides for this frame
                // and not the previous one.
                if (anchor->rect && anchor->rect->mUpdateFrame != frame)
                    anchor->rect->Update();
            }
        }
        if (anchored)
            OnAnchor();
    }
    OnUpdate();
}

void UIRect::ParentHasChanged()
{
    mParentFound = false;
    UIRect* pt = RIRITools::FindInParents<UIRect>(get_cachedTransform()->get_parent());
    // The child lists are touched only when the parent really differs, so a call without a change
    // adds no second entry. The root is then looked up again on demand, as the new parent may be
    // under another one.
    if (mParent.Get() != pt)
    {
        if (mParent)
            mParent->mChildren->Remove(this);
        mParent = pt;
        if (mParent)
            mParent->mChildren->Add(this);
        mRootSet = false;
    }
}

void UIRect::UpdateAnchors()
{
    // Rects in OnStart mode are not moved by this call; for them the anchors wait for the next
    // Update with mUpdateAnchors set.
    if (get_isAnchored() && updateAnchors != AnchorUpdate::OnStart)
        OnAnchor();
}

void UIRect::ResetAnchors()
{
    mAnchorsCached = true;
    // The rects are found first because the second loop depends on them: a target with a rect
    // supplies its own sides and needs no camera.
    for (AnchorPoint* anchor : {leftAnchor, bottomAnchor, rightAnchor, topAnchor})
        anchor->rect = anchor->target ? anchor->target->GetComponent<UIRect>() : nullptr;
    mCam = RIRITools::FindCameraForLayer(get_cachedGameObject()->get_layer());
    for (AnchorPoint* anchor : {leftAnchor, bottomAnchor, rightAnchor, topAnchor})
    {
        if (!anchor->target || anchor->rect)
            anchor->targetCam = nullptr;
        else
            anchor->targetCam = RIRITools::FindCameraForLayer(anchor->target->get_gameObject()->get_layer());
    }
    // Makes the next Update call OnAnchor once, even in modes that don't do so every frame.
    mUpdateAnchors = true;
}

void UIRect::ResetAndUpdateAnchors()
{
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(Transform* t)
{
    leftAnchor->target = t;
    rightAnchor->target = t;
    topAnchor->target = t;
    bottomAnchor->target = t;
    // The cached rects and cameras still belong to the old targets, so they must be refreshed
    // before the anchors are applied.
    ResetAnchors();
    UpdateAnchors();
}

void UIRect::SetAnchor(GameObject* go)
{
    SetAnchor(Live(go) ? go->get_transform() : nullptr);
}

void UIRect::SetAnchor(GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    Transform* t = Live(go) ? go->get_transform() : nullptr;
    leftAnchor->target = t;
    rightAnchor->target = t;
    topAnchor->target = t;
    bottomAnchor->target = t;
    // Fractions of 0 and 1 tie each edge to the matching side of the target, and the offsets then
    // move it. With a target from -100 to 100, a left of 10 and a right of -10 give -90 to 90.
    leftAnchor->relative = 0.0f;
    rightAnchor->relative = 1.0f;
    bottomAnchor->relative = 0.0f;
    topAnchor->relative = 1.0f;
    leftAnchor->absolute = left;
    rightAnchor->absolute = right;
    bottomAnchor->absolute = bottom;
    topAnchor->absolute = top;
    ResetAnchors();
    UpdateAnchors();
}

SCRIPT_ENUM_MEMBERS(UIRect::AnchorUpdate)
{
    SCRIPT_ENUM_MEMBER(OnEnable);
    SCRIPT_ENUM_MEMBER(OnUpdate);
    SCRIPT_ENUM_MEMBER(OnStart);
}

SCRIPT_MEMBERS(UIRectAnchorPoint)
{
    builder.Serializable();
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(relative);
    SCRIPT_FIELD(absolute);
    // The rect and camera are not saved because ResetAnchors finds them again from the target.
    SCRIPT_FIELD(rect).NotSerialized();
    SCRIPT_FIELD(targetCam).NotSerialized();
    // Set and SetToNearest are overloaded, so the cast picks which version each entry registers.
    builder.Method<static_cast<void (UIRectAnchorPoint::*)(float, float)>(&UIRectAnchorPoint::Set)>("Set");
    builder.Method<static_cast<void (UIRectAnchorPoint::*)(Transform*, float, float)>(&UIRectAnchorPoint::Set)>(
        "Set");
    builder.Method<static_cast<void (UIRectAnchorPoint::*)(float, float, float)>(&UIRectAnchorPoint::SetToNearest)>(
        "SetToNearest");
    builder.Method<static_cast<void (UIRectAnchorPoint::*)(float, float, float, float, float, float)>(
        &UIRectAnchorPoint::SetToNearest)>("SetToNearest");
    SCRIPT_METHOD(SetHorizontal);
    SCRIPT_METHOD(SetVertical);
    SCRIPT_METHOD(GetSides);
}

SCRIPT_MEMBERS(UIRect)
{
    builder.Abstract();
    SCRIPT_FIELD(leftAnchor);
    SCRIPT_FIELD(rightAnchor);
    SCRIPT_FIELD(bottomAnchor);
    SCRIPT_FIELD(topAnchor);
    SCRIPT_FIELD(updateAnchors);
    SCRIPT_FIELD(mGo).Protected().NotSerialized();
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_FIELD(mChildren).Protected().NotSerialized();
    SCRIPT_FIELD(mChanged).Protected().NotSerialized();
    SCRIPT_FIELD(mStarted).Protected().NotSerialized();
    SCRIPT_FIELD(mParentFound).Protected().NotSerialized();
    SCRIPT_FIELD(mUpdateAnchors).Private().NotSerialized();
    SCRIPT_FIELD(mUpdateFrame).Private().NotSerialized();
    SCRIPT_FIELD(mAnchorsCached).Private().NotSerialized();
    SCRIPT_FIELD(mStartedBeforeDrawing).Private().NotSerialized();
    SCRIPT_FIELD(finalAlpha).NotSerialized();
    SCRIPT_FIELD(mRoot).Private().NotSerialized();
    SCRIPT_FIELD(mParent).Private().NotSerialized();
    SCRIPT_FIELD(mRootSet).Private().NotSerialized();
    SCRIPT_FIELD(mCam).Protected().NotSerialized();
    SCRIPT_STATIC_FIELD(mSides).Private();
    SCRIPT_METHOD(get_cachedGameObject);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_anchorCamera);
    SCRIPT_METHOD(get_isFullyAnchored);
    SCRIPT_METHOD(get_isAnchoredHorizontally).Virtual();
    SCRIPT_METHOD(get_isAnchoredVertically).Virtual();
    SCRIPT_METHOD(get_canBeAnchored).Virtual();
    SCRIPT_METHOD(get_isAnchored);
    SCRIPT_METHOD(get_parent);
    SCRIPT_METHOD(get_root);
    SCRIPT_METHOD(get_cameraRayDistance);
    // Methods registered as abstract have no body here; concrete rects such as panels have to
    // supply them.
    builder.AbstractMethod<float()>("get_alpha");
    builder.AbstractMethod<void(float)>("set_alpha");
    builder.AbstractMethod<float(int32_t)>("CalculateFinalAlpha");
    builder.AbstractMethod<ScriptArrayOf<Vector3>*()>("get_localCorners");
    builder.AbstractMethod<ScriptArrayOf<Vector3>*()>("get_worldCorners");
    SCRIPT_METHOD(Invalidate).Virtual();
    SCRIPT_METHOD(GetSides).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnInit).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    builder.AbstractMethod<void()>("OnAnchor");
    builder.AbstractMethod<void(float, float, float, float)>("SetRect");
    SCRIPT_METHOD(ParentHasChanged).Virtual();
    builder.AbstractMethod<void()>("OnStart");
    SCRIPT_METHOD(OnUpdate).Virtual();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(StartBeforeDrawing);
    SCRIPT_METHOD(UpdateAnchors);
    SCRIPT_METHOD(ResetAnchors);
    SCRIPT_METHOD(ResetAndUpdateAnchors);
    builder.Method<static_cast<void (UIRect::*)(Transform*)>(&UIRect::SetAnchor)>("SetAnchor");
    builder.Method<static_cast<void (UIRect::*)(GameObject*)>(&UIRect::SetAnchor)>("SetAnchor");
    builder.Method<static_cast<void (UIRect::*)(GameObject*, int32_t, int32_t, int32_t, int32_t)>(
        &UIRect::SetAnchor)>("SetAnchor");
    SCRIPT_METHOD(GetLocalPos);
}
