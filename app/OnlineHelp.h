#pragma once

namespace kv {

// The online documentation, in English and in German.
inline constexpr const char* OnlineHelpAddressEnglish = "https://www.kestrelview.org/en/help.html";
inline constexpr const char* OnlineHelpAddressGerman = "https://www.kestrelview.org/de/hilfe.html";

}  // namespace kv
