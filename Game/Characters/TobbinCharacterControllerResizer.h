// TobbinCharacterControllerResizer: changes the height and width of the hero's character
// controller, keeping his feet in place, after short rays find no level geometry where the new
// shape would reach; a refused resize changes nothing. State-machine data reaches Resize by name.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"

namespace Corvane::Speck
{
class TobbinCharacterControllerResizer : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinCharacterControllerResizer, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinCharacterControllerResizer")
public:
    // Terrain (10), colliding level objects (16) and 28.
    static constexpr int32_t kLayersToCheck = 268502016;

    void Awake();
    // Grows or shrinks from the bottom; true when done. A size that is not a finite positive
    // number, or no controller, is refused with an error.
    bool Resize(float newHeight, float newWidth);

    ICharacterController* get_characterControl() const { return characterControl; }
    int32_t get_layersToCheck() const { return layersToCheck; }
    static float get_lastYDiff() { return lastYDiff; }
    static void set_lastYDiff(float value) { lastYDiff = value; }

    ICharacterController* characterControl = nullptr;
    int32_t layersToCheck = 0;
    static inline float lastYDiff = 0.0f;

private:
    // Kept with the component's fields; nothing reads them.
    bool failed = false;
    RevazErevav::Vector3 circleCenterBottom;
    RevazErevav::Vector3 circleCenterTop;
    float radius = 0.0f;

    // True when the rays up and down (half the new height) from the new shape's sides find nothing.
    bool CheckHeight(RevazErevav::Vector2 center, float newHeight, float newWidth);
    // True when the rays left and right (half the new width) from the new shape's sides find nothing.
    bool CheckWidth(RevazErevav::Vector2 center, float newHeight, float newWidth);
    bool AnyRayHits(RevazErevav::Vector2 center, float newWidth, RevazErevav::Vector2 direction, float length);
};
}
