// A hundred forms made and destroyed in one process give back everything they took: the
// X server holds no more windows, GCs or other resources for the process than after the
// first few, no tick of a form's timers arrives once it is gone, and neither the heap in
// use nor the resident memory grows with the number of forms.
//
// The heap is judged over two equal runs of forms after the warm-up: a leak grows it in
// both runs alike, while a cache that fills once (Qt's, Mesa's, the allocator's own) grows
// it in one of them only, so the smaller growth is what a form costs.
#include "tests/support/MarkerTimer.h"
#include "tests/support/ProbeForms.h"
#include "tests/support/QtEvents.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XResources.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr int kWarmUp = 10; // the first forms fill the caches of Qt, Mesa and the X libraries
constexpr int kRun = 60;    // forms in each of the two measured runs

// glvnd's libGLX keeps a map from each X drawable ever made current to its vendor (72
// bytes an entry) and cannot learn that a window is gone; nothing else may grow.
constexpr long kLibraryBytesPerWindow = 128;
constexpr long kResidentSlack = 32L << 20;

long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

long Resident() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Every tick of Timer1 and every frame that reaches a form of this class is counted, so
// a timer that outlives its form shows (and under ASan also fails as a use after free).
long gTicks = 0;
long gFrames = 0;

class CountingDemo : public DemoProbe {
public:
    using DemoProbe::DemoProbe;

    static const TFormResource& FormResource() {
        static const TFormResource resource = [] {
            TFormResource copy = TForm1::FormResource();
            copy.Width = 160;
            copy.Height = 120;
            copy.Timers.at(0).OnTimer =
                TPublished<CountingDemo>::NotifyEvent<&CountingDemo::CountedTimer1Timer>(
                    "Timer1Timer");
            return copy;
        }();
        return resource;
    }
    void CountedTimer1Timer(TObject* sender) {
        ++gTicks;
        Timer1Timer(sender);
    }
    void RenderFrame() override {
        ++gFrames;
        DemoProbe::RenderFrame();
    }
};

struct Snapshot {
    long heap = 0;
    long resident = 0;
    std::map<std::string, long> x;
};

Snapshot Take() {
    FinishServerRequests();
    const XClientResources x = XResourcesOf(getpid());
    EXPECT_TRUE(x.known) << "the X server's X-Resource extension gave no answer";
    return {HeapInUse(), Resident(), x.counts};
}

struct LifeCase {
    const char* name;
    bool shown; // shown, animated and flicked; otherwise made and destroyed unseen
};

void PrintTo(const LifeCase& c, std::ostream* out) {
    *out << c.name;
}

class Resources : public GuiTest, public ::testing::WithParamInterface<LifeCase> {
protected:
    // One form's life; true when, shown, both its timers ticked.
    bool Live() {
        auto& form = MakeForm<CountingDemo>();
        bool ticked = true;
        if (GetParam().shown) {
            ShowAndWait(form);
            form.PressKey('Q');
            form.Perform(WM_LBUTTONDOWN, MK_LBUTTON, 20 | (20 << 16));
            form.Perform(WM_MOUSEMOVE, MK_LBUTTON, 25 | (20 << 16));
            form.Perform(WM_LBUTTONUP, 0, 25 | (20 << 16));
            const long ticks = gTicks;
            const float phi = form.FCameraPhi;
            ticked = HostTesting::WaitUntil(
                [&] { return gTicks > ticks && form.FCameraPhi != phi; }, 5000);
            ticked = ticked && form.Timer1->Enabled() && form.FInertiaTimer->Enabled();
        }
        DestroyForm(form);
        return ticked;
    }
};

TEST_P(Resources, HundredFormsGiveBackWhatTheyTook) {
    const Snapshot empty = Take();
    {
        auto& form = MakeForm<CountingDemo>();
        ShowAndWait(form);
        const Snapshot living = Take();
        EXPECT_GT(living.x.count("WINDOW") ? living.x.at("WINDOW") : 0,
                  empty.x.count("WINDOW") ? empty.x.at("WINDOW") : 0)
            << "the form's window should be counted while it lives";
        DestroyForm(form);
    }
    for (int i = 0; i < kWarmUp; ++i)
        ASSERT_TRUE(Live()) << "form " << i << ": the timers never ticked";
    Snapshot runs[3] = {Take()};
    for (int run = 1; run <= 2; ++run) {
        for (int i = 0; i < kRun; ++i)
            ASSERT_TRUE(Live()) << "run " << run << ", form " << i << ": the timers never ticked";
        runs[run] = Take();
    }
    const Snapshot& warm = runs[0];
    const Snapshot& after = runs[2];

    EXPECT_EQ(after.x, warm.x) << "the X server holds more for this process";
    const long first = runs[1].heap - runs[0].heap, second = runs[2].heap - runs[1].heap;
    EXPECT_LE(std::min(first, second), kRun * kLibraryBytesPerWindow)
        << "heap in use grew by " << first / kRun << " bytes a form in the first run and by "
        << second / kRun << " in the second";
    EXPECT_LE(after.resident - warm.resident, kResidentSlack)
        << "resident memory grew by " << (after.resident - warm.resident) / (2 * kRun)
        << " bytes a form";

    const long ticks = gTicks, frames = gFrames;
    // A timer of the test's own, of Timer1's interval (the inertia timer's too, 10 ms):
    // once it has ticked three times, a timer of a form left running would have as well.
    MarkerTimer marker(CountingDemo::FormResource().Timers.at(0).Interval);
    ASSERT_TRUE(marker.WaitForTicks(3));
    EXPECT_EQ(gTicks, ticks) << "a Timer1 ticked after its form was destroyed";
    EXPECT_EQ(gFrames, frames) << "a frame was drawn for a destroyed form";
}

const LifeCase kLives[] = {{"ShownAnimatedAndFlicked", true}, {"NeverShown", false}};

INSTANTIATE_TEST_SUITE_P(Lives, Resources, ::testing::ValuesIn(kLives),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
