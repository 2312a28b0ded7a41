/*
 * Connects placed doodads to state machines in two ways. One class fetches a machine from its
 * parameters at initialisation and hands it out through a getter. The others split a trigger into
 * a general part, which filters colliders and handles the one-shot rule, and a hook, filled here
 * by activating the object that Awake had deactivated.
 */
#include "Game/Doodads/TriggerDoodads.h"

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/MessageStamps.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Physics/TobbinLayers.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* StateKitDoodad::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<StateKitParameter>());
}

void StateKitDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    m_stateKitFsm = GetFsmFromParameter();
}

StateWorks::StateKit::StateKitFSM* StateKitDoodad::GetFsmFromParameter()
{
    StateKitParameter* parameter = GetParameter<StateKitParameter>();
    // A parameter can be non-null and yet no longer alive, so both are tested before its field is
    // read.
    if (parameter == nullptr || !Framework::IsAlive(parameter))
        return nullptr;
    return parameter->stateKitFsm;
}

void TobbinTriggerDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    get_gameObject()->set_layer(TobbinLayers::_doodadsTrigger);
}

void TobbinTriggerDoodad::OnTriggerEnter(RevazErevav::Collider* colliderThatTriggered)
{
    // The Tobbin component must sit on the collider's own object; one on its parent does not
    // count.
    if (colliderThatTriggered == nullptr || colliderThatTriggered->get_gameObject()->GetComponent<Tobbin>() == nullptr)
        return;
    OnTobbinTriggerEnter();
    if (m_repeatable)
        return;
    // Turning the collider off is what makes the trigger one-shot, so repeatable triggers return
    // before this.
    if (RevazErevav::Collider* own = get_gameObject()->GetComponent<RevazErevav::Collider>())
        own->set_enabled(false);
}

void StatekitTriggerDoodad::Awake()
{
    if (m_statekitFsm == nullptr)
        m_statekitFsm = get_gameObject()->GetComponentInChildren<StateWorks::StateKit::StateKitFSM>();
    if (m_statekitFsm == nullptr)
        return;
    // If the machine sat on the doodad's own object, the deactivation below would put the trigger
    // to sleep with it; on a child object the trigger stays awake.
    if (m_statekitFsm->get_gameObject() == get_gameObject())
        Framework::LogWarning(MessageStamps::EngineTimeInBrackets() +
                              "InteractiveStatekitDoodad should have it's StateKitFSM as a child object.");
    m_statekitFsm->get_gameObject()->SetActive(false);
}

void StatekitTriggerDoodad::OnTobbinTriggerEnter()
{
    if (m_statekitFsm != nullptr)
        m_statekitFsm->get_gameObject()->SetActive(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::StateKitDoodad)
{
    SCRIPT_FIELD(m_stateKitFsm).Private().NotSerialized();
    SCRIPT_METHOD(get_stateKitFsm);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinTriggerDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(m_repeatable);
    SCRIPT_METHOD(OnTriggerEnter);
}

SCRIPT_MEMBERS(Corvane::Speck::StatekitTriggerDoodad)
{
    SCRIPT_FIELD(m_statekitFsm);
    SCRIPT_METHOD(Awake);
}
