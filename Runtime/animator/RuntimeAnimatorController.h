// RuntimeAnimatorController (class 93, abstract): what an animator plays. Supplies the
// controller constant, the clip-set bindings built from it and the clips, the clips
// themselves and the strings behind the constant's ids. Keeps the animators that use it
// (users) and, linked both ways with the clips' own user lists, the clips it follows
// (dependencies), so a changed clip reaches it. Uses the object model, the user lists and the
// legacy animation's clips.
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/userlists/UserList.h"
#include "Runtime/serialize/SerializeMacros.h"

class AnimationClip;
struct ClipSetBindings;
struct MessageIdentifier;
namespace dozidad
{
struct ControllerConstant;
}

using AnimationClipReferences = std::vector<PPtr<AnimationClip>>;

class RuntimeAnimatorController : public NamedObject
{
    DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93, true)
    DECLARE_OBJECT_SERIALIZE()
public:
    RuntimeAnimatorController(MemLabel label, ObjectCreationMode mode);
    // Tells the users left, then detaches both lists.
    ~RuntimeAnimatorController() override;
    static void RegisterClassCallbacks();

    // Null for a controller without a constant.
    virtual const dozidad::ControllerConstant* GetControllerConstant() = 0;
    // Null while none are built.
    virtual const ClipSetBindings* GetAnimationSetBindings() = 0;
    // The clips the constant's leaves play, in the constant's clip order.
    virtual AnimationClipReferences GetAnimationClips() = 0;
    // "" for an id the controller has no string for.
    virtual const std::string& StringFromID(uint32_t id) = 0;
    // Links the dependency list with the user list of every clip GetClipsToRegister returns
    // that exists, in order; the links made before are dropped first.
    virtual void RegisterClipDependencies();
    virtual AnimationClipReferences GetClipsToRegister() = 0;

    // To every user, last first, tolerating users that leave meanwhile.
    void NotifyUsers(const MessageIdentifier& message) { m_Users.SendMessage(message); }
    // Animators (and override controllers) enter their node here when they bind the controller.
    UserList& GetUsers() { return m_Users; }
    UserList& GetDependencies() { return m_Dependencies; }

private:
    UserList m_Users;
    UserList m_Dependencies;
};
