// A level frame with ghosts to make: art that keeps the alpha it is given, and a counter of the
// callbacks a shown ghost calls.
#pragma once

#include "Game/Doodads/Ghost.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace ghost_fixture
{
// Art that keeps the alpha it is given.
class KeptAlphaArt : public Corvane::Speck::CvAnim
{
    SCRIPT_CLASS(KeptAlphaArt, Corvane::Speck::CvAnim, kGameAssemblyName, "GhostFixture", "KeptAlphaArt")
public:
    float get_alpha() override { return alpha; }
    void set_alpha(float value) override { alpha = value; }
    void Play() override {}

    float alpha = -1.0f;

protected:
    Corvane::Speck::Anim* get_anim() override { return nullptr; }
};

class GhostTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        shown = 0;
    }

    // A ghost named "Ghost" whose art fades in over `seconds`.
    Corvane::Speck::Ghost* MakeGhost(float seconds);

    static float Alpha(Corvane::Speck::Ghost* ghost) { return ghost->get_ghostAnimation()->get_alpha(); }
    // A callback that counts into `shown`.
    static void NoteShown(const CvCallback&) { ++shown; }

    static inline int shown = 0;
};
}
