// The abstract progress bar component: forwards every member of the progress bar contract to the
// bar a subclass supplies.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Color.h"

// The fill, tint and hidden state belong to the inner bar; a script such as CvUIProgBarTouch can
// find this type on an object without knowing the concrete bar.
class CvUIProgBar : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIProgBar
{
    SCRIPT_CLASS(CvUIProgBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIProgBar")
public:
    float get_pctFull() override { return ProgBar()->get_pctFull(); }
    // The value is passed on without clamping; CvUIProgBarTouch clamps to 0 through 1 before it
    // calls this.
    void set_pctFull(float value) override { ProgBar()->set_pctFull(value); }
    // Taken from the component's own object rather than the inner bar.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return ProgBar()->get_isHidden(); }
    void Hide(bool tf) override { ProgBar()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return ProgBar()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { ProgBar()->set_tintColor(value); }

protected:
    // Must not return null by the time a forwarded member is used.
    virtual Corvane::UI::UIProgBar* get_progBar() = 0;

private:
    // Checked access to the bar, repeated on each call.
    Corvane::UI::UIProgBar* ProgBar();
};
