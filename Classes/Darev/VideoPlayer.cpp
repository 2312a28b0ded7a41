/*
 * Loads a movie, waits until both its item and its player are ready, then plays it to a view or
 * feeds its frames out as textures. loadVideo starts an asynchronous load that ends in
 * prepareAsset on the main queue; that wires up observers, and observeValueForKeyPath collects
 * their reports into _playerReady, which the play calls require. For textures, prepareReader opens
 * a second path over the same asset, and curFrameTexture pulls samples from it to follow the
 * player's clock. unloadPlayer returns the object to its empty state.
 */
#include "Classes/Darev/VideoPlayer.h"

#include <cstdio>

#include "Platform/Host/HostApplication.h"
#include "Platform/Media/MoviePlayer.h"

namespace video_player
{
constexpr int kStatusContext = 1;
constexpr int kCurrentItemContext = 2;
// Set when the audio route changes; the next texture query resumes playback once.
bool gRouteChanged = false;

bool SystemAtLeast60()
{
    return CompareSystemVersions(GetHostSystemVersion(), "6.0") >= 0;
}

void OnMainQueue(std::function<void()> block)
{
    // Without a host application there is no queue to post to, so the block runs at once on the
    // calling thread.
    if (HostApplication* application = HostApplication::Get())
        application->Post(std::move(block));
    else
        block();
}
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer()
{
    unloadPlayer();
}

bool VideoPlayer::loadVideo(const std::string& url)
{
    std::shared_ptr<MediaAsset> asset = CreateURLAsset(url);
    if (asset == nullptr)
        return false;
    const std::vector<std::string> keys = {"tracks", "playable"};
    // The callback may arrive after this object is destroyed, so it carries a weak reference to
    // m_Alive and tests it inside the posted block, immediately before using this. Capturing asset
    // keeps the asset alive until its values have loaded.
    asset->loadValuesAsynchronously(
        keys,
        [this, alive = std::weak_ptr<bool>(m_Alive), asset, keys]
        {
            video_player::OnMainQueue(
                [this, alive, asset, keys]
                {
                    if (alive.lock() != nullptr)
                        prepareAsset(asset, keys);
                });
        });
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<MediaAsset>& asset, const std::vector<std::string>& keys)
{
    // A single failed key ends the preparation before any item or player is touched, so whatever
    // was loaded earlier stays in place.
    for (const std::string& key : keys)
    {
        MediaError error;
        if (asset->statusOfValue(key, &error) == kMediaKeyValueFailed)
        {
            reportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->isPlayable())
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }

    HostNotificationCenter& center = GetDefaultNotificationCenter();
    // On a repeated load the old item must lose its observers before it is released. The end
    // notification is registered under this and its name, so leaving the old registration would
    // keep a handler comparing against a dead item's address.
    if (_playerItem != nullptr)
    {
        _playerItem->removeStatusObserver(this);
        center.RemoveObserver(this, kMediaPlayerItemDidPlayToEndNotification);
        _playerItem.reset();
    }
    _playerItem = std::make_shared<MediaPlayerItem>(asset);
    _playerItem->addStatusObserver(this, [this](MediaPlayerItemStatus) { observeValueForKeyPath(video_player::kStatusContext); });
    // The captured item pointer is used for comparison and never dereferenced. It filters out end
    // notifications sent for items of other players.
    center.AddObserver(this, kMediaPlayerItemDidPlayToEndNotification,
                       [this, item = _playerItem.get()](const void* object)
                       {
                           if (object == item)
                               playerItemDidReachEnd();
                       });

    // The player is made once and reused by later loads, so its current-item and route observers
    // are added here and not per item. cleanupPlayer removes them under the same version
    // condition.
    if (_player == nullptr)
    {
        _player = std::make_shared<MediaPlayer>(_playerItem);
        _player->addCurrentItemObserver(this, [this](MediaPlayerItem*) {
            observeValueForKeyPath(video_player::kCurrentItemContext);
        });
        _player->allowsExternalPlayback = false;
        if (video_player::SystemAtLeast60())
            center.AddObserver(this, kAudioSessionRouteChangeNotification, [](const void*) { audioRouteChanged(); });
    }
    // A reused player gets the new item swapped in; a player already holding this item is just
    // sent back to the start.
    if (_player->currentItem() != _playerItem)
        _player->replaceCurrentItem(_playerItem);
    else
        _player->seekToTime(kMediaTimeZero);
}

// Readiness needs two reports that can come in either order: the current item being set and the
// item's status reaching ready. Each branch records its own flag and checks the other's, so the
// later of the two sets _playerReady and tells the delegate.
void VideoPlayer::observeValueForKeyPath(int context)
{
    if (context == video_player::kCurrentItemContext)
    {
        if (_player == nullptr || _player->currentItem() == nullptr)
            return;
        _itemReady = true;
        if (_assetReady)
        {
            _playerReady = true;
            if (delegate != nullptr)
                delegate->onPlayerReady();
        }
        return;
    }
    if (context != video_player::kStatusContext || _playerItem == nullptr)
        return;
    switch (_playerItem->status())
    {
    case kMediaPlayerItemFailed:
        reportError(_playerItem->error(), "prepareAsset");
        break;
    case kMediaPlayerItemReadyToPlay:
    {
        const MediaAsset& asset = *_playerItem->asset();
        // An asset without a video track leaves _videoSize as it was, which is 0 x 0 after
        // unloadPlayer.
        if (asset.hasVideoTrack())
            _videoSize = {asset.naturalWidth(), asset.naturalHeight()};
        _duration = _playerItem->duration();
        _assetReady = true;
        if (_itemReady)
        {
            _playerReady = true;
            if (delegate != nullptr)
                delegate->onPlayerReady();
        }
        break;
    }
    default:
        break;
    }
}

// The view decides the mode: a non-null one is given shared ownership of the player, while null
// means texture playback and opens a reader.
bool VideoPlayer::_play(VideoPlayerView* view)
{
    if (!_playerReady)
        return false;
    if (view != nullptr)
        view->setPlayer(_player);
    else
        prepareReader();
    _lastFrameTimestamp = _curFrameTimestamp = kMediaTimeZero;
    _player->play();
    return true;
}

bool VideoPlayer::playToView(VideoPlayerView* view)
{
    return _play(view);
}

bool VideoPlayer::playToTexture()
{
    return _play(nullptr);
}

bool VideoPlayer::prepareReader()
{
    if (!_playerReady)
        return false;
    // Reading starts over from time zero with a new reader and output, so the previous pair is
    // cancelled and dropped first.
    cleanupAssetReader();
    const std::shared_ptr<MediaAsset>& asset = _playerItem->asset();
    if (!asset->isFileURL())
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    MediaError error;
    _reader = MediaAssetReader::Create(asset, &error);
    if (_reader == nullptr)
    {
        reportError(error, "prepareReader");
        return false;
    }
    _reader->setTimeRange(kMediaTimeZero, _duration);
    _videoOut = std::make_unique<MediaAssetReaderTrackOutput>();
    _videoOut->pixelFormat = MediaAssetReaderTrackOutput::kPixelFormatBGRA;
    _videoOut->alwaysCopiesSampleData = false;
    _videoOut->hasTrack = asset->hasVideoTrack();
    if (!_reader->canAddOutput(*_videoOut))
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    _reader->addOutput(*_videoOut);
    if (!_reader->startReading())
    {
        reportError(_reader->error(), "prepareReader");
        return false;
    }
    // Undoes the sampling of an earlier playback before it is initialized again, keeping each
    // initialize paired with one uninitialize through m_SamplingInitialized.
    cleanupCVTextureCache();
    CMVideoSamplingInitialize(&_videoSampling);
    m_SamplingInitialized = true;
    return true;
}

uintptr_t VideoPlayer::curFrameTexture()
{
    if (_reader == nullptr)
        return 0;
    const uintptr_t cacheTexture = CMVideoSamplingLastTexture(&_videoSampling);
    // The sampling's own last texture wins when it has one; otherwise the copy kept by the
    // previous conversion is used.
    const uintptr_t answer = cacheTexture != 0 ? cacheTexture : m_LastTexture;
    const MediaTime now = _player != nullptr ? _player->currentTime() : kMediaTimeZero;
    if (video_player::gRouteChanged)
    {
        video_player::gRouteChanged = false;
        if (_player != nullptr && _player->rate() == 0.0f)
            _player->setRate(1.0f);
    }
    // An unmoved clock, as when paused or asked twice in one frame, must not consume samples, so
    // the earlier texture is returned.
    if (MediaTimeCompare(now, _curTime) == 0 || _reader->status() != kMediaAssetReaderReading)
        return answer;

    _curTime = now;
    // Samples are skipped until one lies past the clock. With frames at 0, 0.04, 0.08 and 0.12 s
    // and the clock at 0.10, all four are read and the one at 0.12 is kept. A query at 0.11 then
    // reads nothing, because 0.12 is still ahead.
    while (_reader->status() == kMediaAssetReaderReading && MediaTimeCompare(_curFrameTimestamp, _curTime) <= 0)
    {
        _cmSampleBuffer.reset();
        _cmSampleBuffer = _reader->copyNextSampleBuffer();
        // No further sample can be had, so the sampling and its texture are released and the
        // caller gets 0.
        if (_cmSampleBuffer == nullptr)
        {
            cleanupCVTextureCache();
            return 0;
        }
        _curFrameTimestamp = _cmSampleBuffer->presentationTime;
    }
    // The kept sample was already converted, or has no image, so the earlier texture stands and no
    // new conversion is made.
    if (MediaTimeCompare(_lastFrameTimestamp, _curFrameTimestamp) >= 0 || _cmSampleBuffer == nullptr ||
        _cmSampleBuffer->imageBuffer == nullptr)
        return answer;

    _lastFrameTimestamp = _curFrameTimestamp;
    int width = 0;
    int height = 0;
    m_LastTexture = CMVideoSamplingSampleBuffer(&_videoSampling, _cmSampleBuffer->imageBuffer, &width, &height);
    // From the first converted frame on, videoSize reports the frame's real size in place of the
    // track's natural size.
    _videoSize = {static_cast<double>(width), static_cast<double>(height)};
    return m_LastTexture;
}

bool VideoPlayer::isPlaying() const
{
    return _playerReady && _player != nullptr && _player->rate() != 0.0f;
}

void VideoPlayer::pause()
{
    if (isPlaying())
        _player->pause();
}

void VideoPlayer::resume()
{
    if (_playerReady && _player != nullptr && _player->rate() == 0.0f)
        _player->play();
}

void VideoPlayer::seekTo(float seconds)
{
    seekToTimestamp(MediaTimeMakeWithSeconds(seconds, 1));
}

void VideoPlayer::seekToTimestamp(const MediaTime& time)
{
    if (_player != nullptr)
        _player->seekToTime(time);
    _lastFrameTimestamp = _curFrameTimestamp = time;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!_playerReady)
        return false;
    // The mix is rebuilt with one entry per audio track and replaces the former one. It belongs to
    // the item, so a newly loaded item does not inherit the volume.
    std::vector<std::pair<int, float>> mix;
    for (int track : _playerItem->asset()->audioTrackIDs())
        mix.emplace_back(track, volume);
    _playerItem->audioMix = std::move(mix);
    return true;
}

float VideoPlayer::durationSeconds() const
{
    return MediaTimeIsValid(_duration) ? static_cast<float>(MediaTimeGetSeconds(_duration)) : 0.0f;
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    // A case-sensitive prefix test on the text alone; prepareReader asks the loaded asset itself.
    return url.starts_with("file://");
}

void VideoPlayer::playerItemDidReachEnd()
{
    if (delegate != nullptr)
        delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::audioRouteChanged()
{
    // Static, because the notification names no player. It just raises the flag; the rate is
    // changed later, in curFrameTexture.
    video_player::gRouteChanged = true;
}

void VideoPlayer::cleanupCVTextureCache()
{
    _cmSampleBuffer.reset();
    if (m_SamplingInitialized)
        CMVideoSamplingUninitialize(&_videoSampling);
    m_SamplingInitialized = false;
    m_LastTexture = 0;
}

void VideoPlayer::cleanupAssetReader()
{
    if (_reader != nullptr)
        _reader->cancelReading();
    _reader.reset();
    _videoOut.reset();
}

// The observers hold a raw this, so they are removed before the player and item are released.
void VideoPlayer::cleanupPlayer()
{
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    if (_player != nullptr)
    {
        if (video_player::SystemAtLeast60())
            center.RemoveObserver(this, kAudioSessionRouteChangeNotification);
        if (_player->currentItem() != nullptr)
            _player->currentItem()->removeStatusObserver(this);
        _player->removeCurrentItemObserver(this);
        // A VideoPlayerView may still share the player, in which case the reset below does not
        // destroy it; without this pause it would go on playing.
        _player->pause();
        _player.reset();
    }
    if (_playerItem != nullptr)
    {
        _playerItem->removeStatusObserver(this);
        center.RemoveObserver(this, kMediaPlayerItemDidPlayToEndNotification);
        _playerItem.reset();
    }
}

// Texture resources go first, then the reader that supplied their samples, then the player. The
// delegate and m_Alive are kept, so the same object can load another movie.
void VideoPlayer::unloadPlayer()
{
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    _videoSize = VideoSize();
    _duration = _curTime = _curFrameTimestamp = _lastFrameTimestamp = kMediaTimeZero;
    _playerReady = _assetReady = _itemReady = false;
}

void VideoPlayer::reportError(const MediaError& error, const char* category)
{
    reportErrorWithString(error.localizedDescription.c_str(), category);
    if (!error.localizedFailureReason.empty())
        std::printf("%s\n", error.localizedFailureReason.c_str());
    // The failure reason is printed after reportErrorWithString has flushed, so it needs a flush
    // of its own.
    std::fflush(stdout);
}

void VideoPlayer::reportErrorWithString(const char* text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text);
    std::fflush(stdout);
}
