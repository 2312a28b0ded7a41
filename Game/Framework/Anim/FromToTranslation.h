// A timed transition that moves a transform between two points, in world or local space.
#pragma once

#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Anim
{
// Holds just the end points, subject and space; start time, delay, duration, easing and completion
// come from the bases, which call set_displayPctComplete on each step.
class FromToTranslation : public TimedTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FromToTranslation, TimedTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "FromToTranslation")
public:
    FromToTranslation(RevazErevav::Vector3 fromPos, RevazErevav::Vector3 toPos, RevazErevav::Transform* subject,
                      RevazErevav::Space space = RevazErevav::Space::World)
        : m_space(space), m_fromPos(fromPos), m_toPos(toPos), m_subject(subject)
    {
    }
    FromToTranslation() = default;

    void set_displayPctComplete(float value) override;

    // Decides whether both points are read as local or world positions; FromToTranslationComp
    // passes its own value, which defaults to Self instead.
    RevazErevav::Space m_space = RevazErevav::Space::World;
    RevazErevav::Vector3 m_fromPos{};
    RevazErevav::Vector3 m_toPos{};
    // Must be set before the first step, which calls through it unchecked.
    RevazErevav::Transform* m_subject = nullptr;
};
}
