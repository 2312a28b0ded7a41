// The level scripts' presentation actions in machines from their readable data: the screens they
// open and close through GuiEvent (the yes/no question is its panel's model and branches on the
// answer), the pause they raise, the dialogue's warnings when nothing can be played, and a
// conversation in the real dialogue box that holds the hero until its last line is read.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Scripting/InterfaceActions.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Interface/DialogueFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace interface_scripting_tests
{
using namespace Corvane::Speck;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;

// What the two listeners heard, in the order of the events. Screen and pause events share the
// list, so a test can also check how they follow each other.
std::vector<std::string> g_Heard;
// The yes/no model from the latest GuiEvent that carried one. A test answers the question through
// it, in place of the real panel.
IYesNoModel* g_Question = nullptr;

// Writes an event as its name, its command and " scrim" if it asks for one, for example "YesNoMenu
// CLOSE scrim".
void NoteGui(ScriptObject*, ScriptObject* record)
{
    auto* gui = static_cast<GuiEvent*>(record);
    // Indexed by the command's number, so the texts must stay in the order of the enum and there
    // must be one for each command that is sent.
    const char* commands[] = {"OPEN", "CLOSE", "GOBACK"};
    g_Heard.push_back(Framework::Utf8(gui->get_name()) + " " + commands[static_cast<int>(gui->get_command())] +
                      (gui->get_showScrim() ? " scrim" : ""));
    // The model may be of another kind or absent. g_Question is then left alone, so a close event
    // without a question does not wipe out the one a test still holds.
    if (auto* question = dynamic_cast<IYesNoModel*>(gui->get_model()))
        g_Question = question;
}

// Writes "pause" or "resume", with " hero" added when the event also asks to pause the hero.
void NotePause(ScriptObject*, ScriptObject* record)
{
    auto* pause = static_cast<PauseEvent*>(record);
    g_Heard.push_back(std::string(pause->get_paused() ? "pause" : "resume") + (pause->get_pauseTobbin() ? " hero" : ""));
}

// Fixture that listens on the event bus in place of the interface. The listeners are added after
// the base is set up and removed before it is torn down, so events sent during either step are not
// recorded.
class InterfaceScriptingTest : public dialogue_frames::DialogueFramesTest
{
protected:
    void SetUp() override
    {
        DialogueFramesTest::SetUp();
        g_Heard.clear();
        g_Question = nullptr;
        EventBus::get_instance()->AddListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
    }
    void TearDown() override
    {
        // Removal is given a newly made handler, not the one that was added. It must name the same
        // function and the same null target to match.
        EventBus::get_instance()->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
        EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        DialogueFramesTest::TearDown();
        g_Heard.clear();
        g_Question = nullptr;
    }

    // The action in "Ask", which leaves on "yes", "no" or "FINISHED" to a state of that name.
    StateWorks::StateKit::StateKitFSM* Script(const std::string& action)
    {
        // Each end state bears the name of the event that leads to it, so ActiveState tells which
        // event the action sent, and "Ask" means that it has sent none.
        const std::string source = R"({"name": "Script", "states": [{"name": "Ask", "actions": [)" + action +
                                   R"(], "transitions": [{"event": "yes", "to": "yes"}, {"event": "no", "to": "no"},
            {"event": "FINISHED", "to": "FINISHED"}]}, {"name": "yes", "actions": []}, {"name": "no", "actions": []},
            {"name": "FINISHED", "actions": []}]})";
        auto* machine = AddMachine(Object("Script"), source.c_str());
        // The machine has already run its first frame when it is returned, so an action that
        // refuses or finishes at once is out of "Ask" by then.
        RunFrame();
        return machine;
    }

    // A one-line dialogue warns that the manager cannot play it and finishes in its first frame.
    void ExpectDialogueRefused()
    {
        // The capture begins before the script runs, since the warning comes in the frame that
        // Script itself runs.
        ConsoleCapture console;
        EXPECT_EQ(ActiveState(Script(R"({"type": "Corvane.Speck.DialogueAction", "m_portraitId": "villager",
            "m_linesOfDialogue": ["Welcome!"]})")),
                  "FINISHED");
        EXPECT_NE(console.Text().find(" Not playing conversation because there was a problem with the DialogueManager."),
                  std::string::npos)
            << console.Text();
    }
};

// The panel is opened without a scrim and the model in the event is the question itself. The state
// is left in the frame after SetResponse, along the "yes" transition, and the panel is closed by a
// second event.
TEST_F(InterfaceScriptingTest, TheQuestionIsItsPanelsModelAndTheAnswerLeavesItsState)
{
    auto* machine = Script(R"({"type": "Corvane.Speck.YesNoAction", "m_messageText": "Open the gate?"})");
    EXPECT_EQ(g_Heard, std::vector<std::string>{"YesNoMenu OPEN"});
    ASSERT_NE(g_Question, nullptr);
    EXPECT_EQ(Framework::Utf8(g_Question->get_headerText()), "") << "no header: an empty one";
    EXPECT_EQ(Framework::Utf8(g_Question->get_messageText()), "Open the gate?");
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Ask") << "it waits for the answer";
    g_Question->SetResponse(true);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "yes");
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"YesNoMenu OPEN", "YesNoMenu CLOSE scrim"}));
}

// Each Script call runs one frame, so the events are heard in the order of the calls. "pause" and
// "resume" without " hero" show that neither event asks for the hero to be paused as well.
TEST_F(InterfaceScriptingTest, ScreensOpenWithTheScrimAndPausesNeverHoldTheHeroApart)
{
    EXPECT_EQ(ActiveState(Script(R"({"type": "Corvane.Speck.GuiAction", "m_guiName": "ItemShopMenu"})")),
              "FINISHED");
    Script(R"({"type": "Corvane.Speck.PauseAction", "m_unpause": false})");
    Script(R"({"type": "Corvane.Speck.PauseAction", "m_unpause": true})");
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"ItemShopMenu OPEN scrim", "pause", "resume"}));
    // Has no event to listen for; what is checked is that the script goes on when there is no
    // music service.
    EXPECT_EQ(ActiveState(Script(R"({"type": "Corvane.Speck.MusicControlAction", "m_audioEnabled": true})")),
              "FINISHED")
        << "without a music service nothing happens";
}

// The scene has neither a GameplayManager nor a DialogueManager here, the barest case in which a
// dialogue is refused.
TEST_F(InterfaceScriptingTest, ADialogueThatCannotPlayWarnsAndFinishesAtOnce)
{
    ExpectDialogueRefused();
}

// The action asks the dialogue manager its level names, never another in the scene: an idle one the
// level does not name plays nothing, and a busy one the level names refuses though another is idle.
TEST_F(InterfaceScriptingTest, TheDialogueIsTheOneTheLevelsGameplayManagerNames)
{
    Hero();
    DialogueManager* other = Manager(BoxPrefab(), R"({"conversations": []})");
    // This level has no dialogueManager set yet. The other manager is idle and could play, so a
    // search of the whole scene would find it and wrongly report ready.
    GameplayManager* level = MakeManager();
    EXPECT_FALSE(DialogueAction::get_dialogueManagerIsReady()) << "the level names no dialogue manager";
    ExpectDialogueRefused();
    EXPECT_FALSE(other->get_isConversationPlaying());

    DialogueManager* named = Manager(BoxPrefab(), R"({"conversations": []})");
    // Set while both managers are idle, so the choice between them can rest on nothing but this
    // field.
    level->dialogueManager = named;
    EXPECT_TRUE(DialogueAction::get_dialogueManagerIsReady());
    Script(R"({"type": "Corvane.Speck.DialogueAction", "m_portraitId": "Mole", "m_linesOfDialogue": ["Hello"]})");
    EXPECT_TRUE(named->get_isConversationPlaying());
    EXPECT_FALSE(other->get_isConversationPlaying()) << "the scene's other manager is left alone";
    // The same check as before now fails for the opposite reason: a manager is named, but it is
    // playing. The idle one must not make up for it.
    EXPECT_FALSE(DialogueAction::get_dialogueManagerIsReady()) << "the named one is busy, the other idle";
}

// The manager is kept busy with a text of its own before the script asks. The refusal must leave
// no trace: no second lock on the hero's input, and the first text still in the box.
TEST_F(InterfaceScriptingTest, ABusyDialogueManagerRefusesTheScriptsConversationAndLeavesTheHeroAlone)
{
    TobbinMovementController* hero = Hero();
    DialogueManager* manager = Manager(BoxPrefab(), R"({"conversations": []})");
    MakeManager()->dialogueManager = manager;
    manager->ShowText(Framework::Text("Busy"), Framework::Text("Mole"), nullptr);
    ASSERT_TRUE(manager->get_isConversationPlaying());

    ExpectDialogueRefused();
    EXPECT_EQ(hero->m_deactivateInputIds->Count(), 1) << "only the manager's own lock";
    // A few frames for the box to show its text, which is still "Busy" and not the script's
    // "Welcome!".
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(Shown(manager), "Busy");
}

// With no hero, or one without a movement controller, there is no input to hold: the conversation
// plays and its end leaves the state, as the dialogue manager's own hold does.
TEST_F(InterfaceScriptingTest, AConversationWithoutTheHerosControllerStillPlaysAndEnds)
{
    // The first pass has no hero at all, the second a Tobbin without a movement controller. Both
    // links have to be checked before the hero's input is held or given back.
    for (bool withHero : {false, true})
    {
        Tobbin::m_instance = nullptr;
        if (withHero)
        {
            RevazErevav::GameObject* object = Object("Tobbin");
            object->SetActive(false);
            Tobbin::m_instance = object->AddComponent<Tobbin>();
        }
        ConsoleCapture console;
        DialogueManager* manager = Manager(BoxPrefab(), R"({"conversations": []})");
        GameplayManager* level = MakeManager();
        level->dialogueManager = manager;
        auto* machine = Script(R"({"type": "Corvane.Speck.DialogueAction", "m_portraitId": "Mole",
            "m_linesOfDialogue": ["Alone"]})");
        ASSERT_TRUE(manager->get_isConversationPlaying()) << withHero;
        UntilTheBoxStands(manager);
        // The line gets eight frames to be written out before the press, as in the test with three
        // lines below.
        for (int i = 0; i < 8; ++i)
            Frame();
        // The conversation has one line, so a single press ends it, and the script leaves "Ask"
        // with it.
        PressOk();
        EXPECT_FALSE(manager->get_isConversationPlaying()) << withHero;
        EXPECT_EQ(ActiveState(machine), "FINISHED") << withHero;
        // A failed access to the missing hero would show up as an exception in the log even if the
        // script went on, so the log is searched as well.
        EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();
        // The level, the manager and the script are removed so that the second pass runs with its
        // own and does not meet the finished ones.
        RevazErevav::Object::DestroyImmediate(level->get_gameObject());
        RevazErevav::Object::DestroyImmediate(manager->get_gameObject());
        RevazErevav::Object::DestroyImmediate(machine->get_gameObject());
    }
}

// Four ways to be incomplete: lines missing, lines empty, portrait missing, portrait empty.
// Everything else is in order, with a hero, a level and an idle manager, so the refusal can only
// come from the action's own fields.
TEST_F(InterfaceScriptingTest, ADialogueWithoutLinesOrPortraitWarnsAndStartsNothing)
{
    TobbinMovementController* hero = Hero();
    DialogueManager* manager = Manager(BoxPrefab(), R"({"conversations": []})");
    MakeManager()->dialogueManager = manager;
    for (const char* fields : {R"("m_portraitId": "Mole")", R"("m_portraitId": "Mole", "m_linesOfDialogue": [])",
                               R"("m_linesOfDialogue": ["Hi"])", R"("m_portraitId": "", "m_linesOfDialogue": ["Hi"])"})
    {
        ConsoleCapture console;
        auto* machine = Script(std::string(R"({"type": "Corvane.Speck.DialogueAction", )") + fields + "}");
        EXPECT_EQ(ActiveState(machine), "FINISHED") << fields;
        EXPECT_NE(console.Text().find(" DialogueAction not set up properly."), std::string::npos) << fields;
        EXPECT_FALSE(manager->get_isConversationPlaying()) << fields;
        // The fields are checked before the input is held: a lock taken first and then forgotten
        // would leave the hero unable to move.
        EXPECT_EQ(hero->m_deactivateInputIds->Count(), 0) << fields;
    }
}

// A manager whose dialogue box was never made starts nothing: the action warns and finishes as for
// a busy one, instead of holding the hero for a conversation that never ends.
TEST_F(InterfaceScriptingTest, ADialogueManagerWithoutItsBoxRefusesAndLeavesTheHeroFree)
{
    TobbinMovementController* hero = Hero();
    // No box prefab is given, so the manager is named by the level and idle, but has nothing to
    // show a line in.
    MakeManager()->dialogueManager = Manager(nullptr, R"({"conversations": []})");
    ExpectDialogueRefused();
    EXPECT_EQ(hero->m_deactivateInputIds->Count(), 0);
}

// One OK press is needed for each line, and the input stays held across all three. The script must
// not go on when a line ends, only when the conversation does.
TEST_F(InterfaceScriptingTest, ThreeLinesHoldTheHerosInputUntilTheThirdIsRead)
{
    TobbinMovementController* hero = Hero();
    DialogueManager* manager = Manager(BoxPrefab(), R"({"conversations": []})");
    MakeManager()->dialogueManager = manager;
    auto* machine = Script(R"({"type": "Corvane.Speck.DialogueAction", "m_portraitId": "Mole",
        "m_linesOfDialogue": ["One", "Two", "Three"]})");
    ASSERT_TRUE(manager->get_isConversationPlaying());
    std::vector<std::string> locks;
    for (int32_t i = 0; i < hero->m_deactivateInputIds->Count(); ++i)
        locks.push_back(Framework::Utf8((*hero->m_deactivateInputIds)[i]));
    std::sort(locks.begin(), locks.end());
    // Two separate locks, one from the dialogue manager and one from the action. They are sorted
    // because the order in which they were added does not matter; "_" comes before "d".
    EXPECT_EQ(locks, (std::vector<std::string>{"__dialogueInputKey", "dialogueManagerStopInput"}));

    UntilTheBoxStands(manager);
    // For each line the checks come before the press, while the line is still in the box. After
    // the third press the loop ends and no line is left.
    for (const char* line : {"One", "Two", "Three"})
    {
        for (int i = 0; i < 8; ++i)
            Frame();
        EXPECT_EQ(Shown(manager), line) << "the lines in their stored order";
        EXPECT_FALSE(hero->get_allowInput()) << line;
        EXPECT_EQ(ActiveState(machine), "Ask") << line;
        PressOk();
    }
    EXPECT_FALSE(manager->get_isConversationPlaying());
    EXPECT_TRUE(hero->get_allowInput());
    // Both locks must be gone: input comes back when the list is empty, so one left behind would
    // keep the hero held.
    EXPECT_EQ(hero->m_deactivateInputIds->Count(), 0);
    EXPECT_EQ(ActiveState(machine), "FINISHED");
}
}
