// The game's sprite abstraction (not the engine's sprite asset).
#pragma once

#include "Game/Framework/UI/ControlFaces.h"

namespace Corvane::Speck
{
struct Sprite : virtual Corvane::UI::UIRect, virtual Corvane::UI::UIHidable, virtual Corvane::UI::UITintable
{
    SCRIPT_VIRTUAL_INTERFACE(Sprite, kGameAssemblyName, "Corvane.Speck", "Sprite")
public:
    virtual float get_alpha() = 0;
    virtual void set_alpha(float value) = 0;
};
}
