// The control contracts menus are written against (Corvane.UI) and the abstract components that
// carry them by forwarding every member to an inner object a subclass supplies: buttons,
// checkboxes, progress bars, rectangles; plus the hidable component over its own game object.
//
// Event members are lists of callbacks: GotClicked and ValueUpdated callbacks are
// void(const CvCallback&, ScriptObject* sender, ScriptObject* args), Clicked callbacks
// void(const CvCallback&).
#pragma once

#include "Game/Framework/CvUtils.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

// A control that can be cut by a rectangle in world space.
struct Clippable
{
    SCRIPT_VIRTUAL_INTERFACE(Clippable, kGameAssemblyName, "", "Clippable")
public:
    virtual ~Clippable() = default;
    // The rectangle is passed by value, and Unclip is the separate way to end the cut, so no
    // special rectangle is needed to mean unclipped.
    virtual void set_ClippingRect(Corvane::Util::Rect3D value) = 0;
    virtual void Unclip() = 0;
};

namespace Corvane::UI
{
// One value holds the whole state, so a control reports disabled instead of, not together with,
// over or active.
enum class UIClickableControlState : int32_t
{
    NORMAL = 0,
    OVER = 1,
    ACTIVE = 2,
    DISABLED = 3
};
}
SCRIPT_ENUM(Corvane::UI::UIClickableControlState, kGameAssemblyName, "Corvane.UI", "UIClickableControlState");

namespace Corvane::UI
{
// Asks for a transform as well as visibility, so code holding only this contract can also place
// the control.
struct UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UIHidable, kGameAssemblyName, "Corvane.UI", "UIHidable")
public:
    virtual ~UIHidable() = default;
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual bool get_isHidden() = 0;
    virtual void Hide(bool tf) = 0;
};

// Virtual inheritance matters here: UIText and UIProgBar name UIHidable again beside this
// contract, and without it they would hold two hidable bases.
struct UITintable : virtual UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UITintable, kGameAssemblyName, "Corvane.UI", "UITintable")
public:
    virtual RevazErevav::Color get_tintColor() = 0;
    virtual void set_tintColor(RevazErevav::Color value) = 0;
};

// Width and height can be read but not set alone; a change goes through SetSize with both.
struct UIRect
{
    SCRIPT_VIRTUAL_INTERFACE(UIRect, kGameAssemblyName, "Corvane.UI", "UIRect")
public:
    virtual ~UIRect() = default;
    virtual void SetSize(float w, float h) = 0;
    virtual float get_width() = 0;
    virtual float get_height() = 0;
};

// Kept apart from the other contracts so that only controls with a set-up step, such as UIBtn,
// have to supply one.
struct UIHasInit
{
    SCRIPT_VIRTUAL_INTERFACE(UIHasInit, kGameAssemblyName, "Corvane.UI", "UIHasInit")
public:
    virtual ~UIHasInit() = default;
    virtual void Init() = 0;
};

// Click lets code trigger the control without pointer input; what a disabled control does with it
// is left to the implementer.
struct UIClickable : virtual UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UIClickable, kGameAssemblyName, "Corvane.UI", "UIClickable")
public:
    virtual void add_GotClicked(CvCallback* callback) = 0;
    virtual void remove_GotClicked(CvCallback* callback) = 0;
    virtual UIClickableControlState get_controlState() = 0;
    virtual void Click() = 0;
    virtual bool get_controlEnabled() = 0;
    virtual void set_controlEnabled(bool value) = 0;
};

// Text can be tinted, hidden and clipped through its bases; the members here add the string and
// its measured size, which is separate from a UIRect's size.
struct UIText : virtual UIHidable, virtual UITintable, virtual Clippable
{
    SCRIPT_VIRTUAL_INTERFACE(UIText, kGameAssemblyName, "Corvane.UI", "UIText")
public:
    virtual ScriptString* get_text() = 0;
    virtual void set_text(ScriptString* value) = 0;
    virtual float get_textWidth() = 0;
    virtual float get_textHeight() = 0;
};

// A button has two sizes: get_textWidth and get_textHeight from the text side, get_width and
// get_height from the rectangle side.
struct UIBtn : virtual UIClickable, virtual UIText, virtual UIHasInit, virtual UIRect
{
    SCRIPT_VIRTUAL_INTERFACE(UIBtn, kGameAssemblyName, "Corvane.UI", "UIBtn")
public:
    // Separate from GotClicked in UIClickable: a listener added to one must be removed from the
    // same one.
    virtual void add_Clicked(CvCallback* callback) = 0;
    virtual void remove_Clicked(CvCallback* callback) = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
};

// Inherits clicking, enabling and hiding from UIClickable and adds only the checked state.
struct UICheckbx : virtual UIClickable
{
    SCRIPT_VIRTUAL_INTERFACE(UICheckbx, kGameAssemblyName, "Corvane.UI", "UICheckbx")
public:
    virtual bool get_isChecked() = 0;
};

// A control with numbered states, each with a label. It repeats the enabled pair from UIClickable
// because it does not inherit that contract.
struct UIToggle : virtual UIHidable
{
    SCRIPT_VIRTUAL_INTERFACE(UIToggle, kGameAssemblyName, "Corvane.UI", "UIToggle")
public:
    virtual void add_ValueUpdated(CvCallback* callback) = 0;
    virtual void remove_ValueUpdated(CvCallback* callback) = 0;
    virtual ScriptString* get_curStateLabel() = 0;
    // States are addressed by int32_t index; the contract does not say what an index outside the
    // count does, so callers should stay within it.
    virtual int32_t get_numStates() = 0;
    virtual ScriptString* GetStateLabel(int32_t ix) = 0;
    virtual void SetStateLabel(int32_t ix, ScriptString* text) = 0;
    virtual void SetToggleState(int32_t ix, bool supressEvent) = 0;
    virtual int32_t get_curStateNum() = 0;
    virtual bool get_controlEnabled() = 0;
    virtual void set_controlEnabled(bool value) = 0;
};

// Visibility reaches a progress bar directly and through UITintable, as one shared base.
struct UIProgBar : virtual UIHidable, virtual UITintable
{
    SCRIPT_VIRTUAL_INTERFACE(UIProgBar, kGameAssemblyName, "Corvane.UI", "UIProgBar")
public:
    virtual float get_pctFull() = 0;
    virtual void set_pctFull(float value) = 0;
};

// An empty contract with a virtual destructor, enough to hold or test for a list without knowing
// its class.
struct UIList
{
    SCRIPT_VIRTUAL_INTERFACE(UIList, kGameAssemblyName, "Corvane.UI", "UIList")
public:
    virtual ~UIList() = default;
};

// The contract sets of the controls, declared in a class's members block by whoever implements
// them: a button's, a progress bar's, a text's.
template <class Builder>
void DeclareButtonContracts(Builder& builder)
{
    // The template keyword is needed because Builder is a template parameter; without it the
    // compiler would read the angle bracket as less-than.
    builder.template Interface<UIBtn>();
    builder.template Interface<UIClickable>();
    builder.template Interface<UIText>();
    builder.template Interface<UIHasInit>();
    builder.template Interface<UIRect>();
    builder.template Interface<UIHidable>();
    builder.template Interface<UITintable>();
    builder.template Interface<Clippable>();
}

// For classes that carry UIProgBar, such as subclasses of CvUIProgBar; the builder is whatever the
// members block supplies.
template <class Builder>
void DeclareProgBarContracts(Builder& builder)
{
    builder.template Interface<UIProgBar>();
    builder.template Interface<UIHidable>();
    builder.template Interface<UITintable>();
}

// A class that already uses the button set does not need this one, since all four contracts are in
// it.
template <class Builder>
void DeclareTextContracts(Builder& builder)
{
    builder.template Interface<UIText>();
    builder.template Interface<UIHidable>();
    builder.template Interface<UITintable>();
    builder.template Interface<Clippable>();
}

// Forwards the rectangle contract to `rect`.
class CvUIRect : public ScriptObject, public virtual UIRect
{
    SCRIPT_CLASS(CvUIRect, ScriptObject, kGameAssemblyName, "Corvane.UI", "CvUIRect")
public:
    // Each call asks get_rect again and uses the result directly, so a subclass may change its
    // rectangle between calls but must not return null.
    void SetSize(float w, float h) override { get_rect()->SetSize(w, h); }
    float get_width() override { return get_rect()->get_width(); }
    float get_height() override { return get_rect()->get_height(); }

protected:
    virtual UIRect* get_rect() = 0;
};
}

// A button component: every member goes to the inner button a subclass supplies, re-read at
// each call; the transform is the component's own.
class CvUIBtn : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIBtn
{
    SCRIPT_CLASS(CvUIBtn, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIBtn")
public:
    // A listener is held by the inner button, not by this component. If get_button later returns
    // another button, listeners stay with the old one and a removal goes to the new one.
    void add_Clicked(CvCallback* callback) override { Button()->add_Clicked(callback); }
    void remove_Clicked(CvCallback* callback) override { Button()->remove_Clicked(callback); }
    RevazErevav::Bounds get_bounds() override { return Button()->get_bounds(); }
    void add_GotClicked(CvCallback* callback) override { Button()->add_GotClicked(callback); }
    void remove_GotClicked(CvCallback* callback) override { Button()->remove_GotClicked(callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return Button()->get_controlState(); }
    void Click() override { Button()->Click(); }
    bool get_controlEnabled() override { return Button()->get_controlEnabled(); }
    void set_controlEnabled(bool value) override { Button()->set_controlEnabled(value); }
    ScriptString* get_text() override { return Button()->get_text(); }
    void set_text(ScriptString* value) override { Button()->set_text(value); }
    float get_textWidth() override { return Button()->get_textWidth(); }
    float get_textHeight() override { return Button()->get_textHeight(); }
    // Passes the call on and keeps no flag of its own, so calling twice initialises the inner
    // button twice unless that button guards against it.
    void Init() override { Button()->Init(); }
    void SetSize(float w, float h) override { Button()->SetSize(w, h); }
    float get_width() override { return Button()->get_width(); }
    float get_height() override { return Button()->get_height(); }
    // The qualified name is needed: a plain get_transform() here would call this override again
    // without end. It also works while no inner button is supplied.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return Button()->get_isHidden(); }
    // Acts on the inner button only; this component's own game object is not switched here, and
    // get_isHidden likewise asks the inner button.
    void Hide(bool tf) override { Button()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Button()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Button()->set_tintColor(value); }
    void set_ClippingRect(Corvane::Util::Rect3D value) override { Button()->set_ClippingRect(value); }
    void Unclip() override { Button()->Unclip(); }

protected:
    // Called again for every forwarded member, so it should be cheap and have no side effects.
    virtual Corvane::UI::UIBtn* get_button() = 0;

private:
    // A subclass that supplies nothing fails every call with the null-reference error.
    Corvane::UI::UIBtn* Button();
};

// Adds or removes a click listener on a button a view may lack (then nothing happens).
void SubscribeGotClicked(CvUIBtn* button, CvCallback* callback, bool add);

// The checkbox counterpart of CvUIBtn: members go to the inner checkbox a subclass supplies, apart
// from the transform, which is the component's own.
class CvUICheckbx : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UICheckbx
{
    SCRIPT_CLASS(CvUICheckbx, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUICheckbx")
public:
    // No checked state is stored here, so the answer cannot drift from the inner checkbox.
    bool get_isChecked() override { return Checkbox()->get_isChecked(); }
    void add_GotClicked(CvCallback* callback) override { Checkbox()->add_GotClicked(callback); }
    void remove_GotClicked(CvCallback* callback) override { Checkbox()->remove_GotClicked(callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return Checkbox()->get_controlState(); }
    void Click() override { Checkbox()->Click(); }
    bool get_controlEnabled() override { return Checkbox()->get_controlEnabled(); }
    void set_controlEnabled(bool value) override { Checkbox()->set_controlEnabled(value); }
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return Checkbox()->get_isHidden(); }
    void Hide(bool tf) override { Checkbox()->Hide(tf); }

protected:
    // The one thing a concrete checkbox component has to supply; the contract's other members are
    // already overridden above.
    virtual Corvane::UI::UICheckbx* get_checkbox() = 0;

private:
    // The forwarding members go through this and not through get_checkbox directly, so the
    // handling of a missing checkbox stays in one place.
    Corvane::UI::UICheckbx* Checkbox();
};

// Forwards a progress bar in the same way, keeping neither the fill, the tint nor the visibility
// itself.
class CvUIProgBar : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS(CvUIProgBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIProgBar")
public:
    float get_pctFull() override { return ProgBar()->get_pctFull(); }
    // Passed on unchanged, with no clamping, so any range limit is the inner bar's.
    void set_pctFull(float value) override { ProgBar()->set_pctFull(value); }
    // Returns the place of this component's object, which need not be that of the inner bar.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return ProgBar()->get_isHidden(); }
    void Hide(bool tf) override { ProgBar()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return ProgBar()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { ProgBar()->set_tintColor(value); }

protected:
    virtual Corvane::UI::UIProgBar* get_progBar() = 0;

private:
    // The single way from the forwarding members to get_progBar.
    Corvane::UI::UIProgBar* ProgBar();
};

// Hides by deactivating its own game object.
class CvUIHidable : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIHidable
{
    SCRIPT_CLASS(CvUIHidable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIHidable")
public:
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    // Reads the object's own active flag, the same one Hide writes: Hide(true) calls
    // SetActive(false), and this then returns true. Code that switches the object directly is
    // therefore seen here too.
    bool get_isHidden() override { return !get_gameObject()->get_activeSelf(); }
    // The argument is inverted because SetActive takes the visible state. The whole game object is
    // switched off, so its other components stop along with this one.
    void Hide(bool hide) override { get_gameObject()->SetActive(!hide); }
};
