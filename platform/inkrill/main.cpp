// Inkrill.exe: the page rasterizer that the suite's driver starts.
//
//   Inkrill.exe -n FILE              prints the page count as decimal text
//   Inkrill.exe "-r RES " FILE PAGE  writes page PAGE (1-based) at RES dots per inch
//                                    as one binary PPM (P6) on standard output
//
// Exit code 0 on success; any failure exits non-zero with one line on standard error
// and nothing on standard output, so the driver never mistakes half an answer for one.

#include <poppler-qt6.h>

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

enum ExitCode {
    Success = 0,
    Usage = 2,
    Missing = 3,
    Damaged = 4,
    Encrypted = 5,
    PageOutOfRange = 6,
    RenderFailed = 7,
    WriteFailed = 8,
};

int fail(ExitCode code, const char *message, const QString &detail = QString())
{
    if (detail.isEmpty())
        std::fprintf(stderr, "Inkrill: %s\n", message);
    else
        std::fprintf(stderr, "Inkrill: %s: %s\n", message, qPrintable(detail));
    return code;
}

int usage()
{
    return fail(Usage, "usage: Inkrill.exe -n FILE | Inkrill.exe \"-r RES \" FILE PAGE");
}

// Opens the document or says why it cannot be used; `code` is left at Success on success.
std::unique_ptr<Poppler::Document> open(const QString &path, int &code)
{
    code = Success;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        code = fail(Missing, "file not found", path);
        return nullptr;
    }
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document) {
        code = fail(Damaged, "not a readable PDF", path);
        return nullptr;
    }
    if (document->isLocked()) {
        code = fail(Encrypted, "encrypted PDF, a password is needed", path);
        return nullptr;
    }
    if (document->numPages() < 1) {
        code = fail(Damaged, "not a readable PDF", path);
        return nullptr;
    }
    return document;
}

int pageCount(const QString &path)
{
    int code;
    const std::unique_ptr<Poppler::Document> document = open(path, code);
    if (!document)
        return code;
    std::printf("%d\n", document->numPages());
    return std::fflush(stdout) == 0 ? Success : fail(WriteFailed, "cannot write the answer");
}

// "-r RES " with its blanks; a resolution must be a finite positive number.
bool parseResolution(const QString &argument, double &resolution)
{
    if (!argument.startsWith(QLatin1String("-r")))
        return false;
    bool ok = false;
    resolution = argument.mid(2).trimmed().toDouble(&ok);
    return ok && std::isfinite(resolution) && resolution > 0;
}

// Rows are converted one at a time from the rendered image: no second full-page copy.
bool writePpm(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<unsigned char> row(size_t(width) * 3);
    if (std::fprintf(stdout, "P6\n%d %d\n255\n", width, height) < 0)
        return false;
    for (int y = 0; y < height; ++y) {
        const QRgb *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        unsigned char *out = row.data();
        for (int x = 0; x < width; ++x) {
            *out++ = qRed(pixels[x]);
            *out++ = qGreen(pixels[x]);
            *out++ = qBlue(pixels[x]);
        }
        if (std::fwrite(row.data(), 1, row.size(), stdout) != row.size())
            return false;
    }
    return std::fflush(stdout) == 0;
}

int renderPage(const QString &resolutionArgument, const QString &path, const QString &pageArgument)
{
    double resolution = 0;
    if (!parseResolution(resolutionArgument, resolution))
        return fail(Usage, "the resolution is not a positive number", resolutionArgument);
    bool ok = false;
    const int page = pageArgument.toInt(&ok);
    int code;
    const std::unique_ptr<Poppler::Document> document = open(path, code);
    if (!document)
        return code;
    if (!ok || page < 1 || page > document->numPages())
        return fail(PageOutOfRange, "page out of range", pageArgument);

    document->setRenderBackend(Poppler::Document::SplashBackend);
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    const std::unique_ptr<Poppler::Page> pdfPage = document->page(page - 1);
    if (!pdfPage)
        return fail(RenderFailed, "cannot render the page", pageArgument);
    // Rounded up, as pdftoppm does, so that a partial last row or column of the page is kept.
    const QSizeF points = pdfPage->pageSizeF();
    const int width = int(std::ceil(points.width() * (resolution / 72.0)));
    const int height = int(std::ceil(points.height() * (resolution / 72.0)));
    QImage image = pdfPage->renderToImage(resolution, resolution, 0, 0, width, height);
    if (image.isNull())
        return fail(RenderFailed, "cannot render the page", pageArgument);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return writePpm(image) ? Success : fail(WriteFailed, "cannot write the image");
}

} // namespace

int main(int argc, char *argv[])
{
    // Poppler's own diagnostics would bury the one line the caller needs.
    Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
    // A whole page leaves in a few large writes.
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("-n"))
        return pageCount(arguments.at(1));
    if (arguments.size() == 3 && arguments.at(0).startsWith(QLatin1String("-r")))
        return renderPage(arguments.at(0), arguments.at(1), arguments.at(2));
    return usage();
}
