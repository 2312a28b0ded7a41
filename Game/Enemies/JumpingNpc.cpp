/*
 * Declares which parameters a jumping enemy's placement may carry and copies them into its fields.
 * The type list and OnInit go together: a parameter read in the one should be listed in the other.
 */
#include "Game/Enemies/JumpingNpc.h"

#include "Game/Characters/Npc.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/JumpHeightParameter.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* JumpingNpc::get_doodadParameterTypes()
{
    // Starts from the base class's list, so the parameters common to its enemies stay accepted.
    ScriptArrayOf<System::Type*>* types =
        DoodadParameters::CombineTypes(Npc::get_doodadParameterTypes(), ScriptSystemTypeOf<JumpHeightParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<DelayParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<IntervalParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<HorizontalDistanceParameter>());
}

void JumpingNpc::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    // The base class sets itself up first; the parameter lookups and the position read below
    // follow it.
    Npc::OnInit(doodadParams);
    if (JumpHeightParameter* height = GetParameter<JumpHeightParameter>())
        jumpHeight = height->get_jumpHeight();
    DelayParameter* delay = GetParameter<DelayParameter>();
    jumpDelay = delay != nullptr ? delay->get_delayTime() : 1.0f;
    IntervalParameter* interval = GetParameter<IntervalParameter>();
    jumpInterval = interval != nullptr ? interval->get_interval() : 1.0f;
    HorizontalDistanceParameter* distance = GetParameter<HorizontalDistanceParameter>();
    horizontalJumpDistance = distance != nullptr ? distance->get_distance() : 0.0f;
    // Taken once per placing, before the first leap can change the height.
    originalY = get_transform()->get_position().y;
}
}

SCRIPT_MEMBERS(Corvane::Speck::JumpingNpc)
{
    SCRIPT_FIELD(jumpHeight).Private();
    SCRIPT_FIELD(jumpDelay).Private();
    SCRIPT_FIELD(jumpInterval).Private();
    SCRIPT_FIELD(horizontalJumpDistance).Private();
    SCRIPT_FIELD(originalY).Private();
}
