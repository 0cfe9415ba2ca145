/*
 * Reads and writes the program's settings as values under one registry key, opening the key afresh
 * for each call and releasing it when the returned pointer goes out of scope. Each read runs
 * inside a ReadScope, and KeyForWriting gives no key while that scope is set, so any write made
 * during a read is dropped. A value of the wrong type or a refused write leaves as
 * platform::RegistryError, with a message in the user's language. A missing key or value is not an
 * error.
 */
#include "settings/QV_Registry.h"

#include "texts/Texts.h"

namespace kv {

namespace {

[[noreturn]] void WriteRefused(const std::string& name, Language language) {
    throw platform::RegistryError(WithValue(Text(TextId::DataNotWritten, language), name));
}

}  // namespace

// Sets Reading for the time of one read, also when it fails; a nested read leaves it set.
class TQV_Registry::ReadScope {
public:
    // Saving the earlier flag instead of clearing it keeps writes blocked until the outermost read
    // ends; the destructor restores the flag when WrongType throws, too.
    explicit ReadScope(TQV_Registry& store) : store_(store), was_(store.reading_) { store_.reading_ = true; }
    ~ReadScope() { store_.reading_ = was_; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    TQV_Registry& store_;
    bool was_;
};

TQV_Registry::TQV_Registry(platform::Registry& registry, const platform::LocaleInfo& locale, std::string regPath)
    : registry_(registry), locale_(locale), regPath_(std::move(regPath)) {}

void TQV_Registry::WrongType(const std::string& name) const {
    throw platform::RegistryError(WithValue(Text(TextId::InvalidDataType, UserLanguage(locale_)), name));
}

std::unique_ptr<platform::RegistryKey> TQV_Registry::KeyForWriting() {
    // A null key makes WriteText and WriteDWord skip without a report, so writes during a read or
    // with an empty path are lost silently.
    if (reading_ || regPath_.empty()) return nullptr;
    return registry_.Open(regPath_, true);
}

std::unique_ptr<platform::RegistryKey> TQV_Registry::KeyForReading() {
    if (regPath_.empty()) return nullptr;
    return registry_.Open(regPath_, false);
}

std::string TQV_Registry::ReadText(platform::RegistryKey* key, const std::string& name, const std::string& defaultText) const {
    if (!key) return defaultText;
    const auto value = key->Read(name);
    if (!value) return defaultText;
    // Both registry string types are accepted as text; anything else, a DWORD included, throws.
    if (value->type != platform::RegistryValueType::String && value->type != platform::RegistryValueType::ExpandString)
        WrongType(name);
    return value->text;
}

void TQV_Registry::WriteText(const std::string& name, const std::string& text) {
    const auto key = KeyForWriting();
    // Only an opened key that refuses the value throws; a key that could not be opened is not
    // reported.
    if (key && !key->WriteString(name, text)) WriteRefused(name, UserLanguage(locale_));
}

void TQV_Registry::WriteStr(const std::string& name, const std::string& text) { WriteText(name, text); }

std::optional<std::string> TQV_Registry::ReadTextValue(const std::string& name) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    // A key that cannot be opened reads like a missing value, giving nothing instead of an error.
    const auto value = key ? key->Read(name) : std::nullopt;
    if (!value) return std::nullopt;
    if (value->type != platform::RegistryValueType::String && value->type != platform::RegistryValueType::ExpandString)
        WrongType(name);
    return value->text;
}

std::optional<int32_t> TQV_Registry::ReadDWordValue(const std::string& name) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    const auto value = key ? key->Read(name) : std::nullopt;
    if (!value) return std::nullopt;
    // A text stored where a number belongs throws rather than being parsed.
    if (value->type != platform::RegistryValueType::DWord) WrongType(name);
    return static_cast<int32_t>(value->number);
}

std::string TQV_Registry::ReadStr(const std::string& name, const std::string& defaultText) {
    // Unlike ReadTextValue, a missing key or value gives the caller's default rather than nothing.
    ReadScope reading(*this);
    const auto key = KeyForReading();
    return ReadText(key.get(), name, defaultText);
}

void TQV_Registry::WriteDWord(const std::string& name, int32_t value) {
    const auto key = KeyForWriting();
    // A negative value is stored as its unsigned 32-bit pattern: -1 becomes 4294967295.
    if (key && !key->WriteDWord(name, static_cast<uint32_t>(value))) WriteRefused(name, UserLanguage(locale_));
}

}  // namespace kv
