// The place of the home screen: scene 1 of the build.
#pragma once

#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::App
{
class HomeScreen : public IndexedScenePlace
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HomeScreen, IndexedScenePlace, kGameAssemblyName, "Corvane.App", "HomeScreen")
public:
    HomeScreen() : IndexedScenePlace(Framework::Text("home_screen"), 1) {}
    static HomeScreen* get_PLACE();
    static inline HomeScreen* PLACE = nullptr;
};
}
