/*
 * Runs once on state entry: reads the prefab and the count from the state machine's variables,
 * hands them to the pool and finishes in the same call, so the state never waits on it.
 */
#include "Game/Presentation/PrefabPoolPreloadAction.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "Kits/StateActions/ActionLibrary.h"

namespace Corvane::Speck
{
void PrefabPoolPreloadAction::OnEnter()
{
    RevazErevav::GameObject* prefab = StateWorks::StateKit::Actions::ReadValue(m_prefabToPreload).Get();
    // A missing or destroyed prefab, or one without the component, becomes null here.
    PrefabPoolable* poolable =
        prefab != nullptr && Framework::IsAlive(prefab) ? prefab->GetComponent<PrefabPoolable>() : nullptr;
    PrefabPool::PreLoadInstances(poolable, StateWorks::StateKit::Actions::ReadValue(m_numberToPreload));
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::PrefabPoolPreloadAction)
{
    SCRIPT_FIELD(m_prefabToPreload);
    SCRIPT_FIELD(m_numberToPreload);
}
