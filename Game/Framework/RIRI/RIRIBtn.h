// A button over a toolkit button, with an optional label.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/Rect3D.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"

// Adapts a toolkit button and its label to the framework's button contract, forwarding state to
// the toolkit objects and keeping the two callback lists itself. Subscribers are stored in Clicked
// or GotClicked and run by InternalClick. Click drives the button's object and relies on
// m_clickCount to see whether that already led to an internal click. Resizing, clipping and text
// measurement raise an error.
class RIRIBtn : public ScriptObject, public virtual Corvane::UI::UIBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIBtn, ScriptObject, kGameAssemblyName, "", "RIRIBtn")
public:
    RIRIBtn(UIButton* button, Corvane::UI::UIText* label) : m_button(button), m_label(label) {}
    RIRIBtn() = default;

    // There is no duplicate check, so a callback added twice is held twice.
    void add_Clicked(CvCallback* callback) override { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) override { RemoveLastSame(Clicked, callback); }
    RevazErevav::Bounds get_bounds() override;
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return controlState; }
    // Presses and releases the button's object, then clicks.
    void Click() override;
    bool get_controlEnabled() override { return Framework::Required(m_button)->get_isEnabled(); }
    void set_controlEnabled(bool value) override;
    // A button without a label answers null, not an error, so callers must accept null as "no
    // text".
    ScriptString* get_text() override { return m_label != nullptr ? m_label->get_text() : nullptr; }
    void set_text(ScriptString* value) override;
    float get_textWidth() override { Framework::RaiseNotSupported(); }
    float get_textHeight() override { Framework::RaiseNotSupported(); }
    void Init() override {}
    void SetSize(float, float) override { Framework::RaiseNotSupported(); }
    // Width and height each compute the bounds anew; call get_bounds once when both are needed.
    float get_width() override { return get_bounds().get_size().x; }
    float get_height() override { return get_bounds().get_size().y; }
    // Needs m_button set, as do the two visibility members below; a default-constructed button has
    // none until the field is filled.
    RevazErevav::Transform* get_transform() override { return m_button->get_transform(); }
    // activeSelf is the object's own flag, so a button under an inactive parent still reads as not
    // hidden.
    bool get_isHidden() override { return !m_button->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_button->get_gameObject()->SetActive(!tf); }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported("Implement me if you want me"); }
    void Unclip() override { Framework::RaiseNotSupported("Implement me if you want me"); }

    // GotClicked (the toolkit button as sender, empty arguments), then Clicked.
    void InternalClick();

    UIButton* m_button = nullptr;
    Corvane::UI::UIText* m_label = nullptr;
    // Internal clicks so far: Click() tells whether its messages clicked already.
    int32_t m_clickCount = 0;
    CvCallbackList Clicked;
    CvCallbackList GotClicked;
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;

private:
    // The first button colour on the button's object (the button itself is one).
    UIButtonColor* ButtonColor();
};
