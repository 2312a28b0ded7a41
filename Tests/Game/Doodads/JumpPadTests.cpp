// The jump pad over real physics: the hero standing in it bounces 8 in his first form and 5 in his
// second, once per jump clip however many steps he stays, and not while already rising; the heavy
// form squashes it every step; leaving puts the spring back to idle; missing pieces are named.
#include "Game/Doodads/JumpPad.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace jump_pad_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// A spring's art that knows the clips "idle", "jump" and the squashed one; a played clip plays
// until the test ends it, then the queued one follows.
class SpringArt : public CvAnim
{
    SCRIPT_CLASS(SpringArt, CvAnim, kGameAssemblyName, "JumpPadTests", "SpringArt")
public:
    bool HasClip(ScriptString* clipName) override
    {
        const std::string name = Framework::Utf8(clipName);
        return name == "idle" || name == "jump" || name == JumpPad::kSquashedClipName;
    }
    void Play(ScriptString* clipName) override
    {
        playing = clipName;
        queued = nullptr;
        if (Framework::Utf8(clipName) == JumpPad::kSquashedClipName)
            ++squashes;
    }
    void Queue(ScriptString* clipName) override { queued = clipName; }
    bool IsPlaying(ScriptString* clipName) override
    {
        return playing != nullptr && Framework::Utf8(playing) == Framework::Utf8(clipName);
    }
    void EndClip()
    {
        playing = queued;
        queued = nullptr;
    }
    std::string Playing() const { return playing != nullptr ? Framework::Utf8(playing) : ""; }

    ScriptString* playing = nullptr;
    ScriptString* queued = nullptr;
    int32_t squashes = 0;

protected:
    Anim* get_anim() override { return nullptr; }
};

class JumpPadTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        StartClock();
    }

    // A pad one unit wide with its trigger from y 0 to 0.5, its art hung under it.
    JumpPad* Pad()
    {
        GameObject* object = Object("JumpPad");
        object->SetActive(false);
        object->get_transform()->set_position(Vector3(0.0f, 0.25f, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(1.0f, 0.5f, 1.0f));
        box->set_isTrigger(true);
        auto* pad = object->AddComponent<JumpPad>();
        pad->m_repeatable = true;
        pad->m_jumpAnimPrefab = Object("SpringPrefab")->AddComponent<SpringArt>();
        pad->m_jumpAnimParent = Object("ArtParent")->get_transform();
        pad->m_jumpAnimParent->SetParent(object->get_transform(), false);
        pad->m_idleClipName = Framework::Text("idle");
        pad->m_jumpClipName = Framework::Text("jump");
        object->SetActive(true);
        static_cast<IDoodad*>(pad)->OnInit(nullptr);
        return pad;
    }

    static SpringArt* Art(JumpPad* pad) { return static_cast<SpringArt*>(FrameworkViewAs<CvAnim>(FrameworkObjectOf(pad->get_jumpAnim()))); }

    // The hero of the level, 0.2 above the pad, then walked onto it.
    TobbinMovementController* HeroOnPad(int32_t level)
    {
        RigidbodySkinnedBoxController* box = StartHero(-3.0f, 0.2f);
        Tobbin::get_instance()->get_stats()->set_level(level);
        RunFrame();
        box->Move(Vector2(3.0f, 0.0f));
        return Tobbin::get_instance()->get_tobbinMovementController();
    }
};

TEST_F(JumpPadTest, TheHeroBouncesByHisFormOncePerJumpClip)
{
    const struct
    {
        int32_t level;
        float height;
    } forms[] = {{1, 8.0f}, {2, 5.0f}};
    for (const auto& form : forms)
    {
        JumpPad* pad = Pad();
        SpringArt* art = Art(pad);
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->get_transform()->get_parent(), pad->m_jumpAnimParent);
        EXPECT_EQ(art->Playing(), "idle");

        TobbinMovementController* movement = HeroOnPad(form.level);
        RunFrames(3);
        EXPECT_TRUE(movement->customJumpHeightQueued) << "level " << form.level;
        EXPECT_EQ(movement->customNextJumpHeight, form.height);
        EXPECT_TRUE(movement->overrideJumpPress);
        EXPECT_EQ(art->Playing(), "jump");

        // Staying: no second bounce while the clip plays, another once it has ended.
        movement->customJumpHeightQueued = false;
        RunFrames(5);
        EXPECT_FALSE(movement->customJumpHeightQueued);
        art->EndClip();
        EXPECT_EQ(art->Playing(), "idle") << "queued after the jump";
        RunFrame();
        EXPECT_TRUE(movement->customJumpHeightQueued);

        // Already rising: the pad springs but does not launch him again.
        art->EndClip();
        movement->customJumpHeightQueued = false;
        movement->isJumpingUp = true;
        RunFrame();
        EXPECT_FALSE(movement->customJumpHeightQueued);
        EXPECT_EQ(art->Playing(), "jump");

        // Leaving sets the spring idle at once.
        movement->m_characterController->Move(Vector2(4.0f, 0.0f));
        RunFrames(2);
        EXPECT_EQ(art->Playing(), "idle");
        Tobbin::get_instance()->get_gameObject()->SetActive(false);
        pad->get_gameObject()->SetActive(false);
    }
}

TEST_F(JumpPadTest, TheHeavyFormSquashesItEveryStepAndNeverBounces)
{
    JumpPad* pad = Pad();
    TobbinMovementController* movement = HeroOnPad(3);
    RunFrames(2);
    const int32_t squashes = Art(pad)->squashes;
    EXPECT_GT(squashes, 0);
    RunFrames(3);
    EXPECT_GT(Art(pad)->squashes, squashes) << "again at each step";
    EXPECT_FALSE(movement->customJumpHeightQueued);
}

TEST_F(JumpPadTest, MissingPiecesAreNamed)
{
    ConsoleCapture console;
    GameObject* object = Object("BarePad");
    object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    JumpPad* pad = object->AddComponent<JumpPad>();
    pad->PlaySoundEffect();
    pad->PlayJumpAnimation();
    pad->m_jumpClipName = Framework::Text("jump");
    pad->PlayJumpAnimation();
    pad->m_idleClipName = Framework::Text("idle");
    pad->QueueIdleAnimation();
    pad->PlayCrushedAnimation();
    const std::string text = console.Text();
    for (const char* message :
         {"} Jump Pad doodad is missing art!",
          "} Jump Pad animation parent is not assigned. No place to put the Jump Pad art.",
          "} JumpPad art is missing a name for its idle animation clip", "} JumpPad is missing a sound effect.",
          "} Jump Pad is missing the name of its jump animation clip.", "} Missing JumpPad art.",
          "} JumpPad cannot queue an idle animation on missing art."})
        EXPECT_NE(text.find(message), std::string::npos) << message;

    JumpPad* dressed = Pad();
    ConsoleCapture again;
    dressed->InstantiateArt();
    const std::string twice = again.Text();
    const std::size_t at = twice.find("} JumpPad was asked to instantiate art even though art was already instantiated.");
    ASSERT_NE(at, std::string::npos) << twice;
    EXPECT_NE(twice.rfind('[', at), std::string::npos) << "opened with a bracket";
    dressed->m_idleClipName = Framework::Text("sleep");
    ConsoleCapture missing;
    dressed->PlayIdleAnimation();
    EXPECT_NE(missing.Text().find("} JumpPad art is missing animation clip sleep"), std::string::npos);
}
}

SCRIPT_MEMBERS(jump_pad_tests::SpringArt)
{
    SCRIPT_FIELD(playing);
    SCRIPT_FIELD(queued);
    SCRIPT_FIELD(squashes);
}
