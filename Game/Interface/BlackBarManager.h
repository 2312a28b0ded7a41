// Shows the cut-scene bars through its animator's "barsVisible".
#pragma once

#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class BlackBarManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BlackBarManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BlackBarManager")
public:
    // The animator has to sit on this same game object, as GetComponent does not look in the
    // children. Until this runs the accessors have no animator to work on.
    void Awake() { m_barsAnimator = GetComponent<RevazErevav::Animator>(); }
    bool get_barsVisible();
    void set_barsVisible(bool value);

    // Must equal the name of the bool parameter in the animator's controller.
    static constexpr const char* kBarsVisible = "barsVisible";

    RevazErevav::Animator* m_barsAnimator = nullptr;
};
}
