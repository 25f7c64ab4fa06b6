/*
 * Brings the demo's form to a known state for each test and records modal boxes as they open.
 * SetUp counts frames from before the form exists and returns once the window is visible, in front
 * and freshly drawn.
 */
#include "DemoWindow.h"

#include <cstdint>

void DemoWindowTest::SetUp() {
    static bool initialized = false;
    if (!initialized) {
        Application->Initialize();
        initialized = true;
    }
    FFrames = std::make_unique<FrameWatch>();
    FForm.reset(ConstructForm<ProbeForm>(Application));
    // Taken before Show, so that only a frame counted from here on satisfies the wait below.
    const int framesBefore = FFrames->Frames();
    FForm->Show();
    SetForegroundWindow(Window());
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return IsWindowVisible(Window()) && GetForegroundWindow() == Window() &&
               FFrames->Frames() > framesBefore;
    })) << "the form did not show, come to the front and present a frame";
    // The window's first paint and size frames, so that a test starts from a still picture.
    Pump(100);
    FForm->ForgetReceived();
}

void DemoWindowTest::TearDown() {
    FForm.reset();
    FFrames.reset();
    HostTesting::ProcessEvents(0);
}

BoxLog::BoxLog() {
    // The callback holds its own references to both vectors; each call appends to both, so equal
    // indexes mean the same box.
    HostTesting::WatchModalBoxes(
        [boxes = FBoxes, looks = FLooks](const HostTesting::ModalBox& box) {
            boxes->push_back(box);
            looks->push_back(LookAtOpenBox());
        });
}

BoxLog::~BoxLog() {
    HostTesting::WatchModalBoxes(nullptr);
}

std::string WindowText(HWND window) {
    // One extra place for the terminator GetWindowTextW writes: a text of 5 characters needs 6,
    // and the resize to the returned 5 drops it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    return utf8;
}
