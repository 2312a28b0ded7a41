// Marks the sanctuary screen of the tally; it has no behaviour.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class SanctuaryDiscoveredPresenter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SanctuaryDiscoveredPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SanctuaryDiscoveredPresenter")
};
}
