// The small prompts: the yes/no panel's texts, default answer and replies; the action button's
// picture by kind; the tooltip icon, inert until initialised.
#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/ActionButton.h"
#include "Game/Interface/IYesNoModel.h"
#include "Game/Interface/ToolTipIcon.h"
#include "Game/Interface/YesNoPresenter.h"
#include "Game/Interface/YesNoView.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/Interface/HudFrames.h"

namespace prompts_tests
{
// A yes/no question that notes the answers it was given.
class NotedQuestion : public ScriptObject, public virtual Corvane::Speck::IYesNoModel
{
    SCRIPT_CLASS(NotedQuestion, ScriptObject, kGameAssemblyName, "PromptsTests", "NotedQuestion")
public:
    ScriptString* get_headerText() override { return Framework::Text("Rest?"); }
    ScriptString* get_messageText() override { return Framework::Text("Sleep in the tent"); }
    // Appends instead of overwriting, so order and repeats stay visible: yes and then no gives
    // "yes no ", with the trailing space.
    void SetResponse(bool yes) override { answers += yes ? "yes " : "no "; }
    std::string answers;
};
}

SCRIPT_MEMBERS(prompts_tests::NotedQuestion)
{
    builder.Interface<Corvane::Speck::IYesNoModel>();
}

namespace prompts_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using FrameworkTests::StoredButton;

class PromptsTest : public hud_frames::HudFramesTest
{
protected:
    void SetUp() override
    {
        HudFramesTest::SetUp();
        // The selection is static and the panel changes it on opening, so it is kept here and put
        // back in TearDown for the tests that follow.
        m_SavedSelection = CvUIButtonKeys::m_selectedObject;
    }
    void TearDown() override
    {
        CvUIButtonKeys::m_selectedObject = m_SavedSelection;
        HudFramesTest::TearDown();
    }

    static CvUITxt* Label(const char* name)
    {
        SE::GameObject* object = Object(name);
        object->AddComponent<UILabel>()->set_enabled(false);
        return object->AddComponent<CvRIRITxt>();
    }

private:
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline CvUIButtonKeys* m_SavedSelection = nullptr;
};

TEST_F(PromptsTest, TheYesNoPanelShowsItsQuestionOpensOnNoAndRepliesUntilUnbound)
{
    SE::GameObject* object = Object("YesNoMenu");
    auto* view = object->AddComponent<YesNoView>();
    view->m_headerLabel = Label("Header");
    view->m_messageLabel = Label("Message");
    SE::GameObject* yes = Object("Yes");
    SE::GameObject* no = Object("No");
    view->m_yesButton = yes->AddComponent<StoredButton>();
    view->m_noButton = no->AddComponent<StoredButton>();
    yes->AddComponent<CvUIButtonKeys>();
    auto* noKeys = no->AddComponent<CvUIButtonKeys>();
    // The object is active, so a component wakes as soon as it is added. The presenter therefore
    // comes last, when the view already has its labels and buttons.
    auto* presenter = object->AddComponent<YesNoPresenter>();
    auto* question = ScriptNew<NotedQuestion>();

    presenter->GoWithModel(question);
    EXPECT_EQ(Framework::Utf8(view->m_headerLabel->get_text()), "Rest?");
    EXPECT_EQ(Framework::Utf8(view->m_messageLabel->get_text()), "Sleep in the tent");
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), noKeys) << "no is the default answer";

    static_cast<StoredButton*>(view->m_yesButton)->ClickInner();
    // The second click still counts: an answer does not unbind the panel, so closing it after a
    // reply is left to others.
    static_cast<StoredButton*>(view->m_noButton)->ClickInner();
    EXPECT_EQ(question->answers, "yes no ");
    // The same yes click is repeated after this, and the unchanged string shows that unbinding
    // took the reply away.
    static_cast<Presenter*>(presenter)->Unbind();
    static_cast<StoredButton*>(view->m_yesButton)->ClickInner();
    EXPECT_EQ(question->answers, "yes no ") << "an unbound panel no longer answers";
}

TEST_F(PromptsTest, TheActionButtonPicksItsPictureByTheExactKind)
{
    SE::GameObject* object = Object("ActionButton");
    auto* sprite = object->AddComponent<UISprite>();
    sprite->set_enabled(false);
    auto* button = object->AddComponent<ActionButton>();
    button->m_actionButtonSprite = sprite;
    // The match is exact and minds the case: "tent" gives the door, while "Tent" falls through to
    // the attack picture, as do the unlisted "bush" and a missing kind. Several kinds share a
    // picture, so each has its own row.
    const struct
    {
        const char* kind;
        const char* sprite;
    } cases[] = {{"tent", "door"},         {"warpPoint", "door"}, {"Tent", "attack"},     {"chest", "chest"},
                 {"blacksmith", "talk"},   {"architect", "talk"}, {"weaponMaster", "talk"}, {"bush", "attack"},
                 {nullptr, "attack"}};
    for (const auto& row : cases)
    {
        // A missing kind is passed as a null string and not as an empty text, so the null case
        // itself is tested.
        button->SetIcon(row.kind != nullptr ? Framework::Text(row.kind) : nullptr);
        EXPECT_EQ(Framework::Utf8(sprite->get_spriteName()), row.sprite) << (row.kind ? row.kind : "none");
    }
}

TEST_F(PromptsTest, TheTooltipShowsExactlyWhileItsButtonIsPressedOnceInitialised)
{
    SE::GameObject* tooltip = Object("Tooltip");
    SE::GameObject* object = Object("ToolTipIcon");
    auto* button = object->AddComponent<StoredButton>();
    auto* icon = object->AddComponent<ToolTipIcon>();
    icon->m_button = button;
    icon->m_toolTipParent = tooltip;
    button->get_controlState();
    // The button is already pressed before Init(), the one state that would show the tooltip. That
    // it stays hidden is therefore due to the missing initialisation and not to an idle button.
    button->m_inner->controlState = Corvane::UI::UIClickableControlState::ACTIVE;
    tooltip->SetActive(false);
    RunFrame();
    EXPECT_FALSE(tooltip->get_activeSelf()) << "inert as the game leaves it";

    icon->Init();
    using State = Corvane::UI::UIClickableControlState;
    // The order covers the changes as well as the states: shown, hidden by OVER, shown again by a
    // second ACTIVE, hidden by DISABLED and still hidden at NORMAL. Without the second ACTIVE, a
    // tooltip that works only once would pass.
    for (State state : {State::ACTIVE, State::OVER, State::ACTIVE, State::DISABLED, State::NORMAL})
    {
        button->m_inner->controlState = state;
        // The icon follows the button's state during a frame, so one has to run between setting
        // the state and reading the tooltip.
        RunFrame();
        EXPECT_EQ(tooltip->get_activeSelf(), state == State::ACTIVE) << static_cast<int>(state);
    }
}
}
