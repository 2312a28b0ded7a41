// A box controller component: the IBox members go to `baseBox`, or are the controller's own.
#pragma once

#include "Game/Characters/controllers/BaseController.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Draws on two sources: position, rotation, axes and bounds come from `baseController`, size and
// the corner and edge points from `baseBox`. Nothing here keeps the two in step, so both have to
// describe the same box or the corners will not fit the position. Members that BaseController
// already has are overridden again so that one body answers calls through either interface.
class BaseBoxController : public BaseController, public virtual IBox
{
    SCRIPT_CLASS(BaseBoxController, BaseController, kGameAssemblyName, "Corvane.Speck", "BaseBoxController")
public:
    // The qualified name calls the parent's version directly; unqualified, the getter would call
    // itself without end.
    RevazErevav::Bounds get_bounds() override { return BaseController::get_bounds(); }
    // get_width and get_height are not overridden here, so they still report the inner
    // controller's values, not this size.
    RevazErevav::Vector2 get_size() override { return Box()->get_size(); }
    RevazErevav::Quaternion get_rotation() override { return BaseController::get_rotation(); }
    void set_rotation(RevazErevav::Quaternion value) override { BaseController::set_rotation(value); }
    RevazErevav::Vector2 get_position() override { return BaseController::get_position(); }
    void set_position(RevazErevav::Vector2 value) override { BaseController::set_position(value); }
    RevazErevav::Collider* get_collider() override { return BaseController::get_collider(); }
    RevazErevav::Vector2 get_right() override { return BaseController::get_right(); }
    RevazErevav::Vector2 get_up() override { return BaseController::get_up(); }
    RevazErevav::Vector2 get_topRightPosition() override { return Box()->get_topRightPosition(); }
    RevazErevav::Vector2 get_bottomRightPosition() override { return Box()->get_bottomRightPosition(); }
    RevazErevav::Vector2 get_topLeftPosition() override { return Box()->get_topLeftPosition(); }
    RevazErevav::Vector2 get_bottomLeftPosition() override { return Box()->get_bottomLeftPosition(); }
    RevazErevav::Vector2 get_topCenterPosition() override { return Box()->get_topCenterPosition(); }
    RevazErevav::Vector2 get_leftCenterPosition() override { return Box()->get_leftCenterPosition(); }
    RevazErevav::Vector2 get_rightCenterPosition() override { return Box()->get_rightCenterPosition(); }
    RevazErevav::Vector2 get_bottomCenterPosition() override { return Box()->get_bottomCenterPosition(); }
    virtual IBox* get_baseBox() = 0;
    virtual void set_baseBox(IBox* value) = 0;

private:
    // The getter is asked on each call and nothing is kept, so a changed `baseBox` counts at once.
    IBox* Box() { return Framework::Required(get_baseBox()); }
};
}
