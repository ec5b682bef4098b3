// A window that cannot be created ends the program's start-up, and the
// program then writes nothing more: the platform's own line says why, one
// line for one failure, whatever the failure.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/test_hooks.h"
#include "platform/windows_api.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_CREATE ? -1 : DefWindowProcA(window, message, wParam, lParam);
}

void Register(const char* name, WNDPROC procedure) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

HWND Create(const char* name) {
    return CreateWindowExA(0, name, name, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
}

struct Failure {
    const char* name;
    std::function<void()> prepare;
    const char* className;  // of the window then asked for
    std::string why;
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << row.name;
}

class WindowFailure : public ::testing::TestWithParam<Failure> {
protected:
    void SetUp() override { platform::ResetCore(); }
    void TearDown() override { platform::ResetCore(); }
};

TEST_P(WindowFailure, WritesOneLineSayingWhy) {
    GetParam().prepare();
    ::testing::internal::CaptureStderr();
    const HWND window = Create(GetParam().className);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(window, nullptr);
    // The game's own name, whatever the program was started by (here the
    // test's).
    EXPECT_EQ(written, "glomper: window: " + GetParam().why + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    CreateWindowExA, WindowFailure,
    ::testing::Values(
        // A class that could not be registered shows as one that is not
        // there: the failed registration itself writes nothing.
        Failure{"class_not_registered", [] { Register("Incomplete", nullptr); }, "Incomplete",
                "cannot be created: no window class \"Incomplete\" is registered"},
        Failure{"no_class_named", [] {}, nullptr, "cannot be created without a window class"},
        Failure{"a_second_window",
                [] {
                    Register("Plain", PlainProc);
                    EXPECT_NE(Create("Plain"), nullptr);
                },
                "Plain", "cannot be created: the program's window is open already"},
        Failure{"refused_by_its_procedure", [] { Register("Refusing", RefusingProc); }, "Refusing",
                "cannot be created: the program refused it as it was made"},
        Failure{"none_to_give",
                [] {
                    Register("Plain", PlainProc);
                    platform::ActiveFaults().failCreateWindow = true;
                },
                "Plain", "cannot be created: the system has none to give"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST(WindowCreation, WritesNothingWhenItSucceeds) {
    platform::ResetCore();
    Register("Plain", PlainProc);
    ::testing::internal::CaptureStderr();
    EXPECT_NE(Create("Plain"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    platform::ResetCore();
}

}  // namespace
