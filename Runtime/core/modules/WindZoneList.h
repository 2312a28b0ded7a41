// The global list of wind zones that particles and terrain read the wind from: a circular
// doubly linked list through a head node that links to itself while the list is empty. No
// component of the player joins it yet, so it stays empty and the wind is zero. Read only.
#pragma once

#include "Runtime/core/math/Vector3.h"

class WindZone;

struct WindZoneListNode
{
    WindZoneListNode* previous = this;
    WindZoneListNode* next = this;
    WindZone* owner = nullptr;
};

struct WindZoneList
{
    WindZoneListNode head;

    bool IsEmpty() const { return head.next == &head; }
};

WindZoneList& GetWindZoneList();

struct WindForce
{
    Vector3f force;
    float turbulence = 0.0f;
};

// The summed wind of the listed zones at a box (centre and extents). Zones bring their share
// once the wind zone component exists; with the list empty every component is 0.
WindForce ComputeWindForce(const WindZoneList& list, const Vector3f& centre, const Vector3f& extents);
