/*
 * StringTableModel holds a list's lines as string lists and can keep a sort. A single line is
 * inserted at its sorted place, a batch is appended and merged in, and sorting moves the
 * persistent indexes so the selection follows its line. ListView is a QTreeView that shows one
 * such model as a flat, read-only list with single-row selection; setColumns sets captions,
 * alignments, widths and export kinds together. Its context menu exports the list on a worker
 * thread while a progress dialog shows, and opens the history screen for the record key on the
 * selected line.
 */
#include "ui/listview.h"

#include "base/freedmemory.h"

#include "ui/failure.h"
#include "ui/handback.h"
#include "ui/messagebox.h"
#include "ui/pagedfill.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QProgressDialog>
#include <QShortcut>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>

namespace parcelon {

void StringTableModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void StringTableModel::setAlignments(QList<Qt::Alignment> alignments)
{
    m_alignments = std::move(alignments);
    // Only headerDataChanged is emitted; no dataChanged is sent for the cells.
    if (!m_headers.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_headers.size()) - 1);
}

QVariant StringTableModel::alignment(int column) const
{
    // Left-aligned columns keep the view's own alignment.
    if (column >= m_alignments.size() || m_alignments.at(column) == Qt::AlignLeft)
        return {};
    // A non-left alignment is combined with vertical centring, so AlignRight becomes AlignRight |
    // AlignVCenter.
    return int(m_alignments.at(column) | Qt::AlignVCenter);
}

void StringTableModel::append(QStringList line)
{
    // One line goes straight to its place, so a list sorted once does not re-sort on every line added.
    const auto at = m_sortColumn < 0 ? m_lines.end()
                                     : std::upper_bound(m_lines.begin(), m_lines.end(), line,
                                         [this](const QStringList &a, const QStringList &b) { return before(a, b); });
    const int row = int(at - m_lines.begin());
    beginInsertRows({}, row, row);
    m_lines.insert(at, std::move(line));
    endInsertRows();
}

void StringTableModel::appendMany(std::vector<QStringList> lines)
{
    if (lines.empty())
        return;
    // The lines already present are in order, so reorder sorts only the new tail and merges it in.
    const size_t sorted = m_lines.size();
    const int first = int(sorted);
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    m_lines.insert(m_lines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    endInsertRows();
    if (m_sortColumn >= 0)
        reorder(sorted);
}

void StringTableModel::removeLine(int row)
{
    if (row < 0 || row >= int(m_lines.size()))
        return;
    beginRemoveRows({}, row, row);
    m_lines.erase(m_lines.begin() + row);
    endRemoveRows();
}

void StringTableModel::clear() { freeAside(takeLines()); }

std::vector<QStringList> StringTableModel::takeLines()
{
    std::vector<QStringList> old;
    beginResetModel();
    old.swap(m_lines);
    // The sort is forgotten along with the lines, so lines appended later go to the end until sort
    // is called again.
    m_sortColumn = -1;
    endResetModel();
    return old;
}

void StringTableModel::freeAside(std::vector<QStringList> lines)
{
    // Fewer than kFreedAside lines are destroyed here, when the parameter goes out of scope. A
    // larger set is moved to a pool thread and cleared there, off the calling thread.
    if (lines.size() < kFreedAside)
        return;
    auto freed = std::make_shared<std::vector<QStringList>>(std::move(lines));
    QThreadPool::globalInstance()->start([freed] {
        freed->clear();
        returnFreedMemoryLater();
    });
}

int StringTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int StringTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant StringTableModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && role == Qt::TextAlignmentRole)
        return alignment(index.column());
    // Display and tooltip both give the cell's text, and a line shorter than the columns shows an
    // empty cell.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QStringList &line = m_lines[size_t(index.row())];
    return index.column() < line.size() ? line.at(index.column()) : QString();
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers.at(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section < m_headers.size())
        return alignment(section);
    return {};
}

bool StringTableModel::before(const QStringList &a, const QStringList &b) const
{
    static const QString none; // a line with fewer sub-items than columns
    const int column = m_sortColumn;
    const QString &x = column < a.size() ? a.at(column) : none;
    const QString &y = column < b.size() ? b.at(column) : none;
    // Text order without case, so numbers compare as text: 10 sorts before 9.
    const int c = QString::compare(x, y, Qt::CaseInsensitive);
    // Descending reverses the comparison. Equal lines are never before each other in either order.
    return m_sortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
}

void StringTableModel::sort(int column, Qt::SortOrder order)
{
    // A negative column leaves the lines and the sort settings as they are.
    if (column < 0)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    reorder(0);
}

void StringTableModel::reorder(size_t sortedLines)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows' numbers are sorted, not the lines, so the selection and the current line can move with them.
    std::vector<int> rows(m_lines.size());
    std::iota(rows.begin(), rows.end(), 0);
    auto byLine = [this](int a, int b) { return before(m_lines[size_t(a)], m_lines[size_t(b)]); };
    // From sort, sortedLines is 0: the whole range is stable-sorted and the merge has nothing to
    // do. From appendMany, only the new tail is sorted; with 3 sorted lines and 2 new ones, rows 3
    // and 4 are sorted and then merged with rows 0 to 2.
    const auto tail = rows.begin() + qsizetype(sortedLines);
    std::stable_sort(tail, rows.end(), byLine);
    // The merge keeps lines already there before equal ones added later: the same as a stable sort.
    std::inplace_merge(rows.begin(), tail, rows.end(), byLine);
    std::vector<QStringList> lines;
    lines.reserve(m_lines.size());
    std::vector<int> placeOf(m_lines.size());
    for (const int row : rows) {
        // placeOf maps each old row to its new row: if old row 4 comes first, placeOf[4] is 0.
        placeOf[size_t(row)] = int(lines.size());
        lines.push_back(std::move(m_lines[size_t(row)]));
    }
    m_lines = std::move(lines);
    // Every persistent index, and with it the selection and the current line, moves to its line's
    // new row before layoutChanged.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to << this->index(placeOf[size_t(index.row())], index.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

ListView::ListView(QWidget *parent)
    : QTreeView(parent)
    , m_model(new StringTableModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::columnClicked);
    // Clicks give only the row; the column clicked is dropped.
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &index) { emit itemClicked(index.row()); });
    connect(this, &QTreeView::doubleClicked, this,
        [this](const QModelIndex &index) { emit itemDoubleClicked(index.row()); });
}

void ListView::setColumns(const std::vector<Column> &columns)
{
    QStringList headers;
    QList<Qt::Alignment> alignments;
    for (const Column &column : columns) {
        headers << column.caption;
        alignments << column.alignment;
    }
    // Headers go in first, because setAlignments announces a change only when headers exist.
    m_model->setHeaders(headers);
    m_model->setAlignments(alignments);
    m_kinds.clear();
    for (const Column &column : columns)
        m_kinds.push_back(column.kind);
    // Widths are given in twips and converted by twips().
    for (size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(int(i), twips(columns[i].widthTwips));
}

void ListView::addItem(const QStringList &line) { m_model->append(line); }
void ListView::addItems(std::vector<QStringList> lines) { m_model->appendMany(std::move(lines)); }
int ListView::count() const { return m_model->rowCount(); }

QString ListView::text(int row, int column) const
{
    if (row < 0 || row >= count())
        return {};
    const QStringList &l = m_model->line(row);
    return column < l.size() ? l.at(column) : QString();
}

QStringList ListView::line(int row) const { return row >= 0 && row < count() ? m_model->line(row) : QStringList(); }

int ListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListView::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setCurrentIndex(index);
    scrollTo(index);
}

void ListView::removeItem(int row) { m_model->removeLine(row); }

void ListView::clear() { m_model->clear(); }

void ListView::sortByColumnText(int column)
{
    // A click on the column sorted ascending turns it descending. Any other click sorts ascending,
    // including a click on the column sorted descending.
    const bool again = column == m_model->sortColumn() && m_model->sortOrder() == Qt::AscendingOrder;
    m_model->sort(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    QAction *exportList = menu.addAction(QStringLiteral("Export..."), this, &ListView::exportAsked);
    exportList->setObjectName(QStringLiteral("export"));
    // One history action per registered record: the first is named history and has Ctrl+H, later
    // ones are history2, history3 and so on. Each is disabled while no line is selected.
    for (size_t i = 0; i < m_records.size(); ++i) {
        QAction *history = menu.addAction(
            QStringLiteral("History of the %1...").arg(m_records[i].what), this, [this, i] { showHistory(int(i)); });
        history->setObjectName(i == 0 ? QStringLiteral("history") : QStringLiteral("history%1").arg(i + 1));
        history->setEnabled(selectedRow() >= 0);
        if (i == 0)
            history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    }
    menu.exec(event->globalPos());
}

void ListView::addRecordHistory(const QString &what, const QString &table, int keyColumn)
{
    // Only the first record gets the shortcut, so Ctrl+H on the list always opens that record's
    // history.
    if (m_records.empty()) {
        // The keyboard's way to the first record's history, from the list itself.
        auto *shortcut = new QShortcut(
            QKeySequence(Qt::CTRL | Qt::Key_H), this, this, [this] { showHistory(); }, Qt::WidgetShortcut);
        shortcut->setObjectName(QStringLiteral("historyShortcut"));
    }
    m_records.push_back({what, table, keyColumn});
}

bool ListView::showHistory(int record)
{
    const int row = selectedRow();
    // Returns false and opens nothing when no line is selected or the record index is out of
    // range.
    if (row < 0 || record < 0 || size_t(record) >= m_records.size())
        return false;
    const Record &which = m_records[size_t(record)];
    const QString key = text(row, which.keyColumn);
    guarded(this, [&] {
        Screens::open(ScreenId::frmhistory, window(), [&](QDialog *screen) {
            // Fills the opened screen's labtable and labkey, then presses its cmdload.
            HandBack(screen).set("labtable", which.table).set("labkey", key).press("cmdload");
        });
    });
    return true;
}

void ListView::exportAsked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export the list"), QDir::homePath(),
        QStringLiteral("Excel workbook (*.xlsx);;CSV, UTF-8 (*.csv)"));
    if (path.isEmpty())
        return;
    const QString failure = exportTo(path);
    // A cancel comes back as "Stopped." and shows no message; this text must match what the
    // writers return.
    if (!failure.isEmpty() && failure != QLatin1String("Stopped."))
        messageBox(this, QStringLiteral("Export"), QStringLiteral("The list was not exported: %1").arg(failure),
            {MessageButtons::Ok, MessageKind::Failure, QStringLiteral("exportFailed")});
}

QString ListView::exportTo(const QString &path)
{
    // The lines still on their way belong in the file.
    if (auto *fill = findChild<PagedFill *>(QString(), Qt::FindDirectChildrenOnly))
        fill->finish();
    ExportTable table;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        table.headers << m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column without a kind exports as Sinhala. A column that is hidden or has zero width is
        // left out of the file, but its kind is still recorded, because kinds is indexed by model
        // column.
        table.kinds.push_back(size_t(column) < m_kinds.size() ? m_kinds[size_t(column)] : CellKind::Sinhala);
        if (!isColumnHidden(column) && columnWidth(column) > 0)
            table.columns.push_back(column);
    }
    // The file is written on a worker thread, from a copy of the lines (the texts are shared), while the
    // window answers; a long list shows a progress bar with Cancel.
    const std::vector<QStringList> lines = m_model->lines();
    // table.lines points at this local copy, which lives until the loop below has waited for the
    // worker to finish.
    table.lines = &lines;
    std::atomic<size_t> written {0};
    std::atomic_bool cancelled {false};
    QString failure;
    // The worker captures by reference: failure and written are set on the worker and read here.
    // The loop below must therefore not end before wait succeeds.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        failure = writeExport(path, table, [&](size_t done) {
            written = done;
            return !cancelled;
        });
    }));
    QProgressDialog progress(
        QStringLiteral("Exporting the list..."), QStringLiteral("Cancel"), 0, int(lines.size()), this);
    progress.setObjectName(QStringLiteral("exporting"));
    progress.setWindowModality(Qt::WindowModal);
    // The bar appears only when the work runs past half a second.
    progress.setMinimumDuration(500);
    worker->start();
    // Polls every 20 ms: moves the bar, passes a Cancel on to the worker and keeps the window
    // painting. The worker sees Cancel at its next report, which can be up to 2000 lines later.
    while (!worker->wait(QDeadlineTimer(20))) {
        progress.setValue(int(written.load()));
        cancelled = progress.wasCanceled();
        // Until the bar shows, the clerk's keys and clicks wait: this list is being written out.
        QCoreApplication::processEvents(
            progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    // reset hides the dialog before the result is returned.
    progress.reset();
    return failure;
}

} // namespace parcelon
