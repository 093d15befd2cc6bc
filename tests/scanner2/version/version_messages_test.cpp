/*
 * Checks the texts that explain a version service failure: each failure result gets its own text
 * under one common prefix, while success, a missing library and an operator's stop get none.
 * withServiceProblem joins such a text to a base message on a new line, and leaves the base
 * message unchanged when there is nothing to add.
 */
#include "version_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionMessages, EveryServiceFailureNamesItsReason)
{
    const NyResult failures[] = {NYVERSION_ERR_NOT_CONFIGURED, NYVERSION_ERR_CONNECT,
                                 NYBASE_ERR_TIMEOUT,           NYVERSION_ERR_CERTIFICATE,
                                 NYVERSION_ERR_REFUSED,        NYVERSION_ERR_NOT_HTTPS,
                                 NYBASE_ERR_INVALIDDATA};
    QStringList texts;
    for (const NyResult failure : failures) {
        const QString text = VersionMessages::serviceProblem(failure);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Service unavailable: "))) << failure;
        // Each text must differ from all earlier ones, so no two failures read alike.
        EXPECT_FALSE(texts.contains(text)) << failure;
        texts.append(text);
    }
}

// Success has nothing to tell, and a service that is not installed (1) or
// was stopped by the operator gives no reason of the server's.
TEST(VersionMessages, OtherResultsAddNothing)
{
    for (const NyResult result :
         {NyResult(NYBASE_ERR_OK), NyResult(NYBASE_ERR_FAIL), NyResult(NYVERSION_ERR_ABORTED)}) {
        EXPECT_TRUE(VersionMessages::serviceProblem(result).isEmpty()) << result;
        EXPECT_EQ(withServiceProblem(QStringLiteral("submit failed."), result),
                  QStringLiteral("submit failed."));
    }
    // With a reason, the service's text follows the base message after a newline.
    EXPECT_EQ(withServiceProblem(QStringLiteral("submit failed."), NYVERSION_ERR_REFUSED),
              QStringLiteral("submit failed.\nService unavailable: the version server refused "
                             "the request."));
}

} // namespace
