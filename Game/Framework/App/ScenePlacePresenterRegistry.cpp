/*
 * Finds the presenter that has a given place. The list is filled by one search of the scene, run
 * by whichever of lookup, registration or removal comes first. Presenters that appear after that
 * search have to register themselves to be found.
 */
#include "Game/Framework/App/ScenePlacePresenterRegistry.h"

#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::App
{
ScriptVector<PlaceController*>& ScenePlacePresenterRegistry::get_placePresenters()
{
    if (!m_filled)
    {
        m_filled = true;
        ScriptArrayOf<RevazErevav::Component*>* found = CvUtils::FindObjectsOfType(ScriptClassOf<PlaceController>());
        for (int32_t i = 0; i < found->GetLength(); ++i)
            m_placePresenters.push_back(FrameworkInterfaceOf<PlaceController>((*found)[i]));
    }
    return m_placePresenters;
}

PlaceController* ScenePlacePresenterRegistry::GetPresenterForPlace(Place* place)
{
    // The first match wins: presenters found in the scene come before those registered later.
    for (PlaceController* presenter : get_placePresenters())
        if (presenter->HasPlace(place))
            return presenter;
    return nullptr;
}

void ScenePlacePresenterRegistry::RegisterPresenter(PlaceController* p)
{
    get_placePresenters().push_back(p);
}

void ScenePlacePresenterRegistry::UnregisterPresenter(PlaceController* p)
{
    ScriptVector<PlaceController*>& presenters = get_placePresenters();
    // Compares the underlying objects, not the interface pointers. One entry is removed per call,
    // and returning at once keeps the loop off the erased iterator.
    for (auto it = presenters.begin(); it != presenters.end(); ++it)
        if (FrameworkObjectOf(*it) == FrameworkObjectOf(p))
        {
            presenters.erase(it);
            return;
        }
}
}

SCRIPT_MEMBERS(Corvane::App::ScenePlacePresenterRegistry)
{
    builder.Interface<Corvane::App::PlacePresenterRegistry>();
}
