#pragma once

namespace Lorq::Module::Statistic {

// Framework-level events the statistics layer reports on its own.
class CommonReceiver {
public:
    static void Init() {}
    // Reports "open_from_push" once per process when the application was opened from a push.
    static void PushOpenHandler();
};

} // namespace Lorq::Module::Statistic
