/*
 * Keeps a behaviour's registration in step with its enabled flag and its active state. Loading and
 * toggling both go through UpdateEnabledState, which acts only when m_IsAdded differs from the
 * wanted state, so repeated calls register once. Deactivation unregisters directly.
 */
#include "Runtime/core/behaviours/Behaviour.h"

#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/GameObject.h"

void Behaviour::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &CreateBehaviourManagers, nullptr, &DestroyBehaviourManagers);
}

void Behaviour::UpdateEnabledState(bool gameObjectActive)
{
    if (gameObjectActive)
    {
        if (m_Enabled && !m_IsAdded)
        {
            m_IsAdded = 1;
            AddToManager();
        }
        else if (!m_Enabled && m_IsAdded)
        {
            m_IsAdded = 0;
            RemoveFromManager();
        }
    }
    else if (m_IsAdded)
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == (m_Enabled != 0))
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsActive());
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Component::AwakeFromLoad(mode);
    UpdateEnabledState(IsActive());
}

// Leaves m_Enabled untouched, so a later UpdateEnabledState(true) registers an enabled behaviour
// again.
void Behaviour::Deactivate(DeactivateOperation)
{
    if (m_IsAdded)
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
}
