// sk2dSpriteAttachPoint keeps child transforms on the named attach points of the sprite its game
// object shows, re-placing them whenever the sprite changes. The table of "updated" flags is shared
// by every attach-point component (main thread only) so a sprite change allocates nothing unless
// points are created.
#pragma once

#include "Kits/Sk2d/Sprite.h"

class sk2dSpriteAttachPoint : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteAttachPoint, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dSpriteAttachPoint")
public:
    sk2dSpriteAttachPoint();

    RevazErevav::ObjectRef<sk2dBaseSprite> sprite;
    System::Collections::Generic::List<RevazErevav::Transform*>* attachPoints;
    bool deactivateUnusedAttachPoints;

    static inline ScriptArrayOf<bool>* attachPointUpdated = nullptr;

    void HandleSpriteChanged(sk2dBaseSprite* spr);
    void UpdateAttachPointTransform(AttachPoint* attachPoint, RevazErevav::Transform* t);
    void Awake();
    void OnEnable();
    void OnDisable();

private:
    // Grows the shared table to at least n entries (a new, cleared table).
    static void EnsureFlags(int32_t n);
    SpriteChangedEvent* Handler();
    SpriteChangedEvent* m_Handler = nullptr;
};
