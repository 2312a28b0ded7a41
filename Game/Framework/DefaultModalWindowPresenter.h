// The generic window presenter: opening binds it and asks the manager to show its view; closing
// (any unbind) asks the manager to close it, plays Dismiss and releases the view.
#pragma once

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/ModalWindowFaces.h"
#include "Game/Framework/Presenter.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::UI
{
class DefaultModalWindowPresenter : public MBGenericViewComponentPresenter, public virtual ModalWindowPresenter
{
    SCRIPT_CLASS(DefaultModalWindowPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.UI",
                 "DefaultModalWindowPresenter`2")
public:
    const ScriptClass* ViewType() const override { return ScriptClassOf<ModalWindowView>(); }
    bool get_isOpen() override { return m_isOpen; }
    void Open() override;
    void Close() override { static_cast<Presenter*>(this)->Unbind(); }
    void Hide(bool tf) override;
    ScriptObject* BringIn() override;
    ScriptObject* Dismiss() override;
    virtual void DoClose() {}
    virtual ModalWindowManagerModel* get_windowMgr();
    virtual void set_windowMgr(ModalWindowManagerModel* value) { m_modalWindowMgr = value; }
    virtual void OpenAlert();
    virtual void SetupAlertDefault() {}
    virtual void SetupAlert() {}
    virtual void OnCancelClicked(ScriptObject* sender, System::EventArgs* args);
    virtual void OnConfirmClicked(ScriptObject* sender, System::EventArgs* args);
    void Reset() override;
    void Go() override;
    void DoBind() override { MBGenericViewComponentPresenter::DoBind(); }
    void DoUnbind() override;

    void Open(ScriptObject* model);
    void CloseAlert();
    ScriptObject* DoCloseAlert();
    ModalWindowView* WindowView() { return FrameworkInterfaceOf<ModalWindowView>(get_View()); }

    bool m_isOpen = false;
    ModalWindowManagerModel* m_modalWindowMgr = nullptr;
};
}
