// Dialogue: the database read from its JSON file, the portrait selector and the typewriter, and the
// manager playing conversations in its box through the level's frames: the hero's input lock, Ok
// advancing, the end of a conversation (input, IdEvent, callback in that order) and requests that
// overlap a playing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/DialogueRequests.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Interface/DialogueBox.h"
#include "Game/Interface/DialogueDatabase.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Interface/DialogueTypes.h"
#include "Game/Interface/PortraitSelector.h"
#include "Game/Interface/TypewriterSpriteText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonData.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Input/HeldButtons.h"
#include "Tests/Game/Interface/DialogueFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace dialogue_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// Tests here build a manager, a database or a single part on the dialogue frames, send it requests
// and button presses, and read the outcome from the box's label, the console and g_Notes. The
// event listener and the callbacks append to g_Notes as they run, with the hero's input state at
// that moment, so one joined string checks order, number and lock together. The bus outlives a
// test, so the listener added in SetUp is removed in TearDown. The data below holds the awkward
// cases: an id given twice, one differing only in case, an extra key and a conversation without
// lines.
constexpr const char* kDialogue = R"({
  "conversations": [
    {"id": "intro", "characterLines": [{"who": "Mole", "stringId": "Hello"}, {"who": "mole", "stringId": "Bye"}]},
    {"id": "intro", "characterLines": [{"who": "Ghost", "stringId": "Second"}]},
    {"id": "Intro", "characterLines": [{"who": "Ghost", "stringId": "Upper"}], "unused": 1},
    {"id": "bare"}
  ]
})";

// It is global because the handlers that write to it are static functions without access to the
// fixture.
std::vector<std::string> g_Notes;

// Plays a conversation in the frame Ok goes down, as the talk button does.
class DialogueTestTalker : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(DialogueTestTalker, SE::ScriptBehaviour, kGameAssemblyName, "", "DialogueTestTalker")
public:
    void Update()
    {
        if (conversationId != nullptr && ButtonInput::GetButtonDown(ButtonCode::Ok))
        {
            manager->PlayConversation(conversationId, onFinished);
            // The id doubles as the request still to be made; clearing it keeps later presses of
            // Ok from starting the conversation again.
            conversationId = nullptr;
        }
    }

    DialogueManager* manager = nullptr;
    ScriptString* conversationId = nullptr;
    CvCallback* onFinished = nullptr;
};

std::string JoinNotes()
{
    std::string joined;
    for (const std::string& note : g_Notes)
        joined += (joined.empty() ? "" : ", ") + note;
    return joined;
}

// Counts occurrences that do not overlap. The part must not be empty, or the search would find the
// same place forever.
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Adds to the dialogue frames a listener for IdEvent, callbacks that leave notes, and shortcuts
// for making a database or a manager over the data above.
class DialogueTest : public dialogue_frames::DialogueFramesTest
{
protected:
    void SetUp() override
    {
        DialogueFramesTest::SetUp();
        g_Notes.clear();
        EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&NoteIdEvent, nullptr));
    }

    void TearDown() override
    {
        // The handler is built again rather than kept, so removal relies on handlers matching by
        // function and target. It goes before the base's TearDown, so that tearing the level down
        // adds no notes.
        EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&NoteIdEvent, nullptr));
        DialogueFramesTest::TearDown();
        g_Notes.clear();
    }

    DialogueDatabase* Database(const std::string& json)
    {
        auto* database = Object("Database")->AddComponent<DialogueDatabase>();
        // The text is set after the component has been added, so the database can read it only in
        // a later call.
        database->m_dialogueJSON = Text(json);
        return database;
    }

    // This overload hides the base's two-argument one, which therefore has to be called by its
    // qualified name.
    DialogueManager* Manager(DialogueBox* prefab) { return DialogueFramesTest::Manager(prefab, kDialogue); }

    // The first parameter is the handler's target, which was registered as null and is not needed.
    static void NoteIdEvent(ScriptObject*, ScriptObject* record)
    {
        g_Notes.push_back("IdEvent " + Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()) + Input());
    }
    static void NoteFinished(const CvCallback& callback)
    {
        // The captured string is the name given to Finished, which tells several callbacks apart
        // in one test.
        g_Notes.push_back("finished " + Framework::Utf8(static_cast<ScriptString*>(callback.captured)) + Input());
    }
    static CvCallback* Finished(const char* name)
    {
        return CvCallback::Make(&NoteFinished, nullptr, Framework::Text(name));
    }
    // Reads the lock at the moment of the note, not at the time of the check. Without a hero it
    // adds nothing, so the same callback gives "finished text (input on)" with one and "finished
    // text" without.
    static std::string Input()
    {
        Tobbin* hero = Tobbin::m_instance;
        if (hero == nullptr || hero->m_tobbinMovementController == nullptr)
            return "";
        return hero->m_tobbinMovementController->get_allowInput() ? " (input on)" : " (input off)";
    }

    // Compares the child's name exactly as written, unlike the selector, which ignores case. It
    // returns null when there is no such portrait, and callers use the result without a check.
    static SE::GameObject* Portrait(DialogueManager* manager, const char* name)
    {
        SE::Transform* portraits = manager->m_dialogueBox->m_portraitSelector->get_transform();
        for (int32_t i = 0; i < portraits->get_childCount(); ++i)
            if (Framework::Utf8(portraits->GetChild(i)->get_gameObject()->get_name()) == name)
                return portraits->GetChild(i)->get_gameObject();
        return nullptr;
    }
};

TEST_F(DialogueTest, TheDatabaseKeepsTheFirstOfAnIdByCaseAndAnswersMissingIdsWithAGhostLine)
{
    DialogueDatabase* database = Database(kDialogue);
    DialogueConversationData* intro = database->GetConversation(Framework::Text("intro"));
    // A fatal check, as the lines below index into the list.
    ASSERT_EQ(intro->LineCount(), 2);
    EXPECT_EQ(Framework::Utf8((*intro->characterLines)[0]->stringId), "Hello");
    EXPECT_EQ(database->GetConversation(Framework::Text("intro")), intro) << "the same object every time";
    EXPECT_EQ(Framework::Utf8((*database->GetConversation(Framework::Text("Intro"))->characterLines)[0]->stringId),
              "Upper");
    EXPECT_EQ(database->GetConversation(Framework::Text("bare"))->characterLines, nullptr) << "missing keys are null";
    EXPECT_EQ(database->m_dialogueJSON, nullptr) << "the file is dropped once read";

    ConsoleCapture console;
    // The replacement for a missing id is not kept: each lookup reports it and builds a new
    // object, hence two messages and two different pointers.
    DialogueConversationData* first = database->GetConversation(Framework::Text("nope"));
    DialogueConversationData* second = database->GetConversation(Framework::Text("nope"));
    EXPECT_EQ(Count(console.Text(), "DialogueDatabase] Cannot find conversation id nope"), 2);
    EXPECT_NE(first, second);
    ASSERT_EQ(first->LineCount(), 1);
    EXPECT_EQ(Framework::Utf8(first->id), "nope");
    EXPECT_EQ(Framework::Utf8((*first->characterLines)[0]->who), "Ghost");
    // The missing id stands in as the line's text, so the box shows which one was asked for.
    EXPECT_EQ(Framework::Utf8((*first->characterLines)[0]->stringId), "nope");
}

TEST_F(DialogueTest, AnUnreadableFileIsReportedAndEveryIdPlaysItsGhostLine)
{
    // The files break at different depths: text that is no JSON, a conversations member that is no
    // list, an id that is a number, and a line that is no object.
    for (const char* json : {"{not json", R"({"conversations": {"id": "intro"}})",
                             R"({"conversations": [{"id": 3}]})", R"({"conversations": [{"characterLines": [7]}]})"})
    {
        ConsoleCapture console;
        DialogueDatabase* database = Database(json);
        EXPECT_EQ(database->get_keyedConversations()->get_Count(), 0) << json;
        EXPECT_NE(console.Text().find("the dialogue file could not be read"), std::string::npos) << json;
        // The single line is the ghost's. Even the second file, which mentions "intro", yields no
        // conversation of that name.
        EXPECT_EQ(database->GetConversation(Framework::Text("intro"))->LineCount(), 1) << json;
    }
}

TEST_F(DialogueTest, AnAdHocConversationKeepsOnlyTheKeysThatHoldText)
{
    // Four slots hold "a", an empty string, null (slot 2 is never set) and "d". Two texts remain
    // and close up, so "d" moves from index 3 to index 1.
    auto* keys = ScriptNewArray<ScriptString*>(4);
    (*keys)[0] = Framework::Text("a");
    (*keys)[1] = Framework::Text("");
    (*keys)[3] = Framework::Text("d");
    auto* lines = ScriptNew<DialogueConversationData>(keys, Framework::Text("Mole"));
    ASSERT_EQ(lines->LineCount(), 2);
    EXPECT_EQ(Framework::Utf8((*lines->characterLines)[1]->stringId), "d");
    EXPECT_EQ(Framework::Utf8((*lines->characterLines)[1]->who), "Mole");
    EXPECT_EQ(lines->id, nullptr);
    // An empty array and a null one both count as zero lines, so neither caller needs a check of
    // its own.
    EXPECT_EQ(ScriptNew<DialogueConversationData>(ScriptNewArray<ScriptString*>(0), nullptr)->LineCount(), 0);
    EXPECT_EQ(ScriptNew<DialogueConversationData>(nullptr, nullptr)->LineCount(), 0);
}

TEST_F(DialogueTest, PortraitsAreChosenWithoutCaseWhileTheNameLooksUpTheIdAsGiven)
{
    SE::GameObject* root = Object("Portraits");
    SE::GameObject* mole = Child(root, "Mole");
    // This name equals the first child's once case is ignored. The first child keeps the entry and
    // the second is reported as a duplicate.
    Child(root, "mole");
    SE::GameObject* ghost = Child(root, "Ghost");
    auto* selector = root->AddComponent<PortraitSelector>();
    selector->m_nameLabel = Label(Object("Name"));

    ConsoleCapture console;
    // The capture began after the component was added, so finding the message shows that the
    // portraits are gathered on the first display and not before.
    selector->DisplayPortrait(Framework::Text("MOLE"));
    EXPECT_NE(console.Text().find("] PortraitSelector mole has duplicate portraits."), std::string::npos);
    EXPECT_TRUE(mole->get_activeSelf());
    EXPECT_FALSE(ghost->get_activeSelf()) << "every portrait starts hidden";
    EXPECT_EQ(Framework::Utf8(selector->m_nameLabel->get_text()), "MOLE");
    // Only the label changes here: the portrait is the same, but the name is looked up with the
    // id's own spelling.
    selector->DisplayPortrait(Framework::Text("mole"));
    EXPECT_TRUE(mole->get_activeSelf());
    EXPECT_EQ(Framework::Utf8(selector->m_nameLabel->get_text()), "mole");

    // An unknown id still replaces the old one. The previous portrait is hidden, and the id is
    // remembered in lower case.
    selector->DisplayPortrait(Framework::Text("Rat"));
    EXPECT_FALSE(mole->get_activeSelf());
    EXPECT_NE(console.Text().find("] Found no dialogue portrait for portraitId \"rat\"."), std::string::npos);
    EXPECT_EQ(Framework::Utf8(selector->get_currentlyDisplayedPortrait()), "rat");
}

TEST_F(DialogueTest, TheTypewriterBeepsForEveryLetterButTheLastAndCanFinishAtOnce)
{
    // A sound row without its clip reports each play, so the report counts the beeps.
    auto* sounds = Object("Sounds")->AddComponent<AudioSingleton>();
    sounds->m_audioList = ScriptNewArray<AudioSingletonData*>(1);
    (*sounds->m_audioList)[0] = ScriptNew<AudioSingletonData>();
    (*sounds->m_audioList)[0]->m_id = AudioSingletonEnum::TypewriterBeep;
    SE::GameObject* object = Object("Speech");
    // The object stays inactive until its label is set, so the typewriter does not wake without
    // one.
    object->SetActive(false);
    CvUITxt* label = Label(object);
    auto* typing = object->AddComponent<TypewriterSpriteText>();
    typing->spriteText = label;
    object->SetActive(true);

    ConsoleCapture console;
    typing->TypeText(Framework::Text("Hello"));
    std::vector<std::string> shown;
    // The first frame shows nothing, the next three add a letter each, and the fifth jumps from
    // "Hel" to "Hello". The text "Hell" is never seen at the end of a frame.
    for (int i = 0; i < 5; ++i)
    {
        RunFrame();
        shown.push_back(Framework::Utf8(label->get_text()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "H", "He", "Hel", "Hello"}))
        << "a letter a frame, the whole line in the frame its last letter is due";
    // "Hello" has five letters and the last is silent: 5 - 1 = 4.
    EXPECT_EQ(Count(console.Text(), "null reference - TypewriterBeep"), 4);

    // At a second per letter one frame is far too short to type the text, so the whole line can
    // come only from InstantText.
    typing->secondsPerLetter = 1.0f;
    typing->TypeText(Framework::Text("Slow"));
    RunFrame();
    typing->InstantText();
    EXPECT_TRUE(typing->get_isFinished());
    // A further frame makes sure the typing does not resume and overwrite the finished line.
    RunFrame();
    EXPECT_EQ(Framework::Utf8(label->get_text()), "Slow");
}

TEST_F(DialogueTest, AConversationLocksInputAdvancesOnOkAndEndsWithInputThenItsIdEventThenTheCallback)
{
    TobbinMovementController* hero = Hero();
    DialogueManager* manager = Manager(BoxPrefab());
    ASSERT_NE(manager->m_dialogueBox, nullptr);
    // The talker starts the conversation in the very frame Ok goes down, so the box could take the
    // same press for its own.
    auto* talker = Object("Talker")->AddComponent<DialogueTestTalker>();
    talker->manager = manager;
    talker->conversationId = Framework::Text("intro");
    talker->onFinished = Finished("intro");

    Frame(ButtonCode::Ok);
    ASSERT_TRUE(manager->get_isConversationPlaying());
    // The lock is an id in a list on the hero's controller, put there once for the whole
    // conversation.
    EXPECT_EQ(hero->m_deactivateInputIds->Count(), 1);
    EXPECT_EQ(Framework::Utf8((*hero->m_deactivateInputIds)[0]), "dialogueManagerStopInput");
    Frame();
    Frame();
    // Had the opening press counted, the whole "Hello" would stand here instead of its first
    // letter.
    EXPECT_EQ(Shown(manager), "H") << "the press that opened the box did not skip the first line";
    EXPECT_TRUE(Portrait(manager, "Mole")->get_activeSelf());

    Frame(ButtonCode::Ok);
    // The frame without Ok releases the button, so that the next Ok counts as a new press.
    Frame();
    EXPECT_EQ(Shown(manager), "Hello") << "Ok while typing shows the whole line";
    // Ok passes a line only once the box stands, so the press below would otherwise have no
    // effect.
    UntilTheBoxStands(manager);
    PressOk();
    Frame();
    EXPECT_EQ(Shown(manager), "B") << "the next Ok says the next line";
    EXPECT_TRUE(Portrait(manager, "Mole")->get_activeSelf()) << "\"mole\" is the same speaker";
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Shown(manager), "Bye");
    EXPECT_TRUE(g_Notes.empty());

    // A single frame rather than PressOk, so the checks see the state at the end of the frame in
    // which Ok went down.
    Frame(ButtonCode::Ok);
    EXPECT_FALSE(manager->get_isConversationPlaying());
    // Both notes say "input on", which shows that the lock was lifted before either of them ran.
    EXPECT_EQ(JoinNotes(), "IdEvent intro (input on), finished intro (input on)")
        << "all at the end of the frame the box moved out in";
    PressOk();
    EXPECT_EQ(g_Notes.size(), 2u) << "once";
}

TEST_F(DialogueTest, TheNextLinePromptShowsOnlyOnceALineHasFinishedTyping)
{
    Hero();
    DialogueManager* manager = Manager(BoxPrefab());
    ASSERT_NE(manager->m_dialogueBox, nullptr);
    RevazErevav::GameObject* prompt = manager->m_dialogueBox->m_nextLinePrompt;
    Frame();
    EXPECT_FALSE(prompt->get_activeSelf()) << "nobody speaks";

    // Each frame the prompt shows exactly when the whole line does.
    auto frame = [&](ButtonCode held, const std::string& line) {
        // Runs one frame, checks the prompt against the label, and returns whether the whole line
        // is shown, so callers can state which of the two they expect.
        Frame(held);
        EXPECT_EQ(prompt->get_activeSelf(), Shown(manager) == line) << "showing \"" << Shown(manager) << "\"";
        return Shown(manager) == line;
    };
    auto* keys = ScriptNewArray<ScriptString*>(3);
    (*keys)[0] = Framework::Text("Hello");
    (*keys)[1] = Framework::Text("Goodbye");
    (*keys)[2] = Framework::Text("Bye");
    manager->PlayConversation(keys, Framework::Text("Mole"), nullptr);
    // The slide takes about 30 frames and "Hello" only five to type, so the line is complete by
    // the time the box stands.
    UntilTheBoxStands(manager);
    EXPECT_TRUE(frame(ButtonCode::None, "Hello"));

    EXPECT_FALSE(frame(ButtonCode::Ok, "Goodbye")) << "the next line starts typing without the prompt";
    EXPECT_FALSE(frame(ButtonCode::None, "Goodbye"));
    EXPECT_TRUE(frame(ButtonCode::Ok, "Goodbye")) << "Ok while typing shows the line and the prompt at once";
    EXPECT_TRUE(frame(ButtonCode::None, "Goodbye"));

    EXPECT_FALSE(frame(ButtonCode::Ok, "Bye"));
    int typing = 0;
    // The limit of ten frames turns typing that never ends into a failed check below instead of an
    // endless loop.
    while (!frame(ButtonCode::None, "Bye") && typing < 10)
        ++typing;
    // At least one frame must have passed with the line incomplete, or the absence of the prompt
    // was never tested.
    EXPECT_GT(typing, 0);
    EXPECT_LT(typing, 10) << "the last letter comes with the prompt";
    EXPECT_TRUE(frame(ButtonCode::None, "Bye")) << "and the prompt waits for Ok";

    Frame(ButtonCode::Ok);
    EXPECT_FALSE(manager->get_isConversationPlaying());
    EXPECT_FALSE(prompt->get_activeSelf()) << "the box slides out without it";
}

// Ok while the box still slides in (a press meant for something else, or an eager player) may
// finish the typing, but the line stays, with no prompt, until the box stands and it can be read.
TEST_F(DialogueTest, OkWhileTheBoxSlidesInFinishesTheTypingButPassesNoLineUntilTheBoxStands)
{
    Hero();
    // Both ways of opening the box are run, as the rule belongs to the box and not to the kind of
    // request.
    for (const bool conversation : {true, false})
    {
        SCOPED_TRACE(conversation ? "a conversation" : "one text");
        DialogueManager* manager = Manager(BoxPrefab());
        ASSERT_NE(manager->m_dialogueBox, nullptr);
        RevazErevav::GameObject* prompt = manager->m_dialogueBox->m_nextLinePrompt;
        if (conversation)
            manager->PlayConversation(Framework::Text("intro"));
        else
            manager->ShowText(Framework::Text("Hello"), Framework::Text("Mole"), nullptr);
        Frame();
        PressOk();
        EXPECT_EQ(Shown(manager), "Hello") << "Ok finishes the typing at once";
        // One Frame and the two of PressOk have run since the request. The loop adds 12 * 2 = 24,
        // which makes 27, and the wait after it brings the count to about 30.
        int frames = 3;
        // Presses through the first 27 of the slide's 30 frames.
        for (int press = 0; press < 12; ++press, frames += 2)
        {
            PressOk();
            ASSERT_FALSE(manager->m_dialogueBox->get_standsInPlace()) << "frame " << frames;
            EXPECT_EQ(Shown(manager), "Hello") << "frame " << frames;
            EXPECT_FALSE(prompt->get_activeSelf()) << "frame " << frames;
        }
        EXPECT_TRUE(manager->get_isConversationPlaying());
        frames += UntilTheBoxStands(manager);
        EXPECT_NEAR(frames, 30, 1) << "the slide takes its second";
        EXPECT_TRUE(prompt->get_activeSelf()) << "the prompt comes as the box stands";
        EXPECT_EQ(Shown(manager), "Hello");

        PressOk();
        if (conversation)
        {
            // A new line shows nothing in its first frame, so one more than PressOk is needed to
            // see the "B".
            Frame();
            EXPECT_EQ(Shown(manager), "B") << "now Ok says the next line";
            // The conversation still has its second line open and is closed by hand, while the
            // single text has already ended with the Ok above.
            manager->CloseDialogue();
        }
        EXPECT_FALSE(manager->get_isConversationPlaying());
        Frame();
    }
}

TEST_F(DialogueTest, TheTouchBandTakesTouchesOnlyWhileTheBoxIsIn)
{
    Hero();
    DialogueManager* manager = Manager(BoxPrefab());
    ASSERT_NE(manager->m_dialogueBox, nullptr);
    SE::Collider* band = manager->m_dialogueBox->m_advanceTouchArea;
    ASSERT_NE(band, nullptr);
    Frame();
    EXPECT_FALSE(band->get_enabled()) << "nobody speaks";
    manager->PlayConversation(Framework::Text("intro"));
    Frame();
    EXPECT_TRUE(band->get_enabled()) << "from the frame the box moves in";
    manager->CloseDialogue();
    // One frame into a slide of a second, so the collider is off from the slide's start and not
    // merely at its end.
    Frame();
    EXPECT_FALSE(band->get_enabled()) << "a box sliding out takes no touch: it would reach the hero as an attack";
}

TEST_F(DialogueTest, AMissingIdPlaysOneGhostLineShowingTheId)
{
    Hero();
    DialogueManager* manager = Manager(BoxPrefab());
    ConsoleCapture console;
    // The capture has to be in place before the request, because the message is written during the
    // call.
    manager->PlayConversation(Framework::Text("nope"), Finished("nope"));
    EXPECT_NE(console.Text().find("] Cannot find conversation id nope"), std::string::npos);
    UntilTheBoxStands(manager);
    EXPECT_EQ(Shown(manager), "nope");
    EXPECT_TRUE(Portrait(manager, "Ghost")->get_activeSelf());
    EXPECT_EQ(Framework::Utf8(manager->m_dialogueBox->m_portraitSelector->m_nameLabel->get_text()), "Ghost");
    Frame(ButtonCode::Ok);
    EXPECT_FALSE(manager->get_isConversationPlaying()) << "one line";
    // The missing id is still raised as an IdEvent, so whatever waits for that conversation to end
    // is not left waiting.
    EXPECT_EQ(JoinNotes(), "IdEvent nope (input on), finished nope (input on)");
}

TEST_F(DialogueTest, EveryRequestThatOverlapsAPlayingOneStillCallsItsCallerBackOnce)
{
    TobbinMovementController* hero = Hero();
    DialogueManager* manager = Manager(BoxPrefab());
    manager->PlayConversation(Framework::Text("intro"), Finished("intro"));

    ConsoleCapture console;
    // Both kinds of refusal are tried, by id and by text. Each writes its own message, and only
    // the first can name a dialogue.
    manager->PlayConversation(Framework::Text("intro"), Finished("refused"));
    manager->ShowText(Framework::Text("Hi"), Framework::Text("Mole"), Finished("refused text"));
    EXPECT_NE(console.Text().find("] Received a request to play dialogue intro but a dialogue is already playing."),
              std::string::npos);
    EXPECT_NE(console.Text().find("] Received a request to play dialogue but a dialogue is already playing."),
              std::string::npos);
    // The input is off in both notes because the first conversation keeps playing and still holds
    // the lock.
    EXPECT_EQ(JoinNotes(), "finished refused (input off), finished refused text (input off)")
        << "a refused caller goes on at once";
    g_Notes.clear();

    auto* keys = ScriptNewArray<ScriptString*>(1);
    (*keys)[0] = Framework::Text("Ad");
    // Unlike the two requests above, a list of keys is not refused but takes the place of the
    // playing conversation.
    manager->PlayConversation(keys, Framework::Text("Ghost"), Finished("ad hoc"));
    // The replaced conversation ends inside the call, with its IdEvent before its callback. The
    // lock passes straight to the new one, so the hero cannot move in between.
    EXPECT_EQ(JoinNotes(), "IdEvent intro (input off), finished intro (input off)")
        << "the replaced conversation completes; the new one keeps the input";
    g_Notes.clear();
    UntilTheBoxStands(manager);
    EXPECT_EQ(Shown(manager), "Ad");
    Frame(ButtonCode::Ok);
    // An ad hoc conversation has a null id, so there is none to raise.
    EXPECT_EQ(JoinNotes(), "finished ad hoc (input on)") << "no IdEvent, and the end handled once";
    EXPECT_TRUE(hero->get_allowInput());
}

TEST_F(DialogueTest, ClosingWithNothingShownWarnsTwiceAndAPausedBoxIgnoresOk)
{
    // No hero is made in this test, so its notes carry no input state and the missing hero must
    // not stop the dialogue.
    DialogueManager* manager = Manager(BoxPrefab());
    ConsoleCapture console;
    // Two separate warnings are expected from one call, and with nothing open no event or callback
    // may follow.
    manager->CloseDialogue();
    EXPECT_NE(console.Text().find(" No active dialogue box to close."), std::string::npos);
    EXPECT_NE(console.Text().find(" No open dialogue box to close."), std::string::npos);
    Frame();
    EXPECT_TRUE(g_Notes.empty());

    manager->ShowText(Framework::Text("Hello"), Framework::Text("Mole"), Finished("text"));
    Frame();
    // Switching the input off halts the typing as well as Ok. The text at this point is kept and
    // must be unchanged two frames later.
    manager->set_inputActive(false);
    const std::string typed = Shown(manager);
    Frame(ButtonCode::Ok);
    Frame();
    EXPECT_EQ(Shown(manager), typed) << "the typing stands still";
    EXPECT_TRUE(manager->get_isConversationPlaying());
    manager->set_inputActive(true);
    UntilTheBoxStands(manager);
    Frame(ButtonCode::Ok);
    EXPECT_EQ(JoinNotes(), "finished text") << "no IdEvent for a text";
}

// A screen that opens as the box slides away after its conversation (the shop after its keeper's
// last line) takes the box away at once; one that opens over a conversation still playing (the
// pause menu) leaves it where it stands.
TEST_F(DialogueTest, AScreenOpeningAsTheBoxSlidesAwayTakesItAwayAtOnce)
{
    Hero();
    DialogueManager* manager = Manager(BoxPrefab());
    ASSERT_NE(manager->m_dialogueBox, nullptr);
    SE::Transform* offset = manager->m_dialogueBox->offsetGameObject->get_transform();
    // World positions are used for both ends and for the moving part, so they can be compared
    // directly.
    const float out = manager->m_dialogueBox->outTransform->get_position().y;
    auto open = [](const char* name) {
        EventBus::get_instance()->Raise(ScriptNew<GuiEvent>(Framework::Text(name), GuiEvent::Command::OPEN, true));
    };

    manager->PlayConversation(Framework::Text("intro"));
    // The box has to be at rest before its position is taken as the place it stands.
    UntilTheBoxStands(manager);
    const float in = offset->get_position().y;
    open("PauseMenu");
    Frame();
    EXPECT_FLOAT_EQ(offset->get_position().y, in) << "a conversation still playing keeps its box";

    manager->CloseDialogue();
    Frame();
    // This makes sure the box is still on its way, or the jump checked next would prove nothing.
    ASSERT_GT(offset->get_position().y, out) << "the box slides away over a second";
    open("ItemShopMenu");
    // No frame runs between the event and this check, so the box must move while the event is
    // raised.
    EXPECT_FLOAT_EQ(offset->get_position().y, out);
    // A frame of the interrupted slide must not bring the box back into view.
    Frame();
    EXPECT_FLOAT_EQ(offset->get_position().y, out) << "and stays gone";
}

// The level's objects speak through the manager their level's gameplay manager names, not another
// of the scene; without a named one nothing is shown.
TEST_F(DialogueTest, LevelObjectsSpeakThroughTheManagerTheirLevelNames)
{
    Hero();
    // This manager could play the request, which is what makes the refusals below meaningful.
    DialogueManager* other = Manager(BoxPrefab());
    EXPECT_FALSE(DialogueRequests::ShowText(Framework::Text("Hello"), Framework::Text("Mole"), nullptr))
        << "no gameplay manager";
    GameplayManager* level = MakeManager();
    // A gameplay manager now exists, but its reference is still unset, and the lookup must not
    // fall back on the other manager.
    EXPECT_FALSE(DialogueRequests::PlayConversation(Framework::Text("intro"))) << "the level names none";
    EXPECT_FALSE(other->get_isConversationPlaying());

    DialogueManager* named = Manager(BoxPrefab());
    level->dialogueManager = named;
    EXPECT_TRUE(DialogueRequests::PlayConversation(Framework::Text("intro")));
    EXPECT_TRUE(named->get_isConversationPlaying());
    EXPECT_FALSE(other->get_isConversationPlaying());
    // The running conversation is closed first, since a text requested over it would be refused as
    // overlapping.
    named->CloseDialogue();
    Frame();
    EXPECT_TRUE(DialogueRequests::ShowText(Framework::Text("Hello"), Framework::Text("Mole"), nullptr));
    EXPECT_TRUE(named->get_isConversationPlaying());
    EXPECT_FALSE(other->get_isConversationPlaying());
}

TEST_F(DialogueTest, WithoutABoxPrefabEveryRequestDoesNothing)
{
    // The capture starts before the manager is made, because the missing prefab is reported while
    // it wakes.
    ConsoleCapture console;
    DialogueManager* manager = Manager(nullptr);
    EXPECT_NE(console.Text().find(" Dialogue Box prefab is not set properly."), std::string::npos);
    // In contrast to a request refused for overlapping, this one does not call its caller back, as
    // the empty notes show at the end.
    manager->PlayConversation(Framework::Text("intro"), Finished("intro"));
    manager->CloseDialogue();
    EXPECT_FALSE(manager->get_isConversationPlaying());
    EXPECT_FALSE(manager->get_inputActive());
    Frame();
    EXPECT_TRUE(g_Notes.empty());
}
}

SCRIPT_MEMBERS(dialogue_tests::DialogueTestTalker)
{
    // The three fields are links the test sets at run time, so they are registered but kept out of
    // serialization. Update is registered for the engine to run, as no test calls it directly.
    SCRIPT_FIELD(manager).NotSerialized();
    SCRIPT_FIELD(conversationId).NotSerialized();
    SCRIPT_FIELD(onFinished).NotSerialized();
    SCRIPT_METHOD(Update);
}
