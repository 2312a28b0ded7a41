// The places table: each place loads its build index, and the table is made once.
#include <gtest/gtest.h>

#include "Game/Framework/FrameworkText.h"
#include "Game/Places/SpeckPlaces.h"

namespace level_basics_tests
{
using namespace Corvane::Speck;

TEST(LevelPlaces, ThePlacesLoadTheirBuildIndices)
{
    EXPECT_EQ(SpeckPlaces::get_GAMEPLAY()->sceneIx, 3);
    EXPECT_EQ(Framework::Utf8(SpeckPlaces::get_ENDING_CINEMA()->get_placeName()), "cinema_end");
    EXPECT_EQ(SpeckPlaces::get_MAP(), SpeckPlaces::get_MAP()) << "made once";
}
}
