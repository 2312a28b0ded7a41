/*
 * Turns a use of the doodad into an "interact" event for its placement's state machine and puts
 * the placement's art in the scene. OnInit collects machine and art once the base has set up the
 * icon and made the doodad usable. The base's Interact later reaches OnInteract, which sends the
 * event.
 */
#include "Game/Doodads/InteractiveAnimationDoodad.h"

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/InteractiveDoodadSupport.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* InteractiveAnimationDoodad::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = InteractiveDoodad::get_doodadParameterTypes();
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<AnimPrefabParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<StateKitParameter>());
}

void InteractiveAnimationDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    InteractiveDoodad::OnInit(parameter);
    // Interact returns early on this flag, before it clears canInteract, so the doodad is never
    // spent by a use.
    m_repeatable = true;
    StateKitParameter* machine = GetParameter<StateKitParameter>();
    // A destroyed parameter counts as a missing one. The null is accepted here and logged by
    // SendInteract at the use.
    fsm = machine != nullptr && Framework::IsAlive(machine) ? machine->stateKitFsm : nullptr;
    // A second OnInit takes the new machine but keeps the art already made.
    if (villagerAnim != nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Error instantiating LostVillager animation.");
        return;
    }
    CvAnim* prefab = nullptr;
    RevazErevav::Transform* parent = get_transform();
    if (AnimPrefabParameter* art = GetParameter<AnimPrefabParameter>())
    {
        prefab = art->get_animPrefab();
        parent = art->get_animParent();
    }
    if (prefab == nullptr)
        return;
    villagerAnim = Doodad::InstantiateAnim(prefab, parent);
    // The layer is read from the doodad's parent, so a doodad with art must have one.
    if (villagerAnim != nullptr)
        CvUtils::SetLayerRecursively(villagerAnim->get_gameObject(),
                                     Framework::Required(get_transform()->get_parent())->get_gameObject()->get_layer(), true);
}

void InteractiveAnimationDoodad::OnInteract()
{
    SendInteract(fsm, *this, "InteractiveAnimationDoodad");
}
}

SCRIPT_MEMBERS(Corvane::Speck::InteractiveAnimationDoodad)
{
    SCRIPT_FIELD(fsm).Private().NotSerialized();
}
