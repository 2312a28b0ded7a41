// A bar over a toolkit slider of 101 positions (0 to 1 in hundredths).
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "Kits/InterfaceToolkit/Controls/UISlider.h"

// Presents a toolkit slider as a progress bar: the fill reads and writes the slider's value, while
// the tint is read from the foreground widget and written to it and to the background, if there is
// one.
class RIRIProgBar : public ScriptObject, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIProgBar, ScriptObject, kGameAssemblyName, "", "RIRIProgBar")
public:
    RIRIProgBar(UISlider* owner, RevazErevav::Component* backgroundWidget);
    RIRIProgBar() = default;

    float get_pctFull() override { return m_progBar->get_value(); }
    void set_pctFull(float value) override { m_progBar->set_value(value); }
    RevazErevav::Color get_tintColor() override;
    void set_tintColor(RevazErevav::Color value) override;
    RevazErevav::Transform* get_transform() override { return m_progBar->get_transform(); }
    bool get_isHidden() override { return !m_progBar->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_progBar->get_gameObject()->SetActive(!tf); }

    // Must stay declared before foregroundWidget: members are initialised in declaration order,
    // and the constructor reads the slider through this field to find its foreground.
    UISlider* m_progBar = nullptr;
    RevazErevav::Component* backgroundWidget = nullptr;
    // The slider's own foreground widget (nothing else names one).
    RevazErevav::Component* foregroundWidget = nullptr;
};
