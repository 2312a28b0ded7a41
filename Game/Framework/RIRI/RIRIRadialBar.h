// A bar over a radially filled sprite: the fill runs from the empty value to the full value.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

// Shows progress as the fill of a sprite, while showing and hiding act on a separate parent's
// object. The last fraction set, after clamping, lives in m_trueValue, and get_pctFull answers
// from it, not from the sprite, whose amount is scaled into the empty-to-full range. Both tint
// accessors raise an error.
class RIRIRadialBar : public ScriptObject, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIRadialBar, ScriptObject, kGameAssemblyName, "", "RIRIRadialBar")
public:
    // Only stores its arguments: the sprite keeps its current fill, and get_pctFull answers 0,
    // until the first set_pctFull.
    RIRIRadialBar(RevazErevav::Transform* barParent, ::UISprite* progBar, float emptyValue,
                  float fullValue)
        : m_barParent(barParent), m_progBar(progBar), m_emptyValue(emptyValue), m_fullValue(fullValue)
    {
    }
    RIRIRadialBar() = default;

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
    bool get_isHidden() override { return !m_barParent->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { m_barParent->get_gameObject()->SetActive(!tf); }

    RevazErevav::Transform* m_barParent = nullptr;
    ::UISprite* m_progBar = nullptr;
    // The ends may be reversed: a full value below the empty one makes the fill shrink as progress
    // grows.
    float m_emptyValue = 0.0f;
    float m_fullValue = 0.0f;
    float m_trueValue = 0.0f;
};
