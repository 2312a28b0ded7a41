/*
 * Keeps two registries of channels, one by id and one by lower-cased alias, which the constructor
 * fills and the lookups read. Each registry holds its own copy of a channel and the lookups return
 * further copies, so changing a channel's fields later does not reach the registered ones. A
 * channel can be found only once its constructor has run.
 */
#include "Game/Presentation/Audio/AudioChannel.h"

#include <algorithm>
#include <map>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Audio
{
namespace
{
std::map<int32_t, AudioChannel>& ChannelsById()
{
    static std::map<int32_t, AudioChannel> channels;
    return channels;
}

std::map<std::string, AudioChannel>& ChannelsByAlias()
{
    static std::map<std::string, AudioChannel> channels;
    return channels;
}

// Both registration and lookup pass through here, so "Coins" and "coins" name the same channel.
std::string Lower(const std::string& text)
{
    return Framework::Utf8(Framework::LowerInvariant(Framework::Text(text)));
}
}

AudioChannel::AudioChannel(int32_t id, const std::string& alias, int32_t maxInstances)
    : maxInstances(maxInstances), id(id), alias(Lower(alias))
{
    // Both checks come before either insert, so a rejected channel leaves no entry in one map
    // without its partner in the other.
    if (ChannelsById().count(id) != 0)
        Framework::Raise("Exception", "Duplicate AudioChannel id: " + std::to_string(id));
    // The plain name alias is the parameter, still in its original case; the member holds the
    // lower-cased key.
    if (ChannelsByAlias().count(this->alias) != 0)
        Framework::Raise("Exception", "Duplicate AudioChannel alias: '" + this->alias + "'");
    ChannelsById().emplace(id, *this);
    ChannelsByAlias().emplace(this->alias, *this);
}

const AudioChannel& AudioChannel::DEFAULT()
{
    // The limit is the largest int32_t, so in practice this channel has no cap.
    static const AudioChannel channel(0, "default", 2147483647);
    return channel;
}

AudioChannel AudioChannel::GetById(int32_t id)
{
    // Registers the default channel on first use; without this, a lookup of id 0 could fail merely
    // because nobody had asked for the channel yet.
    DEFAULT();
    const auto found = ChannelsById().find(id);
    if (found == ChannelsById().end())
        Framework::Raise("Exception", "No AudioChannel matching id '" + std::to_string(id) + "'");
    return found->second;
}

AudioChannel AudioChannel::GetByAlias(const std::string& alias)
{
    DEFAULT();
    const auto found = ChannelsByAlias().find(Lower(alias));
    if (found == ChannelsByAlias().end())
        Framework::Raise("Exception", "No AudioChannel matching alias '" + alias + "'");
    return found->second;
}
}
