#pragma once

#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv::ui::test {

// A fresh headless backend for each test, for its forms and timers.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
};

}  // namespace kv::ui::test
