/*
 * Builds, cuts, compares and searches script strings as runs of UTF-16 units. An action reads its
 * parameters, works on views of the units and writes a new string or a plain result; it then
 * finishes, or repeats on updates when everyFrame is set. StringChanged differs: it remembers the
 * text on entry and waits for another. Bad arguments raise script exceptions from the System
 * namespace, and only FormatString catches one kind of them itself.
 */
#include "Kits/StateActions/Strings/StringActions.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace StateWorks::StateKit::Actions
{
namespace
{
// The view owns nothing: it points into the string's own characters and must not be used longer
// than the string lives. A null string gives an empty view, which lets callers append it without a
// check.
std::u16string_view UnitsOf(const ScriptString* text)
{
    return text != nullptr ? std::u16string_view(text->GetChars(), static_cast<size_t>(text->GetLength()))
                           : std::u16string_view();
}

ScriptString* TextOfUnits(std::u16string_view units)
{
    return ScriptRuntime::StringNewUTF16(units.data(), static_cast<int32_t>(units.size()));
}

// Never returns, so each check in SubstringOf can rely on the ones before it having passed.
[[noreturn]] void RaiseOutOfRange(const char* message)
{
    ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", message);
}

bool IsFormatError(ScriptObject* exception)
{
    return ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(exception),
                                            ScriptClassOf<System::FormatException>(), false);
}

// String.Substring: `count` units from `start`, both checked against the text. The start is wide
// enough for the right end's length minus any count.
ScriptString* SubstringOf(ScriptString* text, int64_t start, int32_t count)
{
    Required(text);
    if (start < 0)
        RaiseOutOfRange("StartIndex cannot be less than zero.\nParameter name: startIndex");
    // A start equal to the length passes; only a count of 0 is then accepted and gives an empty
    // text.
    if (start > text->GetLength())
        RaiseOutOfRange("startIndex cannot be larger than length of string.\nParameter name: startIndex");
    if (count < 0)
        RaiseOutOfRange("Length cannot be less than zero.\nParameter name: length");
    // The start lies within the text by now, so the difference is the number of units left. For
    // "hello" and start 3 that is 2: a count of 2 gives "lo", a count of 3 raises.
    if (count > text->GetLength() - start)
        RaiseOutOfRange("Index and length must refer to a location within the string.\nParameter name: length");
    return TextOfUnits(UnitsOf(text).substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}
}

void BuildString::Reset()
{
    stringParts = ScriptNewArray<FsmString*>(3);
    // Empty text rather than none: a reset action builds its parts without a separator instead
    // of failing on the missing one.
    separator = FsmString::op_Implicit(KitEmptyString());
    storeResult = nullptr;
    everyFrame = false;
}

void BuildString::OnEnter()
{
    DoBuildString();
    if (!everyFrame)
        Finish();
}

void BuildString::DoBuildString()
{
    // With nowhere to store the text it is not built at all.
    if (storeResult == nullptr)
        return;
    std::u16string built;
    // The separator follows each part, the last one included: "a" and "b" with "-" give "a-b-". A
    // null part adds no text but still gets its separator.
    for (int32_t i = 0; i < KitArrayLength(stringParts); ++i)
    {
        if (FsmString* part = (*stringParts)[i])
            built += UnitsOf(part->value);
        built += UnitsOf(ReadValue(separator));
    }
    m_Result = TextOfUnits(built);
    WriteValue(storeResult, m_Result);
}

void FormatString::Reset()
{
    format = nullptr;
    variables = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void FormatString::OnEnter()
{
    // Made once per entry with the size the list has then, and filled again by each update.
    m_ObjectArray = ScriptNewArray<ScriptObject*>(KitArrayLength(variables));
    DoFormatString();
    if (!everyFrame)
        Finish();
}

void FormatString::DoFormatString()
{
    // The second bound matters when `variables` is given a longer list while the state is active:
    // the array keeps its size from entry, and the extra variables are left out.
    for (int32_t i = 0; i < KitArrayLength(variables) && i < m_ObjectArray->GetLength(); ++i)
    {
        FsmVar* variable = Required((*variables)[i]);
        // Comes before GetValue so that the array receives the variable's present value.
        variable->UpdateValue();
        (*m_ObjectArray)[i] = variable->GetValue();
    }
    try
    {
        WriteValue(storeResult, ScriptRuntime::FormatComposite(ReadValue(format), m_ObjectArray));
    }
    catch (const ScriptThrownException& thrown)
    {
        // Only a format error is handled here: it is logged, storeResult keeps its earlier value,
        // and the action finishes even with everyFrame, so a bad format is not logged on each
        // frame. Anything else is thrown on unchanged.
        if (!IsFormatError(thrown.GetException()))
            throw;
        LogError(ScriptRuntime::ExceptionGetMessage(thrown.GetException()));
        Finish();
    }
}

void GetStringLeft::Reset()
{
    stringVariable = nullptr;
    charCount = FsmInt::op_Implicit(0);
    storeResult = nullptr;
    everyFrame = false;
}

void GetStringLeft::OnEnter()
{
    DoGetStringLeft();
    if (!everyFrame)
        Finish();
}

void GetStringLeft::DoGetStringLeft()
{
    if (stringVariable == nullptr || storeResult == nullptr)
        return;
    // A count above the length raises instead of giving the whole text: for "hello" 3 gives "hel",
    // while 9 is refused.
    WriteValue(storeResult, SubstringOf(ReadValue(stringVariable), 0, ReadValue(charCount)));
}

void GetStringRight::Reset()
{
    stringVariable = nullptr;
    charCount = FsmInt::op_Implicit(0);
    storeResult = nullptr;
    everyFrame = false;
}

void GetStringRight::OnEnter()
{
    DoGetStringRight();
    if (!everyFrame)
        Finish();
}

void GetStringRight::DoGetStringRight()
{
    if (stringVariable == nullptr || storeResult == nullptr)
        return;
    ScriptString* text = Required(ReadValue(stringVariable));
    const int32_t count = ReadValue(charCount);
    // For "hello" a count of 2 starts at 3 and gives "lo". A count of 9 starts at -4 and fails the
    // check for a negative start; a count of -1 starts at 6 and fails the one for a start past the
    // end. The subtraction is done in 64 bits because the length minus a very low negative count
    // does not fit in 32.
    WriteValue(storeResult, SubstringOf(text, int64_t{text->GetLength()} - count, count));
}

void GetStringLength::Reset()
{
    stringVariable = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void GetStringLength::OnEnter()
{
    DoGetStringLength();
    if (!everyFrame)
        Finish();
}

void GetStringLength::DoGetStringLength()
{
    if (stringVariable == nullptr || storeResult == nullptr)
        return;
    // The length counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // counts as 2.
    WriteValue(storeResult, Required(ReadValue(stringVariable))->GetLength());
}

void GetSubstring::Reset()
{
    stringVariable = nullptr;
    startIndex = FsmInt::op_Implicit(0);
    length = FsmInt::op_Implicit(1);
    storeResult = nullptr;
    everyFrame = false;
}

void GetSubstring::OnEnter()
{
    DoGetSubstring();
    if (!everyFrame)
        Finish();
}

void GetSubstring::DoGetSubstring()
{
    if (stringVariable == nullptr || storeResult == nullptr)
        return;
    // The start counts from 0: "hello" with start 1 and length 3 gives "ell". A range reaching
    // past the end raises and is not shortened.
    WriteValue(storeResult, SubstringOf(ReadValue(stringVariable), ReadValue(startIndex), ReadValue(length)));
}

void StringChanged::Reset()
{
    stringVariable = nullptr;
    changedEvent = nullptr;
    storeResult = nullptr;
}

void StringChanged::OnEnter()
{
    // Without a variable there is nothing to watch. Otherwise the action does not finish by itself
    // and stays active with the state.
    if (IsNone(stringVariable))
    {
        Finish();
        return;
    }
    // OnUpdate compares with this text, taken anew on each entry, so a change made while the state
    // was inactive is not reported.
    m_PreviousValue = ReadValue(stringVariable);
}

void StringChanged::OnUpdate()
{
    if (KitStringEquals(ReadValue(stringVariable), m_PreviousValue))
        return;
    // Only true is written; while the text is unchanged storeResult is left as it was.
    WriteValue(storeResult, true);
    SendToOwnMachine(this, changedEvent);
}

void StringCompare::Reset()
{
    stringVariable = nullptr;
    compareTo = FsmString::op_Implicit(KitEmptyString());
    equalEvent = nullptr;
    notEqualEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void StringCompare::OnEnter()
{
    DoStringCompare();
    if (!everyFrame)
        Finish();
}

void StringCompare::DoStringCompare()
{
    if (stringVariable == nullptr || compareTo == nullptr)
        return;
    // None is not looked at here, unlike in StringContains: the two stored texts are compared as
    // they are.
    const bool equal = KitStringEquals(stringVariable->value, compareTo->value);
    if (storeResult != nullptr)
        WriteValue(storeResult, equal);
    SendToOwnMachine(this, equal ? equalEvent : notEqualEvent);
}

void StringContains::Reset()
{
    stringVariable = nullptr;
    containsString = FsmString::op_Implicit(KitEmptyString());
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void StringContains::OnEnter()
{
    DoStringContains();
    if (!everyFrame)
        Finish();
}

void StringContains::DoStringContains()
{
    // A missing or None parameter means no answer: neither event is sent and storeResult is not
    // touched.
    if (stringVariable == nullptr || containsString == nullptr || stringVariable->get_IsNone() ||
        containsString->get_IsNone())
        return;
    if (containsString->value == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Argument cannot be null.\nParameter name: value");
    // The search compares unit by unit, so case counts: "Hello" does not contain "hello". A search
    // text of no units is found at the start of any text.
    const bool contains = UnitsOf(Required(stringVariable->value)).find(UnitsOf(containsString->value)) !=
                          std::u16string_view::npos;
    if (storeResult != nullptr)
        WriteValue(storeResult, contains);
    SendToOwnMachine(this, contains ? trueEvent : falseEvent);
}

void StringReplace::Reset()
{
    stringVariable = nullptr;
    replace = FsmString::op_Implicit(KitEmptyString());
    with = FsmString::op_Implicit(KitEmptyString());
    storeResult = nullptr;
    everyFrame = false;
}

void StringReplace::OnEnter()
{
    DoReplace();
    if (!everyFrame)
        Finish();
}

void StringReplace::DoReplace()
{
    if (stringVariable == nullptr || storeResult == nullptr)
        return;
    std::u16string_view text = UnitsOf(Required(ReadValue(stringVariable)));
    ScriptString* oldValue = ReadValue(replace);
    if (oldValue == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Argument cannot be null.\nParameter name: oldValue");
    // Must stay ahead of the loop: a text of no units would be found at each position without
    // moving `at` on, and the loop would not end.
    if (oldValue->GetLength() == 0)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "String cannot be of zero length.\nParameter name: oldValue");
    const std::u16string_view found = UnitsOf(oldValue);
    // A missing replacement counts as empty, so the matches are simply removed.
    const std::u16string_view replacement = UnitsOf(with != nullptr ? with->value : nullptr);
    std::u16string replaced;
    // Copies the text before each match, then the replacement, and goes on behind the match; the
    // rest is copied when no match is left. "banana" with "an" replaced by "o" gives "b", "o",
    // "o", "a", so "booa". Matches do not overlap and inserted text is not searched again: "aaa"
    // with "aa" replaced by "b" gives "ba".
    for (size_t at = 0;;)
    {
        const size_t next = text.find(found, at);
        replaced += text.substr(at, next == std::u16string_view::npos ? std::u16string_view::npos : next - at);
        if (next == std::u16string_view::npos)
            break;
        replaced += replacement;
        at = next + found.size();
    }
    WriteValue(storeResult, TextOfUnits(replaced));
}

// The lists below name the parameters of each action; the working fields m_Result, m_ObjectArray
// and m_PreviousValue are in none of them.
SCRIPT_MEMBERS(BuildString)
{
    SCRIPT_FIELD(stringParts);
    SCRIPT_FIELD(separator);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FormatString)
{
    SCRIPT_FIELD(format);
    SCRIPT_FIELD(variables);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetStringLeft)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(charCount);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetStringRight)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(charCount);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetStringLength)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetSubstring)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(startIndex);
    SCRIPT_FIELD(length);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(StringChanged)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(changedEvent);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(StringCompare)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(compareTo);
    SCRIPT_FIELD(equalEvent);
    SCRIPT_FIELD(notEqualEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(StringContains)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(containsString);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(StringReplace)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(replace);
    SCRIPT_FIELD(with);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}
}
