// The cut scenes' ghost on the level's frame: a fade-in time that is no number, or endless, shows it
// at the next frame, its caller told once, instead of leaving it fading for good; a fade of no
// length over a frame of no time keeps its alpha a number.
#include <limits>
#include <string>

#include "Game/Doodads/Ghost.h"
#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/Time.h"
#include "Tests/Game/Doodads/GhostFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ghost_tests
{
using namespace Corvane::Speck;

using ghost_fixture::GhostTest;

TEST_F(GhostTest, AFadeInTimeThatIsNoNumberOrEndlessShowsTheGhostAtTheNextFrame)
{
    for (float seconds : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        shown = 0;
        Ghost* ghost = MakeGhost(seconds);
        ASSERT_NE(ghost->get_ghostAnimation(), nullptr);
        ConsoleCapture console;
        ghost->ShowGhost(CvCallback::Make(&NoteShown));
        RunFrames(3);
        EXPECT_EQ(ghost->get_ghostAnimation()->get_alpha(), 1.0f) << seconds;
        EXPECT_EQ(shown, 1) << seconds;
        EXPECT_NE(console.Text().find("Ghost Ghost has a time to appear that is no number; it appears at once."),
                  std::string::npos)
            << console.Text();
    }
}

TEST_F(GhostTest, AFadeInOfNoLengthKeepsItsAlphaANumberOverAFrameOfNoTime)
{
    Ghost* ghost = MakeGhost(0.0f);
    ASSERT_NE(ghost->get_ghostAnimation(), nullptr);
    ghost->ShowGhost(CvCallback::Make(&NoteShown));
    // A stopped engine clock gives frames of no time.
    RevazErevav::Time::set_timeScale(0.0f);
    RunFrame();
    RevazErevav::Time::set_timeScale(1.0f);
    EXPECT_EQ(ghost->get_ghostAnimation()->get_alpha(), 1.0f);
    EXPECT_EQ(shown, 0) << "shown once time has passed";
    RunFrame();
    EXPECT_EQ(shown, 1);
}
}
