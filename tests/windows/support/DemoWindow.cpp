#include "DemoWindow.h"

#include <cstdint>
#include <sstream>

namespace {

// A message-only window that counts the markers posted to it. Posted messages of a thread
// come out of its queue in the order they were posted, whatever their window.
class Marker {
public:
    Marker() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = [](HWND window, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == WM_APP)
                ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            return DefWindowProcW(window, msg, w, l);
        };
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ScenikTestMarker";
        RegisterClassW(&windowClass);
        FWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&FReceived));
    }
    ~Marker() { DestroyWindow(FWindow); }
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;
    // Posts a marker and dispatches everything before it until it arrives.
    bool RoundTrip() {
        const int expected = FReceived + 1;
        PostMessageW(FWindow, WM_APP, 0, 0);
        return HostTesting::WaitUntil([&] { return FReceived >= expected; });
    }

private:
    HWND FWindow = nullptr;
    int FReceived = 0;
};

std::string Describe(HWND window) {
    if (!window)
        return "no window";
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::ostringstream text;
    text << "the window \"" << WindowText(window) << "\" of class ";
    for (const wchar_t* c = className; *c; ++c)
        text << static_cast<char>(*c < 128 ? *c : '?');
    text << " in process " << process
         << (process == GetCurrentProcessId() ? " (this one)" : " (another)");
    return text.str();
}

} // namespace

void DemoWindowTest::SetUp() {
    static bool initialized = false;
    if (!initialized) {
        Application->Initialize();
        initialized = true;
    }
    FFrames = std::make_unique<FrameWatch>();
    FForm.reset(ConstructForm<ProbeForm>(Application));
    const int framesBefore = FFrames->Frames();
    FForm->Show();
    ASSERT_TRUE(HostTesting::WaitUntil([&] {
        return IsWindowVisible(Window()) && FFrames->Frames() > framesBefore;
    })) << "the form did not show and present a frame";
    // The program is the only one on its Wine desktop (tests/windows/wine-run), so nothing
    // else holds or takes the foreground: a newly shown window of it gets it, as on Windows.
    SetForegroundWindow(Window());
    ASSERT_TRUE(HostTesting::WaitUntil([&] { return GetForegroundWindow() == Window(); }))
        << "the form did not come to the front; the foreground is "
        << Describe(GetForegroundWindow());
    // A test starts from a still picture: the window's first paint and size frames are
    // presented when a marker's round trip through the queue ends with nothing left to
    // paint or dispatch and no frame drawn meanwhile. Reading a pixel of the window first
    // is a round trip to the X server, so that what it has sent since (an expose) is queued.
    Marker marker;
    const auto still = [&] {
        const int frames = FFrames->Frames();
        const HDC dc = GetDC(Window());
        GetPixel(dc, 0, 0);
        ReleaseDC(Window(), dc);
        if (!marker.RoundTrip())
            return false;
        HostTesting::ProcessEvents(0);
        return FFrames->Frames() == frames && !GetUpdateRect(Window(), nullptr, FALSE) &&
               HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0;
    };
    ASSERT_TRUE(HostTesting::WaitUntil(still)) << "the window never stopped drawing";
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
