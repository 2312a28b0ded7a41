/*
 * Answers the progress records' questions about the hero and the rooms through one shared object
 * without state of its own. Level reads and writes tolerate a missing hero or missing stats, while
 * the position and the room text go through Framework::Required.
 */
#include "Game/World/PlayReaders.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/World/SpeckRoom.h"

namespace Corvane::Speck
{
namespace
{
class HeroPlayReader final : public PlayReader
{
public:
    bool ReadFormLevels(Tobbin* hero, int32_t* level, int32_t* maxLevel) override
    {
        // On false neither output is written, so the caller must test the result before using
        // them.
        if (hero == nullptr || hero->get_stats() == nullptr)
            return false;
        *level = hero->get_stats()->get_level();
        *maxLevel = hero->get_stats()->get_maxLevel();
        return true;
    }

    RevazErevav::Vector2 PositionOf(Tobbin* hero) override { return Framework::Required(hero)->get_position(); }

    void SetHeroMaxLevel(int32_t maxLevel) override
    {
        // Works on the current hero instance, not on one handed in; without him the new maximum is
        // dropped.
        Tobbin* hero = Tobbin::get_instance();
        if (hero != nullptr && hero->get_stats() != nullptr)
            hero->get_stats()->set_maxLevel(maxLevel);
    }

    ScriptString* RoomText(SpeckRoom* room) override { return Framework::Required(room)->ToString(); }

    RevazErevav::Component* get_heroBody() override { return Tobbin::get_instance(); }
};

HeroPlayReader g_HeroPlayReader;
}

PlayReader* FindHeroPlayReader()
{
    // A static object, so callers must not delete it.
    return &g_HeroPlayReader;
}
}
