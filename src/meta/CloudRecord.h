// The cloud copy of the user record as it travels: a JSON object of keys and values (see the keys
// in UserData.h). Only the forward declaration here; the code that reads values includes the library.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace territory {

// A whole cloud record (an object) or one of its values.
using CloudRecord = nlohmann::json;
using CloudValue = nlohmann::json;

}  // namespace territory
