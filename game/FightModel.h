#pragma once
#include "framework/base/ExList.h"

namespace ZK::Fruit::Vimble {

class FruitItem;

// The state of one round: the fruits on the field, the merges waiting for their result, the
// score and the round's counters. FightManager and the screens read and change it.
class FightModel {
public:
    // Every fruit on the field, the hanging one included, in order of appearance.
    static inline Lorq::ExList<FruitItem*> allItems;
    // Fruits whose merge result is still on its way: two entries per merge, oldest first.
    static inline Lorq::ExList<FruitItem*> combineWaitQueue;
    static inline int levelScore = 0;
    // An interstitial may follow a drop once levelScore reaches fullIdIndex × 500.
    static inline int fullIdIndex = 1;
    // Bombs left in this round.
    static inline int adTimesCount = 0;
    // The bomb button's hand hint was shown in this round.
    static inline bool mIsShowhand = false;
    // The template number of the fruit the next press takes, drawn ahead so the main window can
    // show it; 0 until the first round starts.
    static inline int nextChess = 0;

    static constexpr int kBombsPerRound = 9;
    static constexpr int kHandHintFruits = 15; // more fruits than this show the hint

    // The template numbers 1 … 11.
    static const Lorq::ExList<int>& totalChess();

    // Start of a round.
    static void ClearData();
    // The template number of the next fruit to drop: 4, 5, 6 or 7, evenly.
    static int RandomChessIndex();
    // The fruit to drop now (nextChess), and the one after it drawn in its place.
    static int TakeNextChess();
    static void AddItem(FruitItem* pItem);
    static void RemoveItem(FruitItem* pItem);
    static void AddWaitCombine(FruitItem* pLeft, FruitItem* pRight);
    // Drops every waiting pair that holds pItem, both of its entries, so pairs stay aligned.
    static void RemoveWaitCombine(FruitItem* pItem);
};

} // namespace ZK::Fruit::Vimble
