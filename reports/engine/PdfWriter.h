#pragma once

// A PDF file of rendered pages, written by the program itself: each page's
// items straight into a compressed content stream in twips, text as runs of
// the report faces' glyphs, the faces embedded as subsets of their TrueType
// files, each picture once. Pages are written to the device as they are
// finished; the fonts, the page tree and the cross-reference table follow the
// last page.

#include "reports/engine/Pages.h"

#include <QString>

#include <memory>

class QIODevice;

namespace reports {

class PdfWriter
{
public:
    // US Letter pages; `title` and `creator` go into the document's information.
    PdfWriter(QIODevice &device, const QString &title, const QString &creator);
    ~PdfWriter();
    PdfWriter(const PdfWriter &) = delete;
    PdfWriter &operator=(const PdfWriter &) = delete;

    void addPage(const RenderedReport &report, int page);
    // Writes what follows the pages; false when the device refused a write.
    bool finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace reports
