/*
 * Gives the presenter a new view at each Reset, where the base would keep the old one, and
 * destroys it at unbind.
 */
#include "Game/Framework/MBGenericViewCreatorPresenter.h"

#include "Game/Framework/PresenterSupport.h"
#include "Game/Framework/ViewCreatorSupport.h"

using RevazErevav::Component;

ScriptObject* MBGenericViewCreatorPresenter::CreateView()
{
    return InstantiateViewUnder(m_viewPrefab, ViewType(), get_transform());
}

void MBGenericViewCreatorPresenter::DestroyView()
{
    if (m_view == nullptr)
        return;
    // The view's whole game object goes, not just the component, and at once, so Reset never has
    // the old and new views side by side.
    if (Component* view = PresenterSupport::AsComponent(m_view))
        RevazErevav::Object::DestroyImmediate(view->get_gameObject());
    m_view = nullptr;
}

void MBGenericViewCreatorPresenter::Reset()
{
    DestroyView();
    m_view = CreateView();
}

void MBGenericViewCreatorPresenter::DoUnbind()
{
    // Must happen here: MBPresenter::Unbind calls ReleaseView later, which only clears m_view and
    // destroys nothing.
    DestroyView();
    MBGenericPresenter::DoUnbind();
}

SCRIPT_MEMBERS(MBGenericViewCreatorPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_viewPrefab);
}
