/*
 * Turns the screen size and the scaling settings into a virtual height, and that height into a
 * uniform scale on the root's transform. Update does this whenever it runs, and Start calls it
 * once so that the scale need not wait for the first update; both rely on Awake having stored
 * mTrans. The vader size adjustment draws on the same settings to relate virtual height to screen
 * height. Separately, enabling and disabling maintain a static list of roots, which the Broadcast
 * overloads walk.
 */
#include "Kits/InterfaceToolkit/UI/UIRoot.h"

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIViewport.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"

using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::SendMessageOptions;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

UIRoot::UIRoot()
    : scalingStyle(Scaling::Flexible), manualWidth(1280), manualHeight(720), minimumHeight(320),
      maximumHeight(1536), fitWidth(false), fitHeight(true), adjustByDPI(false), shrinkPortraitUI(false)
{
}

// The two flags fold into one case: both give Fit, neither gives Fill. The constructor's defaults
// give FitHeight.
UIRoot::Constraint UIRoot::get_constraint() const
{
    if (fitWidth)
        return fitHeight ? Constraint::Fit : Constraint::FitWidth;
    return fitHeight ? Constraint::FitHeight : Constraint::Fill;
}

UIRoot::Scaling UIRoot::get_activeScaling() const
{
    return scalingStyle == Scaling::ConstrainedOnMobiles ? Scaling::Constrained : scalingStyle;
}

// Flexible follows the screen height within minimumHeight and maximumHeight; otherwise the height
// comes from the manual size and the constraint, and those two limits play no part.
int32_t UIRoot::get_activeHeight()
{
    if (get_activeScaling() == Scaling::Flexible)
    {
        Vector2 screen = RIRITools::get_screenSize();
        const float aspect = screen.x / screen.y;
        if (screen.y < static_cast<float>(minimumHeight))
        {
            // Width follows the clamped height so that the shape is kept for the portrait test
            // below: a 480x240 screen with a minimum of 320 becomes 640x320.
            screen.y = static_cast<float>(minimumHeight);
            screen.x = screen.y * aspect;
        }
        else if (screen.y > static_cast<float>(maximumHeight))
        {
            screen.y = static_cast<float>(maximumHeight);
            screen.x = screen.y * aspect;
        }
        // A larger virtual height makes everything look smaller. On a 720x1280 screen the aspect
        // is 0.5625, so 1280 becomes about 2276; this comes after the clamp, so the result may
        // exceed maximumHeight.
        if (shrinkPortraitUI && screen.y > screen.x)
            screen.y /= aspect;
        const int32_t height = Mathf::RoundToInt(screen.y);
        return adjustByDPI ? RIRIMath::AdjustByDPI(static_cast<float>(height)) : height;
    }
    const Constraint cons = get_constraint();
    // The one constraint that needs no screen size, so it is answered before the aspect is worked
    // out.
    if (cons == Constraint::FitHeight)
        return manualHeight;
    const Vector2 screen = RIRITools::get_screenSize();
    const float aspect = screen.x / screen.y;
    const float initialAspect = static_cast<float>(manualWidth) / static_cast<float>(manualHeight);
    switch (cons)
    {
    case Constraint::FitWidth:
        return Mathf::RoundToInt(static_cast<float>(manualWidth) / aspect);
    // Picks the larger candidate so that the whole manual area stays visible. With 1280x720, a 4:3
    // screen gives 1280 / 1.333 = 960, while a 2:1 screen keeps 720.
    case Constraint::Fit:
        return initialAspect > aspect ? Mathf::RoundToInt(static_cast<float>(manualWidth) / aspect) : manualHeight;
    // The reverse choice: the manual area covers the screen and may be cut off. With 1280x720, a
    // 4:3 screen keeps 720, while a 2:1 screen gives 1280 / 2 = 640.
    case Constraint::Fill:
        return initialAspect < aspect ? Mathf::RoundToInt(static_cast<float>(manualWidth) / aspect) : manualHeight;
    case Constraint::FitHeight:
        break;
    }
    return manualHeight;
}

float UIRoot::get_vaderSizeAdjustment()
{
    const int32_t height = Mathf::RoundToInt(RIRITools::get_screenSize().y);
    return height == -1 ? 1.0f : GetVaderSizeAdjustment(height);
}

// Virtual vaders per screen vader. Constrained: an active height of 720 on 1440 screen rows gives
// 0.5. Flexible: 1 inside the limits, otherwise the ratio to the limit crossed, such as 320 / 240
// = 1.33 below the minimum or 1536 / 2048 = 0.75 above the maximum.
float UIRoot::GetVaderSizeAdjustment(int32_t height)
{
    // Keeps the divisions below away from zero and negative heights.
    if (height < 2)
        height = 2;
    if (get_activeScaling() == Scaling::Constrained)
        return static_cast<float>(get_activeHeight()) / static_cast<float>(height);
    if (height < minimumHeight)
        return static_cast<float>(minimumHeight) / static_cast<float>(height);
    if (height > maximumHeight)
        return static_cast<float>(maximumHeight) / static_cast<float>(height);
    return 1.0f;
}

float UIRoot::GetVaderSizeAdjustment(RevazErevav::GameObject* go)
{
    UIRoot* root = RIRITools::FindInParents<UIRoot>(go);
    return Object::op_Implicit(root) ? root->get_vaderSizeAdjustment() : 1.0f;
}

namespace
{
void BroadcastToRoots(ScriptString* funcName, ScriptObject* param)
{
    if (UIRoot::list == nullptr)
        return;
    // Taken before the first message, so roots that a receiver enables do not lengthen the walk.
    const int32_t count = UIRoot::list->size;
    // A receiver that disables roots shortens the list: the walk stops at its current end.
    for (int32_t i = 0; i < count && i < UIRoot::list->size; ++i)
    {
        UIRoot* root = (*UIRoot::list->buffer)[i];
        if (Object::op_Implicit(root))
            root->BroadcastMessage(funcName, param, SendMessageOptions::DontRequireReceiver);
    }
}
}

void UIRoot::Broadcast(ScriptString* funcName)
{
    // Goes straight to the helper, since the overload with a parameter refuses null.
    BroadcastToRoots(funcName, nullptr);
}

void UIRoot::Broadcast(ScriptString* funcName, ScriptObject* param)
{
    if (param == nullptr)
    {
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(
            "SendMessage is bugged when you try to pass 'null' in the parameter field. It behaves as if no "
            "parameter was specified."));
        return;
    }
    BroadcastToRoots(funcName, param);
}

void UIRoot::Awake()
{
    mTrans = get_transform();
}

void UIRoot::OnEnable()
{
    // The first root to be enabled creates the list, which is why the other users of the list
    // check it for null.
    if (list == nullptr)
        list = ScriptNew<BetterList<UIRoot*>>();
    list->Add(this);
}

void UIRoot::OnDisable()
{
    if (list != nullptr)
        list->Remove(this);
}

void UIRoot::Start()
{
    // With a UIOrthoCamera below, both would control the view size, so that component is switched
    // off and its camera is set to size 1, which shows the two world units the root scales itself
    // to.
    UIOrthoCamera* oc = GetComponentInChildren<UIOrthoCamera>();
    if (!Object::op_Implicit(oc))
    {
        Update();
        return;
    }
    RevazErevav::Debug::LogWarning(
        ScriptRuntime::StringNewUTF8(
            "UIRoot should not be active at the same time as UIOrthoCamera. Disabling UIOrthoCamera."),
        oc);
    RevazErevav::Camera* cam = oc->get_gameObject()->GetComponent<RevazErevav::Camera>();
    oc->set_enabled(false);
    if (Object::op_Implicit(cam))
        cam->set_orthographicSize(1.0f);
}

void UIRoot::Update()
{
    if (!mTrans)
        return;
    const float calcActiveHeight = static_cast<float>(get_activeHeight());
    // A height of zero would divide by zero below, and a negative one would mirror the interface.
    if (calcActiveHeight <= 0.0f)
        return;
    // An active height of 720 gives 2 / 720, about 0.00278, so 720 virtual units span two world
    // units.
    const float size = 2.0f / calcActiveHeight;
    const Vector3 ls = mTrans->get_localScale();
    if (!(Mathf::Abs(ls.x - size) <= 0.001f) || !(Mathf::Abs(ls.y - size) <= 0.001f) ||
        !(Mathf::Abs(ls.z - size) <= 0.001f))
        mTrans->set_localScale(Vector3(size, size, size));
}

SCRIPT_ENUM_MEMBERS(UIRoot::Scaling)
{
    SCRIPT_ENUM_MEMBER(Flexible);
    SCRIPT_ENUM_MEMBER(Constrained);
    SCRIPT_ENUM_MEMBER(ConstrainedOnMobiles);
}

SCRIPT_ENUM_MEMBERS(UIRoot::Constraint)
{
    SCRIPT_ENUM_MEMBER(Fit);
    SCRIPT_ENUM_MEMBER(Fill);
    SCRIPT_ENUM_MEMBER(FitWidth);
    SCRIPT_ENUM_MEMBER(FitHeight);
}

SCRIPT_MEMBERS(UIRoot)
{
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_FIELD(scalingStyle);
    SCRIPT_FIELD(manualWidth);
    SCRIPT_FIELD(manualHeight);
    SCRIPT_FIELD(minimumHeight);
    SCRIPT_FIELD(maximumHeight);
    SCRIPT_FIELD(fitWidth);
    SCRIPT_FIELD(fitHeight);
    SCRIPT_FIELD(adjustByDPI);
    SCRIPT_FIELD(shrinkPortraitUI);
    // Not saved with the object, because Awake fetches it again.
    SCRIPT_FIELD(mTrans).Protected().NotSerialized();
    SCRIPT_METHOD(get_constraint);
    SCRIPT_METHOD(get_activeScaling);
    SCRIPT_METHOD(get_activeHeight);
    SCRIPT_METHOD(get_vaderSizeAdjustment);
    // Overloaded methods need the cast to say which signature is being registered.
    builder.Method<static_cast<float (UIRoot::*)(int32_t)>(&UIRoot::GetVaderSizeAdjustment)>("GetVaderSizeAdjustment");
    builder.Method<static_cast<float (*)(RevazErevav::GameObject*)>(&UIRoot::GetVaderSizeAdjustment)>(
        "GetVaderSizeAdjustment");
    builder.Method<static_cast<void (*)(ScriptString*)>(&UIRoot::Broadcast)>("Broadcast");
    builder.Method<static_cast<void (*)(ScriptString*, ScriptObject*)>(&UIRoot::Broadcast)>("Broadcast");
    SCRIPT_METHOD(Awake).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(Update);
}
