/*
 * Signs the desktop player in with a key kept on disk and trades that key for a server code.
 * Authenticate has to succeed first, because it fills playerKey_, which RequestServerSideAccess
 * sends to the server. Authenticate gives its answer before it returns, while the server code
 * arrives through the connection's callback.
 */
#include "services/online/DesktopGameServices.h"

#include <sys/stat.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "services/online/DeviceIdentity.h"
#include "services/online/ServerConnection.h"

namespace territory::online {

namespace fs = std::filesystem;

DesktopGameServices::DesktopGameServices(ServerConnection& connection, fs::path dataFolder, bool enabled)
    : connection_(connection), dataFolder_(std::move(dataFolder)), enabled_(enabled) {}

fs::path DesktopGameServices::keyFile() const { return dataFolder_ / "GameServices" / "player.key"; }

void DesktopGameServices::Authenticate(std::function<void(SignInStatus)> complete) {
    auto finish = [&complete](SignInStatus status) {
        if (complete) complete(status);
    };
    if (!enabled_) return finish(SignInStatus::Canceled);
    const fs::path file = keyFile();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        auto key = ReadHexKey(file, 64);
        if (!key) {
            // The file is not replaced, because a new key would make this a different player and
            // the old key could no longer be repaired by hand.
            Log::error("GameServices: " + file.string() +
                       " holds no player key (64 lowercase hex digits); left as it is");
            return finish(SignInStatus::InternalError);
        }
        playerKey_ = std::move(*key);
        return finish(SignInStatus::Success);
    }
    // 32 random bytes give 64 hex digits, the length ReadHexKey asks for on the next run.
    std::string key = RandomHex(32);
    try {
        fs::create_directories(file.parent_path());
        AtomicFile::write(file, key);
        ::chmod(file.c_str(), 0600);
    } catch (const std::exception& e) {
        Log::error(std::string("GameServices: cannot keep the new player key: ") + e.what());
        return finish(SignInStatus::InternalError);
    }
    Log::info("GameServices: a new player was made in this data folder");
    // Assigned after the write has succeeded, so a key that could not be stored is never used to
    // sign in.
    playerKey_ = std::move(key);
    finish(SignInStatus::Success);
}

void DesktopGameServices::RequestServerSideAccess(bool, std::function<void(std::string)> complete) {
    // An empty action is replaced by one that does nothing, so the paths below can call it without
    // a test.
    if (!complete) complete = [](std::string) {};
    if (playerKey_.empty() || !connection_.configured()) return complete({});
    const std::string body = nlohmann::json{{"playerKey", playerKey_}}.dump();
    // The handler captures the action and not this, so it does not depend on this object when the
    // answer arrives.
    connection_.Send({false, "/v1/gameServices/serverCode", body, {}}, [complete](const HttpAnswer& answer) {
        if (!answer.ok()) {
            Log::warn("GameServices: no server code: " +
                      (answer.reached ? answer.errorStatus + " " + answer.errorMessage : answer.networkError));
            return complete({});
        }
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object, so the check below covers it too.
        const nlohmann::json j = nlohmann::json::parse(answer.body, nullptr, false);
        if (!j.is_object() || !j.contains("serverCode") || !j["serverCode"].is_string()) {
            Log::warn("GameServices: the server's answer holds no server code");
            return complete({});
        }
        complete(j["serverCode"].get<std::string>());
    });
}

}  // namespace territory::online
