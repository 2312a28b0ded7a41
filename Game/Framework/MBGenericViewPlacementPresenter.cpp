#include "Game/Framework/MBGenericViewPlacementPresenter.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkSupport.h"

using RevazErevav::Component;

GenericObjectPlacement* MBGenericViewPlacementPresenter::get_viewPlacement()
{
    if (m_viewPlacement == nullptr)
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
