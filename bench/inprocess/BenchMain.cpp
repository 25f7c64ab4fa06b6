// In-process benchmarks of the demo against the peer, both windows in one process on
// the same X server: the cost of one frame at three client areas and two looks, and
// the cost of one left-drag step from Qt's move event to the presented frame.
// Options of its own: --rows=FILE (figures for the run script), --reps=N, --min-time=S.
#include "RatioReporter.h"
#include "Stage.h"

#include "../process/Rows.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Size {
    const char* name;
    int numerator, denominator; // of each side length against the designed one
};
constexpr Size kSizes[] = {{"quarter", 1, 2}, {"designed", 1, 1}, {"four-times", 2, 1}};

struct LookCase {
    const char* name;
    Look look;
};
const LookCase kLooks[] = {{"start-up", {false}}, {"room+axes+fog", {true}}};

const char* SideName(Side side) {
    return side == Side::Ours ? "ours" : "peer";
}

void FrameCost(benchmark::State& state, Stage& stage, Side side, int width, int height, Look look) {
    stage.Prepare(side, width, height, look);
    if (side == Side::Ours) {
        for (auto _ : state)
            stage.Form().RenderFrame();
    } else {
        for (auto _ : state)
            stage.Peer().Frame();
    }
    stage.RestoreHost();
}

void SendMouse(QWindow& window, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons, quint64 timestamp) {
    QMouseEvent event(type, at, at + window.position(), button, buttons, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(&window, &event);
}

// From Qt's move event of a left drag to the presented frame, through whichever path
// the side has: the host's translation, the hand-over it posts behind the move and
// WndProc, or the peer's own handler. Both sides have their posted events sent after each
// move, as the event loop would; the peer has none.
void DragStep(benchmark::State& state, Stage& stage, Side side) {
    const int width = stage.DesignedWidth(), height = stage.DesignedHeight();
    stage.Prepare(side, width, height, {});
    QWindow& window = side == Side::Ours ? stage.FormWindow() : stage.Peer();
    static quint64 clock = 0; // far apart, so that no press counts as a double click
    const QPointF centre(width / 2, height / 2);
    SendMouse(window, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
              clock += 10000);
    int step = 0;
    for (auto _ : state) {
        const QPointF at(centre.x() + 10 + (step++ & 7) * 5, centre.y() + 5);
        QMouseEvent move(QEvent::MouseMove, at, at + window.position(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QCoreApplication::sendPostedEvents(&window);
    }
    // The view turned by the last move: no move is left waiting for the event loop.
    if (side == Side::Ours && step > 0 &&
        stage.Form().FDragPhi != static_cast<float>(10 + ((step - 1) & 7) * 5) / 5)
        state.SkipWithError("the last move did not reach the view");
    // Release, then a click without movement, so that no turn goes on afterwards.
    SendMouse(window, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton,
              clock += 10000);
    SendMouse(window, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
              clock += 10000);
    SendMouse(window, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton,
              clock += 10000);
    stage.RestoreHost();
}

// The peer is only a fair yardstick when it draws exactly what the demo draws, in the same
// pixel format. All four channels are compared: neither window has an alpha channel, so
// both read back 255 for it; a peer with one would read back the cleared 0.
bool SamePictures(Stage& stage) {
    for (const LookCase& look : kLooks) {
        stage.Prepare(Side::Ours, stage.DesignedWidth(), stage.DesignedHeight(), look.look);
        const std::vector<unsigned char> ours = stage.CaptureOurs();
        stage.Prepare(Side::Peer, stage.DesignedWidth(), stage.DesignedHeight(), look.look);
        const std::vector<unsigned char> peer = stage.CapturePeer();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < ours.size() && i < peer.size(); ++i)
            differing += ours[i] != peer[i];
        if (ours.empty() || ours.size() != peer.size() || differing > 0) {
            std::fprintf(stderr,
                         "scenik_bench: the peer's %s frame differs from the demo's in %zu of "
                         "%zu bytes\n",
                         look.name, differing, ours.size());
            return false;
        }
        std::printf("peer frame check (%s): identical pixels\n", look.name);
    }
    return true;
}

std::string TakeOption(int& argc, char** argv, const char* name, const char* fallback) {
    const std::size_t length = std::strlen(name);
    std::string value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            value = argv[i] + length + 1;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

void PrintGrowth(const RatioReporter& reporter, Stage& stage, Rows& rows) {
    std::printf("\nframe cost across client areas (median us per frame; x = against designed)\n");
    for (const LookCase& look : kLooks) {
        std::string oursText, peerText;
        for (const Size& size : kSizes) {
            const int width = stage.DesignedWidth() * size.numerator / size.denominator;
            const int height = stage.DesignedHeight() * size.numerator / size.denominator;
            const std::string name = std::string("frame/") + look.name + "/" + size.name + "-" +
                                     std::to_string(width) + "x" + std::to_string(height);
            const std::string designed = std::string("frame/") + look.name + "/designed-" +
                                         std::to_string(stage.DesignedWidth()) + "x" +
                                         std::to_string(stage.DesignedHeight());
            const auto ours = reporter.Ours().find(name), peer = reporter.Peer().find(name);
            const auto oursBase = reporter.Ours().find(designed);
            const auto peerBase = reporter.Peer().find(designed);
            if (ours == reporter.Ours().end() || peer == reporter.Peer().end() ||
                oursBase == reporter.Ours().end() || peerBase == reporter.Peer().end())
                continue;
            const double megapixels = width * double(height) / 1e6;
            std::printf("  %-14s %-10s %5.2f Mpx  ours %9.1f us (%4.2fx, %6.0f us/Mpx)  peer "
                        "%9.1f us (%4.2fx)\n",
                        look.name, size.name, megapixels, ours->second,
                        ours->second / oursBase->second, ours->second / megapixels, peer->second,
                        peer->second / peerBase->second);
            oursText +=
                Format("%s%.2fx", oursText.empty() ? "" : " / ", ours->second / oursBase->second);
            peerText +=
                Format("%s%.2fx", peerText.empty() ? "" : " / ", peer->second / peerBase->second);
        }
        if (!oursText.empty())
            rows.Add({std::string("frame growth 1/4 : 1 : 4 area, ") + look.name, oursText,
                      peerText, "-", "(table)", "reported"});
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string rowsPath = TakeOption(argc, argv, "--rows", "");
    const int repetitions = std::stoi(TakeOption(argc, argv, "--reps", "9"));
    const double minTime = std::stod(TakeOption(argc, argv, "--min-time", "0.2"));
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    Stage stage;
    if (!stage.Open() || !SamePictures(stage)) {
        stage.Close();
        return 2;
    }
    const int width = stage.DesignedWidth(), height = stage.DesignedHeight();
    const auto configure = [&](benchmark::internal::Benchmark* benchmark) {
        // Real time is the figure; the CPU time of all threads (rasteriser included) is
        // shown beside it, being far less disturbed by other load on the machine.
        benchmark->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(repetitions)
            ->MinTime(minTime)
            ->ReportAggregatesOnly(true);
    };
    for (const LookCase& look : kLooks)
        for (const Size& size : kSizes)
            for (const Side side : {Side::Ours, Side::Peer}) {
                const int w = width * size.numerator / size.denominator;
                const int h = height * size.numerator / size.denominator;
                const std::string name = std::string("frame/") + look.name + "/" + size.name + "-" +
                                         std::to_string(w) + "x" + std::to_string(h) + "/" +
                                         SideName(side);
                configure(benchmark::RegisterBenchmark(
                    name.c_str(), [&stage, side, w, h, look = look.look](benchmark::State& s) {
                        FrameCost(s, stage, side, w, h, look);
                    }));
            }
    for (const Side side : {Side::Ours, Side::Peer}) {
        const std::string name = "drag-step/designed-" + std::to_string(width) + "x" +
                                 std::to_string(height) + "/" + SideName(side);
        configure(benchmark::RegisterBenchmark(
            name.c_str(), [&stage, side](benchmark::State& s) { DragStep(s, stage, side); }));
    }

    RatioReporter reporter(rowsPath);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Rows rows(rowsPath);
    PrintGrowth(reporter, stage, rows);
    benchmark::Shutdown();
    stage.Close();
    return 0;
}
