// The map avatar: its form's animation, walking at its speed (enabled exactly while it walks),
// the facing by the animation parent's x scale and the arrival callback.
#include "Game/Framework/CvCallback.h"
#include "Game/FrontEnd/Map/TobbinAvatar.h"
#include "Tests/Game/FrontEnd/CountingAnim.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrontEndTests
{
namespace
{
namespace SE = RevazErevav;

int g_Arrivals = 0;
void CountArrival(const CvCallback&)
{
    ++g_Arrivals;
}

class AvatarTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_Arrivals = 0;
        CountingAnim::s_Played.clear();
    }
    void TearDown() override
    {
        CountingAnim::s_Played.clear();
        LevelFramesTest::TearDown();
    }
    // An avatar (held disabled, as its prefab is) with two forms, at the origin.
    Corvane::Speck::TobbinAvatar* MakeAvatar(float speed)
    {
        SE::GameObject* object = Object("Avatar");
        auto* avatar = object->AddComponent<Corvane::Speck::TobbinAvatar>();
        avatar->set_enabled(false);
        SE::GameObject* parent = Object("AnimParent");
        parent->get_transform()->set_parent(object->get_transform());
        parent->get_transform()->set_localScale(SE::Vector3(2.0f, 2.0f, 1.0f));
        avatar->m_animParent = parent->get_transform();
        avatar->m_speed = speed;
        avatar->m_tobbinAnimPrefabs = ScriptNewArray<Corvane::Speck::CvAnim*>(2);
        for (int i = 0; i < 2; ++i)
            (*avatar->m_tobbinAnimPrefabs)[i] = Object("Form")->AddComponent<CountingAnim>();
        return avatar;
    }
};
}

TEST_F(AvatarTest, ItWalksAtItsSpeedFacingItsWayAndCallsBackOnceOnArrival)
{
    auto* avatar = MakeAvatar(45.0f);
    avatar->Init(2);
    ASSERT_NE(avatar->get_tobbinAnim(), nullptr);
    EXPECT_EQ(avatar->get_tobbinAnim()->get_transform()->get_parent(), avatar->m_animParent);
    EXPECT_EQ(CountingAnim::s_Played, (std::vector<std::string>{"idle"}));

    avatar->MoveTo(SE::Vector3(-30.0f, 0.0f, 0.0f), CvCallback::Make(&CountArrival));
    EXPECT_TRUE(avatar->get_enabled());
    EXPECT_EQ(CountingAnim::s_Played.back(), "walk") << "no run clip";
    EXPECT_EQ(avatar->m_animParent->get_localScale().x, -2.0f) << "faces left, its size kept";
    RunFrames(19);  // 1.5 units a frame: 28.5 of 30
    EXPECT_EQ(g_Arrivals, 0);
    EXPECT_TRUE(avatar->get_enabled());
    RunFrames(2);
    EXPECT_EQ(g_Arrivals, 1);
    EXPECT_FALSE(avatar->get_enabled());
    EXPECT_EQ(avatar->get_transform()->get_position(), SE::Vector3(-30.0f, 0.0f, 0.0f));
    EXPECT_EQ(CountingAnim::s_Played.back(), "idle");

    // Straight up keeps the facing.
    avatar->MoveTo(SE::Vector3(-30.0f, 15.0f, 0.0f), CvCallback::Make(&CountArrival));
    EXPECT_EQ(avatar->m_animParent->get_localScale().x, -2.0f);
    RunFrames(11);
    EXPECT_EQ(g_Arrivals, 2);
}

TEST_F(AvatarTest, AFormOutsideItsPrefabsLeavesNoAnimationAndNoWalkAndSpeedZeroNeverArrives)
{
    for (int form : {0, 3})
    {
        auto* avatar = MakeAvatar(45.0f);
        avatar->Init(form);
        EXPECT_EQ(avatar->get_tobbinAnim(), nullptr) << form;
        avatar->MoveTo(SE::Vector3(10.0f, 0.0f, 0.0f), CvCallback::Make(&CountArrival));
        EXPECT_FALSE(avatar->get_enabled()) << form;
    }
    auto* still = MakeAvatar(0.0f);
    still->Init(1);
    still->MoveTo(SE::Vector3(10.0f, 0.0f, 0.0f), CvCallback::Make(&CountArrival));
    RunFrames(30);
    EXPECT_EQ(g_Arrivals, 0);
    EXPECT_TRUE(still->get_enabled());

    // A damaged scene can lose the animation parent: the avatar raises the null reference.
    auto* lost = MakeAvatar(45.0f);
    lost->m_animParent = nullptr;
    EXPECT_THROW(lost->Init(1), ScriptThrownException);
    EXPECT_THROW(lost->FaceRight(true), ScriptThrownException);
}

// Enabled before a form was given, it stops on arrival and raises for the animation it lacks.
TEST_F(AvatarTest, EnabledWithoutAFormItStopsOnArrivalAndRaises)
{
    auto* avatar = MakeAvatar(45.0f);
    avatar->set_enabled(true);
    ConsoleCapture console;
    RunFrame();
    EXPECT_FALSE(avatar->get_enabled());
    EXPECT_EQ(g_Arrivals, 0);
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
}
}
