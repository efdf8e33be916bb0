#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Eng {

class TextAsset;

// Built-in resources packed with the build: one bundle file, "resources.mn" in the build's
// bundle folder (streaming assets + "/res"), made by the content pipeline from content/resources.
class Resources {
public:
    static constexpr const char* kBundleFile = "resources.mn";
    static constexpr std::uint64_t kDataOffset = 43;

    // The packed text asset named pName; null when there is none. pError (if given) receives why it could not be read.
    static std::shared_ptr<TextAsset> LoadText(const std::string& pName, std::string* pError = nullptr);

    // The bundle file to read (default: streaming assets + "/res/" + kBundleFile).
    static std::string bundlePath();
    static void SetBundlePath(const std::string& pPath);
};

} // namespace Eng
