// The player's preferences from machines: keys read into variables and variables written under
// keys (parallel lists; a None key with an empty text is skipped, and entries past the shorter
// list are left alone), a key test with its events, and deleting one key or all. Each works once
// on entry and finishes.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// Whether entry i of the keys is used: not past either list, and not a None key without text.
bool PlayerPrefsKeyUsed(ScriptArrayOf<FsmString*>* keys, int32_t index, int32_t valueCount);

// Loads stored preferences into variables. Kind supplies all that depends on the value type: the
// Variable class, Empty() for a None variable, Get for the store and kClassName for the script
// class, so another value type needs a new kind and no change here.
template <class Kind>
class PlayerPrefsGetValues : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(PlayerPrefsGetValues, Kind)
public:
    using Variable = typename Kind::Variable;

    // Paired by position: keys[i] is loaded into variables[i].
    ScriptArrayOf<FsmString*>* keys;
    ScriptArrayOf<Variable*>* variables;

    void Reset() override
    {
        // Both lists start with one entry, so they begin at the same length.
        keys = ScriptNewArray<FsmString*>(1);
        variables = ScriptNewArray<Variable*>(1);
    }
    void OnEnter() override
    {
        // The loop runs over the keys and the count guards the variables. With three keys and two
        // variables, index 2 is skipped; with two keys and three variables, the third variable is
        // never visited.
        const int32_t count = Required(variables)->GetLength();
        for (int32_t i = 0; i < Required(keys)->GetLength(); ++i)
        {
            if (!PlayerPrefsKeyUsed(keys, i, count))
                continue;
            Variable* variable = Required((*variables)[i]);
            // The variable's present value is the default handed to the store, so a key that was
            // never saved leaves it unchanged: a variable holding 7 stays 7. A None variable
            // offers the kind's empty value.
            const auto fallback = variable->get_IsNone() ? Kind::Empty() : variable->get_Value();
            variable->set_Value(Kind::Get(ReadValue((*keys)[i]), fallback));
        }
        Finish();
    }
};

template <class Kind>
void PlayerPrefsGetValues<Kind>::DeclareScriptMembers(ScriptClassBuilder<PlayerPrefsGetValues<Kind>>& builder)
{
    ACTION_FIELD_NAMED(keys, "keys");
    ACTION_FIELD_NAMED(variables, "variables");
}

// Saves values under keys, with the same pairing and skipping as PlayerPrefsGetValues. The value
// variables are only read.
template <class Kind>
class PlayerPrefsSetValues : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(PlayerPrefsSetValues, Kind)
public:
    using Variable = typename Kind::Variable;

    ScriptArrayOf<FsmString*>* keys;
    ScriptArrayOf<Variable*>* values;

    void Reset() override
    {
        keys = ScriptNewArray<FsmString*>(1);
        values = ScriptNewArray<Variable*>(1);
    }
    void OnEnter() override
    {
        const int32_t count = Required(values)->GetLength();
        for (int32_t i = 0; i < Required(keys)->GetLength(); ++i)
        {
            if (!PlayerPrefsKeyUsed(keys, i, count))
                continue;
            Variable* value = Required((*values)[i]);
            // A None value is not skipped: it writes the kind's empty value, 0 or an empty text,
            // over whatever the key held.
            Kind::Set(ReadValue((*keys)[i]), value->get_IsNone() ? Kind::Empty() : value->get_Value());
        }
        Finish();
    }
};

template <class Kind>
void PlayerPrefsSetValues<Kind>::DeclareScriptMembers(ScriptClassBuilder<PlayerPrefsSetValues<Kind>>& builder)
{
    ACTION_FIELD_NAMED(keys, "keys");
    ACTION_FIELD_NAMED(values, "values");
}

// The part of a float kind that the get and set actions share. It has no kClassName, because each
// action needs its own; the macro below adds it in a derived struct.
struct PlayerPrefsFloatKind
{
    using Variable = FsmFloat;
    static float Empty() { return 0.0f; }
    static float Get(ScriptString* key, float fallback);
    static void Set(ScriptString* key, float value);
};

struct PlayerPrefsIntKind
{
    using Variable = FsmInt;
    static int32_t Empty() { return 0; }
    static int32_t Get(ScriptString* key, int32_t fallback);
    static void Set(ScriptString* key, int32_t value);
};

struct PlayerPrefsStringKind
{
    using Variable = FsmString;
    // A text object where the number kinds give 0, so a None variable puts no null pointer into
    // Get or Set.
    static ScriptString* Empty() { return KitEmptyString(); }
    static ScriptString* Get(ScriptString* key, ScriptString* fallback);
    static void Set(ScriptString* key, ScriptString* value);
};

// Makes the kind and the alias for one action. PlayerPrefsGetFloat becomes the struct
// PlayerPrefsGetFloatKind, derived from PlayerPrefsFloatKind with the class name
// "PlayerPrefsGetFloat", and an alias for PlayerPrefsGetValues over that struct. The separate
// struct keeps the get and set actions of one value type apart.
#define STATE_ACTIONS_PREFS_KIND(Name, Action, Base)                                                             \
    struct Name##Kind : Base                                                                                      \
    {                                                                                                             \
        static constexpr const char* kClassName = #Name;                                                          \
    };                                                                                                            \
    using Name = Action<Name##Kind>

// Each alias made here has a matching STATE_ACTION_INSTANCE line in the .cpp file; a new one needs
// both.
STATE_ACTIONS_PREFS_KIND(PlayerPrefsGetFloat, PlayerPrefsGetValues, PlayerPrefsFloatKind);
STATE_ACTIONS_PREFS_KIND(PlayerPrefsGetInt, PlayerPrefsGetValues, PlayerPrefsIntKind);
STATE_ACTIONS_PREFS_KIND(PlayerPrefsGetString, PlayerPrefsGetValues, PlayerPrefsStringKind);
STATE_ACTIONS_PREFS_KIND(PlayerPrefsSetFloat, PlayerPrefsSetValues, PlayerPrefsFloatKind);
STATE_ACTIONS_PREFS_KIND(PlayerPrefsSetInt, PlayerPrefsSetValues, PlayerPrefsIntKind);
STATE_ACTIONS_PREFS_KIND(PlayerPrefsSetString, PlayerPrefsSetValues, PlayerPrefsStringKind);
#undef STATE_ACTIONS_PREFS_KIND

// Finishes first, then sends trueEvent or falseEvent by the variable (set from the store when
// the key has text).
class PlayerPrefsHasKey : public FsmStateAction
{
    STATE_ACTION_CLASS(PlayerPrefsHasKey)
public:
    FsmString* key;
    // Takes the lookup's result and also decides which event is sent.
    FsmBool* variable;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;

    void Reset() override;
    void OnEnter() override;
};

class PlayerPrefsDeleteKey : public FsmStateAction
{
    STATE_ACTION_CLASS(PlayerPrefsDeleteKey)
public:
    FsmString* key;

    void Reset() override;
    void OnEnter() override;
};

// Has no fields, and so neither a Reset of its own nor any script members to declare.
class PlayerPrefsDeleteAll : public FsmStateAction
{
    STATE_ACTION_CLASS(PlayerPrefsDeleteAll)
public:
    void OnEnter() override;
};
}
