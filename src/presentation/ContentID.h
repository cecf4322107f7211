// The key every texture, material, sprite and object template is looked up by: a name within a
// group ("" is the default group). Strings and (name, group) pairs convert to it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace territory {

// The kinds of content (for the content lists; no lookup takes it).
enum class ContentType : int { NONE = 0, TEXTURE = 1, SPRITE = 2, PREFAB = 3 };

struct ContentID {
    std::string _name;
    std::string _group;

    ContentID() = default;
    // The id (name, "").
    ContentID(std::string name) : _name(std::move(name)) {}
    // The id (name, "").
    ContentID(const char* name) : _name(name) {}
    // The id (name, group).
    ContentID(std::string name, std::string group) : _name(std::move(name)), _group(std::move(group)) {}
    // The id of a (name, group) pair.
    ContentID(const std::pair<std::string, std::string>& p) : _name(p.first), _group(p.second) {}

    // The name within the group.
    const std::string& Name() const { return _name; }
    // Renames the id, keeping its group.
    void Name(std::string name) { _name = std::move(name); }

    // The id as its name.
    explicit operator std::string() const { return _name; }
    // The id as its (name, group) pair.
    explicit operator std::pair<std::string, std::string>() const { return {_name, _group}; }

    // Equal when both strings are equal, case-sensitively.
    friend bool operator==(const ContentID&, const ContentID&) = default;
};

}  // namespace territory

// The hash of an id: the hashes of its two strings combined by XOR.
template <>
struct std::hash<territory::ContentID> {
    std::size_t operator()(const territory::ContentID& id) const noexcept {
        return std::hash<std::string>{}(id._name) ^ std::hash<std::string>{}(id._group);
    }
};
