// BodyWalker: the body demo's driver. Every fixed step it gives the box controller on its object the
// velocity (4, -5) and logs "<name> blocked at (x, y)" (three decimals) the first time a step leaves
// the controller's x where the step before left it.
#pragma once

#include "Game/Characters/controllers/BaseController.h"

class BodyWalker : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BodyWalker, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "BodyWalker")
public:
    void FixedUpdate();

private:
    Corvane::Speck::BaseController* m_Controller;
    RevazErevav::Vector2 m_LastPosition;
    bool m_HasLast;
    bool m_Logged;
};
