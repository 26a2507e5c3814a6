// Folioscope's and Listkeeper's first painted windows against a bare Qt window with a
// label, through the start-up probe. Prints the medians and their ratio to the bare
// window (target: within 1.5x), and Folioscope's first page of a 1-, 300- and 1000-page
// document against the bare window plus pdftoppm rendering that page at the same
// resolution (target: within 1.5x).

#include "firstpaint.h"
#include "testpdf.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 9;

// The result carries two figures: median() for the first window and markMedian() for `mark`, which
// stays empty when only the window counts.
Startup startup(const QString &program, const QStringList &arguments, const QString &home,
                const QString &mark = QString())
{
    return measureStartup(program, arguments,
                          isolatedEnvironment(home, QStringLiteral(SUITE_COMMONS "/engine")), Runs,
                          30000, mark);
}

double firstPaint(const QString &program, const QStringList &arguments, const QString &home)
{
    return startup(program, arguments, home).median();
}

// The whole pdftoppm run, process start included, as the viewer's figure includes its own.
double pdftoppmFirstPage(const QString &document, const QString &folder)
{
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        QProcess process;
        const long long start = monotonicNs();
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), document,
                       folder + QStringLiteral("/page")});
        // One failed or overlong run discards the whole measurement: -1 cannot be mistaken for a
        // duration, and main() stops on it.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return -1;
        ms.push_back((monotonicNs() - start) / 1e6);
    }
    return Startup::medianOf(ms);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Serves as the home of the programs started through startup() and receives the generated
    // documents and pdftoppm's pages; it is deleted when main() returns.
    QTemporaryDir work;
    const QDir bin(QStringLiteral(SUITE_BIN));
    const QString viewerProgram = bin.absoluteFilePath(QStringLiteral("Folioscope.exe"));
    const double bare = firstPaint(QStringLiteral(BARE_WINDOW), {}, work.path());
    // Kept whole, not reduced to a median: the same runs give the window figure here and the
    // first-page figure of the one-page document below.
    const Startup folioscope = startup(viewerProgram, {QStringLiteral(SAMPLE_DOCUMENT)},
                                       work.path(), QStringLiteral("first-page"));
    const double viewer = folioscope.median();
    const double keeper = firstPaint(bin.absoluteFilePath(QStringLiteral("Listkeeper.exe")),
                                     {QStringLiteral("--nosilent")}, work.path());
    std::printf("bare label window      %6.1f ms\n", bare);
    // Without a positive bare median there is nothing to divide by, so the ratio prints as 0.00x.
    std::printf("Folioscope             %6.1f ms  (%.2fx)\n", viewer, bare > 0 ? viewer / bare : 0);
    std::printf("Listkeeper             %6.1f ms  (%.2fx)\n", keeper, bare > 0 ? keeper / bare : 0);

    std::printf("Folioscope's first page against the bare window + pdftoppm -r 72 -f 1 -l 1 "
                "(target <= 1.50x):\n");
    struct Document {
        QString path;
        int pages;
    };
    // The page count 1 marks this entry as already measured: the loop below takes its figure from
    // folioscope instead of starting the viewer again.
    QList<Document> documents{{QStringLiteral(SAMPLE_DOCUMENT), 1}};
    for (int pages : {300, 1000}) {
        const QString path = work.filePath(QStringLiteral("pages-%1.pdf").arg(pages));
        if (!TestPdf::writeA4(path, pages)) {
            std::printf("could not write the %d-page document\n", pages);
            return 1;
        }
        documents.append({path, pages});
    }
    for (const Document &document : documents) {
        const double page =
            (document.pages == 1 ? folioscope
                                 : startup(viewerProgram, {document.path}, work.path(),
                                           QStringLiteral("first-page")))
                .markMedian();
        const double pdftoppm = pdftoppmFirstPage(document.path, work.path());
        // pdftoppmFirstPage() reports failure as -1; either figure at or below zero ends the
        // benchmark with exit code 1 before a ratio is formed.
        if (page <= 0 || pdftoppm <= 0) {
            std::printf("%d pages: no first page measured\n", document.pages);
            return 1;
        }
        // The viewer both opens a window and renders a page, so its time is set against the sum:
        // 180 ms against 80 ms bare plus 40 ms of pdftoppm gives 180 / 120 = 1.50x, just on
        // target.
        std::printf("  %4d pages: Folioscope %6.1f ms, pdftoppm %6.1f ms: %.2fx\n", document.pages,
                    page, pdftoppm, page / (bare + pdftoppm));
    }
    return finishBenchmark();
}
