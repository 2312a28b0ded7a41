// The conversation doodad: in the game it has nothing to say (and says so); given ids it plays
// them in turn through the dialogue manager's call, from the first again after the last or from an
// index outside the list.
#include <string>
#include <vector>

#include "Game/Doodads/DialogueRequests.h"
#include "Game/Doodads/TalkActivateDoodad.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace talk_doodads_tests
{
using namespace Corvane::Speck;

std::vector<std::string> g_Played;

bool NotePlayed(ScriptString* id)
{
    g_Played.push_back(Framework::Utf8(id));
    return true;
}

const DialogueRequests* RequestsForTest()
{
    static constexpr DialogueRequests kRequests{nullptr, &NotePlayed};
    return &kRequests;
}

class TalkDoodadsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_Played.clear();
        m_SavedFinder = DialogueRequests::set_finder(&RequestsForTest);
    }
    void TearDown() override
    {
        DialogueRequests::set_finder(m_SavedFinder);
        LevelFramesTest::TearDown();
        g_Played.clear();
    }

    DialogueRequests::Finder m_SavedFinder = nullptr;
};

TEST_F(TalkDoodadsTest, WithoutIdsEachUseSaysThereIsNothingAndWithIdsTheyPlayInTurn)
{
    auto* doodad = Object("Talker")->AddComponent<TalkActivateDoodad>();
    ConsoleCapture console;
    doodad->OnInteract();
    doodad->OnInteract();
    EXPECT_NE(console.Text().find("} ERROR: TalkActivateDoodad no longer works. No conversation ids ever get loaded."),
              std::string::npos);
    size_t said = 0;
    for (size_t at = console.Text().find("Talker has no conversation Ids to speak."); at != std::string::npos;
         at = console.Text().find("Talker has no conversation Ids to speak.", at + 1))
        ++said;
    EXPECT_EQ(said, 2u);
    EXPECT_TRUE(g_Played.empty());

    doodad->get_conversationIds()->Add(Framework::Text("first"));
    doodad->get_conversationIds()->Add(Framework::Text("second"));
    for (int use = 0; use < 3; ++use)
        doodad->OnInteract();
    EXPECT_EQ(g_Played, (std::vector<std::string>{"first", "second", "first"}));

    // An index set outside the list starts again from the first.
    for (int32_t outside : {-1, 2, 1 << 30})
    {
        g_Played.clear();
        doodad->set_conversationIndex(outside);
        doodad->OnInteract();
        doodad->OnInteract();
        EXPECT_EQ(g_Played, (std::vector<std::string>{"first", "second"})) << "from " << outside;
    }
}
}
