// A small registry of single services, one per type: a service registered under T is found by
// asking for T (the key is T itself, not the item's own class).
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace territory {

// Something the registry can hold.
class IContainerItem {
public:
    virtual ~IContainerItem() = default;
    // The type the item reports as its own.
    virtual std::type_index ItemType() const = 0;
    // Releases what the item holds; called when the registry is cleared.
    virtual void Dispose() = 0;
};

class ContainerManager {
public:
    // The registered items by the type they were registered under.
    static std::unordered_map<std::type_index, std::shared_ptr<IContainerItem>> containerItems;

    // Registers service under T; when T has an item already, logs the failure and keeps that item.
    template <class T>
    static void Add(std::shared_ptr<T> service) {
        add(typeid(T), std::move(service));
    }
    // Registers service under T, removing T's item first.
    template <class T>
    static void AddOrReplace(std::shared_ptr<T> service) {
        containerItems.erase(typeid(T));
        add(typeid(T), std::move(service));
    }
    // T's item as a T (null when it is not one); when T has none, logs it and gives null.
    template <class T>
    static std::shared_ptr<T> Get() {
        const auto found = containerItems.find(typeid(T));
        if (found == containerItems.end()) {
            logMissing(typeid(T));
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(found->second);
    }
    // T's item as a T, or defaultService when T has none (null when the item is not a T).
    template <class T>
    static std::shared_ptr<T> Get(std::shared_ptr<T> defaultService) {
        const auto found = containerItems.find(typeid(T));
        if (found == containerItems.end()) return defaultService;
        return std::dynamic_pointer_cast<T>(found->second);
    }
    // Whether the type has an item.
    static bool Contains(std::type_index type) { return containerItems.contains(type); }
    template <class T>
    static bool Contains() {
        return Contains(typeid(T));
    }
    // Removes T's item, if any.
    template <class T>
    static void Remove() {
        containerItems.erase(typeid(T));
    }
    // Disposes every item, then empties the registry.
    static void Clear();

private:
    static void add(std::type_index type, std::shared_ptr<IContainerItem> service);
    static void logMissing(std::type_index type);
};

// A readable name of a type, for log lines.
std::string readableTypeName(std::type_index type);

}  // namespace territory
