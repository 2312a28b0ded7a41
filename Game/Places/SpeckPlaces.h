// SpeckPlaces: the seven places (scenes) the application controller moves between, each loading
// one build index. Made together at the first use and never changed; code that compares a loaded
// scene with a place compares build indices.
#pragma once

#include "Game/Framework/App/IndexedScenePlace.h"

namespace Corvane::Speck
{
class SpeckPlaces : public ScriptObject
{
    SCRIPT_CLASS(SpeckPlaces, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SpeckPlaces")
public:
    static Corvane::App::IndexedScenePlace* get_INIT() { return Places().init; }
    static Corvane::App::IndexedScenePlace* get_TITLE() { return Places().title; }
    static Corvane::App::IndexedScenePlace* get_CINEMA() { return Places().cinema; }
    static Corvane::App::IndexedScenePlace* get_GAMEPLAY() { return Places().gameplay; }
    static Corvane::App::IndexedScenePlace* get_DEMO_THX() { return Places().demoThx; }
    static Corvane::App::IndexedScenePlace* get_MAP() { return Places().map; }
    static Corvane::App::IndexedScenePlace* get_ENDING_CINEMA() { return Places().endingCinema; }

private:
    struct Table
    {
        Corvane::App::IndexedScenePlace* init;
        Corvane::App::IndexedScenePlace* title;
        Corvane::App::IndexedScenePlace* cinema;
        Corvane::App::IndexedScenePlace* gameplay;
        Corvane::App::IndexedScenePlace* demoThx;
        Corvane::App::IndexedScenePlace* map;
        Corvane::App::IndexedScenePlace* endingCinema;
    };
    static const Table& Places();
};
}
