# GoogleTest for both builds, and kv_add_gtest() to declare a test executable.
#
# Native builds use Debian's GoogleTest and register every test case with CTest.
# Windows builds compile GoogleTest from Debian's sources with the cross compiler, and
# each test executable is a single CTest test run under Wine: starting a Wine process
# is slow, so one process runs all the cases of an executable.
if(CMAKE_CROSSCOMPILING)
  set(KV_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
  if(NOT EXISTS ${KV_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${KV_GTEST_SOURCE_DIR} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${KV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Same target names as Debian's native GTest package (recent GoogleTest defines them).
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# GoogleTest and the standard headers most tests include, precompiled once per build tree and
# used by every test target (MSVC, which warns when a target's definitions differ from those of
# the header's target, precompiles them per target). Not with mingw-w64: through the
# precompiled header its GCC reports warnings from standard-library code inlined into tests.
set(KV_TEST_PRECOMPILED_HEADERS
  <gtest/gtest.h> <algorithm> <chrono> <filesystem> <fstream> <functional> <optional>
  <random> <stdexcept> <string> <thread> <vector>)
if(MINGW)
  set(KV_TEST_PRECOMPILED_HEADERS "")
elseif(NOT MSVC)
  set(kv_test_pch_source ${CMAKE_BINARY_DIR}/kv_test_pch.cpp)
  file(CONFIGURE OUTPUT ${kv_test_pch_source} CONTENT "// The test targets' precompiled headers are made with this source.\n")
  add_library(kv_test_pch OBJECT ${kv_test_pch_source})
  target_link_libraries(kv_test_pch PRIVATE GTest::gtest kv_options)
  target_precompile_headers(kv_test_pch PRIVATE ${KV_TEST_PRECOMPILED_HEADERS})
endif()

# kv_use_test_headers(<target>): compiles the target with the precompiled test headers.
function(kv_use_test_headers target)
  if(NOT KV_TEST_PRECOMPILED_HEADERS)
    return()
  elseif(MSVC)
    target_precompile_headers(${target} PRIVATE ${KV_TEST_PRECOMPILED_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM kv_test_pch)
  endif()
endfunction()

# kv_use_test_headers_below(<dir>): every executable defined in <dir> or a folder below it that
# links GoogleTest compiles with the precompiled test headers. Called once, after the test
# folders are added, so a new test executable gets them without a line of its own.
function(kv_use_test_headers_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND "${libraries}" MATCHES "GTest::")
      kv_use_test_headers(${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    kv_use_test_headers_below(${folder})
  endforeach()
endfunction()

# kv_build_on_request(<targets...>): programs that print figures and are no test stay out of the
# default build (and so out of scripts/test.sh); naming them builds them:
# scripts/build.sh native -- --target <name>. Targets this build does not define are skipped.
function(kv_build_on_request)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
endfunction()

# kv_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [RESOURCE_LOCK <names...>])
#   RESOURCE_LOCK: names of shared resources (e.g. HKCU) that the tests use; CTest never
#   runs two tests holding the same name at once.
function(kv_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main kv_options)

  set(properties "")
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()

  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    if(properties)
      set_tests_properties(${name} PROPERTIES ${properties})
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
  endif()
endfunction()
