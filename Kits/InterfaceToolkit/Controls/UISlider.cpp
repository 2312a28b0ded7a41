/*
 * Turns pointer and arrow key input into values for the progress bar. At start, press and drag
 * handlers are looked up by name and added to the event listeners of the background and the thumb.
 * Each pointer handler first takes the camera of the event, then has ScreenToValue read the last
 * touch position. Background input uses that value as it is, while foreground input adds the
 * offset stored at the press. The foreground half is shared with the scroll bar through
 * ListenToForeground.
 */
#include "Kits/InterfaceToolkit/Controls/UISlider.h"

#include <cstring>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Events/UIEventListener.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"

using RevazErevav::GameObject;
using RevazErevav::KeyCode;
using RevazErevav::Mathf;
using RevazErevav::Object;

namespace
{
// A handler of the slider's class bound to the slider as a listener delegate.
template <class D>
D* Handler(UISlider* slider, const char* name)
{
    // Searches the methods registered for UISlider itself, not for the slider's actual class, so
    // it also serves derived sliders. The name must match exactly, and the first match is taken.
    ScriptClass* klass = ScriptClassOf<UISlider>();
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(method), name) == 0)
            return ScriptDelegateCreate<D>(slider, method);
    }
    return nullptr;
}

bool HasCollider(GameObject* go)
{
    return Object::op_Implicit(go->GetComponent<RevazErevav::Collider>()) ||
           Object::op_Implicit(go->GetComponent<RevazErevav::Collider2D>());
}
}

// A newly built slider counts as converted already; only stored data that sets another direction
// makes Upgrade do its work.
UISlider::UISlider() : rawValue(1.0f), direction(Direction::Upgraded), mInverted(false)
{
}

void UISlider::Upgrade()
{
    if (direction == Direction::Upgraded)
        return;
    // Older data can hold a value outside the bar, or none at all: it is taken into 0..1 (none as 0).
    mValue = Mathf::Clamp01(rawValue);
    // A foreground object without a widget leaves mFG null.
    if (foreground)
    {
        UIWidget* w = foreground->GetComponent<UIWidget>();
        mFG = Object::op_Implicit(w) ? w : nullptr;
    }
    if (direction == Direction::Horizontal)
        mFill = mInverted ? FillDirection::RightToLeft : FillDirection::LeftToRight;
    else
        mFill = mInverted ? FillDirection::TopToBottom : FillDirection::BottomToTop;
    // Marks the data as converted; without it the next call would overwrite mValue with rawValue
    // again.
    direction = Direction::Upgraded;
}

void UISlider::OnStart()
{
    // A background without a collider cannot be hit by the pointer, so the slider's own object
    // listens instead.
    GameObject* bg = mBG && HasCollider(mBG->get_gameObject()) ? mBG->get_gameObject() : get_gameObject();
    UIEventListener* listener = UIEventListener::Get(bg);
    // Combined with the handlers already there, so other users of the same listener keep theirs.
    listener->onPress = ScriptDelegateCombine(listener->onPress,
                                              Handler<UIEventListener::BoolDelegate>(this, "OnPressBackground"));
    listener->onDrag = ScriptDelegateCombine(listener->onDrag,
                                             Handler<UIEventListener::VectorDelegate>(this, "OnDragBackground"));
    // A thumb that is the foreground itself is left out. UIScrollBar::OnStart hooks the foreground
    // on its own, and hooking it twice would run onDragFinished twice for each release.
    if (thumb && HasCollider(thumb->get_gameObject()) &&
        (!mFG || thumb.Get()->GetInstanceID() != mFG->get_cachedTransform()->GetInstanceID()))
        ListenToForeground(thumb->get_gameObject());
}

void UISlider::ListenToForeground(GameObject* go)
{
    UIEventListener* listener = UIEventListener::Get(go);
    listener->onPress = ScriptDelegateCombine(listener->onPress,
                                              Handler<UIEventListener::BoolDelegate>(this, "OnPressForeground"));
    listener->onDrag = ScriptDelegateCombine(listener->onDrag,
                                             Handler<UIEventListener::VectorDelegate>(this, "OnDragForeground"));
}

bool UISlider::TakeEventCamera()
{
    if (UICamera::currentScheme == UICamera::ControlScheme::Controller)
        return false;
    // Has to come before the caller's ScreenToValue, so that the position is read through the
    // camera that saw this event.
    mCam = UICamera::currentCamera;
    return true;
}

// Press and release both set the value. On release this happens before onDragFinished, so its
// listeners find the final value.
void UISlider::OnPressBackground(GameObject*, bool isPressed)
{
    if (!TakeEventCamera())
        return;
    set_value(ScreenToValue(UICamera::lastTouchPosition));
    if (!isPressed && onDragFinished != nullptr)
        onDragFinished->Invoke();
}

void UISlider::OnDragBackground(GameObject*, Vector2)
{
    if (!TakeEventCamera())
        return;
    set_value(ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnPressForeground(GameObject*, bool isPressed)
{
    if (!TakeEventCamera())
        return;
    // The press itself does not move the value. If the value is 0.5 and the pointer reads 0.47,
    // the offset is 0.03, and a drag to 0.6 then sets 0.63. Without a foreground the offset is 0
    // and the value jumps to the pointer at the first drag.
    if (isPressed)
        mOffset = mFG ? get_value() - ScreenToValue(UICamera::lastTouchPosition) : 0.0f;
    else if (onDragFinished != nullptr)
        onDragFinished->Invoke();
}

void UISlider::OnDragForeground(GameObject*, Vector2)
{
    if (!TakeEventCamera())
        return;
    set_value(mOffset + ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnKey(KeyCode key)
{
    if (!get_enabled())
        return;
    // Five steps have four gaps, so a key press moves by 0.25. With 0 or 1 steps the move is
    // 0.125; the test also keeps the division away from zero.
    const float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.125f;
    KeyCode up = KeyCode::RightArrow, down = KeyCode::LeftArrow;
    // The key pointing along the fill direction raises the value; keys of the other axis match
    // neither and do nothing.
    switch (mFill)
    {
    case FillDirection::LeftToRight: break;
    case FillDirection::RightToLeft: up = KeyCode::LeftArrow; down = KeyCode::RightArrow; break;
    case FillDirection::BottomToTop: up = KeyCode::UpArrow; down = KeyCode::DownArrow; break;
    case FillDirection::TopToBottom: up = KeyCode::DownArrow; down = KeyCode::UpArrow; break;
    }
    // The sum is not clamped here: 0.95 with a step of 0.125 hands 1.075 to set_value.
    if (key == up)
        set_value(mValue + step);
    else if (key == down)
        set_value(mValue - step);
}

SCRIPT_ENUM_MEMBERS(UISlider::Direction)
{
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Upgraded);
}

SCRIPT_MEMBERS(UISlider)
{
    SCRIPT_FIELD(foreground).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(rawValue).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(direction).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mInverted).Protected().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_METHOD(get_sliderValue);
    SCRIPT_METHOD(set_sliderValue);
    SCRIPT_METHOD(get_inverted);
    SCRIPT_METHOD(Upgrade).Virtual();
    SCRIPT_METHOD(OnStart).Virtual();
    // Handler finds the four press and drag methods through these entries. If a name here and its
    // string in OnStart or ListenToForeground differ, the lookup gives null and the input goes
    // unheard.
    SCRIPT_METHOD(OnPressBackground);
    SCRIPT_METHOD(OnDragBackground);
    SCRIPT_METHOD(OnPressForeground);
    SCRIPT_METHOD(OnDragForeground);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(ListenToForeground).Private();
    SCRIPT_METHOD(TakeEventCamera).Private();
}
