// A place controller: the presenter of a scene's places, which goes to a place of its own and tells
// its current one.
#pragma once

#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/Presenter.h"

namespace Corvane::App
{
struct PlaceController : virtual Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(PlaceController, kGameAssemblyName, "Corvane.App", "PlaceController")
public:
    virtual bool GoToPlace(Place* place) = 0;
    virtual bool HasPlace(Place* place) = 0;
    virtual Place* get_currentPlace() = 0;
};
}
