// Villagers: a lost villager touched by the hero is rescued once and leaves after its clip's
// length of game time; a unique one pauses the game until its dialogue ends, or is rescued at once
// when no dialogue can show; a found villager stands only once rescued.
#include <string>
#include <vector>

#include "Game/Doodads/DialogueRequests.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/FoundVillager.h"
#include "Game/Doodads/LostVillager.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace villagers_tests
{
using namespace progress_tests;
using Corvane::Speck::Gameplay::Doodads::Parameters::TextParameter;
using RevazErevav::GameObject;

// Art with the clips "idle", "talk" and "cheer" (0.5 s), noting what it plays.
class VillagerArt : public CvAnim
{
    // Stands in for real art by writing down the clips it is asked to play, so a test can compare
    // the exact order or just the latest entry.
    SCRIPT_CLASS(VillagerArt, CvAnim, kGameAssemblyName, "VillagersTests", "VillagerArt")
public:
    bool HasClip(ScriptString* clip) override
    {
        const std::string name = Framework::Utf8(clip);
        return name == "idle" || name == "talk" || name == "cheer";
    }
    // The length is the same for whatever clip is asked about; the timing in the rescue test rests
    // on this half second.
    float GetLength(ScriptString*) override { return 0.5f; }
    void Play(ScriptString* clip) override { played.push_back(Framework::Utf8(clip)); }
    // Playing without a clip name is recorded as "default", which keeps it apart from a named clip
    // in the comparisons.
    void Play() override { played.push_back("default"); }

    // The allocator is part of the vector's type, so an expected list must name the same allocator
    // or the comparison won't compile.
    std::vector<std::string, gc_allocator<std::string>> played;

protected:
    Anim* get_anim() override { return nullptr; }
};

int g_Found = 0;
// Both arguments are ignored: the tests care how often the event is raised, not what it carries.
void CountFound(ScriptObject*, ScriptObject*)
{
    ++g_Found;
}

// The dialogue box as the gameplay interface shows it: it takes a text unless told it is busy.
bool g_Busy = false;
// Holds the callback of the last accepted text. Nothing here calls it by itself, so a dialogue
// stays open until a test calls it.
CvCallback* g_OnFinished = nullptr;
std::string g_Shown;
bool ShowTextForTest(ScriptString* text, ScriptString*, CvCallback* onFinished)
{
    // The refusal comes before anything is stored, so a busy box leaves the earlier text and
    // callback as they were.
    if (g_Busy)
        return false;
    g_Shown = Framework::Utf8(text);
    g_OnFinished = onFinished;
    return true;
}

const DialogueRequests* RequestsForTest()
{
    // The table is static because its address is handed out and must stay valid after the function
    // returns.
    static constexpr DialogueRequests kRequests{&ShowTextForTest, nullptr};
    return &kRequests;
}

// Sets up a level with statistics, a hero and two known villagers, "Ola" who is ordinary and
// "Elder" who is unique. Tests call OnTriggerEnter directly with the hero's collider, so no
// physical contact has to be arranged.
class VillagersTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // These globals outlive the fixture object, so a count, busy flag or callback from an
        // earlier test has to be wiped here.
        g_Found = 0;
        g_Busy = false;
        g_OnFinished = nullptr;
        g_Shown.clear();
        // set_finder hands back the finder it replaces; TearDown needs that value to undo the
        // swap.
        m_SavedFinder = DialogueRequests::set_finder(&RequestsForTest);
        MakeServices();
        m_Villagers = RevazErevav::ScriptableObject::CreateInstance<VillagerDatabase>();
        m_Villagers->m_villagerData = ScriptNew<VillagerDataList>();
        m_Data->m_villagerDatabase = m_Villagers;
        // The art has to exist before AddVillager runs, since each record takes the current m_Art
        // pointer and would otherwise hold null. The data list above is needed first for the same
        // reason: AddVillager adds to it without a check.
        m_Art = Object("VillagerArt")->AddComponent<VillagerArt>();
        AddVillager("Ola", false);
        AddVillager("Elder", true);
        // The current level is named before the statistics are initialised, so Init already runs
        // with "Forest 1-1" in place.
        m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
        m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
        m_Statistics->Init();
        MakeManager();
        RunFrame();
        Tobbin* hero = MakeHero(3.0f, 3.0f);
        m_HeroCollider = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
        // The handler is kept in a member because TearDown must pass the same one to
        // RemoveListener.
        m_Listener = EventBusHandler::Make(&CountFound, nullptr);
        EventBus::get_instance()->AddListener<VillagerFoundEvent>(m_Listener);
    }

    void TearDown() override
    {
        // The bus is reached through a shared instance, so a listener left on it would go on
        // counting in later tests.
        EventBus::get_instance()->RemoveListener<VillagerFoundEvent>(m_Listener);
        DialogueRequests::set_finder(m_SavedFinder);
        RevazErevav::Object::DestroyImmediate(m_Villagers);
        ProgressTest::TearDown();
    }

    // Records differ in id and uniqueness alone; art and thanks text are shared by all of them.
    void AddVillager(const char* id, bool unique)
    {
        auto* villager = ScriptNew<VillagerData>();
        villager->m_id = T(id);
        villager->m_animationPrefab = m_Art;
        villager->m_isUnique = unique;
        villager->m_dialogueText = T("thanks");
        m_Villagers->m_villagerData->Add(villager);
    }

    // Builds the object that carries a villager's id. Its parameter components are what OnInit
    // receives, so the id reaches a villager through them and not through a field set by the test.
    GameObject* Placement(const char* id)
    {
        GameObject* placement = Object("Placement");
        placement->AddComponent<TextParameter>()->m_text = T(id);
        return placement;
    }

    // Fills in the clips and art first and calls OnInit last, because OnInit already decides
    // between a villager to rescue and the replacement for one rescued before. Every call makes a
    // new object, so the same id can be placed twice. Passing false leaves the replacement art
    // null.
    LostVillager* MakeLost(const char* id, bool withReplacement = true)
    {
        GameObject* object = Object("LostVillager");
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* villager = object->AddComponent<LostVillager>();
        villager->m_animParent = object->get_transform();
        villager->m_idleClipName = T("idle");
        villager->m_alreadyRescuedReplacementAnimPrefab = withReplacement ? m_Art : nullptr;
        villager->m_foundClipNames = ScriptNewArray<ScriptString*>(1);
        (*villager->m_foundClipNames)[0] = T("cheer");
        villager->OnInit(Placement(id)->GetComponents<DoodadParameters>());
        return villager;
    }

    static void Pause(bool paused) { EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false)); }
    // Gives null when the villager has no art or art of another type, as with one that was already
    // rescued.
    static VillagerArt* ArtOf(LostVillager* villager) { return dynamic_cast<VillagerArt*>(villager->villagerAnim); }

    VillagerDatabase* m_Villagers = nullptr;
    VillagerArt* m_Art = nullptr;
    LevelStatistics* m_Statistics = nullptr;
    RevazErevav::BoxCollider* m_HeroCollider = nullptr;
    EventBusHandler* m_Listener = nullptr;
    DialogueRequests::Finder m_SavedFinder = nullptr;
};

TEST_F(VillagersTest, ALostVillagerIsRescuedOnceAndLeavesAfterItsClipOfGameTime)
{
    LostVillager* villager = MakeLost("Ola");
    ASSERT_NE(ArtOf(villager), nullptr);
    EXPECT_EQ(ArtOf(villager)->played, (std::vector<std::string, gc_allocator<std::string>>{"idle"}));
    ConsoleCapture console;
    villager->OnTriggerEnter(m_HeroCollider);
    // The second touch must change nothing: the event count stays at 1.
    villager->OnTriggerEnter(m_HeroCollider);
    EXPECT_EQ(g_Found, 1);
    EXPECT_TRUE(m_Statistics->IsVillagerFound(T("Ola")));
    EXPECT_EQ(ArtOf(villager)->played.back(), "cheer");
    // The fixture assigns no found sound. The gap is logged, yet the event, the record and the
    // clip checked above still came through.
    EXPECT_NE(console.Text().find("} There was an error playing LostVillager's found sound effect."), std::string::npos);

    // 0.5 s of game time: paused frames add nothing.
    RunFrames(10);
    Pause(true);
    RunFrames(30);
    Pause(false);
    // By now 40 frames have passed, 30 of them paused. Seven more running frames, 17 in all, are
    // enough to remove the villager, so its being alive here shows that the pause held the clock.
    EXPECT_TRUE(Framework::IsAlive(villager));
    RunFrames(7);
    EXPECT_FALSE(Framework::IsAlive(villager));

    // Found villagers: the rescued one stands, the other leaves with its message.
    auto* found = Object("Found")->AddComponent<FoundVillager>();
    found->m_animParent = found->get_transform();
    found->OnInit(Placement("Ola")->GetComponents<DoodadParameters>());
    auto* missing = Object("Missing")->AddComponent<FoundVillager>();
    missing->OnInit(Placement("Elder")->GetComponents<DoodadParameters>());
    EXPECT_TRUE(found->get_repeatable());
    EXPECT_NE(found->villagerAnim, nullptr);
    EXPECT_NE(console.Text().find(" Destroying villager Elder since they have not yet been rescued."), std::string::npos);
    // A frame runs before the checks so that a deferred destroy can take effect.
    RunFrame();
    EXPECT_TRUE(Framework::IsAlive(found));
    EXPECT_FALSE(Framework::IsAlive(missing));

    // The same lost villager placed again in this level shows its replacement and never reacts.
    LostVillager* again = MakeLost("Ola");
    EXPECT_FALSE(again->get_enabled());
    EXPECT_EQ(again->villagerAnim, nullptr);
    // Stops the test if the child is absent, since the next line reaches into it.
    ASSERT_EQ(again->get_transform()->get_childCount(), 1);
    auto* replacement = again->get_transform()->GetChild(0)->get_gameObject()->GetComponent<VillagerArt>();
    // A single "default" entry shows that the replacement was played without a clip name and that
    // the idle clip was never started on it.
    EXPECT_EQ(replacement->played, (std::vector<std::string, gc_allocator<std::string>>{"default"}));
    again->OnTriggerEnter(m_HeroCollider);
    EXPECT_EQ(g_Found, 1);
}

// What a villager needs but cannot find is logged, and the rest of its work goes on.
TEST_F(VillagersTest, VillagersMissingTheirArtMachineOrStatisticsLogItAndCarryOn)
{
    ConsoleCapture console;
    // This first rescue puts Ola on record; the villagers made next with the same id depend on it
    // to count as rescued before.
    MakeLost("Ola")->OnTriggerEnter(m_HeroCollider);
    LostVillager* bare = MakeLost("Ola", false);
    EXPECT_FALSE(bare->get_enabled()) << "rescued before: no per-frame work, art or not";
    EXPECT_EQ(bare->get_transform()->get_childCount(), 0);
    EXPECT_NE(console.Text().find("} LostVillager LostVillager has no replacement art to show."), std::string::npos)
        << console.Text();

    auto* found = Object("Found")->AddComponent<FoundVillager>();
    found->OnInit(Placement("Ola")->GetComponents<DoodadParameters>());
    found->Interact();
    EXPECT_NE(console.Text().find("} FoundVillager Found has no state machine to send interact to."), std::string::npos)
        << console.Text();

    // Without the level's statistics nothing counts as found, and the rescue still happens.
    RevazErevav::Object::DestroyImmediate(m_Statistics);
    m_Statistics = nullptr;
    LostVillager* loose = MakeLost("Ola");
    loose->OnTriggerEnter(m_HeroCollider);
    // Ola was already rescued above, but with the statistics gone that record can't be consulted,
    // so the touch counts as a new rescue and the total goes from 1 to 2.
    EXPECT_EQ(g_Found, 2);
    EXPECT_TRUE(loose->found);
    EXPECT_NE(console.Text().find("} LostVillager LostVillager finds no level statistics; it counts as not found."),
              std::string::npos)
        << console.Text();
}

TEST_F(VillagersTest, AUniqueVillagerPausesTheGameUntilItsDialogueEnds)
{
    LostVillager* villager = MakeLost("Elder");
    villager->OnTriggerEnter(m_HeroCollider);
    EXPECT_TRUE(GameplayManager::IsGameplayPaused());
    EXPECT_EQ(g_Shown, "thanks");
    EXPECT_EQ(ArtOf(villager)->played.back(), "talk");
    // While the text is showing the villager is not yet found; the rescue waits for the callback.
    EXPECT_FALSE(villager->found);
    ASSERT_NE(g_OnFinished, nullptr);
    // Calling the stored callback plays the part of the dialogue closing. The pause, the found
    // flag and the clip must all have changed when it returns, as no frame runs in between.
    g_OnFinished->Call<void>();
    EXPECT_FALSE(GameplayManager::IsGameplayPaused());
    EXPECT_TRUE(villager->found);
    EXPECT_EQ(ArtOf(villager)->played.back(), "cheer");

    // A dialogue already showing refuses the text: the rescue happens at once and the game runs.
    g_Busy = true;
    // Elder was recorded as found in the first half. Without this removal the next Elder would
    // come up as already rescued, disabled and deaf to the touch.
    m_Statistics->RemoveVillagerFound(T("Elder"));
    LostVillager* refused = MakeLost("Elder");
    refused->OnTriggerEnter(m_HeroCollider);
    // No callback is called in this half, so the found flag can only come from the refusal itself.
    EXPECT_TRUE(refused->found);
    EXPECT_FALSE(GameplayManager::IsGameplayPaused());
}
}

SCRIPT_MEMBERS(villagers_tests::VillagerArt)
{
}
