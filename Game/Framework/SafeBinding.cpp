/*
 * Wraps a presenter's binding so that it can outlive the presenter's game object. BindTo remembers
 * that object when the presenter is a component, and Unbind and get_isBound check it through
 * PresenterGone before they call the presenter.
 */
#include "Game/Framework/SafeBinding.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/PresenterSupport.h"
#include "ScriptEngine/EngineAssembly.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

void SafeBinding::BindTo(Presenter* p)
{
    m_presenter = p;
    if (Component* component = PresenterSupport::AsComponent(FrameworkObjectOf(p)))
    {
        m_notAComponent = false;
        m_gameObject = component->get_gameObject();
    }
    else
        m_notAComponent = true;
}

bool SafeBinding::PresenterGone()
{
    // A presenter that is not a component has no game object to watch, so it never counts as gone.
    return !m_notAComponent && !Framework::IsAlive(m_gameObject);
}

void SafeBinding::Unbind()
{
    if (!PresenterGone() && m_presenter != nullptr)
        m_presenter->Unbind();
    // Runs even when the presenter is gone, so no stale reference is kept.
    Invalidate();
}

void SafeBinding::Invalidate()
{
    m_notAComponent = false;
    m_gameObject = nullptr;
    m_presenter = nullptr;
}

bool SafeBinding::get_isBound()
{
    if (m_presenter == nullptr || PresenterGone())
        return false;
    return m_presenter->get_isBound();
}

SCRIPT_MEMBERS(SafeBinding)
{
    builder.Interface<Binding>();
    SCRIPT_FIELD(m_notAComponent).Private();
    SCRIPT_FIELD(m_gameObject).Private().NotSerialized();
}
