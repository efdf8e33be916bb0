#pragma once
#include <string_view>

namespace Lorq {

// A sound channel; None is also the master channel.
enum class SoundType : int { None = 0, Bg = 1, UI = 2, Effect = 3, Skill = 4 };

// How a new request for a name treats a sound of that name.
enum class SoundPlayMode : int {
    Single = 1, // one instance per name; a playing sound is not restarted
    Nature = 2, // every request plays on a free player; instances may overlap
    Break = 3,  // one instance per name; a new request restarts it
};

enum class SoundPlayState : int { None = 0, Loading = 1, Play = 2, Pause = 3, Stop = 4 };

// The enumeration name; part of the stored switch keys.
constexpr std::string_view SoundTypeName(SoundType pType) {
    switch (pType) {
        case SoundType::None: return "None";
        case SoundType::Bg: return "Bg";
        case SoundType::UI: return "UI";
        case SoundType::Effect: return "Effect";
        case SoundType::Skill: return "Skill";
    }
    return "";
}

} // namespace Lorq
