// A button component: every member goes to the inner button a subclass supplies, re-read at
// each call; the transform is the component's own.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Rect3D.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

class CvUIBtn : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIBtn
{
    SCRIPT_CLASS(CvUIBtn, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIBtn")
public:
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
    void Init() override { Button()->Init(); }
    void SetSize(float w, float h) override { Button()->SetSize(w, h); }
    float get_width() override { return Button()->get_width(); }
    float get_height() override { return Button()->get_height(); }
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return Button()->get_isHidden(); }
    void Hide(bool tf) override { Button()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Button()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Button()->set_tintColor(value); }
    void set_ClippingRect(Corvane::Util::Rect3D value) override { Button()->set_ClippingRect(value); }
    void Unclip() override { Button()->Unclip(); }

protected:
    virtual Corvane::UI::UIBtn* get_button() = 0;

private:
    // A subclass that supplies nothing fails every call with the null-reference error.
    Corvane::UI::UIBtn* Button();
};

// Adds or removes a click listener on a button a view may lack (then nothing happens).
void SubscribeGotClicked(CvUIBtn* button, CvCallback* callback, bool add);
