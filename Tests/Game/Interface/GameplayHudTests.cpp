// The gameplay HUD over the progress services: a place change to gameplay waits for the hero and
// shows its health, a cut scene swaps the displays for the bars and brings back what was shown,
// the level's end and the shop menus hide the pause button, the item screens the whole HUD; the
// villager row follows the level's rescues in gameplay only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRIBtn.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Interface/GameplayHUDModel.h"
#include "Game/Interface/GameplayHUDPresenter.h"
#include "Game/Interface/GameplayHUDView.h"
#include "Game/Interface/MapLifeModel.h"
#include "Game/Loot/VaderLoot.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Progress/VillagerDatabase.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/player/LoadedLevelState.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace gameplay_hud_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// Every test builds on the save, inventory and object helpers of ProgressTest. SetUp swaps in a
// scene presenter and level index of its own; a test then calls StartLevel, MakeHud and
// EnterGameplay as it needs them and runs frames, because the HUD waits for a hero before it shows
// anything.
class GameplayHudTest : public progress_tests::ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        m_SavedLevel = GetLoadedLevelState().loadedLevelIndex;
        // The HUD decides as it starts whether to listen, and started in the gameplay scene it
        // listens for nothing. Beginning at the init scene makes the later arrival count as a
        // place change.
        GetLoadedLevelState().loadedLevelIndex = SpeckPlaces::get_INIT()->sceneIx;
        // The scene presenter is reached through a static instance, so the previous one is kept
        // and given back. The HUD registers its cut-scene handler in this one's ShowingCinematic,
        // which the tests count.
        m_SavedScene = GameplayScenePresenter::instance;
        GameplayScenePresenter::instance = m_Scene = Object("Gameplay")->AddComponent<GameplayScenePresenter>();
        MakeServices();
    }
    void TearDown() override
    {
        // The HUD goes first, while m_Scene is still alive and current, because UnlistenHud checks
        // that its handler has left that scene. The pointer is null when the test made no HUD or
        // has already destroyed it.
        if (m_Hud != nullptr)
            UnlistenHud();
        GameplayScenePresenter::instance = m_SavedScene;
        GetLoadedLevelState().loadedLevelIndex = m_SavedLevel;
        ProgressTest::TearDown();
    }

    // The level statistics of a level of the save's current id (a town or not).
    void StartLevel(const char* levelId)
    {
        // The id is written before the component is added and the frame run, so anything the
        // statistics read from the save in that frame already belongs to this level. A test that
        // changes level destroys the old statistics object before calling this again.
        m_Save->get_levelData()->set_currentLevelId(progress_tests::T(levelId));
        m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
        RunFrame();
    }

    // Passing false keeps the child's local position, rotation and scale as they are, instead of
    // adjusting them to hold its place in the world.
    SE::GameObject* Child(SE::GameObject* parent, const char* name)
    {
        SE::GameObject* object = Object(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }

    // The HUD with its three displays, the bars and the pause button, its widgets disabled.
    void MakeHud()
    {
        // The parts are built from the leaves up: each view gets its prefab, grid or label, then
        // the presenter is added and given its fields. The frame is run only at the end, so a
        // first-frame step finds the references in place. Tests call this after setting the level
        // index, which the HUD reads as it starts.
        SE::GameObject* hud = Object("HUD");
        m_Panel = hud->AddComponent<UIPanel>();
        auto* view = hud->AddComponent<GameplayHUDView>();

        SE::GameObject* hearts = Child(hud, "Hearts");
        auto* lifeView = hearts->AddComponent<LifeView>();
        lifeView->m_hudHeartPrefab = hud_frames::MakeHeartPrefab(m_Animators);
        lifeView->m_heartGrid = Child(hearts, "Grid")->AddComponent<UIGrid>();
        view->m_lifePresenter = hearts->AddComponent<LifePresenter>();

        SE::GameObject* coins = Child(hud, "Coins");
        auto* coinView = coins->AddComponent<CurrencyHudView>();
        SE::GameObject* label = Child(coins, "Label");
        label->AddComponent<UILabel>()->set_enabled(false);
        coinView->m_coinQuantity = label->AddComponent<CvRIRITxt>();
        view->m_currencyPresenter = coins->AddComponent<CurrencyHudPresenter>();

        // The figure is a prefab outside the HUD's tree. The counter makes its own copies under
        // m_grid, so the grid's child count is the number of figures made and does not include
        // this one.
        SE::GameObject* figure = Object("Villager");
        // These are the two booleans that Figures reads back from the copies, one for a rescued
        // villager and one for a figure that is not to be seen.
        m_Animators.Add(figure, {"isRescued", "isHidden"});
        SE::GameObject* villagers = Child(hud, "Villagers");
        m_Villagers = villagers->AddComponent<VillagerCounter>();
        m_Villagers->m_villagerAnimatorPrefab = figure->GetComponent<SE::Animator>();
        m_Villagers->m_grid = Child(villagers, "Grid")->AddComponent<UIGrid>();

        SE::GameObject* bars = Child(hud, "Bars");
        m_Bars = m_Animators.Add(bars, {"barsVisible"});
        auto* barManager = bars->AddComponent<BlackBarManager>();

        SE::GameObject* button = Child(hud, "PauseButton");
        m_PauseSprite = button->AddComponent<UISprite>();
        m_PauseSprite->set_enabled(false);
        button->AddComponent<UIButton>()->set_enabled(false);
        // Hiding the button for a cut scene takes both its sprite and its collider: alpha 0 alone
        // would leave an unseen button that still takes touches. The tests therefore check the two
        // together.
        m_PauseCollider = button->AddComponent<SE::BoxCollider>();
        button->AddComponent<CvRIRIBtn>();

        m_Hud = hud->AddComponent<GameplayHUDPresenter>();
        m_Hud->m_villagers = m_Villagers;
        m_Hud->m_blackBarManager = barManager;
        m_Hud->m_mobilePauseButtonSprite = m_PauseSprite;
        m_Hud->m_mobilePauseButton = button->AddComponent<MobilePauseButton>();
        RunFrame();
    }

    // The HUD listens for the life of its object: once it is gone, nothing of it is left on the bus.
    void UnlistenHud()
    {
        // The destruction is immediate, so the unsubscribing has run before the next lines look at
        // the bus and the scene. HasEntry asks about the event type as a whole, so the check also
        // relies on no other object listening for place changes. Clearing m_Hud keeps TearDown
        // from doing this a second time.
        SE::Object::DestroyImmediate(m_Hud->get_gameObject());
        m_Hud = nullptr;
        EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<PlaceChangedEvent>()));
        EXPECT_TRUE(m_Scene->ShowingCinematic.empty());
    }

    void EnterGameplay()
    {
        // The index is set before the event is raised because the villager row looks at the loaded
        // level, not at the event, to tell whether it is in gameplay. Nothing appears from this
        // call alone: a hero must exist and a frame must run.
        GetLoadedLevelState().loadedLevelIndex = SpeckPlaces::get_GAMEPLAY()->sceneIx;
        EventBus::get_instance()->Raise(ScriptNew<PlaceChangedEvent>(SpeckPlaces::get_GAMEPLAY()));
    }

    std::vector<float> Fills()
    {
        // One value per heart, from 0 for empty to 1 for full, in display order. The list is empty
        // as long as the hearts have not been made, which is how tests tell that nothing has been
        // shown yet.
        std::vector<float> fills;
        LifePresenter* life = m_Hud->TypedView()->get_lifePresenter();
        if (life->get_hudHearts() != nullptr)
            for (LifeHeart* heart : *life->get_hudHearts())
                fills.push_back(heart->get_pctFilled());
        return fills;
    }

    std::vector<bool> Figures(const char* name)
    {
        // Reads one boolean from each figure in row order, so index 0 is the first villager.
        // Before the row has made its figures the result is empty rather than a row of false
        // values.
        std::vector<bool> values;
        if (m_Villagers->m_villagers != nullptr)
            for (SE::Animator* figure : *m_Villagers->m_villagers)
                values.push_back(figure->GetBool(Framework::Text(name)));
        return values;
    }

    bool BarsVisible() { return m_Bars->GetBool(Framework::Text("barsVisible")); }

    // As fixture members, this and the animators live until after TearDown, so they are still
    // there while the HUD is being destroyed.
    hud_frames::ScopedScreen m_Screen;
    hud_animators::BoolAnimators m_Animators;
    GameplayScenePresenter* m_Scene = nullptr;
    LevelStatistics* m_Statistics = nullptr;
    GameplayHUDPresenter* m_Hud = nullptr;
    VillagerCounter* m_Villagers = nullptr;
    SE::Animator* m_Bars = nullptr;
    UIPanel* m_Panel = nullptr;
    UISprite* m_PauseSprite = nullptr;
    SE::BoxCollider* m_PauseCollider = nullptr;
    int32_t m_SavedLevel = -1;
    GameplayScenePresenter* m_SavedScene = nullptr;
};

// The arrival is raised with no hero, and three frames pass to show that the HUD keeps waiting
// rather than giving up or showing empty displays. One frame after the hero appears it is bound.
TEST_F(GameplayHudTest, APlaceChangeToGameplayWaitsForTheHeroThenShowsTheLevel)
{
    StartLevel("Forest 1-1");
    m_Statistics->AddVillagerFound(progress_tests::T("Rosie"));
    m_Inventory->AddItem(progress_tests::T("coin"));
    MakeHud();
    EnterGameplay();
    RunFrames(3);
    EXPECT_TRUE(Fills().empty()) << "nothing is shown before the hero exists";

    Tobbin::m_instance = MakeHero(4.0f, 2.5f);
    RunFrame();
    // A maximum of 4 gives four hearts, and 2.5 health fills them from the left: two full, one
    // half, one empty.
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 0.5f, 0.0f}));
    LifePresenter* life = m_Hud->TypedView()->get_lifePresenter();
    CurrencyHudPresenter* coins = m_Hud->TypedView()->get_currencyPresenter();
    EXPECT_FALSE(life->get_isHidden());
    EXPECT_FALSE(coins->get_isHidden());
    EXPECT_EQ(coins->get_displayedCoinQuantity(), 1);
    // Rosie was found before the HUD existed, so this count is read when the row binds and not
    // taken from a notification.
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(m_PauseSprite->get_alpha(), 1.0f);
    EXPECT_TRUE(m_PauseCollider->get_enabled());

    GameplayHUDModel* model = m_Hud->TypedModel();
    EXPECT_EQ(model->get_rescuedVillagers(), 1);
    EXPECT_EQ(model->get_totalVillagers(), 3);
    EXPECT_FALSE(model->get_alwaysDisplay());
    // No frame is run before the check: a rescue reaches the row at once through its binding.
    m_Statistics->AddVillagerFound(progress_tests::T("Basil"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, false}));

    // A second arrival makes a new model; the cut-scene handler stays on once.
    EnterGameplay();
    RunFrame();
    EXPECT_NE(m_Hud->TypedModel(), model);
    EXPECT_EQ(m_Scene->ShowingCinematic.size(), 1u);
    // The health is changed after the second arrival and read back without a frame, which shows
    // that the hearts follow the hero through the new model. Health 1 of 4 leaves only the first
    // heart full.
    Tobbin::m_instance->get_healthController()->set_currentHealth(1.0f);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f}));
}

// A town is used so that one display is already hidden before the cut scene. The end of the scene
// must restore the earlier state and not simply show everything, or the villager row would appear
// in a town. Both changes take effect as the flag is set, with no frame between.
TEST_F(GameplayHudTest, ACutSceneSwapsTheDisplaysForTheBarsAndBringsBackWhatWasShown)
{
    StartLevel("Brambleton");
    Tobbin::m_instance = MakeHero(3.0f, 3.0f);
    MakeHud();
    EnterGameplay();
    RunFrame();
    EXPECT_TRUE(m_Villagers->get_isHidden()) << "a town shows no villager row";
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{true, true, true}));
    LifePresenter* life = m_Hud->TypedView()->get_lifePresenter();
    CurrencyHudPresenter* coins = m_Hud->TypedView()->get_currencyPresenter();

    m_Scene->set_inCinematic(true);
    EXPECT_TRUE(BarsVisible());
    EXPECT_TRUE(life->get_isHidden());
    EXPECT_TRUE(coins->get_isHidden());
    EXPECT_FLOAT_EQ(m_PauseSprite->get_alpha(), 0.0f);
    EXPECT_FALSE(m_PauseCollider->get_enabled());

    m_Scene->set_inCinematic(false);
    EXPECT_FALSE(BarsVisible());
    EXPECT_FALSE(life->get_isHidden());
    EXPECT_FALSE(coins->get_isHidden());
    EXPECT_TRUE(m_Villagers->get_isHidden()) << "the town's row stays hidden";
    EXPECT_FLOAT_EQ(m_PauseSprite->get_alpha(), 1.0f);
    EXPECT_TRUE(m_PauseCollider->get_enabled());
}

// The pause button goes while a shop is open; the whole HUD while an item screen is, which shows its
// own pixels on a plate the HUD's rows would cross. The pause menu leaves both to its scrim.
TEST_F(GameplayHudTest, TheLevelEndAndTheShopMenusTakeThePauseButtonAway)
{
    StartLevel("Forest 1-2");
    Tobbin::m_instance = MakeHero(3.0f, 3.0f);
    MakeHud();
    EnterGameplay();
    RunFrame();
    EventBus* bus = EventBus::get_instance();
    using Command = GuiEvent::Command;
    // One menu event and what is expected right after it: alpha is the pause button's, hudAlpha
    // the whole panel's.
    struct Case
    {
        const char* name;
        Command command;
        float alpha;
        float hudAlpha;
    };
    // The rows run in order on one HUD, so each starts from the state the last one left. The pause
    // menu is opened once with the button at 0 and once at 1, and both values stay, which shows it
    // is ignored. GOBACK and CLOSE both count as leaving a menu. The last row leaves the panel at
    // 0 on purpose, so that the next arrival has something to restore.
    for (const Case& c : {Case{"ItemShopMenu", Command::OPEN, 0.0f, 0.0f}, Case{"ItemShopMenu", Command::GOBACK, 1.0f, 1.0f},
                          Case{"BlacksmithMenu", Command::OPEN, 0.0f, 0.0f}, Case{"PauseMenu", Command::OPEN, 0.0f, 0.0f},
                          Case{"BlacksmithMenu", Command::CLOSE, 1.0f, 1.0f}, Case{"PauseMenu", Command::OPEN, 1.0f, 1.0f},
                          Case{"InventoryMenuPrefab", Command::OPEN, 1.0f, 0.0f},
                          Case{"InventoryMenuPrefab", Command::GOBACK, 1.0f, 1.0f},
                          Case{"InventoryMenuPrefab", Command::OPEN, 1.0f, 0.0f}})
    {
        bus->Raise(ScriptNew<GuiEvent>(Framework::Text(c.name), c.command, false));
        EXPECT_FLOAT_EQ(m_PauseSprite->get_alpha(), c.alpha) << c.name << " " << static_cast<int>(c.command);
        EXPECT_FLOAT_EQ(m_Panel->get_alpha(), c.hudAlpha) << c.name << " " << static_cast<int>(c.command);
    }

    // The level ends in the middle of a cut scene: the bars must go, but the displays the scene
    // had hidden must not come back. Here the button's whole object is made inactive, unlike the
    // alpha change used for menus.
    m_Scene->set_inCinematic(true);
    bus->Raise(ScriptNew<LevelEndReachedEvent>());
    EXPECT_FALSE(BarsVisible());
    EXPECT_TRUE(m_Hud->TypedView()->get_lifePresenter()->get_isHidden());
    EXPECT_FALSE(m_PauseSprite->get_gameObject()->get_activeSelf());

    // Another place hides the displays again; the next level brings the button back.
    bus->Raise(ScriptNew<PlaceChangedEvent>(SpeckPlaces::get_MAP()));
    // This arrival has to undo two things left from above: the inactive button object and the
    // panel's alpha of 0 from the open inventory.
    EnterGameplay();
    RunFrame();
    EXPECT_TRUE(m_PauseSprite->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(m_Hud->TypedView()->get_lifePresenter()->get_isHidden());
    EXPECT_FLOAT_EQ(m_Panel->get_alpha(), 1.0f);
}

// The hero, the event and the frame are the same as in a normal arrival. Only the level index at
// the moment the HUD starts differs, so that alone explains the empty hearts and the missing bus
// entry.
TEST_F(GameplayHudTest, StartedInTheGameplaySceneTheHudListensForNothing)
{
    GetLoadedLevelState().loadedLevelIndex = SpeckPlaces::get_GAMEPLAY()->sceneIx;
    Tobbin::m_instance = MakeHero(3.0f, 3.0f);
    MakeHud();
    EnterGameplay();
    RunFrame();
    EXPECT_TRUE(Fills().empty());
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<PlaceChangedEvent>()));
}

TEST_F(GameplayHudTest, TheVillagerRowCountsRescuesOnlyInGameplay)
{
    StartLevel("Forest 1-1");
    MakeHud();
    // Init is called directly, without a place change. Outside gameplay it still makes the three
    // figures but does not bind to the statistics, so the rescue of Rosie below leaves them unlit.
    m_Villagers->Init();
    EXPECT_FALSE(m_Villagers->get_inGameplay());
    ASSERT_EQ(Figures("isRescued"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m_Villagers->m_grid->get_transform()->get_childCount(), 3);
    m_Statistics->AddVillagerFound(progress_tests::T("Rosie"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{false, false, false})) << "not bound outside gameplay";

    GetLoadedLevelState().loadedLevelIndex = SpeckPlaces::get_GAMEPLAY()->sceneIx;
    // The pointer is kept to show that a second Init reuses the figures. Making them again would
    // leave six under the grid.
    SE::Animator* first = (*m_Villagers->m_villagers)[0];
    m_Villagers->Init();
    EXPECT_EQ((*m_Villagers->m_villagers)[0], first) << "the figures are made once";
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, false, false}));
    m_Statistics->AddVillagerFound(progress_tests::T("Basil"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, false}));
    // Turning the object off drops the binding, so Thyme is found while nobody listens. After
    // Sorrel four villagers have been found, and the row, which has three figures here, lights all
    // of them.
    m_Villagers->get_gameObject()->SetActive(false);
    EXPECT_FALSE(m_Villagers->m_bound);
    m_Statistics->AddVillagerFound(progress_tests::T("Thyme"));
    m_Villagers->get_gameObject()->SetActive(true);
    EXPECT_TRUE(m_Villagers->m_bound);
    m_Statistics->AddVillagerFound(progress_tests::T("Sorrel"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, true})) << "enabled again, it listens again";
}

// The HUD goes when the hero appears, before the level scene's statistics exist: the row shows
// the level's rescues from the first frame the statistics are there, and a later level's own.
TEST_F(GameplayHudTest, TheVillagerRowBindsOnceTheLevelsStatisticsExist)
{
    // StartLevel is not used because it would also create the statistics. Only the id is set, so
    // the HUD arrives with a level known but nothing to bind the row to.
    m_Save->get_levelData()->set_currentLevelId(progress_tests::T("Forest 1-1"));
    MakeHud();
    EnterGameplay();
    Tobbin::m_instance = MakeHero(4.0f, 2.5f);
    RunFrames(2);
    ASSERT_EQ(Figures("isRescued"), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(m_Villagers->m_bound);

    // Rosie is added before any frame runs, so the row cannot have heard of her. It has to read
    // the count when it binds in the next frame, while Basil afterwards arrives as a notification.
    m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
    m_Statistics->AddVillagerFound(progress_tests::T("Rosie"));
    RunFrame();
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, false, false})) << "the count shown once they exist";
    m_Statistics->AddVillagerFound(progress_tests::T("Basil"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, false})) << "and followed";

    // The binding belongs to one statistics object. Once that is destroyed the row must find the
    // new one by itself, without another arrival, and drop from two lit figures to none.
    SE::Object::DestroyImmediate(m_Statistics->get_gameObject());
    m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
    RunFrame();
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{false, false, false})) << "the next level's statistics";
    m_Statistics->AddVillagerFound(progress_tests::T("Thyme"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, false, false}));
}

// The world map shows a level's row while its top bar is hidden (inactive): a figure's animator
// forgets its booleans while inactive, so the row gives them again once it is enabled.
// The row shows a figure for each villager the level holds, by the villager table: two of the
// three here, and none in a level that holds none.
TEST_F(GameplayHudTest, TheVillagerRowShowsTheVillagersTheLevelHolds)
{
    // The table is put in place before the level starts and the HUD is made, since the model
    // counts the level's villagers from it on arrival.
    auto* villagers = SE::ScriptableObject::CreateInstance<VillagerDatabase>();
    villagers->m_villagerData = ScriptNew<VillagerDataList>();
    for (const char* id : {"Rosie", "Basil"})
    {
        auto* villager = ScriptNew<VillagerData>();
        villager->m_id = progress_tests::T(id);
        // A villager belongs to a level by world and number: forest and 1 match "Forest 1-1",
        // which gives a total of 2, while "Forest 1-2" finds nobody.
        villager->m_world = WorldType::forest;
        villager->m_level = 1;
        villagers->m_villagerData->Add(villager);
    }
    m_Data->m_villagerDatabase = villagers;
    StartLevel("Forest 1-1");
    Tobbin::m_instance = MakeHero(3.0f, 3.0f);
    MakeHud();
    EnterGameplay();
    RunFrame();
    EXPECT_EQ(m_Hud->TypedModel()->get_totalVillagers(), 2);
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{false, false, true}));
    // Hiding and showing the row must not simply clear the flag on every figure: the third lies
    // past the count of 2 and has to stay hidden.
    m_Villagers->Hide(true);
    m_Villagers->Hide(false);
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{false, false, true})) << "the third stays hidden";

    // The old statistics are destroyed first so that the new level's are the only ones to be
    // found. With no villagers in the level, showVillagers is false and the whole row is hidden,
    // including the two figures seen before.
    SE::Object::DestroyImmediate(m_Statistics->get_gameObject());
    StartLevel("Forest 1-2");
    EnterGameplay();
    RunFrame();
    EXPECT_FALSE(m_Hud->TypedModel()->get_showVillagers());
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{true, true, true}));
    // The table is not made through the fixture's Object helper, so the test destroys it itself,
    // after taking it out of m_Data so that no pointer to it is left there.
    m_Data->m_villagerDatabase = nullptr;
    SE::Object::DestroyImmediate(villagers);
}

// A level holding more villagers than the row's three figures gets a figure for each, the rescued
// ones lit; a later level holding fewer keeps the figures and hides those past its count.
TEST_F(GameplayHudTest, TheVillagerRowGrowsToALevelHoldingMoreThanThreeVillagers)
{
    auto* villagers = SE::ScriptableObject::CreateInstance<VillagerDatabase>();
    villagers->m_villagerData = ScriptNew<VillagerDataList>();
    // The level is a parameter because this test needs two levels in one table: five villagers in
    // level 1, then two in level 2.
    auto add = [&](const char* id, int32_t level) {
        auto* villager = ScriptNew<VillagerData>();
        villager->m_id = progress_tests::T(id);
        villager->m_world = WorldType::forest;
        villager->m_level = level;
        villagers->m_villagerData->Add(villager);
    };
    for (const char* id : {"Rosie", "Basil", "Thyme", "Sorrel", "Fennel"})
        add(id, 1);
    add("Yarrow", 2);
    add("Tansy", 2);
    m_Data->m_villagerDatabase = villagers;
    StartLevel("Forest 1-1");
    m_Statistics->AddVillagerFound(progress_tests::T("Rosie"));
    m_Statistics->AddVillagerFound(progress_tests::T("Basil"));
    Tobbin::m_instance = MakeHero(3.0f, 3.0f);
    MakeHud();
    EnterGameplay();
    RunFrame();
    EXPECT_EQ(m_Hud->TypedModel()->get_totalVillagers(), 5);
    // With five villagers in the table the grid holds five figures, and none of them is past the
    // count, so none is hidden.
    EXPECT_EQ(m_Villagers->m_grid->get_transform()->get_childCount(), 5);
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>(5, false)));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, false, false, false}));
    // Four are now found. Sorrel's figure is at index 3, one a row fixed at three figures could
    // not light.
    m_Statistics->AddVillagerFound(progress_tests::T("Thyme"));
    m_Statistics->AddVillagerFound(progress_tests::T("Sorrel"));
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, true, true, false})) << "the fourth rescue lights";

    SE::Object::DestroyImmediate(m_Statistics->get_gameObject());
    StartLevel("Forest 1-2");
    EnterGameplay();
    RunFrame();
    EXPECT_EQ(m_Villagers->m_grid->get_transform()->get_childCount(), 5) << "the figures are kept";
    // Level 2 holds two villagers, so the figures at index 0 and 1 are shown and those at 2, 3 and
    // 4 are hidden, though all five still exist.
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{false, false, true, true, true}));
    m_Data->m_villagerDatabase = nullptr;
    SE::Object::DestroyImmediate(villagers);
}

// The row has to remember its own flags and write them to the animators when it is enabled. The
// counter is driven directly, with no arrival, so no binding can supply the values instead. The
// HUD's root is switched rather than the row, so the row goes inactive through its parent.
TEST_F(GameplayHudTest, TheVillagerRowKeepsItsFlagsAcrossBeingInactive)
{
    StartLevel("Forest 1-1");
    MakeHud();
    SE::GameObject* hud = m_Hud->get_gameObject();
    hud->SetActive(false);
    // All three calls are made while the row is inactive, when the animators cannot be relied on
    // to keep the values. The count of 2 must show on the first two figures once the HUD is
    // active.
    m_Villagers->Init();
    m_Villagers->Hide(false);
    m_Villagers->UpdateVillagerAnimators(2);
    hud->SetActive(true);
    RunFrame();
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, false})) << "set while inactive";
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{false, false, false}));

    // The other order: the flags are set while active and must survive going off and on. Hidden
    // and rescued are independent, so all three figures end up with both.
    m_Villagers->Hide(true);
    m_Villagers->UpdateVillagerAnimators(3);
    hud->SetActive(false);
    hud->SetActive(true);
    RunFrame();
    EXPECT_EQ(Figures("isRescued"), (std::vector<bool>{true, true, true})) << "hidden and shown again";
    EXPECT_EQ(Figures("isHidden"), (std::vector<bool>{true, true, true}));
}
}

namespace gameplay_hud_tests
{
// The map's model has no hero to ask and works from the inventory alone: three hearts plus one for
// each heart piece, so two pieces give 3 + 2 = 5. Current health equals the maximum, so the hearts
// are shown full.
TEST_F(GameplayHudTest, TheMapsLifeModelCountsHeartPiecesOverThreeFullHearts)
{
    auto* model = ScriptNew<MapLifeModel>();
    EXPECT_FLOAT_EQ(model->get_maxHealth(), 3.0f);
    m_Inventory->AddItem(progress_tests::T("heartPiece"));
    m_Inventory->AddItem(progress_tests::T("heartPiece"));
    EXPECT_FLOAT_EQ(model->get_maxHealth(), 5.0f);
    EXPECT_FLOAT_EQ(model->get_currentHealth(), 5.0f);
    EXPECT_TRUE(model->get_alwaysDisplay());
    // Without the locator the inventory cannot be reached, and the model falls back to the three
    // base hearts instead of failing, even though two pieces were collected.
    ServiceLocator::INSTANCE = nullptr;
    EXPECT_FLOAT_EQ(model->get_maxHealth(), 3.0f) << "without the locator";
}
}

namespace gameplay_hud_tests
{
TEST_F(GameplayHudTest, AnotherSceneLoadedHidesTheHudAndBindingTwiceOnlyWarns)
{
    StartLevel("Forest 1-1");
    Tobbin::m_instance = MakeHero(3.0f, 3.0f);
    MakeHud();
    EnterGameplay();
    RunFrame();
    // A full cut scene is played first, so the displays have been hidden and brought back before
    // the load is reported. Loading the gameplay scene itself must then leave them showing.
    m_Scene->set_inCinematic(true);
    m_Scene->set_inCinematic(false);
    m_Hud->OnLevelWasLoaded(SpeckPlaces::get_GAMEPLAY()->sceneIx);
    EXPECT_FALSE(m_Hud->TypedView()->get_lifePresenter()->get_isHidden()) << "the gameplay scene changes nothing";

    // The load comes in the middle of a cut scene, so the bars are up. Leaving for the map removes
    // them and keeps the displays hidden. The pause button only fades to alpha 0, while a level's
    // end makes its object inactive.
    m_Scene->set_inCinematic(true);
    m_Hud->OnLevelWasLoaded(SpeckPlaces::get_MAP()->sceneIx);
    EXPECT_TRUE(m_Hud->TypedView()->get_lifePresenter()->get_isHidden());
    EXPECT_TRUE(m_Hud->TypedView()->get_currencyPresenter()->get_isHidden());
    EXPECT_FALSE(BarsVisible());
    EXPECT_FLOAT_EQ(m_PauseSprite->get_alpha(), 0.0f);
    EXPECT_TRUE(m_PauseSprite->get_gameObject()->get_activeSelf()) << "the button's object stays";

    ConsoleCapture console;
    // The arrival has already bound the HUD, so this call may only warn. The searched text starts
    // at a closing brace because just the end of the message is compared, not what comes before
    // it.
    m_Hud->DoBind();
    EXPECT_NE(console.Text().find("} GameplayHUDPresenter is trying to bind even though it has already m_bound."),
              std::string::npos);
    // The first call really unbinds; the second finds nothing bound and warns.
    m_Hud->DoUnbind();
    m_Hud->DoUnbind();
    EXPECT_NE(console.Text().find("} GameplayHUDPresenter is trying to unbind even though it is not m_bound."),
              std::string::npos);
}

// A collected coin asks the scene for the HUD: it flies to the view's loot chest as the camera on
// the HUD's object draws it, and looks again once the HUD it found is gone.
TEST_F(GameplayHudTest, CoinsFindTheHudCameraAndItsLootChest)
{
    // Both references are static and outlast a test. They are saved and cleared so that the lookup
    // starts with nothing found, and put back at the end.
    SE::Camera* savedCamera = VaderLoot::m_hudCamera;
    SE::Transform* savedChest = VaderLoot::m_lootChestTarget;
    VaderLoot::m_hudCamera = nullptr;
    VaderLoot::m_lootChestTarget = nullptr;

    // A failed lookup must not be remembered as an answer: the same calls have to find the camera
    // and chest once the HUD has been made.
    EXPECT_EQ(VaderLoot::get_hudCamera(), nullptr) << "no HUD yet";
    EXPECT_EQ(VaderLoot::get_lootChestTarget(), nullptr);

    MakeHud();
    auto* camera = m_Hud->get_gameObject()->AddComponent<SE::Camera>();
    auto* chest = Child(m_Hud->get_gameObject(), "LootChest")->get_transform();
    m_Hud->TypedView()->m_lootChestTarget = chest;
    EXPECT_EQ(VaderLoot::get_hudCamera(), camera);
    EXPECT_EQ(VaderLoot::get_lootChestTarget(), chest);

    // By now both statics point at objects that are about to be destroyed, so the getters must
    // notice this and search again, finding nothing. UnlistenHud also clears m_Hud, so TearDown
    // does not touch the HUD again.
    UnlistenHud();
    EXPECT_EQ(VaderLoot::get_hudCamera(), nullptr) << "the destroyed HUD is not kept";
    EXPECT_EQ(VaderLoot::get_lootChestTarget(), nullptr);

    VaderLoot::m_hudCamera = savedCamera;
    VaderLoot::m_lootChestTarget = savedChest;
}
}
