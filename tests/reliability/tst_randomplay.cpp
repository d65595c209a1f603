// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random play: seeded sequences of clicks anywhere in the window, pointer
// movements, the pointer leaving, clock advances and message boxes, with the
// rules of the game checked after every event. A failure names its seed, which
// replays the same sequence.
#include "PlayStory.h"
#include "RuleChecker.h"
#include "WindowFixture.h"

#include "Durations.h"
#include "TrackBar.h"

#include <QPushButton>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

using std::chrono::milliseconds;

constexpr std::uint64_t kDefaultBaseSeed = 1;
// The smallest window that shows the layout unscaled.
constexpr QSize kWindowSize = kDesignExtent;
constexpr int kLongestSequence = 600;
constexpr std::uint64_t kPaintedSequenceEvery = 10;
// A long run goes on past a broken rule, to show whether it is one fault or many.
constexpr qsizetype kMostFailuresReported = 10;
constexpr QPoint kOutsideTheWindow{-20, -20};

// TOVRIK_RANDOM_PLAY_SEQUENCES and TOVRIK_RANDOM_PLAY_SEED choose how many
// sequences are played and from which seed on; the build gives the default count
// (fewer under the sanitizers, which make each event slower).
int sequenceCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("TOVRIK_RANDOM_PLAY_SEQUENCES", &ok);
    return ok && count > 0 ? count : TOVRIK_RANDOM_PLAY_DEFAULT_SEQUENCES;
}

std::uint64_t baseSeed()
{
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("TOVRIK_RANDOM_PLAY_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultBaseSeed;
}

struct Level {
    QByteArray fileText;
    milliseconds revealDelay;
};

// The three difficulties and delays a hand-edited file may hold.
const std::array<Level, 6> kLevels{{
    {"5000", 5000ms}, {"2500", 2500ms}, {"1000", 1000ms}, {"1", 1ms}, {"300", 300ms}, {"2147483647", kLongestTimerInterval},
}};

struct PlayTotals {
    qint64 sequences = 0;
    qint64 events = 0;
    qint64 completions = 0;
    qint64 boxes = 0;
    qint64 nestedBoxes = 0;
    qint64 newGames = 0;
    qint64 quits = 0;
};

// Plays one seeded sequence of events against one fresh window; a RuleChecker
// checks the rules after every event. The first broken rule ends the sequence.
class RandomPlayer {
public:
    RandomPlayer(std::uint64_t seed, PlayTotals &totals) : m_seed(seed), m_random(seed), m_totals(totals) {}

    // What went wrong, with the events that led there; empty if every rule held.
    QString play()
    {
        const Level &level = kLevels.at(pickWeighted({25, 25, 25, 10, 10, 5}));
        std::vector<std::uint32_t> draws;
        for (int draw = 0; draw < Board::kCards; ++draw)
            draws.push_back(static_cast<std::uint32_t>(m_random()));
        m_window = std::make_unique<Window>(WindowSetup{
            .difficulty = level.fileText, .size = kWindowSize, .random = ScriptedRandom(std::move(draws)), .painting = false});
        m_rules = std::make_unique<RuleChecker>(*m_window, level.revealDelay, m_story);
        log(QStringLiteral("start with difficulty file \"%1\"").arg(QString::fromLatin1(level.fileText)));
        armBox();
        m_rules->checkRules();

        const int events = 1 + static_cast<int>(below(kLongestSequence));
        for (int event = 0; event < events && !m_story.broken() && !m_closed; ++event) {
            playOneEvent();
            ++m_totals.events;
            m_rules->checkRules();
        }
        if (!m_story.broken() && m_closed)
            m_rules->checkNothingRunsAfterClosing(m_newGameSlider);
        else if (!m_story.broken() && m_seed % kPaintedSequenceEvery == 0)
            m_rules->checkWhatThePlayerSees();
        ++m_totals.sequences;
        if (m_rules->completionShown())
            ++m_totals.completions;

        if (!m_story.broken())
            return {};
        return QStringLiteral("random play seed %1 broke a rule: %2\nreplay it with TOVRIK_RANDOM_PLAY_SEED=%1 "
                              "TOVRIK_RANDOM_PLAY_SEQUENCES=1; its events:\n  %3")
            .arg(m_seed)
            .arg(m_story.failure(), m_story.events().join(QStringLiteral("\n  ")));
    }

private:
    TForm1 &form() { return *m_window->form; }
    const Game &game() { return m_window->form->game(); }
    const Board &board() { return m_window->form->game().board(); }
    CardCanvas &canvas() { return m_window->form->canvas(); }
    milliseconds now() const { return m_window->scheduler.now(); }

    std::uint64_t below(std::uint64_t bound) { return m_random() % bound; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    std::size_t pickWeighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int weight : weights)
            total += weight;
        auto roll = static_cast<int>(below(static_cast<std::uint64_t>(total)));
        std::size_t index = 0;
        for (int weight : weights) {
            if (roll < weight)
                return index;
            roll -= weight;
            ++index;
        }
        return index - 1;
    }

    void log(const QString &event) { m_story.log(now(), event); }

    // --- events ------------------------------------------------------------

    // Weights in thousandths. The two buttons that close the window are rare, so that
    // most sequences play on; a click anywhere may still hit them.
    void playOneEvent()
    {
        switch (pickWeighted({340, 80, 100, 20, 1, 1, 200, 30, 228})) {
        case 0:
            clickAt(pointOnACover(), QStringLiteral("click on a cover"));
            break;
        case 1:
            clickWhereThePointerIs();
            break;
        case 2:
            clickAt(anyPoint(), QStringLiteral("click"));
            break;
        case 3:
            clickAt(form().Button3().geometry().center(), QStringLiteral("click on Info"));
            break;
        case 4:
            clickAt(form().Button1().geometry().center(), QStringLiteral("click on Neues Spiel"));
            break;
        case 5:
            clickAt(form().Button2().geometry().center(), QStringLiteral("click on Beenden"));
            break;
        case 6:
            moveTo(chance(60) ? pointOnACover() : anyPoint());
            break;
        case 7:
            leaveWindow();
            break;
        default:
            advance(randomSpan());
            break;
        }
    }

    // A point of a cover's square, edges included; while one card is open, often one
    // of its partner, so that games run to their end.
    QPoint pointOnACover()
    {
        int cover = Board::kFirstCover + static_cast<int>(below(Board::kCards));
        if (game().phase() == Phase::OneOpen && chance(60)) {
            for (int open = Board::kFirstCover; open <= Board::kLastCover; ++open) {
                if (!board().control(open).visible && !board().control(open).removed)
                    cover = Board::partnerCover(open);
            }
        }
        const QRectF square = canvas().controlRect(cover);
        return {static_cast<int>(square.left()) + static_cast<int>(below(Board::kCardSize + 1)),
                static_cast<int>(square.top()) + static_cast<int>(below(Board::kCardSize + 1))};
    }

    QPoint anyPoint()
    {
        const QPoint point(static_cast<int>(below(static_cast<std::uint64_t>(kWindowSize.width()))),
                           static_cast<int>(below(static_cast<std::uint64_t>(kWindowSize.height()))));
        // QTest reads the point (0, 0) as "the widget's centre".
        return point.isNull() ? QPoint(0, 1) : point;
    }

    milliseconds randomSpan()
    {
        switch (pickWeighted({40, 25, 15, 20})) {
        case 0:
            return milliseconds(below(301));
        case 1: // at the end of a pause or reveal, one before and one after
            if (const std::optional<milliseconds> left = m_rules->lockLeft(); left && *left < 60s)
                return std::max(0ms, *left + milliseconds(static_cast<int>(below(3)) - 1));
            return milliseconds(below(2001));
        case 2: // to the next clock tick
            return milliseconds(1000 - now().count() % 1000);
        default:
            return milliseconds(below(12001));
        }
    }

    // A real pointer reaches a point before it clicks there.
    void clickAt(QPoint point, const QString &what)
    {
        const QPoint at = moveTo(point);
        if (m_story.broken())
            return;
        log(QStringLiteral("%1 at (%2, %3)").arg(what).arg(at.x()).arg(at.y()));
        press(at);
    }

    void clickWhereThePointerIs()
    {
        if (!m_pointer) {
            moveTo(anyPoint());
            return;
        }
        log(QStringLiteral("click again at (%1, %2)").arg(m_pointer->x()).arg(m_pointer->y()));
        press(*m_pointer);
    }

    void press(QPoint point)
    {
        QWidget *target = form().childAt(point);
        if (!target)
            target = &form();
        const bool newGame = target == &form().Button1();
        const bool quit = target == &form().Button2();
        const int slider = form().TrackBar1().value();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form(), point));
        if (newGame || quit) {
            m_closed = true;
            m_newGameSlider = newGame ? std::optional<int>(slider) : std::nullopt;
            ++(newGame ? m_totals.newGames : m_totals.quits);
        }
    }

    // Moves the pointer there and hands back where it stands. Coming back to the very
    // pixel it left the window at, it lands one pixel off: the platform reports no
    // movement to where the pointer already is.
    QPoint moveTo(QPoint point)
    {
        if (m_pointer == point)
            return point;
        if (m_cursor == point)
            point += QPoint(point.x() > 0 ? -1 : 1, 0);
        log(QStringLiteral("move to (%1, %2)").arg(point.x()).arg(point.y()));
        QTest::mouseMove(&form(), point);
        m_pointer = m_cursor = point;
        m_rules->checkHoverAfterMove(point);
        return point;
    }

    void leaveWindow()
    {
        if (!m_pointer)
            return;
        log(QStringLiteral("the pointer leaves the window"));
        QTest::mouseMove(&form(), kOutsideTheWindow);
        m_pointer.reset();
        m_cursor = kOutsideTheWindow;
        m_rules->checkNothingHoveredAfterLeaving();
    }

    // Time passes; a box opened meanwhile closes before the span is over, so time
    // never runs backwards for the span's caller.
    void advance(milliseconds span)
    {
        log(QStringLiteral("advance %1 ms").arg(span.count()));
        m_spanEnds.push_back(now() + span);
        m_window->scheduler.advance(span);
        m_spanEnds.pop_back();
    }

    // --- message boxes -----------------------------------------------------

    void armBox()
    {
        m_window->dialogs.whileOpen = [this] { boxIsOpen(); };
    }

    // Runs while a box is open: timers fire, the player only reads; then it closes.
    void boxIsOpen()
    {
        ++m_totals.boxes;
        if (m_rules->openBoxes() > 0)
            ++m_totals.nestedBoxes;
        armBox();
        const QString text = m_window->dialogs.messages.last();
        log(QStringLiteral("a box opens: %1").arg(text));
        m_rules->boxOpens(text);

        milliseconds open(below(6001));
        if (!m_spanEnds.empty())
            open = std::min(open, m_spanEnds.back() - now());
        if (!m_story.broken() && open > 0ms)
            advance(open);
        m_rules->boxCloses();
        log(QStringLiteral("the box closes"));
    }

    const std::uint64_t m_seed;
    std::mt19937_64 m_random;
    PlayTotals &m_totals;
    PlayStory m_story;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<RuleChecker> m_rules;
    // Where the pointer is while it is in the window, and where the platform last put it.
    std::optional<QPoint> m_pointer;
    std::optional<QPoint> m_cursor;
    std::vector<milliseconds> m_spanEnds;
    bool m_closed = false;
    std::optional<int> m_newGameSlider;
};

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

private slots:
    void randomPlayKeepsEveryRuleAfterEveryEvent();
};

void RandomPlayTest::randomPlayKeepsEveryRuleAfterEveryEvent()
{
    // Scripted tests follow the paths someone thought of; thousands of random ones
    // reach orders of clicks, hovers, boxes and timer ends no one wrote down.
    const std::uint64_t first = baseSeed();
    const int count = sequenceCount();
    PlayTotals totals;
    QList<std::uint64_t> failedSeeds;
    for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(count); ++seed) {
        const QString failure = RandomPlayer(seed, totals).play();
        if (failure.isEmpty())
            continue;
        // The whole story, which is longer than a test message may be.
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        failedSeeds << seed;
        if (failedSeeds.size() == kMostFailuresReported)
            break;
    }
    qInfo("random play: %lld sequences from seed %llu, %lld events, %lld games completed, %lld boxes "
          "(%lld nested), %lld new games, %lld quits",
          totals.sequences, static_cast<unsigned long long>(first), totals.events, totals.completions,
          totals.boxes, totals.nestedBoxes, totals.newGames, totals.quits);
    QStringList seeds;
    for (std::uint64_t seed : failedSeeds)
        seeds << QString::number(seed);
    QVERIFY2(failedSeeds.isEmpty(), qPrintable(QStringLiteral("rules broken by seeds %1").arg(seeds.join(u' '))));
}

QTEST_MAIN(RandomPlayTest)
#include "tst_randomplay.moc"
