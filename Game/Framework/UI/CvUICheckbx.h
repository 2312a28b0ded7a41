// The abstract checkbox component: forwards every member of the checkbox contract to the checkbox a
// subclass supplies.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

// Holds no checkbox state itself: checked, enabled and hidden all live in the inner checkbox, so
// two reads agree only while the subclass keeps supplying the same one.
class CvUICheckbx : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UICheckbx
{
    SCRIPT_CLASS(CvUICheckbx, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUICheckbx")
public:
    bool get_isChecked() override { return Checkbox()->get_isChecked(); }
    // The listener is stored by the inner checkbox, so if a subclass swaps that object, listeners
    // added earlier stay with the old one.
    void add_GotClicked(CvCallback* callback) override { Checkbox()->add_GotClicked(callback); }
    void remove_GotClicked(CvCallback* callback) override { Checkbox()->remove_GotClicked(callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return Checkbox()->get_controlState(); }
    void Click() override { Checkbox()->Click(); }
    bool get_controlEnabled() override { return Checkbox()->get_controlEnabled(); }
    void set_controlEnabled(bool value) override { Checkbox()->set_controlEnabled(value); }
    // The exception to the forwarding: callers get the transform of this component's object, even
    // when no inner checkbox is available.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return Checkbox()->get_isHidden(); }
    void Hide(bool tf) override { Checkbox()->Hide(tf); }

protected:
    // Called anew for each forwarded member, so an override should be cheap and return a stable
    // object.
    virtual Corvane::UI::UICheckbx* get_checkbox() = 0;

private:
    // The forwards go through this checked accessor instead of calling get_checkbox directly.
    Corvane::UI::UICheckbx* Checkbox();
};
