#pragma once

// Reading back what the reports write: the top of a rendered page as a
// picture for the screens (workbooks: WorkbookFile.h), and the PDF files.
//
// Every PDF a test writes is checked with VERIFY_SOUND_PDF (qpdf --check and
// pdftotext) before anything else reads it; the text and the pictures of a
// file are read with poppler's tools, which a test skips without.

#include "reports/engine/Pages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testing_support {

// Paints page 1 of `pages`, its top `heightShare` of the paper, at 8% of the
// size in twips, into a PNG file. False when the file could not be written.
bool saveFirstPage(const reports::RenderedReport &pages, const QString &path, double heightShare);

// A program run to its end (a minute at most): `ok` when it ended by itself
// with exit code 0.
struct ToolRun
{
    QByteArray out;
    QByteArray err;
    bool ok = false;
};
ToolRun runTool(const QString &program, const QStringList &arguments);

// What is wrong with the PDF file at `path`: empty when qpdf --check ends
// with exit code 0 and writes no warning, and pdftotext reads the file (its
// character maps included) without a word on its error output; what they
// wrote otherwise (or that one is missing: scripts/setup.sh installs both).
QString pdfFaults(const QString &path);

// True when poppler's pdftotext, pdftoppm, pdfinfo and pdffonts are installed.
bool havePoppler();

// The text pdftotext reads out of the PDF file at `path`, in reading order
// (with `layout`, as the page places it); null when it cannot be read.
QString pdfText(const QString &path, bool layout = false);

} // namespace testing_support

// Fails the running test when the PDF file at `path` is not sound (pdfFaults).
#define VERIFY_SOUND_PDF(path)                                                                                         \
    do {                                                                                                               \
        const QString pdfFaultsFound = ::testing_support::pdfFaults(path);                                             \
        QVERIFY2(pdfFaultsFound.isEmpty(), qPrintable(pdfFaultsFound));                                                \
    } while (false)
