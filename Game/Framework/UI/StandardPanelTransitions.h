// The standard panel transitions "in", "in-back", "out" and "out-back", made once, for the panel
// transition names and the plain panel.
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/PanelTransition.h"

namespace Corvane::UI
{
// The four standard names, made (and registered) when the type is first used.
struct StandardTransitions
{
    PanelTransition in, inBack, out, outBack;
};

inline bool g_MakingStandard = false;

inline const StandardTransitions& Standard()
{
    static const StandardTransitions standard = [] {
        g_MakingStandard = true;
        StandardTransitions made{PanelTransition(Framework::Text("in")), PanelTransition(Framework::Text("in-back")),
                                 PanelTransition(Framework::Text("out")),
                                 PanelTransition(Framework::Text("out-back"))};
        g_MakingStandard = false;
        return made;
    }();
    return standard;
}
}
