/*
 * Turns a permission status into its text, with one case per enumerator.
 */
#include "services/Permissions.h"

namespace territory {

std::string toString(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested: return "NotRequested";
        case PermissionStatus::RequestPending: return "RequestPending";
        case PermissionStatus::Allowed: return "Allowed";
        case PermissionStatus::Denied: return "Denied";
        case PermissionStatus::DeniedForGood: return "DeniedForGood";
    }
    // Reached only by a value cast from outside the enum.
    return "NotRequested";
}

}  // namespace territory
