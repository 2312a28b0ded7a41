// The registry of place presenters a multi-place presenter finds its sub-presenters in, filled from
// the scene on first need.
#pragma once

#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/App/ScenePresenterFaces.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::App
{
class ScenePlacePresenterRegistry : public ScriptObject, public virtual PlacePresenterRegistry
{
    SCRIPT_CLASS(ScenePlacePresenterRegistry, ScriptObject, kGameAssemblyName, "Corvane.App",
                 "ScenePlacePresenterRegistry")
public:
    PlaceController* GetPresenterForPlace(Place* place) override;
    void RegisterPresenter(PlaceController* p) override;
    void UnregisterPresenter(PlaceController* p) override;

    ScriptVector<PlaceController*> m_placePresenters;
    bool m_filled = false;

private:
    ScriptVector<PlaceController*>& get_placePresenters();
};
}
