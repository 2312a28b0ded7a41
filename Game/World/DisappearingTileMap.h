// Hidden areas: a cover tile map drawn in front of them that the hero passes through, fading to
// 40% opacity while he stands inside it or inside a cover that lists it as linked, and back to
// opaque when he leaves; the first reveal of a cover plays the hidden-area sound. Uses the tile
// map kit, the game clock and the game's sound table.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Bounds.h"

class sk2dTileMap;

namespace RevazErevav
{
class Material;
}

namespace Corvane::Speck
{
class DisappearingTileMap : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisappearingTileMap, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DisappearingTileMap")
public:
    using CoverList = System::Collections::Generic::List<DisappearingTileMap*>;
    static constexpr float kRevealedAlpha = 0.4f;
    static constexpr float kHiddenAlpha = 1.0f;
    // Alpha units per second of game time.
    static constexpr float kFadeSpeed = 3.0f;

    // Drops the missing linked covers.
    void Awake();
    // The cover's colliders become triggers on the doodads' trigger layer; its renderers share one
    // material, whose alpha is the cover's opacity.
    void Start();
    // Follows the hero in and out, then fades toward the cover's state.
    void Update();
    void OnTobbinEnter();
    void OnTobbinExit();

    RevazErevav::Bounds get_tileMapBounds() const { return tileMapBounds; }
    void set_tileMapBounds(RevazErevav::Bounds value) { tileMapBounds = value; }
    RevazErevav::Material* get_tileMapMaterial() const { return tileMapMaterial; }
    void set_tileMapMaterial(RevazErevav::Material* value) { tileMapMaterial = value; }
    bool get_isHidden() const { return m_activators.empty(); }

    sk2dTileMap* m_tileMap = nullptr;
    CoverList* m_linkedTileMaps = nullptr;
    // The covers whose area holds the hero and reveal this one.
    ScriptVector<DisappearingTileMap*> m_activators;
    bool m_isActivatingSelf = false;
    RevazErevav::Bounds tileMapBounds;
    RevazErevav::Material* tileMapMaterial = nullptr;
};
}
