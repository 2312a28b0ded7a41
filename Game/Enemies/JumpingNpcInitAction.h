// The start of a jumping enemy: its jump height, delay, interval and horizontal distance, from the
// placement when it gives them.
#pragma once

#include "Game/Enemies/HoppingEnemyActions.h"

namespace Corvane::Speck
{
class JumpingNpcInitAction : public SlimeBlobbleAction
{
    SCRIPT_CLASS(JumpingNpcInitAction, SlimeBlobbleAction, kGameAssemblyName, "Corvane.Speck", "JumpingNpcInitAction")
public:
    void OnEnter() override;

    float jumpHeight = 6.0f;
    float jumpDelay = 1.0f;
    float jumpInterval = 1.0f;
    float jumpHorizontalDistance = 0.0f;
};
}
