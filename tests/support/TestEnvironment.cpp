#include "TestEnvironment.h"

#include "QtEvents.h"

#include <dirent.h>
#include <dlfcn.h>
#include <glob.h>
#include <iconv.h>

#include <chrono>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// Mesa unloads its DRI driver when the display closes, before LeakSanitizer names the
// stacks at exit; pinned in memory, the driver's own allocations can be told apart.
[[maybe_unused]] void* const gPinnedDriver = [] {
    glob_t found{};
    void* handle = nullptr;
    if (glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        handle = dlopen(found.gl_pathv[0], RTLD_LAZY | RTLD_NODELETE);
    globfree(&found);
    return handle;
}();

// Destroys the forms and the Qt application before the process exits, as the program's
// entry does.
class ApplicationFinalizer : public ::testing::Environment {
public:
    void TearDown() override {
        Application->Finalize();
        CheckLeaksWhileQuiet();
    }

private:
    // LeakSanitizer's own check at exit stops every thread while the libraries' threads
    // are still winding down, and now and then its tracer crashes on one of them. Once
    // the application is gone the check runs here instead, when only this thread is left
    // (or after a second of waiting for the others); it then does not run again at exit.
    static void CheckLeaksWhileQuiet() {
#if defined(__SANITIZE_ADDRESS__)
        for (int i = 0; i < 100 && ThreadCount() > 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        __lsan_do_leak_check();
#endif
    }

    static int ThreadCount() {
        int count = 0;
        if (DIR* tasks = opendir("/proc/self/task")) {
            while (const dirent* entry = readdir(tasks))
                count += entry->d_name[0] != '.';
            closedir(tasks);
        }
        return count;
    }
};
[[maybe_unused]] const auto* gFinalizer =
    ::testing::AddGlobalTestEnvironment(new ApplicationFinalizer);
} // namespace

void GuiTest::SetUp() {
    HostTesting::ClearFaults();
    ASSERT_NO_THROW(Application->Initialize()) << "these tests need an X display";
}

void GuiTest::TearDown() {
    HostTesting::WatchModalBoxes(nullptr);
    while (!FForms.empty()) {
        FForms.pop_back();
    }
    HostTesting::ProcessEvents();
}

void GuiTest::ShowAndWait(TForm& form) {
    // A frame drawn on a resize before the window is exposed is not on the screen, and the
    // window manager's mapping, with the host's fitting of the frame, is still to come.
    bool painted = false;
    const int observer =
        HostTesting::AddSwapObserver([&](HDC) { painted = painted || Exposed(form.Handle()); });
    form.Show();
    const bool shown = HostTesting::WaitUntil([&] { return painted; }, 10000);
    HostTesting::RemoveSwapObserver(observer);
    ASSERT_TRUE(shown) << "the form never painted";
    // What the server said about the showing (exposes, the window's place and size) has
    // been taken in too.
    ASSERT_TRUE(HandledServerEvents(form.Handle())) << "the form's X events were not handled";
}

void GuiTest::DestroyForm(TForm& form) {
    std::erase_if(FForms,
                  [&](const std::unique_ptr<TForm>& owned) { return owned.get() == &form; });
}

ModalBoxLog::ModalBoxLog() : FBoxes(std::make_shared<std::vector<HostTesting::ModalBox>>()) {
    HostTesting::WatchModalBoxes(
        [boxes = FBoxes](const HostTesting::ModalBox& box) { boxes->push_back(box); });
}

ModalBoxLog::~ModalBoxLog() {
    HostTesting::WatchModalBoxes(nullptr);
}

std::vector<std::string> ModalBoxLog::Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : *FBoxes)
        texts.push_back(box.Text);
    return texts;
}

std::string Utf8(const AnsiString& text) {
    iconv_t converter = iconv_open("UTF-8", "CP1250");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text.Bytes();
    std::string in = text.Bytes();
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}
