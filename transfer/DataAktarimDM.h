#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// What the transfer needs of its databases beside the steps: queries over
// the interim copy (schema kalmora_fb of the run's database) and the three
// look-ups of an old id's code or name. The transfer window makes one for
// its life; the program block makes one at start-up.
class TDataAktarimDM : public QObject {
public:
    explicit TDataAktarimDM(QObject *aParent = nullptr);

    // A query on aDb, always forward-only (a scrollable one is not given).
    static QSqlQuery CreateSQLServerQuery(const QSqlDatabase &aDb, bool aForwardOnly = true);

    // The old account's code, doctor's code, group's name; empty when the
    // old id names none. Raise Exception on a database error.
    static QString GetCariKodById(const QSqlDatabase &aDb, int aId);
    static QString GetDoktorKodById(const QSqlDatabase &aDb, int aId);
    static QString GetUrunGrubuAciklamaById(const QSqlDatabase &aDb, int aId);
};
