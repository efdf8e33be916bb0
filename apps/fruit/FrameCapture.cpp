/*
 * Counts frames in the render phase and writes a screenshot at each multiple of the period, until
 * a first failure ends the periodic shots.
 */
#include "FrameCapture.h"

#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "engine/loop/PlayerLoop.h"
#include "engine/render/Renderer.h"

namespace Fruit {

void FrameCapture::Attach() {
    if (mEvery <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(mDir, ec);
    if (ec) {
        std::fprintf(stderr, "fruit: cannot make the screenshot folder %s: %s\n", mDir.c_str(), ec.message().c_str());
        mFailed = true;
        return;
    }
    mLoopId = Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Render, [this] { OnFrame(); });
}

void FrameCapture::Detach() {
    if (mLoopId >= 0) Eng::PlayerLoop::RemoveLoopCallback(mLoopId);
    mLoopId = -1;
}

void FrameCapture::OnFrame() {
    // The count goes up before the test, so a period of 120 first writes frame-000120.png. Attach
    // adds no callback for a period of zero, which would divide by zero here.
    if (++mFrame % mEvery != 0 || mFailed) return;
    const std::string path = (std::filesystem::path(mDir) / fmt::format("frame-{:06}.png", mFrame)).string();
    if (WriteLast(path)) ++mWritten;
    else mFailed = true; // one message, not one per frame
}

bool FrameCapture::WriteLast(const std::string& pPath) {
    if (Eng::Renderer::screen().Screenshot(pPath)) return true;
    std::fprintf(stderr, "fruit: cannot write the screenshot %s\n", pPath.c_str());
    return false;
}

} // namespace Fruit
