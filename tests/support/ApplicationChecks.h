// The application object's loop, over a table both hosts' suites share: a quit asked for
// before Run (Terminate, or PostQuitMessage from a form's constructor) makes Run return
// without entering its loop, and keeps the main form hidden.
//
// A host's suite defines application_checks::ApplicationHost before including this: a
// fixture in which Application is ready for CreateForm, with
//   static constexpr bool kOnWin32;  whether the host is the Win32 one
#pragma once

#include "host/Forms.h"
#include "host/Timers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace application_checks {

struct QuitCase {
    const char* name;
    void (*quit)();
    // On Win32, PostQuitMessage is the system's own: its WM_QUIT waits in the thread's
    // queue, so Run shows the main form, and its loop then takes the quit first.
    bool shownOnWin32;
};

inline void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

const QuitCase kQuits[] = {
    {"Terminate", [] { Application->Terminate(); }, false},
    {"PostQuitMessage", [] { PostQuitMessage(0); }, true},
};

class QuitBeforeRun : public ApplicationHost, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitBeforeRun, KeepsTheMainFormHiddenAndRunReturns) {
    TForm* form = nullptr;
    Application->CreateForm(&form);
    ASSERT_EQ(Application->MainForm(), form);
    GetParam().quit();
    // Should Run enter its loop after all, this ends it, and says so.
    bool ranOn = false;
    TTimer guard(nullptr);
    guard.SetInterval(3000);
    guard.SetOnTimer([&](TObject*) {
        ranOn = true;
        Application->Terminate();
    });
    guard.SetEnabled(true);
    Application->Run();
    EXPECT_FALSE(ranOn) << "Run entered its loop";
    const bool shown = ApplicationHost::kOnWin32 && GetParam().shownOnWin32;
    EXPECT_EQ(form->Visible(), shown)
        << (shown ? "the main form was not shown" : "the main form was shown");
}

INSTANTIATE_TEST_SUITE_P(EachWay, QuitBeforeRun, ::testing::ValuesIn(kQuits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace application_checks
