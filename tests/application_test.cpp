// The application object's loop: a quit asked for before Run (Terminate, or
// PostQuitMessage from a form's constructor) keeps Run from showing the main form.
#include "tests/support/OwnServer.h"
#include "tests/support/TestEnvironment.h"

#include "host/Timers.h"

#include <string>

namespace {

class ApplicationLoop : public OwnServerTest {};

struct QuitCase {
    const char* name;
    void (*quit)();
};

const QuitCase kQuits[] = {
    {"Terminate", [] { Application->Terminate(); }},
    {"PostQuitMessage", [] { PostQuitMessage(0); }},
};

class QuitBeforeRun : public ApplicationLoop, public ::testing::WithParamInterface<QuitCase> {};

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
    EXPECT_FALSE(form->Visible()) << "the main form was shown";
}

INSTANTIATE_TEST_SUITE_P(EachWay, QuitBeforeRun, ::testing::ValuesIn(kQuits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
