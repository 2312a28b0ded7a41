// Art for the enemies' tests: it notes each clip it is asked to play (and its stops), answers the
// clip it played last as the current one, and gives every clip the same length.
#pragma once

#include <string>
#include <vector>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvStubAnim.h"

namespace enemy_clip_art
{
class ClipArt : public Corvane::Speck::CvStubAnim
{
    SCRIPT_CLASS(ClipArt, Corvane::Speck::CvStubAnim, kGameAssemblyName, "EnemyTests", "ClipArt")
public:
    void Play() override { played.push_back("default"); }
    void Play(ScriptString* clip) override
    {
        current = Framework::Utf8(clip);
        played.push_back(current);
    }
    void Stop() override { played.push_back("stop"); }
    ScriptString* get_currentClip() override { return Framework::Text(current); }
    float GetLength(ScriptString*) override { return length; }

    std::string Last() const { return played.empty() ? std::string() : played.back(); }

    float length = 0.5f;
    std::string current;
    std::vector<std::string, gc_allocator<std::string>> played;
};

// The enemy's art becomes a clip-noting one, its clips `length` long.
inline ClipArt* GiveClipArt(Corvane::Speck::Npc* npc, float length = 0.5f)
{
    auto* art = npc->animationController->get_gameObject()->AddComponent<ClipArt>();
    art->length = length;
    npc->animationController->m_characterAnimation = art;
    return art;
}
}
