// Inkrill.exe: the page rasterizer that the suite's driver starts.
//
//   Inkrill.exe -n FILE              prints the page count as decimal text
//   Inkrill.exe "-r RES " FILE PAGE  writes page PAGE (1-based) at RES dots per inch
//                                    as one binary PPM (P6) on standard output
//
// Exit code 0 on success; any failure exits non-zero with one line on standard error
// and nothing on standard output, so the driver never mistakes half an answer for one.
// A page past the memory or the processor time the caller's limits allow exits 9 or 10.
// Pages are rendered by poppler's Splash renderer with pdftoppm's settings, straight
// into 24-bit RGB: no Qt, no copy of the page image and no conversion of its pixels on
// their way out.

#include "largeblocks.h"
#include "pagesize.h"
#include "pathkind.h"

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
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
    TooLarge = 9,
    TooSlow = 10,
};

// Our own standard error; poppler's goes nowhere, since its diagnostics (an "Out of
// memory" among them) would bury the one line the caller needs.
int errorOutput = STDERR_FILENO;

int fail(ExitCode code, const char *message, const std::string &detail = std::string())
{
    if (detail.empty())
        ::dprintf(errorOutput, "Inkrill: %s\n", message);
    else
        ::dprintf(errorOutput, "Inkrill: %s: %s\n", message, detail.c_str());
    return code;
}

// Poppler aborts when a block it cannot do without is refused.
void abortHandler(int)
{
    static const char line[] = "Inkrill: not enough memory for the page image\n";
    if (::write(errorOutput, line, sizeof line - 1) < 0) { }
    ::_exit(TooLarge);
}

// The processor time its caller allows (RLIMIT_CPU) is spent: the page is given up.
void timeHandler(int)
{
    static const char line[] = "Inkrill: the page takes too long to render\n";
    if (::write(errorOutput, line, sizeof line - 1) < 0) { }
    ::_exit(TooSlow);
}

void silencePoppler()
{
    setErrorCallback([](ErrorCategory, Goffset, const char *) {});
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0)
        errorOutput = saved;
    if (null >= 0)
        ::close(null);
    struct sigaction action { };
    action.sa_handler = abortHandler;
    ::sigaction(SIGABRT, &action, nullptr);
    action.sa_handler = timeHandler;
    ::sigaction(SIGXCPU, &action, nullptr);
}

int usage()
{
    return fail(Usage, "usage: Inkrill.exe -n FILE | Inkrill.exe \"-r RES \" FILE PAGE");
}

// The file mapped into memory, for the life of the process: the parser then reads it
// without a system call per block, and every page of it is read at most once.
std::unique_ptr<PDFDoc> load(const std::string &path, const struct stat &info)
{
    if (info.st_size > 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            void *data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            ::close(fd);
            if (data != MAP_FAILED)
                return std::make_unique<PDFDoc>(new MemStream(
                    static_cast<const char *>(data), 0, Goffset(info.st_size), Object(objNull)));
        }
    }
    return std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
}

// Opens the document or says why it cannot be used; `code` is left at Success on success.
std::unique_ptr<PDFDoc> open(const std::string &path, int &code)
{
    code = Success;
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        code = fail(Missing, "file not found", path);
        return nullptr;
    }
    // A folder, a device or a pipe would be read as a PDF or block the reader: the
    // programs' own rule (commons/core/pathkind).
    if (pathKindOfMode(info.st_mode) != PathKind::Regular) {
        code = fail(Missing, "not a regular file", path);
        return nullptr;
    }
    std::unique_ptr<PDFDoc> document = load(path, info);
    if (!document->isOk() && document->getErrorCode() == errEncrypted) {
        code = fail(Encrypted, "encrypted PDF, a password is needed", path);
        return nullptr;
    }
    if (!document->isOk() || document->getNumPages() < 1) {
        code = fail(Damaged, "not a readable PDF", path);
        return nullptr;
    }
    return document;
}

bool flushed()
{
    return std::fflush(stdout) == 0;
}

int pageCount(const std::string &path)
{
    int code;
    const std::unique_ptr<PDFDoc> document = open(path, code);
    if (!document)
        return code;
    std::printf("%d\n", document->getNumPages());
    return flushed() ? Success : fail(WriteFailed, "cannot write the answer");
}

// "-r RES " with its blanks; a resolution must be a finite positive number.
bool parseResolution(const std::string &argument, double &resolution)
{
    if (argument.compare(0, 2, "-r") != 0)
        return false;
    const char *text = argument.c_str() + 2;
    char *end = nullptr;
    errno = 0;
    resolution = std::strtod(text, &end);
    if (end == text || errno != 0)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0' && std::isfinite(resolution) && resolution > 0;
}

bool parsePage(const std::string &argument, int &page)
{
    const char *text = argument.c_str();
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 1 || value > INT_MAX)
        return false;
    page = int(value);
    return true;
}

bool writeAll(const struct iovec *parts, int count)
{
    std::vector<struct iovec> pending(parts, parts + count);
    size_t first = 0;
    while (first < pending.size()) {
        const int batch = int(std::min<size_t>(pending.size() - first, IOV_MAX));
        const ssize_t written = ::writev(STDOUT_FILENO, pending.data() + first, batch);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        size_t left = size_t(written);
        while (first < pending.size() && left >= pending[first].iov_len)
            left -= pending[first++].iov_len;
        if (left > 0) {
            pending[first].iov_base = static_cast<char *>(pending[first].iov_base) + left;
            pending[first].iov_len -= left;
        }
    }
    return true;
}

// The rows go out straight from the rendered bitmap, without their padding.
bool writePpm(const SplashBitmap &bitmap)
{
    const int width = bitmap.getWidth();
    const int height = bitmap.getHeight();
    const std::string header =
        "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
    const size_t row = size_t(width) * 3;
    const size_t stride = size_t(bitmap.getRowSize());
    char *pixels = reinterpret_cast<char *>(const_cast<SplashBitmap &>(bitmap).getDataPtr());
    std::vector<struct iovec> parts;
    parts.push_back({const_cast<char *>(header.data()), header.size()});
    if (stride == row) {
        parts.push_back({pixels, row * size_t(height)});
    } else {
        parts.reserve(size_t(height) + 1);
        for (int y = 0; y < height; ++y)
            parts.push_back({pixels + stride * size_t(y), row});
    }
    return writeAll(parts.data(), int(parts.size()));
}

int renderPage(const std::string &resolutionArgument, const std::string &path,
               const std::string &pageArgument)
{
    double resolution = 0;
    if (!parseResolution(resolutionArgument, resolution))
        return fail(Usage, "the resolution is not a positive number", resolutionArgument);
    int code;
    const std::unique_ptr<PDFDoc> document = open(path, code);
    if (!document)
        return code;
    int page = 0;
    if (!parsePage(pageArgument, page) || page > document->getNumPages())
        return fail(PageOutOfRange, "page out of range", pageArgument);

    // The crop box, the page a viewer shows, turned as the page is shown.
    const int rotation = document->getPageRotate(page);
    const bool turned = rotation == 90 || rotation == 270;
    const double width = document->getPageCropWidth(page);
    const double height = document->getPageCropHeight(page);
    const PageSize size =
        pageSizeInPixels(turned ? height : width, turned ? width : height, resolution);
    if (!size.fits)
        return fail(TooLarge, "the page does not fit in one image at this resolution",
                    resolutionArgument);

    // pdftoppm's renderer: white paper, smoothed text and vector edges, no hinting, and a
    // slice that is not clipped at the page's edge, so a last partly covered row or
    // column has the same pixels as pdftoppm's.
    SplashColor paper = {255, 255, 255};
    SplashOutputDev renderer(splashModeRGB8, 4, false, paper, true, splashThinLineDefault);
    renderer.setFontAntialias(true);
    renderer.setVectorAntialias(true);
    renderer.setFreeTypeHinting(false, false);
    renderer.startDoc(document.get());
    document->displayPageSlice(&renderer, page, resolution, resolution, 0, false, false, false, 0,
                               0, size.width, size.height);
    if (largeBlockRefused())
        return fail(TooLarge, "not enough memory for the page image");
    const SplashBitmap *bitmap = renderer.getBitmap();
    if (!bitmap || bitmap->getWidth() != size.width || bitmap->getHeight() != size.height
        || !bitmap->getDataPtr())
        return fail(RenderFailed, "cannot render the page", pageArgument);
    return writePpm(*bitmap) ? Success : fail(WriteFailed, "cannot write the image");
}

int run(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "-n") == 0)
        return pageCount(argv[2]);
    if (argc == 4 && std::strncmp(argv[1], "-r", 2) == 0)
        return renderPage(argv[1], argv[2], argv[3]);
    return usage();
}

} // namespace

int main(int argc, char *argv[])
{
    silencePoppler();
    globalParams = std::make_unique<GlobalParams>();
    globalParams->setErrQuiet(true);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        return fail(TooLarge, "not enough memory for the page image");
    } catch (const std::exception &error) {
        return fail(RenderFailed, "cannot render the page", error.what());
    }
}
