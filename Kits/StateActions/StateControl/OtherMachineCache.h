// The machine on another game object, as the actions that read other machines find it: the
// component whose machine has the name, else the object's first, looked up again only when the
// object changes (a changed name alone is not noticed).
#pragma once

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace StateWorks::StateKit::Actions
{
class OtherMachineCache
{
public:
    // The cached component; null when the object is missing or holds no machine, and once the
    // component found is destroyed (the object alone staying gives no new lookup).
    StateKitFSM* Find(RevazErevav::GameObject* gameObject, ScriptString* fsmName)
    {
        if (!(m_GameObject == RevazErevav::ObjectRef<RevazErevav::GameObject>(gameObject)))
        {
            m_GameObject = gameObject;
            m_Component = ActionHelpers::GetGameObjectFsm(gameObject, fsmName);
        }
        return m_Component ? m_Component.Get() : nullptr;
    }

private:
    RevazErevav::ObjectRef<RevazErevav::GameObject> m_GameObject;
    RevazErevav::ObjectRef<StateKitFSM> m_Component;
};
}
