/*
 * Draws one automatic-layout control per action in each GUI pass, reading its settings from state
 * variables and writing the user's input back to them. The helpers at the top turn optional texts,
 * images and style names into what the layout calls take. Controls that edit a variable share the
 * GUI's one changed flag, so ReportingChange fences it off around each of them; the toolbar does
 * this itself because it picks its event by button. The toolbar alone also checks its settings on
 * entry and keeps the contents it makes.
 */
#include "Kits/StateActions/GUI/GUILayoutControlActions.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUILayout.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// The one empty text (texts are never changed in place), so a pass makes none.
ScriptString* EmptyControlText()
{
    return KitEmptyString();
}

// Falls back in two cases: the field itself is missing, or it is there but holds a null text. An
// empty text is a value and is returned as it is.
ScriptString* TextOr(FsmString* text, ScriptString* fallback)
{
    ScriptString* value = text != nullptr ? ReadValue(text) : nullptr;
    return value != nullptr ? value : fallback;
}

// A missing field, a null text and an empty one all count as no name, so callers can pick the
// overload that leaves the style to the skin.
bool NoStyleName(FsmString* style)
{
    ScriptString* name = style != nullptr ? ReadValue(style) : nullptr;
    return name == nullptr || ScriptRuntime::StringLength(name) == 0;
}

SE::GUIStyle* ControlStyle(FsmString* style)
{
    return SE::GUIStyle::op_Implicit(TextOr(style, EmptyControlText()));
}

// Makes a new content on each call, so a variable changed between two passes shows in the next
// one. A missing image gives a null picture, while missing texts become empty ones.
SE::GUIContent* ControlContent(FsmString* text, FsmTexture* image, FsmString* tooltip)
{
    auto* picture = image != nullptr ? ScriptViewAs<SE::Texture>(ReadValue(image)) : nullptr;
    return ScriptNew<SE::GUIContent>(TextOr(text, EmptyControlText()), picture, TextOr(tooltip, EmptyControlText()));
}

// The change rule: a change of the user's to this control sends the event and ends the pass
// (the controls after it are not drawn); otherwise the flag is as it was before the control.
template <class Draw>
void ReportingChange(FsmStateAction* action, FsmEvent* changedEvent, Draw draw)
{
    const bool wasChanged = SE::GUI::get_changed();
    // Cleared so that the test after the draw sees this control alone; with a true left by an
    // earlier control, an untouched one here would report a change.
    SE::GUI::set_changed(false);
    draw();
    if (SE::GUI::get_changed())
    {
        // The variable was written inside draw, so the event's receiver finds the new value there.
        // The event has to go out first, because ExitGUI ends the pass.
        SendToOwnMachine(action, changedEvent);
        SE::GUIUtility::ExitGUI();
    }
    // Puts back what earlier controls reported: with true on entry and no change here, the flag
    // goes true, false, true, and later readers in the pass still learn of the earlier change.
    SE::GUI::set_changed(wasChanged);
}

// The label of a prefix and a number, drawn as GUILayoutTextLabel draws its text.
void NumberLabel(GUILayoutAction* action, FsmString* prefix, const std::string& number, FsmString* style)
{
    // Joined as UTF-8 and turned back into a script string: the prefix "Score: " and the number
    // "7" give "Score: 7". A missing prefix adds nothing.
    const std::string text = ScriptRuntime::StringToUTF8(TextOr(prefix, EmptyControlText())) + number;
    SE::GUIContent* content = ScriptNew<SE::GUIContent>(ScriptRuntime::StringNewUTF8(text.c_str()));
    if (NoStyleName(style))
        SE::GUILayout::Label(content, action->get_LayoutOptions());
    else
        SE::GUILayout::Label(content, ControlStyle(style), action->get_LayoutOptions());
}

ScriptString* FieldText(GUILayoutAction* action, ScriptString* shown, FsmString* style)
{
    return NoStyleName(style) ? SE::GUILayout::TextField(shown, action->get_LayoutOptions())
                              : SE::GUILayout::TextField(shown, ControlStyle(style), action->get_LayoutOptions());
}

// Takes only the first UTF-16 unit of the mask, so "#-" masks with "#". The length is tested
// before that unit is read, since an empty mask has none.
char16_t MaskOf(FsmString* mask)
{
    ScriptString* text = TextOr(mask, EmptyControlText());
    // An empty mask masks with "*".
    return ScriptRuntime::StringLength(text) > 0 ? ScriptRuntime::StringChars(text)[0] : u'*';
}

// Takes the pointers by reference because the classes that use it each declare these fields
// themselves. The toggle does not use it, as its style starts as a named one.
void ResetContentFields(FsmTexture*& image, FsmString*& text, FsmString*& tooltip, FsmString*& style)
{
    image = nullptr;
    text = FsmString::op_Implicit(EmptyControlText());
    tooltip = FsmString::op_Implicit(EmptyControlText());
    style = FsmString::op_Implicit(EmptyControlText());
}
} // namespace

// --- Display and buttons ---

void GUILayoutBox::Reset()
{
    GUILayoutAction::Reset();
    ResetContentFields(image, text, tooltip, style);
}

void GUILayoutBox::OnGUI()
{
    SE::GUIContent* content = ControlContent(text, image, tooltip);
    if (NoStyleName(style))
        SE::GUILayout::Box(content, get_LayoutOptions());
    else
        SE::GUILayout::Box(content, ControlStyle(style), get_LayoutOptions());
}

void GUILayoutLabel::Reset()
{
    GUILayoutAction::Reset();
    ResetContentFields(image, text, tooltip, style);
}

void GUILayoutLabel::OnGUI()
{
    SE::GUIContent* content = ControlContent(text, image, tooltip);
    if (NoStyleName(style))
        SE::GUILayout::Label(content, get_LayoutOptions());
    else
        SE::GUILayout::Label(content, ControlStyle(style), get_LayoutOptions());
}

void GUILayoutTextLabel::Reset()
{
    GUILayoutAction::Reset();
    text = FsmString::op_Implicit(EmptyControlText());
    style = FsmString::op_Implicit(EmptyControlText());
}

// Uses NumberLabel with an empty number, so the prefix is the whole label.
void GUILayoutTextLabel::OnGUI()
{
    NumberLabel(this, text, "", style);
}

void GUILayoutFloatLabel::Reset()
{
    GUILayoutAction::Reset();
    prefix = FsmString::op_Implicit(EmptyControlText());
    floatVariable = nullptr;
    style = FsmString::op_Implicit(EmptyControlText());
}

void GUILayoutFloatLabel::OnGUI()
{
    NumberLabel(this, prefix, ScriptRuntime::FormatFloat(ReadValue(floatVariable), ""), style);
}

void GUILayoutIntLabel::Reset()
{
    GUILayoutAction::Reset();
    prefix = FsmString::op_Implicit(EmptyControlText());
    intVariable = nullptr;
    style = FsmString::op_Implicit(EmptyControlText());
}

void GUILayoutIntLabel::OnGUI()
{
    NumberLabel(this, prefix, std::to_string(ReadValue(intVariable)), style);
}

void GUILayoutButton::Reset()
{
    GUILayoutAction::Reset();
    sendEvent = nullptr;
    storeButtonState = nullptr;
    ResetContentFields(image, text, tooltip, style);
}

void GUILayoutButton::OnGUI()
{
    SE::GUIContent* content = ControlContent(text, image, tooltip);
    // Kept in a local because the result is needed twice, for the event and for the stored state,
    // while the button must be drawn just once a pass.
    const bool clicked = NoStyleName(style)
                             ? SE::GUILayout::Button(content, get_LayoutOptions())
                             : SE::GUILayout::Button(content, ControlStyle(style), get_LayoutOptions());
    if (clicked)
        SendToOwnMachine(this, sendEvent);
    // Written in every pass and not just on a click, so a true is overwritten with false by the
    // next pass without a click. The variable may be left out.
    if (storeButtonState != nullptr)
        WriteValue(storeButtonState, clicked);
}

void GUILayoutRepeatButton::Reset()
{
    GUILayoutAction::Reset();
    sendEvent = nullptr;
    storeButtonState = nullptr;
    ResetContentFields(image, text, tooltip, style);
}

// RepeatButton keeps returning true while the button is held, so one long press can send the event
// many times, where GUILayoutButton sends it once per click.
void GUILayoutRepeatButton::OnGUI()
{
    SE::GUIContent* content = ControlContent(text, image, tooltip);
    const bool held = NoStyleName(style)
                          ? SE::GUILayout::RepeatButton(content, get_LayoutOptions())
                          : SE::GUILayout::RepeatButton(content, ControlStyle(style), get_LayoutOptions());
    if (held)
        SendToOwnMachine(this, sendEvent);
    if (storeButtonState != nullptr)
        WriteValue(storeButtonState, held);
}

void GUILayoutToggle::Reset()
{
    GUILayoutAction::Reset();
    storeButtonState = nullptr;
    image = nullptr;
    text = FsmString::op_Implicit(EmptyControlText());
    tooltip = FsmString::op_Implicit(EmptyControlText());
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Toggle"));
    changedEvent = nullptr;
}

void GUILayoutToggle::OnGUI()
{
    // The variable is both the state shown and the place the answer goes. It is written in each
    // pass, with the same value when nothing was clicked.
    ReportingChange(this, changedEvent, [this] {
        WriteValue(storeButtonState, SE::GUILayout::Toggle(ReadValue(storeButtonState), ControlContent(text, image, tooltip),
                                                           ControlStyle(style), get_LayoutOptions()));
    });
}

// --- Toolbar ---

void GUILayoutToolbar::Reset()
{
    GUILayoutAction::Reset();
    numButtons = FsmInt::op_Implicit(0);
    selectedButton = nullptr;
    buttonEventsArray = ScriptNewArray<FsmEvent*>(0);
    imagesArray = ScriptNewArray<FsmTexture*>(0);
    tooltipsArray = ScriptNewArray<FsmString*>(0);
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Button"));
}

// Returns all mismatches in one text, a line for each, or an empty text when there are none. A
// missing or empty array counts as not used: with three buttons, no images and three texts pass,
// while two tooltips add a line. The events array is not compared here; OnGUI checks its length.
ScriptString* GUILayoutToolbar::ErrorCheck()
{
    const int32_t count = ReadValue(numButtons);
    std::string errors;
    if (imagesArray != nullptr && imagesArray->GetLength() > 0 && imagesArray->GetLength() != count)
        errors += "Images array doesn't match NumButtons.\n";
    if (textsArray != nullptr && textsArray->GetLength() > 0 && textsArray->GetLength() != count)
        errors += "Texts array doesn't match NumButtons.\n";
    if (tooltipsArray != nullptr && tooltipsArray->GetLength() > 0 && tooltipsArray->GetLength() != count)
        errors += "Tooltips array doesn't match NumButtons.\n";
    return ScriptRuntime::StringNewUTF8(errors.c_str());
}

// Does not finish when the settings fit, because the toolbar has to go on drawing while the state
// is active.
void GUILayoutToolbar::OnEnter()
{
    ScriptString* errors = ErrorCheck();
    if (ScriptRuntime::StringLength(errors) == 0)
        return;
    LogError(errors);
    Finish();
}

// Fills the cache on the first call and returns it from then on, so later changes to numButtons or
// to the images, texts and tooltips do not reach the buttons. The test is for null and not for
// length, so an empty array is kept too.
ScriptArrayOf<SE::GUIContent*>* GUILayoutToolbar::get_Contents()
{
    if (contents != nullptr)
        return contents;
    int32_t count = ReadValue(numButtons);
    // No array has a negative length: such a toolbar has no buttons, said once, since the
    // contents are made once.
    if (count < 0)
    {
        SE::Debug::LogError(
            KitString("NumButtons is negative (" + std::to_string(count) + "): the toolbar has no buttons."));
        count = 0;
    }
    contents = ScriptNewArray<SE::GUIContent*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*contents)[i] = ScriptNew<SE::GUIContent>();
    // Bounded by both lengths, as the arrays may be shorter or longer than the button count: with
    // three buttons, two images leave the third button without one, and of five images the last
    // two are passed over.
    for (int32_t i = 0; imagesArray != nullptr && i < imagesArray->GetLength() && i < count; ++i)
        (*contents)[i]->set_image(ScriptViewAs<SE::Texture>(ReadValue((*imagesArray)[i])));
    for (int32_t i = 0; textsArray != nullptr && i < textsArray->GetLength() && i < count; ++i)
        (*contents)[i]->set_text(ReadValue((*textsArray)[i]));
    for (int32_t i = 0; tooltipsArray != nullptr && i < tooltipsArray->GetLength() && i < count; ++i)
        (*contents)[i]->set_tooltip(ReadValue((*tooltipsArray)[i]));
    return contents;
}

void GUILayoutToolbar::OnGUI()
{
    // The same fencing of the flag as in ReportingChange, written out because the event depends on
    // the chosen button and a button past the end of the events array does not end the pass.
    const bool wasChanged = SE::GUI::get_changed();
    SE::GUI::set_changed(false);
    const int32_t chosen =
        SE::GUILayout::Toolbar(ReadValue(selectedButton), get_Contents(), ControlStyle(style), get_LayoutOptions());
    // Stored before any event goes out, so its receiver reads the new selection.
    WriteValue(selectedButton, chosen);
    // Without a press no event is looked up, so the current selection does not send its event
    // again in each pass.
    if (!SE::GUI::get_changed())
    {
        SE::GUI::set_changed(wasChanged);
        return;
    }
    // A button without an event sends nothing, ends nothing, and leaves the flag set.
    if (buttonEventsArray != nullptr && chosen >= 0 && chosen < buttonEventsArray->GetLength())
    {
        // With two events and three buttons, pressing the third gives index 2, which fails the
        // test above; pressing the first sends entry 0 and ends the pass.
        SendToOwnMachine(this, (*buttonEventsArray)[chosen]);
        SE::GUIUtility::ExitGUI();
    }
}

// --- Fields ---

void GUILayoutTextField::Reset()
{
    GUILayoutAction::Reset();
    text = nullptr;
    maxLength = FsmInt::op_Implicit(25);
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("TextField"));
    changedEvent = nullptr;
}

void GUILayoutTextField::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        WriteValue(text, SE::GUILayout::TextField(ReadValue(text), ReadValue(maxLength), ControlStyle(style),
                                                  get_LayoutOptions()));
    });
}

void GUILayoutPasswordField::Reset()
{
    text = nullptr;
    maxLength = FsmInt::op_Implicit(25);
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("TextField"));
    changedEvent = nullptr;
    mask = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("*"));
}

void GUILayoutPasswordField::OnGUI()
{
    // The mask changes only what is drawn: the variable receives the text as typed. The mask is
    // worked out anew in each pass, so a changed one shows in the next.
    ReportingChange(this, changedEvent, [this] {
        WriteValue(text, SE::GUILayout::PasswordField(ReadValue(text), MaskOf(mask), ControlStyle(style),
                                                      get_LayoutOptions()));
    });
}

void GUILayoutConfirmPasswordField::Reset()
{
    text = nullptr;
    maxLength = FsmInt::op_Implicit(25);
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("TextField"));
    changedEvent = nullptr;
    mask = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("*"));
    confirm = FsmBool::op_Implicit(false);
    password = nullptr;
}

void GUILayoutConfirmPasswordField::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        WriteValue(text, SE::GUILayout::PasswordField(ReadValue(text), MaskOf(mask), ControlStyle(style),
                                                      get_LayoutOptions()));
    });
}

void GUILayoutEmailField::Reset()
{
    text = nullptr;
    maxLength = FsmInt::op_Implicit(25);
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("TextField"));
    changedEvent = nullptr;
    valid = FsmBool::op_Implicit(true);
}

void GUILayoutEmailField::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        WriteValue(text, SE::GUILayout::TextField(ReadValue(text), ControlStyle(style), get_LayoutOptions()));
    });
}

void GUILayoutFloatField::Reset()
{
    GUILayoutAction::Reset();
    floatVariable = nullptr;
    style = FsmString::op_Implicit(EmptyControlText());
    changedEvent = nullptr;
}

void GUILayoutFloatField::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        // The text is made from the variable in each pass, so typing that does not parse is
        // replaced by the old number in the next one.
        const std::string shown = ScriptRuntime::FormatFloat(ReadValue(floatVariable), "");
        ScriptString* typed = FieldText(this, ScriptRuntime::StringNewUTF8(shown.c_str()), style);
        // Parsing fails by throwing, and the failure must stop here: let out of draw, it would
        // skip both the test of the changed flag and its restoring. Since it is caught, typing
        // that does not parse still counts as a change and sends the event.
        try
        {
            WriteValue(floatVariable, ScriptRuntime::ParseSingle(typed));
        }
        catch (const ScriptThrownException&)
        {
            // Not a number (yet): the variable keeps its value.
        }
    });
}

void GUILayoutIntField::Reset()
{
    GUILayoutAction::Reset();
    intVariable = nullptr;
    style = FsmString::op_Implicit(EmptyControlText());
    changedEvent = nullptr;
}

void GUILayoutIntField::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        const std::string shown = std::to_string(ReadValue(intVariable));
        ScriptString* typed = FieldText(this, ScriptRuntime::StringNewUTF8(shown.c_str()), style);
        // Parse errors are held in as in the float field. From 12, typing "12x" leaves the
        // variable at 12, and so does 3000000000, which is above the largest 32-bit value,
        // 2147483647.
        try
        {
            WriteValue(intVariable, ScriptRuntime::ParseInt32(typed));
        }
        catch (const ScriptThrownException&)
        {
            // Not a number (yet) or out of range: the variable keeps its value.
        }
    });
}

// --- Sliders ---

void GUILayoutHorizontalSlider::Reset()
{
    GUILayoutAction::Reset();
    floatVariable = nullptr;
    leftValue = FsmFloat::op_Implicit(0.0f);
    rightValue = FsmFloat::op_Implicit(100.0f);
    changedEvent = nullptr;
}

void GUILayoutHorizontalSlider::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        // Without a variable the slider is not drawn, the flag stays false from the clearing, and
        // ReportingChange just restores it.
        if (floatVariable != nullptr)
            WriteValue(floatVariable, SE::GUILayout::HorizontalSlider(ReadValue(floatVariable), ReadValue(leftValue),
                                                                      ReadValue(rightValue), get_LayoutOptions()));
    });
}

void GUILayoutVerticalSlider::Reset()
{
    GUILayoutAction::Reset();
    floatVariable = nullptr;
    // The higher value is at the top, so dragging up raises the variable.
    topValue = FsmFloat::op_Implicit(100.0f);
    bottomValue = FsmFloat::op_Implicit(0.0f);
    changedEvent = nullptr;
}

void GUILayoutVerticalSlider::OnGUI()
{
    ReportingChange(this, changedEvent, [this] {
        if (floatVariable != nullptr)
            WriteValue(floatVariable, SE::GUILayout::VerticalSlider(ReadValue(floatVariable), ReadValue(topValue),
                                                                    ReadValue(bottomValue), get_LayoutOptions()));
    });
}

SCRIPT_MEMBERS(GUILayoutBox)
{
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutLabel)
{
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutTextLabel)
{
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutFloatLabel)
{
    SCRIPT_FIELD(prefix);
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutIntLabel)
{
    SCRIPT_FIELD(prefix);
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutButton)
{
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeButtonState);
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutRepeatButton)
{
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeButtonState);
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutToggle)
{
    SCRIPT_FIELD(storeButtonState);
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
}

// contents is left out: it is private working state that get_Contents makes from the fields listed
// here.
SCRIPT_MEMBERS(GUILayoutToolbar)
{
    SCRIPT_FIELD(numButtons);
    SCRIPT_FIELD(selectedButton);
    SCRIPT_FIELD(buttonEventsArray);
    SCRIPT_FIELD(imagesArray);
    SCRIPT_FIELD(textsArray);
    SCRIPT_FIELD(tooltipsArray);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutTextField)
{
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(maxLength);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
}

SCRIPT_MEMBERS(GUILayoutPasswordField)
{
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(maxLength);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(mask);
}

SCRIPT_MEMBERS(GUILayoutConfirmPasswordField)
{
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(maxLength);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(mask);
    SCRIPT_FIELD(confirm);
    SCRIPT_FIELD(password);
}

SCRIPT_MEMBERS(GUILayoutEmailField)
{
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(maxLength);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(valid);
}

SCRIPT_MEMBERS(GUILayoutFloatField)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
}

SCRIPT_MEMBERS(GUILayoutIntField)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(changedEvent);
}

SCRIPT_MEMBERS(GUILayoutHorizontalSlider)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(leftValue);
    SCRIPT_FIELD(rightValue);
    SCRIPT_FIELD(changedEvent);
}

SCRIPT_MEMBERS(GUILayoutVerticalSlider)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(topValue);
    SCRIPT_FIELD(bottomValue);
    SCRIPT_FIELD(changedEvent);
}
}
