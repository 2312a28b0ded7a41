/*
 * Keeps named script keys in three stores of different lifetime and answers whether a key is set
 * in any of them. SetKeyAction writes to the one store its length selects, while CheckKeyAction
 * reads all three, so erasing a key at one length leaves it set at the others. An empty key or an
 * absent store makes setting do nothing and counts as not set when checking. Both actions do their
 * work once, on entry.
 */
#include "Game/Scripting/KeyActions.h"

#include "Game/Characters/ScriptedAction.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
namespace
{
// The active room, when there is a live universe with a live one: a room's keys die with it, so a
// destroyed room still named active holds none.
SpeckRoom* ActiveRoom()
{
    Universe* universe = Universe::get_instance();
    SpeckRoom* room = Framework::IsAlive(universe) ? universe->get_activeRoom() : nullptr;
    return Framework::IsAlive(room) ? room : nullptr;
}
}

void SetKeyAction::Reset()
{
    m_keyDescription = Framework::Text("Set a key to be checked for with CheckKeyAction. Finishes immediately");
    m_boolDescription = Framework::Text("Check this to set the key active. Uncheck to erase the key.");
    m_lengthDescription = Framework::Text("How long should this key exist?");
    // The same default as the field's initial value, restored when the action is reset.
    m_length = KeyActionLengths::Level;
}

void SetKeyAction::OnEnter()
{
    ScriptString* key = TextParameter(m_key);
    const bool active = FlagParameter(m_active);
    // A length outside the three cases stores nothing, and the action still finishes.
    switch (m_length)
    {
    case KeyActionLengths::Room:
        SetKeyInRoom(key, active);
        break;
    case KeyActionLengths::Level:
        SetKeyInLevelTracker(key, active);
        break;
    case KeyActionLengths::Forever:
        SetKeyInSaveService(key, active);
        break;
    }
    Finish();
}

void SetKeyAction::SetKeyInRoom(ScriptString* key, bool active)
{
    SpeckRoom* room = ActiveRoom();
    if (room == nullptr || ScriptRuntime::StringIsNullOrEmpty(key))
        return;
    // The room's list is made when a key is first set or erased there, so readers must expect a
    // room without one.
    if (room->get_keyActionKeys() == nullptr)
        room->set_keyActionKeys(Ids::NewList());
    Ids::SetPresent(room->get_keyActionKeys(), key, active);
}

void SetKeyAction::SetKeyInLevelTracker(ScriptString* key, bool active)
{
    if (LevelStatistics::instance == nullptr || ScriptRuntime::StringIsNullOrEmpty(key))
        return;
    // Setting and erasing share this call; the flag tells the tracker which is meant.
    LevelStatistics::instance->SetLevelKeyAction(key, active);
}

void SetKeyAction::SetKeyInSaveService(ScriptString* key, bool active)
{
    if (ScriptRuntime::StringIsNullOrEmpty(key))
        return;
    SaveService* save = SaveService::Find();
    // This changes the save slot's data but asks for no save, so the key is not written out by
    // this action itself.
    if (KeyActionData* keys = save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr)
        keys->SetKey(key, active);
}

void CheckKeyAction::Reset()
{
    m_description = Framework::Text(
        "Looks for a key that has been set by SetKeyAction. 'yes' if the key exists. 'no' if it does not.");
}

bool CheckKeyAction::SaveServiceHasKeySet(ScriptString* key)
{
    // Tested here as well as in OnEnter, because this static method can be called on its own.
    if (ScriptRuntime::StringIsNullOrEmpty(key))
        return false;
    SaveService* save = SaveService::Find();
    KeyActionData* keys = save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
    return keys != nullptr && keys->KeyIsSet(key);
}

// A universe without an active room is skipped.
void CheckKeyAction::OnEnter()
{
    ScriptString* key = TextParameter(m_key);
    bool found = false;
    if (!ScriptRuntime::StringIsNullOrEmpty(key))
    {
        SpeckRoom* room = ActiveRoom();
        // Asked in the order level, room, save slot, stopping at the first hit. A key set for both
        // Room and Forever and then erased for Room misses in the first two but is found in the
        // save slot, so the answer is still yes.
        found = (LevelStatistics::instance != nullptr && LevelStatistics::instance->KeyActionKeyIsSet(key)) ||
                (room != nullptr && Ids::Contains(room->get_keyActionKeys(), key)) || SaveServiceHasKeySet(key);
    }
    // An empty key skips the search and is answered as no, so the script gets an answer either
    // way.
    AnswerYesNo(this, found);
}
}

SCRIPT_ENUM_MEMBERS(Corvane::Speck::KeyActionLengths)
{
    SCRIPT_ENUM_MEMBER(Room);
    SCRIPT_ENUM_MEMBER(Level);
    SCRIPT_ENUM_MEMBER(Forever);
}

SCRIPT_MEMBERS(Corvane::Speck::SetKeyAction)
{
    SCRIPT_FIELD(m_keyDescription);
    SCRIPT_FIELD(m_key);
    SCRIPT_FIELD(m_boolDescription);
    SCRIPT_FIELD(m_active);
    SCRIPT_FIELD(m_lengthDescription);
    SCRIPT_FIELD(m_length);
}

SCRIPT_MEMBERS(Corvane::Speck::CheckKeyAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_key);
}
