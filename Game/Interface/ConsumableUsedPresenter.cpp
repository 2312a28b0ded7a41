/*
 * Fills the notice and wires its okay button. Go passes the model's item to the view's
 * description, DoBind hooks the button's click to OkayClicked, which forwards it to
 * HandleOkayButtonClicked, and DoUnbind takes the hook off. Each override runs the base version
 * first.
 */
#include "Game/Interface/ConsumableUsedPresenter.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Interface/ItemDescription.h"
#include "Game/Items/Consumable.h"

namespace Corvane::Speck
{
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
    // DoBind requires the view and its button, but here either may already be gone, so that
    // unbinding during teardown does not fail.
    if (view != nullptr && Framework::IsAlive(view->get_okayButton()))
        view->get_okayButton()->remove_GotClicked(CvCallback::Make(&OkayClicked, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ConsumableUsedPresenter)
{
    SCRIPT_METHOD(HandleOkayButtonClicked);
}
