/*
 * Round-trips between UTF-8 std::string and wide std::wstring, covering a character above the
 * basic plane, empty text, embedded nulls and malformed input, which turns into U+FFFD in either
 * direction.
 */
#include "platform/win32/Utf.h"

#include <gtest/gtest.h>

namespace kv::platform::win32 {
namespace {

TEST(UtfTest, RoundTripsTextOutsideTheBasicPlane) {
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x93\xB7";  // Grüße € camera
    const std::wstring wide = Utf8ToWide(utf8);
    EXPECT_EQ(wide, L"Gr\u00FC\u00DFe \u20AC \U0001F4F7");
    // Nine characters take ten wide units here, so the size counts UTF-16 code units, not code
    // points.
    EXPECT_EQ(wide.size(), 10u);  // the camera is a surrogate pair
    EXPECT_EQ(WideToUtf8(wide), utf8);
}

TEST(UtfTest, EmptyTextStaysEmpty) {
    EXPECT_EQ(Utf8ToWide(""), L"");
    EXPECT_EQ(WideToUtf8(L""), "");
}

TEST(UtfTest, KeepsEmbeddedNulls) {
    EXPECT_EQ(Utf8ToWide(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(UtfTest, InvalidSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8ToWide("a\xFF" "b"), L"a\uFFFDb");
    // 0xD800 alone is an unpaired high surrogate, and it comes out as the three UTF-8 bytes of
    // U+FFFD.
    EXPECT_EQ(WideToUtf8(std::wstring(L"a") + wchar_t(0xD800) + L"b"), "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace kv::platform::win32
