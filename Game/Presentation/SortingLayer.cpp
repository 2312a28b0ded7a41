/*
 * Pushes a sorting layer name and order onto renderers, either the object's own or those found
 * through its hierarchy. Start applies them once; later changes to the fields show only while
 * executeOnUpdate is set.
 */
#include "Game/Presentation/SortingLayer.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"

namespace
{
template <class Renderers>
void SetSorting(Renderers* renderers, ScriptString* layer, int32_t order)
{
    for (int32_t i = 0; i < renderers->GetLength(); ++i)
    {
        (*renderers)[i]->set_sortingLayerName(layer);
        (*renderers)[i]->set_sortingOrder(order);
    }
}
}

void SortingLayer::LateUpdate()
{
    if (executeOnUpdate)
        Apply();
}

void SortingLayer::Apply()
{
    if (applyToHierarchy)
    {
        // The child search includes the object itself, so its own renderer is covered before the
        // early return.
        SetSorting(get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>(), sortingLayerName, sortingOrder);
        return;
    }
    // Without a live renderer nothing is set.
    if (RevazErevav::Renderer* renderer = get_gameObject()->GetComponent<RevazErevav::Renderer>();
        Framework::IsAlive(renderer))
    {
        renderer->set_sortingLayerName(sortingLayerName);
        renderer->set_sortingOrder(sortingOrder);
    }
}

SCRIPT_MEMBERS(SortingLayer)
{
    SCRIPT_FIELD(sortingLayerName);
    SCRIPT_FIELD(sortingOrder);
    SCRIPT_FIELD(applyToHierarchy);
    SCRIPT_FIELD(executeOnUpdate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}
