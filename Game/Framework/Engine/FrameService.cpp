#include "Game/Framework/Engine/FrameService.h"

SCRIPT_MEMBERS(Corvane::Engine::FrameService)
{
}
