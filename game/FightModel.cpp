/*
 * Holds a round's state in static members and changes it for the field and the fruits. A merge
 * puts its two fruits side by side in the wait queue, so even and odd indices form pairs. Removal
 * relies on that alignment and takes out whole pairs.
 */
#include "game/FightModel.h"

#include "framework/util/RandomTool.h"
#include "game/FruitItem.h"
#include "game/GameApp.h"

namespace ZK::Fruit::Vimble {

const Lorq::ExList<int>& FightModel::totalChess() {
    static const Lorq::ExList<int> sChess = [] {
        Lorq::ExList<int> list;
        for (int i = 1; i <= 11; ++i) list.Add(i);
        return list;
    }();
    return sChess;
}

void FightModel::ClearData() {
    adTimesCount = kBombsPerRound;
    mIsShowhand = false;
    fullIdIndex = 1;
    levelScore = 0;
    // Only the pointers go; the fruits themselves are not destroyed here.
    allItems.Clear();
    combineWaitQueue.Clear();
    nextChess = RandomChessIndex();
}

int FightModel::RandomChessIndex() {
    const Lorq::ExList<int>& chess = totalChess();
    // With 11 entries this is Range(3, 7). The upper bound is excluded, so indices 3 to 6 give the
    // numbers 4 to 7.
    return chess[Lorq::RandomTool::Range(3, chess.Count() - 4)];
}

int FightModel::TakeNextChess() {
    const int now = nextChess > 0 ? nextChess : RandomChessIndex();
    nextChess = RandomChessIndex();
    return now;
}

void FightModel::AddItem(FruitItem* pItem) {
    allItems.Add(pItem);
    // With a limit of 15 the sixteenth fruit triggers the hint, once until ClearData resets the
    // flag.
    if (allItems.Count() > kHandHintFruits && !mIsShowhand) {
        mIsShowhand = true;
        GameApp::SendMainCommand(GameApp::kCmdBombHint);
    }
}

void FightModel::RemoveItem(FruitItem* pItem) { allItems.Remove(pItem); }

void FightModel::RemoveWaitCombine(FruitItem* pItem) {
    for (int i = combineWaitQueue.Count() - 1; i >= 0; --i) {
        if (combineWaitQueue[i] != pItem) continue;
        // Rounds down to the pair's even index: 5 gives 4 with partner 4, while 4 gives 4 with
        // partner 5.
        const int first = i - i % 2;
        // The partner stays on the field and may merge again.
        const int partner = first + (i == first ? 1 : 0);
        if (partner < combineWaitQueue.Count() && combineWaitQueue[partner] != pItem) combineWaitQueue[partner]->mIsCombine = false;
        // The higher index goes first, because removing the lower one would shift the partner
        // down.
        if (first + 1 < combineWaitQueue.Count()) combineWaitQueue.RemoveAt(first + 1);
        combineWaitQueue.RemoveAt(first);
        i = first; // what stood above the pair was looked at already
    }
}

void FightModel::AddWaitCombine(FruitItem* pLeft, FruitItem* pRight) {
    combineWaitQueue.Add(pLeft);
    combineWaitQueue.Add(pRight);
}

} // namespace ZK::Fruit::Vimble
