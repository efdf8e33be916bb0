#pragma once
#include <string>

namespace Eng {

// The video module (liblorq-video.so): libav and the hundred-odd libraries it pulls in, kept out
// of the engine so a run that neither shows nor records a video never maps them. The first
// lookup loads it: beside the executable in a build tree, in the library folder beside the
// program's folder once installed, else wherever the dynamic loader looks.
class LibavModule {
public:
    // The address of the module's pName, or null with pWhy (the loader's reason, or the missing
    // name). Safe from any thread; the module stays loaded for the rest of the run.
    static void* Find(const char* pName, std::string& pWhy);
};

} // namespace Eng
