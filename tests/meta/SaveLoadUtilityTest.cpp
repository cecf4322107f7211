/*
 * Checks the save utility against real files in a temporary data folder, comparing both the texts
 * it returns and the raw bytes on disk. The fixture tests write with SaveData, sometimes swap the
 * bytes, the cipher or the rename step, and read back with LoadData. Three results are kept apart:
 * an absent file gives nothing and no log, a record that fails to serialise or parse is logged and
 * gives false or nothing, and bytes that cannot be decoded throw. The last test covers the
 * settings parser alone and needs no folder.
 */
#include "meta/SaveLoadUtility.h"

#include <gtest/gtest.h>

#include "engine/AtomicFile.h"
#include "meta/MetaTestSupport.h"
#include "meta/UserData.h"
#include "meta/UserSaveSettings.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

namespace fs = std::filesystem;
using test::filesIn;
using test::readBytes;
using test::writeBytes;

constexpr std::string_view record = R"({"coins":120,"level":3})";

class SaveLoadUtilityTest : public testing::Test {
protected:
    // The cipher is static and outlives a test, so a key installed by one test would otherwise
    // still be in force in the next.
    void TearDown() override { SaveLoadUtility::ResetCipher(); }
    test::TempDataFolder data;
    // Built from data, which must therefore stay declared above it: members are initialised in
    // declaration order.
    fs::path file = data.saves() / "default.unnr";
};

TEST_F(SaveLoadUtilityTest, TheDefaultFileLivesInUserSavesOfTheDataFolder) {
    EXPECT_EQ(SaveLoadUtility::GetDataPath(), data.path());
    EXPECT_EQ(SaveLoadUtility::GetFolderPath(), data.path() / "UserSaves");
    EXPECT_EQ(SaveLoadUtility::GetFilePath("default"), file);
    // A name must stay one file inside UserSaves. "../default" would otherwise resolve to a file
    // beside that folder, and the empty and dot names name no save at all.
    for (const char* bad : {"../default", "a/b", "", ".", ".."}) {
        EXPECT_THROW(SaveLoadUtility::GetFilePath(bad), std::invalid_argument) << bad;
    }
}

TEST_F(SaveLoadUtilityTest, PlainAndEncryptedTextsRoundTrip) {
    for (bool encrypt : {false, true}) {
        ASSERT_TRUE(SaveLoadUtility::SaveData(record, encrypt));
        const std::string bytes = readBytes(file);
        if (encrypt) {
            // A brace is not in the Base64 alphabet, so finding one would mean JSON reached the
            // disk unencrypted.
            EXPECT_EQ(bytes.find('{'), std::string::npos) << bytes;
            EXPECT_EQ(bytes.size() % 4, 0u);
        } else {
            EXPECT_EQ(bytes, record);
        }
        EXPECT_EQ(SaveLoadUtility::LoadData(encrypt), std::string(record));
    }
}

TEST_F(SaveLoadUtilityTest, EncryptionIsDesCbcWithPkcs7PaddingInBase64) {
    // The FIPS 81 CBC example, with the padding block PKCS#7 adds to a text that fills its blocks.
    SaveLoadUtility::SetCipher({0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}, {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef});
    // The text is exactly 24 bytes, so PKCS#7 adds a whole block of 8. The 32 bytes become 44
    // Base64 characters, the last one "=".
    SaveLoadUtility::SaveData("Now is the time for all ", true);
    EXPECT_EQ(readBytes(file), "5cfN3ocr8nxD6TQAjDicD2g3iEmafAX2YsFqJ+T88nc=");
    SaveLoadUtility::ResetCipher();
    SaveLoadUtility::SaveData("", true);
    // 8 bytes of padding are 12 Base64 characters, so an encrypted empty text is never an empty
    // file.
    EXPECT_EQ(readBytes(file).size(), 12u);  // one block of padding
    EXPECT_EQ(SaveLoadUtility::LoadData(true), "");
}

TEST_F(SaveLoadUtilityTest, SavingAgainReplacesEverythingAndLeavesNoTemporaryFile) {
    SaveLoadUtility::SaveData(std::string(200, 'x'), false);
    // If the second save wrote over the first without replacing it, 195 of the 200 old characters
    // would still follow "short".
    SaveLoadUtility::SaveData("short", false);
    EXPECT_EQ(readBytes(file), "short");
    EXPECT_EQ(filesIn(data.saves()), std::vector<std::string>{"default.unnr"});
}

TEST_F(SaveLoadUtilityTest, MissingFilesLoadAsNothingAndLogNothing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveLoadUtility::LoadData(true), std::nullopt);
    EXPECT_EQ(SaveLoadUtility::LoadData("other", false), std::nullopt);
    EXPECT_EQ(SaveLoadUtility::LoadData<UserData>(true), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A record whose serialisation fails, to see how the utility reports it.
struct UnwritableRecord {
    // Throws before there is any text to write, which is why the test below can expect the earlier
    // file to be unchanged.
    std::string ToJson() const { throw RecordFormatError("cannot write this one"); }
    static UnwritableRecord FromJson(std::string_view) { return {}; }
};

TEST_F(SaveLoadUtilityTest, SerialisationFailuresAreLoggedAndGiveFalseOrNothing) {
    SaveLoadUtility::SaveData(record, true);
    const std::string before = readBytes(file);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveLoadUtility::SaveData(UnwritableRecord{}, true));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SaveFail: cannot write this one"), std::string::npos);
    EXPECT_EQ(readBytes(file), before);

    // The text form of SaveData does not check for JSON, so this cut-off record is stored and
    // decrypts well. Only parsing fails, which is logged instead of thrown.
    SaveLoadUtility::SaveData(R"({"coins":)", true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveLoadUtility::LoadData<UserData>(true), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("LoadFail: "), std::string::npos);

    UserData partial;
    partial.coins = 7;
    SaveLoadUtility::SaveData(R"({"coins":7,"level":2})", true);
    partial.level = 2;
    EXPECT_EQ(SaveLoadUtility::LoadData<UserData>(true), partial);  // the absent keys keep the new record's values
}

TEST_F(SaveLoadUtilityTest, AFileOfTheOtherFormDoesNotReadAsARecord) {
    SaveLoadUtility::SaveData(record, true);
    const std::optional<std::string> asPlain = SaveLoadUtility::LoadData(false);
    ASSERT_TRUE(asPlain);
    EXPECT_EQ(*asPlain, readBytes(file));  // the Base64 text itself, which is no JSON
    SaveLoadUtility::SaveData(record, false);
    // The plain record starts with a brace, which Base64 cannot contain, so it is refused instead
    // of being returned as odd text.
    EXPECT_THROW(SaveLoadUtility::LoadData(true), SaveFileError);
}

TEST_F(SaveLoadUtilityTest, UndecodableFilesRaiseSaveFileError) {
    SaveLoadUtility::SaveData(record, true);
    const std::string good = readBytes(file);
    // The record is 23 characters, padded to 24 bytes and stored as 32 Base64 characters. Cutting
    // 4 of them leaves 21 bytes and "QUJD" gives 3, neither a multiple of the 8-byte block.
    const std::string damaged[] = {
        "not base64 at all!",
        good.substr(0, good.size() - 4),             // a missing block's worth of text
        "QUJD",                                      // valid Base64 of 3 bytes: not whole blocks
        good.substr(0, good.size() - 12) + "AAAAAAAAAAA=",  // a damaged last block fails the padding
    };
    for (const std::string& bytes : damaged) {
        writeBytes(file, bytes);
        EXPECT_THROW(SaveLoadUtility::LoadData(true), SaveFileError) << bytes;
    }
    writeBytes(file, good);
    // CBC does not notice a wrong key, it just yields other bytes. Key, vector and text are fixed
    // here, so the outcome is the same on every run.
    SaveLoadUtility::SetCipher({1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_THROW(SaveLoadUtility::LoadData(true), SaveFileError);  // a wrong key
}

TEST_F(SaveLoadUtilityTest, AFailedRenameMidWriteKeepsThePreviousSave) {
    SaveLoadUtility::SaveData(record, true);
    const std::string before = readBytes(file);
    {
        // Replaces the rename for this scope only. The failure surfaces as std::system_error,
        // unlike a serialisation failure, which gives false.
        AtomicFile::ScopedRenameStep crash([](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::no_space_on_device); });
        EXPECT_THROW(SaveLoadUtility::SaveData("{}", true), std::system_error);
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(SaveLoadUtility::LoadData(true), std::string(record));
    EXPECT_EQ(filesIn(data.saves()), std::vector<std::string>{"default.unnr"});
}

TEST_F(SaveLoadUtilityTest, ListsKeepsAsideAndDeletesSaveFiles) {
    EXPECT_EQ(SaveLoadUtility::GetUserSaveFilesName(), std::vector<std::string>{});  // the first use makes the folder
    // Works because the folder is still empty. A folder that is gone gives nothing and a log line,
    // while an empty one gives an empty list.
    fs::remove(data.saves());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveLoadUtility::GetUserSaveFilesName(), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No Files found"), std::string::npos);
    SaveLoadUtility::SaveData("a", false);
    SaveLoadUtility::SaveData("b", "second", false);
    // Has another extension, so the listing below must leave it out.
    writeBytes(data.saves() / "notes.txt", "not a save");
    const fs::path aside = SaveLoadUtility::KeepAside("second", "reset");
    EXPECT_EQ(aside.parent_path(), data.saves());
    // rfind from position 0 is a prefix test; what follows the dash is left open. The added ending
    // also takes the file out of the list of saves.
    EXPECT_EQ(aside.filename().string().rfind("second.unnr.reset-", 0), 0u) << aside;
    EXPECT_EQ(readBytes(aside), "b");
    EXPECT_EQ(SaveLoadUtility::GetUserSaveFilesName(), std::vector<std::string>{"default"});

    SaveLoadUtility::DeleteSavedData("default");
    EXPECT_FALSE(fs::exists(file));
    testing::internal::CaptureStderr();
    // Deleting a save that is already gone only logs, it does not throw.
    SaveLoadUtility::DeleteSavedData("default");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("File does not Exist: " + file.string()), std::string::npos);
}

TEST(UserSaveSettings, TheShippedSettingsEncryptAndBadSettingsAreNamed) {
    EXPECT_TRUE(UserSaveSettings::Shipped().encryptData);
    // Key and Iv are 16 hexadecimal digits for 8 bytes, so "0001020304050607" reads as the bytes 0
    // to 7.
    const UserSaveSettings parsed = UserSaveSettings::Parse(R"({"encryptData": false, "Key": "b63f67bb1f4e6a6b", "Iv": "0001020304050607"})");
    EXPECT_FALSE(parsed.encryptData);
    EXPECT_EQ(parsed.Iv, (SaveCipher::Block{0, 1, 2, 3, 4, 5, 6, 7}));
    struct Case {
        const char* text;
        const char* named;
    } broken[] = {
        {"{", "JSON"},
        {R"({"encryptData": true, "Iv": "0001020304050607"})", "\"Key\""},
        {R"({"encryptData": true, "Key": "b63f67bb1f4e6a", "Iv": "0001020304050607"})", "\"Key\""},
        {R"({"encryptData": true, "Key": "b63f67bb1f4e6a6b", "Iv": "00010203040506zz"})", "\"Iv\""},
        {R"({"encryptData": true, "Key": "0101010101010101", "Iv": "0001020304050607"})", "weak"},
        {R"({"encryptData": "yes", "Key": "b63f67bb1f4e6a6b", "Iv": "0001020304050607"})", "\"encryptData\""},
    };
    // Each message must contain the name of the setting at fault, for example "Key" both when it
    // is absent and when it has 14 digits instead of 16.
    for (const Case& c : broken) {
        try {
            UserSaveSettings::Parse(c.text);
            // Without this line a broken text that parsed without throwing would pass the test.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SaveSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace territory
