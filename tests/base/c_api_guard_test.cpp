// The guard that every exported function runs its body through: results pass
// unchanged, and no exception leaves it.
#include "c_api_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The fallback the guard returns for anything thrown other than a lack of memory; a distinct value
// shows when the fallback was used.
constexpr NyResult kFailure = 77;

struct GuardCase
{
    std::string name;
    std::function<NyResult()> body;
    NyResult expected;
};

TEST(CApiGuard, AnswersTheBodysResultOrATranslatedError)
{
    // std::bad_array_new_length derives from std::bad_alloc, which is why it maps to lack of
    // memory too. A standard exception and a thrown int both give the fallback.
    const std::vector<GuardCase> cases = {
        {"success passes", [] { return NyResult(NYBASE_ERR_OK); }, NYBASE_ERR_OK},
        {"error passes", [] { return NyResult(NYBASE_ERR_INVALIDARG); }, NYBASE_ERR_INVALIDARG},
        {"out of memory", []() -> NyResult { throw std::bad_alloc(); }, NYBASE_ERR_OUTOFMEMORY},
        {"array too long", []() -> NyResult { throw std::bad_array_new_length(); },
         NYBASE_ERR_OUTOFMEMORY},
        {"standard exception", []() -> NyResult { throw std::out_of_range("index"); }, kFailure},
        {"anything thrown", []() -> NyResult { throw 42; }, kFailure},
    };
    for (const GuardCase& row : cases) {
        // The row name is printed on failure, so a mismatch names its case.
        EXPECT_EQ(nybase::guarded(kFailure, row.body), row.expected) << row.name;
    }
}

} // namespace
