/*
 * Adds the left/right record to the parameter types the enemy accepts and, on initialisation,
 * copies its value into m_left.
 */
#include "Game/Characters/NpcWithLeftRightParameter.h"

#include "Game/Characters/NpcParameterTypes.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* NpcWithLeftRightParameter::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Npc::get_doodadParameterTypes(), ScriptSystemTypeOf<LeftRightBoolParameter>());
}

void NpcWithLeftRightParameter::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Npc::OnInit(doodadParams);
    LeftRightBoolParameter* parameter = GetParameter<LeftRightBoolParameter>();
    // An enemy placed without the record gets false. This assignment also overwrites a value given
    // earlier through set_left.
    m_left = parameter != nullptr && parameter->get_left();
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcWithLeftRightParameter)
{
    SCRIPT_FIELD(m_left).Private().NotSerialized();
    SCRIPT_METHOD(get_left);
    SCRIPT_METHOD(set_left);
}
