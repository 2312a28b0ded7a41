/*
 * Carries out the adapters that put the framework's control contracts over toolkit widgets, and
 * the components that own them. A component with an adapter makes it on first need and hands out
 * the same one afterwards, so callbacks added by callers and clicks raised by pointer messages
 * meet on one object. The button and checkbox components compare each press or click message with
 * their trigger and call the adapter's InternalClick, which raises GotClicked and, for buttons,
 * Clicked. Click on the toolkit button and the checkbox runs the other way, sending press messages
 * to the widget's object.
 */
#include "Game/Framework/RIRI/Adapters.h"

#include <algorithm>
#include <string>

#include "Game/Framework/FrameworkGameFunctions.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"

using Corvane::UI::UIClickableControlState;

namespace
{
// A toolkit component the framework holds as a widget; an absent one raises the null-reference error.
UIWidget* AsWidget(RevazErevav::Component* component)
{
    return Framework::Required(ScriptViewAs<UIWidget>(component));
}

// The toolkit's press messages to an object: a receiver is required.
void PressAndRelease(RevazErevav::Component* target)
{
    target->SendMessage(Framework::Text("OnPress"), Framework::BoxBool(true),
                        RevazErevav::SendMessageOptions::RequireReceiver);
    target->SendMessage(Framework::Text("OnPress"), Framework::BoxBool(false),
                        RevazErevav::SendMessageOptions::RequireReceiver);
}

// GotClicked handlers run before Clicked handlers, which get no arguments. A null clicked is for
// controls that have no such event, as the checkbox.
void RaiseClicks(ScriptObject* sender, const CvCallbackList& gotClicked, const CvCallbackList* clicked)
{
    RaiseEvent<ScriptObject*, ScriptObject*>(gotClicked, sender, System::EventArgs::get_Empty());
    if (clicked != nullptr)
        RaiseEvent(*clicked);
}
}

namespace Corvane::UI::RIRI
{
void RIRITxt::set_text(ScriptString* value)
{
    // Logging only reports. A missing label is logged here and then still raises at the Required
    // call below, so the log shows the frame in which it happened.
    if (m_enableLogging && RevazErevav::Debug::get_isDebugBuild())
    {
        const std::string frame = std::to_string(RevazErevav::Time::get_frameCount());
        if (!m_text)
            RevazErevav::Debug::Log(
                Framework::Text(frame + " NULL reference error. RIRITxt is missing a reference to an RIRI UILabel."));
        else
            RevazErevav::Debug::Log(Framework::Text(frame + " Text on UILabel " +
                                                    Framework::Utf8(m_text->get_gameObject()->get_name()) +
                                                    " is being changed from " +
                                                    Framework::Utf8(m_text->get_text()) + " to " +
                                                    Framework::Utf8(value)));
    }
    Framework::Required(m_text.Get())->set_text(value);
}

RevazErevav::Vector2 RIRITxt::get_size()
{
    // Required raises on a missing label here, which lets the next statement use m_text directly.
    const RevazErevav::Vector2 local = Framework::Required(m_text.Get())->get_localSize();
    const RevazErevav::Vector3 world =
        m_text->get_transform()->get_localToWorldMatrix().MultiplyPoint(RevazErevav::Vector3(local.x, local.y, 0.0f));
    return RevazErevav::Vector2(world.x, world.y);
}

bool RIRITxt::get_isHidden()
{
    // A missing label counts as hidden; it is tested first so that the enabled flag is read only
    // from a label that is there.
    return !m_text || !m_text->get_enabled();
}
}

UIButtonColor* RIRIBtn::ButtonColor()
{
    return Framework::Required(m_button->get_gameObject()->GetComponent<UIButtonColor>());
}

RevazErevav::Bounds RIRIBtn::get_bounds()
{
    RevazErevav::Collider* collider = CvUtils::GetComponent<RevazErevav::Collider>(m_button->get_gameObject());
    // Without a live collider the result is a default Bounds instead of an error, and get_width
    // and get_height are taken from that.
    return Framework::IsAlive(collider) ? collider->get_bounds() : RevazErevav::Bounds{};
}

// Brings the reported state and the label's tint in line with the button before switching the
// button itself.
void RIRIBtn::set_controlEnabled(bool value)
{
    // Must be read before set_isEnabled below changes the answer. Enabling a button that is
    // already enabled skips this branch, so a state such as OVER or ACTIVE is not reset to NORMAL.
    if (value && !m_button->get_isEnabled())
    {
        controlState = UIClickableControlState::NORMAL;
        if (m_label != nullptr)
            m_label->set_tintColor(ButtonColor()->get_defaultColor());
    }
    else if (!value)
    {
        // Unlike enabling, disabling is applied each time, even to a button that is already
        // disabled.
        controlState = UIClickableControlState::DISABLED;
        if (m_label != nullptr)
            m_label->set_tintColor(ButtonColor()->disabledColor);
    }
    m_button->set_isEnabled(value);
}

void RIRIBtn::set_text(ScriptString* value)
{
    if (m_label != nullptr)
        m_label->set_text(value);
}

RevazErevav::Color RIRIBtn::get_tintColor()
{
    return ButtonColor()->get_defaultColor();
}

void RIRIBtn::set_tintColor(RevazErevav::Color value)
{
    // Changes the button's default colour only. The label takes that colour when
    // set_controlEnabled next turns a disabled button on.
    ButtonColor()->set_defaultColor(value);
}

void RIRIBtn::Click()
{
    // A component on the object that clicks on press or release clicks through the messages;
    // the click of this call then is that one.
    const int32_t clicksBefore = m_clickCount;
    PressAndRelease(m_button);
    // With a trigger of OnRelease, a count of 4 becomes 5 during the messages and nothing more is
    // raised. With OnClick or OnDoubleClick the messages raise no click, the count stays 4, and
    // the click is raised here. Either way callers see one click.
    if (m_clickCount == clicksBefore)
        InternalClick();
}

void RIRIBtn::InternalClick()
{
    // Counted before the handlers run, so a Click() in progress sees the click whatever the
    // handlers do.
    ++m_clickCount;
    RaiseClicks(m_button, GotClicked, &Clicked);
}

void ColliderBtn::InternalClick()
{
    RaiseClicks(m_button, GotClicked, &Clicked);
}

void RIRICheckbx::Click()
{
    // Whether GotClicked follows depends on the CvRIRICheckbx on the object: a trigger of OnPress
    // or OnRelease raises it once for the pair of messages, while OnClick and OnDoubleClick do not
    // react to them.
    PressAndRelease(m_checkbox);
}

bool RIRICheckbx::get_controlEnabled()
{
    return Framework::Required(m_checkbox)->get_enabled();
}

void RIRICheckbx::set_controlEnabled(bool value)
{
    Framework::Required(m_checkbox)->set_enabled(value);
}

void RIRICheckbx::InternalClick()
{
    // A checkbox has no Clicked event, hence the null.
    RaiseClicks(m_checkbox, GotClicked, nullptr);
}

// Raises when there is no slider. The foreground widget is read through m_progBar, which is
// initialised before it because it is declared before it.
RIRIProgBar::RIRIProgBar(UISlider* owner, RevazErevav::Component* background)
    : m_progBar(Framework::Required(owner)), backgroundWidget(background), foregroundWidget(m_progBar->get_foregroundWidget())
{
    // A hundred intervals: every hundredth is a position, so the bars' fifths (a key's step, a
    // touch's fifth) store exactly 0.2, 0.4, ... rather than the nearest of 99ths.
    m_progBar->numberOfSteps = 101;
}

RevazErevav::Color RIRIProgBar::get_tintColor()
{
    // The foreground stands for the whole bar when reading, since the background may be absent.
    return AsWidget(foregroundWidget)->get_color();
}

void RIRIProgBar::set_tintColor(RevazErevav::Color value)
{
    AsWidget(foregroundWidget)->set_color(value);
    // The background is optional and is skipped when null; the foreground above is required.
    if (backgroundWidget != nullptr)
        AsWidget(backgroundWidget)->set_color(value);
}

void RIRIRadialBar::set_pctFull(float value)
{
    // The clamped fraction is kept apart from the sprite's fill, so get_pctFull gives back what
    // was set and not the mapped fill.
    m_trueValue = std::clamp(value, 0.0f, 1.0f);
    // With an empty value of 0.25 and a full value of 0.75, 0.5 fills 0.25 + 0.5 * 0.5 = 0.5, and
    // 1.5 is clamped to 1 and fills 0.75. A full value below the empty one makes the fill shrink
    // as the fraction grows.
    m_progBar->set_fillAmount(m_emptyValue + m_trueValue * (m_fullValue - m_emptyValue));
}

void CvRIRIButtonBase::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    // The click comes before the state change, so handlers still see the earlier state: a click on
    // release is raised while the control state is the one set by the press, normally ACTIVE.
    if ((isPressed && trigger == RIRIButtonTrigger::OnPress) || (!isPressed && trigger == RIRIButtonTrigger::OnRelease))
        InternalClick();
    SetControlState(isPressed ? UIClickableControlState::ACTIVE : UIClickableControlState::NORMAL);
}

void CvRIRIButtonBase::OnHover(bool isHovering)
{
    // Hovering only changes the state; no trigger value makes it click.
    SetControlState(isHovering ? UIClickableControlState::OVER : UIClickableControlState::NORMAL);
}

void CvRIRIButtonBase::OnClick()
{
    // A component set to OnPress or OnRelease has already clicked from OnPress, so the trigger
    // test keeps one tap from raising two clicks.
    if (get_enabled() && trigger == RIRIButtonTrigger::OnClick)
        InternalClick();
}

void CvRIRIButtonBase::OnDoubleClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnDoubleClick)
        InternalClick();
}

// Gives the one adapter of this component, made on first use by whichever comes first, a caller's
// get_button or a pointer message.
RIRIBtn* CvRIRIBtn::Made()
{
    if (m_button != nullptr)
        return m_button;
    // The label is settled once, in this order: the assigned one, a framework text among the
    // children, then a toolkit label wrapped in a new RIRITxt. With none of them the button simply
    // has no label. Changing m_label after this has no effect on the button made.
    Corvane::UI::UIText* label = m_label;
    if (label == nullptr)
        label = FrameworkInterfaceOf<Corvane::UI::UIText>(
            CvUtils::GetComponentInChildren(Component::get_transform(), ScriptClassOf<Corvane::UI::UIText>()));
    if (label == nullptr)
        if (UILabel* toolkitLabel = Component::GetComponentInChildren<UILabel>(); RevazErevav::Object::op_Implicit(toolkitLabel))
            label = ScriptNew<Corvane::UI::RIRI::RIRITxt>(toolkitLabel);
    // The UIButton is taken from the component's own object, not from its children.
    m_button = ScriptNew<RIRIBtn>(get_gameObject()->GetComponent<UIButton>(), label);
    return m_button;
}

Corvane::UI::UIBtn* CvRIRIBtn::get_button()
{
    return Made();
}

void CvRIRIBtn::SetControlState(UIClickableControlState state)
{
    Made()->controlState = state;
}

void CvRIRIBtn::InternalClick()
{
    Made()->InternalClick();
}

ColliderBtn* CvRIRINoWidgetBtn::Made()
{
    // The collider is likewise looked up once, on the component's own object; a collider added
    // later is not picked up.
    if (m_button == nullptr)
        m_button = ScriptNew<ColliderBtn>(CvUtils::GetComponent<RevazErevav::Collider>(get_gameObject()));
    return m_button;
}

Corvane::UI::UIBtn* CvRIRINoWidgetBtn::get_button()
{
    return Made();
}

void CvRIRINoWidgetBtn::SetControlState(UIClickableControlState state)
{
    Made()->controlState = state;
}

void CvRIRINoWidgetBtn::InternalClick()
{
    Made()->InternalClick();
}

RIRICheckbx* CvRIRICheckbx::Made()
{
    if (m_checkbox == nullptr)
        m_checkbox = ScriptNew<RIRICheckbx>(get_gameObject()->GetComponent<UIToggle>());
    return m_checkbox;
}

void CvRIRICheckbx::OnPress(bool isPressed)
{
    // The same trigger rule as the buttons', but a checkbox's messages do not change its control
    // state.
    if (get_enabled() && ((isPressed && trigger == RIRIButtonTrigger::OnPress) ||
                          (!isPressed && trigger == RIRIButtonTrigger::OnRelease)))
        Made()->InternalClick();
}

void CvRIRICheckbx::OnClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnClick)
        Made()->InternalClick();
}

void CvRIRICheckbx::OnDoubleClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnDoubleClick)
        Made()->InternalClick();
}

Corvane::UI::UIText* CvRIRITxt::get_uiText()
{
    // The logging flag is handed over at creation, so switching it on the component later does not
    // reach an adapter that exists.
    if (m_text == nullptr)
        m_text = ScriptNew<Corvane::UI::RIRI::RIRITxt>(GetComponent<UILabel>(), m_enableLogging);
    return m_text;
}

Corvane::UI::UIProgBar* CvRIRIProgBar::get_progBar()
{
    // Making the adapter also sets the slider's step count, so until the first read the slider
    // keeps the steps it was set up with.
    if (m_progBar == nullptr)
        m_progBar = ScriptNew<RIRIProgBar>(GetComponent<UISlider>(), m_backgroundWidget);
    return m_progBar;
}

Corvane::UI::UIProgBar* CvRIRIRadialBar::get_progBar()
{
    // The component's own transform is the bar's parent, so hiding the bar switches off this
    // component's object, not just the sprite. The empty and full values are handed over once,
    // here.
    if (m_progBar == nullptr)
        m_progBar = ScriptNew<RIRIRadialBar>(Component::get_transform(), m_radialBarSprite, m_emptyValue, m_fullValue);
    return m_progBar;
}

void CvRIRITexture::UpdateTexture(RevazErevav::Texture* t)
{
    ::UITexture* widget = CvUtils::GetComponent<::UITexture>(get_gameObject());
    // The widget is looked up on every call and must be on this object. The texture is set before
    // the widget is marked as changed, so the change is complete when it is announced.
    widget->set_mainTexture(t);
    widget->MarkAsChanged();
}

Corvane::UI::UIPnl* CvRIRIPnl::get_pnl()
{
    // Needs a UIPanel on the same object, since the adapter's constructor reads the panel's
    // transform at once.
    if (m_ririPanel == nullptr)
        m_ririPanel = ScriptNew<Corvane::UI::RIRI::RIRIPnl>(get_gameObject()->GetComponent<UIPanel>());
    return m_ririPanel;
}

float Corvane::UI::RIRI::RIRITxt::get_maxWidth()
{
    return static_cast<float>(Framework::Required(m_text.Get())->get_width());
}

void Corvane::UI::RIRI::RIRITxt::set_maxWidth(float value)
{
    // The fraction is cut off, so 120.9 is stored as 120 and get_maxWidth then gives 120.
    Framework::Required(m_text.Get())->set_width(static_cast<int32_t>(value));
}

RevazErevav::Color Corvane::UI::RIRI::RIRITxt::get_tintColor()
{
    return Framework::Required(m_text.Get())->get_color();
}

void Corvane::UI::RIRI::RIRITxt::set_tintColor(RevazErevav::Color value)
{
    Framework::Required(m_text.Get())->set_color(value);
}

SCRIPT_MEMBERS(Corvane::UI::RIRI::RIRITxt)
{
    // The constraint interface is declared separately because the shared text contracts are also
    // followed by maxWidth access, which comes from UIConstraints.
    Corvane::UI::DeclareTextContracts(builder);
    builder.Interface<Corvane::UI::UIConstraints>();
    SCRIPT_FIELD(m_text).Private();
    SCRIPT_FIELD(m_enableLogging).Private();
}

SCRIPT_MEMBERS(Corvane::UI::RIRI::RIRIPnl)
{
    SCRIPT_FIELD(uiPanel).Private();
}

SCRIPT_MEMBERS(RIRIBtn)
{
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_button).Private();
}

SCRIPT_MEMBERS(ColliderBtn)
{
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_button).Private();
}

SCRIPT_MEMBERS(RIRICheckbx)
{
    builder.Interface<Corvane::UI::UICheckbx>();
    builder.Interface<Corvane::UI::UIClickable>();
    builder.Interface<Corvane::UI::UIHidable>();
    SCRIPT_FIELD(m_checkbox).Private();
}

SCRIPT_MEMBERS(RIRIProgBar)
{
    Corvane::UI::DeclareProgBarContracts(builder);
    SCRIPT_FIELD(m_progBar).Private();
}

SCRIPT_MEMBERS(RIRIRadialBar)
{
    Corvane::UI::DeclareProgBarContracts(builder);
    SCRIPT_FIELD(m_barParent).Private();
    SCRIPT_FIELD(m_progBar).Private();
    SCRIPT_FIELD(m_emptyValue).Private();
    SCRIPT_FIELD(m_fullValue).Private();
    SCRIPT_FIELD(m_trueValue).Private();
}

SCRIPT_MEMBERS(CvRIRIButtonBase)
{
    builder.Abstract();
    SCRIPT_FIELD(trigger);
    // The name must stay the same as the text PressAndRelease sends, or Click() no longer reaches
    // this method.
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
}

SCRIPT_MEMBERS(CvRIRIBtn)
{
    SCRIPT_FIELD(m_label);
    // The adapter is not stored with the component; Made() builds it again at run time from the
    // label and the object's button.
    SCRIPT_FIELD(m_button).NotSerialized();
}

SCRIPT_MEMBERS(CvRIRINoWidgetBtn)
{
    SCRIPT_FIELD(m_button).NotSerialized();
}

SCRIPT_MEMBERS(CvRIRICheckbx)
{
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(m_checkbox).NotSerialized();
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
}

SCRIPT_MEMBERS(CvRIRITxt)
{
    SCRIPT_FIELD(m_enableLogging);
    SCRIPT_FIELD(m_text).NotSerialized();
}

SCRIPT_MEMBERS(CvRIRIProgBar)
{
    SCRIPT_FIELD(m_backgroundWidget);
    SCRIPT_FIELD(m_progBar).NotSerialized();
}

SCRIPT_MEMBERS(CvRIRIRadialBar)
{
    SCRIPT_FIELD(m_radialBarSprite);
    SCRIPT_FIELD(m_emptyValue);
    SCRIPT_FIELD(m_fullValue);
    SCRIPT_FIELD(m_progBar).NotSerialized();
}

void CvRIRIBtnSound::PlayOn(UIPlaySound::Trigger wanted)
{
    // Sound plays when all three tests pass: the game's audio is on, the component is enabled, and
    // its one trigger is the wanted one. A component therefore sounds for a single kind of
    // message.
    if (FrameworkGame::AudioDisabled() || !get_enabled() || trigger != wanted)
        return;
    Play();
}

void CvRIRIBtnSound::OnHover(bool isOver)
{
    // Both edges of a hover arrive here, and the flag picks which trigger they count as; OnPress
    // splits press and release in the same way.
    PlayOn(isOver ? Trigger::OnMouseOver : Trigger::OnMouseOut);
}

void CvRIRIBtnSound::OnPress(bool isPressed)
{
    PlayOn(isPressed ? Trigger::OnPress : Trigger::OnRelease);
}

void CvRIRIBtnSound::OnClick()
{
    PlayOn(Trigger::OnClick);
}

SCRIPT_MEMBERS(CvRIRITexture) {}

SCRIPT_MEMBERS(CvRIRIBtnSound)
{
    SCRIPT_METHOD(OnHover).Virtual();
    SCRIPT_METHOD(OnPress).Virtual();
    SCRIPT_METHOD(OnClick).Virtual();
    SCRIPT_METHOD(PlayOn).Private();
}

SCRIPT_MEMBERS(CvRIRIPnl)
{
    SCRIPT_FIELD(m_ririPanel).NotSerialized();
}

SCRIPT_MEMBERS(CvRIRIPanelView)
{
    // PanelViewBase looks for a panel on its own object; requiring CvRIRIPnl there gives that
    // search something to find.
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvRIRIPnl>());
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
