/*
 * Keeps a flat list of counters that are found by linear search and created on demand.
 */
#include "game/PersistGameData.h"

#include "game/GamePlayer.h"

namespace ZK::Fruit::Vimble {

IdData* PersistGameData::FindIdData(int pId) {
    for (IdData& d : mIdData)
        if (d.id == pId) return &d;
    return nullptr;
}

IdData* PersistGameData::GetIdData(int pId) {
    if (IdData* d = FindIdData(pId)) return d;
    // Growing the vector may move its elements, so pointers handed out earlier must not be kept
    // across this call.
    mIdData.push_back({pId, 0});
    return &mIdData.back();
}

void PersistGameData::SaveId(int pId) { SaveIdWithCount(pId, 1); }

void PersistGameData::SaveIdWithCount(int pId, int pCount) {
    GetIdData(pId)->value += pCount;
    GamePlayer::SaveAll();
}

int PersistGameData::GetCount(int pId) { return GetIdData(pId)->value; }

} // namespace ZK::Fruit::Vimble
