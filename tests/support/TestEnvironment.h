// Fixtures for tests on a real X server: the application object, forms that are
// destroyed at the end of a test, waiting on the event loop and collecting modal boxes.
#pragma once

#include "host/Forms.h"
#include "host/internal/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Initialises the application once per process; fails the test when there is no display.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A form of class T built as the application builds it (resource, bindings).
    template <class T> T& MakeForm() {
        T* form = ConstructForm<T>(Application);
        FForms.emplace_back(form);
        return *form;
    }
    // Shows the form and waits until it is on screen and has painted once.
    void ShowAndWait(TForm& form);
    // Destroys a form made by MakeForm before the end of the test.
    void DestroyForm(TForm& form);

private:
    std::vector<std::unique_ptr<TForm>> FForms;
};

// Collects every modal box that opens while it lives, closing each with OK.
class ModalBoxLog {
public:
    ModalBoxLog();
    ~ModalBoxLog();
    ModalBoxLog(const ModalBoxLog&) = delete;
    ModalBoxLog& operator=(const ModalBoxLog&) = delete;

    const std::vector<HostTesting::ModalBox>& Boxes() const { return *FBoxes; }
    std::vector<std::string> Texts() const;

private:
    std::shared_ptr<std::vector<HostTesting::ModalBox>> FBoxes;
};

// Windows-1250 bytes of the forms' texts as UTF-8, for readable comparisons.
std::string Utf8(const AnsiString& text);
