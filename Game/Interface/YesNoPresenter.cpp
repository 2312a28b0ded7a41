/*
 * Fills the panel's labels from the model and passes each button's click to the presenter. DoBind
 * subscribes two free functions with the presenter as callback target; they lead to HandleYes or
 * HandleNo, which hand true or false to the model. DoUnbind takes the same pairs off again.
 */
#include "Game/Interface/YesNoPresenter.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/CvUIButtonKeys.h"

namespace Corvane::Speck
{
namespace
{
void YesClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    // The cast holds because DoBind and DoUnbind make this callback with a YesNoPresenter as its
    // target.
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
    CvUIButtonKeys::set_selectedObject(Framework::Required(view->get_noButton())->GetComponent<CvUIButtonKeys>());
}

void YesNoPresenter::DoBind()
{
    PanelPresenter::DoBind();
    YesNoView* view = Framework::Required(TypedView());
    Framework::Required(view->get_yesButton())->add_GotClicked(CvCallback::Make(&YesClicked, this));
    Framework::Required(view->get_noButton())->add_GotClicked(CvCallback::Make(&NoClicked, this));
}

void YesNoPresenter::DoUnbind()
{
    PanelPresenter::DoUnbind();
    YesNoView* view = TypedView();
    // Unlike in DoBind, a missing view or button is tolerated, so unbinding still works when the
    // view has already gone.
    if (view == nullptr)
        return;
    if (Framework::IsAlive(view->get_yesButton()))
        view->get_yesButton()->remove_GotClicked(CvCallback::Make(&YesClicked, this));
    if (Framework::IsAlive(view->get_noButton()))
        view->get_noButton()->remove_GotClicked(CvCallback::Make(&NoClicked, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::YesNoPresenter)
{
    SCRIPT_METHOD(HandleYes);
    SCRIPT_METHOD(HandleNo);
}
