/*
 * Tests TQV_Registry against an in-memory registry and a fake locale. Reads fall back to the
 * default, or to nullopt, without creating the key. Writes create the key and land at once, and
 * value names match without regard to case. A value of the wrong type, or a refused write, throws
 * RegistryError with a message in the locale's language. Each test also checks the fake's counters
 * (opens, writes, openKeys) and Reading() to show that keys are closed again and that nothing is
 * touched when the store is off.
 */
#include "settings/QV_Registry.h"

#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::RegistryValue;
using platform::RegistryValueType;

// Stored() looks under this key, so these tests rely on a store built without a path using this
// same key.
constexpr char Key[] = "\\Software\\Quorvick\\Kestrelview\\";

class SettingsStoreTest : public ::testing::Test {
protected:
    std::optional<RegistryValue> Stored(const std::string& name) const { return registry.Get(Key, name); }

    platform::FakeServices fakes;
    platform::MemoryRegistry registry;
    // Declared after fakes and registry so that both exist before the store takes references to
    // them.
    TQV_Registry store{registry, fakes.locale};
};

TEST_F(SettingsStoreTest, TextsAreStoredAsStringsAndReadBackOrDefaulted) {
    EXPECT_EQ(store.ReadStr("MotionThresholdValue", "0.05"), "0.05") << "first start: the default";
    EXPECT_FALSE(registry.KeyExists(Key)) << "reading creates no key";

    store.WriteStr("MotionThresholdValue", "0.07");
    EXPECT_EQ(Stored("MotionThresholdValue"), RegistryValue::String("0.07")) << "the key comes with the first write";
    EXPECT_EQ(store.ReadStr("motionthresholdvalue", "0.05"), "0.07") << "names compare without case";

    // Set directly on the fake, bypassing the store, to show that ReadStr returns the %...% text
    // without expanding it.
    registry.Set(Key, "Expanded", {RegistryValueType::ExpandString, "%USERPROFILE%\\x", 0});
    EXPECT_EQ(store.ReadStr("Expanded", ""), "%USERPROFILE%\\x") << "an expandable text is taken as it is";
    EXPECT_EQ(registry.openKeys, 0) << "every key is closed again";
}

TEST_F(SettingsStoreTest, AnEmptyPathSwitchesTheStoreOff) {
    registry.Set(Key, "A", RegistryValue::String("stored"));
    // After an empty path, the counters below stay at zero: no write and not even an open reaches
    // the registry.
    store.SetRegPath("");
    store.WriteStr("B", "x");
    store.WriteDWord("FormMain.Left", 10);
    EXPECT_EQ(store.ReadStr("A", "default"), "default");
    EXPECT_EQ(registry.writes, 0);
    EXPECT_EQ(registry.opens, 0);
}

TEST_F(SettingsStoreTest, AValueIsReadByItselfAndAWriteIsInTheStoreAtOnce) {
    EXPECT_EQ(store.ReadTextValue("TestForm.Edit1"), std::nullopt) << "missing: nothing, and no key made";
    EXPECT_FALSE(registry.KeyExists(Key));
    registry.Set(Key, "TestForm.Edit1", RegistryValue::String("from the store"));
    // Stored as a raw DWORD; read back as a signed 32-bit value, 0xFFFFFFEC is 4294967276 − 2^32 =
    // −20.
    registry.Set(Key, "TestForm.Left", RegistryValue::DWord(0xFFFFFFECu));
    EXPECT_EQ(store.ReadTextValue("testform.edit1"), "from the store");
    EXPECT_EQ(store.ReadDWordValue("TestForm.Left"), -20);
    EXPECT_EQ(registry.writes, 0);
    // The reads above left the reading flag cleared, so later writes are not held back.
    EXPECT_FALSE(store.Reading());

    store.WriteStr("TestForm.Edit1", " typed ");
    EXPECT_EQ(Stored("TestForm.Edit1"), RegistryValue::String(" typed ")) << "stored at once, untrimmed";
    store.WriteDWord("TestForm.Left", -20);
    EXPECT_EQ(Stored("TestForm.Left"), RegistryValue::DWord(0xFFFFFFECu)) << "left of the screen: negative";
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeIsAnErrorNamingItInTheUsersLanguage) {
    registry.Set(Key, "TestForm.Top", RegistryValue::String("44"));
    try {
        store.ReadDWordValue("TestForm.Top");
        FAIL() << "no error";
    } catch (const platform::RegistryError& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'TestForm.Top'");
    }
    EXPECT_FALSE(store.Reading()) << "writes work again";

    registry.Set(Key, "TestForm.Edit1", RegistryValue::DWord(5));
    // With this language id, the expected message below is the German text, so the store takes the
    // language from the locale at the moment it throws.
    fakes.locale.langId = 0x0407;
    try {
        store.ReadTextValue("TestForm.Edit1");
        FAIL() << "no error";
    } catch (const platform::RegistryError& e) {
        EXPECT_STREQ(e.what(), "Ungültiger Datentyp für 'TestForm.Edit1'") << "in the user's language";
    }
    EXPECT_THROW(store.ReadTextValue("TestForm.Edit1"), platform::RegistryError);
    EXPECT_THROW(store.ReadStr("TestForm.Edit1", "x"), platform::RegistryError);
    // A value of an unknown type is rejected by both the text read and the number read.
    registry.Set(Key, "TestForm.Edit1", {RegistryValueType::Other, "", 0});
    EXPECT_THROW(store.ReadTextValue("TestForm.Edit1"), platform::RegistryError);
    EXPECT_THROW(store.ReadDWordValue("TestForm.Edit1"), platform::RegistryError);
    EXPECT_FALSE(store.Reading());
    EXPECT_EQ(registry.openKeys, 0);
}

TEST_F(SettingsStoreTest, ARefusedWriteIsAnErrorAKeyThatCannotBeOpenedIsNot) {
    // When a key cannot be opened, writes are silently dropped and reads return the default; only
    // a refused write throws.
    registry.failOpen = true;
    EXPECT_NO_THROW(store.WriteStr("A", "x"));
    EXPECT_NO_THROW(store.WriteDWord("FormMain.Left", 1));
    EXPECT_EQ(store.ReadStr("A", "d"), "d");

    registry.failOpen = false;
    registry.rejectWrites = true;
    const std::pair<uint16_t, const char*> languages[] = {
        {0x0409, "Error writing the data for 'TestForm.Edit1'"},
        {0x0407, "Fehler beim Setzen der Daten für 'TestForm.Edit1'"}};
    for (const auto& [langId, expected] : languages) {
        fakes.locale.langId = langId;
        try {
            store.WriteStr("TestForm.Edit1", "x");
            FAIL() << "no error";
        } catch (const platform::RegistryError& e) {
            EXPECT_STREQ(e.what(), expected) << "in the user's language";
        }
    }
    // A number write is refused and reported the same way as a text write.
    EXPECT_THROW(store.WriteDWord("TestForm.Right.Width", 150), platform::RegistryError);
    EXPECT_EQ(registry.openKeys, 0);
}

}  // namespace
}  // namespace kv
