/*
 * Turns ad states, error codes and offer-wall results into readable text. The name functions
 * return string literals, so callers have nothing to free, and a value outside the enum, such as
 * one cast from an int, gives "Unknown". Their switches have no default case, so a compiler that
 * checks enum switches can point out a value added without a name.
 */
#include "framework/ads/AdType.h"

namespace Lorq {

const char* AdLifeStatusName(AdLifeStatus pStatus) {
    switch (pStatus) {
        case AdLifeStatus::None: return "None";
        case AdLifeStatus::LoadIn: return "LoadIn";
        case AdLifeStatus::Loading: return "Loading";
        case AdLifeStatus::LoadEnd: return "LoadEnd";
        case AdLifeStatus::Loaded: return "Loaded";
        case AdLifeStatus::ReLoadIn: return "ReLoadIn";
        case AdLifeStatus::ReLoad: return "ReLoad";
        case AdLifeStatus::ShowIn: return "ShowIn";
        case AdLifeStatus::Showing: return "Showing";
        case AdLifeStatus::ShowEnd: return "ShowEnd";
    }
    return "Unknown";
}

const char* AdErrorCodeName(AdErrorCode pCode) {
    switch (pCode) {
        case AdErrorCode::None: return "None";
        case AdErrorCode::Loading: return "Loading";
        case AdErrorCode::DisplayErr: return "DisplayErr";
        case AdErrorCode::NoInst: return "NoInst";
        case AdErrorCode::NoReward: return "NoReward";
    }
    return "Unknown";
}

std::string OfferWallShowData::ToString() const {
    // The leading std::string makes each + join text rather than add pointers. With isError false,
    // credits "5" and totalCredits "20" the result is "isError=False credits 5 totalCredits 20".
    return std::string("isError=") + (isError ? "True" : "False") + " credits " + credits + " totalCredits " + totalCredits;
}

} // namespace Lorq
