#pragma once
#include <vector>

#include "engine/json/Json.h"

namespace ZK::Fruit::Vimble {

// One counter of the save file.
struct IdData {
    int id = 0;
    int value = 0;
};
ENG_JSON_FIELDS(IdData, id, value)

// The player's counters by id (rounds, entries, leaderboard base, stars), in order of first use.
class PersistGameData {
public:
    std::vector<IdData> mIdData;
    std::vector<IdData> rankData; // kept empty by the game

    // The counter of that id, appended with value 0 when missing.
    IdData* GetIdData(int pId);
    // The counter of that id, or null.
    IdData* FindIdData(int pId);
    // Adds 1 (or pCount) and marks the save file changed.
    void SaveId(int pId);
    void SaveIdWithCount(int pId, int pCount);
    int GetCount(int pId);
    void OnNewDay() {}
    void OnNewPlayer() {}
};
ENG_JSON_FIELDS(PersistGameData, mIdData, rankData)

} // namespace ZK::Fruit::Vimble
