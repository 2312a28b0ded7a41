/*
 * Keeps a control's hover, press and selection flags and shows the resulting state as a colour
 * tint, a sprite swap or an animation trigger. Event handlers set a flag first, then re-evaluate:
 * the flags give a selection state, a control that may not be used is shown as disabled instead,
 * and the transition is played on the target graphic or the animator. Enabled controls stand in
 * one shared list, which the directional search scores to find the neighbour that a move event
 * selects. Enabling adds to that list and disabling removes from it, so overrides of either must
 * still call these versions. The closing blocks register the types with the script runtime.
 */
#include "ScriptEngine/UI/Selectable.h"

#include <cmath>
#include <limits>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/Graphic.h"
#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/ListEdits.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
namespace
{
// Maps 0..255 channels to 0..1, so 128 becomes about 0.502. The float divisor matters: integer
// division would turn every value below 255 into 0.
Color Color8(int r, int g, int b, int a)
{
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Compares exactly, with no tolerance: the smallest change in a channel counts as a different
// colour.
bool SameColor(const Color& a, const Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// None and zero length are treated alike, so TriggerAnimation needs a single test for "no
// trigger".
bool IsEmpty(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

// A script may set the trigger set to none: every name then reads as none, and the animation
// transition does nothing, as for an empty name, while the tint and the sprite swap still show.
enum class TriggerName
{
    Normal,
    Highlighted,
    Pressed,
    Disabled,
};

ScriptString* NameOf(AnimationTriggers* triggers, TriggerName name)
{
    if (triggers == nullptr)
        return nullptr;
    switch (name)
    {
    case TriggerName::Normal:
        return triggers->get_normalTrigger();
    case TriggerName::Highlighted:
        return triggers->get_highlightedTrigger();
    case TriggerName::Pressed:
        return triggers->get_pressedTrigger();
    case TriggerName::Disabled:
        return triggers->get_disabledTrigger();
    }
    // Reached only by a value outside the enumeration, which then reads as no name.
    return nullptr;
}
}

// The starting colours of each new control: white, a slightly darker grey (245/255, about 0.96)
// for highlighted, a darker one (200/255, about 0.78) for pressed, and that same grey at about
// half alpha for disabled. The multiplier of 1 leaves them as they are.
ColorBlock ColorBlock::get_defaultColorBlock()
{
    ColorBlock block{};
    block.m_NormalColor = Color8(255, 255, 255, 255);
    block.m_HighlightedColor = Color8(245, 245, 245, 255);
    block.m_PressedColor = Color8(200, 200, 200, 255);
    block.m_DisabledColor = Color8(200, 200, 200, 128);
    block.m_ColorMultiplier = 1.0f;
    block.m_FadeDuration = 0.1f;
    return block;
}

// The multiplier and the fade time count as well as the four colours, so two blocks that differ
// only in fade time are unequal.
bool operator==(const ColorBlock& a, const ColorBlock& b)
{
    return SameColor(a.m_NormalColor, b.m_NormalColor) && SameColor(a.m_HighlightedColor, b.m_HighlightedColor) &&
           SameColor(a.m_PressedColor, b.m_PressedColor) && SameColor(a.m_DisabledColor, b.m_DisabledColor) &&
           a.m_ColorMultiplier == b.m_ColorMultiplier && a.m_FadeDuration == b.m_FadeDuration;
}

// There is no sprite for the normal state: it is shown by taking the override sprite away.
bool operator==(const SpriteState& a, const SpriteState& b)
{
    return a.m_HighlightedSprite == b.m_HighlightedSprite && a.m_PressedSprite == b.m_PressedSprite &&
           a.m_DisabledSprite == b.m_DisabledSprite;
}

Navigation Navigation::get_defaultNavigation()
{
    Navigation navigation{};
    navigation.m_Mode = Mode::Automatic;
    return navigation;
}

// The four links are compared in any mode, so blocks that differ only in a link are unequal even
// when the mode does not use links.
bool operator==(const Navigation& a, const Navigation& b)
{
    return a.m_Mode == b.m_Mode && a.m_SelectOnUp == b.m_SelectOnUp && a.m_SelectOnDown == b.m_SelectOnDown &&
           a.m_SelectOnLeft == b.m_SelectOnLeft && a.m_SelectOnRight == b.m_SelectOnRight;
}

Selectable::Selectable()
    : m_Navigation(Navigation::get_defaultNavigation()), m_Colors(ColorBlock::get_defaultColorBlock()),
      m_AnimationTriggers(ScriptNew<AnimationTriggers>())
{
    // The first control constructed creates the list that all of them share. OnEnable, OnDisable
    // and FindSelectable rely on this and use it without a null check.
    if (s_List == nullptr)
        s_List = ScriptNew<List>();
}

// Like the property setters below, acts through OnSetProperty only when the stored value really
// changed; assigning an equal value has no further effect.
void Selectable::set_navigation(Navigation value)
{
    if (SetPropertyUtility::SetStruct(m_Navigation, value))
        OnSetProperty();
}

void Selectable::set_transition(Transition value)
{
    if (SetPropertyUtility::SetStruct(m_Transition, value))
        OnSetProperty();
}

void Selectable::set_colors(ColorBlock value)
{
    if (SetPropertyUtility::SetStruct(m_Colors, value))
        OnSetProperty();
}

void Selectable::set_spriteState(SpriteState value)
{
    if (SetPropertyUtility::SetStruct(m_SpriteState, value))
        OnSetProperty();
}

// None is accepted here: NameOf then gives no name for any state, and TriggerAnimation returns
// before it touches the animator.
void Selectable::set_animationTriggers(AnimationTriggers* value)
{
    if (SetPropertyUtility::SetClass(m_AnimationTriggers, value))
        OnSetProperty();
}

void Selectable::set_targetGraphic(Graphic* value)
{
    if (SetPropertyUtility::SetClass(m_TargetGraphic, value))
        OnSetProperty();
}

void Selectable::set_interactable(bool value)
{
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}

// None when the target graphic is unset or is some other kind of graphic; the sprite swap then has
// nothing to act on.
Image* Selectable::get_image()
{
    return dynamic_cast<Image*>(m_TargetGraphic.Get());
}

// Writes the field directly, without the change test and the OnSetProperty call of
// set_targetGraphic, so this call by itself plays no transition on the new image.
void Selectable::set_image(Image* value)
{
    m_TargetGraphic = value;
}

// Looked up afresh on each call, so an animator added or removed later is noticed without any
// cache to refresh.
Animator* Selectable::get_animator()
{
    return GetComponent<Animator>();
}

void Selectable::Awake()
{
    // Fills in a graphic from the same object only when none is assigned, so a graphic chosen in
    // the saved data is kept.
    if (!m_TargetGraphic)
        m_TargetGraphic = GetComponent<Graphic>();
}

// Walks from this object up through its parents and works out whether the canvas groups allow
// interaction. The nearest deciding group ends the walk: one that is not interactable forbids, and
// one that ignores its parents shuts out everything above. For example, an interactable group that
// ignores its parents keeps the control usable under a parent group that is not interactable.
void Selectable::OnCanvasGroupChanged()
{
    bool groupAllowInteraction = true;
    for (Transform* t = get_transform(); Object::op_Implicit(t); t = t->get_parent())
    {
        t->get_gameObject()->GetComponents<CanvasGroup>(m_CanvasGroupCache);
        bool shouldBreak = false;
        // All groups on one object are looked at before the walk may stop, so a blocking group
        // still counts when it comes after one that ignores parents.
        for (int32_t i = 0; i < m_CanvasGroupCache->Count(); ++i)
        {
            CanvasGroup* group = (*m_CanvasGroupCache)[i];
            if (!group->get_interactable())
            {
                groupAllowInteraction = false;
                shouldBreak = true;
            }
            if (group->get_ignoreParentGroups())
                shouldBreak = true;
        }
        if (shouldBreak)
            break;
    }
    // The transition is refreshed only when the answer flips; a group change that leaves it the
    // same causes no new tween or trigger.
    if (groupAllowInteraction != m_GroupsAllowInteraction)
    {
        m_GroupsAllowInteraction = groupAllowInteraction;
        OnSetProperty();
    }
}

void Selectable::OnEnable()
{
    UIBehaviour::OnEnable();
    s_List->Add(this);
    // OnSelect records the selection even while the control is inactive, but its transition is
    // skipped then; this line catches up. Hover and press are not consulted here.
    m_CurrentSelectionState = m_HasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    // Instant, so the control appears in its state at once instead of fading into it.
    InternalEvaluateAndTransitionToSelectionState(true);
}

// Leaves the shared list first, so a search can no longer pick this control while the rest of the
// shutdown runs, and calls the base last, mirroring OnEnable.
void Selectable::OnDisable()
{
    ListRemove(s_List, static_cast<Selectable*>(this));
    InstantClearState();
    UIBehaviour::OnDisable();
}

// Forgets pointer and selection and puts the visuals back to neutral without going through
// DoStateTransition, which does nothing once the object is inactive in the hierarchy. Neutral for
// the tint is plain white, not the block's normal colour, so a disabled component leaves its
// graphic untinted.
void Selectable::InstantClearState()
{
    ScriptString* triggerName = NameOf(m_AnimationTriggers, TriggerName::Normal);
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    switch (m_Transition)
    {
    case Transition::ColorTint:
        StartColorTween(Color::get_white(), true);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(nullptr);
        break;
    case Transition::Animation:
        TriggerAnimation(triggerName);
        break;
    default:
        break;
    }
}

// Collects the colour, sprite and trigger of the state, then uses just the one that the transition
// kind asks for. The initial black and empty name would remain only for a state outside the four
// cases.
void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Color tintColor = Color::get_black();
    Sprite* transitionSprite = nullptr;
    ScriptString* triggerName = ScriptRuntime::StringNewUTF8("");
    switch (state)
    {
    case SelectionState::Normal:
        // The sprite stays none here, so a swap to the normal state removes the override and the
        // image shows its own sprite again.
        tintColor = m_Colors.m_NormalColor;
        triggerName = NameOf(m_AnimationTriggers, TriggerName::Normal);
        break;
    case SelectionState::Highlighted:
        tintColor = m_Colors.m_HighlightedColor;
        transitionSprite = m_SpriteState.get_highlightedSprite();
        triggerName = NameOf(m_AnimationTriggers, TriggerName::Highlighted);
        break;
    case SelectionState::Pressed:
        tintColor = m_Colors.m_PressedColor;
        transitionSprite = m_SpriteState.get_pressedSprite();
        triggerName = NameOf(m_AnimationTriggers, TriggerName::Pressed);
        break;
    case SelectionState::Disabled:
        tintColor = m_Colors.m_DisabledColor;
        transitionSprite = m_SpriteState.get_disabledSprite();
        triggerName = NameOf(m_AnimationTriggers, TriggerName::Disabled);
        break;
    }
    // An object inactive in the hierarchy shows nothing, so no tween or trigger is started on it;
    // OnEnable plays the current state later.
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    switch (m_Transition)
    {
    case Transition::ColorTint:
        // The multiplier can lift a colour above its stored value: pressed grey at 0.784 times
        // 1.25 gives about 0.98.
        StartColorTween(tintColor * m_Colors.m_ColorMultiplier, instant);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(transitionSprite);
        break;
    case Transition::Animation:
        TriggerAnimation(triggerName);
        break;
    default:
        break;
    }
}

void Selectable::StartColorTween(Color targetColor, bool instant)
{
    if (!m_TargetGraphic)
        return;
    // A duration of zero makes the instant case use the same call as the fade.
    m_TargetGraphic->CrossFadeColor(targetColor, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite* newSprite)
{
    Image* image = get_image();
    if (image == nullptr)
        return;
    image->set_overrideSprite(newSprite);
}

// Does nothing without an enabled, active animator that has a controller, or without a name. A
// missing trigger set also ends here, since its names are none, so the resets below never run
// without one.
void Selectable::TriggerAnimation(ScriptString* triggername)
{
    Animator* animator = get_animator();
    if (!Object::op_Implicit(animator) || !animator->get_enabled() || !animator->get_isActiveAndEnabled() ||
        !Object::op_Implicit(animator->get_runtimeAnimatorController()) || IsEmpty(triggername))
        return;
    // A trigger stays set until a transition consumes it, so leftovers from earlier states are
    // cleared, or they could fire after the new one. The resets must come before SetTrigger: the
    // new name is normally one of these four and would otherwise be cancelled.
    animator->ResetTrigger(NameOf(m_AnimationTriggers, TriggerName::Normal));
    animator->ResetTrigger(NameOf(m_AnimationTriggers, TriggerName::Pressed));
    animator->ResetTrigger(NameOf(m_AnimationTriggers, TriggerName::Highlighted));
    animator->ResetTrigger(NameOf(m_AnimationTriggers, TriggerName::Disabled));
    animator->SetTrigger(triggername);
}

// Needs the button held and the pointer still over the control. Dragging off ends the pressed look
// and dragging back on restores it, because the down flag lasts until the release.
bool Selectable::IsPressed()
{
    if (!IsActive())
        return false;
    return m_IsPointerInside && m_IsPointerDown;
}

// Pressed takes precedence, so the two are never true together. A selected control is highlighted
// wherever the pointer is.
bool Selectable::IsHighlighted(EventSystems::BaseEventData* eventData)
{
    if (!IsActive() || IsPressed())
        return false;
    bool selected = m_HasSelection;
    if (auto* pointerData = dynamic_cast<EventSystems::PointerEventData*>(eventData))
    {
        GameObject* press = pointerData->get_pointerPress();
        const bool pressIsThis = Object::op_Equality(press, get_gameObject());
        // Three pointer cases also highlight: this control was pressed and the pointer dragged off
        // it; the pointer is over it with the button up and the press recorded as its own; or the
        // pointer is over it and nothing is pressed. Hovering while another object holds the press
        // therefore does not highlight.
        selected |= (m_IsPointerDown && !m_IsPointerInside && pressIsThis) ||
                    (!m_IsPointerDown && m_IsPointerInside && pressIsThis) ||
                    (!m_IsPointerDown && m_IsPointerInside && !Object::op_Implicit(press));
    }
    else
    {
        // Other events, and a null one, carry no press to compare with, so being under the pointer
        // is enough.
        selected |= m_IsPointerInside;
    }
    return selected;
}

// Disabled is never stored here. The state keeps following the flags while the control may not be
// used, so the right look is at hand when it is allowed again.
void Selectable::UpdateSelectionState(EventSystems::BaseEventData* eventData)
{
    if (IsPressed())
        m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        m_CurrentSelectionState = SelectionState::Highlighted;
    else
        m_CurrentSelectionState = SelectionState::Normal;
}

// For an inactive control the caller's flag change stands, but neither the stored state nor the
// visuals move.
void Selectable::EvaluateAndTransitionToSelectionState(EventSystems::BaseEventData* eventData)
{
    if (!IsActive())
        return;
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant)
{
    SelectionState transitionState = m_CurrentSelectionState;
    // Disabled replaces the state only for this display; m_CurrentSelectionState keeps its value.
    if (IsActive() && !IsInteractable())
        transitionState = SelectionState::Disabled;
    DoStateTransition(transitionState, instant);
}

// Returns the point, in the rect's local space, where a ray from its centre along dir meets the
// border. Without a rect the result is the origin.
Vector3 Selectable::GetPointOnRectEdge(RectTransform* rect, Vector2 dir)
{
    if (!Object::op_Implicit(rect))
        return Vector3::get_zero();
    // Dividing by the larger component puts the direction on the edge of a square from -1 to 1.
    // For example, (0.6, 0.8) becomes (0.75, 1), and half of that times a size of 100 by 40 gives
    // an offset of (37.5, 20), on the top edge. A zero direction skips the division and yields the
    // centre.
    if (dir != Vector2::get_zero())
        dir = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));
    const Rect r = rect->get_rect();
    const Vector2 point = r.get_center() + Vector2::Scale(r.get_size(), dir * 0.5f);
    return Vector3(point.x, point.y, 0);
}

// Finds the best enabled control in a world-space direction, by a linear pass over the shared
// list; none when nothing lies ahead.
Selectable* Selectable::FindSelectable(Vector3 dir)
{
    dir = dir.get_normalized();
    Transform* own = get_transform();
    // The edge point is worked out in local space, so the world direction is first turned back by
    // this object's rotation; TransformPoint then brings the point to world space, where
    // candidates are measured.
    const Vector3 localDir = Quaternion::Inverse(own->get_rotation()) * dir;
    const Vector3 pos = own->TransformPoint(GetPointOnRectEdge(GetComponent<RectTransform>(), localDir));
    float maxScore = -std::numeric_limits<float>::infinity();
    Selectable* bestPick = nullptr;
    for (int32_t i = 0; i < s_List->Count(); ++i)
    {
        Selectable* sel = (*s_List)[i];
        if (sel == this || !Object::op_Implicit(sel))
            continue;
        // A control with navigation mode None is left out as a target, not just as a starting
        // point.
        if (!sel->IsInteractable() || sel->m_Navigation.m_Mode == NavigationMode::None)
            continue;
        auto* selRect = sel->GetComponent<RectTransform>();
        // Aims at the centre of the candidate's rect, which differs from its position when the
        // pivot is off centre.
        const Vector2 center = Object::op_Implicit(selRect) ? selRect->get_rect().get_center() : Vector2::get_zero();
        const Vector3 myVector = sel->get_transform()->TransformPoint(Vector3(center.x, center.y, 0)) - pos;
        const float dot = Vector3::Dot(dir, myVector);
        // Drops whatever is behind or exactly sideways. It also keeps a candidate lying right on
        // the start point from causing a division of zero by zero below.
        if (dot <= 0)
            continue;
        // Equals the cosine of the angle divided by the distance, so near and well-aligned
        // candidates win. Straight ahead at 100 units scores 100/10000 = 0.01; 100 ahead and 100
        // aside scores 100/20000 = 0.005.
        const float score = dot / myVector.get_sqrMagnitude();
        // The strict comparison lets the earlier list entry win a tie.
        if (score > maxScore)
        {
            maxScore = score;
            bestPick = sel;
        }
    }
    return bestPick;
}

// Explicit mode returns its link even when that is none, with no fallback to a search. Other modes
// are tested as bits, so a mode that contains the horizontal bit searches this way. Left is taken
// relative to the control's own rotation and passed on in world space. The three methods below
// work the same way, up and down with the vertical bit.
Selectable* Selectable::FindSelectableOnLeft()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.get_selectOnLeft();
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Horizontal)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3::get_left());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.get_selectOnRight();
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Horizontal)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3::get_right());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.get_selectOnUp();
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Vertical)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3::get_up());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.get_selectOnDown();
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Vertical)) != 0)
        return FindSelectable(get_transform()->get_rotation() * Vector3::get_down());
    return nullptr;
}

void Selectable::Navigate(EventSystems::AxisEventData* eventData, Selectable* sel)
{
    // With no active neighbour the selection stays where it is, so a move never leads to an
    // inactive control, even through an explicit link.
    if (Object::op_Implicit(sel) && sel->IsActive())
        eventData->set_selectedObject(sel->get_gameObject());
}

// The finders are virtual, so a derived control can change where a direction leads, or handle the
// move itself by overriding this method, as the scrollbar does.
void Selectable::OnMove(EventSystems::AxisEventData* eventData)
{
    switch (eventData->moveDir)
    {
    case EventSystems::MoveDirection::Right:
        Navigate(eventData, FindSelectableOnRight());
        break;
    case EventSystems::MoveDirection::Up:
        Navigate(eventData, FindSelectableOnUp());
        break;
    case EventSystems::MoveDirection::Left:
        Navigate(eventData, FindSelectableOnLeft());
        break;
    case EventSystems::MoveDirection::Down:
        Navigate(eventData, FindSelectableOnDown());
        break;
    default:
        break;
    }
}

void Selectable::OnPointerDown(EventSystems::PointerEventData* eventData)
{
    // OnPointerUp filters by the same button; the two tests must agree or the down flag could be
    // left set.
    if (eventData->button != EventSystems::PointerInputButton::Left)
        return;
    // Mode None also keeps a press from selecting the control, though the press itself is still
    // tracked.
    if (IsInteractable() && m_Navigation.m_Mode != NavigationMode::None)
    {
        // As for Select, the selection needs a current event system: without one the press
        // raises the script null-reference error, which the dispatcher logs.
        EventSystems::EventSystem* current = EventSystems::EventSystem::get_current();
        if (current == nullptr)
            ScriptRuntime::RaiseNullReference();
        current->SetSelectedGameObject(get_gameObject(), eventData);
    }
    // Set even when the control may not be used; InternalEvaluateAndTransitionToSelectionState
    // shows it as disabled all the same. If the selection above raises, this line is not reached
    // and no press is recorded.
    m_IsPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Clears the flag wherever the release happens. When the pointer is still over the control, it
// usually falls back from pressed to highlighted.
void Selectable::OnPointerUp(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left)
        return;
    m_IsPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// The flag is stored before the activity check inside the evaluation, so an enter is remembered
// even if nothing can be shown for it.
void Selectable::OnPointerEnter(EventSystems::PointerEventData* eventData)
{
    m_IsPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerExit(EventSystems::PointerEventData* eventData)
{
    m_IsPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// The selection highlights the control without a pointer, which is how keyboard or gamepad
// navigation becomes visible.
void Selectable::OnSelect(EventSystems::BaseEventData* eventData)
{
    m_HasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnDeselect(EventSystems::BaseEventData* eventData)
{
    m_HasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::Select()
{
    EventSystems::EventSystem* current = EventSystems::EventSystem::get_current();
    if (current == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A request made while a selection change is under way is dropped, not queued, which keeps
    // changes from nesting.
    if (current->get_alreadySelecting())
        return;
    current->SetSelectedGameObject(get_gameObject());
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

// The former names let data saved under an older field name still load; removing one would lose
// those values. The highlighted colour answers to two of them.
SCRIPT_MEMBERS(ColorBlock)
{
    builder.Serializable();
    SCRIPT_FIELD(m_NormalColor).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("normalColor");
    SCRIPT_FIELD(m_HighlightedColor).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("highlightedColor").Attribute<FormerlySerializedAsAttribute>("m_SelectedColor");
    SCRIPT_FIELD(m_PressedColor).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("pressedColor");
    SCRIPT_FIELD(m_DisabledColor).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("disabledColor");
    // The declared range of 1 to 5 starts at the default. DoStateTransition multiplies by the
    // stored value without clamping it.
    SCRIPT_FIELD(m_ColorMultiplier).Private().Attribute<RangeAttribute>(1.0f, 5.0f).Attribute<SerializeField>();
    SCRIPT_FIELD(m_FadeDuration).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("fadeDuration");
    SCRIPT_METHOD(get_normalColor);
    SCRIPT_METHOD(set_normalColor);
    SCRIPT_METHOD(get_highlightedColor);
    SCRIPT_METHOD(set_highlightedColor);
    SCRIPT_METHOD(get_pressedColor);
    SCRIPT_METHOD(set_pressedColor);
    SCRIPT_METHOD(get_disabledColor);
    SCRIPT_METHOD(set_disabledColor);
    SCRIPT_METHOD(get_colorMultiplier);
    SCRIPT_METHOD(set_colorMultiplier);
    SCRIPT_METHOD(get_fadeDuration);
    SCRIPT_METHOD(set_fadeDuration);
    SCRIPT_METHOD(get_defaultColorBlock);
}

SCRIPT_MEMBERS(SpriteState)
{
    builder.Serializable();
    SCRIPT_FIELD(m_HighlightedSprite).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("highlightedSprite").Attribute<FormerlySerializedAsAttribute>("m_SelectedSprite");
    SCRIPT_FIELD(m_PressedSprite).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("pressedSprite");
    SCRIPT_FIELD(m_DisabledSprite).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("disabledSprite");
    SCRIPT_METHOD(get_highlightedSprite);
    SCRIPT_METHOD(set_highlightedSprite);
    SCRIPT_METHOD(get_pressedSprite);
    SCRIPT_METHOD(set_pressedSprite);
    SCRIPT_METHOD(get_disabledSprite);
    SCRIPT_METHOD(set_disabledSprite);
}

// These names must match trigger parameters in the animator's controller, since TriggerAnimation
// hands them over as text.
SCRIPT_MEMBERS(AnimationTriggers)
{
    builder.Serializable();
    SCRIPT_FIELD(m_NormalTrigger).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("normalTrigger");
    SCRIPT_FIELD(m_HighlightedTrigger).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("highlightedTrigger").Attribute<FormerlySerializedAsAttribute>("m_SelectedTrigger");
    SCRIPT_FIELD(m_PressedTrigger).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("pressedTrigger");
    SCRIPT_FIELD(m_DisabledTrigger).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("disabledTrigger");
    SCRIPT_METHOD(get_normalTrigger);
    SCRIPT_METHOD(set_normalTrigger);
    SCRIPT_METHOD(get_highlightedTrigger);
    SCRIPT_METHOD(set_highlightedTrigger);
    SCRIPT_METHOD(get_pressedTrigger);
    SCRIPT_METHOD(set_pressedTrigger);
    SCRIPT_METHOD(get_disabledTrigger);
    SCRIPT_METHOD(set_disabledTrigger);
}

SCRIPT_ENUM_MEMBERS(NavigationMode)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Horizontal);
    SCRIPT_ENUM_MEMBER(Vertical);
    SCRIPT_ENUM_MEMBER(Automatic);
    SCRIPT_ENUM_MEMBER(Explicit);
}

// The links are saved whatever the mode, so switching away from Explicit and back keeps them.
SCRIPT_MEMBERS(Navigation)
{
    builder.Serializable();
    SCRIPT_FIELD(m_Mode).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("mode");
    SCRIPT_FIELD(m_SelectOnUp).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("selectOnUp");
    SCRIPT_FIELD(m_SelectOnDown).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("selectOnDown");
    SCRIPT_FIELD(m_SelectOnLeft).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("selectOnLeft");
    SCRIPT_FIELD(m_SelectOnRight).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("selectOnRight");
    SCRIPT_METHOD(get_mode);
    SCRIPT_METHOD(set_mode);
    SCRIPT_METHOD(get_selectOnUp);
    SCRIPT_METHOD(set_selectOnUp);
    SCRIPT_METHOD(get_selectOnDown);
    SCRIPT_METHOD(set_selectOnDown);
    SCRIPT_METHOD(get_selectOnLeft);
    SCRIPT_METHOD(set_selectOnLeft);
    SCRIPT_METHOD(get_selectOnRight);
    SCRIPT_METHOD(set_selectOnRight);
    SCRIPT_METHOD(get_defaultNavigation);
}

SCRIPT_ENUM_MEMBERS(SelectableTransition)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(ColorTint);
    SCRIPT_ENUM_MEMBER(SpriteSwap);
    SCRIPT_ENUM_MEMBER(Animation);
}

SCRIPT_ENUM_MEMBERS(SelectionState)
{
    SCRIPT_ENUM_MEMBER(Normal);
    SCRIPT_ENUM_MEMBER(Highlighted);
    SCRIPT_ENUM_MEMBER(Pressed);
    SCRIPT_ENUM_MEMBER(Disabled);
}

// Exposes the control to scripts. The handler interfaces listed here are what declares to the
// runtime which events it takes, so a new handler method needs its interface added as well.
SCRIPT_MEMBERS(Selectable)
{
    // One such component per object, as two would drive the same graphic and animator against each
    // other.
    builder.Attribute<DisallowMultipleComponent>();
    builder.Interface<EventSystems::IPointerEnterHandler>();
    builder.Interface<EventSystems::IPointerExitHandler>();
    builder.Interface<EventSystems::IPointerDownHandler>();
    builder.Interface<EventSystems::IPointerUpHandler>();
    builder.Interface<EventSystems::ISelectHandler>();
    builder.Interface<EventSystems::IDeselectHandler>();
    builder.Interface<EventSystems::IMoveHandler>();
    SCRIPT_STATIC_FIELD(s_List).Private();
    SCRIPT_FIELD(m_Navigation).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("navigation");
    SCRIPT_FIELD(m_Transition).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("transition");
    SCRIPT_FIELD(m_Colors).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("colors");
    SCRIPT_FIELD(m_SpriteState).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("spriteState");
    SCRIPT_FIELD(m_AnimationTriggers).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("animationTriggers");
    SCRIPT_FIELD(m_Interactable).Private().Attribute<TooltipAttribute>("Can the Selectable be interacted with?").Attribute<SerializeField>();
    SCRIPT_FIELD(m_TargetGraphic).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("highlightGraphic").Attribute<FormerlySerializedAsAttribute>("m_HighlightGraphic");
    // From here on the fields are run-time state, kept out of saved data: a loaded control starts
    // with no hover, press or selection left over.
    SCRIPT_FIELD(m_GroupsAllowInteraction).Private().NotSerialized();
    SCRIPT_FIELD(m_CurrentSelectionState).Private().NotSerialized();
    SCRIPT_FIELD(m_CanvasGroupCache).Private().NotSerialized();
    SCRIPT_FIELD(m_IsPointerInside).Private().NotSerialized();
    SCRIPT_FIELD(m_IsPointerDown).Private().NotSerialized();
    SCRIPT_FIELD(m_HasSelection).Private().NotSerialized();
    SCRIPT_METHOD(get_allSelectables);
    SCRIPT_METHOD(get_navigation);
    SCRIPT_METHOD(set_navigation);
    SCRIPT_METHOD(get_transition);
    SCRIPT_METHOD(set_transition);
    SCRIPT_METHOD(get_colors);
    SCRIPT_METHOD(set_colors);
    SCRIPT_METHOD(get_spriteState);
    SCRIPT_METHOD(set_spriteState);
    SCRIPT_METHOD(get_animationTriggers);
    SCRIPT_METHOD(set_animationTriggers);
    SCRIPT_METHOD(get_targetGraphic);
    SCRIPT_METHOD(set_targetGraphic);
    SCRIPT_METHOD(get_interactable);
    SCRIPT_METHOD(set_interactable);
    SCRIPT_METHOD(get_image);
    SCRIPT_METHOD(set_image);
    SCRIPT_METHOD(get_animator);
    SCRIPT_METHOD(get_currentSelectionState);
    SCRIPT_METHOD(get_isPointerInside);
    SCRIPT_METHOD(set_isPointerInside);
    SCRIPT_METHOD(get_isPointerDown);
    SCRIPT_METHOD(set_isPointerDown);
    SCRIPT_METHOD(get_hasSelection);
    SCRIPT_METHOD(set_hasSelection);
    SCRIPT_METHOD(Awake).Virtual();
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnDidApplyAnimationProperties).Virtual();
    SCRIPT_METHOD(OnCanvasGroupChanged).Virtual();
    SCRIPT_METHOD(IsInteractable).Virtual();
    SCRIPT_METHOD(InstantClearState).Virtual();
    SCRIPT_METHOD(DoStateTransition).Virtual();
    SCRIPT_METHOD(FindSelectableOnLeft).Virtual();
    SCRIPT_METHOD(FindSelectableOnRight).Virtual();
    SCRIPT_METHOD(FindSelectableOnUp).Virtual();
    SCRIPT_METHOD(FindSelectableOnDown).Virtual();
    SCRIPT_METHOD(OnMove).Virtual();
    SCRIPT_METHOD(OnPointerDown).Virtual();
    SCRIPT_METHOD(OnPointerUp).Virtual();
    SCRIPT_METHOD(OnPointerEnter).Virtual();
    SCRIPT_METHOD(OnPointerExit).Virtual();
    SCRIPT_METHOD(OnSelect).Virtual();
    SCRIPT_METHOD(OnDeselect).Virtual();
    SCRIPT_METHOD(Select).Virtual();
    // IsPressed has two overloads, so each is picked by a cast to its exact signature; the plain
    // method macro names the method alone and could not tell them apart.
    builder.Method<static_cast<bool (Selectable::*)()>(&Selectable::IsPressed)>("IsPressed");
    // The overload with event data stays registered for scripts that still call it, marked
    // obsolete in favour of the one without.
    builder.Method<static_cast<bool (Selectable::*)(EventSystems::BaseEventData*)>(&Selectable::IsPressed)>("IsPressed")
        .Attribute<System::ObsoleteAttribute>("Is Pressed no longer requires eventData");
    SCRIPT_METHOD(IsHighlighted);
    SCRIPT_METHOD(FindSelectable);
}
