/*
 * Converts file names between raw bytes and QString without losing bytes that are not UTF-8. Valid
 * sequences decode as usual, and each other byte becomes one escape character that FileNameToBytes
 * turns back into that byte. Command-line arguments and dropped URLs both pass through
 * FileNameFromBytes.
 */
#include "shell/file_names.h"

#include "platform/text_encoding.h"

#include <QCoreApplication>
#include <QUrl>
#include <type_traits>

namespace qx418 {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the UTF-8 sequence that the lead byte announces.
std::size_t AnnouncedLength(unsigned char lead) {
    // Continuation bytes, 0xC0, 0xC1 and 0xF5 and above return 0, so FileNameFromBytes escapes
    // them.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsEscapedByte(QChar c) {
    // Only U+DC80..U+DCFF counts, because bytes below 0x80 are valid UTF-8 and never get escaped.
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

} // namespace

QString FileNameFromBytes(std::string_view bytes) {
    QString name;
    std::size_t valid = 0; // start of the run of valid UTF-8 not yet appended
    const auto flush = [&](std::size_t end) {
        name += QString::fromUtf8(bytes.data() + valid, static_cast<qsizetype>(end - valid));
    };
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        const std::size_t length = AnnouncedLength(lead);
        // A sequence is kept only when it is whole and valid. Otherwise only its lead byte is
        // escaped and decoding resumes at the next byte. Example: "a\xC4b" yields "a", then
        // U+DCC4, then "b".
        if (length != 0 && pos + length <= bytes.size() && IsValidUtf8(bytes.substr(pos, length))) {
            pos += length;
            continue;
        }
        flush(pos);
        name += QChar(static_cast<char16_t>(kEscapeBase + lead));
        valid = ++pos;
    }
    flush(pos);
    return name;
}

QStringList ProgramArguments(int argc, char* argv[]) {
    // Where paths are UTF-16, Qt's own argument list is returned without its program name, and
    // argv is not read.
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>)
        return QCoreApplication::arguments().mid(1);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FileNameFromBytes(argv[i]));
    return arguments;
}

std::string FileNameToBytes(const QString& name) {
    std::string bytes;
    qsizetype run = 0; // start of the run of ordinary characters
    // The loop runs one step past the end so the last run of ordinary characters is flushed; that
    // step appends no byte.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsEscapedByte(name.at(i)))
            continue;
        // toStdString encodes the run as UTF-8, which gives back the bytes FileNameFromBytes
        // decoded.
        bytes += name.mid(run, i - run).toStdString();
        if (i < name.size())
            bytes += static_cast<char>(name.at(i).unicode() - kEscapeBase);
        run = i + 1;
    }
    return bytes;
}

QString LocalFileOf(const QUrl& url) {
    // Any URL that is not a local file gives the empty text.
    if (!url.isLocalFile())
        return {};
    // The encoded path still holds the name's bytes as %XX escapes.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return FileNameFromBytes(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace qx418
