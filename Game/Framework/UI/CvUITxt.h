// The abstract text component: forwards every member of the text contract to the text a subclass
// supplies.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/ControlFaces.h"

// Callers can hold this type whatever draws the text; CvDarevTxt, for one, supplies a wrapper over
// a text mesh. The string, tint and clipping belong to the supplied text.
class CvUITxt : public RevazErevav::ScriptBehaviour,
                public virtual Corvane::UI::UIText
{
    SCRIPT_CLASS(CvUITxt, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUITxt")
public:
    ScriptString* get_text() override { return Text()->get_text(); }
    void set_text(ScriptString* value) override { Text()->set_text(value); }
    // Measured by the inner text at the time of the call, so read it again after set_text instead
    // of keeping an old value.
    float get_textWidth() override { return Text()->get_textWidth(); }
    float get_textHeight() override { return Text()->get_textHeight(); }
    // The component's own transform, available even before the inner text has been built.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return Text()->get_isHidden(); }
    void Hide(bool tf) override { Text()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Text()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Text()->set_tintColor(value); }
    void set_ClippingRect(Corvane::Util::Rect3D value) override { Text()->set_ClippingRect(value); }
    void Unclip() override { Text()->Unclip(); }

protected:
    // An override may create the text on first call, as CvDarevTxt does, because it is not read
    // until a member needs it.
    virtual Corvane::UI::UIText* get_uiText() = 0;

private:
    // Raises an error for a null text, which spares each forward its own check.
    Corvane::UI::UIText* Text() { return Framework::Required(get_uiText()); }
};
