#pragma once
#include <cstdint>

namespace Lorq {

// How the bundle-building tool groups a catalogue folder into bundles. At run time only
// AllFilesInOneBundle changes the naming rule.
enum class BundlePackType : std::uint8_t {
    TopFilesInOneBundle = 1, // all files directly in the folder in one bundle
    TopFilesEachBundle = 2,  // each file directly in the folder is a bundle; module = file name
    DirOfDirInOneBundle = 4, // each sub-folder is a bundle; module = sub-folder name
    AllFilesInOneBundle = 8, // the whole folder is one bundle, whatever the module
};

} // namespace Lorq
