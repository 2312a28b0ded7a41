/*
 * Defines the script member list that goes with ClipArt's SCRIPT_CLASS, left empty.
 */
#include "Tests/Game/Enemies/ClipArt.h"

SCRIPT_MEMBERS(enemy_clip_art::ClipArt)
{
}
