// Actions on text variables: building and formatting text, taking parts of it, measuring it,
// replacing in it, comparing and searching it, and watching it for a change. Text is UTF-16
// code units, compared exactly; a range outside the text raises the platform's out-of-range
// error out of the action, as the platform's substring does.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmVar.h"

namespace StateWorks::StateKit::Actions
{
// Each part followed by the separator, the last one included.
class BuildString : public FsmStateAction
{
    STATE_ACTION_CLASS(BuildString)
public:
    ScriptArrayOf<FsmString*>* stringParts;
    FsmString* separator;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoBuildString(); }

private:
    void DoBuildString();

    ScriptString* m_Result;
};

// Composite formatting of the variables' current values; a malformed format is logged as the
// action's error and finishes it, the result left as it was.
class FormatString : public FsmStateAction
{
    STATE_ACTION_CLASS(FormatString)
public:
    FsmString* format;
    ScriptArrayOf<FsmVar*>* variables;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFormatString(); }

private:
    void DoFormatString();

    ScriptArrayOf<ScriptObject*>* m_ObjectArray;
};

class GetStringLeft : public FsmStateAction
{
    STATE_ACTION_CLASS(GetStringLeft)
public:
    FsmString* stringVariable;
    FsmInt* charCount;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetStringLeft(); }

private:
    void DoGetStringLeft();
};

class GetStringRight : public FsmStateAction
{
    STATE_ACTION_CLASS(GetStringRight)
public:
    FsmString* stringVariable;
    FsmInt* charCount;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetStringRight(); }

private:
    void DoGetStringRight();
};

class GetStringLength : public FsmStateAction
{
    STATE_ACTION_CLASS(GetStringLength)
public:
    FsmString* stringVariable;
    FsmInt* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetStringLength(); }

private:
    void DoGetStringLength();
};

class GetSubstring : public FsmStateAction
{
    STATE_ACTION_CLASS(GetSubstring)
public:
    FsmString* stringVariable;
    FsmInt* startIndex;
    FsmInt* length;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetSubstring(); }

private:
    void DoGetSubstring();
};

// Once the text differs from its value at entry: the event every frame it differs, and a result
// that stays true.
class StringChanged : public FsmStateAction
{
    STATE_ACTION_CLASS(StringChanged)
public:
    FsmString* stringVariable;
    FsmEvent* changedEvent;
    FsmBool* storeResult;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    ScriptString* m_PreviousValue;
};

class StringCompare : public FsmStateAction
{
    STATE_ACTION_CLASS(StringCompare)
public:
    FsmString* stringVariable;
    FsmString* compareTo;
    FsmEvent* equalEvent;
    FsmEvent* notEqualEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoStringCompare(); }

private:
    void DoStringCompare();
};

class StringContains : public FsmStateAction
{
    STATE_ACTION_CLASS(StringContains)
public:
    FsmString* stringVariable;
    FsmString* containsString;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoStringContains(); }

private:
    void DoStringContains();
};

// Every occurrence, left to right and not overlapping; the source variable stays as it was.
class StringReplace : public FsmStateAction
{
    STATE_ACTION_CLASS(StringReplace)
public:
    FsmString* stringVariable;
    FsmString* replace;
    FsmString* with;
    FsmString* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoReplace(); }

private:
    void DoReplace();
};
}
