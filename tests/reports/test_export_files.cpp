// Files the program writes for the user (workbooks, the purchase report's
// Sale.xlsx with its Excell folder, PDFs, GIF pictures) are the user's alone,
// 0600 in folders 0700, under the common umask 022 that would leave them
// readable by everyone, and also when they replace a file open to others.

#include "ReportFiles.h"
#include "TestSupport.h"

#include "core/Gif.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "reports/PurchaseWorkbook.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Pages.h"
#include "reports/ui/FlexExcel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Returns the permission bits of path, including the setuid, setgid and sticky bits, or -1 when
// stat fails, so a missing file can never compare equal to "600".
int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Writes the export of `kind` to `path`; true when it was written.
bool writeExport(const QString &kind, const QString &path)
{
    if (kind == QLatin1String("grid workbook")) {
        core::FlexGrid grid;
        grid.setContents({QStringLiteral("S.NO"), QStringLiteral("Name")},
                         std::vector<QString>{QStringLiteral("1"), QStringLiteral("North")});
        QProgressBar progress;
        // The chooser hands FlexExcel the test's path instead of asking, and the opener does
        // nothing, so no viewer starts; both are cleared after the write so later rows start
        // without them.
        reports::ui::setWorkbookFileChooser([path](const QString &) { return path; });
        reports::ui::setWorkbookOpener([](const QUrl &) {});
        const bool written = reports::ui::FlexExcel(grid, progress);
        reports::ui::setWorkbookFileChooser({});
        reports::ui::setWorkbookOpener({});
        return written;
    }
    if (kind == QLatin1String("sale workbook")) {
        testing_support::TempDatabase db;
        db.cnn().execute(QStringLiteral("insert into Purchase (SNO, PID, PDID, PName, Qty, CRD, Net) "
                                        "values (1, 10, 101, 'CJ 70', 1, 1, 100.5)"));
        // One purchase row gives the workbook a body; a result of zero or more counts as written.
        return reports::writeSaleWorkbook(db.cnn(), {}, QString(), QDate(2026, 12, 12), path) >= 0;
    }
    if (kind == QLatin1String("report PDF")) {
        reports::RenderedReport report;
        report.pages.resize(1);
        return reports::writePdf(report, path);
    }
    if (kind == QLatin1String("GIF picture")) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return core::GIF().SaveGIF(picture, path, false, 0);
    }
    // An unknown kind returns false, so a misspelt row fails at the QVERIFY instead of passing.
    return false;
}

} // namespace

class TestExportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sets the usual 022 mask, under which a plainly created file would be 0644 and a folder 0755,
    // and keeps the old mask for cleanupTestCase to restore.
    void initTestCase() { m_umask = ::umask(022); }
    void cleanupTestCase() { ::umask(m_umask); }

    void exportsAreTheOwnersAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file"); // under the home folder
        QTest::addColumn<bool>("existing"); // a file open to others stands there first
        QTest::newRow("grid workbook") << "grid workbook" << "list.xlsx" << false;
        QTest::newRow("grid workbook over a file open to others") << "grid workbook" << "list.xlsx" << true;
        QTest::newRow("sale workbook in a new Excell folder") << "sale workbook" << "Data/Excell/Sale.xlsx" << false;
        QTest::newRow("sale workbook over one open to others") << "sale workbook" << "Data/Excell/Sale.xlsx" << true;
        QTest::newRow("report PDF") << "report PDF" << "stock.pdf" << false;
        QTest::newRow("report PDF over a file open to others") << "report PDF" << "stock.pdf" << true;
        QTest::newRow("GIF picture") << "GIF picture" << "photo.gif" << false;
    }
    void exportsAreTheOwnersAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(bool, existing);
        core::ScopedMessageRecorder messages;
        QTemporaryDir home;
        // The home folder itself is made 0700; the folder loop below stops before reaching it and
        // checks only folders beneath.
        QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0700) == 0);
        const QString path = home.filePath(file);
        if (existing) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // The old file is left readable by everyone, so the export must narrow the mode of a
            // file it replaces, not only of one it creates.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        }
        QVERIFY(writeExport(kind, path));
        // The recorder must stay empty: no message may be shown while exporting.
        QVERIFY(messages.messages.empty());
        if (kind == QLatin1String("report PDF"))
            VERIFY_SOUND_PDF(path);
        // Octal 600 is read and write for the owner and nothing for group or others.
        QCOMPARE(QString::number(modeOf(path), 8), QStringLiteral("600"));
        // Every folder the export created on the way.
        for (QString folder = QFileInfo(path).absolutePath(); folder != home.path();
             folder = QFileInfo(folder).absolutePath()) {
            // With an existing file the test made the folders itself with mkpath under the 022
            // mask, so only folders the export created are held to 0700; for
            // "Data/Excell/Sale.xlsx" that is Excell and then Data.
            if (!existing)
                QCOMPARE(QString::number(modeOf(folder), 8) + QLatin1Char(' ') + folder,
                         QStringLiteral("700 ") + folder);
        }
    }

private:
    // The mask in force before initTestCase changed it.
    mode_t m_umask = 0;
};

QTEST_MAIN(TestExportFiles)
#include "test_export_files.moc"
