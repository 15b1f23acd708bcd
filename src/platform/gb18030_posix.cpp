/*
 * Converts GB18030 bytes to UTF-8 with iconv, passing the output through a 4096-byte buffer that
 * is appended to the result after each call. When iconv stops at a bad or cut-off sequence, one
 * U+FFFD is added, one input byte is skipped and the converter state is reset before converting
 * goes on. Without a converter, ASCII bytes pass through and every other byte becomes U+FFFD.
 */
#include "platform/gb18030.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace qx418 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

} // namespace

std::string Gb18030ToUtf8(std::string_view text) {
    std::string out;
    Iconv cd("UTF-8", "GB18030");
    if (!cd.valid()) {
        for (const char c : text) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                out += kReplacement;
        }
        return out;
    }
    // iconv takes a non-const char**, so the input is copied into a writable buffer.
    std::vector<char> input(text.begin(), text.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        // E2BIG only means the buffer filled up; the loop empties it and goes on from where iconv
        // stopped.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: mark it and go on with the next byte.
            out += kReplacement;
            ++in;
            --inLeft;
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace qx418
