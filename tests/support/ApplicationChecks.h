// The application object's loop, over a table both hosts' suites share: a quit asked for
// before Run (Terminate, or PostQuitMessage from a form's constructor) makes Run return
// without entering its loop, and keeps the main form hidden; closing a form ends the loop
// only when it is the main form; a quit does not outlive Finalize.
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

// Ends a Run that would otherwise go on after 3 s, and says whether it had to.
class LoopGuard {
public:
    LoopGuard() {
        FTimer.SetInterval(3000);
        FTimer.SetOnTimer([this](TObject*) {
            FRanOn = true;
            Application->Terminate();
        });
        FTimer.SetEnabled(true);
    }
    bool RanOn() const { return FRanOn; }

private:
    TTimer FTimer{nullptr};
    bool FRanOn = false;
};

class QuitBeforeRun : public ApplicationHost, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitBeforeRun, KeepsTheMainFormHiddenAndRunReturns) {
    TForm* form = nullptr;
    Application->CreateForm(&form);
    ASSERT_EQ(Application->MainForm(), form);
    GetParam().quit();
    // Should Run enter its loop after all, this ends it, and says so.
    LoopGuard guard;
    Application->Run();
    EXPECT_FALSE(guard.RanOn()) << "Run entered its loop";
    const bool shown = ApplicationHost::kOnWin32 && GetParam().shownOnWin32;
    EXPECT_EQ(form->Visible(), shown)
        << (shown ? "the main form was not shown" : "the main form was shown");
}

INSTANTIATE_TEST_SUITE_P(EachWay, QuitBeforeRun, ::testing::ValuesIn(kQuits),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that ends one run and starts another (Finalize, then Initialize) starts the
// second with no quit left over from the first.
class Rerun : public ApplicationHost {};

TEST_F(Rerun, AQuitOfTheFirstRunDoesNotEndTheNext) {
    TForm* first = nullptr;
    Application->CreateForm(&first);
    Application->Terminate();
    Application->Run();
    Application->Finalize();
    Application->Initialize();

    TForm* second = nullptr;
    Application->CreateForm(&second);
    ASSERT_EQ(Application->MainForm(), second);
    int ticks = 0;
    TTimer step(nullptr);
    step.SetInterval(10);
    step.SetOnTimer([&](TObject*) {
        if (++ticks == 2)
            Application->Terminate();
    });
    LoopGuard guard;
    step.SetEnabled(true);
    Application->Run();
    EXPECT_GE(ticks, 2) << "the second Run did not enter its loop";
    EXPECT_FALSE(guard.RanOn());
}

class FormClose : public ApplicationHost {};

TEST_F(FormClose, AnotherFormClosingLeavesTheLoopRunningTheMainFormClosingEndsIt) {
    TForm* mainForm = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(&mainForm);
    Application->CreateForm(&other);
    ASSERT_EQ(Application->MainForm(), mainForm);
    other->Show();
    // Tick 1 closes the other form; ticks 2 to 4 show the loop going on; tick 4 closes the
    // main form, which must end the loop.
    int ticks = 0;
    bool mainShownAtTheEnd = false;
    TTimer step(nullptr);
    step.SetInterval(10);
    step.SetOnTimer([&](TObject*) {
        ++ticks;
        if (ticks == 1)
            other->Close();
        if (ticks == 4) {
            mainShownAtTheEnd = mainForm->Visible();
            mainForm->Close();
        }
    });
    LoopGuard guard;
    step.SetEnabled(true);
    Application->Run();
    EXPECT_FALSE(other->Visible());
    EXPECT_GE(ticks, 4) << "the loop ended when a form other than the main form closed";
    EXPECT_TRUE(mainShownAtTheEnd);
    EXPECT_FALSE(mainForm->Visible());
    EXPECT_FALSE(guard.RanOn()) << "closing the main form did not end the loop";
}

} // namespace application_checks
