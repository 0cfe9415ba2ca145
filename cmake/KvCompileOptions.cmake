# Compiler settings shared by every target, native and Windows alike.
add_library(kv_options INTERFACE)
target_include_directories(kv_options INTERFACE ${PROJECT_SOURCE_DIR})
if(MSVC)
  target_compile_options(kv_options INTERFACE /W4 /permissive- /utf-8)
else()
  target_compile_options(kv_options INTERFACE -Wall -Wextra -Wpedantic)
  # The shipped instruction-set baseline: x86-64-v2 (SSE4.2, SSSE3), which every CPU that
  # runs a current Windows has.
  target_compile_options(kv_options INTERFACE -march=x86-64-v2 -mtune=generic)
endif()
if(WIN32)
  # Wide-character Win32 API by default, and no min/max macros to clash with std::min/max.
  target_compile_definitions(kv_options INTERFACE UNICODE _UNICODE NOMINMAX)
endif()
if(MINGW)
  # No link time in the executables' headers: the same sources give the same bytes, so the
  # packages made from them are reproducible.
  target_link_options(kv_options INTERFACE LINKER:--no-insert-timestamp)
endif()
