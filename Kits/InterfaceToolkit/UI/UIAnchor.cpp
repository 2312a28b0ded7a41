/*
 * Places or sizes an object against a reference rectangle that both components choose in the same
 * order: container widget, container panel, widgets below the container, then camera. Awake caches
 * components and joins the shared resize list, Start settles the container, camera and root and
 * makes the first pass, and Update does the work. A run-once component disables itself at the end
 * of Update during play, and the resize handler then calls Update directly. OnDestroy must leave
 * the list that Awake joined.
 */
#include "Kits/InterfaceToolkit/UI/UIAnchor.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"

using RevazErevav::Animation;
using RevazErevav::Application;
using RevazErevav::Bounds;
using RevazErevav::Camera;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Rect;
using RevazErevav::Transform;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
Rect BoundsRect(const Bounds& b)
{
    // Depth is dropped: only the lower left corner and the x and y size are kept.
    const Vector3 min = b.get_min();
    const Vector3 size = b.get_size();
    return Rect(min.x, min.y, size.x, size.y);
}

// A clipping panel's final clip region; otherwise the screen in interface units.
Rect PanelRect(UIPanel* pc, UIRoot* root)
{
    if (pc->get_clipping() != UIDrawCall::Clipping::None)
    {
        // The clip region holds its centre in x and y and its size in z and w, while Rect wants a
        // corner: (10, 0, 200, 100) becomes corner (-90, -50) with size 200 by 100.
        const RevazErevav::Vector4 region = pc->get_finalClipRegion();
        return Rect(region.x - region.z * 0.5f, region.y - region.w * 0.5f, region.z, region.w);
    }
    // The ratio includes the half, so x and y are half extents and the rectangle is centred on the
    // origin. A 1920 by 1080 screen with an active height of 720 gives 640 and 360, hence (-640,
    // -360, 1280, 720). With no root, screen units are used unscaled.
    const Vector2 screen = RIRITools::get_screenSize();
    const float ratio = Object::op_Implicit(root)
                            ? static_cast<float>(root->get_activeHeight()) / screen.y * 0.5f
                            : 0.5f;
    const float x = screen.x * ratio;
    const float y = screen.y * ratio;
    return Rect(-x, -y, x * 2.0f, y * 2.0f);
}

// The component's ScreenSizeChanged as a handler of the event camera's screen-resize list.
UICamera::OnScreenResize* ResizeHandler(RevazErevav::Component* self)
{
    // The method is found by name on the object's runtime class, so one helper serves both
    // components. The result is null when no method has that name.
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(self);
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(method), "ScreenSizeChanged") == 0)
            return ScriptDelegateCreate<UICamera::OnScreenResize>(self, method);
    }
    return nullptr;
}

void ListenToScreenResize(RevazErevav::Component* self)
{
    UICamera::onScreenResize = ScriptDelegateCombine(UICamera::onScreenResize, ResizeHandler(self));
}

void StopListeningToScreenResize(RevazErevav::Component* self)
{
    // This handler is newly built, not the one that was added, so removal has to match on target
    // and method rather than on identity.
    UICamera::onScreenResize = ScriptDelegateRemove(UICamera::onScreenResize, ResizeHandler(self));
}

Animation* OwnAnimation(RevazErevav::Component* self)
{
    RevazErevav::Component* anim = self->get_animation();
    return Object::op_Implicit(anim) ? static_cast<Animation*>(anim) : nullptr;
}
}

UIAnchor::UIAnchor()
    : side(Side::Center), runOnlyOnce(true), relativeOffset(0.0f, 0.0f), vaderOffset(0.0f, 0.0f),
      mRect(0.0f, 0.0f, 0.0f, 0.0f), mStarted(false)
{
}

void UIAnchor::Awake()
{
    mTrans = get_transform();
    mAnim = OwnAnimation(this);
    ListenToScreenResize(this);
}

void UIAnchor::OnDestroy()
{
    StopListeningToScreenResize(this);
}

void UIAnchor::ScreenSizeChanged()
{
    // The handler is joined in Awake, before Start has found the camera and root, hence the
    // mStarted test. Components that run every frame need no extra call, as their next Update sees
    // the new size.
    if (mStarted && runOnlyOnce)
        Update();
}

void UIAnchor::Start()
{
    // Moves a reference held in the widget field over to container, which is the one Update reads.
    // A container that is already set takes precedence.
    if (!container && widgetContainer)
    {
        container = widgetContainer->get_gameObject();
        widgetContainer = nullptr;
    }
    mRoot = RIRITools::FindInParents<UIRoot>(get_gameObject());
    // An assigned camera is kept; otherwise one among the parents is preferred to one that merely
    // draws this layer.
    if (!uiCamera)
    {
        uiCamera = get_gameObject()->GetComponentInParent<Camera>();
        if (!uiCamera)
            uiCamera = RIRITools::FindCameraForLayer(get_gameObject()->get_layer());
    }
    Update();
    mStarted = true;
}

void UIAnchor::Update()
{
    // Returning here also skips the disabling at the end, so a run-once anchor waits for the
    // animation to finish and then takes its position.
    if (mAnim && mAnim->get_enabled() && mAnim->get_isPlaying())
        return;

    // Records which space mRect is in: the camera's screen space when true, otherwise the local
    // space of the container's parent or of the panel.
    bool useCamera = false;
    UIWidget* wc = container ? container->GetComponent<UIWidget>() : nullptr;
    UIPanel* pc = container ? container->GetComponent<UIPanel>() : nullptr;
    if (Object::op_Implicit(wc))
    {
        // Bounds are taken in the space of the container's parent because the result is converted
        // to world space through that same parent below.
        Transform* parent = container->get_transform()->get_parent();
        mRect = BoundsRect(wc->CalculateBounds(parent));
    }
    else if (Object::op_Implicit(pc))
        mRect = PanelRect(pc, mRoot.Get());
    else if (container)
    {
        Transform* ct = container->get_transform();
        Transform* parent = ct->get_parent();
        mRect = BoundsRect(RIRIMath::CalculateRelativeWidgetBounds(Object::op_Implicit(parent) ? parent : ct, ct));
    }
    else if (uiCamera)
    {
        useCamera = true;
        mRect = uiCamera->get_vaderRect();
    }
    else
        return;

    const float cx = (mRect.get_xMin() + mRect.get_xMax()) * 0.5f;
    const float cy = (mRect.get_yMin() + mRect.get_yMax()) * 0.5f;
    Vector3 v(cx, cy, 0.0f);
    // Center keeps the midpoint on both axes. For (-640, -360, 1280, 720), TopRight gives (640,
    // 360) and Top gives (0, 360).
    if (side != Side::Center)
    {
        if (side == Side::Right || side == Side::TopRight || side == Side::BottomRight)
            v.x = mRect.get_xMax();
        else if (side == Side::Top || side == Side::Bottom)
            v.x = cx;
        else
            v.x = mRect.get_xMin();

        if (side == Side::Top || side == Side::TopRight || side == Side::TopLeft)
            v.y = mRect.get_yMax();
        else if (side == Side::Left || side == Side::Right)
            v.y = cy;
        else
            v.y = mRect.get_yMin();
    }

    const float width = mRect.get_width();
    const float height = mRect.get_height();
    // The relative offset is a fraction of the rectangle and the other is added as it stands: 0.1
    // of a width of 1280 with an offset of -20 moves the point by 108.
    v.x += vaderOffset.x + relativeOffset.x * width;
    v.y += vaderOffset.y + relativeOffset.y * height;

    if (useCamera)
    {
        if (uiCamera->get_orthographic())
        {
            v.x = Mathf::Round(v.x);
            v.y = Mathf::Round(v.y);
        }
        // ScreenToWorldPoint reads z as the distance from the camera, so the object's own depth
        // must be filled in first for it to stay at that depth.
        v.z = uiCamera->WorldToScreenPoint(mTrans->get_position()).z;
        v = uiCamera->ScreenToWorldPoint(v);
    }
    else
    {
        // Here container is set, since each branch that leaves useCamera false required it.
        // Rounding comes before the transform so that the point lands on whole local units, not
        // whole world units.
        v.x = Mathf::Round(v.x);
        v.y = Mathf::Round(v.y);
        Transform* parent = container->get_transform()->get_parent();
        // A panel's rectangle is expressed in the panel's own space, so it goes through the
        // panel's transform and not its parent's.
        if (Object::op_Implicit(pc))
            v = pc->get_cachedTransform()->TransformPoint(v);
        else if (Object::op_Implicit(parent))
            v = parent->TransformPoint(v);
        // The transform may have changed z; the object's world depth is put back so that anchoring
        // moves it only in x and y.
        v.z = mTrans->get_position().z;
    }

    if (mTrans->get_position() != v)
        mTrans->set_position(v);
    // Outside play mode the component stays enabled and keeps following its rectangle.
    if (runOnlyOnce && Application::get_isPlaying())
        set_enabled(false);
}

UIStretch::UIStretch()
    : style(Style::None), runOnlyOnce(true), relativeSize(1.0f, 1.0f), initialSize(1.0f, 1.0f),
      borderPadding(0.0f, 0.0f), mRect(0.0f, 0.0f, 0.0f, 0.0f), mStarted(false)
{
}

void UIStretch::Awake()
{
    mAnim = OwnAnimation(this);
    mRect = Rect(0.0f, 0.0f, 0.0f, 0.0f);
    mTrans = get_transform();
    // A sprite is also a widget, so on such an object mWidget and mSprite are both set; Update
    // relies on testing the sprite first.
    mWidget = GetComponent<UIWidget>();
    mSprite = GetComponent<UISprite>();
    mPanel = GetComponent<UIPanel>();
    ListenToScreenResize(this);
}

void UIStretch::OnDestroy()
{
    StopListeningToScreenResize(this);
}

void UIStretch::ScreenSizeChanged()
{
    // Update is called directly, so this works on a component that has already disabled itself.
    if (mStarted && runOnlyOnce)
        Update();
}

void UIStretch::Start()
{
    if (!container && widgetContainer)
    {
        container = widgetContainer->get_gameObject();
        widgetContainer = nullptr;
    }
    if (!uiCamera)
        uiCamera = RIRITools::FindCameraForLayer(get_gameObject()->get_layer());
    mRoot = RIRITools::FindInParents<UIRoot>(get_gameObject());
    Update();
    mStarted = true;
}

void UIStretch::Update()
{
    if (mAnim && mAnim->get_isPlaying())
        return;
    // Leaves before the run-once disabling, so a style assigned later still takes effect.
    if (style == Style::None)
        return;

    float adjustment = 1.0f;
    UIWidget* wc = container ? container->GetComponent<UIWidget>() : nullptr;
    UIPanel* pc = container ? container->GetComponent<UIPanel>() : nullptr;
    // Measured in the space of this object's parent, unlike the anchor, because the result is
    // compared with this object's own size.
    if (Object::op_Implicit(wc))
        mRect = BoundsRect(wc->CalculateBounds(mTrans->get_parent()));
    else if (Object::op_Implicit(pc))
        mRect = PanelRect(pc, mRoot.Get());
    else if (container)
    {
        Transform* parent = mTrans->get_parent();
        Transform* ct = container->get_transform();
        mRect = BoundsRect(RIRIMath::CalculateRelativeWidgetBounds(Object::op_Implicit(parent) ? parent : ct, ct));
    }
    else if (uiCamera)
    {
        mRect = uiCamera->get_vaderRect();
        // Only whether this differs from 1 matters below; its value is not used as the factor. It
        // can differ only when mRoot is set, which is why mRoot is used there without a test.
        if (mRoot)
            adjustment = mRoot->get_vaderSizeAdjustment();
    }
    else
        return;

    float rectWidth = mRect.get_width();
    float rectHeight = mRect.get_height();
    // Converts screen size to interface units: 1920 by 1080 with an active height of 720 scales by
    // 2/3 to 1280 by 720. The height test keeps an empty rectangle out of the division.
    if (adjustment != 1.0f && rectHeight > 1.0f)
    {
        const float scale = static_cast<float>(mRoot->get_activeHeight()) / rectHeight;
        rectWidth *= scale;
        rectHeight *= scale;
    }

    // Starts from the present size so that an axis the style does not stretch keeps its value.
    Vector3 size = mWidget ? Vector3(static_cast<float>(mWidget->get_width()), static_cast<float>(mWidget->get_height()), 0.0f)
                           : mTrans->get_localScale();
    switch (style)
    {
    case Style::Horizontal:
        size.x = relativeSize.x * rectWidth;
        break;
    case Style::Vertical:
        size.y = relativeSize.y * rectHeight;
        break;
    case Style::Both:
        size.x = relativeSize.x * rectWidth;
        size.y = relativeSize.y * rectHeight;
        break;
    case Style::BasedOnHeight:
        // Both axes follow the height, so a relative size of (1, 1) gives a square.
        size.x = relativeSize.x * rectHeight;
        size.y = relativeSize.y * rectHeight;
        break;
    case Style::FillKeepingRatio:
        // Covers the rectangle, letting one axis overflow. An initial 200 by 100 has ratio 2
        // against 1.78 for 1280 by 720, so the height becomes 720 and the width 1440.
        if (initialSize.x / initialSize.y >= rectWidth / rectHeight)
        {
            size.x = initialSize.x * (rectHeight / initialSize.y);
            size.y = rectHeight;
        }
        else
        {
            size.x = rectWidth;
            size.y = initialSize.y * (rectWidth / initialSize.x);
        }
        break;
    case Style::FitInternalKeepingRatio:
        // The opposite comparison keeps the result inside: the same 200 by 100 takes the full
        // width of 1280 and a height of 640.
        if (initialSize.x / initialSize.y <= rectWidth / rectHeight)
        {
            size.x = initialSize.x * (rectHeight / initialSize.y);
            size.y = rectHeight;
        }
        else
        {
            size.x = rectWidth;
            size.y = initialSize.y * (rectWidth / initialSize.x);
        }
        break;
    default:
        break;
    }

    // A zero initial size or a damaged rectangle makes the size no number; a widget would take its
    // smallest size from it without a word, so the object is left as it was and the fault said.
    if (!std::isfinite(size.x) || !std::isfinite(size.y))
    {
        const std::string message = "UIStretch on " + ScriptRuntime::StringToUTF8(get_name()) +
                                    " computes a size that is not a number; the object is left as it was";
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
        // Retiring the component here as well keeps a run-once stretch from logging the same error
        // on every update.
        if (runOnlyOnce && Application::get_isPlaying())
            set_enabled(false);
        return;
    }

    // Writes only the stretched axes, less the padding times m: 1280 with padding 10 and m 2 gives
    // 1260. The size then lives in the widget, so the captured size is reset to 1 and the scale
    // written at the end does not enlarge it again.
    const auto resize = [&](UIWidget* w, float m) {
        if (style != Style::Vertical)
            w->set_width(Mathf::RoundToInt(size.x - m * borderPadding.x));
        if (style != Style::Horizontal)
            w->set_height(Mathf::RoundToInt(size.y - m * borderPadding.y));
        size = Vector3(1.0f, 1.0f, 1.0f);
    };
    // Tested before mWidget because only this branch scales the padding by the atlas; a missing
    // atlas counts as 1.
    if (mSprite)
    {
        UIAtlas* atlas = mSprite->get_atlas();
        resize(mSprite.Get(), Object::op_Implicit(atlas) ? atlas->get_vaderSize() : 1.0f);
    }
    else if (mWidget)
        resize(mWidget.Get(), 1.0f);
    else if (mPanel)
    {
        // Starting from the present region preserves its centre in x and y, as only the width in z
        // and height in w are replaced.
        RevazErevav::Vector4 region = mPanel->get_baseClipRegion();
        if (style != Style::Vertical)
            region.z = size.x - borderPadding.x;
        if (style != Style::Horizontal)
            region.w = size.y - borderPadding.y;
        mPanel->set_baseClipRegion(region);
        size = Vector3(1.0f, 1.0f, 1.0f);
    }
    else
    {
        // With nothing to resize, the computed size itself becomes the local scale, and z keeps
        // its former value.
        if (style != Style::Vertical)
            size.x -= borderPadding.x;
        if (style != Style::Horizontal)
            size.y -= borderPadding.y;
    }

    // Compared first so that a stretch running every frame writes the scale only when it differs.
    if (mTrans->get_localScale() != size)
        mTrans->set_localScale(size);
    if (runOnlyOnce && Application::get_isPlaying())
        set_enabled(false);
}

SCRIPT_ENUM_MEMBERS(UIAnchor::Side)
{
    SCRIPT_ENUM_MEMBER(BottomLeft);
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(TopLeft);
    SCRIPT_ENUM_MEMBER(Top);
    SCRIPT_ENUM_MEMBER(TopRight);
    SCRIPT_ENUM_MEMBER(Right);
    SCRIPT_ENUM_MEMBER(BottomRight);
    SCRIPT_ENUM_MEMBER(Bottom);
    SCRIPT_ENUM_MEMBER(Center);
}

SCRIPT_ENUM_MEMBERS(UIStretch::Style)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Both);
    SCRIPT_ENUM_MEMBER(BasedOnHeight);
    SCRIPT_ENUM_MEMBER(FillKeepingRatio);
    SCRIPT_ENUM_MEMBER(FitInternalKeepingRatio);
}

SCRIPT_MEMBERS(UIAnchor)
{
    SCRIPT_FIELD(uiCamera);
    SCRIPT_FIELD(container);
    SCRIPT_FIELD(side);
    SCRIPT_FIELD(runOnlyOnce);
    SCRIPT_FIELD(relativeOffset);
    SCRIPT_FIELD(vaderOffset);
    // Saved though private, so that Start can still read an old reference and move it into
    // container.
    SCRIPT_FIELD(widgetContainer).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // From here on the fields are working state that Awake, Start and Update fill in, so they are
    // left out of saved data.
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mAnim).Private().NotSerialized();
    SCRIPT_FIELD(mRect).Private().NotSerialized();
    SCRIPT_FIELD(mRoot).Private().NotSerialized();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    // ResizeHandler looks this method up by name, so a rename must also change the string there.
    SCRIPT_METHOD(ScreenSizeChanged);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(UIStretch)
{
    SCRIPT_FIELD(uiCamera);
    SCRIPT_FIELD(container);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(runOnlyOnce);
    SCRIPT_FIELD(relativeSize);
    SCRIPT_FIELD(initialSize);
    SCRIPT_FIELD(borderPadding);
    SCRIPT_FIELD(widgetContainer).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mWidget).Private().NotSerialized();
    SCRIPT_FIELD(mSprite).Private().NotSerialized();
    SCRIPT_FIELD(mPanel).Private().NotSerialized();
    SCRIPT_FIELD(mRoot).Private().NotSerialized();
    SCRIPT_FIELD(mAnim).Private().NotSerialized();
    SCRIPT_FIELD(mRect).Private().NotSerialized();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    // Found by the same name lookup as the anchor's method; both classes must keep this name.
    SCRIPT_METHOD(ScreenSizeChanged);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
