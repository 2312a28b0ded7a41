// The component of a renderer's texture offset slid between two offsets.
#pragma once

#include "Game/Framework/Anim/CvTimedTransition.h"
#include "Game/Framework/Anim/TimedTransition.h"
#include "Game/Framework/Anim/UVWipeTransition.h"
#include "ScriptEngine/Rendering.h"

class CvUVWipeTransition : public CvTimedTransition
{
    SCRIPT_CLASS(CvUVWipeTransition, CvTimedTransition, kGameAssemblyName, "", "CvUVWipeTransition")
public:
    RevazErevav::Renderer* m_wipeRenderer = nullptr;
    // By default the offset goes from (1, 0) to (0, 0), one whole texture width along U, ending at
    // the unshifted texture.
    RevazErevav::Vector2 m_fromOffset{1.0f, 0.0f};
    RevazErevav::Vector2 m_toOffset{0.0f, 0.0f};
    // Null until first need; once set, edits to the renderer or offsets above no longer rebuild
    // it.
    Corvane::Anim::UVWipeTransition* m_transition = nullptr;

protected:
    Corvane::Anim::TimedTransition* get_timedTransitionDelegate() override;
};
