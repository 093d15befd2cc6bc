// Build tool: turns the help manual's HTML into the PDF that is shipped
// beside the program. Arguments: the HTML file and the PDF to write.
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help_manual <manual.html> <manual.pdf>\n");
        return 2;
    }
    QFile html(QString::fromLocal8Bit(argv[1]));
    if (!html.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_help_manual: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument manual;
    manual.setHtml(QString::fromUtf8(html.readAll()));

    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString part = target + QStringLiteral(".part");
    {
        // The writer finishes the file when it is destroyed.
        QPdfWriter pdf(part);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(QStringLiteral("PelmorScan Help Manual"));
        pdf.setResolution(300);
        manual.print(&pdf);
    }
    if (!QFile::remove(target) && QFile::exists(target)) {
        return 1;
    }
    return QFile::rename(part, target) ? 0 : 1;
}
