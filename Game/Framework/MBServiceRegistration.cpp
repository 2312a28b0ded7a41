/*
 * Keeps the group number as unserialized runtime state; the setter returns the registration
 * itself, so that calls can be chained.
 */
#include "Game/Framework/MBServiceRegistration.h"

ServiceRegistration* MBServiceRegistration::SetRegistrationGroup(int32_t registrationGroup)
{
    m_registrationGroup = registrationGroup;
    return this;
}

SCRIPT_MEMBERS(MBServiceRegistration)
{
    builder.Abstract();
    builder.Interface<ServiceRegistration>();
    SCRIPT_FIELD(m_registrationGroup).Protected().NotSerialized();
}
