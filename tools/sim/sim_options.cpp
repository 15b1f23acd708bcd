/*
 * Turns qx418-sim's argument list into SimOptions, reading it left to right. An option that takes
 * a value consumes the next argument, and a numeric value must be a non-negative int written in
 * decimal or with a 0x prefix. The first bad, missing or unknown argument stops parsing, leaves
 * its reason in the caller's error string and yields no options. --link and --spoil add one entry
 * each time they appear, while a repeated single-value option keeps the last value given.
 */
#include "sim_options.h"

#include <charconv>

namespace qx418::sim {

// Help text naming every option ParseSimOptions accepts, with the faults listed apart from the
// ordinary settings.
const char* const kSimUsage =
    "usage: qx418-sim [options]\n"
    "A QX418 radio on a pseudo-terminal. Prints the terminal's path, then answers\n"
    "the programming protocol until it is stopped (SIGTERM or SIGINT).\n"
    "  --image FILE          radio memory: a 1024-byte image or a .pgm file; written\n"
    "                        back in the same form after every write from the program\n"
    "                        (a missing file starts as an erased radio; a new name\n"
    "                        ending in .pgm is written as a program data file)\n"
    "  --link PATH           make PATH a symbolic link to the port (repeatable),\n"
    "                        e.g. $QX418_PORT_DIR/com3\n"
    "  --log FILE            append every frame received, as one line of hex bytes\n"
    "  --pace                take the 9600-baud byte time (about 1.04 ms) for every\n"
    "                        byte in and out\n"
    "  --answer-delay MS     wait MS milliseconds before every answer\n"
    "  --seed N              fixed seed for the identification keys\n"
    "  --parent PID          end with the process PID (the program that started it)\n"
    "faults:\n"
    "  --no-answer           never acknowledge the wake-up\n"
    "  --wrong-ident         identify as another model\n"
    "  --no-key-ack          do not acknowledge the identification key\n"
    "  --short-block ADDR    cut the read answer for block ADDR short\n"
    "  --wrong-echo ADDR     echo a wrong address in the read answer for ADDR (the\n"
    "                        program then fails the read; 0x3E0 also fails the\n"
    "                        calibration read)\n"
    "  --no-write-ack ADDR   do not acknowledge the write of block ADDR\n"
    "  --corrupt-write ADDR  acknowledge the write of block ADDR but store its first\n"
    "                        byte inverted\n"
    "  --hang-up-after N     hang up the line after N block frames\n"
    "  --spoil I:KIND        spoil byte I of everything the radio sends (counted\n"
    "                        from 0: the wake-up acknowledge, the 6 bytes of the\n"
    "                        identification, the key acknowledge, then 20 bytes per\n"
    "                        block read); KIND is drop, twice (sent twice), flip (one\n"
    "                        bit flipped) or add (a byte of noise after it);\n"
    "                        repeatable\n"
    "  --stream              a device that talks by itself: sends text without pause\n"
    "                        (at the byte time with --pace) and answers nothing\n"
    "ADDR, N and I are decimal or 0x-prefixed hexadecimal.\n";

namespace {

// Accepts only a whole, non-empty, non-negative number. For example, "0x1F" switches to base 16
// and gives 31, while "0x" alone leaves no digits and fails. "12a" fails because from_chars stops
// before the end, and "-5" parses but fails the value check. A value too big for int fails through
// the error code.
bool ParseNumber(std::string_view text, int& value) {
    int base = 10;
    std::string_view digits = text;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    }
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
           value >= 0;
}

// "I:KIND" of --spoil.
std::optional<Spoil> ParseSpoil(const std::string& text) {
    // Splits at the first colon, so "3:flip" gives index 3 with Flip, and "3:flip:x" fails because
    // "flip:x" names no kind. ":drop" fails on its empty index, and text with no colon fails at
    // once.
    const std::size_t colon = text.find(':');
    int index = 0;
    if (colon == std::string::npos ||
        !ParseNumber(std::string_view(text).substr(0, colon), index)) {
        return std::nullopt;
    }
    const std::string kind = text.substr(colon + 1);
    // Kind names are matched exactly and are case-sensitive, so "Flip" is refused.
    const std::pair<const char*, Spoil::Kind> kinds[] = {{"drop", Spoil::Kind::Drop},
                                                         {"twice", Spoil::Kind::Twice},
                                                         {"flip", Spoil::Kind::Flip},
                                                         {"add", Spoil::Kind::Add}};
    for (const auto& [name, value] : kinds) {
        if (kind == name) {
            return Spoil{index, value};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value by advancing i, so the loop's own
        // increment then moves past it. An option given last has no value, which sets the error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The error names both the option and the rejected text, for example "--seed: not a
        // number: abc".
        auto number = [&](int& out) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, out)) {
                error = arg + ": not a number: " + text;
                return false;
            }
            return true;
        };
        // Scratch values for this one argument, filled only by the branch that needs them.
        int n = 0;
        std::string text;
        if (arg == "--image") {
            if (!value(options.imageFile)) {
                return std::nullopt;
            }
        } else if (arg == "--link") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.links.push_back(text);
        } else if (arg == "--log") {
            if (!value(options.logFile)) {
                return std::nullopt;
            }
        } else if (arg == "--pace") {
            options.pace = true;
        } else if (arg == "--answer-delay") {
            if (!number(options.answerDelayMs)) {
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!number(n)) {
                return std::nullopt;
            }
            // The seed is parsed as an int, so only 0 through INT_MAX can be given, and each is
            // cast unchanged to the unsigned seed.
            options.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--parent") {
            if (!number(n)) {
                return std::nullopt;
            }
            // Any non-negative process number is accepted here, including 0.
            options.parent = n;
        } else if (arg == "--stream") {
            options.stream = true;
        } else if (arg == "--spoil") {
            if (!value(text)) {
                return std::nullopt;
            }
            // Only the --spoil value is parsed further here, so its special error message replaces
            // the generic one.
            const std::optional<Spoil> spoil = ParseSpoil(text);
            if (!spoil) {
                error = "--spoil: expected INDEX:drop|twice|flip|add, not " + text;
                return std::nullopt;
            }
            // Spoils are kept in command-line order, so two spoils naming the same index are both
            // kept.
            options.faults.spoils.push_back(*spoil);
        } else if (arg == "--no-answer") {
            options.faults.noAnswer = true;
        } else if (arg == "--wrong-ident") {
            options.faults.wrongIdent = true;
        } else if (arg == "--no-key-ack") {
            options.faults.noKeyAck = true;
        } else if (arg == "--short-block" || arg == "--wrong-echo" || arg == "--no-write-ack" ||
                   arg == "--corrupt-write" || arg == "--hang-up-after") {
            if (!number(n)) {
                return std::nullopt;
            }
            // The five address- or count-taking faults share one parse, and the option name picks
            // which Faults field the number goes into. Giving one of them twice keeps the later
            // number.
            auto& target = arg == "--short-block"     ? options.faults.shortBlock
                           : arg == "--wrong-echo"    ? options.faults.wrongEcho
                           : arg == "--no-write-ack"  ? options.faults.noWriteAck
                           : arg == "--corrupt-write" ? options.faults.corruptWrite
                                                      : options.faults.hangUpAfter;
            target = n;
        } else {
            // Anything not matched above is refused, including a bare word that is not an option.
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // An empty argument list gives default options, with no file, no links and no faults.
    return options;
}

} // namespace qx418::sim
