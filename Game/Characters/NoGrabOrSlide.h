// NoGrabOrSlide: the mark of a surface that is never a wall to slide on, jump from or grab, and that
// the box controller does not step onto.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class NoGrabOrSlide : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NoGrabOrSlide, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "NoGrabOrSlide")
};
}
