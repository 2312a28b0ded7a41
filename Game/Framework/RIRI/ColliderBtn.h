// A button over a bare collider.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/Rect3D.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/PhysicsTypes.h"

// Adapts a collider to the button contract: enabling, bounds and transform go straight to the
// collider, text reads as null, and text writing, tint, sizing and clipping raise a not-supported
// error.
class ColliderBtn : public ScriptObject, public virtual Corvane::UI::UIBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ColliderBtn, ScriptObject, kGameAssemblyName, "", "ColliderBtn")
public:
    explicit ColliderBtn(RevazErevav::Collider* button) : m_button(button) {}
    // Leaves m_button null, so a collider has to be assigned before the members that go through it
    // are used.
    ColliderBtn() = default;

    // Duplicates are not filtered: a callback added twice is held twice.
    void add_Clicked(CvCallback* callback) override { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) override { RemoveLastSame(Clicked, callback); }
    RevazErevav::Bounds get_bounds() override { return m_button->get_bounds(); }
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return controlState; }
    void Click() override { InternalClick(); }
    bool get_controlEnabled() override { return m_button->get_enabled(); }
    // Changes the collider's flag alone; controlState is kept separately and stays as it was.
    void set_controlEnabled(bool value) override { m_button->set_enabled(value); }
    ScriptString* get_text() override { return nullptr; }
    void set_text(ScriptString*) override { Framework::RaiseNotSupported("Implement me if you want me"); }
    float get_textWidth() override { Framework::RaiseNotSupported(); }
    float get_textHeight() override { Framework::RaiseNotSupported(); }
    void Init() override {}
    void SetSize(float, float) override { Framework::RaiseNotSupported(); }
    // Width and height come from the collider's bounds on each call: a size of (2, 1, 0.5) gives
    // width 2 and height 1.
    float get_width() override { return get_bounds().get_size().x; }
    float get_height() override { return get_bounds().get_size().y; }
    RevazErevav::Transform* get_transform() override { return m_button->get_transform(); }
    // Reads the object's own active flag, so an inactive parent alone does not make the button
    // count as hidden.
    bool get_isHidden() override { return !m_button->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_button->get_gameObject()->SetActive(!tf); }
    RevazErevav::Color get_tintColor() override { Framework::RaiseNotSupported("No tint on a collider."); }
    void set_tintColor(RevazErevav::Color) override { Framework::RaiseNotSupported("No tint on a collider."); }
    void set_ClippingRect(Corvane::Util::Rect3D) override { Framework::RaiseNotSupported("Implement me if you want me"); }
    void Unclip() override { Framework::RaiseNotSupported("Implement me if you want me"); }

    void InternalClick();

    RevazErevav::Collider* m_button = nullptr;
    CvCallbackList Clicked;
    CvCallbackList GotClicked;
    // Set from outside, by CvRIRINoWidgetBtn::SetControlState; no method of this class changes it.
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;
};
