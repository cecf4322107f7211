/*
 * Chooses between the real and the test function names by devFunctions, read at every call, so a
 * change applies from the next call on.
 */
#include "services/online/FirestoreDBFields.h"

namespace territory {

bool FirestoreDBFields::devFunctions = false;

const char* FirestoreDBFields::FunctionsNames::CreateUser() { return devFunctions ? "CreateUserTest" : "CreateUser"; }
const char* FirestoreDBFields::FunctionsNames::GetUser() { return devFunctions ? "GetUserTest" : "GetUser"; }
const char* FirestoreDBFields::FunctionsNames::UpdateUser() { return devFunctions ? "UpdateUserTest" : "UpdateUser"; }

}  // namespace territory
