/*
 * Works out a box's size, axes, corners and edge centres in the XY plane from two stored values,
 * its bounds and its rotation. The bounds describe the box before turning; the rotation is applied
 * to the right and up axes alone, and the points are built from the centre along those axes.
 * Nothing is cached, so a getter reflects the latest bounds and rotation.
 */
#include "Game/Characters/controllers/Box.h"

#include "Game/Characters/controllers/CharacterControllerFaces.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

Vector2 Box::get_size()
{
    const Vector3 size = m_bounds.get_size();
    return Vector2(size.x, size.y);
}

Vector2 Box::get_position()
{
    return Flat(m_bounds.get_center());
}

void Box::set_position(Vector2 value)
{
    // Any depth the centre had is lost, since z becomes 0.
    m_bounds.set_center(Vector3(value.x, value.y, 0.0f));
}

Vector2 Box::get_right()
{
    // A rotation about z keeps this at unit length; a tilt out of the plane shortens it, because z
    // is dropped.
    return Flat(m_rotation * Vector3(1.0f, 0.0f, 0.0f));
}

Vector2 Box::get_up()
{
    return Flat(m_rotation * Vector3(0.0f, 1.0f, 0.0f));
}

Vector2 Box::get_topRightPosition()
{
    const Vector2 size = get_size();
    // A 2 by 4 box at the origin, turned a quarter turn anticlockwise, has right (0, 1) and up
    // (-1, 0), so this corner lies at (-2, 1).
    return get_position() + get_right() * (size.x / 2.0f) + get_up() * (size.y / 2.0f);
}

Vector2 Box::get_bottomRightPosition()
{
    const Vector2 size = get_size();
    return get_position() + get_right() * (size.x / 2.0f) - get_up() * (size.y / 2.0f);
}

Vector2 Box::get_topLeftPosition()
{
    const Vector2 size = get_size();
    return get_position() - get_right() * (size.x / 2.0f) + get_up() * (size.y / 2.0f);
}

Vector2 Box::get_bottomLeftPosition()
{
    const Vector2 size = get_size();
    return get_position() - get_right() * (size.x / 2.0f) - get_up() * (size.y / 2.0f);
}

Vector2 Box::get_topCenterPosition()
{
    return get_position() + get_up() * (get_size().y / 2.0f);
}

Vector2 Box::get_leftCenterPosition()
{
    return get_position() - get_right() * (get_size().x / 2.0f);
}

Vector2 Box::get_rightCenterPosition()
{
    return get_position() + get_right() * (get_size().x / 2.0f);
}

Vector2 Box::get_bottomCenterPosition()
{
    return get_position() - get_up() * (get_size().y / 2.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Box)
{
    builder.Interface<Corvane::Speck::IBox>();
    SCRIPT_FIELD(m_bounds).Private();
    SCRIPT_FIELD(m_rotation).Private();
    SCRIPT_METHOD(get_bounds);
    SCRIPT_METHOD(set_bounds);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(get_rotation);
    SCRIPT_METHOD(set_rotation);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
}
