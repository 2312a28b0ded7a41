/*
 * Makes the view on first need through the subclass's CreateView and keeps it in m_view until it
 * is released. GoWith filters the model by class and passes it to GoWithModel, which runs Reset,
 * Bind and Go in that order.
 */
#include "Game/Framework/MBGenericPresenter.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/Presenter.h"
#include "Game/Framework/PresenterSupport.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

ScriptObject* MBGenericPresenter::get_View()
{
    if (m_view == nullptr)
        Init();
    return m_view;
}

void MBGenericPresenter::Init()
{
    if (m_view != nullptr)
        return;
    m_view = CreateView();
    // A failure leaves m_view null, so the next get_View or Reset tries again and warns again.
    if (m_view == nullptr)
        Framework::LogWarning(Framework::TimePrefix() + "[" + Framework::Utf8(get_gameObject()->get_name()) + "] " +
                              Framework::TypeNameOf(this) + "::Init failed to create view!");
}

void MBGenericPresenter::Reset()
{
    Init();
    if (View* view = FrameworkInterfaceOf<View>(m_view))
        view->Reset();
}

void MBGenericPresenter::GoWithModel(ScriptObject* model)
{
    Presenter* self = static_cast<MBPresenter*>(this);
    self->Reset();
    // Set after Reset and before Bind, so that DoBind already sees the new model. While the
    // presenter is still bound, MBPresenter::Bind returns early and DoBind does not run again.
    set_Model(model);
    self->Bind();
    self->Go();
}

void MBGenericPresenter::GoWith(ScriptObject* model)
{
    GoWithModel(ScriptRuntime::ObjectIsInstanceOf(model, ModelType()) ? model : nullptr);
}

void MBGenericPresenter::Go()
{
    // Tests the field, not get_View, so that Go does not create a view.
    if (m_view == nullptr)
        return;
    if (Component* view = PresenterSupport::AsComponent(get_View()))
    {
        GameObject* gameObject = view->get_gameObject();
        if (!gameObject->get_activeSelf())
            gameObject->SetActive(true);
    }
}

SCRIPT_MEMBERS(MBGenericPresenter)
{
    builder.Abstract();
    builder.Interface<GenericPresenter>();
}
