#include "Game/Framework/DefaultModalWindowPresenter.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/Presenter.h"
#include "Game/Framework/ServiceLocator.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

using Corvane::UI::ModalWindowView;

namespace Corvane::UI
{
namespace
{
bool ModalEndAtOnce(FrameworkRoutine&)
{
    return false;
}

// Asks the manager to close the window, plays Dismiss, then closes and releases the view.
bool CloseAlertStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<DefaultModalWindowPresenter*>(routine.self);
    if (routine.state == 0)
    {
        if (!presenter->m_isOpen)
            return false;
        presenter->m_isOpen = false;
        presenter->get_windowMgr()->CloseWindow(presenter->WindowView());
        return routine.Yield(1, presenter->StartCoroutine(static_cast<ModalWindowPresenter*>(presenter)->Dismiss()));
    }
    presenter->DoClose();
    presenter->ReleaseView();
    return false;
}
}

void DefaultModalWindowPresenter::Open()
{
    if (m_isOpen)
        static_cast<ModalWindowPresenter*>(this)->Close();
    Presenter* self = this;
    self->Reset();
    self->Bind();
    self->Go();
}

void DefaultModalWindowPresenter::Open(ScriptObject* model)
{
    static_cast<GenericPresenter*>(this)->set_Model(model);
    static_cast<ModalWindowPresenter*>(this)->Open();
}

void DefaultModalWindowPresenter::Hide(bool tf)
{
    Framework::Required(WindowView())->get_transform()->get_gameObject()->SetActive(!tf);
}

ScriptObject* DefaultModalWindowPresenter::BringIn()
{
    return FrameworkRoutine::Make(&ModalEndAtOnce, this);
}

ScriptObject* DefaultModalWindowPresenter::Dismiss()
{
    return FrameworkRoutine::Make(&ModalEndAtOnce, this);
}

ModalWindowManagerModel* DefaultModalWindowPresenter::get_windowMgr()
{
    if (m_modalWindowMgr == nullptr && ServiceLocator::get_Get() != nullptr)
        m_modalWindowMgr = FrameworkInterfaceOf<ModalWindowManagerModel>(
            ServiceLocator::get_Get()->GetService(ScriptClassOf<ModalWindowManagerModel>()));
    return Framework::Required(m_modalWindowMgr);
}

void DefaultModalWindowPresenter::OpenAlert()
{
    m_isOpen = true;
    get_windowMgr()->OpenWindow(WindowView());
}

void DefaultModalWindowPresenter::OnCancelClicked(ScriptObject*, System::EventArgs*)
{
    static_cast<ModalWindowPresenter*>(this)->Close();
}

void DefaultModalWindowPresenter::OnConfirmClicked(ScriptObject*, System::EventArgs*)
{
    static_cast<ModalWindowPresenter*>(this)->Close();
}

void DefaultModalWindowPresenter::Reset()
{
    MBGenericPresenter::Reset();
    if (ModalWindowView* view = WindowView())
        view->set_windowPresenter(this);
}

void DefaultModalWindowPresenter::Go()
{
    ModalWindowView* view = Framework::Required(WindowView());
    view->get_transform()->get_gameObject()->set_name(
        Framework::Text(ScriptRuntime::ClassGetFullName(GetScriptClass()) + "-view"));
    SetupAlertDefault();
    SetupAlert();
    OpenAlert();
}

void DefaultModalWindowPresenter::DoUnbind()
{
    CloseAlert();
    MBGenericViewComponentPresenter::DoUnbind();
}

void DefaultModalWindowPresenter::CloseAlert()
{
    StartCoroutine(DoCloseAlert());
}

ScriptObject* DefaultModalWindowPresenter::DoCloseAlert()
{
    return FrameworkRoutine::Make(&CloseAlertStep, this);
}
}

SCRIPT_MEMBERS(Corvane::UI::DefaultModalWindowPresenter)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::ModalWindowPresenter>();
    SCRIPT_FIELD(m_isOpen).NotSerialized();
}
