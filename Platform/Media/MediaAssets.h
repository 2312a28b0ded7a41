// The platform's media assets, players and readers, as far as the host's video player uses
// them: media times, URL assets whose values load on the main loop's next turn, player items
// whose status becomes ready at the turn after, a player whose clock moves only when it is
// advanced or seeks, and an asset reader handing out an asset's decoded frames in order. There is
// no decoder here: only assets described with AddMediaAsset (tests) hold tracks and frames; any
// other file URL loads as a movie that cannot be played, and any other URL fails to load.
// Observers are callbacks; their owners remove them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Camera/CaptureDevice.h"

// A rational time: value / timescale seconds; bit 0 of flags marks it valid.
struct MediaTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;
};
constexpr uint32_t kMediaTimeValid = 1;
inline constexpr MediaTime kMediaTimeZero{0, 1, kMediaTimeValid, 0};
inline constexpr MediaTime kMediaTimeInvalid{};
// Rounded to the nearest value at that timescale.
MediaTime MediaTimeMakeWithSeconds(double seconds, int32_t timescale);
inline bool MediaTimeIsValid(const MediaTime& time)
{
    return (time.flags & kMediaTimeValid) != 0;
}
// 0 for an invalid time.
double MediaTimeGetSeconds(const MediaTime& time);
// -1, 0 or 1 by their seconds; an invalid time orders before every valid one.
int MediaTimeCompare(const MediaTime& a, const MediaTime& b);

// A platform error: its localized description and failure reason.
struct MediaError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

// One decoded frame of a video track: its presentation time and its BGRA image buffer.
struct MediaSampleBuffer
{
    MediaTime presentationTime;
    std::shared_ptr<const CaptureFrame> imageBuffer;
};

// What a described asset holds.
struct MediaAssetDescription
{
    bool playable = true;
    bool hasVideoTrack = true;
    double naturalWidth = 0;
    double naturalHeight = 0;
    MediaTime duration = kMediaTimeInvalid;
    int audioTrackCount = 0;
    // The video track's frames, in presentation order.
    std::vector<MediaSampleBuffer> frames;
    // Non-empty: loading the asset's values fails with this description.
    std::string loadError;
};
void AddMediaAsset(const std::string& url, MediaAssetDescription description);
void RemoveAllMediaAssets();

enum MediaKeyValueStatus : int
{
    kMediaKeyValueUnknown = 0,
    kMediaKeyValueLoading = 1,
    kMediaKeyValueLoaded = 2,
    kMediaKeyValueFailed = 3,
};

class MediaAsset : public std::enable_shared_from_this<MediaAsset>
{
public:
    const std::string& url() const { return m_URL; }
    bool isFileURL() const { return m_URL.starts_with("file://"); }
    // The completion runs on the main loop's next turn (at once without a loop).
    void loadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion);
    MediaKeyValueStatus statusOfValue(const std::string& key, MediaError* error) const;
    bool isPlayable() const;
    bool hasVideoTrack() const;
    double naturalWidth() const;
    double naturalHeight() const;
    MediaTime duration() const;
    // 1, 2, ... for the audio tracks.
    std::vector<int> audioTrackIDs() const;
    const std::vector<MediaSampleBuffer>& frames() const;

private:
    friend std::shared_ptr<MediaAsset> CreateURLAsset(const std::string& url);
    std::string m_URL;
    bool m_Described = false;
    MediaAssetDescription m_Description;
    std::vector<std::string> m_LoadedKeys;
};
// Null for an empty URL, which makes no asset.
std::shared_ptr<MediaAsset> CreateURLAsset(const std::string& url);

// Posted by a player item, with the item as the object, when its player's clock reaches its end.
inline constexpr const char* kMediaPlayerItemDidPlayToEndNotification = "AVPlayerItemDidPlayToEndTimeNotification";

enum MediaPlayerItemStatus : int
{
    kMediaPlayerItemUnknown = 0,
    kMediaPlayerItemReadyToPlay = 1,
    kMediaPlayerItemFailed = 2,
};

class MediaPlayerItem
{
public:
    explicit MediaPlayerItem(std::shared_ptr<MediaAsset> asset);
    ~MediaPlayerItem();
    MediaPlayerItem(const MediaPlayerItem&) = delete;
    MediaPlayerItem& operator=(const MediaPlayerItem&) = delete;

    const std::shared_ptr<MediaAsset>& asset() const { return m_Asset; }
    MediaPlayerItemStatus status() const { return m_Status; }
    const MediaError& error() const { return m_Error; }
    MediaTime duration() const;
    // One volume per audio track id (the audio mix); empty without a mix.
    std::vector<std::pair<int, float>> audioMix;

    // "status": told at once with the status now, then at each change.
    void addStatusObserver(const void* observer, std::function<void(MediaPlayerItemStatus)> callback);
    void removeStatusObserver(const void* observer);

private:
    void setStatus(MediaPlayerItemStatus status);

    std::shared_ptr<MediaAsset> m_Asset;
    MediaPlayerItemStatus m_Status = kMediaPlayerItemUnknown;
    MediaError m_Error;
    std::vector<std::pair<const void*, std::function<void(MediaPlayerItemStatus)>>> m_Observers;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class MediaPlayer
{
public:
    explicit MediaPlayer(std::shared_ptr<MediaPlayerItem> item);
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    const std::shared_ptr<MediaPlayerItem>& currentItem() const { return m_Item; }
    void replaceCurrentItem(std::shared_ptr<MediaPlayerItem> item);
    // "currentItem": told at once with the item now, then at each change.
    void addCurrentItemObserver(const void* observer, std::function<void(MediaPlayerItem*)> callback);
    void removeCurrentItemObserver(const void* observer);

    float rate() const { return m_Rate; }
    void setRate(float rate) { m_Rate = rate; }
    void play() { m_Rate = 1.0f; }
    void pause() { m_Rate = 0.0f; }
    MediaTime currentTime() const { return m_Time; }
    void seekToTime(const MediaTime& time) { m_Time = time; }
    // The clock moves by that many seconds at the current rate; reaching the item's end tells it.
    void advance(double seconds);
    // External playback (AirPlay video): off by the host.
    bool allowsExternalPlayback = true;

private:
    std::shared_ptr<MediaPlayerItem> m_Item;
    std::vector<std::pair<const void*, std::function<void(MediaPlayerItem*)>>> m_Observers;
    float m_Rate = 0.0f;
    MediaTime m_Time = kMediaTimeZero;
};

enum MediaAssetReaderStatus : int
{
    kMediaAssetReaderUnknown = 0,
    kMediaAssetReaderReading = 1,
    kMediaAssetReaderCompleted = 2,
    kMediaAssetReaderFailed = 3,
    kMediaAssetReaderCancelled = 4,
};

// The reader's output of an asset's first video track as 32-bit BGRA pixels.
struct MediaAssetReaderTrackOutput
{
    static constexpr uint32_t kPixelFormatBGRA = 1111970369; // 'BGRA'
    uint32_t pixelFormat = kPixelFormatBGRA;
    bool alwaysCopiesSampleData = false;
    bool hasTrack = false;
};

class MediaAssetReader
{
public:
    // Null with an error for an asset that has no frames to read.
    static std::unique_ptr<MediaAssetReader> Create(std::shared_ptr<MediaAsset> asset, MediaError* error);

    // The frames from start up to the end of the range are read.
    void setTimeRange(const MediaTime& start, const MediaTime& duration);
    bool canAddOutput(const MediaAssetReaderTrackOutput& output) const { return output.hasTrack; }
    void addOutput(const MediaAssetReaderTrackOutput& output) { m_Output = output; }
    bool startReading();
    void cancelReading() { m_Status = kMediaAssetReaderCancelled; }
    MediaAssetReaderStatus status() const { return m_Status; }
    const MediaError& error() const { return m_Error; }
    // The next frame; null once all are read (the reader has completed).
    std::shared_ptr<const MediaSampleBuffer> copyNextSampleBuffer();
    int framesRead() const { return static_cast<int>(m_Next); }

private:
    std::shared_ptr<MediaAsset> m_Asset;
    MediaAssetReaderTrackOutput m_Output;
    MediaAssetReaderStatus m_Status = kMediaAssetReaderUnknown;
    MediaError m_Error;
    MediaTime m_Start = kMediaTimeZero;
    MediaTime m_Duration = kMediaTimeInvalid;
    size_t m_Next = 0;
};
