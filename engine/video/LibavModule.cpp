/*
 * Loads the video module on the first lookup and then resolves names in it. The outcome of that
 * one attempt, handle or reason, is kept for the whole run, so a failed load is not tried again.
 */
#include "engine/video/LibavModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace Eng {

namespace {

struct Loaded {
    void* handle = nullptr;
    std::string why; // set when handle is null
};

const Loaded& Load() {
    static std::once_flag sOnce;
    static Loaded sLoaded;
    std::call_once(sOnce, [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        std::vector<std::string> candidates;
        if (!ec) {
            candidates.push_back((exe.parent_path() / LORQ_VIDEO_MODULE).string());
            candidates.push_back((exe.parent_path() / LORQ_VIDEO_MODULE_INSTALLED).lexically_normal().string());
        }
        candidates.push_back(LORQ_VIDEO_MODULE);
        for (const std::string& path : candidates) {
            // A bare name has to reach dlopen unchecked, since only the loader knows its search
            // folders.
            if (path.find('/') != std::string::npos && !std::filesystem::exists(path, ec)) continue;
            // RTLD_NOW makes unresolved functions fail here, where the reason can be reported,
            // instead of at a later call.
            sLoaded.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (sLoaded.handle) return;
            // Each failure overwrites the one before, so the last candidate's reason is reported.
            sLoaded.why = dlerror();
        }
        if (sLoaded.why.empty()) sLoaded.why = std::string(LORQ_VIDEO_MODULE) + " is not installed";
    });
    return sLoaded;
}

} // namespace

void* LibavModule::Find(const char* pName, std::string& pWhy) {
    const Loaded& module = Load();
    if (!module.handle) {
        pWhy = module.why;
        return nullptr;
    }
    void* symbol = dlsym(module.handle, pName);
    if (!symbol) pWhy = std::string(LORQ_VIDEO_MODULE) + " has no " + pName;
    return symbol;
}

} // namespace Eng
