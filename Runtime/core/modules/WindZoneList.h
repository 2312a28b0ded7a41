// The global list of wind zones that particles and terrain read the wind from: a circular
// doubly linked list through a head node that links to itself while the list is empty. No
// component of the player joins it yet; an entry carries the values a zone gives its readers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Vector3.h"

class GameObject;

// What readers take of one zone: where it is (its game object's transform), how it blows and
// how its strength pulses.
struct WindZoneValues
{
    static constexpr int32_t kDirectional = 0;
    static constexpr int32_t kSpherical = 1;

    GameObject* gameObject = nullptr;
    int32_t mode = kDirectional;
    float radius = 20.0f;
    float strength = 1.0f;
    float pulseMagnitude = 0.5f;
    float pulseFrequency = 0.01f;
};

struct WindZoneListNode
{
    WindZoneListNode* previous = this;
    WindZoneListNode* next = this;
    WindZoneValues zone;

    bool IsLinked() const { return next != this; }
};

struct WindZoneList
{
    WindZoneListNode head;

    bool IsEmpty() const { return head.next == &head; }
    size_t size() const;
    // At the end of the list / out of it (nothing when not linked).
    void push_back(WindZoneListNode& node);
    static void erase(WindZoneListNode& node);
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
