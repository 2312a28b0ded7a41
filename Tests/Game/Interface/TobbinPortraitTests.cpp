// The hero's portrait: the figure copied from his form's prefab into the view's frame on the
// presenter's layer, his form's name, and the clips played one after another.
#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <string>
#include <vector>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Interface/TobbinPortraitModel.h"
#include "Game/Interface/TobbinPortraitPresenter.h"
#include "Game/Interface/TobbinPortraitView.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace tobbin_portrait_tests
{
// A figure whose only clip is "idle" (0.5 s) unless told it has none, noting what it plays.
class PortraitArt : public Corvane::Speck::CvAnim
{
    SCRIPT_CLASS(PortraitArt, Corvane::Speck::CvAnim, kGameAssemblyName, "TobbinPortraitTests", "PortraitArt")
public:
    // Clips other than "idle" are denied, so the presenter's choice is narrowed to one clip, or to
    // none when hasIdle is false.
    bool HasClip(ScriptString* clip) override { return hasIdle && Framework::Utf8(clip) == "idle"; }
    float GetLength(ScriptString*) override { return 0.5f; }
    void Play(ScriptString* clip) override { played.push_back(Framework::Utf8(clip)); }
    void Play() override { played.push_back("default"); }

    bool hasIdle = true;
    // The list takes its storage from the garbage collector, like the script object that holds it.
    std::vector<std::string, gc_allocator<std::string>> played;

protected:
    // There is no real Anim behind this figure; the overrides above answer for it.
    Corvane::Speck::Anim* get_anim() override { return nullptr; }
};
}

SCRIPT_MEMBERS(tobbin_portrait_tests::PortraitArt)
{
    // Registered as a script field so that a copy of the prefab takes over the value. The second
    // test relies on this when it changes m_Prefab and expects the next figure to have no clip.
    SCRIPT_FIELD(hasIdle);
}

namespace tobbin_portrait_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

class TobbinPortraitTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        Tobbin* hero = MakeHero();
        SE::GameObject* formObject = Object("Form");
        auto* form = formObject->AddComponent<TobbinAnimationController>();
        m_Prefab = Object("Figure")->AddComponent<PortraitArt>();
        form->m_characterAnimationPrefab = m_Prefab;
        // This is the path by which the presenter reaches the figure: from the hero to his form's
        // controller, and from there to the prefab.
        hero->m_tobbinAnimationController = form;
        SE::GameObject* object = Object("Portrait");
        // The layer is set on the presenter's object alone, so a figure found on layer 5 must have
        // been moved there.
        object->set_layer(5);
        m_View = object->AddComponent<TobbinPortraitView>();
        m_View->m_animParent = Object("Frame")->get_transform();
        SE::GameObject* name = Object("Name");
        name->AddComponent<UILabel>()->set_enabled(false);
        m_View->m_tobbinName = name->AddComponent<CvRIRITxt>();
        m_Portrait = object->AddComponent<TobbinPortraitPresenter>();
    }

    // The cast holds because the fixture's prefab is a PortraitArt and the figure is a copy of it.
    PortraitArt* Figure() { return static_cast<PortraitArt*>(m_Portrait->get_tobbinAnimation()); }

    PortraitArt* m_Prefab = nullptr;
    TobbinPortraitView* m_View = nullptr;
    TobbinPortraitPresenter* m_Portrait = nullptr;
};

TEST_F(TobbinPortraitTest, GoPlacesAFreshFigureOnThePresentersLayerWithTheFormsName)
{
    ConsoleCapture console;
    m_Portrait->GoWithModel(ScriptNew<TobbinPortraitModel>());
    PortraitArt* first = Figure();
    ASSERT_NE(first, nullptr);
    // The prefab itself must not be placed in the frame, or playing and destroying the figure
    // would act on the template.
    EXPECT_NE(first, m_Prefab);
    EXPECT_EQ(first->get_transform()->get_parent(), m_View->m_animParent);
    EXPECT_EQ(first->get_gameObject()->get_layer(), 5);
    EXPECT_EQ(Framework::Utf8(m_View->m_tobbinName->get_text()), "small");
    EXPECT_EQ(first->played, (std::vector<std::string, gc_allocator<std::string>>{"idle"}));
    EXPECT_NE(console.Text().find("] Playing clip idle"), std::string::npos);

    m_Portrait->GoWithModel(ScriptNew<TobbinPortraitModel>());
    // Going again replaces the figure, and the old one is checked after a frame so that its
    // destruction has taken place.
    RunFrame();
    EXPECT_EQ(m_View->m_animParent->get_childCount(), 1) << "the old figure is gone";
    EXPECT_FALSE(Framework::IsAlive(first));
}

TEST_F(TobbinPortraitTest, TheClipsFollowEachOtherAndAFigureWithoutThemNeverRestartsItsTimer)
{
    m_Portrait->GoWithModel(ScriptNew<TobbinPortraitModel>());
    // At 30 frames a second, 14 frames are 0.47 s, just short of the clip's 0.5 s. Two more make
    // 0.53 s, by which time the second clip has begun.
    RunFrames(14);
    EXPECT_EQ(Figure()->played.size(), 1u) << "half a second of the first idle";
    RunFrames(2);
    EXPECT_EQ(Figure()->played.size(), 2u);

    // The change is made on the prefab, so it shows in the figure made by the next GoWithModel,
    // not in the present one.
    m_Prefab->hasIdle = false;
    m_Portrait->GoWithModel(ScriptNew<TobbinPortraitModel>());
    RunFrames(30);
    // Thirty frames are about 1 s. A timer restarted with each half-second clip could not pass
    // 0.5, so a value above 0.9 shows that it was never reset.
    EXPECT_GT(m_Portrait->m_elapsedTime, 0.9f) << "nothing to play, so the timer runs on";
}
}
