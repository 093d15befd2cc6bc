#include "image_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace imgfmt_test {
namespace {

uint8_t channel(NyUInt x, NyUInt y, int which)
{
    switch (which) {
    case 0:
        return static_cast<uint8_t>((x * 255) / 97 % 256);
    case 1:
        return static_cast<uint8_t>((y * 255) / 61 % 256);
    default:
        return static_cast<uint8_t>(((x + y) % 23 < 3) ? 255 : (x * 7 + y * 3) % 200);
    }
}

} // namespace

Image makePicture(NyUInt type, NyUInt width, NyUInt height, NyUInt origin, NyUInt dpi)
{
    NyImage made = nullptr;
    if (NyBase_CreateImage(width, height, type, origin, &made) != NYBASE_ERR_OK)
        throw std::runtime_error("image not created");
    Image image(made);
    NyBase_SetImageDpi(made, dpi, dpi);
    NyImageInfo info = infoOf(made);
    NyByte* data = nullptr;
    NyBase_GetImageData(made, &data);
    for (NyUInt y = 0; y < height; ++y) {
        NyByte* row =
            data + static_cast<size_t>(origin == NYBASE_IMGORIGIN_TOP ? y : height - 1 - y) *
                       info.widthStep;
        for (NyUInt x = 0; x < width; ++x) {
            const uint8_t r = channel(x, y, 0);
            const uint8_t g = channel(x, y, 1);
            const uint8_t b = channel(x, y, 2);
            const size_t i = x;
            switch (type) {
            case NYBASE_IMGTYPE_BINARY: {
                const bool white = ((x / 3 + y / 3) % 2 == 0) != (x == y);
                const auto mask = static_cast<NyByte>(0x80u >> (x % 8));
                row[x / 8] = static_cast<NyByte>(white ? row[x / 8] | mask : row[x / 8] & ~mask);
                break;
            }
            case NYBASE_IMGTYPE_GRAY:
                row[x] = static_cast<NyByte>((r + g + b) / 3);
                break;
            case NYBASE_IMGTYPE_RGB:
                row[3 * i] = r, row[3 * i + 1] = g, row[3 * i + 2] = b;
                break;
            case NYBASE_IMGTYPE_BGR:
                row[3 * i] = b, row[3 * i + 1] = g, row[3 * i + 2] = r;
                break;
            case NYBASE_IMGTYPE_RGBA:
                row[4 * i] = r, row[4 * i + 1] = g, row[4 * i + 2] = b;
                row[4 * i + 3] = static_cast<NyByte>((x * 3) % 256);
                break;
            default:
                row[4 * i] = b, row[4 * i + 1] = g, row[4 * i + 2] = r;
                row[4 * i + 3] = static_cast<NyByte>((x * 3) % 256);
                break;
            }
        }
    }
    return image;
}

NyImageInfo infoOf(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    return info;
}

namespace {

// Calls compare(pa, pb) on each pixel of two images; false when their sizes differ.
template <typename Compare> bool comparePixels(NyImage a, NyImage b, Compare&& compare)
{
    const NyImageInfo ia = infoOf(a);
    const NyImageInfo ib = infoOf(b);
    if (ia.width != ib.width || ia.height != ib.height)
        return false;
    for (NyUInt y = 0; y < ia.height; ++y) {
        for (NyUInt x = 0; x < ia.width; ++x) {
            NyImagePixel pa{};
            NyImagePixel pb{};
            NyBase_GetImagePixel(a, x, y, &pa);
            NyBase_GetImagePixel(b, x, y, &pb);
            compare(pa, pb);
        }
    }
    return true;
}

} // namespace

int maxPixelDifference(NyImage a, NyImage b)
{
    const bool alpha =
        infoOf(a).type >= NYBASE_IMGTYPE_BGRA && infoOf(b).type >= NYBASE_IMGTYPE_BGRA;
    int worst = 0;
    const bool sameSize = comparePixels(a, b, [&](const NyImagePixel& pa, const NyImagePixel& pb) {
        worst = std::max({worst, std::abs(pa.r - pb.r), std::abs(pa.g - pb.g),
                          std::abs(pa.b - pb.b), alpha ? std::abs(pa.alpha - pb.alpha) : 0});
    });
    return sameSize ? worst : -1;
}

double meanPixelDifference(NyImage a, NyImage b)
{
    double total = 0;
    const bool sameSize = comparePixels(a, b, [&](const NyImagePixel& pa, const NyImagePixel& pb) {
        total += std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b);
    });
    if (!sameSize)
        return -1;
    const NyImageInfo info = infoOf(a);
    return total / (3.0 * info.width * info.height);
}

Image loadFirstPage(const std::string& path, NyUInt type, NyUInt origin, NyResult* result)
{
    NyImage image = nullptr;
    const NyResult loaded = NyImgFmt_LoadImage(path.c_str(), 0, nullptr, type, origin, &image);
    if (result != nullptr)
        *result = loaded;
    return Image(image);
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::string runProgram(const std::vector<std::string>& argv, int* status)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n = 0;
    while (spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int waited = -1;
    if (spawned == 0)
        ::waitpid(pid, &waited, 0);
    *status = spawned == 0 && WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return output;
}

bool hasProgram(const std::string& name)
{
    int status = 0;
    runProgram({"sh", "-c", "command -v " + name}, &status);
    return status == 0;
}

} // namespace imgfmt_test
