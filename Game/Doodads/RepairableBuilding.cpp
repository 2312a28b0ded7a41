/*
 * Switches a building between a wrecked and a repaired model as its parameter object directs.
 * OnInit fetches the parameter, shows the model that fits the present state and subscribes to
 * JustRepaired; that callback starts a coroutine which plays the effect, waits and then swaps the
 * models. Models and effect are made when first needed and kept for reuse. A building without its
 * parameter shows neither model and subscribes to nothing.
 */
#include "Game/Doodads/RepairableBuilding.h"
#include "Game/Doodads/RepairableBuildingParameter.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
// The target is the building that Bind passed to Make, which is what makes the cast valid.
void RepairHandler(const CvCallback& callback)
{
    static_cast<RepairableBuilding*>(callback.target)->HandleRepair();
}

// The rebuild effect, `m_switchTime` seconds, then the repaired model.
bool RepairSequence(FrameworkRoutine& routine)
{
    auto* building = static_cast<RepairableBuilding*>(routine.self);
    // The first call starts the effect and asks to be resumed in state 1 after the wait; the
    // second falls through to the swap, and false ends the routine. The wait takes place even when
    // there is no effect to play.
    if (routine.state == 0)
    {
        building->PlayRebuildEffect();
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(building->m_switchTime));
    }
    building->DisplayRepaired();
    return false;
}
}

ScriptArrayOf<System::Type*>* RepairableBuilding::get_doodadParameterTypes()
{
    auto* types = ScriptNewArray<System::Type*>(1);
    (*types)[0] = ScriptSystemTypeOf<RepairableBuildingParameter>();
    return types;
}

void RepairableBuilding::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    m_parameters = GetParameter<RepairableBuildingParameter>();
    if (m_parameters == nullptr)
        return;
    // The present state is shown before subscribing, so the callback has only later repairs to
    // deal with.
    DisplayBuilding();
    Bind();
}

bool RepairableBuilding::get_repaired()
{
    // Without a parameter the building counts as not repaired.
    return m_parameters != nullptr && m_parameters->get_repaired();
}

void RepairableBuilding::DisplayBuilding()
{
    if (get_repaired())
        DisplayRepaired();
    else
        DisplayWrecked();
}

void RepairableBuilding::DisplayRepaired()
{
    // A model made earlier is only switched on again, so repeated calls do not stack up copies.
    if (m_repairedBuildingObject != nullptr)
        m_repairedBuildingObject->SetActive(true);
    else
        InstantiateRepaired();
    // The wrecked model goes only once the repaired one stands, so a building without its
    // repaired model never vanishes.
    if (m_repairedBuildingObject != nullptr && m_wreckedBuildingObject != nullptr)
        m_wreckedBuildingObject->SetActive(false);
}

void RepairableBuilding::DisplayWrecked()
{
    if (m_wreckedBuildingObject != nullptr)
        m_wreckedBuildingObject->SetActive(true);
    else
        InstantiateWrecked();
}

RevazErevav::Transform* RepairableBuilding::Under(RevazErevav::Transform* parent)
{
    return parent != nullptr ? parent : get_transform();
}

void RepairableBuilding::InstantiateWrecked()
{
    // A missing wrecked prefab is passed over without a log entry. The object pointer then stays
    // null, and DisplayRepaired finds nothing to hide.
    if (m_parameters == nullptr || m_parameters->m_wreckedBuildingPrefab == nullptr)
        return;
    m_wreckedBuildingObject =
        InstantiateObject(m_parameters->m_wreckedBuildingPrefab, Under(m_parameters->m_wreckedBuildingParent));
}

// A building shown repaired needs its repaired prefab: without one it logs an error rather than
// raising, so the initialisation that asked still binds the repair and the repair sequence ends.
void RepairableBuilding::InstantiateRepaired()
{
    if (m_parameters == nullptr || !Framework::IsAlive(m_parameters->m_repairedBuildingPrefab))
    {
        Framework::LogError("RepairableBuilding " + Framework::Utf8(get_gameObject()->get_name()) +
                            " has no repaired building prefab to show.");
        return;
    }
    m_repairedBuildingObject =
        InstantiateObject(m_parameters->m_repairedBuildingPrefab, Under(m_parameters->m_repairedBuildingParent));
}

Anim* RepairableBuilding::InstantiateRebuildEffect()
{
    // The effect is optional: null tells PlayRebuildEffect that there is nothing to play, and the
    // repair goes on without it.
    if (m_parameters == nullptr || m_parameters->m_repairingEffectPrefab == nullptr)
        return nullptr;
    return InstantiateAnim(m_parameters->m_repairingEffectPrefab, Under(m_parameters->m_repairingEffectParent));
}

void RepairableBuilding::PlayRebuildEffect()
{
    // The effect is kept after its first use, so a later repair plays the same one again.
    if (m_rebuildEffect == nullptr)
        m_rebuildEffect = InstantiateRebuildEffect();
    if (m_rebuildEffect != nullptr)
        m_rebuildEffect->Play();
}

void RepairableBuilding::Bind()
{
    // Requires m_parameters to be set; OnInit returns before this call when it is not.
    m_parameters->add_JustRepaired(CvCallback::Make(&RepairHandler, this));
}

void RepairableBuilding::Unbind()
{
    // OnDestroy comes here for buildings that never got a parameter too, hence the test. The
    // function and target match those in Bind, so the callback removed is the one that was added.
    if (m_parameters != nullptr)
        m_parameters->remove_JustRepaired(CvCallback::Make(&RepairHandler, this));
}

void RepairableBuilding::HandleRepair()
{
    // Only starts the sequence and returns, so whoever raised the callback is not held up, and the
    // repaired model appears after the wait.
    StartCoroutine(FrameworkRoutine::Make(&RepairSequence, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::RepairableBuilding)
{
    // This message is what ends the subscription to the parameter, so that its callback is not
    // left pointing at a destroyed building.
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(m_switchTime);
    // The parameter and the made objects are found or created again at run time and are not
    // stored; only the switch time is.
    SCRIPT_FIELD(m_parameters).Private().NotSerialized();
    SCRIPT_FIELD(m_repairedBuildingObject).Private().NotSerialized();
    SCRIPT_FIELD(m_wreckedBuildingObject).Private().NotSerialized();
    SCRIPT_FIELD(m_rebuildEffect).Private().NotSerialized();
}
