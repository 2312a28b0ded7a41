// EventTrigger: a hero trigger volume that raises the ids of its EventIdParameter, in order, each
// time the hero walks in.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"

namespace Corvane::Speck
{
class EventTrigger : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(EventTrigger, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "EventTrigger")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnTobbinTriggerEnter() override;
};
}
