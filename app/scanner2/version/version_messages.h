// The version service's failures as the operator reads them.
#ifndef NY_VERSION_MESSAGES_H
#define NY_VERSION_MESSAGES_H

#include "NyVersion.h"

#include <QCoreApplication>
#include <QString>

class VersionMessages
{
    Q_DECLARE_TR_FUNCTIONS(VersionMessages)

public:
    // "Service unavailable: <reason>" for a failure of the service or its
    // server; empty for success and for failures without a reason, such as
    // the 1 of a service that is not installed.
    static QString serviceProblem(NyResult result);
};

// text, followed on its own line by the service problem when there is one.
QString withServiceProblem(const QString& text, NyResult result);

#endif
