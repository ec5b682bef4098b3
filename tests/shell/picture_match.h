#pragma once

// Picture tests: a presented frame against the picture a test expects.

#include <string>

#include <gtest/gtest.h>

#include "picture.h"
#include "platform/headless/headless_control.h"

namespace shell_testing {

// Equal indices everywhere. On a mismatch both pictures are written as BMP
// files, and the message names them and the first pixel that differs.
::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected,
                                      const std::string& name);

// The frame shows exactly this picture in exactly its colours.
bool ShowsPicture(const headless::Frame& frame, const Picture& picture);

}  // namespace shell_testing
