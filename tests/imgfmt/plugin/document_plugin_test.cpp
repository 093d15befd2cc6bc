// PDF and OFD come from a plugin that the shared library opens on the first
// document file: raster files never load the document libraries, documents
// read and write as before, and without the plugin documents are refused
// while raster files still work. PDF pages are drawn by the renderer beside
// the plugin, never in the program's own process.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

using namespace imgfmt_test;

extern char** environ;

namespace {

bool processHolds(const std::string& libraryName)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(libraryName) != std::string::npos) {
            return true;
        }
    }
    return false;
}

const char* const kDocumentLibraries[] = {"libTavImgFmtDocuments", "libqpdf", "libzip", "libxml2"};
const char kPluginFolder[] = "PelmorScan/plugins";

void expectDocumentLibraries(bool loaded, const char* when)
{
    for (const char* library : kDocumentLibraries) {
        EXPECT_EQ(processHolds(library), loaded) << library << " " << when;
    }
}

void writeDocument(const std::string& path, NyImage page)
{
    NyImgFmtWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageWriter(path.c_str(), 0, &writer), NYBASE_ERR_OK) << path;
    EXPECT_EQ(NyImgFmt_SaveImageToWriter(writer, page, nullptr), NYBASE_ERR_OK) << path;
    ASSERT_EQ(NyImgFmt_CloseImageWriter(writer), NYBASE_ERR_OK) << path;
}

struct ProbeRun
{
    int status = -1;
    std::string errors; // what it wrote to standard error
};

// One run of the probe with the given library folder first in the search
// path.
ProbeRun runProbe(const std::filesystem::path& libraryFolder, const std::string& file)
{
    const std::string probe =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "imgfmt_plugin_probe")
            .string();
    // In the test's own temporary folder: the library folder may be the build's.
    const std::string errorFile =
        (std::filesystem::temp_directory_path() / "probe-errors.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> environment = {"LD_LIBRARY_PATH=" + libraryFolder.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("LD_LIBRARY_PATH=", 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string fileArgument = file;
    std::string probeArgument = probe;
    char* argv[] = {probeArgument.data(), fileArgument.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProbeRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << probe;
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string sharedLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&NyImgFmt_LoadImage), &info) == 0) {
        return {};
    }
    return std::filesystem::canonical(info.dli_fname).string();
}

} // namespace

// One test, because the first document file of the process is what it checks.
TEST(DocumentPlugin, LoadsWithTheFirstDocumentAndReadsAndWritesIt)
{
    const nytest::TempFolder folder;
    const Image colour = makePicture(NYBASE_IMGTYPE_RGB, 64, 48);
    const Image bilevel = makePicture(NYBASE_IMGTYPE_BINARY, 67, 41);
    for (const char* name : {"page.jpg", "page.png", "page.tif", "page.bmp", "page.gif"}) {
        const std::string path = folder.file(name);
        ASSERT_EQ(NyImgFmt_SaveImage(colour.get(), 0, nullptr, path.c_str()), NYBASE_ERR_OK)
            << name;
        NyUInt type = 0;
        EXPECT_EQ(NyImgFmt_GetImgFmtType(path.c_str(), &type), NYBASE_ERR_OK) << name;
        EXPECT_TRUE(loadFirstPage(path)) << name;
    }
    NyUInt type = 0;
    EXPECT_EQ(NyImgFmt_GetImgFmtTypeFromFileName("scan.pdf", &type), NYBASE_ERR_OK);
    EXPECT_EQ(type, NYIMGFMT_TYPE_PDF);
    expectDocumentLibraries(false, "after raster files");

    const std::string pdf = folder.file("page.pdf");
    writeDocument(pdf, bilevel.get());
    expectDocumentLibraries(true, "after writing a PDF");
    const Image fromPdf = loadFirstPage(pdf);
    ASSERT_TRUE(fromPdf);
    EXPECT_EQ(maxPixelDifference(fromPdf.get(), bilevel.get()), 0);
    EXPECT_FALSE(processHolds("libpoppler")) << "drawing a PDF page";

    const std::string ofd = folder.file("page.ofd");
    writeDocument(ofd, bilevel.get());
    ASSERT_EQ(NyImgFmt_GetImgFmtType(ofd.c_str(), &type), NYBASE_ERR_OK);
    EXPECT_EQ(type, NYIMGFMT_TYPE_OFD);
    const Image fromOfd = loadFirstPage(ofd);
    ASSERT_TRUE(fromOfd);
    EXPECT_EQ(maxPixelDifference(fromOfd.get(), bilevel.get()), 0);
}

TEST(DocumentPlugin, WithoutThePluginDocumentsAreUnsupportedAndRasterFilesStillLoad)
{
    const nytest::TempFolder folder;
    const std::string library = sharedLibraryPath();
    ASSERT_FALSE(library.empty());
    // The library alone in a folder of its own: its plugin is looked for
    // beside it, not on any search path.
    std::filesystem::copy_file(library, folder.file("libTavImgFmt.so.1"));

    const Image page = makePicture(NYBASE_IMGTYPE_RGB, 32, 24);
    const std::string jpeg = folder.file("page.jpg");
    ASSERT_EQ(NyImgFmt_SaveImage(page.get(), 0, nullptr, jpeg.c_str()), NYBASE_ERR_OK);
    const std::string pdf = folder.file("page.pdf");
    writeDocument(pdf, page.get());

    const ProbeRun raster = runProbe(folder.path(), jpeg);
    EXPECT_EQ(raster.status, 0) << raster.errors;
    const ProbeRun document = runProbe(folder.path(), pdf);
    EXPECT_EQ(document.status, 1) << document.errors;
    EXPECT_NE(document.errors.find("PDF and OFD are not available"), std::string::npos)
        << document.errors;
    // The library the test runs on finds its plugin.
    const ProbeRun beside = runProbe(std::filesystem::path(library).parent_path(), pdf);
    EXPECT_EQ(beside.status, 0) << beside.errors;
}

TEST(DocumentPlugin, PdfPagesNeedTheRendererBesideThePlugin)
{
    const nytest::TempFolder folder;
    const std::filesystem::path library = sharedLibraryPath();
    ASSERT_FALSE(library.empty());
    const std::filesystem::path builtPlugins = library.parent_path() / kPluginFolder;
    const std::filesystem::path plugins = std::filesystem::path(folder.path()) / kPluginFolder;
    std::filesystem::create_directories(plugins);
    std::filesystem::copy_file(library, folder.file("libTavImgFmt.so.1"));
    std::filesystem::copy_file(builtPlugins / "libTavImgFmtDocuments.so",
                               plugins / "libTavImgFmtDocuments.so");

    const Image page = makePicture(NYBASE_IMGTYPE_RGB, 32, 24);
    const std::string pdf = folder.file("page.pdf");
    writeDocument(pdf, page.get());
    const ProbeRun alone = runProbe(folder.path(), pdf);
    EXPECT_EQ(alone.status, 1) << alone.errors;
    EXPECT_NE(alone.errors.find("PDF pages cannot be drawn"), std::string::npos) << alone.errors;

    // One that ends before it starts (a library of its own missing, say)
    // costs no deadline and leaves no child to reap.
    const std::filesystem::path renderer = plugins / "tavimgfmt-pdf-renderer";
    std::ofstream(renderer) << "#!/bin/sh\nexit 1\n";
    std::filesystem::permissions(renderer, std::filesystem::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    const ProbeRun broken = runProbe(folder.path(), pdf);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(broken.status, 2) << broken.errors;
    EXPECT_NE(broken.errors.find("it did not start"), std::string::npos) << broken.errors;
    EXPECT_EQ(broken.errors.find("unreaped"), std::string::npos) << broken.errors;

    std::filesystem::remove(renderer);
    std::filesystem::copy_file(builtPlugins / "tavimgfmt-pdf-renderer", renderer);
    const ProbeRun beside = runProbe(folder.path(), pdf);
    EXPECT_EQ(beside.status, 0) << beside.errors;
}
