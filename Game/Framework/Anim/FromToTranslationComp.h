// The component of a transform moved between two points.
#pragma once

#include "Game/Framework/Anim/CvTimedTransition.h"
#include "Game/Framework/Anim/FromToTranslation.h"
#include "Game/Framework/Anim/TimedTransition.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Anim
{
// Holds the settings of the move and makes the transition that carries it out, with the
// component's own transform as the subject.
class FromToTranslationComp : public CvTimedTransition
{
    SCRIPT_CLASS(FromToTranslationComp, CvTimedTransition, kGameAssemblyName, "Corvane.Anim", "FromToTranslationComp")
public:
    RevazErevav::Vector3 m_fromPos{};
    RevazErevav::Vector3 m_toPos{};
    RevazErevav::Space m_space = RevazErevav::Space::Self;
    // Null until get_timedTransitionDelegate first runs; kept so that later calls get the same
    // running state and callbacks.
    FromToTranslation* m_transition = nullptr;

protected:
    TimedTransition* get_timedTransitionDelegate() override;
};
}
