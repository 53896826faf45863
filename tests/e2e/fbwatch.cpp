// Watches Xvfb's screen through its memory-mapped framebuffer file (Xvfb -fbdir), which shows
// every drawing the moment the server makes it, where a screenshot tool would be far too slow
// for a drawing that stands on the screen for a millisecond:
//   fbwatch FILE X Y W H RRGGBB TIMEOUT_MS
// exits 0 as soon as a pixel of the rectangle has that colour, 1 when the time is up, 2 on a
// bad file. It looks every 50 microseconds, and writes "watching" on standard output after its
// first look, so that a script knows when to act on the screen.
#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::uint32_t Field(const unsigned char* p, int index) {
    std::uint32_t v = 0;
    std::memcpy(&v, p + 4 * index, 4);
    return ntohl(v);  // the header is big-endian
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: fbwatch FILE X Y W H RRGGBB TIMEOUT_MS\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return 2;
    const auto* base = static_cast<const unsigned char*>(::mmap(nullptr, st.st_size, PROT_READ, MAP_SHARED, fd, 0));
    if (base == MAP_FAILED) return 2;
    // XWD header: size, ..., bits per pixel (11), bytes per line (12), ..., colour count (19).
    const std::uint32_t header = Field(base, 0), bpp = Field(base, 11), line = Field(base, 12), colours = Field(base, 19);
    if (bpp != 32) return 2;
    const unsigned char* pixels = base + header + 12 * colours;
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    const std::uint32_t want = static_cast<std::uint32_t>(std::strtoul(argv[6], nullptr, 16));
    if (pixels + static_cast<std::size_t>(y + h) * line > base + st.st_size) return 2;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[7]));
    bool told = false;
    while (std::chrono::steady_clock::now() < end) {
        for (int row = y; row < y + h; ++row) {
            const auto* p = reinterpret_cast<const volatile std::uint32_t*>(pixels + static_cast<std::size_t>(row) * line);
            for (int col = x; col < x + w; ++col)
                if ((p[col] & 0xFFFFFF) == want) return 0;
        }
        if (!told) {
            std::puts("watching");
            std::fflush(stdout);
            told = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return 1;
}
