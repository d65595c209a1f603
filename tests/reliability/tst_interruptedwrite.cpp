// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A new game whose write of the difficulty file is cut off at every possible
// point: the old file stays byte for byte, no temporary file is left, the
// "Fehler" box reports it and the game goes on. The system itself cuts the write
// off (a file size limit, a file handle limit), so the real writing code runs.
#include "WindowFixture.h"

#include "TrackBar.h"

#include <QDir>
#include <QMap>
#include <QPushButton>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

enum class Cut {
    AfterBytes,      // the file system takes only so many bytes, as when it is full
    NoFileHandle,    // the temporary file cannot even be opened
};

// Every entry of a directory with its bytes.
QMap<QString, QByteArray> snapshot(const QString &dirPath)
{
    QMap<QString, QByteArray> entries;
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(dirPath).entryInfoList(filter)) {
        QFile file(entry.filePath());
        entries.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return entries;
}

#ifdef Q_OS_UNIX
// Holds a resource limit of this process lower for its lifetime.
class LoweredLimit {
public:
    LoweredLimit(int resource, rlim_t value) : m_resource(resource)
    {
        m_held = getrlimit(resource, &m_saved) == 0;
        const rlimit lowered{value, m_saved.rlim_max};
        m_held = m_held && setrlimit(resource, &lowered) == 0;
    }
    ~LoweredLimit()
    {
        if (m_held)
            setrlimit(m_resource, &m_saved);
    }
    LoweredLimit(const LoweredLimit &) = delete;
    LoweredLimit &operator=(const LoweredLimit &) = delete;

    bool held() const { return m_held; }

private:
    int m_resource;
    rlimit m_saved{};
    bool m_held = false;
};

// The lowest file descriptor still free: with the limit there, no file can be opened.
rlim_t lowestFreeDescriptor()
{
    const int probe = ::open("/dev/null", O_RDONLY);
    ::close(probe);
    return static_cast<rlim_t>(probe);
}
#endif

} // namespace

class InterruptedWriteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aNewGameCutOffAnywhereKeepsTheOldFile_data();
    void aNewGameCutOffAnywhereKeepsTheOldFile();
};

void InterruptedWriteTest::initTestCase()
{
#ifdef Q_OS_UNIX
    // Passing the file size limit must fail the write, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
#else
    QSKIP("the write is cut off through POSIX resource limits");
#endif
}

void InterruptedWriteTest::aNewGameCutOffAnywhereKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("oldFile");
    QTest::addColumn<QByteArray>("newFile");
    QTest::addColumn<Cut>("cut");
    QTest::addColumn<int>("bytesTaken");

    // The old file's encoding decides the new one's; slider 3 writes "1000" in it.
    const struct {
        const char *name;
        QByteArray oldFile;
        QByteArray newFile;
    } files[] = {
        {"no mark", "2500", "1000"},
        {"UTF-8 mark", QByteArray::fromHex("EFBBBF32353030"), QByteArray::fromHex("EFBBBF31303030")},
        {"UTF-16 LE mark", QByteArray::fromHex("FFFE3200350030003000"), QByteArray::fromHex("FFFE3100300030003000")},
        {"UTF-16 BE mark", QByteArray::fromHex("FEFF0032003500300030"), QByteArray::fromHex("FEFF0031003000300030")},
    };
    for (const auto &file : files) {
        QTest::addRow("%s, no temporary file can be opened", file.name)
            << file.oldFile << file.newFile << Cut::NoFileHandle << 0;
        for (int taken = 0; taken <= file.newFile.size(); ++taken) {
            QTest::addRow("%s, %d of %d bytes fit", file.name, taken, int(file.newFile.size()))
                << file.oldFile << file.newFile << Cut::AfterBytes << taken;
        }
    }
}

void InterruptedWriteTest::aNewGameCutOffAnywhereKeepsTheOldFile()
{
    // A disk that fills up during a new game must not cost the player the file the
    // next start needs; a cut-off file would stop that start or change its delay.
    QFETCH(QByteArray, oldFile);
    QFETCH(QByteArray, newFile);
    QFETCH(Cut, cut);
    QFETCH(int, bytesTaken);

#ifdef Q_OS_UNIX
#ifdef __SANITIZE_ADDRESS__
    if (cut == Cut::NoFileHandle)
        QSKIP("the sanitizers' own checks need file handles; this cut runs in the plain build");
#endif
    Window window{oldFile};
    window.scheduler.advance(1500ms);
    window.clickCover(17);
    window.form->TrackBar1().setValue(3);
    const QMap<QString, QByteArray> before = snapshot(window.dir.path());
    const bool wholeFileFits = cut == Cut::AfterBytes && bytesTaken == newFile.size();

    // Nothing is painted while the limit holds: the button's repaint may start
    // drawing threads, and a thread needs file handles of its own.
    window.form->setUpdatesEnabled(false);
    {
        const LoweredLimit limit = cut == Cut::AfterBytes
            ? LoweredLimit(RLIMIT_FSIZE, static_cast<rlim_t>(bytesTaken))
            : LoweredLimit(RLIMIT_NOFILE, lowestFreeDescriptor());
        QVERIFY(limit.held());
        window.clickAt(window.form->Button1().geometry().center());
    }
    window.form->setUpdatesEnabled(true);

    if (wholeFileFits) {
        // The limit alone does not fail a write that fits.
        QCOMPARE(window.difficultyOnDisk(), newFile);
        QVERIFY(window.dialogs.errors.isEmpty());
        QCOMPARE(window.launcher.launched.size(), 1);
        QVERIFY(!window.form->isVisible());
        return;
    }

    QCOMPARE(snapshot(window.dir.path()), before);
    QCOMPARE(window.dialogs.errors.size(), 1);
    const QString lead = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ")
                             .arg(QDir::toNativeSeparators(window.dir.filePath(QStringLiteral("difficulty.txt"))));
    QVERIFY2(window.dialogs.errors.first().startsWith(lead), qPrintable(window.dialogs.errors.first()));
    QVERIFY2(window.dialogs.errors.first().size() > lead.size(), "the cause is missing");
    QVERIFY(window.launcher.launched.isEmpty());

    // The game goes on where it was: the clock ticks and the open card finds its pair.
    QVERIFY(window.form->isVisible());
    window.scheduler.advance(500ms);
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:02"));
    window.clickCover(25);
    window.scheduler.advance(2000ms);
    QCOMPARE(window.form->game().Punktestand(), 1);
#endif
}

QTEST_MAIN(InterruptedWriteTest)
#include "tst_interruptedwrite.moc"
