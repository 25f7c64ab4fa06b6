// Debian packages: `cpack -G DEB` makes scenik (the program, its desktop entry and icon)
// and libscenik-dev (headers, libraries, CMake and pkg-config files), with the program's
// dependencies computed by dpkg-shlibdeps and those a program's build needs named, built
// with Debian's hardening flags, and lintian finds no error in either.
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
      "libglu1-mesa", "libopengl0", "libglx-mesa0 | libglx-vendor"},
     {"usr/bin/scenik", "usr/share/applications/scenik.desktop",
      "usr/share/icons/hicolor/scalable/apps/scenik.svg", "usr/share/doc/scenik/copyright",
      "usr/share/doc/scenik/changelog.gz", "usr/share/man/man1/scenik.1.gz"}},
    {"libscenik-dev",
     "libdevel",
     {"qt6-base-dev", "libxkbcommon-dev", "libgl-dev", "libglu1-mesa-dev", "libx11-dev",
      "libxcb1-dev"},
     {"usr/include/scenik/Scenik.h",
      "usr/include/scenik/host/Classes.h",
      "usr/include/scenik/host/Dialogs.h",
      "usr/include/scenik/host/FormResource.h",
      "usr/include/scenik/host/Forms.h",
      "usr/include/scenik/host/Graphics.h",
      "usr/include/scenik/host/Namespace.h",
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

// The library folder of an unpacked libscenik-dev: usr/lib/<multiarch> or usr/lib.
fs::path LibDir(const fs::path& unpacked) {
    for (const auto& entry : fs::recursive_directory_iterator(unpacked / "usr/lib"))
        if (entry.path().filename() == "libscenik.a")
            return entry.path().parent_path();
    return unpacked / "usr/lib";
}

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

// The packaged program and archives are built with Debian's hardening flags: the program
// passes hardening-check, lintian (pedantic, with its informational tags) names no
// hardening tag, and each archive's code calls the stack protector's check.
TEST_F(Packages, AreBuiltWithDebiansHardeningFlags) {
    const fs::path program = Deb("scenik"), development = Deb("libscenik-dev");
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(development.empty());
    const fs::path unpacked = FWork / "unpacked";
    for (const fs::path& deb : {program, development}) {
        const Output extracted = shell::Run("dpkg-deb -x " + Quoted(deb) + " " + Quoted(unpacked));
        ASSERT_EQ(extracted.status, 0) << extracted.text;
    }
    // Control-flow protection needs every object the program links to carry it, and
    // Debian 12's C start files do not: no program on it passes that check.
    const Output checked =
        shell::Run("hardening-check --nocfprotection " + Quoted(unpacked / "usr/bin/scenik"));
    EXPECT_EQ(checked.status, 0) << checked.text;

    const Output lintian =
        shell::Run("lintian --pedantic -I " + Quoted(program) + " " + Quoted(development));
    EXPECT_EQ(lintian.text.find("hardening-"), std::string::npos) << lintian.text;

    const fs::path libdir = LibDir(unpacked);
    for (const char* archive : {"libscenik.a", "libscenik_host.a", "libscenik_main.a"}) {
        const Output undefined = shell::Run("nm -u " + Quoted(libdir / archive));
        EXPECT_EQ(undefined.status, 0) << undefined.text;
        EXPECT_NE(undefined.text.find("__stack_chk_fail"), std::string::npos)
            << archive << " is built without the stack protector";
    }
}

// Installed under /usr, scenik.pc names /usr itself, which pkg-config knows as the
// system's: a plain `--cflags --libs` prints the libraries alone, no -I or -L.
TEST_F(Packages, PkgConfigFileOfTheSystemNamesPlainPaths) {
    const fs::path development = Deb("libscenik-dev");
    ASSERT_FALSE(development.empty());
    const fs::path unpacked = FWork / "unpacked";
    const Output extracted =
        shell::Run("dpkg-deb -x " + Quoted(development) + " " + Quoted(unpacked));
    ASSERT_EQ(extracted.status, 0) << extracted.text;
    const std::string pkgConfig =
        "PKG_CONFIG_PATH=" + Quoted(LibDir(unpacked) / "pkgconfig") + " pkg-config ";
    const Output prefix = shell::Run(pkgConfig + "--variable=prefix scenik");
    EXPECT_EQ(prefix.text, "/usr\n");
    const Output flags = shell::Run(pkgConfig + "--cflags --libs scenik");
    EXPECT_EQ(flags.status, 0) << flags.text;
    EXPECT_EQ(flags.text.rfind("-lscenik_main -lscenik -lscenik_host ", 0), 0u) << flags.text;
    for (const char* unwanted : {"-I", "-L", ".."})
        EXPECT_EQ(flags.text.find(unwanted), std::string::npos)
            << unwanted << " in: " << flags.text;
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
