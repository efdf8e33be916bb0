#pragma once

namespace ZK::Fruit::Vimble {

// Makes the components of the game's scenes and templates known to object templates: the
// engine's physics, camera and animation, and the game's own (FightManager, FruitItem).
// Runs before the first bundle opens.
class GameComponents {
public:
    static void Register();
};

} // namespace ZK::Fruit::Vimble
