/*
 * Registers the ISphere interface with the script runtime, listing no members.
 */
#include "Game/Characters/controllers/ISphere.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
}

SCRIPT_MEMBERS(Corvane::Speck::ISphere)
{
}
