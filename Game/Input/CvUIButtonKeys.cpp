/*
 * Moves one program-wide selection between buttons and turns Ok into a click. Polled directions
 * arrive through Update and toolkit keys through OnKey; both end in set_selectedObject, which
 * swaps the highlight and stamps lastFrameInputReceived. That static frame number is shared by all
 * instances: once a frame is stamped, Update and OnKey ignore further input in it, so one press
 * cannot travel through several buttons. Highlight changes go through set_highlighted to
 * PlayTween, which plays the tween towards the current state.
 */
#include "Game/Input/CvUIButtonKeys.h"

#include <initializer_list>
#include <utility>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/RIRI/CvRIRIButtonBase.h"
#include "Game/Framework/UI/CvMultiBtn.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void CvUIButtonKeys::set_selectedObject(CvUIButtonKeys* value)
{
    // The button losing the selection stays lit while its override is on. A null value clears the
    // selection and still stamps the frame below.
    if (Framework::IsAlive(m_selectedObject) && !m_selectedObject->m_highlightOverride)
        m_selectedObject->set_highlighted(false);
    m_selectedObject = value;
    if (Framework::IsAlive(m_selectedObject))
        m_selectedObject->set_highlighted(true);
    // Covers callers outside Update and OnKey too: a button selected by a click does not also
    // react to input in that frame.
    lastFrameInputReceived = SE::Time::get_frameCount();
}

void CvUIButtonKeys::Select(SE::GameObject* gameObject)
{
    if (!Framework::IsAlive(gameObject))
        return;
    // An object without live keys leaves the selection as it was; it does not clear it.
    if (CvUIButtonKeys* keys = gameObject->GetComponent<CvUIButtonKeys>(); Framework::IsAlive(keys))
        set_selectedObject(keys);
}

void CvUIButtonKeys::Select(SE::Component* component)
{
    if (Framework::IsAlive(component))
        Select(component->get_gameObject());
}

void CvUIButtonKeys::Select(SE::Transform* transform)
{
    // Without the cast this overload would pick itself again and recurse without end.
    Select(static_cast<SE::Component*>(transform));
}

bool CvUIButtonKeys::IsSelected(SE::GameObject* gameObject)
{
    // With no live selection the answer is false for every object, so a missing component can
    // never match a null selection.
    if (!Framework::IsAlive(m_selectedObject) || !Framework::IsAlive(gameObject))
        return false;
    CvUIButtonKeys* keys = gameObject->GetComponent<CvUIButtonKeys>();
    return Framework::IsAlive(keys) && keys == m_selectedObject;
}

bool CvUIButtonKeys::IsSelected(SE::Component* component)
{
    return Framework::IsAlive(component) && IsSelected(component->get_gameObject());
}

bool CvUIButtonKeys::IsSelected(SE::Transform* transform)
{
    return IsSelected(static_cast<SE::Component*>(transform));
}

void CvUIButtonKeys::set_highlightOverride(bool value)
{
    m_highlightOverride = value;
    // Turning the override off leaves the selected button lit, since being selected is reason
    // enough.
    set_highlighted(m_selectedObject == this || m_highlightOverride);
}

void CvUIButtonKeys::set_highlighted(bool value)
{
    m_highlighted = value;
    PlayTween();
}

void CvUIButtonKeys::PlayTween()
{
    if (Framework::IsAlive(m_tweenTarget))
        m_tweenTarget->Play(m_highlighted);
}

void CvUIButtonKeys::OnEnable()
{
    // Among several buttons marked this way the first one enabled wins; the others find a live
    // selection and leave it alone.
    if (m_startsSelected && !Framework::IsAlive(m_selectedObject))
        set_selectedObject(this);
    // Played on every enable, so the tween matches m_highlighted even if the flag changed while
    // the button was disabled.
    PlayTween();
}

void CvUIButtonKeys::OnDestroy()
{
    // The selection is a static raw pointer, so it must be dropped before this object goes away.
    if (m_selectedObject == this)
        set_selectedObject(nullptr);
}

void CvUIButtonKeys::OnClick()
{
    // A click selects the button named in m_selectOnClick, not the clicked one; with none set the
    // selection stays.
    if (get_enabled() && Framework::IsAlive(m_selectOnClick))
        set_selectedObject(m_selectOnClick);
}

bool CvUIButtonKeys::ActiveAndEnabled()
{
    return get_enabled() && get_gameObject()->get_activeInHierarchy();
}

void CvUIButtonKeys::Update()
{
    if (!ActiveAndEnabled())
        return;
    const int32_t frame = SE::Time::get_frameCount();
    // If A hands the selection to B in frame 120, the stamp is 120, and B's Update later in that
    // frame stops here because 120 >= 120. B first reacts in frame 121.
    if (lastFrameInputReceived >= frame || m_selectedObject != this)
        return;
    // The order settles simultaneous presses: with Left and Up down together, Left wins if it has
    // a live neighbour, otherwise Up is taken. One move at most is made per frame.
    const std::initializer_list<std::pair<ButtonCode, CvUIButtonKeys*>> moves = {
        {ButtonCode::Left, m_selectOnLeft},
        {ButtonCode::Right, m_selectOnRight},
        {ButtonCode::Down, m_selectOnDown},
        {ButtonCode::Up, m_selectOnUp},
    };
    for (const auto& [code, neighbour] : moves)
    {
        if (!Framework::IsAlive(neighbour) || !ButtonInput::GetButtonDown(code))
            continue;
        if (Framework::IsAlive(m_selectedSfx))
            FrameworkGame::PlayOneShot(m_selectedSfx);
        lastFrameInputReceived = frame;
        set_selectedObject(neighbour);
        return;
    }
    if (ButtonInput::GetButtonDown(ButtonCode::Ok) && lastFrameInputReceived < frame)
    {
        // Stamped before the click, so that a button the click selects or enables does not take
        // the same Ok press as its own.
        lastFrameInputReceived = frame;
        ClickAsPointer(Framework::Required(get_gameObject()->GetComponent<CvUIBtn>()));
    }
}

// Confirming clicks the button as the pointer would. A button over the toolkit's pointer messages
// gets the touch's own press, release and click, so the toolkit button's click callbacks run too;
// a multi-button is only ever touched through the buttons under it, so the first of them takes
// the click (one without any cannot be touched, and confirming it does nothing); any other
// button clicks itself.
void CvUIButtonKeys::ClickAsPointer(CvUIBtn* button)
{
    if (ScriptViewAs<CvMultiBtn>(button) != nullptr)
    {
        ScriptArrayOf<CvUIBtn*>* children = button->GetComponentsInChildren<CvUIBtn>();
        // The multi-button itself and any nested ones are passed over, so the recursive call
        // always lands on a plain button and goes no deeper.
        for (int32_t i = 0; i < children->GetLength(); ++i)
            if (CvUIBtn* child = (*children)[i]; child != button && ScriptViewAs<CvMultiBtn>(child) == nullptr)
            {
                ClickAsPointer(child);
                return;
            }
        return;
    }
    auto* pointerButton = ScriptViewAs<CvRIRIButtonBase>(button);
    if (pointerButton == nullptr)
    {
        button->Click();
        return;
    }
    // The touch's messages go to the two buttons only: other components on the object (a slider
    // under the button) would take a press as a pointer at the touch's last place.
    pointerButton->OnPress(true);
    // The release comes before the click, so the button is not left pressed when its click
    // handlers run.
    pointerButton->OnPress(false);
    pointerButton->OnClick();
    if (UIButton* toolkit = button->GetComponent<UIButton>(); Framework::IsAlive(toolkit))
        toolkit->OnClick();
}

void CvUIButtonKeys::OnKey(SE::KeyCode key)
{
    if (!get_enabled() || lastFrameInputReceived >= SE::Time::get_frameCount() ||
        !get_gameObject()->get_activeInHierarchy())
        return;
    // Returns the first live neighbour in the given order, or null when there is none.
    auto firstSet = [](std::initializer_list<CvUIButtonKeys*> order) -> CvUIButtonKeys* {
        for (CvUIButtonKeys* keys : order)
            if (Framework::IsAlive(keys))
                return keys;
        return nullptr;
    };
    CvUIButtonKeys* target = nullptr;
    switch (key)
    {
    // Tab prefers right and down, Shift+Tab left and up. In a vertical menu Tab moves down and
    // Shift+Tab up; on the last entry, with only m_selectOnUp set, Tab goes back up.
    case SE::KeyCode::Tab:
        target = SE::Input::GetKey(SE::KeyCode::LeftShift) || SE::Input::GetKey(SE::KeyCode::RightShift)
                     ? firstSet({m_selectOnLeft, m_selectOnUp, m_selectOnDown, m_selectOnRight})
                     : firstSet({m_selectOnRight, m_selectOnDown, m_selectOnUp, m_selectOnLeft});
        // With no live neighbour Tab changes nothing and leaves the frame unstamped.
        if (target != nullptr)
            set_selectedObject(target);
        return;
    case SE::KeyCode::UpArrow: target = m_selectOnUp; break;
    case SE::KeyCode::DownArrow: target = m_selectOnDown; break;
    case SE::KeyCode::RightArrow: target = m_selectOnRight; break;
    case SE::KeyCode::LeftArrow: target = m_selectOnLeft; break;
    default: return;
    }
    if (Framework::IsAlive(target))
        set_selectedObject(target);
    // An arrow uses up the frame even when it has no neighbour, so Update will not act on input
    // later in it.
    lastFrameInputReceived = SE::Time::get_frameCount();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvUIButtonKeys)
{
    SCRIPT_FIELD(m_startsSelected);
    SCRIPT_FIELD(m_tweenTarget);
    SCRIPT_FIELD(m_selectedSfx);
    SCRIPT_FIELD(m_selectOnClick);
    SCRIPT_FIELD(m_selectOnUp);
    SCRIPT_FIELD(m_selectOnDown);
    SCRIPT_FIELD(m_selectOnLeft);
    SCRIPT_FIELD(m_selectOnRight);
    SCRIPT_FIELD(m_highlightOverride);
    SCRIPT_FIELD(m_highlighted);
    SCRIPT_METHOD(get_selectedObject);
    SCRIPT_METHOD(set_selectedObject);
    SCRIPT_METHOD(ClearSelection);
    // Select and IsSelected are overloaded, so their plain addresses would be ambiguous; the casts
    // register the GameObject versions.
    builder.template Method<static_cast<void (*)(RevazErevav::GameObject*)>(&ScriptSelf::Select)>("Select");
    builder.template Method<static_cast<bool (*)(RevazErevav::GameObject*)>(&ScriptSelf::IsSelected)>("IsSelected");
    SCRIPT_METHOD(get_lastFrameInputReceived);
    SCRIPT_METHOD(set_lastFrameInputReceived);
    SCRIPT_METHOD(get_selectOnUp);
    SCRIPT_METHOD(set_selectOnUp);
    SCRIPT_METHOD(get_selectOnDown);
    SCRIPT_METHOD(set_selectOnDown);
    SCRIPT_METHOD(get_highlightOverride);
    SCRIPT_METHOD(set_highlightOverride);
    SCRIPT_METHOD(get_highlighted);
    SCRIPT_METHOD(set_highlighted);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(OnClick);
}
