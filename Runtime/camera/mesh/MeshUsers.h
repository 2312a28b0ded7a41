// The users a mesh tells about its changes. Object users (mesh renderers, skinned mesh
// renderers, mesh colliders, particle emitters) get engine messages; intermediate users
// (renderers queued for one frame) implement AssetUser and are told through NotifyAssetUsers.
#pragma once

#include "Runtime/core/behaviours/ListNode.h"

class Object;

class AssetUser
{
public:
    // The asset is being deleted: forget it.
    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetBoundsChanged() = 0;

protected:
    ~AssetUser() = default;
};

using ObjectUserList = List<Object>;
using ObjectUserNode = ListNode<Object>;
using AssetUserList = List<AssetUser>;
using AssetUserNode = ListNode<AssetUser>;

enum AssetUserEvent
{
    kAssetDeleted = 0,
    kAssetBoundsChanged = 1,
};

// Every node's owner in list order; a user may unlink its own node while being told.
void NotifyAssetUsers(AssetUserList& users, int event);
