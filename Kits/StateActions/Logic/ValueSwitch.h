// The switch family: one variable tested against a list of values, the event of the first entry
// that matches sent to the own machine (FloatSwitch, IntSwitch, StringSwitch). A kind's traits
// give the class and list names, the variable's class and the match rule.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
template <class Traits>
class ValueSwitch : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(ValueSwitch, Traits)
public:
    using Variable = typename Traits::Variable;

    Variable* variable;
    ScriptArrayOf<Variable*>* entries;
    ScriptArrayOf<FsmEvent*>* sendEvent;
    bool everyFrame;

    void Reset() override
    {
        variable = nullptr;
        entries = ScriptNewArray<Variable*>(1);
        sendEvent = ScriptNewArray<FsmEvent*>(1);
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoSwitch();
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { DoSwitch(); }

private:
    void DoSwitch()
    {
        if (IsNone(variable))
            return;
        const auto value = ReadValue(variable);
        for (int32_t i = 0; i < KitArrayLength(entries); ++i)
            if (Traits::Matches(value, ReadValue((*entries)[i])))
            {
                // The lists are parallel; an entry without an event sends nothing.
                if (i < KitArrayLength(sendEvent))
                    SendToOwnMachine(this, (*sendEvent)[i]);
                return;
            }
    }
};

template <class Traits>
void ValueSwitch<Traits>::DeclareScriptMembers(ScriptClassBuilder<ValueSwitch<Traits>>& builder)
{
    ACTION_FIELD_NAMED(variable, Traits::kVariableName);
    ACTION_FIELD_NAMED(entries, Traits::kEntriesName);
    ACTION_FIELD_NAMED(sendEvent, "sendEvent");
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

// The first entry above the value: entries in ascending order split the line into ranges.
struct FloatSwitchKind
{
    static constexpr const char* kClassName = "FloatSwitch";
    static constexpr const char* kVariableName = "floatVariable";
    static constexpr const char* kEntriesName = "lessThan";
    using Variable = FsmFloat;
    static bool Matches(float value, float entry) { return value < entry; }
};

struct IntSwitchKind
{
    static constexpr const char* kClassName = "IntSwitch";
    static constexpr const char* kVariableName = "intVariable";
    static constexpr const char* kEntriesName = "compareTo";
    using Variable = FsmInt;
    static bool Matches(int32_t value, int32_t entry) { return value == entry; }
};

struct StringSwitchKind
{
    static constexpr const char* kClassName = "StringSwitch";
    static constexpr const char* kVariableName = "stringVariable";
    static constexpr const char* kEntriesName = "compareTo";
    using Variable = FsmString;
    static bool Matches(ScriptString* value, ScriptString* entry) { return KitStringEquals(value, entry); }
};

using FloatSwitch = ValueSwitch<FloatSwitchKind>;
using IntSwitch = ValueSwitch<IntSwitchKind>;
using StringSwitch = ValueSwitch<StringSwitchKind>;
}
