#include "Runtime/scripting/UserAuthorization.h"

void UserAuthorizationRequest::Finish()
{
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
    if (granted)
        state.grantedModes |= state.requestedModes;
    state.requestedModes = 0;
    // Taken off the record first: the completion may start the next request.
    if (UserAuthorizationRequest* request = state.pendingRequest)
    {
        state.pendingRequest = nullptr;
        request->Finish();
        request->Release();
    }
}
