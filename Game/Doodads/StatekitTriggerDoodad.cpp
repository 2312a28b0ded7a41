/*
 * Switches a state machine's object off on Awake and on again when the trigger is entered, so the
 * machine stays dormant in between.
 */
#include "Game/Doodads/StatekitTriggerDoodad.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
void StatekitTriggerDoodad::Awake()
{
    if (m_statekitFsm == nullptr)
        m_statekitFsm = get_gameObject()->GetComponentInChildren<StateWorks::StateKit::StateKitFSM>();
    if (m_statekitFsm == nullptr)
        return;
    // SetActive below acts on the machine's whole object; if that were this object, the trigger
    // would be switched off too, hence the warning.
    if (m_statekitFsm->get_gameObject() == get_gameObject())
        Framework::LogWarning(Framework::EngineTimePrefix() +
                              "InteractiveStatekitDoodad should have it's StateKitFSM as a child object.");
    m_statekitFsm->get_gameObject()->SetActive(false);
}

void StatekitTriggerDoodad::OnTobbinTriggerEnter()
{
    if (m_statekitFsm != nullptr)
        m_statekitFsm->get_gameObject()->SetActive(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::StatekitTriggerDoodad)
{
    SCRIPT_FIELD(m_statekitFsm);
    SCRIPT_METHOD(Awake);
}
