// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadingOracle.h"

#include "DifficultyFile.h"
#include "Errors.h"
#include "LineBuffer.h"
#include "ReferenceInteger.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace tovrik::reference {

namespace {

// Any character beyond ASCII. Decoding never turns bytes outside ASCII into ASCII
// characters or the other way round, so the model need not know which one it is.
constexpr char16_t kBeyondAscii = u'\uFFFD';

// Checks how a difficulty file is read by comparing the program's reader with a separate, simpler
// model of the same bytes. The bytes are written to disk and read through SchwierigkeitLesen,
// while modelOf turns them into an encoding and lines. Encoding, lines and final outcome are then
// compared in that order, and the first difference is returned as text; an empty string means
// agreement. The order matters, because the expected error message may quote the buffer's own
// first line, which must have been matched against the model before.
struct FileModel {
    TextEncoding encoding = TextEncoding::Plain;
    // The lines; each character beyond ASCII stands as kBeyondAscii (one or more).
    std::vector<std::u16string> lines;
};

// Gives one unit per byte, or per byte pair in UTF-16, starting after the byte order mark. One
// character may therefore become several marks: "ä" is two bytes in UTF-8 but one unit in UTF-16.
std::u16string unitsOf(const QByteArray &bytes, qsizetype from, TextEncoding encoding)
{
    std::u16string units;
    // Plain char may be signed; without the cast a byte like 0xE4 could turn negative and pass the
    // test for ASCII.
    const auto byteAt = [&](qsizetype at) { return static_cast<unsigned char>(bytes.at(at)); };
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        qsizetype at = from;
        for (; at + 1 < bytes.size(); at += 2) {
            const unsigned first = byteAt(at);
            const unsigned second = byteAt(at + 1);
            // The bytes 31 00 give 0x0031, the digit 1, in little endian, but 0x3100, beyond
            // ASCII, in big endian.
            const unsigned unit = encoding == TextEncoding::Utf16LE ? first | (second << 8) : (first << 8) | second;
            units.push_back(unit < 0x80 ? static_cast<char16_t>(unit) : kBeyondAscii);
        }
        // Half a code unit cut off at the end is a character, not silence.
        if (at < bytes.size())
            units.push_back(kBeyondAscii);
        return units;
    }
    // Plain and UTF-8 can share this loop, since every byte of a multi-byte UTF-8 character is
    // 0x80 or higher.
    for (qsizetype at = from; at < bytes.size(); ++at)
        units.push_back(byteAt(at) < 0x80 ? static_cast<char16_t>(byteAt(at)) : kBeyondAscii);
    return units;
}

FileModel modelOf(const QByteArray &bytes)
{
    FileModel model;
    qsizetype markLength = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        model.encoding = TextEncoding::Utf8;
        markLength = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        model.encoding = TextEncoding::Utf16LE;
        markLength = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        model.encoding = TextEncoding::Utf16BE;
        markLength = 2;
    }

    std::u16string text;
    // NULs go before the lines are split, so a CR and LF with a NUL between them still count as
    // one break.
    for (char16_t unit : unitsOf(bytes, markLength, model.encoding)) {
        if (unit != u'\0')
            text.push_back(unit);
    }

    std::u16string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (c != u'\r' && c != u'\n') {
            line.push_back(c);
            continue;
        }
        model.lines.push_back(std::exchange(line, {}));
        // CR LF is one break, while LF CR is two and leaves an empty line between them.
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
    }
    // Text after the last break is a line, but a break at the very end adds none: "5000\r\n" has
    // one line, "5000\r\n\r\n" has two.
    if (!line.empty())
        model.lines.push_back(line);
    return model;
}

bool isAscii(std::u16string_view text)
{
    return text.find(kBeyondAscii) == std::u16string_view::npos;
}

// Filters by value rather than by kBeyondAscii because lineAgrees also passes in the buffer's
// text, which holds the real decoded characters.
std::u16string asciiPart(std::u16string_view text)
{
    std::u16string part;
    for (char16_t c : text) {
        if (c < 0x80)
            part.push_back(c);
    }
    return part;
}

QString shown(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string toU16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A line of the buffer agrees with the model's line when it is the same ASCII text,
// or, for a line beyond ASCII, when it holds characters beyond ASCII and the same
// ASCII characters in the same order.
bool lineAgrees(const QString &actual, std::u16string_view modelled)
{
    const std::u16string units = toU16(actual);
    if (isAscii(modelled))
        return units == modelled;
    // Neither the number nor the place of the characters beyond ASCII is compared, as one decoded
    // character may stand as several marks in the model.
    const bool beyondAscii = asciiPart(units).size() < units.size();
    return beyondAscii && asciiPart(units) == asciiPart(modelled);
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Plain:
        return QStringLiteral("plain");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    }
    return QStringLiteral("?");
}

struct Outcome {
    QString kind; // empty: the file was accepted
    QString message;
    std::optional<Difficulty> difficulty;
};

Outcome expectedOutcome(const FileModel &model, const QString &firstLine, const QString &fileName)
{
    // A file with nothing but a byte order mark or NULs ends here too, since neither leaves a
    // line.
    if (model.lines.empty())
        return {QStringLiteral("EStringListError"),
                QStringLiteral("Listenindex außerhalb des gültigen Bereichs (0). TMemoLines ist leer"), {}};
    const std::u16string &line = model.lines.front();
    // A line with any character beyond ASCII counts as no number, even if the rest are digits.
    const std::optional<std::int32_t> value = isAscii(line) ? integerFromText(line) : std::nullopt;
    if (!value) {
        // Beyond ASCII the message quotes the buffer's line, which was checked above.
        const QString quoted = isAscii(line) ? shown(line) : firstLine;
        return {QStringLiteral("EConvertError"), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(quoted), {}};
    }
    // Zero and negative values are refused here; the upper limit needs no test because the value
    // is already a 32-bit integer.
    if (*value < 1) {
        return {QStringLiteral("ERangeError"),
                QStringLiteral("Die Aufdeckzeit %1 ms in %2 ist ungültig; erlaubt sind 1 bis 2147483647 ms")
                    .arg(*value)
                    .arg(fileName),
                {}};
    }
    const std::chrono::milliseconds delay(*value);
    // Any other positive delay is accepted without a level: 300 gives a delay of 300 ms and an
    // empty slider.
    std::optional<int> slider;
    if (*value == 5000)
        slider = 1;
    if (*value == 2500)
        slider = 2;
    if (*value == 1000)
        slider = 3;
    return {{}, {}, Difficulty{delay, slider}};
}

QString describe(const Outcome &outcome)
{
    if (outcome.difficulty) {
        return QStringLiteral("delay %1 ms, slider %2")
            .arg(outcome.difficulty->revealDelay.count())
            .arg(outcome.difficulty->level ? QString::number(*outcome.difficulty->level)
                                                 : QStringLiteral("untouched"));
    }
    return outcome.kind + QStringLiteral(": ") + outcome.message;
}

// Once either side was accepted, both must be, so an acceptance never equals an error. Two empty
// levels compare equal.
bool sameOutcome(const Outcome &a, const Outcome &b)
{
    if (a.difficulty || b.difficulty) {
        return a.difficulty && b.difficulty && a.difficulty->revealDelay == b.difficulty->revealDelay
            && a.difficulty->level == b.difficulty->level;
    }
    return a.kind == b.kind && a.message == b.message;
}

} // namespace

QString readingDisagreement(const QByteArray &bytes, const QString &filePath)
{
    {
        // The inner block closes the file, which flushes the written bytes before the reader opens
        // it.
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write %1: %2").arg(filePath, file.errorString());
    }

    LineBuffer lineBuffer;
    // A reader that appended to the buffer instead of replacing its content would show up as an
    // extra line.
    lineBuffer.append(QStringLiteral("left over from before"));
    Outcome actual;
    try {
        actual.difficulty = SchwierigkeitLesen(toNativePath(filePath), lineBuffer);
    } catch (const AppError &error) {
        // The model has no address to compare with, so its mere presence is checked here.
        if (!error.codeAddress())
            return QStringLiteral("%1 carries no code address").arg(error.kind());
        actual.kind = error.kind();
        actual.message = error.message();
    }

    const FileModel model = modelOf(bytes);
    if (lineBuffer.encoding() != model.encoding) {
        return QStringLiteral("encoding %1, expected %2")
            .arg(encodingName(lineBuffer.encoding()), encodingName(model.encoding));
    }
    // Equal counts are also what lets the loop below index both lists with the same position.
    if (lineBuffer.lines().size() != static_cast<qsizetype>(model.lines.size())) {
        return QStringLiteral("%1 lines %2, expected %3")
            .arg(lineBuffer.lines().size())
            .arg(lineBuffer.lines().join(u'|'))
            .arg(model.lines.size());
    }
    for (std::size_t at = 0; at < model.lines.size(); ++at) {
        const QString &line = lineBuffer.lines().at(static_cast<qsizetype>(at));
        if (!lineAgrees(line, model.lines[at]))
            return QStringLiteral("line %1 is '%2', expected '%3'").arg(at + 1).arg(line, shown(model.lines[at]));
    }

    // first() needs a non-empty list, and a file without lines is a valid case here.
    const QString firstLine = lineBuffer.lines().isEmpty() ? QString() : lineBuffer.lines().first();
    const Outcome expected = expectedOutcome(model, firstLine, QFileInfo(filePath).fileName());
    if (!sameOutcome(actual, expected))
        return QStringLiteral("read %1, expected %2").arg(describe(actual), describe(expected));
    return {};
}

} // namespace tovrik::reference
