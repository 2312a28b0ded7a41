/*
 * Plays the part of a media framework from registered descriptions instead of decoding files. A
 * description is registered by URL, copied into an asset when that is created, and from there
 * decides what items, players and readers report. Key loading and item status settle on the main
 * loop's next turn, or at once without a loop, and observers are told of changes by callback. Time
 * moves only when a player is advanced.
 */
#include "Platform/Media/MediaAssets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostViews.h"

namespace media_assets
{
// Built on first use, so it is ready even for a caller that runs during static initialization.
std::map<std::string, MediaAssetDescription>& Descriptions()
{
    static std::map<std::string, MediaAssetDescription> descriptions;
    return descriptions;
}

// On the main loop's next turn, or at once without a loop.
void OnNextTurn(std::function<void()> block)
{
    if (HostApplication* application = HostApplication::Get())
        application->Post(std::move(block));
    else
        block();
}

bool FileExists(const std::string& url)
{
    std::error_code error;
    return url.starts_with("file://") && std::filesystem::is_regular_file(url.substr(7), error);
}

const std::vector<MediaSampleBuffer> kNoFrames;
}

MediaTime MediaTimeMakeWithSeconds(double seconds, int32_t timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return kMediaTimeInvalid;
    // Rounds to the nearest tick: 1.5 seconds at a timescale of 600 is 900.
    return MediaTime{static_cast<int64_t>(std::llround(seconds * timescale)), timescale, kMediaTimeValid, 0};
}

double MediaTimeGetSeconds(const MediaTime& time)
{
    if (!MediaTimeIsValid(time) || time.timescale <= 0)
        return 0.0;
    return static_cast<double>(time.value) / time.timescale;
}

// Invalid times equal each other and sort before valid ones. Valid ones are compared by
// cross-multiplying, which avoids rounding: 1/2 against 300/600 gives 600 and 600, so they are
// equal. The products need more than 64 bits.
int MediaTimeCompare(const MediaTime& a, const MediaTime& b)
{
    const bool validA = MediaTimeIsValid(a) && a.timescale > 0;
    const bool validB = MediaTimeIsValid(b) && b.timescale > 0;
    if (!validA || !validB)
        return validA == validB ? 0 : (validA ? 1 : -1);
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}

// Registering a URL again replaces its description, but assets already created keep the copy they
// took.
void AddMediaAsset(const std::string& url, MediaAssetDescription description)
{
    media_assets::Descriptions()[url] = std::move(description);
}

void RemoveAllMediaAssets()
{
    media_assets::Descriptions().clear();
}

std::shared_ptr<MediaAsset> CreateURLAsset(const std::string& url)
{
    if (url.empty())
        return nullptr;
    auto asset = std::shared_ptr<MediaAsset>(new MediaAsset);
    asset->m_URL = url;
    const auto& descriptions = media_assets::Descriptions();
    if (const auto found = descriptions.find(url); found != descriptions.end())
    {
        asset->m_Described = true;
        asset->m_Description = found->second;
    }
    return asset;
}

// The block holds a shared pointer to the asset, which therefore stays alive until completion has
// run and must itself be owned by a shared_ptr. Completion is called whether or not the media can
// be opened; statusOfValue tells which. Without a loop it runs before this method returns.
void MediaAsset::loadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion)
{
    media_assets::OnNextTurn(
        [asset = shared_from_this(), keys, completion = std::move(completion)]
        {
            for (const std::string& key : keys)
                if (std::find(asset->m_LoadedKeys.begin(), asset->m_LoadedKeys.end(), key) == asset->m_LoadedKeys.end())
                    asset->m_LoadedKeys.push_back(key);
            completion();
        });
}

MediaKeyValueStatus MediaAsset::statusOfValue(const std::string& key, MediaError* error) const
{
    // A key stays unknown until a load has recorded it. After that the result is the same for
    // every recorded key, as it depends on the asset alone: first its description, then whether
    // its file exists.
    if (std::find(m_LoadedKeys.begin(), m_LoadedKeys.end(), key) == m_LoadedKeys.end())
        return kMediaKeyValueUnknown;
    MediaError failure;
    if (m_Described && m_Description.loadError.empty())
        return kMediaKeyValueLoaded;
    if (m_Described)
        failure = {m_Description.loadError, ""};
    else if (media_assets::FileExists(m_URL))
        return kMediaKeyValueLoaded;
    else if (isFileURL())
        failure = {"The file couldn't be opened.", "The file doesn't exist."};
    else
        failure = {"Cannot Open", "Media is not streamed from the network on this system."};
    // Written on failure only; in the other cases the caller's error keeps its old content.
    if (error != nullptr)
        *error = failure;
    return kMediaKeyValueFailed;
}

bool MediaAsset::isPlayable() const
{
    // Nothing decodes an asset that is not described.
    return m_Described && m_Description.playable;
}

bool MediaAsset::hasVideoTrack() const
{
    return m_Described && m_Description.hasVideoTrack;
}

double MediaAsset::naturalWidth() const
{
    return hasVideoTrack() ? m_Description.naturalWidth : 0.0;
}

double MediaAsset::naturalHeight() const
{
    return hasVideoTrack() ? m_Description.naturalHeight : 0.0;
}

MediaTime MediaAsset::duration() const
{
    return m_Described ? m_Description.duration : kMediaTimeInvalid;
}

std::vector<int> MediaAsset::audioTrackIDs() const
{
    std::vector<int> ids;
    // Ids count from 1, so two audio tracks give 1 and 2; an asset without a description gives
    // none.
    for (int track = 1; m_Described && track <= m_Description.audioTrackCount; ++track)
        ids.push_back(track);
    return ids;
}

const std::vector<MediaSampleBuffer>& MediaAsset::frames() const
{
    return hasVideoTrack() ? m_Description.frames : media_assets::kNoFrames;
}

// The status is decided later so that observers can be added first. The block captures a raw this,
// and the weak pointer tells it whether the item still exists. Without a loop the status is
// already final when the constructor ends.
MediaPlayerItem::MediaPlayerItem(std::shared_ptr<MediaAsset> asset) : m_Asset(std::move(asset))
{
    media_assets::OnNextTurn(
        [this, alive = std::weak_ptr<bool>(m_Alive)]
        {
            if (alive.lock() == nullptr)
                return;
            if (m_Asset != nullptr && m_Asset->isPlayable())
                setStatus(kMediaPlayerItemReadyToPlay);
            else
            {
                m_Error = {"Cannot Open", "This media format is not supported."};
                setStatus(kMediaPlayerItemFailed);
            }
        });
}

MediaPlayerItem::~MediaPlayerItem() = default;

MediaTime MediaPlayerItem::duration() const
{
    // The constructor's block reports ready only after checking that the asset is not null, so the
    // ready test also guards this dereference.
    return m_Status == kMediaPlayerItemReadyToPlay ? m_Asset->duration() : kMediaTimeInvalid;
}

// The callback hears the current status at once, so an observer added late misses nothing. One
// observer may hold several entries; removal drops them all.
void MediaPlayerItem::addStatusObserver(const void* observer, std::function<void(MediaPlayerItemStatus)> callback)
{
    m_Observers.emplace_back(observer, callback);
    callback(m_Status);
}

void MediaPlayerItem::removeStatusObserver(const void* observer)
{
    std::erase_if(m_Observers, [observer](const auto& entry) { return entry.first == observer; });
}

void MediaPlayerItem::setStatus(MediaPlayerItemStatus status)
{
    m_Status = status;
    // Copied first: an observer may remove itself, or release the item, while it is told.
    const auto observers = m_Observers;
    // Uses only the local copy and the parameter, because the item's members may be gone once a
    // callback has released it. An observer removed during the round is still told in it.
    for (const auto& [observer, callback] : observers)
        callback(status);
}

MediaPlayer::MediaPlayer(std::shared_ptr<MediaPlayerItem> item) : m_Item(std::move(item)) {}

void MediaPlayer::replaceCurrentItem(std::shared_ptr<MediaPlayerItem> item)
{
    m_Item = std::move(item);
    const auto observers = m_Observers;
    // The item is read afresh for each callback, so if one of them replaces it, those after it get
    // the newer item. Unlike an item's status round, this needs the player to stay alive
    // throughout.
    for (const auto& [observer, callback] : observers)
        callback(m_Item.get());
}

void MediaPlayer::addCurrentItemObserver(const void* observer, std::function<void(MediaPlayerItem*)> callback)
{
    m_Observers.emplace_back(observer, callback);
    callback(m_Item.get());
}

void MediaPlayer::removeCurrentItemObserver(const void* observer)
{
    std::erase_if(m_Observers, [observer](const auto& entry) { return entry.first == observer; });
}

void MediaPlayer::advance(double seconds)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (m_Rate == 0.0f || !(seconds > 0))
        return;
    // At least 600 ticks per second, so a 1/60 second step at rate 1 is 10 whole ticks even if the
    // current time has a coarser scale.
    const int32_t timescale = m_Time.timescale > 0 ? std::max(m_Time.timescale, 600) : 600;
    m_Time = MediaTimeMakeWithSeconds(MediaTimeGetSeconds(m_Time) + seconds * m_Rate, timescale);
    if (m_Item == nullptr)
        return;
    const MediaTime end = m_Item->duration();
    // An item that is not ready has an invalid duration, and the clock then runs on without an
    // end.
    if (MediaTimeIsValid(end) && MediaTimeCompare(m_Time, end) >= 0)
    {
        m_Time = end;
        // Stopped before the notification is posted, so its receivers see a player at rest at the
        // end, and further calls return at the top without posting it again.
        m_Rate = 0.0f;
        GetDefaultNotificationCenter().Post(kMediaPlayerItemDidPlayToEndNotification, m_Item.get());
    }
}

std::unique_ptr<MediaAssetReader> MediaAssetReader::Create(std::shared_ptr<MediaAsset> asset, MediaError* error)
{
    // Only a described, playable asset gets a reader; a file that merely exists does not.
    if (asset == nullptr || !asset->isPlayable())
    {
        if (error != nullptr)
            *error = {"Cannot Open", "This media format is not supported."};
        return nullptr;
    }
    auto reader = std::unique_ptr<MediaAssetReader>(new MediaAssetReader);
    reader->m_Asset = std::move(asset);
    return reader;
}

void MediaAssetReader::setTimeRange(const MediaTime& start, const MediaTime& duration)
{
    m_Start = start;
    m_Duration = duration;
}

bool MediaAssetReader::startReading()
{
    // A reader starts once. A second call fails and also ends a reading in progress, since the
    // status becomes failed.
    if (m_Status != kMediaAssetReaderUnknown || !m_Output.hasTrack)
    {
        m_Error = {"Cannot Decode", "The reader has no output to start."};
        m_Status = kMediaAssetReaderFailed;
        return false;
    }
    m_Status = kMediaAssetReaderReading;
    return true;
}

// Hands out the frames in list order, each at most once. With a start of 1 s and a duration of 2
// s, frames from 1 s to 3 s inclusive are returned. The first one past 3 s ends the reading, so
// the frames are expected in time order. An invalid duration means no upper limit.
std::shared_ptr<const MediaSampleBuffer> MediaAssetReader::copyNextSampleBuffer()
{
    if (m_Status != kMediaAssetReaderReading)
        return nullptr;
    const std::vector<MediaSampleBuffer>& frames = m_Asset->frames();
    const bool bounded = MediaTimeIsValid(m_Duration);
    const double end = MediaTimeGetSeconds(m_Start) + MediaTimeGetSeconds(m_Duration);
    while (m_Next < frames.size())
    {
        const MediaSampleBuffer& frame = frames[m_Next++];
        const double time = MediaTimeGetSeconds(frame.presentationTime);
        if (MediaTimeCompare(frame.presentationTime, m_Start) < 0)
            continue;
        if (bounded && time > end)
            break;
        // The caller gets its own copy, which stays usable after the reader and asset are gone.
        return std::make_shared<const MediaSampleBuffer>(frame);
    }
    m_Status = kMediaAssetReaderCompleted;
    return nullptr;
}
