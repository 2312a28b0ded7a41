/*
 * Keeps a canvas's element records and the pointers back to the registrations that own a place
 * among them. Registrations belong to their holders, so each side must be told when the other lets
 * go: Unregister empties the handle, while Clear and Destroy reset the registrations first.
 */
#include "Runtime/ui/CanvasElementList.h"

namespace UI
{
void CanvasElementList::Register(CanvasElementRegistration& registration)
{
    registration.list = this;
    // Both indices are read before the vectors grow.
    registration.elementIndex = GetElementCount();
    registration.handleIndex = GetHandleCount();
    m_Elements.emplace_back();
    m_Handles.push_back(&registration);
    m_Rebatch = true;
    m_HierarchyDirty = true;
}

void CanvasElementList::Unregister(CanvasElementRegistration& registration)
{
    // The slot is emptied, not erased, so the handle indices of the other registrations stay
    // valid.
    if (registration.list == this && registration.handleIndex >= 0 && registration.handleIndex < GetHandleCount() &&
        m_Handles[registration.handleIndex] == &registration)
        m_Handles[registration.handleIndex] = nullptr;
    registration.Reset();
    m_Rebatch = true;
    m_HierarchyDirty = true;
}

int32_t CanvasElementList::AppendElement(const CanvasElement& element)
{
    m_Elements.push_back(element);
    return GetElementCount() - 1;
}

void CanvasElementList::ResetRegistrations()
{
    for (CanvasElementRegistration* registration : m_Handles)
    {
        if (registration != nullptr && registration->list == this)
            registration->Reset();
    }
}

void CanvasElementList::Clear()
{
    ResetRegistrations();
    m_Handles.clear();
    m_Elements.clear();
}

void CanvasElementList::Destroy()
{
    ResetRegistrations();
    // Swapping with a temporary releases the memory, which clear() would keep.
    std::vector<CanvasElementRegistration*>().swap(m_Handles);
    std::vector<CanvasElement>().swap(m_Elements);
}
} // namespace UI
