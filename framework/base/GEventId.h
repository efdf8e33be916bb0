/*
 * Numbers the game's events without gaps from 10001 to 10011, well above the fixed values in
 * EventId. Window ids counted up from EventId::kUIBase would reach this range only at an offset of
 * 8001.
 */
#pragma once

namespace Lorq {

// The game's event ids, from 10001 on.
struct GEventId {
    static constexpr int kRefreshCurrency = 10001;
    static constexpr int kSlotsGameModeChanged = 10002;
    static constexpr int kRefreshSpinCount = 10003;
    static constexpr int kRefreshThemeChanged = 10004;
    static constexpr int kRefreshTokenReduce = 10005;
    static constexpr int kRefreshLevelUpdate = 10006;
    static constexpr int kRefreshExpUpdate = 10007;
    static constexpr int kRefreshBetChange = 10008;
    static constexpr int kLoadingComplete = 10009;
    static constexpr int kUseSkill = 10010;
    static constexpr int kRefreshStar = 10011;
};

} // namespace Lorq
