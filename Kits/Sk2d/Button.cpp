/*
 * Turns touches or mouse clicks on a collider into a press sequence. Update looks for a new press
 * only while buttonDown is false and starts BtPressStep as a coroutine. That step is a state
 * machine: it polls the pointer on each resumption, and on a change it yields to a scaling
 * coroutine before showing the matching look and raising events. The nested routines carry their
 * parameters in the routine's numbered slots and measure real time, so they do not depend on the
 * game's time scale.
 */
#include "Kits/Sk2d/Button.h"

#include "Kits/Sk2d/Camera.h"
#include "Kits/Sk2d/UpdateManager.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::Required;

namespace
{
constexpr float kButtonRayLength = 100000000.0f;

// coScale: base scale times lerp(from, to) over scaleTime seconds of real time.
bool BtScaleStep(sk2dRoutine& routine)
{
    auto* button = static_cast<sk2dButton*>(routine.self);
    SE::Transform* transform = button->get_transform();
    if (routine.state == 0)
    {
        // The clock starts at the first step, not when the routine is made. f0 and f1 hold the two
        // factors, f2 the start time.
        routine.f2 = SE::Time::get_realtimeSinceStartup();
        routine.state = 1;
    }
    const float elapsed = SE::Time::get_realtimeSinceStartup() - routine.f2;
    const SE::Vector3 base = button->baseScale;
    // A scaleTime of 0 never enters this branch, so there is no division by zero and the final
    // scale is set at once. With 0.05 seconds, going from 1 to 1.1, the factor after 0.025 seconds
    // is 1.05.
    if (elapsed < button->scaleTime)
    {
        const float factor = SE::Mathf::Lerp(routine.f0, routine.f1, SE::Mathf::Clamp01(elapsed / button->scaleTime));
        transform->set_localScale(base * factor);
        return routine.Yield(1, nullptr);
    }
    // Sets the exact end scale, however far past the end this step came.
    transform->set_localScale(base * routine.f1);
    return false;
}

// Slots differ from the scaling step: f0 is the duration in seconds, f1 the start time.
bool BtWaitStep(sk2dRoutine& routine)
{
    if (routine.state == 0)
    {
        routine.f1 = SE::Time::get_realtimeSinceStartup();
        routine.state = 1;
    }
    if (SE::Time::get_realtimeSinceStartup() - routine.f1 < routine.f0)
        return routine.Yield(1, nullptr);
    return false;
}

// The press sequence, one state per resumption; i0: the finger id, b0: held.
enum PressState : int32_t
{
    // Must stay 0: StartPress sets no state, so a new routine begins here.
    kPressStart = 0,
    kPressDownLook,
    kPressLoop,
    kPressSlidOffLook,
    kPressSlidOnLook,
    kPressReleasedLook,
    kPressAfterWait,
};
}

// An id of -1 means no sprite for that look. The pressed look defaults to the same name as the up
// look, and a press enlarges the button by a tenth over 0.05 seconds.
sk2dButton::sk2dButton()
    : buttonDownSprite(Sk2d::Text("button_down")), buttonUpSprite(Sk2d::Text("button_up")),
      buttonPressedSprite(Sk2d::Text("button_up")), buttonDownSpriteId(-1), buttonUpSpriteId(-1),
      buttonPressedSpriteId(-1), messageName(Sk2d::Text("")), buttonDown(false), targetScale(1.1f), scaleTime(0.05f),
      pressedWaitTime(0.3f), ButtonPressedEvent(nullptr), ButtonAutoFireEvent(nullptr), ButtonDownEvent(nullptr),
      ButtonUpEvent(nullptr), baseScale(1.0f, 1.0f, 1.0f)
{
}

// Generates the add and remove methods of one event. The result must be assigned back, as
// combining and removing return the handler list to use from then on.
#define SK2D_BUTTON_EVENT(Name)                                                                                        \
    void sk2dButton::add_##Name(ButtonHandlerDelegate* value) { Name = ScriptDelegateCombine(Name, value); }           \
    void sk2dButton::remove_##Name(ButtonHandlerDelegate* value) { Name = ScriptDelegateRemove(Name, value); }
SK2D_BUTTON_EVENT(ButtonPressedEvent)
SK2D_BUTTON_EVENT(ButtonAutoFireEvent)
SK2D_BUTTON_EVENT(ButtonDownEvent)
SK2D_BUTTON_EVENT(ButtonUpEvent)
#undef SK2D_BUTTON_EVENT

void sk2dButton::UpdateSpriteIds()
{
    // An empty name gives -1, which ShowSprite ignores, leaving the sprite as it is. The sprite
    // must be set before this runs.
    auto idOf = [this](ScriptString* name) {
        Required(name);
        return Sk2d::IsNullOrEmpty(name) ? -1 : sprite->GetSpriteIdByName(name);
    };
    buttonDownSpriteId = idOf(buttonDownSprite);
    buttonUpSpriteId = idOf(buttonUpSprite);
    buttonPressedSpriteId = idOf(buttonPressedSprite);
}

void sk2dButton::Start()
{
    if (!viewCamera)
    {
        // The search starts at the button's own transform and takes the nearest camera upward;
        // then the kit's camera, then the main camera. A camera assigned beforehand skips all of
        // it.
        for (SE::Transform* t = get_transform(); SE::Object::op_Implicit(t); t = t->get_parent())
            if (SE::Camera* camera = t->GetComponent<SE::Camera>(); SE::Object::op_Implicit(camera))
            {
                viewCamera = camera;
                break;
            }
        if (!viewCamera)
            if (sk2dCamera* kitCamera = sk2dCamera::get_Instance(); SE::Object::op_Implicit(kitCamera))
                viewCamera = kitCamera->get_DarevCamera();
        if (!viewCamera)
            viewCamera = SE::Camera::get_main();
    }
    sprite = GetComponent<sk2dBaseSprite>();
    if (sprite)
        UpdateSpriteIds();
    // Hits are tested against a collider, so one is added when missing: its width and height stay
    // as created, its depth becomes 0.2.
    if (!SE::Object::op_Implicit(GetComponent<SE::Collider>()))
    {
        auto* box = get_gameObject()->AddComponent<SE::BoxCollider>();
        const SE::Vector3 size = box->get_size();
        box->set_size(SE::Vector3(size.x, size.y, 0.2f));
    }
    // An audio source is added only if some sound is assigned, and it must not play by itself on
    // waking.
    if ((buttonDownSound || buttonUpSound || buttonPressedSound) &&
        !SE::Object::op_Implicit(GetComponent<SE::AudioSource>()))
        get_gameObject()->AddComponent<SE::AudioSource>()->set_playOnAwake(false);
}

void sk2dButton::OnEnable()
{
    // A press sequence cut off before its last state leaves the flag true, and Update would then
    // ignore all input. Enabling starts from a clear flag.
    buttonDown = false;
}

// Tests this button's collider alone; whatever lies in front is not considered. The distance is
// written only on a hit.
bool sk2dButton::HitsButton(SE::Vector3 screenPosition, float& distance)
{
    const SE::Ray ray = Required(viewCamera.operator->())->ScreenPointToRay(screenPosition);
    SE::RaycastHit hit{};
    SE::Collider* collider = GetComponent<SE::Collider>();
    if (!SE::Object::op_Implicit(collider) || !collider->Raycast(ray, hit, kButtonRayLength))
        return false;
    distance = hit.get_distance();
    return true;
}

bool sk2dButton::PointerOf(int32_t fingerId, SE::Vector3& position)
{
    if (fingerId == -1)
    {
        position = SE::Input::get_mousePosition();
        return SE::Input::GetMouseButton(0);
    }
    // Touches are searched by finger id because a finger's index can change as others lift. A
    // finger no longer listed counts as released and leaves the position unwritten.
    for (int32_t i = 0; i < SE::Input::get_touchCount(); ++i)
    {
        const SE::Touch touch = SE::Input::GetTouch(i);
        if (touch.get_fingerId() != fingerId)
            continue;
        position = SE::Vector3(touch.get_position().x, touch.get_position().y, 0.0f);
        return touch.get_phase() != SE::TouchPhase::Ended && touch.get_phase() != SE::TouchPhase::Canceled;
    }
    return false;
}

void sk2dButton::ShowSprite(int32_t spriteId)
{
    if (spriteId != -1 && sprite)
        sprite->set_spriteId(spriteId);
}

void sk2dButton::PlaySound(SE::AudioClip* clip)
{
    SE::AudioSource* source = GetComponent<SE::AudioSource>();
    if (SE::Object::op_Implicit(source) && SE::Object::op_Implicit(clip))
        source->PlayOneShot(clip);
}

void sk2dButton::Raise(ButtonHandlerDelegate* handlers)
{
    if (handlers != nullptr)
        handlers->Invoke(this);
}

// Returns the started coroutine, so the press sequence can yield it and resume only when the
// scaling is done.
ScriptObject* sk2dButton::Scale(float from, float to)
{
    sk2dRoutine* routine = sk2dRoutine::Make(&BtScaleStep, this);
    routine->f0 = from;
    routine->f1 = to;
    return StartCoroutine(routine);
}

ScriptObject* sk2dButton::WaitRealtime(float seconds)
{
    sk2dRoutine* routine = sk2dRoutine::Make(&BtWaitStep, this);
    routine->f0 = seconds;
    return StartCoroutine(routine);
}

namespace
{
bool BtPressStep(sk2dRoutine& routine)
{
    auto* button = static_cast<sk2dButton*>(routine.self);
    // A target scale of exactly 1 means no scaling, and the states then follow each other without
    // a nested coroutine.
    const bool scales = button->targetScale != 1.0f;
    switch (routine.state)
    {
    case kPressStart:
        button->buttonDown = true;
        // Taken before any scaling, so repeated presses do not add up: a base of 2 goes to 2.2 and
        // back to 2.
        button->baseScale = button->get_transform()->get_localScale();
        routine.b0 = true;
        if (scales)
            return routine.Yield(kPressDownLook, button->Scale(1.0f, button->targetScale));
        // Without scaling the down look follows in the same step; with it, only after the button
        // has grown.
        [[fallthrough]];
    case kPressDownLook:
        button->PlaySound(button->buttonDownSound.Get());
        button->ShowSprite(button->buttonDownSpriteId);
        button->Raise(button->ButtonDownEvent);
        [[fallthrough]];
    case kPressLoop:
    {
        SE::Vector3 position;
        if (button->PointerOf(routine.i0, position))
        {
            float distance = 0.0f;
            const bool hit = button->HitsButton(position, distance);
            // b0 is whether the pointer was on the button at the last check, hit whether it is
            // now. Only a difference between them changes the look.
            if (routine.b0 && !hit)
            {
                routine.b0 = false;
                if (scales)
                    return routine.Yield(kPressSlidOffLook, button->Scale(button->targetScale, 1.0f));
                // With nothing to wait for, the next state runs at once by a direct call. It ends
                // in a yield, so the recursion goes no deeper.
                routine.state = kPressSlidOffLook;
                return BtPressStep(routine);
            }
            if (!routine.b0 && hit)
            {
                routine.b0 = true;
                if (scales)
                    return routine.Yield(kPressSlidOnLook, button->Scale(1.0f, button->targetScale));
                routine.state = kPressSlidOnLook;
                return BtPressStep(routine);
            }
            // Raised on every resumption while the pointer stays on the button, including the
            // first one after the down event.
            if (routine.b0 && hit)
                button->Raise(button->ButtonAutoFireEvent);
            return routine.Yield(kPressLoop, nullptr);
        }
        // Let go off the button: the press ends with no message and no pressed event. The up look
        // and up event already came when the pointer slid off.
        if (!routine.b0)
        {
            button->buttonDown = false;
            return false;
        }
        if (scales)
            return routine.Yield(kPressReleasedLook, button->Scale(button->targetScale, 1.0f));
        routine.state = kPressReleasedLook;
        return BtPressStep(routine);
    }
    case kPressSlidOffLook:
        button->PlaySound(button->buttonUpSound.Get());
        button->ShowSprite(button->buttonUpSpriteId);
        button->Raise(button->ButtonUpEvent);
        return routine.Yield(kPressLoop, nullptr);
    case kPressSlidOnLook:
        button->PlaySound(button->buttonDownSound.Get());
        button->ShowSprite(button->buttonDownSpriteId);
        button->Raise(button->ButtonDownEvent);
        // Sliding back on fires at once, without waiting for the next pass of the loop.
        button->Raise(button->ButtonAutoFireEvent);
        return routine.Yield(kPressLoop, nullptr);
    case kPressReleasedLook:
        button->PlaySound(button->buttonPressedSound.Get());
        button->ShowSprite(button->buttonPressedSpriteId);
        // The order is fixed: sound and sprite, then the target's message, then the up event, then
        // the pressed event.
        if (button->targetObject)
            button->targetObject->SendMessage(button->messageName);
        button->Raise(button->ButtonUpEvent);
        button->Raise(button->ButtonPressedEvent);
        // The message or a handler may have deactivated the button, in which case no wait is
        // started and the reset below happens in this same step.
        if (button->get_gameObject()->get_activeInHierarchy())
            return routine.Yield(kPressAfterWait, button->WaitRealtime(button->pressedWaitTime));
        [[fallthrough]];
    case kPressAfterWait:
        button->ShowSprite(button->buttonUpSpriteId);
        // Cleared only after the wait, so by default a new press is accepted 0.3 seconds after the
        // pressed look appears.
        button->buttonDown = false;
        return false;
    default:
        return false;
    }
}
}

// The finger id travels in i0, with -1 for the mouse. The flag that blocks further presses is set
// by the sequence's first state, not here.
void sk2dButton::StartPress(int32_t fingerId)
{
    sk2dRoutine* routine = sk2dRoutine::Make(&BtPressStep, this);
    routine->i0 = fingerId;
    StartCoroutine(routine);
}

void sk2dButton::Update()
{
    // One press at a time: other fingers are ignored until the sequence has ended.
    if (buttonDown)
        return;
    auto pressable = [this](SE::Vector3 position) {
        float distance = 0.0f;
        if (!HitsButton(position, distance))
            return false;
        // Nothing may lie in front of the button.
        const SE::Ray ray = viewCamera->ScreenPointToRay(position);
        // The ray stops 0.01 short of the button's own collider so that it cannot block itself:
        // for a hit at 10, only colliders up to 9.99 count.
        return !SE::Physics::Raycast(ray, distance - 0.01f);
    };
    // With multi-touch enabled, the mouse is not read at all.
    if (SE::Input::get_multiTouchEnabled())
    {
        for (int32_t i = 0; i < SE::Input::get_touchCount(); ++i)
        {
            const SE::Touch touch = SE::Input::GetTouch(i);
            // Only a touch that begins on the button presses it; a finger sliding onto it from
            // elsewhere does not.
            if (touch.get_phase() != SE::TouchPhase::Began)
                continue;
            if (pressable(SE::Vector3(touch.get_position().x, touch.get_position().y, 0.0f)))
            {
                StartPress(touch.get_fingerId());
                return;
            }
        }
    }
    else if (SE::Input::GetMouseButtonDown(0) && pressable(SE::Input::get_mousePosition()))
    {
        StartPress(-1);
    }
}

SCRIPT_DELEGATE_MEMBERS(ButtonHandlerDelegate);

SCRIPT_MEMBERS(sk2dButton)
{
    SCRIPT_FIELD(viewCamera);
    SCRIPT_FIELD(buttonDownSprite);
    SCRIPT_FIELD(buttonUpSprite);
    SCRIPT_FIELD(buttonPressedSprite);
    // Looked up again from the names in Start when there is a sprite, so after changing a name at
    // run time UpdateSpriteIds has to be called.
    SCRIPT_FIELD(buttonDownSpriteId).Private();
    SCRIPT_FIELD(buttonUpSpriteId).Private();
    SCRIPT_FIELD(buttonPressedSpriteId).Private();
    SCRIPT_FIELD(buttonDownSound);
    SCRIPT_FIELD(buttonUpSound);
    SCRIPT_FIELD(buttonPressedSound);
    SCRIPT_FIELD(targetObject);
    SCRIPT_FIELD(messageName);
    SCRIPT_FIELD(sprite).Private();
    SCRIPT_FIELD(buttonDown).Private();
    SCRIPT_FIELD(targetScale);
    SCRIPT_FIELD(scaleTime);
    SCRIPT_FIELD(pressedWaitTime);
    // The handler lists are not saved with the object, so listeners have to subscribe at run time.
    SCRIPT_FIELD(ButtonPressedEvent).NotSerialized();
    SCRIPT_FIELD(ButtonAutoFireEvent).NotSerialized();
    SCRIPT_FIELD(ButtonDownEvent).NotSerialized();
    SCRIPT_FIELD(ButtonUpEvent).NotSerialized();
    SCRIPT_FIELD(baseScale).Private();
    SCRIPT_METHOD(UpdateSpriteIds);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}
