// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The difficulty file's reading against its independent reference: parseInteger
// against std::from_chars on millions of generated texts, and every seed and
// regression input of the fuzzer through the whole reading path.
#include "IntegerText.h"
#include "ReadingOracle.h"
#include "ReferenceInteger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

using namespace tovrik;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261215;

// TOVRIK_DIFFERENTIAL_TEXTS and TOVRIK_DIFFERENTIAL_SEED choose a longer run or
// another stream of texts without a rebuild; the build gives the default count.
qint64 textsPerFamily()
{
    bool ok = false;
    const qint64 count = qEnvironmentVariable("TOVRIK_DIFFERENTIAL_TEXTS").toLongLong(&ok);
    return ok && count > 0 ? count : TOVRIK_DIFFERENTIAL_DEFAULT_TEXTS;
}

std::uint64_t baseSeed()
{
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("TOVRIK_DIFFERENTIAL_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

enum class Family { Decimal, Hexadecimal, Junk };

// Texts near the rules' edges: blanks, signs, prefixes, leading zeros, values at
// and around the 32- and 64-bit limits, and junk of every kind put in anywhere.
class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed) : m_random(seed) {}

    std::u16string next(Family family)
    {
        switch (family) {
        case Family::Decimal:
            return number(false);
        case Family::Hexadecimal:
            return number(true);
        case Family::Junk:
            return spoilt(number(chance(2)));
        }
        return {};
    }

private:
    bool chance(unsigned oneIn) { return m_random() % oneIn == 0; }
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(m_random() % bound); }

    template <class T, std::size_t N>
    const T &pick(const std::array<T, N> &choices)
    {
        return choices[below(N)];
    }

    std::u16string number(bool hex)
    {
        std::u16string text(chance(3) ? below(4) : 0, u' ');
        text += pick(std::array<std::u16string_view, 5>{u"", u"", u"", u"+", u"-"});
        if (hex)
            text += pick(std::array<std::u16string_view, 5>{u"$", u"x", u"X", u"0x", u"0X"});
        if (chance(4))
            text.append(chance(8) ? 12 + below(20) : 1 + below(4), u'0');
        text += digits(hex);
        return text;
    }

    std::u16string digits(bool hex)
    {
        const int base = hex ? 16 : 10;
        std::uint64_t magnitude = 0;
        switch (below(5)) {
        case 0: // small
            magnitude = below(20);
            break;
        case 1: { // at and around the edges of 32 and 64 bits
            constexpr std::array<std::uint64_t, 8> edges{
                0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x100000000u, 0xFFFFFFFFFu,
                1'000'000'000u, 0x7FFFFFFFFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu};
            magnitude = pick(edges) + below(7) - 3;
            break;
        }
        case 2:
            magnitude = m_random() & 0xFFFFFFFFu;
            break;
        case 3:
            magnitude = m_random();
            break;
        default: { // beyond 64 bits
            std::u16string many(1, u'1' + static_cast<char16_t>(below(9)));
            for (std::size_t count = 20 + below(12); count > 0; --count)
                many += static_cast<char16_t>(u'0' + below(10));
            return many;
        }
        }
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, base);
        std::u16string text;
        for (const char *c = buffer.data(); c != result.ptr; ++c) {
            const bool upper = hex && chance(2);
            text += static_cast<char16_t>(upper && *c >= 'a' ? *c - 'a' + 'A' : *c);
        }
        return text;
    }

    std::u16string spoilt(std::u16string text)
    {
        static constexpr std::array<char16_t, 24> junk{
            u' ', u'\t', u'\r', u'\n', u'\0', u'.', u',', u'_', u'+', u'-', u'$', u'x', u'X', u'g', u'G', u'h',
            u'#', u'\u00A0', u'\u0662', u'\u06F5', u'\uFF11', u'\uFF21', char16_t{0xD835}, u'\uFEFF'};
        for (std::size_t count = 1 + below(3); count > 0; --count) {
            const std::size_t at = below(text.size() + 1);
            switch (below(5)) {
            case 0:
                text.insert(at, 1, pick(junk));
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            case 2:
                if (at < text.size())
                    text.insert(at, 1, text[at]);
                break;
            case 3:
                if (at < text.size())
                    text[at] = pick(junk);
                break;
            default:
                text.insert(0, pick(std::array<std::u16string_view, 8>{
                                   u"00x", u"$$", u"0x$", u"&H", u"0b", u"+-", u"--", u"\t"}));
                break;
            }
        }
        return text;
    }

    std::mt19937_64 m_random;
};

QString visible(const std::u16string &text)
{
    QString shown;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F)
            shown += QChar(c);
        else
            shown += QStringLiteral("\\u%1").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

QString result(std::optional<std::int32_t> value)
{
    return value ? QString::number(*value) : QStringLiteral("refused");
}

} // namespace

class DifferentialTest : public QObject {
    Q_OBJECT

private slots:
    void integerTextsAgreeWithTheReference_data();
    void integerTextsAgreeWithTheReference();
    void everyFuzzInputReadsAsTheModelSays_data();
    void everyFuzzInputReadsAsTheModelSays();
};

void DifferentialTest::integerTextsAgreeWithTheReference_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<std::uint64_t>("seed");
    QTest::newRow("decimal texts") << Family::Decimal << baseSeed();
    QTest::newRow("hexadecimal texts") << Family::Hexadecimal << baseSeed() + 1;
    QTest::newRow("texts with junk") << Family::Junk << baseSeed() + 2;
}

void DifferentialTest::integerTextsAgreeWithTheReference()
{
    // The integer rules decide whether the game starts and with which delay; a second,
    // unrelated reading of them must agree on every edge.
    QFETCH(Family, family);
    QFETCH(std::uint64_t, seed);

    TextGenerator generator(seed);
    const qint64 count = textsPerFamily();
    qint64 accepted = 0;
    QStringList disagreements;
    for (qint64 index = 0; index < count && disagreements.size() < 10; ++index) {
        const std::u16string text = generator.next(family);
        // Not fromUtf16, which would take a leading U+FEFF for a byte-order mark and drop it.
        const QString qtext(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
        const std::optional<std::int32_t> parsed = parseInteger(qtext);
        const std::optional<std::int32_t> expected = reference::integerFromText(text);
        accepted += expected ? 1 : 0;
        if (parsed != expected) {
            disagreements << QStringLiteral("text %1 (seed %2, index %3): read %4, reference %5")
                                 .arg(visible(text))
                                 .arg(seed)
                                 .arg(index)
                                 .arg(result(parsed), result(expected));
        }
    }
    qInfo("%lld texts from seed %llu, %lld of them accepted", count, static_cast<unsigned long long>(seed), accepted);
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(u'\n')));
    // Texts that are all accepted or all refused would test only one side of the rules.
    QVERIFY2(accepted > count / 100 && accepted < count - count / 100,
             qPrintable(QStringLiteral("%1 of %2 texts accepted").arg(accepted).arg(count)));
}

void DifferentialTest::everyFuzzInputReadsAsTheModelSays_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &folder : {QStringLiteral(TOVRIK_FUZZ_CORPUS), QStringLiteral(TOVRIK_FUZZ_REGRESSIONS)}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            const QString row = dir.dirName() + u'/' + name;
            QTest::newRow(qPrintable(row)) << dir.filePath(name);
        }
    }
}

void DifferentialTest::everyFuzzInputReadsAsTheModelSays()
{
    // The seeds are the documented examples and the regressions are faults the fuzzer
    // found; each must keep reading exactly as the file rules say.
    QFETCH(QString, path);

    QFile input(path);
    QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(input.errorString()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString disagreement =
        reference::readingDisagreement(input.readAll(), dir.filePath(QStringLiteral("difficulty.txt")));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

QTEST_APPLESS_MAIN(DifferentialTest)
#include "tst_differential.moc"
