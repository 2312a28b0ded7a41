/*
 * Carries a user-authorization request from question to answer through one process-wide record.
 * While modes are requested, the update before each GUI event keeps a dialog object in place. The
 * reply settles those modes, clears them and completes the waiting request, and the next update
 * that finds none requested destroys the dialog.
 */
#include "Runtime/scripting/UserAuthorization.h"

#include <string>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingGlue.h"

void UserAuthorizationRequest::Finish()
{
    // Set before the callback runs, so completion code that asks IsDone already gets true. The
    // release store pairs with the acquire load there.
    m_Done.store(true, std::memory_order_release);
    InvokeCompletionCallback();
}

UserAuthorizationState& GetUserAuthorizationState()
{
    static UserAuthorizationState state;
    return state;
}

void ReplyToUserAuthorizationRequest(bool granted)
{
    UserAuthorizationState& state = GetUserAuthorizationState();
    // Bits are added, never removed: with 1 granted and 2 requested, a grant gives 3 and a denial
    // leaves 1.
    if (granted)
        state.grantedModes |= state.requestedModes;
    state.requestedModes = 0;
    // Taken off the record first: the completion may start the next request.
    if (UserAuthorizationRequest* request = state.pendingRequest)
    {
        state.pendingRequest = nullptr;
        request->Finish();
        // Gives up the record's reference, and only after Finish, which still works on the
        // request.
        request->Release();
    }
}

ScriptBehaviour* UpdateUserAuthorizationDialog()
{
    UserAuthorizationState& state = GetUserAuthorizationState();
    // Kept by id rather than by pointer, so a dialog destroyed elsewhere is simply not found and
    // is made again below.
    GameObject* dialog = DynamicCastGameObject(FindObjectInMap(state.dialog));
    if (state.requestedModes == 0)
    {
        if (dialog != nullptr)
            DestroyObjectImmediate(dialog, false);
        state.dialog = 0;
        return nullptr;
    }
    if (dialog == nullptr)
    {
        dialog = CreateGameObjectWithComponents("UserAuthorizationDialog", "Transform", nullptr);
        state.dialog = dialog != nullptr ? dialog->GetInstanceID() : 0;
        if (dialog == nullptr)
            return nullptr;
        dialog->SetHideFlags(1);
        // The dialog is the engine's own script class, found by name rather than through a
        // script asset of the data.
        std::string error;
        AddComponent(*dialog, ClassIDs::kScriptBehaviour, ScriptingFindEngineClass("UserAuthorizationDialog"), &error);
        if (!error.empty())
            LogError(error, dialog->GetInstanceID());
    }
    return static_cast<ScriptBehaviour*>(dialog->QueryComponentExactClassID(ClassIDs::kScriptBehaviour));
}
