// The desktop's game-services identity and the device id: made once in the data folder, read back
// after, and a damaged file handled as the player expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "services/online/DeviceIdentity.h"
#include "services/online/FakeGameServer.h"
#include "support/FileText.h"
#include "support/TempDataFolder.h"

namespace territory::online {
namespace {

using test::FakeGameServer;
using test::fileText;

// Nothing is pumped here, so the callback must run before Authenticate returns. NetworkError as
// the fallback is a status that none of these tests expects, so a missing callback cannot pass for
// a result.
SignInStatus authenticate(ServerPlatform& platform) {
    std::optional<SignInStatus> status;
    platform.platform().gameServices->Authenticate([&](SignInStatus s) { status = s; });
    EXPECT_TRUE(status);
    return status.value_or(SignInStatus::NetworkError);
}

// The code comes over the network, so the platform is pumped until the callback has run. An empty
// code is a real answer, meaning no code was given; "?" marks that no answer came.
std::string serverCode(ServerPlatform& platform) {
    std::optional<std::string> code;
    platform.platform().gameServices->RequestServerSideAccess(true, [&](std::string c) { code = std::move(c); });
    EXPECT_TRUE(test::pumpUntil(platform, [&] { return code.has_value(); }));
    return code.value_or("?");
}

TEST(DesktopGameServicesTest, ThePlayerKeyIsMadeOnceAndACopiedKeyIsTheSamePlayerElsewhere) {
    test::TempDataFolder first, second;
    FakeGameServer server;
    server.on("POST /v1/gameServices/serverCode", [](const FakeGameServer::Seen& s, httplib::Response& res) {
        FakeGameServer::reply(
            res, 200, {{"serverCode", "code-for-" + s.json()["playerKey"].get<std::string>()}, {"expiresIn", 300}});
    });
    // Open until the end of the test, so the check that the key is not logged covers both
    // platforms.
    Log::Capture log;
    std::string key;
    {
        ServerPlatform platform(test::testSettings(), server.url(), first.path());
        EXPECT_EQ(serverCode(platform), "");  // not signed in to the game services yet: no request
        EXPECT_TRUE(server.seen().empty());
        ASSERT_EQ(authenticate(platform), SignInStatus::Success);
        key = fileText(first.path() / "GameServices" / "player.key");
        EXPECT_TRUE(IsLowerHex(key, 64)) << key;
        EXPECT_EQ(serverCode(platform), "code-for-" + key);
        // Signing in again must read the key and not make another.
        ASSERT_EQ(authenticate(platform), SignInStatus::Success);
        EXPECT_EQ(fileText(first.path() / "GameServices" / "player.key"), key);
    }
    std::filesystem::create_directories(second.path() / "GameServices");
    std::filesystem::copy_file(first.path() / "GameServices" / "player.key",
                               second.path() / "GameServices" / "player.key");
    ServerPlatform elsewhere(test::testSettings(), server.url(), second.path());
    ASSERT_EQ(authenticate(elsewhere), SignInStatus::Success);
    // The server builds the code from the key it is sent, so equal codes mean the second folder is
    // the same player.
    EXPECT_EQ(serverCode(elsewhere), "code-for-" + key);
    EXPECT_NE(elsewhere.platform().deviceUniqueIdentifier, "");
    EXPECT_FALSE(log.contains(key));

    // A server that gives no code: an empty code, the sign-in takes the device account.
    server.on("POST /v1/gameServices/serverCode", [](const FakeGameServer::Seen&, httplib::Response& res) {
        FakeGameServer::refuse(res, 503, "UNAVAILABLE", "closing");
    });
    EXPECT_EQ(serverCode(elsewhere), "");
    // The request succeeds but has no serverCode field, which counts as no code just as a refusal
    // does.
    server.answer("POST /v1/gameServices/serverCode", 200, {{"code", "wrong field"}});
    EXPECT_EQ(serverCode(elsewhere), "");
}

TEST(DesktopGameServicesTest, AKeyOrDeviceIdCopiedByHandWithALineEndIsStillTheSame) {
    test::TempDataFolder data;
    FakeGameServer server;
    server.on("POST /v1/gameServices/serverCode", [](const FakeGameServer::Seen& s, httplib::Response& res) {
        FakeGameServer::reply(res, 200, {{"serverCode", "code-for-" + s.json()["playerKey"].get<std::string>()}});
    });
    // Both are valid lower-case hex of the right length, 64 and 32, so the line end is the only
    // thing out of place in the files.
    const std::string key(64, 'c'), deviceId(32, 'd');
    std::filesystem::create_directories(data.path() / "GameServices");
    std::ofstream(data.path() / "GameServices" / "player.key") << key << "\r\n";
    std::ofstream(data.path() / "device_id") << deviceId << "\n";
    ServerPlatform platform(test::testSettings(), server.url(), data.path());
    EXPECT_EQ(platform.platform().deviceUniqueIdentifier, deviceId);
    ASSERT_EQ(authenticate(platform), SignInStatus::Success);
    EXPECT_EQ(serverCode(platform), "code-for-" + key);
}

TEST(DesktopGameServicesTest, AFileThatIsNoKeyIsAnInternalErrorAndStaysAsItIs) {
    // Each text breaks the rule of 64 lower-case hex digits: too short, not hex, one digit
    // missing, upper case, and empty. The empty file counts as damaged, not as absent, so no key
    // is made for it.
    for (const std::string& damaged :
         {std::string("short"), std::string(64, 'G'), std::string(63, 'a'), std::string(64, 'A'), std::string()}) {
        test::TempDataFolder data;
        std::filesystem::create_directories(data.path() / "GameServices");
        std::ofstream(data.path() / "GameServices" / "player.key") << damaged;
        ServerPlatform platform(test::testSettings(), "", data.path());
        EXPECT_EQ(authenticate(platform), SignInStatus::InternalError) << damaged;
        // The key is the player, so writing a new one over a damaged file would turn the player
        // into someone else.
        EXPECT_EQ(fileText(data.path() / "GameServices" / "player.key"), damaged);
    }
}

TEST(DesktopGameServicesTest, GameServicesTurnedOffAreCanceledAndMakeNoKey) {
    test::TempDataFolder data;
    auto settings = test::testSettings();
    settings.gameServices = false;
    ServerPlatform platform(settings, "", data.path());
    EXPECT_EQ(authenticate(platform), SignInStatus::Canceled);
    // The switch is honoured before the key is looked for, so the folder gains no key.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "GameServices" / "player.key"));
}

TEST(DeviceIdentityTest, TheDeviceIdIsMadeOnceAndADamagedOneIsReplaced) {
    test::TempDataFolder data;
    // The folder starts empty, so this call makes the id and the later ones read it back.
    const std::string id = DeviceIdentity::LoadOrCreate(data.path());
    EXPECT_TRUE(IsLowerHex(id, 32)) << id;
    EXPECT_EQ(fileText(data.path() / "device_id"), id);
    EXPECT_EQ(DeviceIdentity::LoadOrCreate(data.path()), id);
    {
        ServerPlatform platform(test::testSettings(), "", data.path());
        // The platform takes its id from the same file, so both ways lead to one device.
        EXPECT_EQ(platform.platform().deviceUniqueIdentifier, id);
    }
    // Opening the file this way empties it first, so the old id is gone and cannot be recovered.
    std::ofstream(data.path() / "device_id") << "not an id";
    const std::string replaced = DeviceIdentity::LoadOrCreate(data.path());
    EXPECT_TRUE(IsLowerHex(replaced, 32));
    // Unlike a damaged player key, a damaged device id is replaced by a new one, which is then
    // kept as the first was.
    EXPECT_NE(replaced, id);
    EXPECT_EQ(DeviceIdentity::LoadOrCreate(data.path()), replaced);

    test::TempDataFolder other;
    // Ids differ between folders, so the id is not derived from the machine alone.
    EXPECT_NE(DeviceIdentity::LoadOrCreate(other.path()), replaced);
}

}  // namespace
}  // namespace territory::online
