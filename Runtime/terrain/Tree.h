// Tree (class 193): the component of a stand-alone tree object. Before the object's mesh renderer
// draws for a camera ("OnWillRenderObject") it gives the renderer the wind at its bounds, in the
// object's own space, as "_Wind" (what the terrain's tree renderer gives its mesh trees). It
// stores nothing of its own. Uses the wind zones, the transform and the mesh renderer.
#pragma once

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/serialize/SerializeMacros.h"

class Tree : public Component
{
    DECLARE_OBJECT_CLASS(Tree, Component, 193, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Tree(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    static void RegisterClassCallbacks();

    uint32_t GetSupportedMessages() override;
    void OnWillRenderObject();

private:
    static void InitializeClass();
};
