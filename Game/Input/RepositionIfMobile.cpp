/*
 * Copies another transform's position once, in Awake, so later moves of that transform have no
 * effect here.
 */
#include "Game/Input/RepositionIfMobile.h"

#include "Game/Framework/FrameworkObjects.h"

void RepositionIfMobile::Awake()
{
    if (m_mobilePosition != nullptr && Framework::IsAlive(m_mobilePosition))
        get_transform()->set_position(m_mobilePosition->get_position());
    Destroy(this);
}

SCRIPT_MEMBERS(RepositionIfMobile)
{
    SCRIPT_FIELD(m_mobilePosition);
    SCRIPT_METHOD(Awake);
}
