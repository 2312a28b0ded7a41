/*
 * Carries the preference actions through to the engine's PlayerPrefs store. The kinds' Get and Set
 * are plain forwards that the list templates call once for each pair PlayerPrefsKeyUsed lets
 * through. The test and delete actions take a single key and use the stricter PrefsKeyHasText
 * before they touch the store.
 */
#include "Kits/StateActions/Prefs/PlayerPrefsActions.h"

#include "ScriptEngine/PlayerPrefs.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(PlayerPrefsGetFloat);
STATE_ACTION_INSTANCE(PlayerPrefsGetInt);
STATE_ACTION_INSTANCE(PlayerPrefsGetString);
STATE_ACTION_INSTANCE(PlayerPrefsSetFloat);
STATE_ACTION_INSTANCE(PlayerPrefsSetInt);
STATE_ACTION_INSTANCE(PlayerPrefsSetString);

namespace
{
// A key with text, read from a parameter that is present and not None.
bool PrefsKeyHasText(FsmString* key)
{
    return !key->get_IsNone() && !KitIsNullOrEmpty(key->get_Value());
}
}

bool PlayerPrefsKeyUsed(ScriptArrayOf<FsmString*>* keys, int32_t index, int32_t valueCount)
{
    // Checked before the key is read: with two values, index 2 stops here and its key is never
    // looked at.
    if (index >= valueCount)
        return false;
    FsmString* key = Required((*keys)[index]);
    // Both conditions must hold to skip, so an empty key that is not None still counts as used.
    return !(key->get_IsNone() && KitIsNullOrEmpty(key->get_Value()));
}

float PlayerPrefsFloatKind::Get(ScriptString* key, float fallback)
{
    return SE::PlayerPrefs::GetFloat(key, fallback);
}

void PlayerPrefsFloatKind::Set(ScriptString* key, float value)
{
    SE::PlayerPrefs::SetFloat(key, value);
}

int32_t PlayerPrefsIntKind::Get(ScriptString* key, int32_t fallback)
{
    return SE::PlayerPrefs::GetInt(key, fallback);
}

void PlayerPrefsIntKind::Set(ScriptString* key, int32_t value)
{
    SE::PlayerPrefs::SetInt(key, value);
}

ScriptString* PlayerPrefsStringKind::Get(ScriptString* key, ScriptString* fallback)
{
    return SE::PlayerPrefs::GetString(key, fallback);
}

void PlayerPrefsStringKind::Set(ScriptString* key, ScriptString* value)
{
    SE::PlayerPrefs::SetString(key, value);
}

void PlayerPrefsHasKey::Reset()
{
    key = FsmString::op_Implicit(KitEmptyString());
}

void PlayerPrefsHasKey::OnEnter()
{
    Finish();
    if (PrefsKeyHasText(Required(key)))
        WriteValue(variable, SE::PlayerPrefs::HasKey(key->get_Value()));
    // Reads the variable back, not the lookup's result: when the lookup was skipped, the event
    // follows what the variable already held.
    get_Fsm()->Event(ReadValue(variable) ? trueEvent : falseEvent);
}

void PlayerPrefsDeleteKey::Reset()
{
    key = FsmString::op_Implicit(KitEmptyString());
}

void PlayerPrefsDeleteKey::OnEnter()
{
    // With a None or empty key nothing is deleted, and the action still finishes.
    if (PrefsKeyHasText(Required(key)))
        SE::PlayerPrefs::DeleteKey(key->get_Value());
    Finish();
}

void PlayerPrefsDeleteAll::OnEnter()
{
    SE::PlayerPrefs::DeleteAll();
    Finish();
}

SCRIPT_MEMBERS(PlayerPrefsHasKey)
{
    SCRIPT_FIELD(key);
    SCRIPT_FIELD(variable);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
}

SCRIPT_MEMBERS(PlayerPrefsDeleteKey)
{
    SCRIPT_FIELD(key);
}

SCRIPT_MEMBERS(PlayerPrefsDeleteAll) {}
}
