/*
 * Holds the registry's map and the untemplated work behind the header's templates, which turn T
 * into a type key before calling in. Registration refuses a key already taken, and clearing
 * disposes the items before dropping them.
 */
#include "presentation/ContainerManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Log.h"

namespace territory {
namespace {

std::string objectText(const IContainerItem* item) {
    // typeid on a null pointer's target would throw, hence the test. For a real item it gives the
    // concrete class, which may differ from the type registered under.
    return item ? readableTypeName(typeid(*item)) : std::string("null");
}

}  // namespace

std::unordered_map<std::type_index, std::shared_ptr<IContainerItem>> ContainerManager::containerItems;

std::string readableTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into name and then freed; on
    // failure the raw name is used and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void ContainerManager::add(std::type_index type, std::shared_ptr<IContainerItem> service) {
    const auto present = containerItems.find(type);
    if (present != containerItems.end()) {
        const std::string typeName = readableTypeName(type);
        Log::error("Failed add new item (type=" + typeName + ", obj=" + objectText(service.get()) +
                   ") to the container due to services (type=" + typeName + ", obj=" + objectText(present->second.get()) +
                   ") already exist.");
        return;
    }
    // A null service is stored too: its type then counts as present, and Clear skips it.
    containerItems.emplace(type, std::move(service));
}

void ContainerManager::logMissing(std::type_index type) {
    Log::warn("Container item " + readableTypeName(type) + " isn't exist in the container.");
}

void ContainerManager::Clear() {
    // Items are still registered while Dispose runs, so a Dispose must not add items or remove its
    // own entry, which could invalidate this loop.
    for (auto& [type, item] : containerItems) {
        if (item) item->Dispose();
    }
    containerItems.clear();
}

}  // namespace territory
