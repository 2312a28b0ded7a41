// The enemy shooter: each action plays its firing clip with the idle clip queued and fires an enemy
// at the spawn point beside the shooter, initialised with the shooter's own parameters; without an
// enemy or a spawn point only a warning.
#include <string>
#include <vector>

#include "Game/Characters/Npc.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/NpcEvolvesTobbin.h"
#include "Game/Doodads/NpcShooter.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace npc_shooter_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;
using Notes = std::vector<std::string, gc_allocator<std::string>>;

class ShooterArt : public CvAnim
{
    SCRIPT_CLASS(ShooterArt, CvAnim, kGameAssemblyName, "NpcShooterTests", "ShooterArt")
public:
    // Claims to have any clip, so the shooter never passes one over and each request ends up in
    // the notes, in the order made.
    bool HasClip(ScriptString*) override { return true; }
    void Play(ScriptString* clip) override { notes.push_back("play " + Framework::Utf8(clip)); }
    void Queue(ScriptString* clip) override { notes.push_back("queue " + Framework::Utf8(clip)); }

    Notes notes;

protected:
    // There is no animation behind this art. Play and Queue are overridden to write notes and
    // never ask for it.
    Anim* get_anim() override { return nullptr; }
};

class FiredEnemy : public Npc
{
    SCRIPT_CLASS(FiredEnemy, Npc, kGameAssemblyName, "NpcShooterTests", "FiredEnemy")
public:
    // Keeps the array it was given and does not call Npc's own OnInit, so the test can compare the
    // pointer with the one the shooter received.
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) override { given = parameters; }
    ScriptArrayOf<DoodadParameters*>* given = nullptr;
};

class NpcShooterTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // The manager gets one frame to run before a test adds its own objects.
        MakeManager();
        RunFrame();
    }
};

TEST_F(NpcShooterTest, EachShotPlaysTheFiringClipAndFiresAnEnemyWithTheShootersParameters)
{
    GameObject* prefab = Object("Enemy");
    prefab->SetActive(false);
    auto* enemyPrefab = prefab->AddComponent<FiredEnemy>();
    GameObject* room = Object("Room");
    GameObject* object = Object("NpcShooter");
    // Shooter and fired enemy are counted as children of this room. The prefab, the muzzle and the
    // placement stay outside it, so a count of 2 means exactly one shot.
    object->get_transform()->SetParent(room->get_transform(), false);
    auto* shooter = object->AddComponent<NpcShooter>();
    shooter->m_artPrefab = Object("ArtPrefab")->AddComponent<ShooterArt>();
    shooter->m_artParent = object->get_transform();
    shooter->m_npcPrefab = enemyPrefab;
    shooter->m_projectileSpawnPoint = Object("Muzzle")->get_transform();
    // A place other than the shooter's own, so the enemy's position shows that the spawn point was
    // used.
    shooter->m_projectileSpawnPoint->set_position(Vector3(3.0f, 1.0f, 0.0f));
    GameObject* placement = Object("Placement");
    placement->AddComponent<DelayParameter>()->m_delayTimeInSeconds = 1.0f;
    ScriptArrayOf<DoodadParameters*>* parameters = placement->GetComponents<DoodadParameters>();
    shooter->OnInit(parameters);
    // The art is an instance made from the prefab during OnInit, so the notes must be read from it
    // and not from the prefab.
    auto* art = dynamic_cast<ShooterArt*>(shooter->get_art());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->notes, (Notes{"play idle"}));

    // The frames outlast the delay of one second but not a second one, so the notes show a single
    // shot: the firing clip, then idle queued behind it.
    RunFrames(35);
    EXPECT_EQ(art->notes, (Notes{"play idle", "play fire", "queue idle"}));
    ASSERT_EQ(room->get_transform()->get_childCount(), 2) << "the enemy beside the shooter";
    auto* fired = room->get_transform()->GetChild(1)->get_gameObject()->GetComponent<FiredEnemy>();
    ASSERT_NE(fired, nullptr);
    // The very same array is handed on, not a copy with equal contents.
    EXPECT_EQ(fired->given, parameters);
    EXPECT_EQ(fired->get_transform()->get_position(), Vector3(3.0f, 1.0f, 0.0f));

    // Without a spawn point: the warning, the clip all the same.
    shooter->m_projectileSpawnPoint = nullptr;
    ConsoleCapture console;
    // Called directly, without waiting for the delay. It adds another "play fire" and "queue idle"
    // to the three notes so far, which makes 5.
    shooter->Spawn();
    EXPECT_NE(console.Text().find("} NpcShooter NpcShooter has no enemy prefab or spawn point to fire."),
              std::string::npos);
    EXPECT_EQ(art->notes.size(), 5u);
}

TEST_F(NpcShooterTest, TheEvolvingMarkerFlagsItsEnemyAndLogsWhenThereIsNone)
{
    GameObject* object = Object("Boss");
    // Inactive until both components are on it, so the marker finds its enemy already there when
    // it is switched on.
    object->SetActive(false);
    auto* enemy = object->AddComponent<FiredEnemy>();
    object->AddComponent<NpcEvolvesTobbin>();
    object->SetActive(true);
    GameObject* lone = Object("Lone");
    lone->AddComponent<NpcEvolvesTobbin>();
    ConsoleCapture console;
    // The marker does its work during this frame and not when it is added, which is why the
    // console capture can start after both markers exist.
    RunFrame();
    EXPECT_TRUE(enemy->get_evolvesTobbin());
    EXPECT_NE(console.Text().find("} NpcEvolvesTobbin on Lone has no enemy to mark."), std::string::npos)
        << console.Text();
}
}

SCRIPT_MEMBERS(npc_shooter_tests::ShooterArt)
{
}

SCRIPT_MEMBERS(npc_shooter_tests::FiredEnemy)
{
}
