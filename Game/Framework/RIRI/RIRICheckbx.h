// The checkbox contract over a toolkit toggle: its state, its clicks and its control state.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"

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
    bool get_controlEnabled() override;
    void set_controlEnabled(bool value) override;
    RevazErevav::Transform* get_transform() override { return m_checkbox->get_transform(); }
    bool get_isHidden() override { return !m_checkbox->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_checkbox->get_gameObject()->SetActive(!tf); }

    // GotClicked with the toggle as sender.
    void InternalClick();

    UIToggle* m_checkbox = nullptr;
    CvCallbackList GotClicked;
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;
};
