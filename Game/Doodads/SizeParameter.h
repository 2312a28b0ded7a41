// The parameter that gives a lava pool its size in whole units.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
class SizeParameter : public DoodadParameters
{
    SCRIPT_CLASS(SizeParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "SizeParameter")
public:
    int32_t get_width() const { return m_width; }
    int32_t get_height() const { return m_height; }

    int32_t m_width = 4;
    int32_t m_height = 4;
};
}
