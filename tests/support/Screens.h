#pragma once

// Pictures for docs/screens, taken while a test drives a window: when the
// environment variable LEASE_SCREENS_DIR names a folder, the picture is saved
// there as <name>.png; otherwise nothing happens.

#include "PagePictures.h"

#include <QSize>

class QWidget;

namespace testing_support {

// The window at `size`.
void keepScreen(QWidget *window, const char *name, const QSize &size);
// The widget at the size it has.
void keepScreen(QWidget *widget, const char *name);
// The first page of the layout's open preview, saved under the layout's name.
void keepPrintout(const char *layoutName);

} // namespace testing_support
