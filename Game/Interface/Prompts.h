// Small in-level prompts: the yes/no panel, which reports the answer to its model and opens with
// "no" selected; the action button's picture chosen by the kind of thing the hero can act on; and
// the tooltip icon, which shows its tooltip while its button is held once it has been initialised
// (the game itself never does).
#pragma once

#include "Game/Framework/Model.h"
#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/PanelViewBase.h"
#include "Game/Framework/PresenterTypes.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

class CvUIBtn;
class CvUITxt;
class UISprite;

namespace Corvane::Speck
{
class Consumable;
class ItemDescription;
class LoaderPlacement;
}

namespace Corvane::Speck
{
// What the yes/no panel shows and whom it tells the answer (level scripting's yes/no action).
struct IYesNoModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IYesNoModel, kGameAssemblyName, "Corvane.Speck", "IYesNoModel")
public:
    virtual ScriptString* get_headerText() = 0;
    virtual ScriptString* get_messageText() = 0;
    virtual void SetResponse(bool yes) = 0;
};

class YesNoView : public PanelViewBase
{
    SCRIPT_CLASS(YesNoView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "YesNoView")
public:
    CvUITxt* get_headerLabel() const { return m_headerLabel; }
    CvUITxt* get_messageLabel() const { return m_messageLabel; }
    CvUIBtn* get_yesButton() const { return m_yesButton; }
    CvUIBtn* get_noButton() const { return m_noButton; }

    CvUITxt* m_headerLabel = nullptr;
    CvUITxt* m_messageLabel = nullptr;
    CvUIBtn* m_yesButton = nullptr;
    CvUIBtn* m_noButton = nullptr;
};

class YesNoPresenter : public PresenterTypes<PanelPresenter, IYesNoModel, YesNoView>
{
    SCRIPT_CLASS(YesNoPresenter, PanelPresenter, kGameAssemblyName, "Corvane.Speck", "YesNoPresenter")
public:
    // The texts, and the no button's keys selected: "no" is the default answer.
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void HandleYes() { Framework::Required(TypedModel())->SetResponse(true); }
    void HandleNo() { Framework::Required(TypedModel())->SetResponse(false); }
};

// The consumable notice: a consumable's description, closed by its okay button.
class ConsumableModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ConsumableModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ConsumableModel")
public:
    ConsumableModel() = default;
    explicit ConsumableModel(Consumable* consumable) : m_item(consumable) {}
    Consumable* get_item() const { return m_item; }
    void set_item(Consumable* value) { m_item = value; }

    Consumable* m_item = nullptr;
};

class ConsumableUsedView : public PanelViewBase
{
    SCRIPT_CLASS(ConsumableUsedView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "ConsumableUsedView")
public:
    LoaderPlacement* get_itemIconLoader() const { return m_itemIconLoader; }
    ItemDescription* get_itemDescription() const { return m_itemDescription; }
    CvUIBtn* get_okayButton() const { return m_okayButton; }

    LoaderPlacement* m_itemIconLoader = nullptr;
    ItemDescription* m_itemDescription = nullptr;
    CvUIBtn* m_okayButton = nullptr;
};

class ConsumableUsedPresenter : public PresenterTypes<PanelPresenter, ConsumableModel, ConsumableUsedView>
{
    SCRIPT_CLASS(ConsumableUsedPresenter, PanelPresenter, kGameAssemblyName, "Corvane.Speck", "ConsumableUsedPresenter")
public:
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    // The notice goes away; showing it again is the panel framework's activation.
    void HandleOkayButtonClicked() { get_gameObject()->SetActive(false); }
};

class ActionButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ActionButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ActionButton")
public:
    using Table = System::Collections::Generic::Dictionary<ScriptString*, ScriptString*>;

    // The picture of a kind, matched exactly; any other kind (or none) shows "attack".
    void SetIcon(ScriptString* kind);
    // Shared by every action button, made on first use.
    static Table* IconTable();

    UISprite* m_actionButtonSprite = nullptr;

private:
    static inline Table* s_iconTable = nullptr;
};

class ToolTipIcon : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ToolTipIcon, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ToolTipIcon")
public:
    // Shows the tooltip exactly while the button is pressed; nothing until initialised.
    void Update();
    // Nothing in the game initialises the icon, so it stays inert there; this starts it.
    void Init() { m_initialized = true; }

    CvUIBtn* m_button = nullptr;
    RevazErevav::GameObject* m_toolTipParent = nullptr;
    CvUITxt* m_descriptionText = nullptr;
    CvUITxt* m_nameText = nullptr;
    bool m_initialized = false;
};
}
