/*
 * Records the statements that run through the ORM while the window is open, and shows the SQL and
 * the bound values of the current row. Showing the window registers a statement hook; each call
 * builds a TEvent and hands it to AddEvent, directly on the window's thread or through a queued
 * call from another one. AddEvent appends to FEvents, which the grid's model reads by reference,
 * and a change of the current row fills the two detail panes. The hook and the window share a
 * THookState, and clearing its Window pointer under the mutex is what cuts the hook off from the
 * window.
 */
#include "db/forms/FOrmWatcher.h"

#include "platform/orm/Connection.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMutex>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QTreeWidget>

namespace {

const QString kSqlExecuted = QStringLiteral("SQL executed");
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz");

} // namespace

// Runs in the thread that executed the statement, so the time is that of the hook call and not of
// the event's arrival in the window.
TEvent TEvent::FromStatement(const QString &aSql, const QVariantList &aParams)
{
    TEvent e;
    e.Description = kSqlExecuted;
    e.OccuredTime = QDateTime::currentDateTime();
    e.SqlText = aSql;
    e.Params.reserve(aParams.size());
    // The index counts from 0 and the marker from 1, so the value at index 2 is named "$3". A null
    // value keeps the name of its type but gets an empty text, which makes it look like an empty
    // string in the value column.
    for (qsizetype i = 0; i < aParams.size(); ++i) {
        const QVariant &v = aParams.at(i);
        // The ORM binds by position ($1, $2 …); the marker is the name.
        e.Params.append(TParam{QStringLiteral("$%1").arg(i + 1), TFOrmWatcher::ParamTypeName(v),
                               v.isNull() ? QString() : v.toString()});
    }
    return e;
}

// Shared between the window and the hook it registered: the hook may still
// be running in another thread while the window goes away.
struct TFOrmWatcher::THookState {
    // Guards Window. A hook in another thread either finds the pointer null or finishes queuing
    // its call before Unsubscribe can clear it.
    QMutex Mutex;
    TFOrmWatcher *Window = nullptr; // nullptr once the window stopped recording
};

// The grid's rows: the window's event list.
class TFOrmWatcher::TEventModel : public QAbstractTableModel {
public:
    // Keeps a reference and no copy, so the model shows whatever the window's vector holds; each
    // append has to be announced with BeginAppend and EndAppend.
    explicit TEventModel(const std::vector<TEvent> &aEvents, QObject *aParent)
        : QAbstractTableModel(aParent), FEvents(aEvents)
    {
    }

    int rowCount(const QModelIndex &aParent = {}) const override
    {
        // A flat table: a valid parent is a cell, and cells have no children.
        return aParent.isValid() ? 0 : int(FEvents.size());
    }
    int columnCount(const QModelIndex &aParent = {}) const override { return aParent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex &aIndex, int aRole) const override
    {
        if (!aIndex.isValid() || aRole != Qt::DisplayRole || aIndex.row() >= int(FEvents.size()))
            return {};
        const TEvent &e = FEvents[size_t(aIndex.row())];
        return aIndex.column() == 0 ? QVariant(e.Description) : QVariant(e.OccuredTime.toString(kTimeFormat));
    }

    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override
    {
        if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
            return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
        return aSection == 0 ? QStringLiteral("Açıklama") : QStringLiteral("Tarih Saat");
    }

    // beginInsertRows is protected in the base class; this pair opens it to the window. aRow is
    // the row count before the new event is stored.
    void BeginAppend(int aRow) { beginInsertRows({}, aRow, aRow); }
    void EndAppend() { endInsertRows(); }

private:
    const std::vector<TEvent> &FEvents;
};

TFOrmWatcher::TFOrmWatcher(QWidget *aParent) : QWidget(aParent)
{
    // Closing deletes the object, so the window has to be created with new and a kept pointer is
    // invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FOrmWatcher"));
    setWindowTitle(QStringLiteral("ORM Watcher"));
    resize(900, 560);

    FModel = new TEventModel(FEvents, this);

    FGrid = new QTableView;
    FGrid->setObjectName(QStringLiteral("grdEvents"));
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(0, 160);
    // The selection model exists only once setModel has run, and a later setModel would replace it
    // and lose this connection.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { CurrentRowChanged(current); });

    FMemo = new QPlainTextEdit;
    FMemo->setObjectName(QStringLiteral("memSql"));
    FMemo->setReadOnly(true);

    FParams = new QTreeWidget;
    FParams->setObjectName(QStringLiteral("lstParams"));
    FParams->setRootIsDecorated(false);
    FParams->setHeaderLabels(
        {QStringLiteral("Parametre Adı"), QStringLiteral("Parametre Tipi"), QStringLiteral("Parametre Değeri")});

    // The grid, memo and parameter list were created without a parent; the splitters take them
    // over, and the layout gives the outer splitter to the window.
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(FMemo);
    right->addWidget(FParams);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(FGrid);
    split->addWidget(right);
    split->setStretchFactor(1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

// Covers a window that is deleted without a close event, for instance together with its parent.
TFOrmWatcher::~TFOrmWatcher() { Unsubscribe(); }

// Goes by the stored type and not by the value: an int 42 gives "ftInteger", a qlonglong 42 gives
// "ftLargeint", and a typed null still gives its type's name. A type without a case of its own
// gets "ft" before its Qt name, as in "ftQStringList".
QString TFOrmWatcher::ParamTypeName(const QVariant &aValue)
{
    switch (aValue.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("ftUnknown");
    case QMetaType::Bool:
        return QStringLiteral("ftBoolean");
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("ftSmallint");
    case QMetaType::Int:
    case QMetaType::UInt:
        return QStringLiteral("ftInteger");
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("ftLargeint");
    case QMetaType::Float:
    case QMetaType::Double:
        return QStringLiteral("ftFloat");
    case QMetaType::QString:
    case QMetaType::QChar:
        return QStringLiteral("ftString");
    case QMetaType::QByteArray:
        return QStringLiteral("ftBlob");
    case QMetaType::QDate:
        return QStringLiteral("ftDate");
    case QMetaType::QTime:
        return QStringLiteral("ftTime");
    case QMetaType::QDateTime:
        return QStringLiteral("ftDateTime");
    default:
        return QStringLiteral("ft") + QString::fromLatin1(aValue.metaType().name());
    }
}

void TFOrmWatcher::showEvent(QShowEvent *aEvent)
{
    QWidget::showEvent(aEvent);
    Subscribe();
}

void TFOrmWatcher::closeEvent(QCloseEvent *aEvent)
{
    Unsubscribe();
    QWidget::closeEvent(aEvent);
}

void TFOrmWatcher::Subscribe()
{
    // An id of 0 means not subscribed. Show events can repeat, and a second hook would record each
    // statement twice.
    if (FHookId != 0)
        return;
    FHookState = std::make_shared<THookState>();
    FHookState->Window = this;
    // The hook holds the shared state and not the window, so a call still running after
    // Unsubscribe finds valid memory and a null Window.
    FHookId = kalmora::orm::Connection::AddProgramStatementHook([state = FHookState](const QString &sql, const QVariantList &params) {
        TEvent event = TEvent::FromStatement(sql, params);
        QMutexLocker lock(&state->Mutex);
        TFOrmWatcher *window = state->Window;
        if (!window)
            return;
        if (QThread::currentThread() == window->thread()) {
            // The window's own thread: it cannot go away while we are here.
            lock.unlock();
            // The mutex is not recursive: a statement or a close set off from within AddEvent
            // would block on it if it were still held.
            window->AddEvent(std::move(event));
            return;
        }
        // Another thread: post it. The lock keeps the window alive until the
        // call is queued; a call still queued when the window goes is dropped.
        QMetaObject::invokeMethod(
            window, [window, event = std::move(event)]() mutable { window->AddEvent(std::move(event)); },
            Qt::QueuedConnection);
    });
}

void TFOrmWatcher::Unsubscribe()
{
    // The pointer is cleared before the hook is removed, and taking the mutex waits for a hook
    // that is just queuing a call. A second run does nothing, which matters because both
    // closeEvent and the destructor come here. FHookState and FHookId have no guard of their own
    // and belong to the window's thread.
    if (FHookState) {
        QMutexLocker lock(&FHookState->Mutex);
        FHookState->Window = nullptr;
    }
    // The empty pointer is also the sign by which AddEvent drops calls that were queued earlier.
    FHookState.reset();
    if (FHookId != 0) {
        kalmora::orm::Connection::RemoveProgramStatementHook(FHookId);
        FHookId = 0;
    }
}

void TFOrmWatcher::AddEvent(TEvent aEvent)
{
    if (!FHookState) // stopped recording; a late queued call
        return;
    // The new row's number is the old size: with three events stored, row 3 is announced, and only
    // then is the event pushed.
    const int row = int(FEvents.size());
    FModel->BeginAppend(row);
    FEvents.push_back(std::move(aEvent));
    FModel->EndAppend();
    // The first event becomes the current row, which fills the detail panes; later ones leave the
    // user's choice alone. This must follow EndAppend, since row 0 does not exist for the view
    // before it.
    if (!FGrid->currentIndex().isValid())
        FGrid->setCurrentIndex(FModel->index(0, 0));
}

void TFOrmWatcher::CurrentRowChanged(const QModelIndex &aCurrent)
{
    FParams->clear();
    // With no current row both panes end up empty.
    if (!aCurrent.isValid() || aCurrent.row() >= int(FEvents.size())) {
        FMemo->clear();
        return;
    }
    const TEvent &e = FEvents[size_t(aCurrent.row())];
    FMemo->setPlainText(e.SqlText);
    for (const TParam &p : e.Params)
        new QTreeWidgetItem(FParams, {p.ParamName, p.ParamType, p.ParamValue});
}
