/*
 * Pushes the translation of a key into the label or sprite on the same object. OnLocalize settles
 * the key, looks it up and hands the result to set_value, which picks the target. mStarted decides
 * when that runs: an enable before the first start only queues the component with UIPanel, and the
 * text arrives through Start or StartBeforeDrawing; later enables localize at once, which picks up
 * a language changed while the component was off.
 */
#include "Kits/InterfaceToolkit/UI/UILocalize.h"

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Controls/UIInput.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"

UILocalize::UILocalize() : key(nullptr), mStarted(false) {}

void UILocalize::set_value(ScriptString* value)
{
    if (value == nullptr || value->GetLength() == 0)
        return;
    UIWidget* widget = GetComponent<UIWidget>();
    if (UILabel* label = ScriptViewAs<UILabel>(widget); label != nullptr)
    {
        // A text field's label shows its own text; the translation is the field's default text.
        UIInput* input = RIRITools::FindInParents<UIInput>(label->get_gameObject());
        // The input must own this very label: another label placed under the same input still gets
        // its text set directly.
        if (RevazErevav::Object::op_Implicit(input) && input->label.Get() == label)
            input->set_defaultText(value);
        else
            label->set_text(value);
    }
    else if (UISprite* sprite = ScriptViewAs<UISprite>(widget); sprite != nullptr)
    {
        // A button that swaps this sprite would bring back the old name on its next normal state.
        UIButton* button = RIRITools::FindInParents<UIButton>(sprite->get_gameObject());
        if (RevazErevav::Object::op_Implicit(button) && button->tweenTarget.Get() == sprite->get_gameObject())
            button->set_normalSprite(value);
        sprite->set_spriteName(value);
        // Runs after the name is set, because the size is taken from the sprite that name selects.
        sprite->MakeVaderPerfect();
    }
}

void UILocalize::OnLocalize()
{
    if (key == nullptr || key->GetLength() == 0)
    {
        UILabel* label = GetComponent<UILabel>();
        if (RevazErevav::Object::op_Implicit(label))
            key = label->get_text();
    }
    // Still empty when there is no label or the label has no text; the widget is then left as it
    // is.
    if (key == nullptr || key->GetLength() == 0)
        return;
    set_value(Localization::Get(key));
}

void UILocalize::Start()
{
    mStarted = true;
    OnLocalize();
}

void UILocalize::OnEnable()
{
    if (mStarted)
        OnLocalize();
    else
        UIPanel::WaitForStart(this);
}

void UILocalize::OnDisable()
{
    // Withdraws the request made in OnEnable, which exists only while the start is pending.
    if (!mStarted)
        UIPanel::StopWaitingForStart(this);
}

void UILocalize::StartBeforeDrawing()
{
    if (!mStarted && get_isActiveAndEnabled())
        Start();
}

SCRIPT_MEMBERS(UILocalize)
{
    SCRIPT_FIELD(key);
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(OnLocalize);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(StartBeforeDrawing);
}
