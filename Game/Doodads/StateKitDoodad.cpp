/*
 * Asks for a StateKitParameter on top of the base doodad's parameter types, then keeps the state
 * machine that parameter names when the doodad is initialised.
 */
#include "Game/Doodads/StateKitDoodad.h"

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* StateKitDoodad::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<StateKitParameter>());
}

void StateKitDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // The lookup goes through GetParameter, so it follows the base OnInit, which receives the
    // parameters.
    m_stateKitFsm = GetFsmFromParameter();
}

StateWorks::StateKit::StateKitFSM* StateKitDoodad::GetFsmFromParameter()
{
    StateKitParameter* parameter = GetParameter<StateKitParameter>();
    // A missing or dead parameter gives null, so callers of get_stateKitFsm must allow for null.
    if (parameter == nullptr || !Framework::IsAlive(parameter))
        return nullptr;
    return parameter->stateKitFsm;
}
}

SCRIPT_MEMBERS(Corvane::Speck::StateKitDoodad)
{
    SCRIPT_FIELD(m_stateKitFsm).Private().NotSerialized();
    SCRIPT_METHOD(get_stateKitFsm);
}
