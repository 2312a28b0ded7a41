/*
 * Registers GameplaySceneModel with the script runtime, listing none of its fields.
 */
#include "Game/World/GameplaySceneModel.h"

SCRIPT_MEMBERS(Corvane::Speck::GameplaySceneModel)
{
}
