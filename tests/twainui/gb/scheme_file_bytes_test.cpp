// The scheme files as the settings library writes them, byte for byte
// against files written by earlier versions: the Base64 text and the way it
// reaches the disk may change inside, the files may not.
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include "gb_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using gb::sane_config_schm;
using gb::scanner_cfg;
using gb_test::counted;
using gb_test::read_file;
using gb_test::word;
using nytest::TempFolder;

namespace {

// What a new file gets: 0666 less the umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string fixture(const std::string& name)
{
    return read_file(std::string(SCHEME_FIXTURE_DIR "/") + name);
}

struct StoreCase
{
    const char* fixture;
    const char* json;
};

// Three lengths of text, so that the Base64 ends on each of its tails.
const StoreCase kStores[] = {
    {"store_empty.cfg",
     "{\"global\":{\"ver\":\"4.52\",\"cur\":-1},\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}"},
    {"store_one.cfg",
     "{\"global\":{\"ver\":\"4.52\",\"cur\":0},\"41\":{\"resolution\":\"2C010000\","
     "\"paper\":\"413400\"},\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}"},
    {"store_two.cfg",
     "{\"global\":{\"ver\":\"4.52\",\"cur\":1},\"41\":{\"resolution\":\"2C010000\"},"
     "\"E689ABE68F8F\":{\"mode\":\"E5BDA9E889B2\",\"duplex\":\"01000000\",\"xyz\":\"00\"},"
     "\"E9BB98E8AEA4E8AEBEE7BDAE\":{}}"},
};

} // namespace

TEST(SchemeFileBytes, StoreFilesAreUnchanged)
{
    TempFolder folder;
    for (const StoreCase& row : kStores) {
        SCOPED_TRACE(row.fixture);
        counted<scanner_cfg> store(new scanner_cfg());
        ASSERT_EQ(store->load_mem(row.json, false), 0);
        const std::string path = folder.path() + "/" + row.fixture;
        ASSERT_EQ(store->save(path.c_str()), 0);
        EXPECT_EQ(read_file(path), fixture(row.fixture));
        struct stat info = {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, newFileMode());

        counted<scanner_cfg> reread(new scanner_cfg());
        ASSERT_EQ(reread->load_file(path.c_str()), 0);
        EXPECT_EQ(reread->to_text(false), store->to_text(false));
    }
}

TEST(SchemeFileBytes, SchemeFileIsUnchanged)
{
    TempFolder folder;
    counted<sane_config_schm> scheme(new sane_config_schm());
    scheme->set_scheme_name("scan");
    const std::string resolution = word(300);
    scheme->set_value("resolution", resolution.data(), resolution.size(), false);
    scheme->set_value("mode", "Color", 5, false);
    const std::string path = folder.path() + "/scheme.cfg";
    ASSERT_TRUE(scheme->save_to(path.c_str()));
    EXPECT_EQ(read_file(path), fixture("scheme.cfg"));
}
