/*
 * Enters the 2D physics classes in the engine's class registry by calling each class's own
 * registration function once, in a fixed order, and keeps no state itself.
 */
#include "Runtime/physics2d/Physics2DModule.h"

#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/CircleCollider2D.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/EdgeCollider2D.h"
#include "Runtime/physics2d/Joint2D.h"
#include "Runtime/physics2d/Joints2D.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/PhysicsMaterial2D.h"
#include "Runtime/physics2d/PolygonCollider2D.h"
#include "Runtime/physics2d/Rigidbody2D.h"

void RegisterPhysics2DClasses()
{
    // This registration also hands over the callbacks that start and stop the physics module, so
    // it ties the module's life to the settings class. The other lines need no physics world to
    // exist yet.
    Physics2DSettings::RegisterClassCallbacks();
    Rigidbody2D::RegisterClassCallbacks();
    Collider2D::RegisterClassCallbacks();
    BoxCollider2D::RegisterClassCallbacks();
    CircleCollider2D::RegisterClassCallbacks();
    EdgeCollider2D::RegisterClassCallbacks();
    PolygonColliderBase2D::RegisterClassCallbacks();
    PolygonCollider2D::RegisterClassCallbacks();
    Joint2D::RegisterClassCallbacks();
    AnchoredJoint2D::RegisterClassCallbacks();
    DistanceJoint2D::RegisterClassCallbacks();
    HingeJoint2D::RegisterClassCallbacks();
    SliderJoint2D::RegisterClassCallbacks();
    SpringJoint2D::RegisterClassCallbacks();
    WheelJoint2D::RegisterClassCallbacks();
    PhysicsMaterial2D::RegisterClassCallbacks();
}
