// DevolutionDoodad: a pickup-like zone that drops the hero one form when he walks in above his first
// form, at most once every half second of engine time; a zone that devolved him goes a quarter second
// later.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"

namespace Corvane::Speck
{
class DevolutionDoodad : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(DevolutionDoodad, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "DevolutionDoodad")
public:
    static constexpr float kMinimumTimeBetweenDevolutions = 0.5f;
    static constexpr float kDestroyDelay = 0.25f;

    void OnTobbinTriggerEnter() override;

    float m_lastTobbinTouchedTime = 0.0f;
};
}
