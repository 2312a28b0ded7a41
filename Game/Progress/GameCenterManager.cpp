/*
 * Registers GameCenterManager without members; its static event lists stay native.
 */
#include "Game/Progress/GameCenterManager.h"

SCRIPT_MEMBERS(GameCenterManager) {}
