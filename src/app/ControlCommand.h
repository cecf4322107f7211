// The line-based control interface: the real game, headless, stepped one request at a time. Each
// line of input is one JSON step (run frames, tap a named button, drag between towns, press a key,
// write a screenshot); each answer is one JSON line with the game's state after it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace territory {

// One game played through the interface: each line in gives one line out.
class ControlInterface {
public:
    // The game as it starts, headless, on a screen of width x height pixels; the seed makes battles
    // and ads repeat; adFillRate is the share of ad loads that get an ad (the shipped one when unset).
    // With dev, a development build: the cheats panel and the developers' keys ({"key": "W"}).
    // serverUrl: the game server to sign in to (unset: the environment's or the settings' choice).
    ControlInterface(int width, int height, std::optional<std::uint32_t> seed = std::nullopt,
                     std::optional<float> adFillRate = std::nullopt, bool dev = false,
                     std::optional<std::string> serverUrl = std::nullopt);
    // The ads demo instead of the game, on the same network.
    struct AdsDemoRun {};
    ControlInterface(AdsDemoRun, int width, int height, std::optional<std::uint32_t> seed = std::nullopt,
                     std::optional<float> adFillRate = std::nullopt);
    ~ControlInterface();
    ControlInterface(const ControlInterface&) = delete;
    ControlInterface& operator=(const ControlInterface&) = delete;

    // Carries out one step (a JSON object) and answers with the state after it, or with
    // {"error": "..."} for a step that is malformed or impossible now (the game goes on).
    std::string answer(std::string_view line);
    // Quits the game as closing the window does (the record is saved).
    void quit();

private:
    class Controller;
    std::unique_ptr<Controller> controller_;
};

// What a control run plays.
enum class ControlTarget { Game, AdsDemo };

// territory play --headless --control [--size WxH] [--seed S] [--ad-fill F] (or territory ads-demo
// --control ...): reads steps from in until it ends, then quits the game as closing the window does.
int controlCommand(const std::vector<std::string_view>& words, std::istream& in, std::ostream& out,
                   std::ostream& err, ControlTarget target = ControlTarget::Game);

}  // namespace territory
