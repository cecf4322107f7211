// The cloud side of the user record as the record manager sees it: one-field pushes of the
// synchronised fields. The online services provide the connector; until they exist there is none
// and nothing is pushed.
#pragma once

#include <string>

#include "meta/CloudRecord.h"

namespace territory {

class IUserCloudConnector {
public:
    virtual ~IUserCloudConnector() = default;
    // Sends one field's new value to the cloud record, fire-and-forget (the outcome is only logged).
    virtual void UpdateUserDBField(const std::string& field, const CloudValue& value) = 0;

    // The connector of this run, or null; set by the online services when they start.
    static IUserCloudConnector* Instance;
};

}  // namespace territory
