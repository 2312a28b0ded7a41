#include "Game/Framework/MBGenericViewPlacementPresenter.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"

using RevazErevav::Component;

GenericObjectPlacement* MBGenericViewPlacementPresenter::get_viewPlacement()
{
    // The stored placement is any component; one of another class counts as none, as a reference
    // of another class reads as none, and the placement is looked for on the object.
    if (!ScriptRuntime::ObjectIsInstanceOf(m_viewPlacement, ViewPlacementType()))
        m_viewPlacement = CvUtils::GetComponent(this, ViewPlacementType());
    return FrameworkInterfaceOf<GenericObjectPlacement>(m_viewPlacement);
}

ScriptObject* MBGenericViewPlacementPresenter::CreateView()
{
    GenericObjectPlacement* placement = get_viewPlacement();
    return placement != nullptr ? placement->get_ManagedObject() : nullptr;
}

void MBGenericViewPlacementPresenter::ReleaseView()
{
    MBGenericPresenter::ReleaseView();
    if (GenericObjectPlacement* placement = get_viewPlacement())
        placement->Delete();
}

void MBGenericViewPlacementPresenter::DoUnbind()
{
    ReleaseView();
    MBGenericPresenter::DoUnbind();
}

SCRIPT_MEMBERS(MBGenericViewPlacementPresenter)
{
    builder.Abstract();
    SCRIPT_FIELD(m_viewPlacement);
}
