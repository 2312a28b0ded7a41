/*
 * Passes injected fixes, headings and failures straight to the delegate, while a start request
 * posts a failure to the main loop. That post can outlive the manager, so it goes through a shared
 * cell that the destructor clears.
 */
#include "Platform/Location/LocationManager.h"

#include "Platform/Host/HostApplication.h"

CLLocationManager::CLLocationManager() : m_Self(std::make_shared<CLLocationManager*>(this)) {}

CLLocationManager::~CLLocationManager()
{
    *m_Self = nullptr;
}

void CLLocationManager::startUpdatingLocation()
{
    m_Updating = true;
    HostApplication* application = HostApplication::Get();
    if (application == nullptr)
        return;
    application->Post([self = m_Self] {
        CLLocationManager* manager = *self;
        if (manager != nullptr && manager->m_Updating)
            manager->InjectFailure("No location provider");
    });
}

void CLLocationManager::InjectLocation(const CLLocation& location)
{
    // Saved before the overwrite because the delegate receives both; the first fix is paired with
    // an all-zero location.
    const CLLocation previous = m_Last;
    m_Last = location;
    if (delegate != nullptr)
        delegate->didUpdateToLocation(*this, location, previous);
}

void CLLocationManager::InjectHeading(const CLHeading& heading)
{
    if (delegate != nullptr)
        delegate->didUpdateHeading(*this, heading);
}

void CLLocationManager::InjectFailure(const std::string& localizedDescription)
{
    if (delegate != nullptr)
        delegate->didFailWithError(*this, localizedDescription);
}
