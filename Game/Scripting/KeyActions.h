// Script keys: SetKeyAction sets or erases a key for the active room, the level visit or the save slot
// (KeyActionData, KeyActionLengths); CheckKeyAction answers "yes" when the key is set at any length,
// else "no".
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

namespace StateWorks::StateKit
{
class FsmBool;
class FsmString;
}

namespace Corvane::Speck
{
enum class KeyActionLengths : int32_t
{
    Room = 0,
    Level = 1,
    Forever = 2,
};

class SetKeyAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(SetKeyAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck", "SetKeyAction")
public:
    void Reset() override;
    void OnEnter() override;
    static void SetKeyInRoom(ScriptString* key, bool active);
    static void SetKeyInLevelTracker(ScriptString* key, bool active);
    static void SetKeyInSaveService(ScriptString* key, bool active);

    ScriptString* m_keyDescription = nullptr;
    StateWorks::StateKit::FsmString* m_key = nullptr;
    ScriptString* m_boolDescription = nullptr;
    StateWorks::StateKit::FsmBool* m_active = nullptr;
    ScriptString* m_lengthDescription = nullptr;
    KeyActionLengths m_length = KeyActionLengths::Level;
};

class CheckKeyAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(CheckKeyAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "CheckKeyAction")
public:
    void Reset() override;
    void OnEnter() override;
    static bool SaveServiceHasKeySet(ScriptString* key);

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmString* m_key = nullptr;
};
}

SCRIPT_ENUM(Corvane::Speck::KeyActionLengths, kGameAssemblyName, "Corvane.Speck", "KeyActionLengths");
