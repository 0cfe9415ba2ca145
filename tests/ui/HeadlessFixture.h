#pragma once

#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv::ui::test {

// Installs a fresh headless backend for each test.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() { InstallBackend(&backend); }
    ~HeadlessTest() override { InstallBackend(nullptr); }
    HeadlessBackend backend;
};

}  // namespace kv::ui::test
