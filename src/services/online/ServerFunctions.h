// The callable functions over the game server: each call is made as the signed-in user.
#pragma once

#include "services/online/OnlinePlatform.h"

namespace territory::online {

class ServerAuth;
class ServerConnection;
struct HttpAnswer;

// The server's refusal (or no answer) as the function error's name.
std::string FunctionErrorName(const HttpAnswer& answer);

class ServerFunctions final : public IFunctionsService {
public:
    ServerFunctions(ServerConnection& connection, ServerAuth& auth);
    Task<FunctionResult> CallAsync(const std::string& name, const nlohmann::json& argument) override;

private:
    ServerConnection& connection_;
    ServerAuth& auth_;
};

}  // namespace territory::online
