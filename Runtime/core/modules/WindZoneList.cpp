/*
 * Links caller-owned nodes into a ring through the list's head, so insertion and removal need
 * neither allocation nor a special case for the ends.
 */
#include "Runtime/core/modules/WindZoneList.h"

namespace
{
WindZoneList gWindZoneList;
}

WindZoneList& GetWindZoneList()
{
    return gWindZoneList;
}

size_t WindZoneList::size() const
{
    size_t n = 0;
    for (const WindZoneListNode* node = head.next; node != &head; node = node->next)
        ++n;
    return n;
}

void WindZoneList::push_back(WindZoneListNode& node)
{
    // A node already listed moves to the end; its old neighbours would otherwise still point at
    // it.
    erase(node);
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
}

void WindZoneList::erase(WindZoneListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    // Self-links make IsLinked() false, so a second erase returns early.
    node.previous = &node;
    node.next = &node;
}

WindForce ComputeWindForce(const WindZoneList& list, const Vector3f& centre, const Vector3f& extents)
{
    (void)list;
    (void)centre;
    (void)extents;
    return WindForce{Vector3f(0.0f, 0.0f, 0.0f), 0.0f};
}
