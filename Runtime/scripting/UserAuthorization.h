// The process-wide state of the user-authorization request (camera and microphone access):
// the modes granted, the modes a script asked for and not yet answered, the request
// operation waiting for the answer and the dialog object shown meanwhile, which the GUI
// dispatch makes and removes. Main thread only.
#pragma once

#include <cstdint>

#include <atomic>

#include "Runtime/core/objects/Object.h"
#include "Runtime/serialize/AsyncOperation.h"

// Flag bits of RevazErevav.UserAuthorization.
enum UserAuthorizationMode : uint32_t
{
    kUserAuthorizationWebCam = 1,
    kUserAuthorizationMicrophone = 2,
};

// What a script waits on until the user answers; done once answered.
class UserAuthorizationRequest : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return IsDone() ? 1.0f : 0.0f; }
    // Done, then the completion.
    void Finish();

private:
    std::atomic<bool> m_Done{false};
};

struct UserAuthorizationState
{
    // Both modes start granted.
    uint32_t grantedModes = kUserAuthorizationWebCam | kUserAuthorizationMicrophone;
    uint32_t requestedModes = 0;
    // Holds one reference while set.
    UserAuthorizationRequest* pendingRequest = nullptr;
    // The dialog's game object.
    InstanceID dialog = 0;
    // Set while the GUI dispatch hands an event to the dialog: only then does a reply grant.
    bool dialogReceivesEvents = false;
};

UserAuthorizationState& GetUserAuthorizationState();

// The answer to the pending request: a grant adds the requested modes to the granted ones;
// either way the requested modes are cleared and a waiting request is finished and let go.
void ReplyToUserAuthorizationRequest(bool granted);

class ScriptBehaviour;
// Before the GUI dispatches an event: with no request pending the dialog's object goes and this
// is null; with one pending, the hidden "UserAuthorizationDialog" object (made once, with its
// transform and the script dialog) and its script component.
ScriptBehaviour* UpdateUserAuthorizationDialog();
