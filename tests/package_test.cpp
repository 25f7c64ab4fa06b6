// Debian packages: `cpack -G DEB` makes scenik (the program, its desktop entry and icon)
// and libscenik-dev (headers, libraries, CMake and pkg-config files), with the program's
// dependencies computed by dpkg-shlibdeps and those a program's build needs named, and
// lintian finds no error in either.
#include "tests/support/Builds.h"
#include "tests/support/PlainBuildTest.h"
#include "tests/support/Shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shell::Output;
using shell::Quoted;

struct Package {
    const char* name;
    const char* section;
    // Must be in Depends; "name (>=" marks a dependency with a version dpkg-shlibdeps
    // read from the binary's libraries.
    std::vector<const char*> depends;
    // Every file the package holds, "<libdir>/" standing for the library folder.
    std::set<std::string> files;
};

const Package kPackages[] = {
    {"scenik",
     "graphics",
     {"libc6 (>=", "libqt6core6 (>=", "libqt6gui6 (>=", "libqt6widgets6 (>=", "libx11-6",
      "libglu1-mesa", "libopengl0"},
     {"usr/bin/scenik", "usr/share/applications/scenik.desktop",
      "usr/share/icons/hicolor/scalable/apps/scenik.svg", "usr/share/doc/scenik/copyright",
      "usr/share/doc/scenik/changelog.gz", "usr/share/man/man1/scenik.1.gz"}},
    {"libscenik-dev",
     "libdevel",
     {"qt6-base-dev", "libgl-dev", "libglu1-mesa-dev", "libx11-dev"},
     {"usr/include/scenik/Scenik.h",
      "usr/include/scenik/host/Classes.h",
      "usr/include/scenik/host/Dialogs.h",
      "usr/include/scenik/host/FormResource.h",
      "usr/include/scenik/host/Forms.h",
      "usr/include/scenik/host/Graphics.h",
      "usr/include/scenik/host/SysUtils.h",
      "usr/include/scenik/host/Timers.h",
      "usr/include/scenik/host/Wgl.h",
      "usr/include/scenik/host/Win32Subset.h",
      "usr/include/scenik/host/Windows.h",
      "<libdir>/libscenik.a",
      "<libdir>/libscenik_host.a",
      "<libdir>/libscenik_main.a",
      "<libdir>/cmake/Scenik/ScenikConfig.cmake",
      "<libdir>/cmake/Scenik/ScenikConfigVersion.cmake",
      "<libdir>/cmake/Scenik/ScenikTargets.cmake",
      "<libdir>/cmake/Scenik/ScenikTargets-<config>.cmake",
      "<libdir>/pkgconfig/scenik.pc",
      "usr/share/doc/libscenik-dev/copyright",
      "usr/share/doc/libscenik-dev/changelog.gz"}},
};

class Packages : public PlainBuildTest {
protected:
    Packages() : PlainBuildTest("scenik-packages") {}
    void SetUp() override {
        PlainBuildTest::SetUp();
        if (SetUpStopped())
            return;
        const Output packed = shell::Run("cpack -G DEB -B " + Quoted(FWork) + " --config " +
                                         Quoted(FBuild / "CPackConfig.cmake"));
        ASSERT_EQ(packed.status, 0) << packed.text;
    }

    fs::path Deb(const std::string& name) const {
        for (const auto& entry : fs::directory_iterator(FWork))
            if (entry.path().filename().string().starts_with(name + "_1.1_") &&
                entry.path().extension() == ".deb")
                return entry.path();
        return {};
    }
};

std::string Field(const fs::path& deb, const std::string& field) {
    const Output said = shell::Run("dpkg-deb --field " + Quoted(deb) + " " + field);
    return said.text.substr(0, said.text.find('\n'));
}

// The files (not folders) a package holds, with its library folder written "<libdir>/"
// and its build type "<config>".
std::set<std::string> Files(const fs::path& deb) {
    const Output listed = shell::Run("dpkg-deb --contents " + Quoted(deb));
    std::set<std::string> files;
    std::istringstream lines(listed.text);
    std::string line;
    const std::regex file("^-\\S+ \\S+ +\\d+ \\S+ \\S+ \\./(.*)$");
    const std::regex libdir("^usr/lib/(x86_64-linux-gnu/)?");
    const std::regex config("ScenikTargets-[a-z]+\\.cmake$");
    std::smatch match;
    while (std::getline(lines, line))
        if (std::regex_match(line, match, file))
            files.insert(std::regex_replace(std::regex_replace(match[1].str(), libdir, "<libdir>/"),
                                            config, "ScenikTargets-<config>.cmake"));
    return files;
}

TEST_F(Packages, EachHoldsItsFilesAndNamesItsDependencies) {
    for (const Package& package : kPackages) {
        SCOPED_TRACE(package.name);
        const fs::path deb = Deb(package.name);
        ASSERT_FALSE(deb.empty()) << "no " << package.name << "_1.1_*.deb in " << FWork;
        EXPECT_EQ(Field(deb, "Package"), package.name);
        EXPECT_EQ(Field(deb, "Version"), "1.1");
        EXPECT_EQ(Field(deb, "Section"), package.section);
        const Output architecture = shell::Run("dpkg --print-architecture");
        EXPECT_EQ(Field(deb, "Architecture") + "\n", architecture.text);
        const std::string depends = Field(deb, "Depends");
        for (const char* dependency : package.depends)
            EXPECT_NE(depends.find(dependency), std::string::npos)
                << "Depends: " << depends << "\nlacks " << dependency;
        EXPECT_EQ(Files(deb), package.files);
        const Output copyright =
            shell::Run("dpkg-deb --fsys-tarfile " + Quoted(deb) + " | tar -xO ./usr/share/doc/" +
                       package.name + "/copyright");
        EXPECT_EQ(copyright.text, shell::ReadFile(builds::kSourceDir / "LICENSE"));
    }
}

// The program in the package is the one built, stripped of its debugging sections.
TEST_F(Packages, ProgramIsTheBuiltOneStripped) {
    const fs::path deb = Deb("scenik");
    ASSERT_FALSE(deb.empty());
    const fs::path unpacked = FWork / "unpacked";
    const Output extracted = shell::Run("dpkg-deb -x " + Quoted(deb) + " " + Quoted(unpacked));
    ASSERT_EQ(extracted.status, 0) << extracted.text;
    const Output sections = shell::Run("readelf -S " + Quoted(unpacked / "usr/bin/scenik"));
    EXPECT_NE(sections.text.find(".text"), std::string::npos) << sections.text;
    EXPECT_EQ(sections.text.find(".debug_info"), std::string::npos) << "not stripped";
}

// lintian's errors are what Debian will not take; its warnings are listed on failure.
TEST_F(Packages, LintianFindsNoError) {
    const fs::path program = Deb("scenik"), development = Deb("libscenik-dev");
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(development.empty());
    const Output checked = shell::Run("lintian " + Quoted(program) + " " + Quoted(development));
    EXPECT_EQ(checked.status, 0) << checked.text;
    std::istringstream lines(checked.text);
    std::string line;
    int errors = 0;
    while (std::getline(lines, line))
        errors += line.starts_with("E: ");
    EXPECT_EQ(errors, 0) << checked.text;
}

} // namespace
