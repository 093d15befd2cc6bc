// The library's tests run in a host with its own Qt application, as the
// application does: the settings library then makes its dialogs on this
// thread instead of starting a UI thread of its own.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtHostEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "saneuser";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtHostEnvironment);

} // namespace
