/*
 * Keeps registry keys in a map from folded path to values, each value stored under its folded name
 * together with the name as written. Open hands out Key objects that read and write that map
 * through a reference back to the registry; each Key raises opens and openKeys when made and
 * lowers openKeys when destroyed, so the registry must outlive every key. Set, Remove and Get work
 * on the same map directly, for arranging and checking a test, and bypass the counters and
 * rejectWrites.
 */
#include "tests/support/fakes/MemoryRegistry.h"

#include <algorithm>

namespace kv::platform {

class MemoryRegistry::Key : public RegistryKey {
public:
    Key(MemoryRegistry& registry, std::string path) : registry_(registry), path_(std::move(path)) {
        ++registry_.opens;
        ++registry_.openKeys;
    }
    // openKeys drops back when the key is destroyed, so a test can see keys that were never
    // released.
    ~Key() override { --registry_.openKeys; }

    std::optional<RegistryValue> Read(const std::string& name) override {
        auto key = registry_.keys_.find(path_);
        if (key == registry_.keys_.end()) return std::nullopt;  // deleted while open
        auto value = key->second.byName.find(Fold(name));
        if (value == key->second.byName.end()) return std::nullopt;
        return value->second.second;
    }
    bool WriteString(const std::string& name, const std::string& text) override {
        return Write(name, RegistryValue::String(text));
    }
    bool WriteDWord(const std::string& name, uint32_t number) override { return Write(name, RegistryValue::DWord(number)); }

private:
    bool Write(const std::string& name, RegistryValue value) {
        if (registry_.rejectWrites) return false;
        // Writing recreates the key if it is missing, stores under the folded name and keeps the
        // latest spelling of the name; a refused write changes nothing and is not counted.
        registry_.keys_[path_].byName[Fold(name)] = {name, std::move(value)};
        ++registry_.writes;
        return true;
    }

    MemoryRegistry& registry_;
    std::string path_;
};

std::string MemoryRegistry::Fold(const std::string& text) {
    std::string folded = text;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

std::string MemoryRegistry::FoldPath(const std::string& path) {
    const auto first = path.find_first_not_of('\\');
    // A path of only backslashes, or an empty one, becomes the empty path.
    if (first == std::string::npos) return {};
    const auto last = path.find_last_not_of('\\');
    return Fold(path.substr(first, last - first + 1));
}

std::unique_ptr<RegistryKey> MemoryRegistry::Open(const std::string& path, bool create) {
    // A failing open returns before counting anything.
    if (failOpen) return nullptr;
    const std::string folded = FoldPath(path);
    if (!keys_.contains(folded)) {
        if (!create) return nullptr;
        // Creates the key empty; opening an existing key with create keeps its values.
        keys_[folded];
    }
    return std::make_unique<Key>(*this, folded);
}

void MemoryRegistry::Set(const std::string& path, const std::string& name, RegistryValue value) {
    // Set neither checks rejectWrites nor counts a write, so preparing a test leaves writes at
    // zero.
    keys_[FoldPath(path)].byName[Fold(name)] = {name, std::move(value)};
}

void MemoryRegistry::Remove(const std::string& path, const std::string& name) {
    auto key = keys_.find(FoldPath(path));
    if (key != keys_.end()) key->second.byName.erase(Fold(name));
}

std::optional<RegistryValue> MemoryRegistry::Get(const std::string& path, const std::string& name) const {
    auto key = keys_.find(FoldPath(path));
    if (key == keys_.end()) return std::nullopt;
    auto value = key->second.byName.find(Fold(name));
    if (value == key->second.byName.end()) return std::nullopt;
    return value->second.second;
}

bool MemoryRegistry::KeyExists(const std::string& path) const { return keys_.contains(FoldPath(path)); }

std::size_t MemoryRegistry::ValueCount(const std::string& path) const {
    auto key = keys_.find(FoldPath(path));
    return key == keys_.end() ? 0 : key->second.byName.size();
}

}  // namespace kv::platform
