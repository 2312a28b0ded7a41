/*
 * Drives the small in-level prompts. Each of the two panel presenters hooks its buttons in DoBind,
 * fills its view from its model in Go and unhooks in DoUnbind; a click arrives at a free function,
 * which passes it to a handler of the presenter held as the callback's target. The action button
 * and the tooltip icon stand apart: one maps a kind to a sprite name through a shared table, the
 * other follows its button's state in Update. The rest registers the types' members with the
 * script runtime.
 */
#include "Game/Interface/Prompts.h"

#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/ItemList.h"
#include "Game/Items/Items.h"
#include "Game/Items/LoaderPlacement.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

namespace Corvane::Speck
{
namespace
{
// The cast is unchecked, so this may be registered only with a YesNoPresenter as target, as DoBind
// does. The other two arguments are ignored.
void YesClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<YesNoPresenter*>(callback.target)->HandleYes();
}

void NoClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<YesNoPresenter*>(callback.target)->HandleNo();
}
}

void YesNoPresenter::Go()
{
    PanelPresenter::Go();
    YesNoView* view = Framework::Required(TypedView());
    IYesNoModel* model = Framework::Required(TypedModel());
    Framework::Required(view->get_headerLabel())->set_text(model->get_headerText());
    Framework::Required(view->get_messageLabel())->set_text(model->get_messageText());
    // The selection takes the button's key component, not the button itself. It is set on every
    // Go, so reopening the panel returns the selection to "no".
    CvUIButtonKeys::set_selectedObject(Framework::Required(view->get_noButton())->GetComponent<CvUIButtonKeys>());
}

void YesNoPresenter::DoBind()
{
    PanelPresenter::DoBind();
    YesNoView* view = Framework::Required(TypedView());
    // Both buttons are required here, while DoUnbind accepts missing ones.
    Framework::Required(view->get_yesButton())->add_GotClicked(CvCallback::Make(&YesClicked, this));
    Framework::Required(view->get_noButton())->add_GotClicked(CvCallback::Make(&NoClicked, this));
}

void YesNoPresenter::DoUnbind()
{
    PanelPresenter::DoUnbind();
    YesNoView* view = TypedView();
    // Unbinding tolerates a view or button that is already gone: each is checked instead of
    // required.
    if (view == nullptr)
        return;
    // Function and target must be the same pair as in DoBind, since the callback is made again
    // here for the removal.
    if (Framework::IsAlive(view->get_yesButton()))
        view->get_yesButton()->remove_GotClicked(CvCallback::Make(&YesClicked, this));
    if (Framework::IsAlive(view->get_noButton()))
        view->get_noButton()->remove_GotClicked(CvCallback::Make(&NoClicked, this));
}

namespace
{
void OkayClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<ConsumableUsedPresenter*>(callback.target)->HandleOkayButtonClicked();
}
}

void ConsumableUsedPresenter::Go()
{
    PanelPresenter::Go();
    // The item is read from the model at each Go, so a set_item made after that is not described
    // until the next one.
    Framework::Required(Framework::Required(TypedView())->get_itemDescription())
        ->UpdateDescription(Framework::Required(TypedModel())->get_item());
}

void ConsumableUsedPresenter::DoBind()
{
    PanelPresenter::DoBind();
    Framework::Required(Framework::Required(TypedView())->get_okayButton())
        ->add_GotClicked(CvCallback::Make(&OkayClicked, this));
}

void ConsumableUsedPresenter::DoUnbind()
{
    PanelPresenter::DoUnbind();
    ConsumableUsedView* view = TypedView();
    if (view != nullptr && Framework::IsAlive(view->get_okayButton()))
        view->get_okayButton()->remove_GotClicked(CvCallback::Make(&OkayClicked, this));
}

ActionButton::Table* ActionButton::IconTable()
{
    // The table stays in a static field, so its nine rows are added once; running the loop again
    // on it would repeat its keys.
    if (s_iconTable != nullptr)
        return s_iconTable;
    s_iconTable = ScriptNew<Table>();
    // Kind on the left, sprite name on the right. Kinds may share a sprite, as "blacksmith" and
    // "architect" share "talk", but each kind may have one row only.
    const char* const rows[][2] = {{"worldChanger", "door"}, {"premiumRoomDoor", "door"}, {"warpPoint", "door"},
                                   {"tent", "door"},         {"chest", "chest"},          {"talk", "talk"},
                                   {"weaponMaster", "talk"}, {"blacksmith", "talk"},      {"architect", "talk"}};
    for (const auto& row : rows)
        s_iconTable->Add(Framework::Text(row[0]), Framework::Text(row[1]));
    return s_iconTable;
}

void ActionButton::SetIcon(ScriptString* kind)
{
    ScriptString* sprite = nullptr;
    // Null is tested first so that it never reaches the lookup. "tent" gives "door", while "Tent"
    // misses because letter case counts, and falls back to "attack".
    if (kind == nullptr || !IconTable()->TryGetValue(kind, &sprite))
        sprite = Framework::Text("attack");
    Framework::Required(m_actionButtonSprite)->set_spriteName(sprite);
}

void ToolTipIcon::Update()
{
    if (!m_initialized)
        return;
    // Set on every update, so the tooltip goes away at the first one after the button leaves the
    // ACTIVE state.
    const bool pressed = Framework::Required(m_button)->get_controlState() == Corvane::UI::UIClickableControlState::ACTIVE;
    Framework::Required(m_toolTipParent)->SetActive(pressed);
}
}

SCRIPT_MEMBERS(Corvane::Speck::IYesNoModel)
{
    builder.Interface<Model>();
    builder.AbstractMethod<ScriptString*()>("get_headerText");
    builder.AbstractMethod<ScriptString*()>("get_messageText");
    builder.AbstractMethod<void(bool)>("SetResponse");
}

SCRIPT_MEMBERS(Corvane::Speck::YesNoView)
{
    SCRIPT_FIELD(m_headerLabel).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_messageLabel).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_yesButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_noButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_headerLabel);
    SCRIPT_METHOD(get_messageLabel);
    SCRIPT_METHOD(get_yesButton);
    SCRIPT_METHOD(get_noButton);
}

SCRIPT_MEMBERS(Corvane::Speck::YesNoPresenter)
{
    SCRIPT_METHOD(HandleYes);
    SCRIPT_METHOD(HandleNo);
}

SCRIPT_MEMBERS(Corvane::Speck::ConsumableModel)
{
    builder.Interface<Model>();
    // Not serialized: the item comes at run time through the constructor or set_item.
    SCRIPT_FIELD(m_item).Private().NotSerialized();
    SCRIPT_METHOD(get_item);
    SCRIPT_METHOD(set_item);
}

SCRIPT_MEMBERS(Corvane::Speck::ConsumableUsedView)
{
    SCRIPT_FIELD(m_itemIconLoader).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_okayButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_itemIconLoader);
    SCRIPT_METHOD(get_itemDescription);
    SCRIPT_METHOD(get_okayButton);
}

SCRIPT_MEMBERS(Corvane::Speck::ConsumableUsedPresenter)
{
    SCRIPT_METHOD(HandleOkayButtonClicked);
}

SCRIPT_MEMBERS(Corvane::Speck::ActionButton)
{
    SCRIPT_FIELD(m_actionButtonSprite).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(SetIcon);
}

SCRIPT_MEMBERS(Corvane::Speck::ToolTipIcon)
{
    SCRIPT_FIELD(m_button).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_toolTipParent).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_nameText).Private().Attribute<RevazErevav::SerializeField>();
    // Run-time state that is not saved; it stays false until Init.
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
}
