// One capture of a 1280 x 720 screen on the main thread, step by step: the read-back (the null
// renderer's stand-in picture), the resampling to the fitted size (1280 x 720: one bilinear
// lookup per pixel), the 200 x 100 logo stamp, the JPEG encoding at quality 100 and the file
// write (to a temporary folder, through a temporary name and a rename). The whole capture runs
// through TextureToFile as the manager does. Baseline: a plain copy of the picture's pixels, the
// least any capture pays. The picture is drawn like a game frame (sky, textured ground, boxes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tools/screenshot/MobileScreenshotManager.h"
#include "tools/screenshot/TextureUtility.h"

using namespace engine;
using namespace MobileScreenshot;

namespace {

// A frame like the game's: a sky gradient over textured ground (mild noise), a road band and a
// few flat-shaded boxes with hard edges.
std::shared_ptr<Texture> BusyPicture(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    auto& px = t->MutablePixels();
    auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c;
            if (y > h * 11 / 20) {
                c = Color32(byte(110 + y * 60 / h), byte(170 + y * 40 / h), 240, 255);
            } else if (std::abs(x - w / 2 - (h / 2 - y)) < h / 2 - y + 40) {
                const int n = noise(rng);
                c = Color32(byte(70 + n), byte(74 + n), byte(86 + n), 255);
            } else {
                const int n = noise(rng);
                c = Color32(byte(90 + n), byte(160 + 2 * n + (x * 7 + y * 3) % 9), byte(70 + n), 255);
            }
            px[static_cast<size_t>(y) * w + x] = c;
        }
    for (int b = 0; b < 8; ++b) {
        const int x0 = 60 + b * 150, y0 = 180 + (b % 3) * 60, bw = 90 + (b % 2) * 40, bh = 120 + (b % 4) * 30;
        const Color32 face(byte(200 - b * 20), byte(60 + b * 20), byte(50 + b * 25), 255);
        for (int y = y0; y < std::min(h, y0 + bh); ++y)
            for (int x = x0; x < std::min(w, x0 + bw); ++x) px[static_cast<size_t>(y) * w + x] = face;
    }
    return t;
}

std::shared_ptr<Texture> Logo() {
    auto t = std::make_shared<Texture>(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) t->SetPixel(x, y, Color(1, 0.8f, 0.2f, ((x / 10 + y / 10) % 2) ? 0.9f : 0.0f));
    return t;
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("screenshot-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void Quiet() { Log::SetMinimumStderrLevel(LogLevel::Error); }

void BM_Baseline_CopyPixels(benchmark::State& state) {
    auto picture = BusyPicture(1280, 720);
    for (auto _ : state) {
        auto copy = std::make_shared<Texture>(1280, 720);
        copy->SetPixels32(picture->GetPixels32());
        benchmark::DoNotOptimize(copy->GetPixels32().data());
    }
}
BENCHMARK(BM_Baseline_CopyPixels)->Unit(benchmark::kMillisecond);

void BM_Step1_ReadBack(benchmark::State& state) {
    Quiet();
    Engine::Get().ResetForTests();
    Screen::SetVirtualSize(1280, 720);
    Renderer* r = Renderer::Install(std::make_unique<NullRenderer>());
    GameObject::Create("Cam")->AddComponent<Camera>();
    Engine::Get().RunFrame();
    for (auto _ : state) benchmark::DoNotOptimize(r->CaptureScreen());
    Renderer::Uninstall();
    Engine::Get().ResetForTests();
}
BENCHMARK(BM_Step1_ReadBack)->Unit(benchmark::kMillisecond);

void BM_Step2_Resample(benchmark::State& state) {
    Quiet();
    auto picture = BusyPicture(1280, 720);
    for (auto _ : state) benchmark::DoNotOptimize(TextureUtility::ScaleTexture(*picture, 1280, 720));
}
BENCHMARK(BM_Step2_Resample)->Unit(benchmark::kMillisecond);

void BM_Step3_Logo(benchmark::State& state) {
    auto picture = BusyPicture(1280, 720);
    auto logo = Logo();
    for (auto _ : state) benchmark::DoNotOptimize(TextureUtility::CombineTexture(picture, logo.get(), 8, 1));
}
BENCHMARK(BM_Step3_Logo)->Unit(benchmark::kMillisecond);

void BM_Step4_EncodeJpeg(benchmark::State& state) {
    auto picture = BusyPicture(1280, 720);
    size_t bytes = 0;
    for (auto _ : state) bytes = picture->EncodeToJPG(100).size();
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Step4_EncodeJpeg)->Unit(benchmark::kMillisecond);

void BM_Step5_EncodeAndWrite(benchmark::State& state) {
    Quiet();
    auto picture = BusyPicture(1280, 720);
    const std::string path = (Folder() / "20260101000000.jpg").string();
    for (auto _ : state) benchmark::DoNotOptimize(MobileScreenshotManager::TextureToFile(picture, path));
}
BENCHMARK(BM_Step5_EncodeAndWrite)->Unit(benchmark::kMillisecond);

void BM_WholeCapture(benchmark::State& state) {
    Quiet();
    auto picture = BusyPicture(1280, 720);
    auto logo = Logo();
    const std::string path = (Folder() / "20260101000001.jpg").string();
    for (auto _ : state) {
        auto raw = std::make_shared<Texture>(1280, 720);
        raw->SetPixels32(picture->GetPixels32());
        auto scaled = TextureUtility::ScaleTexture(*raw, 1280, 720);
        auto stamped = TextureUtility::CombineTexture(scaled, logo.get(), 8, 1);
        benchmark::DoNotOptimize(MobileScreenshotManager::TextureToFile(stamped, path));
    }
}
BENCHMARK(BM_WholeCapture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(Folder());
    return 0;
}
