// Random play: seeded sequences of clicks anywhere in the window, pointer
// movements, the pointer leaving, clock advances and message boxes, with the
// rules of the game checked after every event. A failure names its seed, which
// replays the same sequence.
#include "WindowFixture.h"

#include "CoverPaint.h"
#include "DifficultyFile.h"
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
const QColor kDeepSkyBlue{0x00, 0xBF, 0xFF};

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

// The real window on virtual time, dealt by a seeded generator.
struct PlayTable {
    PlayTable(const QByteArray &difficulty, std::vector<std::uint32_t> draws) : random(std::move(draws))
    {
        QFile file(dir.filePath(QStringLiteral("difficulty.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(difficulty) != difficulty.size())
            qFatal("cannot write the difficulty file");
        file.close();
        form = std::make_unique<TForm1>(
            FormServices{scheduler, dialogs, launcher, random, dir.filePath(QStringLiteral("Tovrik"))});
        form->resize(kWindowSize);
        form->setUpdatesEnabled(false);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window was not exposed");
    }

    QByteArray difficultyOnDisk() const
    {
        QFile file(dir.filePath(QStringLiteral("difficulty.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;
};

struct PlayTotals {
    qint64 sequences = 0;
    qint64 events = 0;
    qint64 completions = 0;
    qint64 boxes = 0;
    qint64 nestedBoxes = 0;
    qint64 newGames = 0;
    qint64 quits = 0;
};

// Plays one seeded sequence against one fresh window and checks the rules after
// every event. Nothing in it throws: the first broken rule ends the sequence.
class RandomPlayer {
public:
    RandomPlayer(std::uint64_t seed, PlayTotals &totals) : m_seed(seed), m_random(seed), m_totals(totals) {}

    // What went wrong, with the events that led there; empty if every rule held.
    QString play()
    {
        const Level &level = kLevels.at(pickWeighted({25, 25, 25, 10, 10, 5}));
        m_revealDelay = level.revealDelay;
        std::vector<std::uint32_t> draws;
        for (int draw = 0; draw < Board::kCards; ++draw)
            draws.push_back(static_cast<std::uint32_t>(m_random()));
        m_table = std::make_unique<PlayTable>(level.fileText, std::move(draws));
        log(QStringLiteral("start with difficulty file \"%1\"").arg(QString::fromLatin1(level.fileText)));
        armBox();
        checkRules();

        const int events = 1 + static_cast<int>(below(kLongestSequence));
        for (int event = 0; event < events && m_failure.isEmpty() && !m_closed; ++event) {
            playOneEvent();
            ++m_totals.events;
            if (m_failure.isEmpty())
                checkRules();
        }
        if (m_failure.isEmpty() && m_closed)
            checkNothingRunsAfterClosing();
        else if (m_failure.isEmpty() && m_seed % kPaintedSequenceEvery == 0)
            checkWhatThePlayerSees();
        ++m_totals.sequences;
        if (m_completionShown)
            ++m_totals.completions;

        if (m_failure.isEmpty())
            return {};
        return QStringLiteral("random play seed %1 broke a rule: %2\nreplay it with TOVRIK_RANDOM_PLAY_SEED=%1 "
                              "TOVRIK_RANDOM_PLAY_SEQUENCES=1; its events:\n  %3")
            .arg(m_seed)
            .arg(m_failure, m_log.join(QStringLiteral("\n  ")));
    }

private:
    TForm1 &form() { return *m_table->form; }
    const Game &game() { return m_table->form->game(); }
    const Board &board() { return m_table->form->game().board(); }
    CardCanvas &canvas() { return m_table->form->board(); }
    milliseconds now() const { return m_table->scheduler.now(); }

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

    void log(const QString &event)
    {
        m_log << QStringLiteral("[%1 ms] %2").arg(now().count()).arg(event);
    }

    void fail(const QString &what)
    {
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("at %1 ms: %2").arg(now().count()).arg(what);
    }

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
            if (m_lockedSince && *m_lockedSince + lockDuration() - now() < 60s) {
                const milliseconds left = *m_lockedSince + lockDuration() - now();
                return std::max(0ms, left + milliseconds(static_cast<int>(below(3)) - 1));
            }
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
        if (!m_failure.isEmpty())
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
        checkHoverAfterMove(point);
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
        if (canvas().hoveredControl() != CardCanvas::kNone)
            fail(QStringLiteral("control %1 is still hovered after the pointer left").arg(canvas().hoveredControl()));
    }

    // Time passes; a box opened meanwhile closes before the span is over, so time
    // never runs backwards for the span's caller.
    void advance(milliseconds span)
    {
        log(QStringLiteral("advance %1 ms").arg(span.count()));
        m_spanEnds.push_back(now() + span);
        m_table->scheduler.advance(span);
        m_spanEnds.pop_back();
    }

    // --- message boxes -----------------------------------------------------

    void armBox()
    {
        m_table->dialogs.whileOpen = [this] { boxIsOpen(); };
    }

    // Runs while a box is open: timers fire, the player only reads; then it closes.
    void boxIsOpen()
    {
        ++m_totals.boxes;
        if (m_openBoxes > 0)
            ++m_totals.nestedBoxes;
        ++m_openBoxes;
        armBox();
        const QString text = m_table->dialogs.messages.last();
        log(QStringLiteral("a box opens: %1").arg(text));
        if (text.startsWith(QStringLiteral("Sehr gut!")))
            checkCompletionMessage(text);
        checkRules();

        milliseconds open(below(6001));
        if (!m_spanEnds.empty())
            open = std::min(open, m_spanEnds.back() - now());
        if (m_failure.isEmpty() && open > 0ms)
            advance(open);
        if (m_failure.isEmpty())
            checkRules();
        log(QStringLiteral("the box closes"));
        --m_openBoxes;
    }

    void checkCompletionMessage(const QString &text)
    {
        if (m_completionShown)
            fail(QStringLiteral("a second completion message: %1").arg(text));
        m_completionShown = true;
        if (removedPairs() != Board::kPairs || game().Punktestand() != Board::kPairs)
            fail(QStringLiteral("the completion message came with %1 pairs removed and Punktestand %2")
                     .arg(removedPairs())
                     .arg(game().Punktestand()));
        bool timed = false;
        for (const QString &clock : expectedClockTexts())
            timed = timed || text == completionMessage(clock);
        if (!timed)
            fail(QStringLiteral("the completion message reads \"%1\"").arg(text));
    }

    // --- the rules ---------------------------------------------------------

    int removedPairs()
    {
        int removed = 0;
        for (int pair = 1; pair <= Board::kPairs; ++pair)
            removed += board().control(pair).removed ? 1 : 0;
        return removed;
    }

    milliseconds lockDuration()
    {
        return game().phase() == Phase::PairPause ? kPairPause : m_revealDelay;
    }

    static QString clockText(qint64 ticks)
    {
        if (ticks == 0)
            return {};
        return QStringLiteral("%1:%2").arg(ticks / 60).arg(ticks % 60, 2, 10, QLatin1Char('0'));
    }

    // One tick per elapsed second. Inside a box, opened by a timer, the tick due at
    // the same moment may still be waiting: timers due together run in no fixed order.
    QStringList expectedClockTexts() const
    {
        const qint64 ticks = now().count() / 1000;
        QStringList texts{clockText(ticks)};
        if (m_openBoxes > 0 && now().count() % 1000 == 0 && ticks > 0)
            texts << clockText(ticks - 1);
        return texts;
    }

    void checkRules()
    {
        if (!m_failure.isEmpty())
            return;
        checkCoversOnTheirFaces();
        checkPairsRemovedWhole();
        checkOpenFaces();
        checkLock();
        checkColours();
        checkScore();
        if (!expectedClockTexts().contains(game().clock().text()))
            fail(QStringLiteral("the clock reads \"%1\", not \"%2\"")
                     .arg(game().clock().text(), expectedClockTexts().join(QStringLiteral("\" or \""))));
        if (!m_table->dialogs.errors.isEmpty())
            fail(QStringLiteral("an error box: %1").arg(m_table->dialogs.errors.join(u'|')));
    }

    void checkCoversOnTheirFaces()
    {
        QList<Position> occupied;
        for (int face = 1; face <= Board::kCards; ++face) {
            const Position at = board().control(face).position;
            if (board().control(Board::coverOf(face)).position != at)
                fail(QStringLiteral("cover %1 is not on its face").arg(Board::coverOf(face)));
            occupied.append(at);
        }
        for (const Position &slot : Board::kSlots) {
            if (occupied.count(slot) != 1)
                fail(QStringLiteral("slot (%1, %2) holds %3 faces").arg(slot.x).arg(slot.y).arg(occupied.count(slot)));
        }
    }

    void checkPairsRemovedWhole()
    {
        for (int pair = 1; pair <= Board::kPairs; ++pair) {
            const int controls[] = {pair, pair + Board::kPairs, Board::coverOf(pair),
                                    Board::coverOf(pair + Board::kPairs)};
            int removed = 0;
            for (int control : controls)
                removed += board().control(control).removed ? 1 : 0;
            if (removed != 0 && removed != 4)
                fail(QStringLiteral("pair %1 is partly removed (%2 of 4 pictures)").arg(pair).arg(removed));
            // A found pair never comes back into play: its covers stay lifted.
            if (removed == 4 && (board().control(Board::coverOf(pair)).visible
                                 || board().control(Board::coverOf(pair + Board::kPairs)).visible))
                fail(QStringLiteral("a cover of the found pair %1 is shown again").arg(pair));
        }
    }

    void checkOpenFaces()
    {
        QList<int> open;
        for (int face = 1; face <= Board::kCards; ++face) {
            if (!board().control(face).removed && !board().control(Board::coverOf(face)).visible)
                open.append(face);
        }
        const Phase phase = game().phase();
        const qsizetype expected = phase == Phase::Ready ? 0 : phase == Phase::OneOpen ? 1 : 2;
        if (open.size() != expected)
            fail(QStringLiteral("%1 faces open in phase %2").arg(open.size()).arg(static_cast<int>(phase)));
        else if (expected == 2) {
            const bool partners = Board::partnerCover(Board::coverOf(open[0])) == Board::coverOf(open[1]);
            if (partners != (phase == Phase::PairPause))
                fail(QStringLiteral("faces %1 and %2 open in phase %3").arg(open[0]).arg(open[1]).arg(static_cast<int>(phase)));
        }
    }

    void checkLock()
    {
        int locked = 0;
        for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover)
            locked += board().control(cover).enabled ? 0 : 1;
        if (locked != 0 && locked != Board::kCards) {
            fail(QStringLiteral("%1 of 16 covers are locked").arg(locked));
            return;
        }
        const Phase phase = game().phase();
        const bool pause = phase == Phase::PairPause || phase == Phase::Reveal;
        if ((locked != 0) != pause) {
            fail(QStringLiteral("the board is %1 in phase %2").arg(locked ? "locked" : "open").arg(static_cast<int>(phase)));
            return;
        }
        if (!locked) {
            m_lockedSince.reset();
            return;
        }
        if (!m_lockedSince)
            m_lockedSince = now(); // the click that locked it happened now
        if (now() >= *m_lockedSince + lockDuration())
            fail(QStringLiteral("the board is still locked %1 ms after the lock, longer than %2 ms")
                     .arg((now() - *m_lockedSince).count())
                     .arg(lockDuration().count()));
    }

    bool isOrange(int cover)
    {
        const QImage &picture = canvas().picture(cover);
        return !picture.isNull() && picture.pixelColor(0, 0) == kHoverOrange
            && picture.pixelColor(picture.width() - 1, picture.height() - 1) == kHoverOrange;
    }

    void checkColours()
    {
        QList<int> orange;
        for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover) {
            if (!board().control(cover).removed && isOrange(cover))
                orange.append(cover);
        }
        if (orange.size() > 1)
            fail(QStringLiteral("%1 covers are orange").arg(orange.size()));
        else if (orange.size() == 1 && orange.first() != canvas().hoveredControl())
            fail(QStringLiteral("cover %1 is orange but the pointer is not on it").arg(orange.first()));
    }

    // The topmost shown and enabled control whose square holds the point, edges
    // included; worked out from the board, not from the canvas under test.
    int controlUnder(QPoint point)
    {
        for (int control = Board::kLastCover; control >= 1; --control) {
            const CardControl &card = board().control(control);
            const QRectF square = canvas().controlRect(control);
            const bool inside = point.x() >= square.left() && point.x() <= square.right()
                && point.y() >= square.top() && point.y() <= square.bottom();
            if (card.visible && card.enabled && inside)
                return control;
        }
        return CardCanvas::kNone;
    }

    // Only the hovered control takes pointer events; a shown, enabled cover under
    // the pointer turns orange at once.
    void checkHoverAfterMove(QPoint point)
    {
        const int expected = form().childAt(point) == &canvas() ? controlUnder(point) : CardCanvas::kNone;
        if (canvas().hoveredControl() != expected) {
            fail(QStringLiteral("the pointer at (%1, %2) hovers control %3, not %4")
                     .arg(point.x())
                     .arg(point.y())
                     .arg(canvas().hoveredControl())
                     .arg(expected));
        } else if (Board::isCover(expected) && !board().control(expected).removed && !isOrange(expected)) {
            fail(QStringLiteral("cover %1 under the pointer is not orange").arg(expected));
        }
    }

    void checkScore()
    {
        const int score = game().Punktestand();
        if (score != removedPairs() || score > Board::kPairs)
            fail(QStringLiteral("Punktestand %1 with %2 pairs removed").arg(score).arg(removedPairs()));
        const qsizetype completions = m_table->dialogs.messages.filter(QStringLiteral("Sehr gut!")).size();
        if (completions != (score == Board::kPairs ? 1 : 0))
            fail(QStringLiteral("%1 completion messages at Punktestand %2").arg(completions).arg(score));
    }

    // The window paints only at the end of every tenth sequence: painting the whole
    // board costs more than a sequence's events. Then every square must show what the
    // board holds.
    void checkWhatThePlayerSees()
    {
        form().setUpdatesEnabled(true);
        const QImage shot = form().grab().toImage();
        for (int face = 1; face <= Board::kCards; ++face) {
            const int cover = Board::coverOf(face);
            const QPoint centre = canvas().controlRect(face).center().toPoint();
            const QColor seen = shot.pixelColor(centre);
            const QColor coverColour = canvas().picture(cover).pixelColor(Board::kCardSize / 2, Board::kCardSize / 2);
            QString wrong;
            if (board().control(face).removed && seen != kDeepSkyBlue)
                wrong = QStringLiteral("the square of removed face %1 is not background");
            else if (!board().control(face).removed && board().control(cover).visible && seen != coverColour)
                wrong = QStringLiteral("the square of face %1 does not show its cover");
            else if (!board().control(face).removed && !board().control(cover).visible
                     && (seen == coverColour || seen == kDeepSkyBlue))
                wrong = QStringLiteral("the open face %1 is not seen");
            if (!wrong.isEmpty()) {
                fail(wrong.arg(face) + QStringLiteral(" (pixel %1)").arg(seen.name()));
                return;
            }
        }
    }

    void checkNothingRunsAfterClosing()
    {
        PlayTable &table = *m_table;
        if (table.form->isVisible())
            fail(QStringLiteral("the window is still open"));
        if (table.scheduler.pending() != 0)
            fail(QStringLiteral("%1 timers still pending after closing").arg(table.scheduler.pending()));
        const QString clock = game().clock().text();
        const int score = game().Punktestand();
        table.scheduler.advance(10s);
        if (game().clock().text() != clock || game().Punktestand() != score)
            fail(QStringLiteral("the game went on after closing"));
        if (m_newGameSlider) {
            if (table.launcher.launched != QStringList{table.dir.filePath(QStringLiteral("Tovrik"))})
                fail(QStringLiteral("launched %1").arg(table.launcher.launched.join(u'|')));
            if (table.difficultyOnDisk() != difficultyText(*m_newGameSlider).toLatin1())
                fail(QStringLiteral("the new game wrote \"%1\"").arg(QString::fromLatin1(table.difficultyOnDisk())));
        } else if (!table.launcher.launched.isEmpty()) {
            fail(QStringLiteral("quitting launched %1").arg(table.launcher.launched.join(u'|')));
        }
    }

    const std::uint64_t m_seed;
    std::mt19937_64 m_random;
    PlayTotals &m_totals;
    std::unique_ptr<PlayTable> m_table;
    milliseconds m_revealDelay{0};
    QStringList m_log;
    QString m_failure;
    // Where the pointer is while it is in the window, and where the platform last put it.
    std::optional<QPoint> m_pointer;
    std::optional<QPoint> m_cursor;
    std::optional<milliseconds> m_lockedSince;
    std::vector<milliseconds> m_spanEnds;
    int m_openBoxes = 0;
    bool m_completionShown = false;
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
