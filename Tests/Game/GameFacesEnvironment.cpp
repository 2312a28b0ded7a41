// The game's test program wires the faces as the program does: installed before the first test and
// taken back after the last. A test that answers a face itself installs its own finder through
// the face's setter and puts back the one it replaced.
#include <gtest/gtest.h>

#include "Game/FrontEnd/GameFaces.h"

namespace
{
class GameFacesEnvironment : public testing::Environment
{
public:
    void SetUp() override { Corvane::Speck::InstallGameFaces(); }
    void TearDown() override { Corvane::Speck::UninstallGameFaces(); }
};

testing::Environment* const kGameFaces = testing::AddGlobalTestEnvironment(new GameFacesEnvironment);
}
