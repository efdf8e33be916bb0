#pragma once

namespace Lorq {

// The framework's state that lasts for a whole process: the module registry, run-once locks and
// platform flags. Reset ends it as a process exit would (modules receive Dispose), so a desktop
// host can start again and every test starts from a new process's state.
class FrameworkProcess {
public:
    static void Reset();
};

} // namespace Lorq
