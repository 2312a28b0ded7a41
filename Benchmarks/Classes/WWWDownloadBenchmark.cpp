// A 64 MiB download over loopback: through the engine's web request (the host's connection
// delegate over libcurl's multi interface, the downloaded bytes gathered in the request's growing
// buffer) against bare libcurl writing into a buffer allocated once.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Darev/WWWConnection.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/WWW.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace www_download_benchmark
{
// 64 shifted left by 20 is 67,108,864 bytes. Both benchmarks check what arrived against this size
// and derive their throughput from it.
constexpr size_t kDownloadBytes = size_t(64) << 20;

// One server for both sides, answering "/big" with the same shared body.
LoopbackHttpServer& DownloadServer()
{
    static LoopbackHttpServer server;
    // The static initializer adds the route once, on whichever benchmark calls first; later calls
    // only return the server.
    static const bool routed = []
    {
        LoopbackResponse response;
        response.sharedBody = std::make_shared<const std::string>(kDownloadBytes, 'x');
        server.Route("GET", "/big", response);
        return true;
    }();
    (void)routed;
    return server;
}

struct PreallocatedBuffer
{
    std::vector<char> bytes;
    size_t filled = 0;
};

size_t WriteIntoBuffer(char* data, size_t size, size_t count, void* user)
{
    auto* buffer = static_cast<PreallocatedBuffer*>(user);
    const size_t length = size * count;
    // Tests the whole chunk before copying, so an exact fill passes and one byte more returns 0.
    // libcurl takes a count other than the one it passed as a write error and ends the transfer.
    if (buffer->filled + length > buffer->bytes.size())
        return 0;
    std::memcpy(buffer->bytes.data() + buffer->filled, data, length);
    buffer->filled += length;
    return length;
}
} // namespace www_download_benchmark

using namespace www_download_benchmark;

static void BM_WWWDownload64MiB(benchmark::State& state)
{
    LoopbackHttpServer& server = DownloadServer();
    RecordingHostInterface engine;
    // The callback table is shared state, so the previous one is kept here and put back after the
    // loop for whatever runs next.
    const DarevHostCallbacks previous = GetDarevHostCallbacks();
    DarevHostCallbacks callbacks;
    InstallWWWConnectionCallbacks(callbacks);
    SetDarevHostCallbacks(callbacks);
    const std::string url = server.Url("/big");
    for (auto _ : state)
    {
        WWW* request = CreateWWW(url.c_str(), nullptr, -1, {}, false, false, 0, 0);
        while (!WWW::IsDone(request))
            PumpUrlConnections(100);
        if (request->GetSize() != kDownloadBytes || request->GetError() != nullptr)
            state.SkipWithError("the download did not complete");
        // The data pointer is read before Release, while the request is still held.
        benchmark::DoNotOptimize(request->GetData());
        WWW::Release(request);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
    SetDarevHostCallbacks(previous);
}
// Real time counts the waits on the socket and the server's work, which this thread's CPU time
// would leave out.
BENCHMARK(BM_WWWDownload64MiB)->UseRealTime()->Unit(benchmark::kMillisecond);

static void BM_BareCurlDownload64MiB(benchmark::State& state)
{
    LoopbackHttpServer& server = DownloadServer();
    const std::string url = server.Url("/big");
    PreallocatedBuffer buffer;
    // Sized before the timed loop, so neither the allocation nor the zero fill is measured.
    buffer.bytes.resize(kDownloadBytes);
    // One handle serves all iterations, which lets libcurl reuse its connection between them.
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteIntoBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &buffer);
    for (auto _ : state)
    {
        // Without this reset the second iteration would find the buffer full, and the write
        // callback would refuse its first chunk.
        buffer.filled = 0;
        if (curl_easy_perform(easy) != CURLE_OK || buffer.filled != kDownloadBytes)
            state.SkipWithError("the download did not complete");
        benchmark::DoNotOptimize(buffer.bytes.data());
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}
BENCHMARK(BM_BareCurlDownload64MiB)->UseRealTime()->Unit(benchmark::kMillisecond);
