// The file menu over slot 1 in use (1234 coins, zone 2 level 3, 3 villagers, 4 hearts) and slots 0
// and 2 empty: what each slot shows, copying onto an empty and onto a used slot, a delete window
// cancelled, the first open frame, a new game started in slot 0, the confirmation window's
// cancel, a slot whose file cannot be read, where each slot says it stands, and the hearts of a
// slot's saved form.
#include <gtest/gtest.h>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/WorldTypeHelper.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "Tests/Game/FrontEnd/FrontEndFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace front_end_tests
{
namespace
{
// OpenFiles brings the title to the open file list. From there the tests call the menu's click
// handlers directly or press buttons on the pad, and read the outcome from the animator's panel
// flags, the slots' labels and the save files on disk.
class FileSelectTest : public FrontEndTest
{
protected:
    // The title over the services, the files opened by Ok in its third frame.
    void OpenFiles()
    {
        MakeServices();
        // Written before the title's first frame, so the menu finds slot 1 in use when it opens.
        // Slots 0 and 2 get no file here and count as empty.
        WriteUsedSlot(1);
        MakeTitle();
        RunFrames(2);
        Press(ButtonCode::Ok);
        ASSERT_TRUE(Flag("save"));
        // The frame after the opening ignores Cancel and Option. It is spent here with no button
        // held, so a button the test presses next is taken up.
        RunFrame();
    }

    // One fill per heart shown, so the length is the heart count and 1 is a full heart. A slot
    // whose hearts were not built gives an empty list.
    std::vector<float> Hearts(int32_t slot)
    {
        std::vector<float> fills;
        if (auto* hearts = Slot(slot)->m_heartsPresenter->get_hudHearts())
            for (LifeHeart* heart : *hearts)
                fills.push_back(heart->get_pctFilled());
        return fills;
    }

    bool Active(ScriptArrayOf<SE::GameObject*>* objects) { return (*objects)[0]->get_activeSelf(); }

    std::string WindowText() { return Framework::Utf8(m_FilesView->get_confirmWindowText()); }
};
}

TEST_F(FileSelectTest, OpeningShowsTheSlotsAndSelectsTheFirst)
{
    OpenFiles();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), Slot(0)->get_buttonKeys());
    EXPECT_EQ(m_Files->get_selectedFileIndex(), 0);
    EXPECT_EQ(Framework::Utf8(Slot(2)->get_name()), "FileButton2") << "slots are named by their index";
    EXPECT_EQ(Text(Slot(0)->m_fileNumberLabel), "1");

    FileButton* used = Slot(1);
    EXPECT_FALSE(used->get_isEmpty());
    EXPECT_EQ(Text(used->m_fileNumberLabel), "2");
    EXPECT_EQ(Text(used->m_zoneNameLabel), "Swamp 2-3") << "the level it stands on, named as the map names it";
    EXPECT_EQ(Text(used->m_levelLabel), "2-3");
    EXPECT_EQ(Text(used->m_savedVillagersLabel), "3");
    EXPECT_EQ(Text(used->m_pixelsLabel), "1,234");
    EXPECT_EQ(Hearts(1), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_TRUE(Active(used->m_disableIfEmpty));
    EXPECT_FALSE(Active(used->m_enableIfEmpty));

    FileButton* empty = Slot(2);
    EXPECT_TRUE(empty->get_isEmpty());
    EXPECT_EQ(Text(empty->m_fileNumberLabel), "3");
    EXPECT_EQ(Text(empty->m_zoneNameLabel), Framework::Utf8(Localization::Get(Framework::Text("UILabelNewGameHeader"))));
    EXPECT_EQ(Text(empty->m_levelLabel), "");
    EXPECT_EQ(Text(empty->m_pixelsLabel), "");
    EXPECT_FALSE(Active(empty->m_disableIfEmpty));
    EXPECT_TRUE(Active(empty->m_enableIfEmpty));
}

// A slot says where it stands as the world map says it: the level its file is current in, by that
// level's name and numbers, the town without numbers, not the world and numbers of the furthest
// level completed ("Town 0-1" on a slot standing on Bramble Wood, "Forest 1-2" on the won slot
// where the map says "The Marsh"). A file naming a level the game lacks keeps the furthest level.
TEST_F(FileSelectTest, EachSlotNamesThePlaceItStandsOnAsTheMapDoes)
{
    MakeServices();
    LevelData* wood = AddLevel("Bramble Wood", WorldType::forest, 1);
    LevelData* marsh = m_Levels->GetLevelData(Framework::Text("Forest 1-2"));
    marsh->m_nameId = Framework::Text("LevelNameMarsh");
    LevelData* town = m_Levels->GetLevelData(Framework::Text("Brambleton"));
    town->m_nameId = Framework::Text("LevelNameTown");
    auto record = [](const char* id) {
        return std::string("\"") + id + "\":{\"levelId\":\"" + id + "\",\"villagersFound\":[],\"isCompleted\":true}";
    };
    auto write = [&](int32_t slot, const std::string& records, const char* current) {
        progress_tests::WriteText(progress_tests::ProgressTest::Slot(slot), "{\"savedLevelRecords\":{" + records +
                                                                                "},\"currentLevelId\":\"" + current + "\"}");
    };
    // The three files tell the current level from the furthest one: slot 0 has completed only the
    // town but stands on Bramble Wood, slot 1 stands on the last level it completed, and slot 2
    // has no completed level at all and still names the town.
    write(0, record("Brambleton"), "Bramble Wood");
    write(1, record("Brambleton") + "," + record("Bramble Wood") + "," + record("Forest 1-2"), "Forest 1-2");
    write(2, "", "Brambleton");
    MakeTitle();
    RunFrames(2);
    Press(ButtonCode::Ok);
    RunFrame();

    struct Case
    {
        int32_t slot;
        LevelData* place;
        const char* numbers;
    };
    for (const Case& c : {Case{0, wood, "1-1"}, Case{1, marsh, "1-2"}, Case{2, town, ""}})
    {
        EXPECT_EQ(Text(Slot(c.slot)->m_zoneNameLabel), Framework::Utf8(c.place->get_name())) << "slot " << c.slot;
        EXPECT_EQ(Text(Slot(c.slot)->m_levelLabel), c.numbers) << "slot " << c.slot;
    }
}

TEST_F(FileSelectTest, ASlotStandingOnALevelTheGameLacksShowsItsFurthestLevel)
{
    MakeServices();
    // The record names a level the game has and currentLevelId one it lacks. The labels then fall
    // back to the world's name and the numbers of the completed level: forest and 1-2.
    progress_tests::WriteText(progress_tests::ProgressTest::Slot(1),
                              R"({"savedLevelRecords":{"Forest 1-2":{"levelId":"Forest 1-2","isCompleted":true}},)"
                              R"("currentLevelId":"Nowhere"})");
    MakeTitle();
    RunFrames(2);
    Press(ButtonCode::Ok);
    RunFrame();
    EXPECT_EQ(Text(Slot(1)->m_zoneNameLabel), Framework::Utf8(WorldTypeHelper::GetName(WorldType::forest)));
    EXPECT_EQ(Text(Slot(1)->m_levelLabel), "1-2");
}

// Loading a slot gives the hero his saved form's hearts and the pieces (the third form has 5): the
// slot shows those, not the first form's 3 and the pieces.
TEST_F(FileSelectTest, ASlotShowsTheHeartsOfItsSavedForm)
{
    MakeServices();
    // Both files hold one heart piece and a maxLevel of 3 and differ only in level, so the hearts
    // must follow the current form: 5 + 1 = 6 for level 3, 3 + 1 = 4 for level 2.
    progress_tests::WriteText(progress_tests::ProgressTest::Slot(0),
                              R"({"inventory":{"heartPiece":1},"tobbinData":{"level":3,"maxLevel":3}})");
    progress_tests::WriteText(progress_tests::ProgressTest::Slot(1),
                              R"({"inventory":{"heartPiece":1},"tobbinData":{"level":2,"maxLevel":3}})");
    MakeTitle();
    ::TextAsset* levels = CreateObjectOfType<::TextAsset>();
    levels->SetScript(R"({"1": {"health": 3}, "2": {"health": 3}, "3": {"health": 5}})");
    // The form table reaches the view before the title's first frame, so it is in place when the
    // slots are filled.
    m_FilesView->m_tobbinLevelsJson = static_cast<SE::TextAsset*>(GetScriptingWrapper(levels));
    RunFrames(2);
    Press(ButtonCode::Ok);
    RunFrame();
    EXPECT_EQ(Hearts(0), (std::vector<float>(6, 1.0f))) << "the third form's 5 and the piece";
    EXPECT_EQ(Hearts(1), (std::vector<float>(4, 1.0f))) << "the second form's 3 and the piece";
    // The text asset was created directly as an engine object, outside any game object, so the
    // test deletes it itself by its instance ID.
    InstanceID asset = levels->GetInstanceID();
    DeleteObjectsByInstanceID(&asset, 1);
}

TEST_F(FileSelectTest, CopyingOntoAnEmptySlotCopiesAtOnceAndOntoAUsedSlotAsksFirst)
{
    OpenFiles();
    m_Files->HandleFileClicked(Slot(1));
    EXPECT_TRUE(Flag("selected")) << "a used slot opens its sub-menu";
    m_Files->HandleFileCopyClick();
    EXPECT_TRUE(Flag("copy"));
    EXPECT_FALSE(ColliderOn(Slot(1))) << "the source stays behind the scrim";
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), Slot(0)->get_buttonKeys()) << "the first destination";
    EXPECT_TRUE(Slot(0)->get_buttonKeys()->get_highlighted());
    EXPECT_FALSE(Slot(2)->get_buttonKeys()->get_highlighted()) << "only the destination the keys stand on is lit";
    EXPECT_FALSE(Slot(1)->get_buttonKeys()->get_highlighted());
    m_Files->HandleFileClicked(Slot(2));
    EXPECT_TRUE(std::filesystem::exists(ProgressTest::Slot(2)));
    EXPECT_FALSE(Flag("confirm")) << "no window for an empty destination";
    EXPECT_FALSE(Slot(2)->get_isEmpty()) << "the list shows the copy";

    // The same three clicks as before, but slot 2 now holds the copy, so this time the window
    // opens before anything is overwritten.
    m_Files->HandleFileClicked(Slot(1));
    m_Files->HandleFileCopyClick();
    m_Files->HandleFileClicked(Slot(2));
    EXPECT_TRUE(Flag("confirm"));
    EXPECT_EQ(WindowText(), Framework::Utf8(Localization::Get(Framework::Text("UILabelOverrideSave"))));
    EXPECT_FALSE(ColliderOn(Slot(0))) << "the slots take no clicks under the window";
    // No drops the whole copy and not just the window: the copy flag falls, the colliders come
    // back and no action is pending.
    m_Files->HandleNoClick();
    EXPECT_FALSE(Flag("confirm"));
    EXPECT_FALSE(Flag("copy"));
    EXPECT_TRUE(ColliderOn(Slot(0)));
    EXPECT_EQ(m_Files->currentAction, FileAction::none);
}

TEST_F(FileSelectTest, CancelInTheDeleteWindowDeletesNothing)
{
    OpenFiles();
    m_Files->HandleFileClicked(Slot(1));
    m_Files->HandleFileDeleteClick();
    ASSERT_TRUE(Flag("confirm"));
    EXPECT_EQ(WindowText(), Framework::Utf8(Localization::Get(Framework::Text("UILabelDeleteFileHeader"))));
    // Cancel also has a meaning for the list beneath, where it goes back to the start screen. The
    // window has to use it up, which the save flag shows.
    Press(ButtonCode::Cancel);
    EXPECT_FALSE(Flag("confirm"));
    EXPECT_TRUE(Flag("save")) << "back to the list, not the start screen";
    EXPECT_TRUE(std::filesystem::exists(ProgressTest::Slot(1)));
}

TEST_F(FileSelectTest, TheFrameThatOpensTheMenuIgnoresCancelAndOption)
{
    MakeServices();
    MakeTitle();
    RunFrames(2);
    m_Pad.held = ButtonCode::Ok;
    RunFrame();
    // Both buttons are new in this frame, directly after the Ok that opened the files. Taken up,
    // Cancel would clear the save flag and Option would raise the options flag.
    m_Pad.held = ButtonCode::Cancel | ButtonCode::Option;
    RunFrame();
    m_Pad.held = ButtonCode::None;
    EXPECT_TRUE(Flag("save"));
    EXPECT_FALSE(Flag("options"));
    EXPECT_TRUE(m_Title->m_shownFiles);
}

TEST_F(FileSelectTest, AClickFromAButtonThatIsNoSlotIsIgnored)
{
    OpenFiles();
    // A complete file button that is not in the menu's m_fileButtons. Slot 0 is empty, so a stray
    // click taken for it would copy there at once, which the missing file at the end rules out.
    FileButton* stray = MakeSlotPrefab();
    m_Files->HandleFileClicked(Slot(1));
    m_Files->HandleFileCopyClick();
    m_Files->HandleFileClicked(stray);
    EXPECT_EQ(m_Files->currentAction, FileAction::copy);
    EXPECT_FALSE(Flag("confirm"));
    EXPECT_FALSE(std::filesystem::exists(ProgressTest::Slot(0)));
}

TEST_F(FileSelectTest, YesOnAnEmptySlotStartsANewGameThroughTheCinema)
{
    OpenFiles();
    m_Files->HandleFileClicked(Slot(0));
    EXPECT_TRUE(Flag("confirm"));
    EXPECT_EQ(WindowText(), Framework::Utf8(Localization::Get(Framework::Text("UILabelStartNewGameHeader"))));
    m_Files->HandleYesClick();
    EXPECT_TRUE(m_Files->get_loadingNextLevel());
    EXPECT_EQ(m_Save->get_profileIndex(), 0);
    m_Files->HandleFileClicked(Slot(1));
    EXPECT_EQ(m_Files->get_selectedFileIndex(), 0) << "slot clicks wait while a game starts";
    // 12 frames are 0.4 seconds: the panels are closed, but the scrim is not yet full and no place
    // has been asked for. After 16 more, 28 in all and still under a second, both have happened.
    RunFrames(12);
    EXPECT_FALSE(Flag("save"));
    EXPECT_FALSE(Flag("friends"));
    EXPECT_LT(m_FileScrim->get_alpha(), 1.0f);
    EXPECT_EQ(m_App->asked, 0);
    RunFrames(16);
    EXPECT_GE(m_FileScrim->get_alpha(), 1.0f) << "the scrim rises in half a second";
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_CINEMA());
    // The default of -1 tells a preference that was never written from a written 0, the value that
    // makes the cinema end in the first level.
    EXPECT_EQ(SE::PlayerPrefs::GetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), -1), 0);
}

TEST_F(FileSelectTest, AMenuWithoutItsScrimStillStartsTheGameAndSaysSo)
{
    OpenFiles();
    m_Files->m_scrim = nullptr;
    m_Files->HandleFileClicked(Slot(0));
    m_Files->HandleYesClick();
    ConsoleCapture console;
    // With a scrim, the same 12 frames are not enough for the place to be asked for; without one
    // there is no fade to wait for.
    RunFrames(12);
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_CINEMA());
    EXPECT_NE(console.Text().find("FileSelectPresenter has no scrim to fade; the game starts without it."),
              std::string::npos)
        << console.Text();
}

TEST_F(FileSelectTest, ADamagedSlotIsNamedAndPlaysAsEmptyOnlyOnceThePlayerAgrees)
{
    // The text breaks off inside a record, so it cannot be read as JSON. The same string is
    // compared with the file later to show that it kept its exact content.
    const std::string cut = R"({"savedLevelRecords":{"Swamp 2-3":{"levelId":)";
    progress_tests::WriteText(progress_tests::ProgressTest::Slot(2), cut);
    OpenFiles();
    FileButton* damaged = Slot(2);
    // A damaged slot is both empty and damaged, so isEmpty alone does not mean that the slot is
    // free. The copy below has to look at the damage too, or it would overwrite the file without
    // asking.
    EXPECT_TRUE(damaged->get_isEmpty());
    EXPECT_TRUE(damaged->get_isDamaged());
    EXPECT_EQ(Text(damaged->m_zoneNameLabel), "save2.txt");
    EXPECT_EQ(Text(damaged->m_levelLabel), Framework::Utf8(Localization::Get(Framework::Text("UILabelDamagedFile"))));
    EXPECT_FALSE(Slot(0)->get_isDamaged());

    // Copying onto it asks first, as onto a used slot; No keeps it.
    m_Files->HandleFileClicked(Slot(1));
    m_Files->HandleFileCopyClick();
    m_Files->HandleFileClicked(damaged);
    EXPECT_EQ(m_Files->currentAction, FileAction::CopyConfirm);
    m_Files->HandleNoClick();
    EXPECT_EQ(progress_tests::Read(progress_tests::ProgressTest::Slot(2)), cut);

    // Picking it names the file, offers No, and No leaves everything as it was.
    m_Files->HandleFileClicked(Slot(2));
    ASSERT_TRUE(Flag("confirm"));
    EXPECT_EQ(WindowText(), "save2.txt " + Framework::Utf8(Localization::Get(
                                               Framework::Text("UILabelStartOverDamagedHeader"))));
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), m_FilesView->noButton->GetComponent<CvUIButtonKeys>());
    m_Files->HandleNoClick();
    EXPECT_FALSE(m_Files->get_loadingNextLevel());
    EXPECT_EQ(progress_tests::Read(progress_tests::ProgressTest::Slot(2)), cut);

    // Yes plays it as empty: the first save keeps the damaged file aside and writes the slot.
    m_Files->HandleFileClicked(Slot(2));
    m_Files->HandleYesClick();
    EXPECT_TRUE(m_Files->get_loadingNextLevel());
    EXPECT_EQ(m_Save->get_profileIndex(), 2);
    // After this save the old text is in the slot's file name with .damaged added, and the slot's
    // own file holds a new save with a currentLevelId.
    m_Save->Save();
    EXPECT_EQ(progress_tests::Read(progress_tests::ProgressTest::Slot(2).string() + ".damaged"), cut);
    EXPECT_NE(progress_tests::Read(progress_tests::ProgressTest::Slot(2)).find("\"currentLevelId\""), std::string::npos);
}

TEST_F(FileSelectTest, TheConfirmationWindowAnnouncesItsAnswer)
{
    MakeTitle();
    auto* model = ScriptNew<TitleSceneModel>();
    // The callback is made from a plain function pointer (the + turns the lambda into one), so it
    // can capture nothing and needs a static list. That list survives a repeated run, hence the
    // clear.
    static std::vector<bool> answers;
    answers.clear();
    model->add_ResponseReceived(CvCallback::Make(+[](const CvCallback&, bool answer) { answers.push_back(answer); }));
    m_Confirm->GoWith(model);
    ConsoleCapture console;
    Press(ButtonCode::Cancel);
    EXPECT_NE(console.Text().find("File Confirm Cancel"), std::string::npos);
    EXPECT_FALSE(m_Confirm->m_active);
    // A frame without buttons makes the next Cancel a new press. The window is closed by then, so
    // that press must add no answer.
    RunFrame();
    Press(ButtonCode::Cancel);
    m_Confirm->GoWith(model);
    m_Confirm->HandleConfirmClicked();
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "a cancel once, then the confirmation";
}
}
