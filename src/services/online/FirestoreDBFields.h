// The names the game and its server functions agree on: the three functions (and their test twins,
// which act on a separate store of test records), the keys of the cloud user record, the keys of an
// answer, and the result codes the functions answer with.
#pragma once

#include <cstdint>

namespace territory {

class FirestoreDBFields {
public:
    // When true, the game calls the test twins of the functions instead of the real ones.
    static bool devFunctions;

    struct FunctionsNames {
        static const char* CreateUser();
        static const char* GetUser();
        static const char* UpdateUser();
    };

    // The keys of the cloud user record.
    struct User {
        static constexpr const char* level = "level";
        static constexpr const char* coins = "coins";
        static constexpr const char* skins = "skins";
        static constexpr const char* units = "units";
        static constexpr const char* maps = "maps";
        static constexpr const char* selectedSkin = "selectedSkin";
        static constexpr const char* selectedUnit = "selectedUnit";
        static constexpr const char* selectedMap = "selectedMap";
        static constexpr const char* defaultSkin = "defaultSkin";
        static constexpr const char* ads = "ads";
        static constexpr const char* notification = "notification";
        static constexpr const char* tutorial = "tutorial";
    };

    // An answer's result code.
    static constexpr const char* code = "code";
    // Present in an answer that went wrong on the server's side.
    static constexpr const char* error = "error";
    // Unused by the game; kept with the other names the server knows.
    static constexpr const char* data = "data";

    struct FunctionResultCodes {
        static constexpr std::int32_t SUCCESS_CODE = 1;
        static constexpr std::int32_t ERROR_UNHANDLED = -1;
        static constexpr std::int32_t ERROR_USER_ALREADY_EXISTS_CODE = -2;
        static constexpr std::int32_t ERROR_USER_NOT_FOUND_CODE = -3;
        static constexpr std::int32_t ERROR_AUTHORIZATION_CODE = -4;
    };
};

}  // namespace territory
