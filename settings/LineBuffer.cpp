// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineBuffer.h"

#include "SystemCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tovrik {

namespace {

struct Mark {
    TextEncoding encoding;
    QStringConverter::Encoding converter;
    QByteArrayView bytes;
};

constexpr Mark kMarks[] = {
    {TextEncoding::Utf8, QStringConverter::Utf8, "\xEF\xBB\xBF"},
    {TextEncoding::Utf16LE, QStringConverter::Utf16LE, "\xFF\xFE"},
    {TextEncoding::Utf16BE, QStringConverter::Utf16BE, "\xFE\xFF"},
};

// The mark is taken off by hand, so a second mark after it is text like any other;
// a sequence cut off at the end becomes a replacement character, not silence.
constexpr auto kDecoderFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

const Mark *markAtStartOf(const QByteArray &bytes)
{
    for (const Mark &mark : kMarks) {
        if (bytes.startsWith(mark.bytes))
            return &mark;
    }
    return nullptr;
}

const Mark *markOf(TextEncoding encoding)
{
    for (const Mark &mark : kMarks) {
        if (mark.encoding == encoding)
            return &mark;
    }
    return nullptr;
}

QString decode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, kDecoderFlags);
    const bool utf16 = encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE;
    // Half a code unit at the end is one replacement character; Qt would drop it
    // when it is the only byte.
    if (utf16 && bytes.size() % 2 != 0)
        return decoder.decode(bytes.chopped(1)) + QChar(QChar::ReplacementCharacter);
    return decoder.decode(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype lineStart = 0;
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(lineStart, pos - lineStart));
        if (c == u'\r' && pos + 1 < text.size() && text.at(pos + 1) == u'\n')
            ++pos;
        lineStart = pos + 1;
    }
    // A break at the very end closes the last line rather than opening an empty one.
    if (lineStart < text.size())
        lines.append(text.sliced(lineStart));
    return lines;
}

} // namespace

void LineBuffer::load(const QByteArray &bytes)
{
    const Mark *mark = markAtStartOf(bytes);
    m_encoding = mark ? mark->encoding : TextEncoding::Plain;
    QString text = mark ? decode(mark->converter, QByteArrayView(bytes).sliced(mark->bytes.size()))
                        : decodeSystemCodePage(bytes);

    text.remove(QChar(u'\0'));
    m_lines = splitLines(text);
}

QByteArray LineBuffer::save() const
{
    const QString text = m_lines.join(QStringLiteral("\r\n"));
    const Mark *mark = m_encoding == TextEncoding::Plain && plainTextIsWrittenWithUtf8Mark()
                           ? markOf(TextEncoding::Utf8)
                           : markOf(m_encoding);
    if (!mark)
        return encodeSystemCodePage(text);
    QStringEncoder encoder(mark->converter, QStringConverter::Flag::Stateless);
    return mark->bytes.toByteArray() + QByteArray(encoder.encode(text));
}

} // namespace tovrik
