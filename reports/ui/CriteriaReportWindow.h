#pragma once

// The period report window: a criteria panel `Frame2` (each criterion a check
// box that enables its frame), the buttons under it (Show List, Report, To
// Excell, Close) and the list grid `MSG` that a double click widens over the
// panel. The lease sale, sale and profit, and purchase reports are such
// windows; each adds its own criteria and says what its buttons do.

#include "core/db/Connection.h"
#include "core/ui/WorkingWindow.h"
#include "reports/BoundQuery.h"
#include "reports/engine/Binding.h"
#include "reports/Workbook.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class DateBox;
}

namespace reports::ui {

// The object names and captions of one criterion: its check box and its frame.
struct CriterionNames
{
    const char *check, *checkText, *frame, *frameTitle;
};

class CriteriaReportWindow : public core::ui::WorkingWindow
{
    Q_OBJECT

public:
    // The list grid spans the window (true) or stands beside the criteria.
    bool gridFullWidth() const { return m_fullWidth; }

protected:
    CriteriaReportWindow(const QString &name, const QString &title, const QString &recordTitle, QWidget *parent);

    // Opens with this month to date and the criteria's lists filled; a list
    // criterion over an empty list cannot be chosen.
    void Load() override;
    // Fills the criteria's lists and boxes from the database.
    virtual void fillCriteria(core::db::Connection &cnn) = 0;
    virtual void ShowList() = 0;
    virtual void Report() = 0;
    // The listed rows into a new workbook, with the kinds of the last Show
    // List's columns; nothing when none are listed, or when reading the rows
    // not read yet was cancelled.
    virtual void ToExcell();

    // ---- Criteria, in the order the panel shows them
    // "Date": the range `DTP1` to `DtP2` in `Frame3`.
    void addDateRange();
    // A list of numbered items in its frame.
    QComboBox *addListCriterion(const CriterionNames &names, const char *comboName, QCheckBox *&check,
                                QGroupBox *&frame);
    // A range of numbers: "From:" `Text4` (initially "1"), "To:" `Text5`.
    void addNumberRange(const CriterionNames &names, QCheckBox *&check, QGroupBox *&frame, QLineEdit *&from,
                        QLineEdit *&to);
    // "Product": the code box `Text1` with the product's name `Label1` beside it.
    void addProduct(QCheckBox *&check, QGroupBox *&frame, QLineEdit *&code, QLabel *&name);
    // The buttons `Command1` to `Command4` and the panel's layout: the criteria,
    // `beforeButtons` when given, then the buttons.
    QVBoxLayout *finishPanel(QLayout *beforeButtons = nullptr);
    // The list grid `MSG`.
    void addGrid();
    // The window's layout: the panel, and beside it the grid with `belowGrid`
    // under it when given; the buttons and the grid's double click connected.
    void layOut(QLayout *belowGrid = nullptr);

    // Show List of a list of one form: the rows of `query`, their number
    // counted by `count` (a statement of one value) into `m_listed` (0 when
    // they could not be read), with their widths and kinds. The first rows
    // show at once, the rest are read as the grid needs them (FillGrid).
    // False after Cancel: the window is as it was.
    bool showListed(const std::function<BoundQuery()> &query, const std::function<BoundQuery()> &count,
                    const std::vector<int> &widths, const std::vector<ColumnKind> &columns);
    // How a step of Show List ended.
    enum class Listing { Done, Cancelled, Failed };
    // Runs `work` (statements of a Show List) so that a long one can be
    // stopped: what it runs inside core::ui::runCancellable shows, after a
    // moment, the window "Running" with Cancel while the frame keeps
    // painting. Cancelled says nothing; a failure is shown.
    Listing runListing(const std::function<void(core::db::Connection &)> &work);
    // Runs one statement's work under the Running window (for runListing).
    void cancellable(const std::function<void()> &work);
    // Fills MSG with the rows of `list` (FillGrid), every read of its rows
    // cancellable; after Cancel of the first read the grid shows what it
    // showed before.
    Listing fillList(const BoundQuery &list);

    // Report: `layout` over the rows of `query` with `settings`, both read
    // (in that order) when it runs; an error is shown, nothing printed.
    void printReport(const QString &layout, bool header,
                     const std::function<ReportSettings(core::db::Connection &)> &settings,
                     const std::function<BoundQuery()> &query);
    // How a double click on the list lays it out: over the whole window
    // (`fullWidth`) or beside the panel.
    void onZoom(std::function<void(bool fullWidth)> zoom) { m_zoom = std::move(zoom); }

    QGroupBox *Frame2, *Frame3 = nullptr;
    QCheckBox *Check1 = nullptr;
    core::ui::kit::DateBox *DTP1 = nullptr, *DtP2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    core::FlexGrid *MSG = nullptr;
    QProgressBar *PG = nullptr;
    int m_listed = 0; // rows of the last list read whole

private:
    void ZoomGrid();

    std::vector<std::pair<QCheckBox *, QGroupBox *>> m_criteria;
    std::vector<std::pair<QCheckBox *, QComboBox *>> m_lists;
    std::vector<ColumnKind> m_listedColumns;
    std::function<void(bool)> m_zoom;
    bool m_fullWidth = false;
};

} // namespace reports::ui
