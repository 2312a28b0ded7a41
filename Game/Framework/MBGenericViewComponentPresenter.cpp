/*
 * Finds the presenter's view among existing components instead of instantiating one, then applies
 * the chosen layer. A view placement, when present, decides the view alone; otherwise the own game
 * object is searched and, if the subclass allows it, its children. The base presenter calls
 * CreateView while it has no view.
 */
#include "Game/Framework/MBGenericViewComponentPresenter.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/PresenterSupport.h"

using RevazErevav::Component;

ScriptObject* MBGenericViewComponentPresenter::CreateView()
{
    // Looked up until one is found, then kept, also across ReleaseView.
    if (m_viewPlacement == nullptr)
        m_viewPlacement = FrameworkInterfaceOf<ViewPlacement>(CvUtils::GetComponent(this, ScriptClassOf<ViewPlacement>()));
    ScriptObject* candidate = nullptr;
    // With a placement there is no fallback: if it gives no view, the components are not searched.
    if (m_viewPlacement != nullptr)
        candidate = FrameworkObjectOf(m_viewPlacement->get_view());
    else
    {
        candidate = CvUtils::GetComponent(this, ViewType());
        if (candidate == nullptr && get_ViewIsChildComponent())
            candidate = CvUtils::GetComponentInChildren(get_transform(), ViewType());
    }
    // A candidate of another class counts as no view, which leads to the warning and a null
    // result.
    ScriptObject* result = ScriptRuntime::ObjectIsInstanceOf(candidate, ViewType()) ? candidate : nullptr;
    if (result == nullptr)
        Framework::LogWarning(Framework::TimePrefix() + "[" + Framework::Utf8(CvUtils::FullName(this)) + "] " +
                              Framework::TypeNameOf(this) +
                              "::CreateView unable to create a view of any type. Is view placement component missing?");
    switch (m_forceLayerTo)
    {
    // Puts the view on the presenter's layer.
    case Corvane::App::LayerSource::SELF:
        if (Component* view = PresenterSupport::AsComponent(result))
            CvUtils::SetLayerRecursively(view->get_gameObject(), get_gameObject()->get_layer(), true);
        break;
    // Puts the presenter's own object on its parent's layer, whether or not a view was found: with
    // the parent on layer 5, the presenter moves to 5. A root object has no parent and stays as it
    // is.
    case Corvane::App::LayerSource::PARENT:
        if (RevazErevav::Transform* parent = get_transform()->get_parent())
            CvUtils::SetLayerRecursively(get_gameObject(), parent->get_gameObject()->get_layer(), true);
        break;
    case Corvane::App::LayerSource::NONE:
        break;
    }
    return result;
}

void MBGenericViewComponentPresenter::ReleaseView()
{
    // Clears m_view first, so the presenter no longer refers to the view when the placement
    // deletes it.
    MBGenericPresenter::ReleaseView();
    if (m_viewPlacement != nullptr)
        m_viewPlacement->Delete();
}

SCRIPT_MEMBERS(MBGenericViewComponentPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_forceLayerTo);
}
