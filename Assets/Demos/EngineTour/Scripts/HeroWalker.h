// HeroWalker: the demo hero's script. Each frame it walks its character controller along +x at one
// unit a second (gravity included) and logs "Hero landed" on its first grounded frame and
// "Hero airborne" whenever it leaves the ground after that.
#pragma once

#include "ScriptEngine/PhysicsTypes.h"

class HeroWalker : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HeroWalker, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "HeroWalker")
public:
    void Update();

private:
    RevazErevav::CharacterController* m_Controller;
    bool m_Landed;
    bool m_Grounded;
};
