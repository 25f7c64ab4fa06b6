// Polish texts reach the system exactly, whatever its ANSI code page: the forms' Windows-1250
// bytes in a caption and in a box read back through the wide calls. The suite runs this
// under the default locale and again under pl_PL.UTF-8, where Wine's ANSI code page is 1250.
#include "support/DemoWindow.h"

#include "host/Dialogs.h"

#include <cstdlib>
#include <string>

namespace {

// Every Polish letter, in Windows-1250 and in UTF-8.
const char kPolish1250[] =
    "Mg\xB3"
    "a: \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
const char kPolishUtf8[] = "Mg\u0142a: \u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c "
                           "\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b";

class PolishText : public DemoWindowTest {
protected:
    void SetUp() override {
        // The run under the Polish locale must really have the other code page.
        const char* locale = std::getenv("SCENIK_WINE_LOCALE");
        if (locale && std::string(locale).starts_with("pl_PL")) {
            ASSERT_EQ(GetACP(), 1250u);
        }
        DemoWindowTest::SetUp();
    }
};

TEST_F(PolishText, CaptionReadsBackExactly) {
    Form().SetCaption(kPolish1250);
    EXPECT_EQ(WindowText(Window()), kPolishUtf8) << "ANSI code page " << GetACP();
    EXPECT_EQ(HostTesting::WindowTitle(Window()), kPolishUtf8);
}

TEST_F(PolishText, BoxReadsBackExactly) {
    BoxLog log;
    ShowMessage(kPolish1250);
    ASSERT_EQ(log.Boxes().size(), 1u);
    EXPECT_EQ(log.Boxes()[0].Text, kPolishUtf8) << "ANSI code page " << GetACP();
}

TEST_F(PolishText, MessageBoxAOfTheFormsToo) {
    BoxLog log;
    MessageBoxA(Window(), kPolish1250,
                "Mg\xB3"
                "a",
                MB_ICONINFORMATION);
    ASSERT_EQ(log.Boxes().size(), 1u);
    EXPECT_EQ(log.Boxes()[0].Text, kPolishUtf8);
    EXPECT_EQ(log.Boxes()[0].Title, "Mg\u0142a");
}

} // namespace
