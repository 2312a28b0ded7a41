/*
 * Builds the table of places on the first getter call and returns that same table from then on, so
 * each getter keeps yielding the same object.
 */
#include "Game/Places/SpeckPlaces.h"

#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
const SpeckPlaces::Table& SpeckPlaces::Places()
{
    // The places live in static storage, which the collector scans.
    static const Table table = [] {
        const auto place = [](const char* name, int32_t sceneIx) {
            return ScriptNew<Corvane::App::IndexedScenePlace>(Framework::Text(name), sceneIx);
        };
        // Filled by position, so this order must match the fields of Table: "End", index 4, lands
        // in demoThx and is what get_DEMO_THX returns.
        return Table{place("init", 0),      place("title", 1), place("cinema", 2),    place("gameplay", 3),
                     place("End", 4),       place("map", 5),   place("cinema_end", 6)};
    }();
    return table;
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckPlaces)
{
    SCRIPT_METHOD(get_INIT);
    SCRIPT_METHOD(get_TITLE);
    SCRIPT_METHOD(get_CINEMA);
    SCRIPT_METHOD(get_GAMEPLAY);
    SCRIPT_METHOD(get_DEMO_THX);
    SCRIPT_METHOD(get_MAP);
    SCRIPT_METHOD(get_ENDING_CINEMA);
}
