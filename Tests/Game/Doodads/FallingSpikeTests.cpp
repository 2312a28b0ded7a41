// The falling spike over real physics: it warns only for a hero below it within two units across
// while it is on screen, drops after the warning clip, breaks on the ground and grows a new spike
// from the pool; a pause takes the fall's gravity away and the fall starts again after it.
#include "Game/Characters/AnimProjectile.h"
#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Doodads/FallingSpike.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace falling_spike_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// The spike's art: the warning clip lasts half a second, the others one.
class SpikeArt : public CvAnim
{
    SCRIPT_CLASS(SpikeArt, CvAnim, kGameAssemblyName, "FallingSpikeTests", "SpikeArt")
public:
    // Only the clip's name is kept, since no animation runs behind this art; the tests read the
    // latest request through Last.
    void Play(ScriptString* clip) override { lastClip = clip; }
    void Stop() override {}
    // The name compared here has to match the warning clip name given in Hanger; otherwise the
    // warning would last 1 second instead of 0.5 and the frame counts below would no longer fit.
    float GetLength(ScriptString* clip) override { return Framework::Utf8(clip) == "warn" ? 0.5f : 1.0f; }
    // The pointer is null before the first Play and after a test clears it, so it is checked
    // before conversion.
    std::string Last() const { return lastClip != nullptr ? Framework::Utf8(lastClip) : ""; }

    ScriptString* lastClip = nullptr;

protected:
    Anim* get_anim() override { return nullptr; }
};

class FallingSpikeTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: it saves the current camera rig, which MakeCamera then
        // replaces. In the other order TearDown would put the test's own camera back.
        HazardTest::SetUp();
        // With 8 units of view each side, x runs from -8 to 8 and y from -4.5 to 4.5, so a spike
        // at (0, 4) is on screen and one at x 20 is not.
        MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
        StartClock();
        GameObject* ground = Object("Ground");
        ground->set_layer(TobbinLayers::_terrain);
        // A box 1 high centred at -0.5 has its top at y 0, the height at which the heroes stand.
        ground->get_transform()->set_position(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<RevazErevav::BoxCollider>()->set_size(Vector3(60.0f, 1.0f, 1.0f));
    }

    // The pooled spike's prefab: a free body with a small trigger, its hit detector and art below.
    static AnimProjectile* SpikePrefab()
    {
        GameObject* object = Object("Spike");
        // The template stays inactive for good, so it does not fall or hit anything itself; only
        // the spikes made from it do.
        object->SetActive(false);
        object->AddComponent<RevazErevav::Rigidbody>();
        auto* sphere = object->AddComponent<RevazErevav::SphereCollider>();
        sphere->set_radius(0.2f);
        sphere->set_isTrigger(true);
        auto* spike = object->AddComponent<AnimProjectile>();
        GameObject* detector = Object("Detector");
        detector->set_layer(TobbinLayers::_enemyAttackColliders);
        detector->get_transform()->SetParent(object->get_transform(), false);
        auto* reach = detector->AddComponent<RevazErevav::SphereCollider>();
        reach->set_radius(0.05f);
        reach->set_isTrigger(true);
        detector->AddComponent<AnimationHitDetector>();
        GameObject* art = Object("Art");
        art->get_transform()->SetParent(object->get_transform(), false);
        spike->m_childAnim = art->AddComponent<SpikeArt>();
        return spike;
    }

    // Builds a hanger with its own prefab and initialises it, so that get_spike already returns a
    // hanging spike when this returns.
    FallingSpike* Hanger(float x, float y)
    {
        GameObject* object = Object("FallingSpike");
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        auto* hanger = object->AddComponent<FallingSpike>();
        hanger->m_spikePrefab = SpikePrefab();
        // The hanger is its own spike parent, which is why the tests compare a hanging spike's
        // parent with the hanger's transform.
        hanger->m_spikeParent = object->get_transform();
        hanger->m_spikeIdleName = Framework::Text("idle");
        hanger->m_spikeWarningClipName = Framework::Text("warn");
        hanger->m_spikeFallClipName = Framework::Text("fall");
        hanger->m_spikeRespawnClipName = Framework::Text("grow");
        // Comes after the prefab, parent and clip names are set, because initialising makes the
        // first spike from them. Null means no placement parameters.
        static_cast<IDoodad*>(hanger)->OnInit(nullptr);
        return hanger;
    }

    // The unchecked cast holds because SpikePrefab gives each spike a SpikeArt. It follows the
    // current spike, so after a break it reads the new spike's art.
    static SpikeArt* Art(FallingSpike* hanger) { return static_cast<SpikeArt*>(hanger->get_spike()->m_childAnim); }
};

TEST_F(FallingSpikeTest, AHeroTwoAcrossBelowItOnScreenSetsItFallingAndANewSpikeGrows)
{
    FallingSpike* hanger = Hanger(0.0f, 4.0f);
    FallingSpike* offScreen = Hanger(20.0f, 4.0f);
    StartHero(2.01f, 0.0f);
    RunFrames(2);
    EXPECT_FALSE(hanger->m_warning) << "2.01 across";
    // At y 1 the centre of the 2-high box keeps its bottom on the ground, so only the distance
    // across changes, from 2.01 to the limit of 2.
    Tobbin::get_instance()->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    RunFrame();
    ASSERT_TRUE(hanger->m_warning) << "exactly 2 across";
    // Kept because get_spike returns the replacement once this one has broken.
    AnimProjectile* first = hanger->get_spike();
    EXPECT_EQ(first->get_transform()->get_parent(), hanger->get_transform());
    EXPECT_EQ(Art(hanger)->Last(), "warn");

    // The hero is now straight below the second spike, so being outside the view is all that keeps
    // it from warning. The first spike's warning runs on although he has left it.
    Tobbin::get_instance()->get_transform()->set_position(Vector3(20.0f, 1.0f, 0.0f));
    RunFrames(2);
    EXPECT_FALSE(offScreen->m_warning) << "off screen";

    RunFrames(15);
    ASSERT_TRUE(hanger->m_falling) << "after the half second of warning";
    EXPECT_EQ(first->get_transform()->get_parent(), nullptr);
    EXPECT_FALSE(first->get_gameObject()->GetComponent<RevazErevav::Rigidbody>()->get_isKinematic());
    EXPECT_EQ(Art(hanger)->Last(), "fall");

    // It reaches the ground in under a second and breaks; a new one grows for a second.
    RunFrames(35);
    EXPECT_TRUE(first->get_inPool()) << "broken on the ground";
    ASSERT_TRUE(hanger->m_respawning);
    EXPECT_FALSE(hanger->m_warning);
    EXPECT_EQ(Art(hanger)->Last(), "grow");
    EXPECT_EQ(hanger->get_spike()->get_transform()->get_position(), Vector3(0.0f, 4.0f, 0.0f));
    AnimProjectile* growing = hanger->get_spike();
    // No frame runs between this reading and the comparison, so an exact match shows that the
    // extra call did not restart the growth.
    const float grown = hanger->elapsedTime;
    hanger->RespawnSpike();
    EXPECT_EQ(hanger->get_spike(), growing) << "a second call while growing does nothing";
    EXPECT_EQ(hanger->elapsedTime, grown);
    RunFrames(31);
    EXPECT_FALSE(hanger->m_respawning);
    EXPECT_EQ(Art(hanger)->Last(), "idle");
}

TEST_F(FallingSpikeTest, APauseTakesTheFallsGravityAwayAndTheFallStartsAgainAfterIt)
{
    FallingSpike* hanger = Hanger(0.0f, 4.0f);
    StartHero(0.0f, 0.0f);
    // Long enough for the half-second warning to end, yet short enough that the spike is still in
    // the air when the pause comes.
    RunFrames(18);
    ASSERT_TRUE(hanger->m_falling);
    RevazErevav::Transform* spike = hanger->get_spike()->get_transform();
    auto* body = hanger->get_spike()->get_gameObject()->GetComponent<RevazErevav::Rigidbody>();
    Pause(true);
    RunFrame();
    EXPECT_FALSE(hanger->m_falling);
    const float held = spike->get_position().y;
    // The speed at the pause need not be zero; the check is that it stays the same over five
    // paused frames, which gravity would change.
    const Vector3 drift = body->get_velocity();
    RunFrames(5);
    EXPECT_NEAR(body->get_velocity().y, drift.y, 1e-4f) << "no gravity while paused";
    // The last clip was already the fall clip before the pause, so it is cleared to make the later
    // check prove a new Play.
    Art(hanger)->lastClip = nullptr;
    Pause(false);
    RunFrame();
    EXPECT_TRUE(hanger->m_falling);
    EXPECT_EQ(Art(hanger)->Last(), "fall") << "replayed";
    RunFrames(3);
    EXPECT_LT(body->get_velocity().y, drift.y - 0.5f) << "gravity again";
    EXPECT_LT(spike->get_position().y, held);
}

TEST_F(FallingSpikeTest, ASecondInstanceKeepsThePresentSpikeAndSaysSo)
{
    FallingSpike* hanger = Hanger(0.0f, 4.0f);
    AnimProjectile* present = hanger->get_spike();
    // Capturing starts after Hanger has made the first spike, so the message found below comes
    // from the second call.
    ConsoleCapture console;
    hanger->InstantiateAnim();
    EXPECT_EQ(hanger->get_spike(), present);
    EXPECT_NE(console.Text().find("} Did not instantiate spike animation."), std::string::npos);
}
}

SCRIPT_MEMBERS(falling_spike_tests::SpikeArt)
{
    SCRIPT_FIELD(lastClip);
}
