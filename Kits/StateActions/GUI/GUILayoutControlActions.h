// Actions that place one automatic-layout control in the current layout group every GUI pass:
// boxes and labels, buttons, a toggle, a toolbar, text, password, e-mail and number fields, and
// sliders, each with its layout options (GUILayoutAction). A control that edits a variable
// reports a change of the user's by sending its event and ending that GUI pass at once.
#pragma once

#include "Kits/StateActions/GUI/GUILayoutGroupActions.h"

namespace StateWorks::StateKit::Actions
{
// Content of text, image and tooltip, drawn in the named style (the skin's own without a name).
class GUILayoutBox : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutBox, GUILayoutAction)
public:
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutLabel : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutLabel, GUILayoutAction)
public:
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutTextLabel : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutTextLabel, GUILayoutAction)
public:
    FsmString* text;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutFloatLabel : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutFloatLabel, GUILayoutAction)
public:
    FsmString* prefix;
    FsmFloat* floatVariable;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutIntLabel : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutIntLabel, GUILayoutAction)
public:
    FsmString* prefix;
    FsmInt* intVariable;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutButton : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutButton, GUILayoutAction)
public:
    FsmEvent* sendEvent;
    FsmBool* storeButtonState;
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutRepeatButton : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutRepeatButton, GUILayoutAction)
public:
    FsmEvent* sendEvent;
    FsmBool* storeButtonState;
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutToggle : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutToggle, GUILayoutAction)
public:
    FsmBool* storeButtonState;
    FsmTexture* image;
    FsmString* text;
    FsmString* tooltip;
    FsmString* style;
    FsmEvent* changedEvent;

    void Reset() override;
    void OnGUI() override;
};

// The buttons' contents are made once, on first use; arrays that do not match numButtons are
// logged on entry and the action finishes.
class GUILayoutToolbar : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutToolbar, GUILayoutAction)
public:
    FsmInt* numButtons;
    FsmInt* selectedButton;
    ScriptArrayOf<FsmEvent*>* buttonEventsArray;
    ScriptArrayOf<FsmTexture*>* imagesArray;
    ScriptArrayOf<FsmString*>* textsArray;
    ScriptArrayOf<FsmString*>* tooltipsArray;
    FsmString* style;

    void Reset() override;
    void OnEnter() override;
    void OnGUI() override;
    ScriptString* ErrorCheck() override;

private:
    ScriptArrayOf<RevazErevav::GUIContent*>* get_Contents();

    ScriptArrayOf<RevazErevav::GUIContent*>* contents = nullptr;
};

class GUILayoutTextField : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutTextField, GUILayoutAction)
public:
    FsmString* text;
    FsmInt* maxLength;
    FsmString* style;
    FsmEvent* changedEvent;

    void Reset() override;
    void OnGUI() override;
};

// Stored but not read: maxLength (no limit is passed).
class GUILayoutPasswordField : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutPasswordField, GUILayoutAction)
public:
    FsmString* text;
    FsmInt* maxLength;
    FsmString* style;
    FsmEvent* changedEvent;
    FsmString* mask;

    void Reset() override;
    void OnGUI() override;
};

// As the password field; maxLength, confirm and password are stored but not read.
class GUILayoutConfirmPasswordField : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutConfirmPasswordField, GUILayoutAction)
public:
    FsmString* text;
    FsmInt* maxLength;
    FsmString* style;
    FsmEvent* changedEvent;
    FsmString* mask;
    FsmBool* confirm;
    FsmString* password;

    void Reset() override;
    void OnGUI() override;
};

// maxLength and valid are stored but not read.
class GUILayoutEmailField : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutEmailField, GUILayoutAction)
public:
    FsmString* text;
    FsmInt* maxLength;
    FsmString* style;
    FsmEvent* changedEvent;
    FsmBool* valid;

    void Reset() override;
    void OnGUI() override;
};

// Shows the variable every pass; a text that does not parse leaves the variable as it was.
class GUILayoutFloatField : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutFloatField, GUILayoutAction)
public:
    FsmFloat* floatVariable;
    FsmString* style;
    FsmEvent* changedEvent;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutIntField : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutIntField, GUILayoutAction)
public:
    FsmInt* intVariable;
    FsmString* style;
    FsmEvent* changedEvent;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutHorizontalSlider : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutHorizontalSlider, GUILayoutAction)
public:
    FsmFloat* floatVariable;
    FsmFloat* leftValue;
    FsmFloat* rightValue;
    FsmEvent* changedEvent;

    void Reset() override;
    void OnGUI() override;
};

class GUILayoutVerticalSlider : public GUILayoutAction
{
    STATE_ACTION_CLASS_OF(GUILayoutVerticalSlider, GUILayoutAction)
public:
    FsmFloat* floatVariable;
    FsmFloat* topValue;
    FsmFloat* bottomValue;
    FsmEvent* changedEvent;

    void Reset() override;
    void OnGUI() override;
};
}
