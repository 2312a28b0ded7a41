/*
 * Asks the player a yes or no question and gives the answer to the model through AnnounceResponse.
 * DoBind ties the view's two buttons to HandleConfirmClicked and Cancel, and DoUnbind unties them.
 * Go opens the window and arms m_active, which lets Update take the Cancel input as an answer too.
 */
#include "Game/FrontEnd/FileConfirmPresenter.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/FrontEnd/FileSelectSupport.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"

namespace Corvane::Speck
{
void FileConfirmPresenter::Go()
{
    MBGenericViewComponentPresenter::Go();
    // Cancel starts out selected, so confirming takes a deliberate move; without that button
    // nothing is selected.
    if (FileConfirmView* view = TypedView(); view != nullptr && view->m_cancelButton != nullptr)
        CvUIButtonKeys::Select(view->m_cancelButton->get_gameObject());
    m_active = true;
}

namespace
{
FileConfirmPresenter* ConfirmOf(const CvCallback& callback)
{
    return static_cast<FileConfirmPresenter*>(callback.target);
}
void CallConfirm(const CvCallback& c, ScriptObject*, ScriptObject*) { ConfirmOf(c)->HandleConfirmClicked(); }
void CallCancel(const CvCallback& c, ScriptObject*, ScriptObject*) { ConfirmOf(c)->Cancel(); }
}

void FileConfirmPresenter::DoBind()
{
    MBGenericViewComponentPresenter::DoBind();
    FileConfirmView* view = Framework::Required(TypedView());
    SubscribeGotClicked(view->m_confirmButton, CvCallback::Make(&CallConfirm, this), true);
    SubscribeGotClicked(view->m_cancelButton, CvCallback::Make(&CallCancel, this), true);
}

void FileConfirmPresenter::DoUnbind()
{
    MBGenericViewComponentPresenter::DoUnbind();
    // The view is still needed after the base class has unbound.
    FileConfirmView* view = Framework::Required(TypedView());
    SubscribeGotClicked(view->m_confirmButton, CvCallback::Make(&CallConfirm, this), false);
    SubscribeGotClicked(view->m_cancelButton, CvCallback::Make(&CallCancel, this), false);
}

void FileConfirmPresenter::Update()
{
    // Without the flag, a Cancel press meant for another menu would be answered here as well.
    if (m_active && ButtonInput::GetButtonDown(ButtonCode::Cancel))
        Cancel();
}

void FileConfirmPresenter::Cancel()
{
    Framework::LogError("File Confirm Cancel");
    PlaySound(Framework::Required(TypedView())->m_menuBackSfx);
    // Cleared before the answer goes out, so a listener that calls Go again during it leaves the
    // window armed.
    m_active = false;
    Framework::Required(TypedModel())->AnnounceResponse(false);
}

void FileConfirmPresenter::HandleConfirmClicked()
{
    Framework::Required(TypedModel())->AnnounceResponse(true);
    m_active = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::FileConfirmPresenter)
{
    SCRIPT_FIELD(m_active).NotSerialized();
    SCRIPT_METHOD(Update);
}
