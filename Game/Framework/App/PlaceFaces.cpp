/*
 * Gives a place's own text as UTF-8 and registers scene places as an extension of the place
 * contract.
 */
#include "Game/Framework/App/PlaceFaces.h"

#include "Game/Framework/FrameworkText.h"

namespace Corvane::App
{
std::string PlaceText(Place* place)
{
    return place != nullptr ? Framework::Utf8(place->ToString()) : "";
}
}

SCRIPT_MEMBERS(Corvane::App::Place)
{
}

SCRIPT_MEMBERS(Corvane::App::ScenePlace)
{
    builder.Interface<Corvane::App::Place>();
}

SCRIPT_MEMBERS(Corvane::App::PlaceHistorySpi)
{
}
