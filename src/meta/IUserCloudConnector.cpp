/*
 * Defines the shared connector pointer, which starts as null.
 */
#include "meta/IUserCloudConnector.h"

namespace territory {

IUserCloudConnector* IUserCloudConnector::Instance = nullptr;

}  // namespace territory
