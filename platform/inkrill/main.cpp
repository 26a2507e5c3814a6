// Inkrill.exe: the page rasterizer that the suite's driver starts.
//
//   Inkrill.exe -n FILE              prints the page count as decimal text
//   Inkrill.exe "-r RES " FILE PAGE  writes page PAGE (1-based) at RES dots per inch
//                                    as one binary PPM (P6) on standard output
//
// Exit code 0 on success; any failure exits non-zero with one line on standard error
// and nothing on standard output, so the driver never mistakes half an answer for one.
// Pages are rendered by poppler's own C++ interface straight into 24-bit RGB: no Qt,
// and no conversion of the pixels on their way out.

#include "largeblocks.h"
#include "pagesize.h"
#include "pathkind.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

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

void silencePoppler()
{
    poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0)
        errorOutput = saved;
    if (null >= 0)
        ::close(null);
    struct sigaction action { };
    action.sa_handler = abortHandler;
    ::sigaction(SIGABRT, &action, nullptr);
}

int usage()
{
    return fail(Usage, "usage: Inkrill.exe -n FILE | Inkrill.exe \"-r RES \" FILE PAGE");
}

// The file mapped into memory, for the life of the process: the parser then reads it
// without a system call per block, and every page of it is read at most once.
poppler::document *load(const std::string &path, const struct stat &info)
{
    if (info.st_size > 0 && info.st_size <= INT_MAX) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            void *data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            ::close(fd);
            if (data != MAP_FAILED)
                return poppler::document::load_from_raw_data(static_cast<const char *>(data),
                                                             int(info.st_size));
        }
    }
    return poppler::document::load_from_file(path);
}

// Opens the document or says why it cannot be used; `code` is left at Success on success.
std::unique_ptr<poppler::document> open(const std::string &path, int &code)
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
    std::unique_ptr<poppler::document> document(load(path, info));
    if (!document) {
        code = fail(Damaged, "not a readable PDF", path);
        return nullptr;
    }
    if (document->is_locked()) {
        code = fail(Encrypted, "encrypted PDF, a password is needed", path);
        return nullptr;
    }
    if (document->pages() < 1) {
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
    const std::unique_ptr<poppler::document> document = open(path, code);
    if (!document)
        return code;
    std::printf("%d\n", document->pages());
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

// The rows go out straight from the rendered image, without their padding.
bool writePpm(const poppler::image &image)
{
    const std::string header =
        "P6\n" + std::to_string(image.width()) + ' ' + std::to_string(image.height()) + "\n255\n";
    const size_t row = size_t(image.width()) * 3;
    const size_t stride = size_t(image.bytes_per_row());
    const char *pixels = image.const_data();
    std::vector<struct iovec> parts;
    parts.push_back({const_cast<char *>(header.data()), header.size()});
    if (stride == row) {
        parts.push_back({const_cast<char *>(pixels), row * size_t(image.height())});
    } else {
        parts.reserve(size_t(image.height()) + 1);
        for (int y = 0; y < image.height(); ++y)
            parts.push_back({const_cast<char *>(pixels + stride * size_t(y)), row});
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
    const std::unique_ptr<poppler::document> document = open(path, code);
    if (!document)
        return code;
    int page = 0;
    if (!parsePage(pageArgument, page) || page > document->pages())
        return fail(PageOutOfRange, "page out of range", pageArgument);
    const std::unique_ptr<poppler::page> pdfPage(document->create_page(page - 1));
    if (!pdfPage)
        return fail(RenderFailed, "cannot render the page", pageArgument);

    const poppler::rectf box = pdfPage->page_rect(poppler::crop_box);
    const bool turned = pdfPage->orientation() == poppler::page::landscape
                        || pdfPage->orientation() == poppler::page::seascape;
    const PageSize size = pageSizeInPixels(turned ? box.height() : box.width(),
                                           turned ? box.width() : box.height(), resolution);
    if (!size.fits)
        return fail(TooLarge, "the page does not fit in one image at this resolution",
                    resolutionArgument);

    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_rgb24);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image image =
        renderer.render_page(pdfPage.get(), resolution, resolution, 0, 0, size.width, size.height);
    if (largeBlockRefused())
        return fail(TooLarge, "not enough memory for the page image");
    if (!image.is_valid() || image.width() != size.width || image.height() != size.height
        || !image.const_data())
        return fail(RenderFailed, "cannot render the page", pageArgument);
    return writePpm(image) ? Success : fail(WriteFailed, "cannot write the image");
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
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        return fail(TooLarge, "not enough memory for the page image");
    } catch (const std::exception &error) {
        return fail(RenderFailed, "cannot render the page", error.what());
    }
}
