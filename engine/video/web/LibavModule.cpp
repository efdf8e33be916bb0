#include "engine/video/LibavModule.h"

// The browser build leaves libav out: a recording fails to open with this reason.
namespace Eng {

void* LibavModule::Find(const char* /*pName*/, std::string& pWhy) {
    pWhy = "libav is not part of the web build";
    return nullptr;
}

} // namespace Eng
