// Helpers the sources of BitForce and FireOrbs share.
#pragma once

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
inline Tobbin* PoweredHero()
{
    return Framework::Required(Tobbin::get_instance());
}
}
