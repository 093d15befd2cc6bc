/*
 * Turns the version service's known failure codes into translated reasons and appends one to a
 * caller's message.
 */
#include "version_messages.h"

QString VersionMessages::serviceProblem(NyResult result)
{
    switch (result) {
    case NYVERSION_ERR_NOT_CONFIGURED:
        return tr("Service unavailable: no version server is configured for this installation.");
    case NYVERSION_ERR_CONNECT:
        return tr("Service unavailable: the version server cannot be reached.");
    case NYBASE_ERR_TIMEOUT:
        return tr("Service unavailable: the version server did not answer in time.");
    case NYVERSION_ERR_CERTIFICATE:
        return tr("Service unavailable: the version server's certificate is not trusted.");
    case NYVERSION_ERR_REFUSED:
        return tr("Service unavailable: the version server refused the request.");
    case NYVERSION_ERR_NOT_HTTPS:
        return tr("Service unavailable: the version server's address is not a secure (https) "
                  "one.");
    case NYBASE_ERR_INVALIDDATA:
        return tr("Service unavailable: the version server's answer cannot be read.");
    // Success and every code not listed above give no reason.
    default:
        return QString();
    }
}

QString withServiceProblem(const QString& text, NyResult result)
{
    const QString problem = VersionMessages::serviceProblem(result);
    // Example: "submit failed." with a timeout becomes two lines, the second naming the server
    // that did not answer in time.
    return problem.isEmpty() ? text : text + QLatin1Char('\n') + problem;
}
