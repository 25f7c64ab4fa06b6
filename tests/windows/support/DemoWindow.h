// A fixture with the demo's form shown on the program's own Wine desktop, in the
// foreground, its first frames presented and its picture still; input goes to it through
// the system's own input queue (SendInput).
#pragma once

#include "BoxLook.h"
#include "Picture.h"
#include "ProbeForm.h"

#include "host/internal/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ProbeForm& Form() { return *FForm; }
    HWND Window() { return FForm->Handle(); }
    FrameWatch& Frames() { return *FFrames; }
    ScreenPicture Picture() { return ScreenPicture(Window()); }

private:
    std::unique_ptr<FrameWatch> FFrames;
    std::unique_ptr<ProbeForm> FForm;
};

// Every modal box that opens while it lives, and how it looked, closed with OK once read.
class BoxLog {
public:
    BoxLog();
    ~BoxLog();
    BoxLog(const BoxLog&) = delete;
    BoxLog& operator=(const BoxLog&) = delete;
    const std::vector<HostTesting::ModalBox>& Boxes() const { return *FBoxes; }
    // The same boxes as the user saw them, in the same order.
    const std::vector<BoxLook>& Looks() const { return *FLooks; }

private:
    std::shared_ptr<std::vector<HostTesting::ModalBox>> FBoxes =
        std::make_shared<std::vector<HostTesting::ModalBox>>();
    std::shared_ptr<std::vector<BoxLook>> FLooks = std::make_shared<std::vector<BoxLook>>();
};

// The window's text as the system holds it (GetWindowTextW), in UTF-8.
std::string WindowText(HWND window);
