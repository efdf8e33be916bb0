#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "support/TestHost.h"

namespace ZK::Fruit::Vimble {
class FightManager;
class FruitItem;
} // namespace ZK::Fruit::Vimble

namespace LorqTest {

// The game as it starts: a TestHost with the built game bundles, the launch component on
// "Launch", the map "main" loaded and the game entered. Fruits are placed through the real pool.
class GameField {
public:
    struct Options {
        bool warmPools = true; // load every fruit template once, so pool answers come at once
        std::filesystem::path persistentDir;
        std::function<void(const std::filesystem::path& pPersistent)> beforeLaunch;
        bool offerRate = false;        // let the one-time rate window open (it takes the field's presses)
        bool openWindow = false;       // play in a desktop window (SDL's video driver) instead of headless
        std::filesystem::path bundles; // bundles to play on instead of the built ones
    };
    GameField() : GameField(Options{}) {}
    explicit GameField(Options pOptions);
    ~GameField();

    TestHost& host() { return *mHost; }
    ZK::Fruit::Vimble::FightManager* field() const;

    // A fruit of template pKind on the field at pPos, falling (gravity 2.5) or floating (0).
    ZK::Fruit::Vimble::FruitItem* Spawn(int pKind, Eng::Vector3 pPos, bool pFalling = true);
    // Physics steps until pDone holds; false after pMaxSteps.
    bool StepUntil(const std::function<bool()>& pDone, int pMaxSteps = 600);
    // The screen point of world x (y in the middle of the screen).
    Eng::Vector2 ScreenAt(float pWorldX) const;
    // Gives the round a fresh start, as the start window does.
    void StartRound();

private:
    std::unique_ptr<TestHost> mHost;
};

} // namespace LorqTest
