// Checkpoints and heart pieces: the first touch heals fully and raises one checkpoint event with
// the checkpoint's id, later touches nothing; a heart piece touched twice counts once, and a piece
// the slot has taken is gone on a later visit of its level (not one taken and then given up).
#include <string>
#include <vector>

#include "Game/Doodads/Checkpoint.h"
#include "Game/Doodads/HeartPiece.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace checkpoint_tests
{
using namespace progress_tests;
using RevazErevav::GameObject;

// What the two handlers below have noted, in order of arrival. They are plain functions without a
// target, so the list is global and SetUp empties it for each test.
std::vector<std::string> g_Raised;

// The cast is unchecked, so this handler may be registered for CheckpointReachedEvent only.
void NoteCheckpoint(ScriptObject*, ScriptObject* record)
{
    g_Raised.push_back(Framework::Utf8(static_cast<CheckpointReachedEvent*>(record)->get_checkpointId()));
}

// Notes the id of an IdEvent, such as "HeartCollected". The cast is unchecked here too, so it
// belongs on IdEvent listeners only.
void NoteId(ScriptObject*, ScriptObject* record)
{
    g_Raised.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

// Sets up a level, its statistics and a hurt hero. The tests call OnTriggerEnter themselves with
// the hero's collider, so no physics step decides when a touch happens.
class CheckpointTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        g_Raised.clear();
        MakeServices();
        // The level id is the first half of the key under which the slot keeps a heart piece, as
        // in "Forest 1-1:HeartPiece(1.0, 1.0)".
        m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
        m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
        m_Statistics->Init();
        m_Hero = MakeHero(5.0f, 1.0f);
        m_HeroCollider = m_Hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    }

    // Leaves OnInit to the caller, because the animator and the clip parameters have to be set
    // before it, and some tests leave the animator out on purpose.
    template <class T>
    T* MakeAt(const char* name, RevazErevav::Vector3 at)
    {
        GameObject* object = Object(name);
        object->get_transform()->set_position(at);
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        return object->AddComponent<T>();
    }

    LevelStatistics* m_Statistics = nullptr;
    Tobbin* m_Hero = nullptr;
    RevazErevav::BoxCollider* m_HeroCollider = nullptr;
};

TEST_F(CheckpointTest, TheFirstTouchHealsFullyAndRaisesOneCheckpointEvent)
{
    EventBusHandler* listener = EventBusHandler::Make(&NoteCheckpoint, nullptr);
    EventBus::get_instance()->AddListener<CheckpointReachedEvent>(listener);
    // Name and place make the id: x and y with one decimal, z left out, which gives
    // "Checkpoint(12.5, -3.0)" below.
    auto* checkpoint = MakeAt<Checkpoint>("Checkpoint", RevazErevav::Vector3(12.5f, -3.0f, 0.0f));
    checkpoint->m_animator = checkpoint->get_gameObject()->AddComponent<RevazErevav::Animator>();
    // Repeatable, so that the silence of the second touch comes from the checked state and not
    // from a doodad that is used up after one touch.
    checkpoint->m_repeatable = true;
    checkpoint->OnInit(nullptr);
    EXPECT_FALSE(checkpoint->get_isChecked());

    ConsoleCapture console;
    checkpoint->OnTriggerEnter(m_HeroCollider);
    EXPECT_EQ(m_Hero->get_healthController()->get_currentHealth(), 5.0f);
    EXPECT_TRUE(checkpoint->get_isChecked());
    EXPECT_TRUE(m_Statistics->IsCheckpointActivated(T("Checkpoint(12.5, -3.0)")));
    EXPECT_NE(console.Text().find("} Checkpoints do not have a sound effect assigned."), std::string::npos);

    // Touched again (it repeats here), and placed again in the same level: checked, silent.
    m_Hero->get_healthController()->set_currentHealth(2.0f);
    // Health was lowered to 2 just before, so a second heal would show as 5.
    checkpoint->OnTriggerEnter(m_HeroCollider);
    // A new object with the same name and place has the same id. It finds that id in the
    // statistics during OnInit and is checked before anyone touches it.
    auto* again = MakeAt<Checkpoint>("Checkpoint", RevazErevav::Vector3(12.5f, -3.0f, 0.0f));
    again->m_animator = again->get_gameObject()->AddComponent<RevazErevav::Animator>();
    again->OnInit(nullptr);
    EXPECT_TRUE(again->get_isChecked());
    again->OnTriggerEnter(m_HeroCollider);
    EXPECT_EQ(m_Hero->get_healthController()->get_currentHealth(), 2.0f);
    // Three touches on two objects, one event.
    EXPECT_EQ(g_Raised, (std::vector<std::string>{"Checkpoint(12.5, -3.0)"}));
    // The bus is shared beyond this test, so each test takes its listeners off again.
    EventBus::get_instance()->RemoveListener<CheckpointReachedEvent>(listener);
}

// Without an animator nothing can show the state, but the touch still counts: an error instead of
// a null reference that would lose the checkpoint or the heart piece half-way.
TEST_F(CheckpointTest, ACheckpointOrHeartPieceWithoutItsAnimatorLogsItAndStillCounts)
{
    EventBusHandler* listener = EventBusHandler::Make(&NoteId, nullptr);
    EventBus::get_instance()->AddListener<IdEvent>(listener);
    ConsoleCapture console;
    auto* checkpoint = MakeAt<Checkpoint>("Checkpoint", RevazErevav::Vector3(2.0f, 0.0f, 0.0f));
    checkpoint->OnInit(nullptr);
    m_Hero->get_healthController()->set_currentHealth(1.0f);
    checkpoint->OnTriggerEnter(m_HeroCollider);
    EXPECT_TRUE(checkpoint->get_isChecked());
    EXPECT_EQ(m_Hero->get_healthController()->get_currentHealth(), 5.0f);
    EXPECT_TRUE(m_Statistics->IsCheckpointActivated(T("Checkpoint(2.0, 0.0)")));
    EXPECT_NE(console.Text().find("} Checkpoint Checkpoint has no animator to show its state."), std::string::npos)
        << console.Text();

    // Without the level's statistics a touch still heals and raises its event.
    RevazErevav::Object::DestroyImmediate(m_Statistics);
    // The component is destroyed by now; the fixture's pointer must not be used after this.
    m_Statistics = nullptr;
    // Registered only now, so the first checkpoint's event is not in the list. NoteId has been
    // listening since the start, but a checkpoint's event does not reach IdEvent listeners, so the
    // list holds the loose checkpoint alone.
    EventBusHandler* reached = EventBusHandler::Make(&NoteCheckpoint, nullptr);
    EventBus::get_instance()->AddListener<CheckpointReachedEvent>(reached);
    auto* loose = MakeAt<Checkpoint>("Loose", RevazErevav::Vector3(4.0f, 0.0f, 0.0f));
    loose->m_animator = loose->get_gameObject()->AddComponent<RevazErevav::Animator>();
    loose->OnInit(nullptr);
    // Hurt again, as the first checkpoint had already healed him to 5 and a missing heal would go
    // unseen.
    m_Hero->get_healthController()->set_currentHealth(1.0f);
    loose->OnTriggerEnter(m_HeroCollider);
    EXPECT_EQ(m_Hero->get_healthController()->get_currentHealth(), 5.0f);
    EXPECT_EQ(g_Raised, std::vector<std::string>{"Loose(4.0, 0.0)"});
    EXPECT_NE(console.Text().find("} Checkpoint Loose finds no level statistics; it counts as not activated."),
              std::string::npos)
        << console.Text();
    EventBus::get_instance()->RemoveListener<CheckpointReachedEvent>(reached);
    // Emptied so that the heart piece's event is checked on its own.
    g_Raised.clear();

    auto* piece = MakeAt<HeartPiece>("HeartPiece", RevazErevav::Vector3(1.0f, 1.0f, 0.0f));
    // Both parameters are set, which leaves the animator as the one thing the piece lacks.
    piece->spawnParameter = T("spawn");
    piece->collectedParameter = T("collected");
    piece->OnInit(nullptr);
    piece->OnTriggerEnter(m_HeroCollider);
    EXPECT_TRUE(piece->get_isCollected());
    EXPECT_EQ(m_Inventory->GetQuantity(T("heartPiece")), 1);
    EXPECT_EQ(g_Raised, (std::vector<std::string>{"HeartCollected"}));
    EXPECT_NE(console.Text().find("} HeartPiece HeartPiece has no animator to show its state."), std::string::npos)
        << console.Text();
    EventBus::get_instance()->RemoveListener<IdEvent>(listener);
}

TEST_F(CheckpointTest, AHeartPieceTouchedTwiceCountsOnceAndAnnouncesOnce)
{
    EventBusHandler* listener = EventBusHandler::Make(&NoteId, nullptr);
    EventBus::get_instance()->AddListener<IdEvent>(listener);
    auto* piece = MakeAt<HeartPiece>("HeartPiece", RevazErevav::Vector3(1.0f, 1.0f, 0.0f));
    piece->animator = piece->get_gameObject()->AddComponent<RevazErevav::Animator>();
    piece->spawnParameter = T("spawn");
    piece->collectedParameter = T("collected");
    piece->OnInit(nullptr);

    // The piece's own collider stands for any body that is not the hero.
    piece->OnTriggerEnter(piece->get_gameObject()->GetComponent<RevazErevav::Collider>());
    EXPECT_FALSE(piece->get_isCollected()) << "only the hero collects";
    piece->OnTriggerEnter(m_HeroCollider);
    // The first touch has switched the collider off, but a direct call does not care about that.
    // It is the piece's collected state that has to turn this touch away.
    piece->OnTriggerEnter(m_HeroCollider);
    EXPECT_TRUE(piece->get_isCollected());
    EXPECT_FALSE(piece->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled());
    EXPECT_EQ(m_Inventory->GetQuantity(T("heartPiece")), 1);
    EXPECT_EQ(g_Raised, (std::vector<std::string>{"HeartCollected"}));
    EventBus::get_instance()->RemoveListener<IdEvent>(listener);
}

TEST_F(CheckpointTest, AHeartPieceTheSlotHasTakenIsGoneOnTheNextVisit)
{
    EventBusHandler* listener = EventBusHandler::Make(&NoteId, nullptr);
    EventBus::get_instance()->AddListener<IdEvent>(listener);
    // Sets the current level before OnInit, since the piece looks up there whether the slot has
    // taken it, and the key includes the level. Pieces placed earlier stay in the scene but are
    // touched only when the test does so.
    auto place = [&](const char* level, float x) {
        m_Save->get_levelData()->set_currentLevelId(T(level));
        auto* piece = MakeAt<HeartPiece>("HeartPiece", RevazErevav::Vector3(x, 1.0f, 0.0f));
        piece->animator = piece->get_gameObject()->AddComponent<RevazErevav::Animator>();
        piece->spawnParameter = T("spawn");
        piece->collectedParameter = T("collected");
        piece->OnInit(nullptr);
        return piece;
    };
    place("Forest 1-1", 1.0f)->OnTriggerEnter(m_HeroCollider);
    // Saving makes this piece part of the slot. The piece taken further down is never saved, and
    // that difference decides which of them survives the quit.
    m_Save->Save();
    EXPECT_NE(Read(Slot(0)).find("\"Forest 1-1:HeartPiece(1.0, 1.0)\""), std::string::npos) << "kept in the slot";

    // A later visit, from the file: the piece comes up taken, silently, and stays so.
    m_Save->Load();
    // Drops the event of the first visit, so that anything in the list afterwards comes from the
    // second.
    g_Raised.clear();
    HeartPiece* again = place("Forest 1-1", 1.0f);
    EXPECT_TRUE(again->get_isCollected());
    EXPECT_FALSE(again->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled());
    again->OnTriggerEnter(m_HeroCollider);
    // The one piece from the file; the touch on the taken piece adds nothing.
    EXPECT_EQ(m_Inventory->GetQuantity(T("heartPiece")), 1);
    EXPECT_TRUE(g_Raised.empty());

    // Another piece of the level, and the same place in another level, are still there.
    EXPECT_FALSE(place("Forest 1-1", 7.0f)->get_isCollected());
    // Name and place equal those of the taken piece, so only the level part of the key tells them
    // apart.
    EXPECT_FALSE(place("Forest 1-2", 1.0f)->get_isCollected());

    // Quitting to the map gives up what the visit took: the piece and its count come back together.
    place("Forest 1-1", 7.0f)->OnTriggerEnter(m_HeroCollider);
    // One from the slot and one just taken, not yet saved.
    EXPECT_EQ(m_Inventory->GetQuantity(T("heartPiece")), 2);
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    // The quit goes back to the loaded state, so the count falls from 2 to 1. A piece placed again
    // at x 7 must then be free to take; if only one of the two were undone, the hero could lose a
    // piece or count it twice.
    EventBus::get_instance()->Raise(ScriptNew<QuitToMapEvent>());
    EXPECT_EQ(m_Inventory->GetQuantity(T("heartPiece")), 1);
    EXPECT_FALSE(place("Forest 1-1", 7.0f)->get_isCollected());
    EventBus::get_instance()->RemoveListener<IdEvent>(listener);
}
}
