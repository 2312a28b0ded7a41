// Motion (class 207, abstract): the asset under every clip the animator can play. Adds to the
// named object a list of users (the controllers that play it) so that a change can be
// announced to them with a message. Uses the object model and the user lists.
#pragma once

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/userlists/UserList.h"

struct MessageIdentifier;

class Motion : public NamedObject
{
    DECLARE_OBJECT_CLASS(Motion, NamedObject, 207, true)
public:
    Motion(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this, label) {}
    // The users are detached from their partner lists before the named object goes.
    ~Motion() override { m_Users.Clear(); }
    static void RegisterClassCallbacks();

    // Links a controller's clip-user list and this motion's users to each other.
    virtual void AddMutualUser(UserList& controllerClipUsers) { m_Users.AddMutual(controllerClipUsers); }
    // Sends the message to every user, last to first.
    void NotifyUsers(const MessageIdentifier& message) { m_Users.SendMessage(message); }
    UserList& GetUsers() { return m_Users; }

private:
    UserList m_Users;
};
