#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractTableModel;
class QModelIndex;
class QPlainTextEdit;
class QTableView;
class QTreeWidget;

// One bound value of a recorded statement.
class TParam {
public:
    QString ParamName;
    QString ParamType;  // name of the value's data type, e.g. "ftInteger"
    QString ParamValue; // the value as text
};

// One statement the ORM executed.
class TEvent {
public:
    QString Description; // always "SQL executed"
    QDateTime OccuredTime;
    QString SqlText;
    QList<TParam> Params;

    // The event of one statement, stamped now.
    static TEvent FromStatement(const QString &aSql, const QVariantList &aParams);
};

// "ORM Watcher": while shown, records every statement that the ORM runs on
// any connection, with its bound values and the moment, for diagnosis.
// Closing the window frees it and ends the recording.
//
// The statement hook may run in whatever thread uses the connection; the
// event is handed to this window's thread and added there.
class TFOrmWatcher : public QWidget {
    Q_OBJECT
public:
    explicit TFOrmWatcher(QWidget *aParent = nullptr);
    ~TFOrmWatcher() override;

    const std::vector<TEvent> &Events() const { return FEvents; }
    // Type name shown for a bound value ("ftInteger", "ftString", …).
    static QString ParamTypeName(const QVariant &aValue);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    struct THookState;
    class TEventModel;

    void Subscribe();
    void Unsubscribe();
    void AddEvent(TEvent aEvent);
    void CurrentRowChanged(const QModelIndex &aCurrent);

    std::shared_ptr<THookState> FHookState;
    int FHookId = 0;
    std::vector<TEvent> FEvents;
    TEventModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
    QPlainTextEdit *FMemo = nullptr;
    QTreeWidget *FParams = nullptr;
};
