/*
 * Passes the prefab, the view class and its own transform to the shared helper; the view is not
 * remembered here.
 */
#include "Game/Framework/MBGenericViewCreator.h"

#include "Game/Framework/ViewCreatorSupport.h"

using RevazErevav::Component;

Component* MBGenericViewCreator::CreateView()
{
    return InstantiateViewUnder(m_viewPrefab, ViewType(), get_transform());
}

SCRIPT_MEMBERS(MBGenericViewCreator)
{
    SCRIPT_FIELD(m_viewPrefab);
}
