// The view of the title's credits roll.
#pragma once

#include "Game/Framework/MBView.h"

namespace Corvane::Speck
{
class CreditsView : public MBView
{
    SCRIPT_CLASS(CreditsView, MBView, kGameAssemblyName, "Corvane.Speck", "CreditsView")
};
}
