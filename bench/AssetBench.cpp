// Cost of loading one sprite from a bundle: from a closed (cold) bundle, from an open one, and
// already kept; side by side with reading and decoding the same PNG file directly. Run the
// three BM_Sprite* cases and BM_PngFileDirect together to compare.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_image.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ImageAsset.h"

namespace {

namespace fs = std::filesystem;

// A 256 × 256 sprite with a gradient (a realistic PNG size), written once per process.
struct Fixture {
    fs::path dir = fs::temp_directory_path() / "lorq-asset-bench";
    fs::path png = dir / "sprite.png";
    fs::path bundle = dir / "sprites.mn";

    Fixture() {
        fs::create_directories(dir);
        std::vector<unsigned char> pixels(256 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                unsigned char* p = &pixels[(y * 256 + x) * 4];
                p[0] = static_cast<unsigned char>(x), p[1] = static_cast<unsigned char>(y), p[2] = static_cast<unsigned char>(x ^ y),
                p[3] = 255;
            }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 256, 256, 32, 256 * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, png.string().c_str());
        SDL_FreeSurface(s);
        Eng::BundleWriter writer(43);
        for (int i = 0; i < 8; ++i) writer.Add("filler-" + std::to_string(i), Eng::AssetKind::Text, std::string(4096, 'x'));
        writer.Add("sprite", Eng::AssetKind::Sprite, Read(png));
        writer.WriteFile(bundle.string());
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

Fixture& Files() {
    static Fixture sFixture;
    return sFixture;
}

void BM_SpriteFromColdBundle(benchmark::State& state) {
    const std::string path = Files().bundle.string();
    for (auto _ : state) {
        auto bundle = Eng::AssetBundle::LoadFromFile(path, 0, 43);
        auto sprite = bundle->LoadAsset<Eng::ImageAsset>("sprite");
        benchmark::DoNotOptimize(sprite->pixels().data());
        bundle->Unload(false);
    }
}
BENCHMARK(BM_SpriteFromColdBundle);

void BM_SpriteFromOpenBundle(benchmark::State& state) {
    auto bundle = Eng::AssetBundle::LoadFromFile(Files().bundle.string(), 0, 43);
    for (auto _ : state) {
        auto sprite = bundle->LoadAsset<Eng::ImageAsset>("sprite");
        benchmark::DoNotOptimize(sprite->pixels().data());
        sprite.reset();
        Eng::AssetBundle::UnloadUnusedAssets(); // so the next round reads and decodes again
    }
    bundle->Unload(true);
}
BENCHMARK(BM_SpriteFromOpenBundle);

void BM_SpriteKeptInOpenBundle(benchmark::State& state) {
    auto bundle = Eng::AssetBundle::LoadFromFile(Files().bundle.string(), 0, 43);
    auto held = bundle->LoadAsset("sprite");
    for (auto _ : state) benchmark::DoNotOptimize(bundle->LoadAsset("sprite").get());
    bundle->Unload(true);
}
BENCHMARK(BM_SpriteKeptInOpenBundle);

void BM_PngFileDirect(benchmark::State& state) {
    const fs::path png = Files().png;
    for (auto _ : state) {
        auto image = Eng::AssetDecoder::Decode("sprite", Eng::AssetKind::Sprite, Fixture::Read(png));
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_PngFileDirect);

} // namespace
