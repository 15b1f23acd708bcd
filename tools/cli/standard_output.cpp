#include "standard_output.h"

#include "console_message_box.h"
#include "platform/console.h"

#include <array>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace qx418::cli {

namespace {

// Standard output written straight to its descriptor, keeping the reason of
// the first write that failed (the C library's buffer keeps only a flag).
// Like the C library's, it hands each line over at once to a terminal, where
// someone watches a long run line by line.
class DescriptorOutput : public std::streambuf {
public:
    int failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
            if (byLine_ && traits_type::to_char_type(c) == '\n' && sync() != 0)
                return traits_type::eof();
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::streamsize put = std::streambuf::xsputn(text, count);
        if (byLine_ && std::memchr(text, '\n', static_cast<std::size_t>(put)) != nullptr)
            sync();
        return put;
    }

    int sync() override {
        const char* data = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        while (left > 0 && failure_ == 0) {
            const std::size_t n = WriteStandardOutput(data, left, failure_);
            data += n;
            left -= n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return failure_ == 0 ? 0 : -1;
    }

private:
    std::array<char, 4096> buffer_{};
    int failure_ = 0;
    bool byLine_ = StandardOutputIsTerminal();
};

// Never destroyed: std::cout flushes it once more as the program ends.
DescriptorOutput& Output() {
    static auto* output = new DescriptorOutput;
    return *output;
}

} // namespace

void GuardStandardStreams() {
    PrepareStandardStreams();
    std::cout.rdbuf(&Output());
}

bool StandardOutputDelivered(std::ostream& err) {
    std::cout.flush();
    if (std::cout && Output().failure() == 0)
        return true;
    err << kProgramName << ": cannot write to standard output";
    if (Output().failure() != 0)
        err << ": " << std::strerror(Output().failure());
    err << "; the output is incomplete\n";
    return false;
}

} // namespace qx418::cli
