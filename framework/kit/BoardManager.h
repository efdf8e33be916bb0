#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Lorq::Kit {

// The player's visit facts, worked out once at start from the stored preferences: a new calendar
// day, a new player, the seconds since the application was last left, a version update. The
// values stay fixed for the rest of the process.
class BoardManager {
public:
    static BoardManager* Board();
    // Forgets the instance, as a new process would.
    static void Reset();

    // Where the installed version code comes from; unset, the native host through the facade.
    static inline std::function<int()> sVersionCodeSource;
    static int GetVersionCode();

    bool isNewDay = false;
    int loginDay = 0;
    std::string today;
    std::string lastOpenDate;
    bool isUpdateVersion = false;
    std::int64_t loginGap = 0;
    bool isNewPlayer = false;

    // Stored on first read.
    int installCode();
    int installDate();

    void InitOnce();
    void CheckToday();
    void CheckCode();
    void CheckNewPlayer();

private:
    bool mHasInstallCode = false;
    int mInstallCode = 0;
    bool mHasInstallDate = false;
    int mInstallDate = 0;
};

} // namespace Lorq::Kit
