// The framework's contracts over the interface toolkit: buttons over a toolkit button or a bare
// collider, a checkbox over a toggle, text over a label, progress bars over a slider or a
// radially filled sprite, a texture over a texture widget, a panel over a toolkit panel; and
// the components that make them on their game objects and turn the toolkit's pointer messages
// (OnPress, OnHover, OnClick, OnDoubleClick) into the contracts' events, all over the toolkit's
// own classes.
#pragma once

#include "Game/Framework/Presenters.h"
#include "Game/Framework/UI/Panels.h"
#include "Game/Framework/UI/SpritesAndText.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"
#include "Kits/InterfaceToolkit/Controls/UISlider.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/PhysicsTypes.h"

// The toolkit's button-message triggers, the values of the components' stored `trigger`.
enum class RIRIButtonTrigger : int32_t
{
    // These numbers are stored with the components, so renumbering would change what existing
    // objects react to. The button and checkbox components click on OnClick, OnPress, OnRelease
    // and OnDoubleClick; with OnMouseOver or OnMouseOut none of their messages raises a click.
    OnClick = 0,
    OnMouseOver = 1,
    OnMouseOut = 2,
    OnPress = 3,
    OnRelease = 4,
    OnDoubleClick = 5
};
SCRIPT_ENUM(RIRIButtonTrigger, kGameAssemblyName, "", "RIRIButtonTrigger");

namespace Corvane::UI::RIRI
{
// Text over a toolkit label that it refers to but does not create. Reading or writing the text,
// width or colour raises when the label is missing.
class RIRITxt : public ScriptObject, public virtual UIText, public virtual UIConstraints
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRITxt, ScriptObject, kGameAssemblyName, "Corvane.UI.RIRI", "RIRITxt")
public:
    explicit RIRITxt(UILabel* text, bool enableLogging = false) : m_text(text), m_enableLogging(enableLogging) {}
    RIRITxt() = default;

    ScriptString* get_text() override { return Framework::Required(m_text.Get())->get_text(); }
    // Logged first when asked and in a debug build.
    void set_text(ScriptString* value) override;
    // The label's widget width.
    float get_maxWidth() override;
    // The label stores whole units, so the fraction of the value is dropped.
    void set_maxWidth(float value) override;
    // The label's local size carried into the world by its transform.
    RevazErevav::Vector2 get_size();
    // Width and height each work out the full size again; a caller that needs both can call
    // get_size once.
    float get_textWidth() override { return get_size().x; }
    float get_textHeight() override { return get_size().y; }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    RevazErevav::Transform* get_transform() override { return m_text->get_transform(); }
    void Hide(bool tf) override { m_text->get_gameObject()->SetActive(!tf); }
    bool get_isHidden() override;
    // Clipping a label is not offered: both calls raise instead of being silently ignored.
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported(); }
    void Unclip() override { Framework::RaiseNotSupported(); }

    RevazErevav::ObjectRef<UILabel> m_text;
    // Fixed for the adapter by its constructor; set_text also asks for a debug build before it
    // logs.
    bool m_enableLogging = false;
};

// Adds the toolkit panel to the transform-based panel contract, so that code that needs the panel
// component itself can reach it.
class RIRIPnl : public UIPnlTransform
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIPnl, UIPnlTransform, kGameAssemblyName, "Corvane.UI.RIRI", "RIRIPnl")
public:
    // The panel must not be null, because the base class is built from its transform.
    explicit RIRIPnl(RevazErevav::Component* panel) : UIPnlTransform(panel->get_transform()), uiPanel(panel) {}
    RIRIPnl() = default;

    RevazErevav::Component* get_uiPanel() const { return uiPanel; }

    RevazErevav::Component* uiPanel = nullptr;
};
}

// A button over a toolkit button, with an optional label.
class RIRIBtn : public ScriptObject, public virtual Corvane::UI::UIBtn
{
    // CvRIRIBtn makes this adapter, forwards the pointer state to it and raises its clicks. The
    // adapter itself listens to no messages.
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIBtn, ScriptObject, kGameAssemblyName, "", "RIRIBtn")
public:
    RIRIBtn(UIButton* button, Corvane::UI::UIText* label) : m_button(button), m_label(label) {}
    RIRIBtn() = default;

    // The list does not look for duplicates, so a callback added twice is held twice.
    void add_Clicked(CvCallback* callback) override { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) override { RemoveLastSame(Clicked, callback); }
    RevazErevav::Bounds get_bounds() override;
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return controlState; }
    // Presses and releases the button's object, then clicks.
    void Click() override;
    // Enabled is read from the toolkit button and not from controlState, which also changes with
    // hover and press.
    bool get_controlEnabled() override { return Framework::Required(m_button)->get_isEnabled(); }
    void set_controlEnabled(bool value) override;
    // A button without a label reads as null text, and set_text on it does nothing.
    ScriptString* get_text() override { return m_label != nullptr ? m_label->get_text() : nullptr; }
    void set_text(ScriptString* value) override;
    float get_textWidth() override { Framework::RaiseNotSupported(); }
    float get_textHeight() override { Framework::RaiseNotSupported(); }
    void Init() override {}
    void SetSize(float, float) override { Framework::RaiseNotSupported(); }
    // Width and height come from the collider's bounds, so they follow the clickable area and not
    // the label or the sprite.
    float get_width() override { return get_bounds().get_size().x; }
    float get_height() override { return get_bounds().get_size().y; }
    RevazErevav::Transform* get_transform() override { return m_button->get_transform(); }
    // Looks at the object's own active flag, the one Hide sets. A button under an inactive parent
    // still reads as not hidden.
    bool get_isHidden() override { return !m_button->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_button->get_gameObject()->SetActive(!tf); }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported("Implement me if you want me"); }
    void Unclip() override { Framework::RaiseNotSupported("Implement me if you want me"); }

    // GotClicked (the toolkit button as sender, empty arguments), then Clicked.
    void InternalClick();

    UIButton* m_button = nullptr;
    // Optional: null for a button without text, which the members here check before use.
    Corvane::UI::UIText* m_label = nullptr;
    // Internal clicks so far: Click() tells whether its messages clicked already.
    int32_t m_clickCount = 0;
    CvCallbackList Clicked;
    CvCallbackList GotClicked;
    // Written by set_controlEnabled and, through CvRIRIBtn, by hover and press messages; the last
    // writer wins.
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;

private:
    // The first button colour on the button's object (the button itself is one).
    UIButtonColor* ButtonColor();
};

// A button over a bare collider.
class ColliderBtn : public ScriptObject, public virtual Corvane::UI::UIBtn
{
    // For objects that have a collider but no toolkit button: there is no label and no colour, so
    // those parts of the contract return null or raise. The collider is used unchecked and must
    // exist.
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ColliderBtn, ScriptObject, kGameAssemblyName, "", "ColliderBtn")
public:
    explicit ColliderBtn(RevazErevav::Collider* button) : m_button(button) {}
    ColliderBtn() = default;

    void add_Clicked(CvCallback* callback) override { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) override { RemoveLastSame(Clicked, callback); }
    RevazErevav::Bounds get_bounds() override { return m_button->get_bounds(); }
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return controlState; }
    // Raises the click directly, with no press messages, so the component's trigger plays no part
    // and no click count is needed to avoid a second one.
    void Click() override { InternalClick(); }
    bool get_controlEnabled() override { return m_button->get_enabled(); }
    // Switches the collider alone; controlState is left as the pointer messages last set it.
    void set_controlEnabled(bool value) override { m_button->set_enabled(value); }
    // There is no label to read, so the text is null, while writing one raises.
    ScriptString* get_text() override { return nullptr; }
    void set_text(ScriptString*) override { Framework::RaiseNotSupported("Implement me if you want me"); }
    float get_textWidth() override { Framework::RaiseNotSupported(); }
    float get_textHeight() override { Framework::RaiseNotSupported(); }
    void Init() override {}
    void SetSize(float, float) override { Framework::RaiseNotSupported(); }
    float get_width() override { return get_bounds().get_size().x; }
    float get_height() override { return get_bounds().get_size().y; }
    RevazErevav::Transform* get_transform() override { return m_button->get_transform(); }
    bool get_isHidden() override { return !m_button->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_button->get_gameObject()->SetActive(!tf); }
    RevazErevav::Color get_tintColor() override { Framework::RaiseNotSupported("No tint on a collider."); }
    void set_tintColor(RevazErevav::Color) override { Framework::RaiseNotSupported("No tint on a collider."); }
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported("Implement me if you want me"); }
    void Unclip() override { Framework::RaiseNotSupported("Implement me if you want me"); }

    // Raises GotClicked with the collider as sender, then Clicked.
    void InternalClick();

    RevazErevav::Collider* m_button = nullptr;
    CvCallbackList Clicked;
    CvCallbackList GotClicked;
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;
};

// Holds no checked state of its own: get_isChecked asks the toggle, so it follows changes made by
// the user and by the toolkit alike.
class RIRICheckbx : public ScriptObject, public virtual Corvane::UI::UICheckbx
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRICheckbx, ScriptObject, kGameAssemblyName, "", "RIRICheckbx")
public:
    explicit RIRICheckbx(UIToggle* checkbox) : m_checkbox(checkbox) {}
    RIRICheckbx() = default;

    bool get_isChecked() override { return Framework::Required(m_checkbox)->get_value(); }
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return controlState; }
    // Presses and releases the toggle's object; nothing more.
    void Click() override;
    // Enabled here means the toggle component's own flag; neither accessor touches controlState.
    bool get_controlEnabled() override;
    void set_controlEnabled(bool value) override;
    RevazErevav::Transform* get_transform() override { return m_checkbox->get_transform(); }
    bool get_isHidden() override { return !m_checkbox->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_checkbox->get_gameObject()->SetActive(!tf); }

    // GotClicked with the toggle as sender.
    void InternalClick();

    UIToggle* m_checkbox = nullptr;
    CvCallbackList GotClicked;
    // Starts as NORMAL, and neither the pointer messages nor set_controlEnabled writes it.
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;
};

// A bar over a toolkit slider of 101 positions (0 to 1 in hundredths).
class RIRIProgBar : public ScriptObject, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIProgBar, ScriptObject, kGameAssemblyName, "", "RIRIProgBar")
public:
    // Takes the slider, which is required, and a background that may be null. It also changes the
    // slider, by setting its step count.
    RIRIProgBar(UISlider* owner, RevazErevav::Component* backgroundWidget);
    RIRIProgBar() = default;

    float get_pctFull() override { return m_progBar->get_value(); }
    // Positions are hundredths, so 0.333 reads back as 0.33.
    void set_pctFull(float value) override { m_progBar->set_value(value); }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    RevazErevav::Transform* get_transform() override { return m_progBar->get_transform(); }
    bool get_isHidden() override { return !m_progBar->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_progBar->get_gameObject()->SetActive(!tf); }

    // Must stay declared ahead of foregroundWidget, whose initialiser reads the slider through
    // this member.
    UISlider* m_progBar = nullptr;
    // Optional: tinted together with the foreground when given, otherwise left out.
    RevazErevav::Component* backgroundWidget = nullptr;
    // The slider's own foreground widget (nothing else names one).
    RevazErevav::Component* foregroundWidget = nullptr;
};

// A bar over a radially filled sprite: the fill runs from the empty value to the full value.
class RIRIRadialBar : public ScriptObject, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIRadialBar, ScriptObject, kGameAssemblyName, "", "RIRIRadialBar")
public:
    // Only stores its arguments: the sprite keeps its present fill until the first set_pctFull.
    RIRIRadialBar(RevazErevav::Transform* barParent, ::UISprite* progBar, float emptyValue,
                  float fullValue)
        : m_barParent(barParent), m_progBar(progBar), m_emptyValue(emptyValue), m_fullValue(fullValue)
    {
    }
    RIRIRadialBar() = default;

    // The last fraction set, after clamping to 0 to 1. Working it back from the fill would mean
    // dividing by the full value less the empty value, which may be 0.
    float get_pctFull() override { return m_trueValue; }
    void set_pctFull(float value) override;
    RevazErevav::Color get_tintColor() override
    {
        Framework::RaiseNotImplemented("tintColor not yet implemented for CvRIRIRadialBar");
    }
    void set_tintColor(RevazErevav::Color) override
    {
        Framework::RaiseNotImplemented("tintColor not yet implemented for CvRIRIRadialBar");
    }
    RevazErevav::Transform* get_transform() override { return m_progBar->get_transform(); }
    // Visibility belongs to the bar's parent object, while get_transform above gives the sprite's
    // transform; the two need not be on the same object.
    bool get_isHidden() override { return !m_barParent->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_barParent->get_gameObject()->SetActive(!tf); }

    RevazErevav::Transform* m_barParent = nullptr;
    ::UISprite* m_progBar = nullptr;
    // Fill amounts that stand for 0 and 1. With both left at 0 the fill is 0 for any fraction.
    float m_emptyValue = 0.0f;
    float m_fullValue = 0.0f;
    float m_trueValue = 0.0f;
};

// The toolkit's pointer messages on a button component, shared by the two button components.
class CvRIRIButtonBase : public CvUIBtn
{
    // Decides when a message is a click and which state it leaves; the derived classes supply the
    // adapter that receives both.
    SCRIPT_CLASS(CvRIRIButtonBase, CvUIBtn, kGameAssemblyName, "", "CvRIRIButtonBase")
public:
    void OnPress(bool isPressed);
    void OnHover(bool isHovering);
    void OnClick();
    void OnDoubleClick();

    // Picks the one kind of message that raises a click. OnPress and OnRelease are both served by
    // the OnPress message, told apart by its flag.
    RIRIButtonTrigger trigger = RIRIButtonTrigger::OnClick;

protected:
    // Both hooks can be called before anyone has asked for the button, so an implementation must
    // make its adapter when needed, as the two here do through Made().
    virtual void SetControlState(Corvane::UI::UIClickableControlState state) = 0;
    virtual void InternalClick() = 0;
};

// Needs a UIButton on its own object. The label is optional and may be assigned or found among the
// children.
class CvRIRIBtn : public CvRIRIButtonBase
{
    SCRIPT_CLASS(CvRIRIBtn, CvRIRIButtonBase, kGameAssemblyName, "", "CvRIRIBtn")
public:
    // Null leaves the search to Made(). Read only when the adapter is made.
    CvUITxt* m_label = nullptr;
    // Null until first use. Go through Made() instead of reading it directly.
    RIRIBtn* m_button = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
    void SetControlState(Corvane::UI::UIClickableControlState state) override;
    void InternalClick() override;

private:
    RIRIBtn* Made();
};

// The button component for objects with a collider and no UIButton; messages and triggers work as
// for CvRIRIBtn.
class CvRIRINoWidgetBtn : public CvRIRIButtonBase
{
    SCRIPT_CLASS(CvRIRINoWidgetBtn, CvRIRIButtonBase, kGameAssemblyName, "", "CvRIRINoWidgetBtn")
public:
    ColliderBtn* m_button = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
    void SetControlState(Corvane::UI::UIClickableControlState state) override;
    void InternalClick() override;

private:
    ColliderBtn* Made();
};

// Needs a UIToggle on its own object. It repeats the buttons' trigger rule because it derives from
// the checkbox base and not from CvRIRIButtonBase; a change to that rule has to be made in both
// places.
class CvRIRICheckbx : public CvUICheckbx
{
    SCRIPT_CLASS(CvRIRICheckbx, CvUICheckbx, kGameAssemblyName, "", "CvRIRICheckbx")
public:
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();

    // Set this to OnPress or OnRelease if RIRICheckbx::Click() is to raise GotClicked, since that
    // call sends press messages only.
    RIRIButtonTrigger trigger = RIRIButtonTrigger::OnClick;
    RIRICheckbx* m_checkbox = nullptr;

protected:
    Corvane::UI::UICheckbx* get_checkbox() override { return Made(); }

private:
    RIRICheckbx* Made();
};

// Uses the UILabel on its own object, looked up when the text is first asked for.
class CvRIRITxt : public CvUITxt
{
    SCRIPT_CLASS(CvRIRITxt, CvUITxt, kGameAssemblyName, "", "CvRIRITxt")
public:
    // Read once, when the adapter is made.
    bool m_enableLogging = false;
    Corvane::UI::RIRI::RIRITxt* m_text = nullptr;

protected:
    Corvane::UI::UIText* get_uiText() override;
};

// Uses the UISlider on its own object, which must be there by the first get_progBar, as the
// adapter raises without one.
class CvRIRIProgBar : public CvUIProgBar
{
    SCRIPT_CLASS(CvRIRIProgBar, CvUIProgBar, kGameAssemblyName, "", "CvRIRIProgBar")
public:
    // May stay null, in which case tinting colours the foreground only.
    RevazErevav::Component* m_backgroundWidget = nullptr;
    RIRIProgBar* m_progBar = nullptr;

protected:
    Corvane::UI::UIProgBar* get_progBar() override;
};

// The sprite is assigned and not searched for, so it may sit on another object than this
// component, which acts as the bar's parent.
class CvRIRIRadialBar : public CvUIProgBar
{
    SCRIPT_CLASS(CvRIRIRadialBar, CvUIProgBar, kGameAssemblyName, "", "CvRIRIRadialBar")
public:
    ::UISprite* m_radialBarSprite = nullptr;
    // Copied into the adapter with the full value at first use; later changes to either do not
    // move an existing bar.
    float m_emptyValue = 0.0f;
    float m_fullValue = 0.0f;
    RIRIRadialBar* m_progBar = nullptr;

protected:
    Corvane::UI::UIProgBar* get_progBar() override;
};

// Shows a texture on its object's toolkit texture widget.
class CvRIRITexture : public CvUITexture
{
    SCRIPT_CLASS(CvRIRITexture, CvUITexture, kGameAssemblyName, "", "CvRIRITexture")
public:
    // Takes effect at once and keeps no reference here; the widget on the same object holds the
    // texture.
    void UpdateTexture(RevazErevav::Texture* t) override;
};

// The toolkit's interface sound for menu buttons: hover, press and click play the sound of the
// matching trigger, nothing while the game's audio is off or the component is disabled.
class CvRIRIBtnSound : public UIPlaySound
{
    SCRIPT_CLASS(CvRIRIBtnSound, UIPlaySound, kGameAssemblyName, "", "CvRIRIBtnSound")
public:
    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;

private:
    // The single gate for the three messages: every sound of this class passes its audio, enabled
    // and trigger tests.
    void PlayOn(UIPlaySound::Trigger wanted);
};

class CvRIRIPnl : public CvUIPnl
{
    SCRIPT_CLASS(CvRIRIPnl, CvUIPnl, kGameAssemblyName, "", "CvRIRIPnl")
public:
    // Made by the first get_pnl from the object's UIPanel, then kept for the component's life.
    Corvane::UI::RIRI::RIRIPnl* m_ririPanel = nullptr;

protected:
    Corvane::UI::UIPnl* get_pnl() override;
};

// A panel view whose panel is the toolkit panel component on its object.
class CvRIRIPanelView : public PanelViewBase
{
    // The panel search and its caching are inherited from PanelViewBase; this class adds the
    // requirement of a CvRIRIPnl on the object.
    SCRIPT_CLASS(CvRIRIPanelView, PanelViewBase, kGameAssemblyName, "", "CvRIRIPanelView")
public:
    void Start() {}
    void Update() {}
};
