// Turning a finished scan-into file into a searchable document under its own
// name, as the OCR thread of a scan-into run does for every file.
#ifndef NY_OCR_DOCUMENT_H
#define NY_OCR_DOCUMENT_H

#include "NyBase.h"

#include <QString>

// Recognises every page of `fileName` that loads and writes the document
// (format by the name's suffix) in its place, with its permissions; the
// file is replaced only once the document is complete and flushed to disk.
// A file with no page that loads, or a document that cannot be written,
// leaves the file as it was. The result is the failure's code, or
// NYBASE_ERR_OK.
NyResult recogniseIntoDocument(const QString& fileName);

#endif
