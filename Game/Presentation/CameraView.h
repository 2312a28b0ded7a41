// ICameraView: what the art, the bodies, the placed objects and the enemies ask of the gameplay
// camera rig, which stands above them with the rooms: its view box, whether a point or a box is on
// screen and whether it follows the hero. The game's start-up tells this one how the rig in play is
// found (Game/FrontEnd/GameFaces.cpp).
#pragma once

#include <utility>

#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Object;
}

namespace Corvane::Speck
{
struct ICameraView
{
    using Finder = ICameraView* (*)();

    virtual ~ICameraView() = default;

    virtual RevazErevav::Bounds get_cameraBounds() = 0;
    // Strict tests on x and y against the view box, optionally grown on every side.
    virtual bool IsInsideCameraBounds(RevazErevav::Bounds box, float extraPadding) = 0;
    virtual bool IsInsideCameraBounds(RevazErevav::Vector3 worldPosition, float extraPadding) = 0;
    virtual void set_followTobbin(bool value) = 0;
    // The rig as an engine object, for the alive test.
    virtual RevazErevav::Object* get_viewObject() = 0;

    bool IsInsideCameraBounds(RevazErevav::Bounds box) { return IsInsideCameraBounds(box, 0.0f); }
    bool IsInsideCameraBounds(RevazErevav::Vector3 worldPosition) { return IsInsideCameraBounds(worldPosition, 0.0f); }
    // The same for a point of the play plane.
    bool IsInsideCameraBounds(RevazErevav::Vector2 position, float margin)
    {
        return IsInsideCameraBounds(RevazErevav::Vector3(position.x, position.y, 0.0f), margin);
    }

    // The rig in play, found as the rig finds itself; null when there is none (or no rig kind told
    // how it is found).
    static ICameraView* get_current();
    // Installs how the rig is found (null takes it back) and returns the finder it replaces.
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    friend RevazErevav::Bounds GameCameraBounds();
    static inline Finder s_finder = nullptr;
};

// Set, and its engine object not destroyed.
bool IsViewAlive(ICameraView* view);

// The rig's view box, which the bone art tests itself against (CvSMAnim's OnCamera); the rig must
// be there. While no rig kind told how it is found, a read logs "Game camera bounds not available"
// once and answers an empty box.
RevazErevav::Bounds GameCameraBounds();
}
